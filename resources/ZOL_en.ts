<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="zh_CN">
<context>
    <name>ZOL</name>
    <message>
        <source>
请先停止测量！</source>
        <translation>
Please stop the measurement first!</translation>
    </message>
    <message>
        <source>
请先停止疲劳测试！</source>
        <translation>
Please stop the fatigue test first!</translation>
    </message>
    <message>
        <source>&#xd;
等待...</source>
        <translation>&#xd;
Waiting...</translation>
    </message>
    <message>
        <source>     PIM 测量结果报告           </source>
        <translation>     PIM Measurement Report           </translation>
    </message>
    <message>
        <source> &lt;不能基于此图像生成正式报告，因为不是由DAT文件导入的&gt;</source>
        <translation> &lt;No formal report can be made from this picture: it was not loaded from a DAT file&gt;</translation>
    </message>
    <message>
        <source>%1功率值补偿超出范围（最大值不能大于46dbm）</source>
        <translation>%1 power compensation out of range (the maximum cannot be above 46 dBm)</translation>
    </message>
    <message>
        <source>%1功率值补偿超出范围（最小值不能小于0dbm）</source>
        <translation>%1 power compensation out of range (the minimum cannot be below 0 dBm)</translation>
    </message>
    <message>
        <source>- - - Veltrand无源互调分析系统 - - -</source>
        <translation>- - - Veltrand Passive Intermodulation Analysis System - - -</translation>
    </message>
    <message>
        <source>--- 频率 ---</source>
        <translation>--- Frequency ---</translation>
    </message>
    <message>
        <source>----- 报警线 ------</source>
        <translation>----- Alarm line ------</translation>
    </message>
    <message>
        <source>--点频-- </source>
        <translation>--Fixed-- </translation>
    </message>
    <message>
        <source>-上扫频- </source>
        <translation>-Sweep up- </translation>
    </message>
    <message>
        <source>-下扫频- </source>
        <translation>-Sweep down- </translation>
    </message>
    <message>
        <source>1. 登录操作员模式不需要密码。&#xd;
2. 管理员密码仍是默认密码，必须修改：请在“旧密码”处输入安装时给出的默认密码，再输入新密码。</source>
        <translation>1. The operator mode needs no password to log in.&#xd;
2. The administrator password is still the default password and must be changed: enter the default password given with the installation as the &quot;Old password&quot;, then the new password.</translation>
    </message>
    <message>
        <source>1. 登录操作员模式不需要密码。&#xd;
2. 请为管理员模式修改密码，如果没有旧密码，请在“旧密码”处输入安装时给出的默认密码。</source>
        <translation>1. The operator mode needs no password to log in.&#xd;
2. Please change the password of the administrator mode; if there is no old password, enter the default password given with the installation as the &quot;Old password&quot;.</translation>
    </message>
    <message>
        <source>2 Tone 模式</source>
        <translation>2 Tone mode</translation>
    </message>
    <message>
        <source>&lt;-计算</source>
        <translation>&lt;-Calculate</translation>
    </message>
    <message>
        <source>AMPS 设置</source>
        <translation>AMPS Setup</translation>
    </message>
    <message>
        <source>AWS 设置</source>
        <translation>AWS Setup</translation>
    </message>
    <message>
        <source>DCS 设置</source>
        <translation>DCS Setup</translation>
    </message>
    <message>
        <source>DIG-DIV 设置</source>
        <translation>DIG-DIV Setup</translation>
    </message>
    <message>
        <source>DUT 序列号设置</source>
        <translation>DUT Serial Number</translation>
    </message>
    <message>
        <source>EGSM 设置</source>
        <translation>EGSM Setup</translation>
    </message>
    <message>
        <source>F1功率补偿：%1 dB F2 F2功率补偿：%2 dB Path Cable Loss:%3 dB</source>
        <translation>F1 power compensation: %1 dB F2 F2 power compensation: %2 dB Path Cable Loss:%3 dB</translation>
    </message>
    <message>
        <source>IM 阶数：</source>
        <translation>IM order:</translation>
    </message>
    <message>
        <source>LTE 设置</source>
        <translation>LTE Setup</translation>
    </message>
    <message>
        <source>LTE700 L 设置</source>
        <translation>LTE700 L Setup</translation>
    </message>
    <message>
        <source>LTE700 U 设置</source>
        <translation>LTE700 U Setup</translation>
    </message>
    <message>
        <source>Marker 1 扫频组选择</source>
        <translation>Marker 1 Sweep Group</translation>
    </message>
    <message>
        <source>Marker 1 设置</source>
        <translation>Marker 1 Setup</translation>
    </message>
    <message>
        <source>Marker 2 扫频组选择</source>
        <translation>Marker 2 Sweep Group</translation>
    </message>
    <message>
        <source>Marker 2 设置</source>
        <translation>Marker 2 Setup</translation>
    </message>
    <message>
        <source>Marker 3 扫频组选择</source>
        <translation>Marker 3 Sweep Group</translation>
    </message>
    <message>
        <source>Marker 3 设置</source>
        <translation>Marker 3 Setup</translation>
    </message>
    <message>
        <source>PCS 设置</source>
        <translation>PCS Setup</translation>
    </message>
    <message>
        <source>R/S 频谱仪设置(&amp;A)</source>
        <translation>R/S Spectrum &amp;Analyzer Setup</translation>
    </message>
    <message>
        <source>RS 频谱仪设置</source>
        <translation>RS Spectrum Analyzer Setup</translation>
    </message>
    <message>
        <source>Rx 损耗补偿值：</source>
        <translation>Rx loss compensation:</translation>
    </message>
    <message>
        <source>Rx 损耗补偿配置文件格式不正确：%1</source>
        <translation>The Rx loss compensation file has the wrong form: %1</translation>
    </message>
    <message>
        <source>TD-A 设置</source>
        <translation>TD-A Setup</translation>
    </message>
    <message>
        <source>TD-F 设置</source>
        <translation>TD-F Setup</translation>
    </message>
    <message>
        <source>Tone 1 和 Tone 2 的功率不同，不能设置 dBc</source>
        <translation>Tone 1 and Tone 2 have different powers: dBc cannot be set</translation>
    </message>
    <message>
        <source>告警门限换算为 %1 后不在 0 ~ -200 之间，请先修改告警门限</source>
        <translation>The alarm limit would be %1 in the other unit, outside 0 to -200: change the alarm limit first</translation>
    </message>
    <message>
        <source>告警门限将变为 %1，不在 0 ~ -200 之间，请先修改告警门限</source>
        <translation>The alarm limit would become %1, outside 0 to -200: change the alarm limit first</translation>
    </message>
    <message>
        <source>UMTS 设置</source>
        <translation>UMTS Setup</translation>
    </message>
    <message>
        <source>UMTS2/LTE 设置</source>
        <translation>UMTS2/LTE Setup</translation>
    </message>
    <message>
        <source>WCS 设置</source>
        <translation>WCS Setup</translation>
    </message>
    <message>
        <source>WiMax 设置</source>
        <translation>WiMax Setup</translation>
    </message>
    <message>
        <source>Wifi 设置</source>
        <translation>Wifi Setup</translation>
    </message>
    <message>
        <source>ZOL 手册(&amp;Q)	Ctrl+Q</source>
        <translation>ZOL Handbook(&amp;Q)	Ctrl+Q</translation>
    </message>
    <message>
        <source>ZOL 版本 4.7.0.25.2</source>
        <translation>ZOL Version 4.7.0.25.2</translation>
    </message>
    <message>
        <source>bmp 文件 (*.bmp)|*.bmp|所有文件 (*.*)|*.*||</source>
        <translation>bmp files (*.bmp)|*.bmp|All files (*.*)|*.*||</translation>
    </message>
    <message>
        <source>dBm/dBc 转换(&amp;C)</source>
        <translation>dBm/dBc Conversion(&amp;C)</translation>
    </message>
    <message>
        <source>f1 功率输出：</source>
        <translation>f1 output power:</translation>
    </message>
    <message>
        <source>f1功率补偿:</source>
        <translation>f1 power compensation:</translation>
    </message>
    <message>
        <source>f1功率补偿：</source>
        <translation>f1 comp.:</translation>
    </message>
    <message>
        <source>f2 功率输出：</source>
        <translation>f2 output power:</translation>
    </message>
    <message>
        <source>f2功率补偿:</source>
        <translation>f2 power compensation:</translation>
    </message>
    <message>
        <source>f2功率补偿：</source>
        <translation>f2 comp.:</translation>
    </message>
    <message>
        <source>fIM 概率&#xd;
(P)</source>
        <translation>fIM probability&#xd;
(P)</translation>
    </message>
    <message>
        <source>fIM 范围(MHz)</source>
        <translation>fIM range (MHz)</translation>
    </message>
    <message>
        <source>fIM 超出可计算范围</source>
        <translation>fIM is outside the range that can be calculated</translation>
    </message>
    <message>
        <source>jpg 文件 (*.jpg)|*.jpg|所有文件 (*.*)|*.*||</source>
        <translation>jpg files (*.jpg)|*.jpg|All files (*.*)|*.*||</translation>
    </message>
    <message>
        <source>pdf 文件 (*.pdf)|*.pdf|所有文件 (*.*)|*.*||</source>
        <translation>pdf files (*.pdf)|*.pdf|All files (*.*)|*.*||</translation>
    </message>
    <message>
        <source>xls(上下扫频分开模板)</source>
        <translation>xls (up and down sweeps apart)</translation>
    </message>
    <message>
        <source>xls(扫频明细模板)</source>
        <translation>xls (sweep details)</translation>
    </message>
    <message>
        <source>xls导出模板选择</source>
        <translation>xls Export Template</translation>
    </message>
    <message>
        <source>上扫频</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>上次的保存</source>
        <translation>Last saved</translation>
    </message>
    <message>
        <source>下扫频</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>不能关闭设备，请检查设备是否在工作！</source>
        <translation>Cannot close the device. Please check whether it is working!</translation>
    </message>
    <message>
        <source>不能写入安装记录：%1</source>
        <translation>Cannot write the installation record: %1</translation>
    </message>
    <message>
        <source>不能启动程序：%1</source>
        <translation>Cannot start the program: %1</translation>
    </message>
    <message>
        <source>不能导入配置文件</source>
        <translation>Cannot import the configuration file</translation>
    </message>
    <message>
        <source>不能打开 ZOL 手册：%1</source>
        <translation>Cannot open the ZOL handbook: %1</translation>
    </message>
    <message>
        <source>不能打开软件升级地址：%1</source>
        <translation>Cannot open the software upgrade address: %1</translation>
    </message>
    <message>
        <source>不能设置</source>
        <translation>Cannot set</translation>
    </message>
    <message>
        <source>不能设置 AMPS</source>
        <translation>Cannot set AMPS</translation>
    </message>
    <message>
        <source>不能设置 AWS</source>
        <translation>Cannot set AWS</translation>
    </message>
    <message>
        <source>不能设置 DCS</source>
        <translation>Cannot set DCS</translation>
    </message>
    <message>
        <source>不能设置 DIG-DIV</source>
        <translation>Cannot set DIG-DIV</translation>
    </message>
    <message>
        <source>不能设置 EGSM</source>
        <translation>Cannot set EGSM</translation>
    </message>
    <message>
        <source>不能设置 LTE</source>
        <translation>Cannot set LTE</translation>
    </message>
    <message>
        <source>不能设置 LTE 700 L</source>
        <translation>Cannot set LTE 700 L</translation>
    </message>
    <message>
        <source>不能设置 LTE 700 U</source>
        <translation>Cannot set LTE 700 U</translation>
    </message>
    <message>
        <source>不能设置 Marker</source>
        <translation>Cannot set the marker</translation>
    </message>
    <message>
        <source>不能设置 PCS</source>
        <translation>Cannot set PCS</translation>
    </message>
    <message>
        <source>不能设置 TD-SCDMA</source>
        <translation>Cannot set TD-SCDMA</translation>
    </message>
    <message>
        <source>不能设置 UMTS</source>
        <translation>Cannot set UMTS</translation>
    </message>
    <message>
        <source>不能设置 UMTS2</source>
        <translation>Cannot set UMTS2</translation>
    </message>
    <message>
        <source>不能设置 WIFI.</source>
        <translation>Cannot set WIFI.</translation>
    </message>
    <message>
        <source>不能设置 WiMax</source>
        <translation>Cannot set WiMax</translation>
    </message>
    <message>
        <source>不能设置报警</source>
        <translation>Cannot set the alarm</translation>
    </message>
    <message>
        <source>不能读取配置文件：%1</source>
        <translation>Cannot read the configuration file: %1</translation>
    </message>
    <message>
        <source>与 R&amp;S 频谱仪通信失败 
重试</source>
        <translation>Communication with the R&amp;S spectrum analyzer failed 
Retry</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>亚太</source>
        <translation>Asia-Pacific</translation>
    </message>
    <message>
        <source>仅保存曲线图(&amp;G)	Ctrl+G</source>
        <translation>Save Curve Picture Only(&amp;G)	Ctrl+G</translation>
    </message>
    <message>
        <source>仅图像</source>
        <translation>Image only</translation>
    </message>
    <message>
        <source>仅显示图像(&amp;I)</source>
        <translation>Show Image Only(&amp;I)</translation>
    </message>
    <message>
        <source>从</source>
        <translation>From</translation>
    </message>
    <message>
        <source>以下设置无法保存（设置文件夹只读或已满），仅在本次运行中有效：%1</source>
        <translation>These settings could not be saved (the settings folder is read-only or full) and hold for this run only: %1</translation>
    </message>
    <message>
        <source>传输</source>
        <translation>Transmission</translation>
    </message>
    <message>
        <source>传输(&amp;T)</source>
        <translation>&amp;Transmission</translation>
    </message>
    <message>
        <source>传输/反射：</source>
        <translation>Transmission/Reflection:</translation>
    </message>
    <message>
        <source>传输模式</source>
        <translation>Transmission mode</translation>
    </message>
    <message>
        <source>你想退出 ZOL 吗？</source>
        <translation>Do you want to quit ZOL?</translation>
    </message>
    <message>
        <source>你想退出 ZOL 并断开与所有设备的连接吗？</source>
        <translation>Do you want to quit ZOL and disconnect from all devices?</translation>
    </message>
    <message>
        <source>你想退出工厂模式吗？</source>
        <translation>Do you want to leave the factory mode?</translation>
    </message>
    <message>
        <source>使用ZOL软件时，其它窗口不要挡住测试界面或测试界面最小化。</source>
        <translation>While ZOL is in use, do not cover its test window with other windows or minimize it.</translation>
    </message>
    <message>
        <source>保存xls文件 ： xls(&amp;W)</source>
        <translation>Save xls File: xls(&amp;W)</translation>
    </message>
    <message>
        <source>保存修改</source>
        <translation>Save changes</translation>
    </message>
    <message>
        <source>保存所有文件？</source>
        <translation>Save all files?</translation>
    </message>
    <message>
        <source>保存报告： BMP(&amp;B)	Ctrl+B</source>
        <translation>Save Report: BMP(&amp;B)	Ctrl+B</translation>
    </message>
    <message>
        <source>保存报告： JPG(&amp;J)	Ctrl+J</source>
        <translation>Save Report: JPG(&amp;J)	Ctrl+J</translation>
    </message>
    <message>
        <source>保存报告： PDF(&amp;S)	Ctrl+S</source>
        <translation>Save Report: PDF(&amp;S)	Ctrl+S</translation>
    </message>
    <message>
        <source>保存数据文件</source>
        <translation>Save data file</translation>
    </message>
    <message>
        <source>保存配置文件</source>
        <translation>Save Configuration File</translation>
    </message>
    <message>
        <source>信号 1         信号 2</source>
        <translation>Signal 1         Signal 2</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>Change Password</translation>
    </message>
    <message>
        <source>修改报警限值</source>
        <translation>Change Alarm Limit</translation>
    </message>
    <message>
        <source>停止校准</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>停止测量</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>停止疲劳测试</source>
        <translation>Stop fatigue test</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>关于 ZOL</source>
        <translation>About ZOL</translation>
    </message>
    <message>
        <source>关于 ZOL(&amp;H)	Ctrl+H</source>
        <translation>About ZOL(&amp;H)	Ctrl+H</translation>
    </message>
    <message>
        <source>关闭频带间互调测试</source>
        <translation>Switch Inter-Band Test Off</translation>
    </message>
    <message>
        <source>内部</source>
        <translation>Internal</translation>
    </message>
    <message>
        <source>创建文件夹失败!</source>
        <translation>Failed to create the folder!</translation>
    </message>
    <message>
        <source>初始化完成 &#xd;
请重新启动设备</source>
        <translation>Initialization finished &#xd;
Please restart the device</translation>
    </message>
    <message>
        <source>初始化已停止：分析仪不再应答。&#xd;
请检查连接后重新初始化。</source>
        <translation>Initialization stopped: the analyzer stopped answering.&#xd;
Check the connection and initialize again.</translation>
    </message>
    <message>
        <source>前缀：</source>
        <translation>Prefix:</translation>
    </message>
    <message>
        <source>功 放 关 闭 期 ：</source>
        <translation>Amplifier off period:</translation>
    </message>
    <message>
        <source>功 放 开 启 期 ：</source>
        <translation>Amplifier on period:</translation>
    </message>
    <message>
        <source>功率1: %.1fdBm  功率2: %.1fdBm</source>
        <translation>Power 1: %.1fdBm  Power 2: %.1fdBm</translation>
    </message>
    <message>
        <source>功率校准</source>
        <translation>Power calibration</translation>
    </message>
    <message>
        <source>功率补偿设置</source>
        <translation>Power Compensation</translation>
    </message>
    <message>
        <source>功率设置</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>动态</source>
        <translation>Dynamic</translation>
    </message>
    <message>
        <source>单次</source>
        <translation>Single</translation>
    </message>
    <message>
        <source>反射</source>
        <translation>Reflection</translation>
    </message>
    <message>
        <source>反射(&amp;R)</source>
        <translation>&amp;Reflection</translation>
    </message>
    <message>
        <source>反射模式</source>
        <translation>Reflection mode</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>另一个程序正在检查密码，请 %1 秒后再试。</source>
        <translation>Another program is checking a password; please try again in %1 s.</translation>
    </message>
    <message>
        <source>同步</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>启 动 疲 劳 测 试</source>
        <translation>Start fatigue test</translation>
    </message>
    <message>
        <source>启动测量</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>启动疲劳测试</source>
        <translation>Start fatigue test</translation>
    </message>
    <message>
        <source>告警门限不能为空！</source>
        <translation>The alarm limit cannot be empty!</translation>
    </message>
    <message>
        <source>告警门限范围应该在 0 ~ -200 之间</source>
        <translation>The alarm limit must lie between 0 and -200</translation>
    </message>
    <message>
        <source>命令返回：</source>
        <translation>Reply:</translation>
    </message>
    <message>
        <source>固定 f1</source>
        <translation>Fixed f1</translation>
    </message>
    <message>
        <source>固定 f1 不在频带范围内，请在“频带间互调测试”中重新设置频率</source>
        <translation>Fixed f1 lies outside the band: set the frequencies again in &quot;Inter-Band IM Test&quot;</translation>
    </message>
    <message>
        <source>固定 f1 超出范围！！！&#xd;
</source>
        <translation>Fixed f1 out of range!!!&#xd;
</translation>
    </message>
    <message>
        <source>固定 f1:</source>
        <translation>Fixed f1:</translation>
    </message>
    <message>
        <source>固定 f1：</source>
        <translation>Fixed f1:</translation>
    </message>
    <message>
        <source>固定 f2</source>
        <translation>Fixed f2</translation>
    </message>
    <message>
        <source>固定 f2 超出范围！！！&#xd;
</source>
        <translation>Fixed f2 out of range!!!&#xd;
</translation>
    </message>
    <message>
        <source>固定 f2:</source>
        <translation>Fixed f2:</translation>
    </message>
    <message>
        <source>固定 f2：</source>
        <translation>Fixed f2:</translation>
    </message>
    <message>
        <source>固定频率：</source>
        <translation>Fixed frequency:</translation>
    </message>
    <message>
        <source>外部</source>
        <translation>External</translation>
    </message>
    <message>
        <source>外部接收机没有读数，测量已停止。</source>
        <translation>The external receiver gives no readings; the measurement was stopped.</translation>
    </message>
    <message>
        <source>多次</source>
        <translation>Repeated</translation>
    </message>
    <message>
        <source>大</source>
        <translation>Loud</translation>
    </message>
    <message>
        <source>存为缺省值</source>
        <translation>Save as Defaults</translation>
    </message>
    <message>
        <source>存储数据(&amp;T)	Ctrl+T</source>
        <translation>S&amp;tore Data	Ctrl+T</translation>
    </message>
    <message>
        <source>完 成 次 数 ：</source>
        <translation>Done:</translation>
    </message>
    <message>
        <source>定制</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>密码文件 pin.ccz 已损坏，默认密码有效，请修改密码。</source>
        <translation>The password file pin.ccz is damaged: the default password applies. Please change the password.</translation>
    </message>
    <message>
        <source>密码错误</source>
        <translation>Wrong password</translation>
    </message>
    <message>
        <source>密码：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>导入 Rx 损耗补偿配置文件</source>
        <translation>Import Rx Loss Compensation File</translation>
    </message>
    <message>
        <source>导入数据(&amp;L)	Ctrl+L</source>
        <translation>&amp;Load Data	Ctrl+L</translation>
    </message>
    <message>
        <source>导入标识(&amp;I)	Ctrl+I</source>
        <translation>&amp;Import Logo	Ctrl+I</translation>
    </message>
    <message>
        <source>导入配置文件</source>
        <translation>Import Configuration File</translation>
    </message>
    <message>
        <source>小</source>
        <translation>Quiet</translation>
    </message>
    <message>
        <source>工作簿已损坏</source>
        <translation>the workbook is damaged</translation>
    </message>
    <message>
        <source>工作簿有密码保护</source>
        <translation>the workbook is password protected</translation>
    </message>
    <message>
        <source>工作簿的单元格多于可读取的数量</source>
        <translation>the workbook holds more cells than can be read</translation>
    </message>
    <message>
        <source>工作簿的工作表多于 %1 个</source>
        <translation>the workbook has more than %1 sheets</translation>
    </message>
    <message>
        <source>工作簿的格式早于 BIFF8</source>
        <translation>the workbook is of an older kind than BIFF8</translation>
    </message>
    <message>
        <source>工厂模式</source>
        <translation>Factory mode</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>序列号(&amp;N)	Ctrl+N</source>
        <translation>Serial &amp;Number	Ctrl+N</translation>
    </message>
    <message>
        <source>序列号开始值：</source>
        <translation>First serial number:</translation>
    </message>
    <message>
        <source>序列号：</source>
        <translation>Serial number:</translation>
    </message>
    <message>
        <source>开启频带间互调测试</source>
        <translation>Switch Inter-Band Test On</translation>
    </message>
    <message>
        <source>开始/停止 测量(&amp;M)	Ctrl+M</source>
        <translation>Start/Stop &amp;Measurement	Ctrl+M</translation>
    </message>
    <message>
        <source>开始序号值必须是数字字符!</source>
        <translation>The first serial number must consist of digits!</translation>
    </message>
    <message>
        <source>当前Excel模板导出</source>
        <translation>Export with the current Excel template</translation>
    </message>
    <message>
        <source>总数：%1&#xd;
&#xd;
</source>
        <translation>Total: %1&#xd;
&#xd;
</translation>
    </message>
    <message>
        <source>手册</source>
        <translation>Handbook</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>没有打印任何内容</source>
        <translation>Nothing was printed</translation>
    </message>
    <message>
        <source>打印失败</source>
        <translation>Printing failed</translation>
    </message>
    <message>
        <source>以下设置也无法保存：%1</source>
        <translation>These settings could not be saved either: %1</translation>
    </message>
    <message>
        <source>打印失败：打印机没有应答，打印已取消</source>
        <translation>Printing failed: the printer does not answer, the job was cancelled</translation>
    </message>
    <message>
        <source>打印失败：打印服务器没有接受打印任务，没有打印任何内容</source>
        <translation>Printing failed: the print server did not take the print job, nothing was printed</translation>
    </message>
    <message>
        <source>打印预览(&amp;V)	Ctrl+V</source>
        <translation>Print Pre&amp;view	Ctrl+V</translation>
    </message>
    <message>
        <source>打开文件错误</source>
        <translation>Error opening the file</translation>
    </message>
    <message>
        <source>扫</source>
        <translation>Sweep</translation>
    </message>
    <message>
        <source>扫描 R&amp;S 频谱仪设备</source>
        <translation>Scanning for the R&amp;S spectrum analyzer</translation>
    </message>
    <message>
        <source>扫描模式</source>
        <translation>Sweep mode</translation>
    </message>
    <message>
        <source>扫描设备</source>
        <translation>Scan</translation>
    </message>
    <message>
        <source>扫频</source>
        <translation>Sweep</translation>
    </message>
    <message>
        <source>扫频(&amp;S)</source>
        <translation>&amp;Sweep</translation>
    </message>
    <message>
        <source>扫频固定 f1 超出范围！！！&#xd;
</source>
        <translation>Sweep fixed f1 out of range!!!&#xd;
</translation>
    </message>
    <message>
        <source>扫频固定 f2 超出范围！！！&#xd;
</source>
        <translation>Sweep fixed f2 out of range!!!&#xd;
</translation>
    </message>
    <message>
        <source>扫频模式</source>
        <translation>Sweep mode</translation>
    </message>
    <message>
        <source>扫频次数(1-10)：</source>
        <translation>Sweeps (1-10):</translation>
    </message>
    <message>
        <source>扫频组(&amp;P)</source>
        <translation>Swee&amp;p Groups</translation>
    </message>
    <message>
        <source>扫频组1</source>
        <translation>Sweep group 1</translation>
    </message>
    <message>
        <source>扫频组10</source>
        <translation>Sweep group 10</translation>
    </message>
    <message>
        <source>扫频组2</source>
        <translation>Sweep group 2</translation>
    </message>
    <message>
        <source>扫频组3</source>
        <translation>Sweep group 3</translation>
    </message>
    <message>
        <source>扫频组4</source>
        <translation>Sweep group 4</translation>
    </message>
    <message>
        <source>扫频组5</source>
        <translation>Sweep group 5</translation>
    </message>
    <message>
        <source>扫频组6</source>
        <translation>Sweep group 6</translation>
    </message>
    <message>
        <source>扫频组7</source>
        <translation>Sweep group 7</translation>
    </message>
    <message>
        <source>扫频组8</source>
        <translation>Sweep group 8</translation>
    </message>
    <message>
        <source>扫频组9</source>
        <translation>Sweep group 9</translation>
    </message>
    <message>
        <source>扫频组：</source>
        <translation>Sweep group:</translation>
    </message>
    <message>
        <source>扫频终止频率：</source>
        <translation>Sweep stop frequency:</translation>
    </message>
    <message>
        <source>扫频结果没有保存：没有选择 xls 模板。
请在“自动存储”中选择“xls(上下扫频分开模板)”或“xls(扫频明细模板)”，或用“保存xls文件”命令保存。</source>
        <translation>The sweep results were not saved: no xls template is chosen.
Please choose &quot;xls (up and down sweeps apart)&quot; or &quot;xls (sweep details)&quot; in &quot;Automatic Saving&quot;, or save them with the &quot;Save xls File&quot; command.</translation>
    </message>
    <message>
        <source>扫频设置无效：步进必须大于 0，且扫频点数不能超过 2000 点</source>
        <translation>Invalid sweep settings: the step must be above 0 and the sweep cannot have more than 2000 points</translation>
    </message>
    <message>
        <source>扫频设置无效：频率步进大于接收频带的范围</source>
        <translation>Invalid sweep settings: the frequency step is larger than the receive band</translation>
    </message>
    <message>
        <source>扫频起始频率：</source>
        <translation>Sweep start frequency:</translation>
    </message>
    <message>
        <source>找不到程序：%1</source>
        <translation>Program not found: %1</translation>
    </message>
    <message>
        <source>报告语言</source>
        <translation>Report Language</translation>
    </message>
    <message>
        <source>报告语言设置(&amp;R)	Ctrl+R</source>
        <translation>&amp;Report Language	Ctrl+R</translation>
    </message>
    <message>
        <source>报警(&amp;A)</source>
        <translation>&amp;Alarm</translation>
    </message>
    <message>
        <source>报警开关</source>
        <translation>Alarm On/Off</translation>
    </message>
    <message>
        <source>报警标志开关</source>
        <translation>Alarm Mark On/Off</translation>
    </message>
    <message>
        <source>报警线</source>
        <translation>Alarm line</translation>
    </message>
    <message>
        <source>报警线下提示音开关</source>
        <translation>Tone Below the Alarm Line On/Off</translation>
    </message>
    <message>
        <source>报警设置</source>
        <translation>Alarm Setup</translation>
    </message>
    <message>
        <source>报警限值：</source>
        <translation>Alarm limit:</translation>
    </message>
    <message>
        <source>报警音量</source>
        <translation>Alarm Volume</translation>
    </message>
    <message>
        <source>持续</source>
        <translation>Continuous</translation>
    </message>
    <message>
        <source>持续测量使能</source>
        <translation>Continuous measurement on</translation>
    </message>
    <message>
        <source>持续测量次数（0表示无限次）：</source>
        <translation>Number of measurements (0 for no limit):</translation>
    </message>
    <message>
        <source>持续测量设置</source>
        <translation>Continuous measurement</translation>
    </message>
    <message>
        <source>换行，请按回车键</source>
        <translation>For a new line, press Enter</translation>
    </message>
    <message>
        <source>接收端口(&amp;P)</source>
        <translation>Receive &amp;Port</translation>
    </message>
    <message>
        <source>接收线路损耗补偿</source>
        <translation>Receive Line Loss Compensation</translation>
    </message>
    <message>
        <source>接收线路损耗补偿(&amp;Y)</source>
        <translation>Receive Line Loss Compensation(&amp;Y)</translation>
    </message>
    <message>
        <source>接收线路损耗补偿:</source>
        <translation>Receive line loss compensation:</translation>
    </message>
    <message>
        <source>接收线路损耗补偿超出范围（最小值不能小于0dbm）</source>
        <translation>Receive line loss compensation out of range (the minimum cannot be below 0 dBm)</translation>
    </message>
    <message>
        <source>接收线路损耗补偿：</source>
        <translation>Rx line loss:</translation>
    </message>
    <message>
        <source>接收频带：</source>
        <translation>Receive band:</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>操作员模式</source>
        <translation>Operator mode</translation>
    </message>
    <message>
        <source>数据</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>数据(&amp;D)</source>
        <translation>&amp;Data</translation>
    </message>
    <message>
        <source>数据替换模式</source>
        <translation>Replace the data</translation>
    </message>
    <message>
        <source>文件不是 BIFF8 工作簿</source>
        <translation>the file is not a BIFF8 workbook</translation>
    </message>
    <message>
        <source>文件不是工作簿</source>
        <translation>the file is not a workbook</translation>
    </message>
    <message>
        <source>文件中没有工作簿</source>
        <translation>the file holds no workbook</translation>
    </message>
    <message>
        <source>文件中没有测量值</source>
        <translation>The file holds no measured values</translation>
    </message>
    <message>
        <source>文件保存失败</source>
        <translation>The file could not be saved</translation>
    </message>
    <message>
        <source>文件后缀名设置</source>
        <translation>File Suffix</translation>
    </message>
    <message>
        <source>文件后缀名：</source>
        <translation>File suffix:</translation>
    </message>
    <message>
        <source>文件太大，不是结果工作簿</source>
        <translation>the file is too large for a workbook</translation>
    </message>
    <message>
        <source>文件夹名：</source>
        <translation>Folder name:</translation>
    </message>
    <message>
        <source>文件已存在，是否覆盖？</source>
        <translation>The file exists. Overwrite it?</translation>
    </message>
    <message>
        <source>文件无法打开</source>
        <translation>the file cannot be opened</translation>
    </message>
    <message>
        <source>文件读取出错</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>断开连接</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>新密码不能为空</source>
        <translation>The new password cannot be empty</translation>
    </message>
    <message>
        <source>新密码：</source>
        <translation>New password:</translation>
    </message>
    <message>
        <source>无</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>无 IM！</source>
        <translation>No IM!</translation>
    </message>
    <message>
        <source>无功能菜单</source>
        <translation>No menus</translation>
    </message>
    <message>
        <source>无效值(已超出频带范围)，重新输入</source>
        <translation>Invalid value (outside the band), please enter it again</translation>
    </message>
    <message>
        <source>无此 IM！</source>
        <translation>No such IM!</translation>
    </message>
    <message>
        <source>无法开启 VISA 资源管理器的任务！
</source>
        <translation>Cannot open a VISA resource manager session!
</translation>
    </message>
    <message>
        <source>无法开启设备
</source>
        <translation>Cannot open the device
</translation>
    </message>
    <message>
        <source>无法设置设备参数
</source>
        <translation>Cannot set the device parameters
</translation>
    </message>
    <message>
        <source>无法读取 %1：%2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <source>无法读取 %1：其点多于一次测量所存的点数（点频 %2 个，扫频每个方向 %3 个）</source>
        <translation>Cannot read %1: it holds more points than a run saves (%2 in fixed mode, %3 in each sweep direction)</translation>
    </message>
    <message>
        <source>无法读取 %1：其注释长于 %2 字节</source>
        <translation>Cannot read %1: its comment is longer than %2 bytes</translation>
    </message>
    <message>
        <source>无法读取 %1：其 %2 字段的值超出范围</source>
        <translation>Cannot read %1: its %2 field holds a value out of range</translation>
    </message>
    <message>
        <source>无法读取 %1：文件在其结尾的“Ser No:”行之前结束</source>
        <translation>Cannot read %1: the file ends before its closing &quot;Ser No:&quot; line</translation>
    </message>
    <message>
        <source>无法读取 %1：文件中没有结果</source>
        <translation>Cannot read %1: the file holds no result</translation>
    </message>
    <message>
        <source>保存目录的路径太长，最多 4096 个字节！</source>
        <translation>The path of the saving folder is too long: 4096 bytes at most!</translation>
    </message>
    <message>
        <source>保存目录含有字符“%1”，设置文件无法保存它，请选择其他目录！</source>
        <translation>The saving folder holds the character “%1”, which the settings file cannot hold: choose another folder!</translation>
    </message>
    <message>
        <source>%1不能含有字符“%2”</source>
        <translation>The %1 cannot hold the character &quot;%2&quot;</translation>
    </message>
    <message>
        <source>前缀</source>
        <translation>prefix</translation>
    </message>
    <message>
        <source>后缀</source>
        <translation>suffix</translation>
    </message>
    <message>
        <source>无法读取 %1：第 %2 行不合结果文件的格式</source>
        <translation>Cannot read %1: line %2 is not in the layout of a result file</translation>
    </message>
    <message>
        <source>无法读取 %1：其“Limit Line:”不是 0 ~ -200 之间的数</source>
        <translation>Cannot read %1: its &quot;Limit Line:&quot; is not a number from 0 to -200</translation>
    </message>
    <message>
        <source>无法读取 %1：文件不是结果文件的格式</source>
        <translation>Cannot read %1: the file is not in the layout of a result file</translation>
    </message>
    <message>
        <source>无源互调分析仪控制程序</source>
        <translation>Passive intermodulation analyzer control program</translation>
    </message>
    <message>
        <source>旧密码：</source>
        <translation>Old password:</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>时间间隔：</source>
        <translation>Interval:</translation>
    </message>
    <message>
        <source>时间：</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>时间：秒</source>
        <translation>Time: s</translation>
    </message>
    <message>
        <source>是否保存未判定测试数据文件？</source>
        <translation>Save the data file of the test without a verdict?</translation>
    </message>
    <message>
        <source>是否保存不合格测试数据文件？</source>
        <translation>Save the data file of the failed test?</translation>
    </message>
    <message>
        <source>显示扫频组选择</source>
        <translation>Shown Sweep Group</translation>
    </message>
    <message>
        <source>显示设备序列号(&amp;Z)	Ctrl+Z</source>
        <translation>Show Device Serial Number(&amp;Z)	Ctrl+Z</translation>
    </message>
    <message>
        <source>更多...</source>
        <translation>More...</translation>
    </message>
    <message>
        <source>最坏值：</source>
        <translation>Worst value:</translation>
    </message>
    <message>
        <source>最坏点</source>
        <translation>Worst point</translation>
    </message>
    <message>
        <source>未判定：分析仪没有回答</source>
        <translation>No verdict: the analyzer did not answer</translation>
    </message>
    <message>
        <source>未判定：与分析仪的连接中断</source>
        <translation>No verdict: the link to the analyzer was lost</translation>
    </message>
    <message>
        <source>未判定：没有读数</source>
        <translation>No verdict: no readings</translation>
    </message>
    <message>
        <source>未判定：%1</source>
        <translation>No verdict: %1</translation>
    </message>
    <message>
        <source>未判定</source>
        <translation>No verdict</translation>
    </message>
    <message numerus="yes">
        <source>未判定：%n 个读数丢失</source>
        <translation>
            <numerusform>No verdict: %n reading lost</numerusform>
            <numerusform>No verdict: %n readings lost</numerusform>
        </translation>
    </message>
    <message>
        <source>柱状图</source>
        <translation>Histogram</translation>
    </message>
    <message>
        <source>柱状图(&amp;H)</source>
        <translation>&amp;Histogram</translation>
    </message>
    <message>
        <source>校准</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>校准已停止：分析仪不再应答。&#xd;
之后没有再写入任何值。</source>
        <translation>Calibration stopped: the analyzer stopped answering.&#xd;
Nothing more was written.</translation>
    </message>
    <message>
        <source>格式选择</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>模板导出确认</source>
        <translation>Confirm the template export</translation>
    </message>
    <message>
        <source>次</source>
        <translation>times</translation>
    </message>
    <message>
        <source>欧洲</source>
        <translation>Europe</translation>
    </message>
    <message>
        <source>分析仪 %1 的频带没有设置：请选择频带。</source>
        <translation>No band is set up for the analyzer %1: please choose a band.</translation>
    </message>
    <message>
        <source>正在停止测量，请稍等!</source>
        <translation>Stopping the measurement, please wait!</translation>
    </message>
    <message>
        <source>正在初始化，请稍等!</source>
        <translation>Initializing, please wait!</translation>
    </message>
    <message>
        <source>此机型不能选择此频带</source>
        <translation>This model cannot select this band</translation>
    </message>
    <message>
        <source>步进超出范围！！！</source>
        <translation>The step is out of range!!!</translation>
    </message>
    <message>
        <source>步进超出范围！！！&#xd;
</source>
        <translation>The step is out of range!!!&#xd;
</translation>
    </message>
    <message>
        <source>没有设置软件升级地址（zol.ini 的 [Upgrade] %1）</source>
        <translation>No software upgrade address is set ([Upgrade] %1 in zol.ini)</translation>
    </message>
    <message>
        <source>没有足够的资源显示BMP图像，请裁切图像尺寸</source>
        <translation>Not enough resources to show the BMP picture; please crop the picture</translation>
    </message>
    <message>
        <source>没有足够的资源，无法执行运算。</source>
        <translation>Not enough resources to do the calculation.</translation>
    </message>
    <message>
        <source>没有选择载波&#xd;
</source>
        <translation>No carrier chosen&#xd;
</translation>
    </message>
    <message>
        <source>没有选择阶数&#xd;
</source>
        <translation>No order chosen&#xd;
</translation>
    </message>
    <message>
        <source>没有选择频带</source>
        <translation>No band selected</translation>
    </message>
    <message>
        <source>注释内容：</source>
        <translation>Comments:</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>测试日期：</source>
        <translation>Test date:</translation>
    </message>
    <message>
        <source>测量值已达 4000 个，本次测量到此结束。</source>
        <translation>4000 values have been measured; this measurement ends here.</translation>
    </message>
    <message>
        <source>测量方式：</source>
        <translation>Measuring mode:</translation>
    </message>
    <message>
        <source>测量模式设置(&amp;M)</source>
        <translation>&amp;Measuring Mode Setup</translation>
    </message>
    <message>
        <source>测量设置</source>
        <translation>Measuring Mode</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>添加注释</source>
        <translation>Add Comments</translation>
    </message>
    <message>
        <source>清屏模式</source>
        <translation>Clear the screen</translation>
    </message>
    <message>
        <source>点</source>
        <translation>Fixed</translation>
    </message>
    <message>
        <source>点击“Tab”或“空格”键移动光标到下一个编辑框</source>
        <translation>Press &quot;Tab&quot; or &quot;Space&quot; to move the cursor to the next field</translation>
    </message>
    <message>
        <source>点频</source>
        <translation>Fixed</translation>
    </message>
    <message>
        <source>点频(&amp;2)</source>
        <translation>Fixed Frequency(&amp;2)</translation>
    </message>
    <message>
        <source>点频模式</source>
        <translation>Fixed frequency mode</translation>
    </message>
    <message>
        <source>点频模式设置</source>
        <translation>Fixed frequency mode</translation>
    </message>
    <message>
        <source>生动</source>
        <translation>Vivid</translation>
    </message>
    <message>
        <source>用户模式</source>
        <translation>User Mode</translation>
    </message>
    <message>
        <source>由互调算载波组合</source>
        <translation>Carrier combinations from the IM</translation>
    </message>
    <message>
        <source>由载波算互调</source>
        <translation>IM from the carriers</translation>
    </message>
    <message>
        <source>界面风格(&amp;K)</source>
        <translation>S&amp;kin</translation>
    </message>
    <message>
        <source>疲 劳 测 试 设 置</source>
        <translation>Fatigue test setup</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>直接打印(&amp;P)	Ctrl+P</source>
        <translation>&amp;Print	Ctrl+P</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>确认新密码：</source>
        <translation>Confirm new password:</translation>
    </message>
    <message>
        <source>确认频段PCS/AWS</source>
        <translation>Confirm the band PCS/AWS</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>端口1到DUT 线损：</source>
        <translation>Line loss port 1 to DUT:</translation>
    </message>
    <message>
        <source>端口2到DUT 线损：</source>
        <translation>Line loss port 2 to DUT:</translation>
    </message>
    <message>
        <source>等待</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>等待.</source>
        <translation>Waiting.</translation>
    </message>
    <message>
        <source>等待..</source>
        <translation>Waiting..</translation>
    </message>
    <message>
        <source>等待...</source>
        <translation>Waiting...</translation>
    </message>
    <message>
        <source>管理员/操作员模式使能(&amp;E)</source>
        <translation>Administrator/Operator Mod&amp;es On</translation>
    </message>
    <message>
        <source>管理员模式</source>
        <translation>Administrator mode</translation>
    </message>
    <message>
        <source>纵轴范围设置(&amp;D)</source>
        <translation>Y Axis Range(&amp;D)</translation>
    </message>
    <message>
        <source>纵轴设置</source>
        <translation>Y Axis</translation>
    </message>
    <message>
        <source>线路损耗设置</source>
        <translation>Line Loss Setup</translation>
    </message>
    <message>
        <source>终止 f1</source>
        <translation>Stop f1</translation>
    </message>
    <message>
        <source>终止 f1:</source>
        <translation>Stop f1:</translation>
    </message>
    <message>
        <source>终止 f2</source>
        <translation>Stop f2</translation>
    </message>
    <message>
        <source>终止 f2:</source>
        <translation>Stop f2:</translation>
    </message>
    <message>
        <source>终止：</source>
        <translation>Stop:</translation>
    </message>
    <message>
        <source>编辑注释(&amp;C)	Ctrl+C</source>
        <translation>Edit &amp;Comments	Ctrl+C</translation>
    </message>
    <message>
        <source>缺省值</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <source>美洲</source>
        <translation>America</translation>
    </message>
    <message>
        <source>自动存储</source>
        <translation>Automatic Saving</translation>
    </message>
    <message>
        <source>自定制...</source>
        <translation>Custom...</translation>
    </message>
    <message>
        <source>至</source>
        <translation>to</translation>
    </message>
    <message>
        <source>蓝灰</source>
        <translation>Blue-Grey</translation>
    </message>
    <message>
        <source>计算-&gt;</source>
        <translation>Calculate-&gt;</translation>
    </message>
    <message>
        <source>计算工具(&amp;C)</source>
        <translation>&amp;Calculators</translation>
    </message>
    <message>
        <source>设备初始化没有完成，请检查设备后重新连接。</source>
        <translation>The initialisation of the analyzer did not finish. Check the analyzer and connect again.</translation>
    </message>
    <message>
        <source>设备名称</source>
        <translation>Device Name</translation>
    </message>
    <message>
        <source>设备已经重启？</source>
        <translation>Has the device been restarted?</translation>
    </message>
    <message>
        <source>设备未连接。现在连接？</source>
        <translation>The device is not connected. Connect now?</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>设置(&amp;S)</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>以下设置文件不是普通文件，未读取，已改用默认值：%1</source>
        <translation>The following setting files are not regular files and were not read; the defaults are used: %1</translation>
    </message>
    <message>
        <source>设置文件 %1 中的值超出范围，已改用默认值。</source>
        <translation>The values in the setting file %1 are out of range; the defaults are used.</translation>
    </message>
    <message>
        <source>不能保存 %1：此命令只保存 %2 文件。</source>
        <translation>Cannot save %1: this command saves %2 files only.</translation>
    </message>
    <message>
        <source>不能保存为 %1：这是程序自己读取的文件（设置、访问权限或报告图片）。</source>
        <translation>Cannot save as %1: the program itself reads this file (a setting, access or report picture).</translation>
    </message>
    <message>
        <source>以下文件未导入（不是可导入的设置文件、不是普通文件或过大）：%1</source>
        <translation>These files were not imported (no setting file an import takes, not a regular file, or too large): %1</translation>
    </message>
    <message>
        <source>该设备是基于3-dB电桥方案的吗？</source>
        <translation>Is this device built on the 3 dB bridge design?</translation>
    </message>
    <message>
        <source>语言(&amp;G)</source>
        <translation>Lan&amp;guage</translation>
    </message>
    <message>
        <source>请修改你的设备的串口号，使之小于17
我的电脑-&gt;设备管理器-&gt;双击:通讯端口-&gt;选择端口设置
再点击里面的高级选项，里面有 COM 端口号的列表设置，选择你要更改成的 COM 号(例如 COM3)就可以了。
最后刷新程序驱动，就可以看到原来的 COM** 变成 COM3 了</source>
        <translation>Please change the serial port number of your device to below 17
My Computer-&gt;Device Manager-&gt;double-click: Ports-&gt;Port Settings
then Advanced: in the list of COM port numbers choose the one you want (for example COM3).
Finally refresh the driver: the old COM** becomes COM3</translation>
    </message>
    <message>
        <source>请先在菜单【自动存储】中选择存储文件夹!</source>
        <translation>Please first choose the folder in the menu [Automatic Saving]!</translation>
    </message>
    <message>
        <source>请先连接设备</source>
        <translation>Please connect the device first</translation>
    </message>
    <message>
        <source>请在初始化完成后选择频带.</source>
        <translation>Please select the band after the initialization has finished.</translation>
    </message>
    <message>
        <source>请确认你的设置适用于当前硬件设备！</source>
        <translation>Please make sure your settings suit this hardware!</translation>
    </message>
    <message>
        <source>请输入一个介于 %1 和 %2 之间的数字。</source>
        <translation>Please enter a number between %1 and %2.</translation>
    </message>
    <message>
        <source>请输入一个介于 %1 和 %2 之间的整数。</source>
        <translation>Please enter an integer between %1 and %2.</translation>
    </message>
    <message>
        <source>请输入一个数字。</source>
        <translation>Please enter a number.</translation>
    </message>
    <message>
        <source>请输入一个整数。</source>
        <translation>Please enter an integer.</translation>
    </message>
    <message>
        <source>请输入一个正整数。</source>
        <translation>Please enter a positive integer.</translation>
    </message>
    <message>
        <source>请输入不超过 %1 个字符。</source>
        <translation>Please enter no more than %1 characters.</translation>
    </message>
    <message>
        <source>请输入密码：</source>
        <translation>Please enter the password:</translation>
    </message>
    <message>
        <source>请选择 IM</source>
        <translation>Please choose the IM</translation>
    </message>
    <message>
        <source>请选择“设置-〉接收端口-〉外部”</source>
        <translation>Please choose &quot;Settings -&gt; Receive Port -&gt; External&quot;</translation>
    </message>
    <message>
        <source>请选择传输模式或反射模式</source>
        <translation>Please choose transmission or reflection mode</translation>
    </message>
    <message>
        <source>请选择正确的保存目录！</source>
        <translation>Please choose a valid folder to save into!</translation>
    </message>
    <message>
        <source>请选择测量模式</source>
        <translation>Please choose the measuring mode</translation>
    </message>
    <message>
        <source>请选择频带</source>
        <translation>Please select the band</translation>
    </message>
    <message>
        <source>读出</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>调整分辨率(&amp;Z)</source>
        <translation>Resolution(&amp;Z)</translation>
    </message>
    <message>
        <source>起始 f1</source>
        <translation>Start f1</translation>
    </message>
    <message>
        <source>起始 f1:</source>
        <translation>Start f1:</translation>
    </message>
    <message>
        <source>起始 f2</source>
        <translation>Start f2</translation>
    </message>
    <message>
        <source>起始 f2:</source>
        <translation>Start f2:</translation>
    </message>
    <message>
        <source>起始/终止 f1 超出范围！！！&#xd;
</source>
        <translation>Start/stop f1 out of range!!!&#xd;
</translation>
    </message>
    <message>
        <source>起始/终止 f2 超出范围！！！&#xd;
</source>
        <translation>Start/stop f2 out of range!!!&#xd;
</translation>
    </message>
    <message>
        <source>起始：</source>
        <translation>Start:</translation>
    </message>
    <message>
        <source>超出范围！！！&#xd;
</source>
        <translation>Out of range!!!&#xd;
</translation>
    </message>
    <message>
        <source>软件升级(&amp;U)</source>
        <translation>Software &amp;Upgrade</translation>
    </message>
    <message>
        <source>载波(MHz)</source>
        <translation>Carrier (MHz)</translation>
    </message>
    <message>
        <source>载波个数：</source>
        <translation>Carriers:</translation>
    </message>
    <message>
        <source>载波组合(MHz)</source>
        <translation>Carrier combinations (MHz)</translation>
    </message>
    <message>
        <source>输出功率补偿(&amp;X)</source>
        <translation>Output Power Compensation(&amp;X)</translation>
    </message>
    <message>
        <source>输出功率：</source>
        <translation>Output power:</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>进入工厂模式，请输入密码，否则请点击&quot;取消&quot;！</source>
        <translation>To enter the factory mode, enter the password; otherwise click &quot;Cancel&quot;!</translation>
    </message>
    <message>
        <source>连接设备</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>退出(&amp;X)	Ctrl+X</source>
        <translation>E&amp;xit	Ctrl+X</translation>
    </message>
    <message>
        <source>退出校准</source>
        <translation>Exit calibration</translation>
    </message>
    <message>
        <source>退出测试</source>
        <translation>Exit test</translation>
    </message>
    <message>
        <source>退出系统</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>适应屏幕</source>
        <translation>Fit to Screen</translation>
    </message>
    <message>
        <source>选择PCS频段？ 是--PCS，否--AWS</source>
        <translation>Select the PCS band? Yes: PCS, No: AWS</translation>
    </message>
    <message>
        <source>选择串口：</source>
        <translation>Serial port:</translation>
    </message>
    <message>
        <source>选择扫频组</source>
        <translation>Select Sweep Group</translation>
    </message>
    <message>
        <source>选择报告语言：</source>
        <translation>Report language:</translation>
    </message>
    <message>
        <source>配置文件(&amp;F)</source>
        <translation>Configuration &amp;Files</translation>
    </message>
    <message>
        <source>配置文件夹不存在：%1</source>
        <translation>The configuration folder does not exist: %1</translation>
    </message>
    <message>
        <source>重 复 次 数 ：</source>
        <translation>Repetitions:</translation>
    </message>
    <message>
        <source>重启设备</source>
        <translation>Restart the device</translation>
    </message>
    <message>
        <source>错误0 - 语法错误：命令无法识别</source>
        <translation>Error 0 - syntax error: command not recognized</translation>
    </message>
    <message>
        <source>错误1 - 超出范围：参数超出了定义范围</source>
        <translation>Error 1 - out of range: the parameter is outside its defined range</translation>
    </message>
    <message>
        <source>错误2 - 频率改变后 PLL 没有锁定</source>
        <translation>Error 2 - the PLL did not lock after the frequency change</translation>
    </message>
    <message>
        <source>错误：相同值：载波 %1，载波 %2&#xd;
</source>
        <translation>Error: same value: carrier %1, carrier %2&#xd;
</translation>
    </message>
    <message>
        <source>错误：载波 %1&#xd;
</source>
        <translation>Error: carrier %1&#xd;
</translation>
    </message>
    <message>
        <source>间隔时间：</source>
        <translation>Interval:</translation>
    </message>
    <message>
        <source>阶数：</source>
        <translation>Order:</translation>
    </message>
    <message>
        <source>附带频谱</source>
        <translation>With spectrum</translation>
    </message>
    <message>
        <source>附带频谱分析</source>
        <translation>With spectrum analysis</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>频带(&amp;B)</source>
        <translation>&amp;Band</translation>
    </message>
    <message>
        <source>频带/功率(&amp;B)</source>
        <translation>&amp;Band/Power</translation>
    </message>
    <message>
        <source>频带/型号/序列号：</source>
        <translation>Band/Model/Serial number:</translation>
    </message>
    <message>
        <source>频带间</source>
        <translation>Inter-band</translation>
    </message>
    <message>
        <source>频带间 IM2</source>
        <translation>Inter-band IM2</translation>
    </message>
    <message>
        <source>频带间 IM3</source>
        <translation>Inter-band IM3</translation>
    </message>
    <message>
        <source>频带间 IM4</source>
        <translation>Inter-band IM4</translation>
    </message>
    <message>
        <source>频带间 IM5</source>
        <translation>Inter-band IM5</translation>
    </message>
    <message>
        <source>频带间互调测试(&amp;O)</source>
        <translation>Inter-Band IM Test(&amp;O)</translation>
    </message>
    <message>
        <source>频带间互调测试只适用于 AMPS、EGSM 和 DCS 频带</source>
        <translation>The inter-band test is available for the AMPS, EGSM and DCS bands only</translation>
    </message>
    <message>
        <source>频带间互调测试的接收频带无效，请在“频带间互调测试”中重新选择</source>
        <translation>The receive band of the inter-band IM test is invalid: choose it again in &quot;Inter-Band IM Test&quot;</translation>
    </message>
    <message>
        <source>频带间互调测量</source>
        <translation>Inter-Band IM Measurement</translation>
    </message>
    <message>
        <source>频段：</source>
        <translation>Band:</translation>
    </message>
    <message>
        <source>频率步进</source>
        <translation>Frequency step</translation>
    </message>
    <message>
        <source>频率步进：</source>
        <translation>Step:</translation>
    </message>
    <message>
        <source>频率：MHz</source>
        <translation>Frequency: MHz</translation>
    </message>
    <message>
        <source>频谱</source>
        <translation>Spectrum</translation>
    </message>
    <message>
        <source>频谱分析(&amp;N)</source>
        <translation>Spectrum A&amp;nalysis</translation>
    </message>
    <message>
        <source>频谱模式</source>
        <translation>Spectrum mode</translation>
    </message>
    <message>
        <source>验证输入</source>
        <translation>Verify</translation>
    </message>
    <message>
        <source>！！！</source>
        <translation>!!!</translation>
    </message>
    <message>
        <source>：</source>
        <translation>:</translation>
    </message>
    <message>
        <source>分析仪拒绝了以下设置，仍使用原来的值：&#xd;
%1</source>
        <translation>The analyzer refused these settings; the previous values stay in use:&#xd;
%1</translation>
    </message>
    <message>
        <source>分析仪没有应答以下设置，仍使用原来的值：&#xd;
%1</source>
        <translation>The analyzer did not answer these settings; the previous values stay in use:&#xd;
%1</translation>
    </message>
    <message>
        <source>分析仪没有应答</source>
        <translation>the analyzer did not answer</translation>
    </message>
    <message>
        <source>分析仪应答“%1”，不是该命令的回显</source>
        <translation>the analyzer answered “%1”, not the command's echo</translation>
    </message>
    <message>
        <source>页 %1、地址 %2 写入 %3</source>
        <translation>the write of %3 to page %1, address %2</translation>
    </message>
    <message>
        <source>页 %1、地址 %2 的读取</source>
        <translation>the read of page %1, address %2</translation>
    </message>
    <message>
        <source>命令 %1</source>
        <translation>command %1</translation>
    </message>
    <message>
        <source>EEPROM 访问失败：%1：%2。</source>
        <translation>EEPROM access failed: %1: %2.</translation>
    </message>
    <message>
        <source>接收机校准已停止：%1：%2。&#xd;
之后没有再写入任何值，请重新写入。</source>
        <translation>Receiver calibration stopped: %1: %2.&#xd;
Nothing more was written; please write again.</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>初始化已停止：%1。&#xd;
之后没有再写入任何值，请检查后重新初始化。</source>
        <translation>Initialization stopped: %1.&#xd;
Nothing more was written; check and initialize again.</translation>
    </message>
    <message>
        <source>校准已停止：%1。&#xd;
之后没有再写入任何值。</source>
        <translation>Calibration stopped: %1.&#xd;
Nothing more was written.</translation>
    </message>
    <message>
        <source>%1 MHz、%2 dBm 的点可能只写入了一部分，请重新校准该点。</source>
        <translation>The point %1 MHz, %2 dBm may be only partly written: calibrate it again.</translation>
    </message>
    <message>
        <source>疲劳测试已停止：分析仪不再应答。&#xd;
已完成 %1 次。</source>
        <translation>Fatigue test stopped: the analyzer stopped answering.&#xd;
%1 cycle(s) done.</translation>
    </message>
    <message>
        <source>命令含有分析仪代码页以外的字符“%1”，未发送。</source>
        <translation>The command holds the character &quot;%1&quot;, which the analyzer's code page cannot carry; it was not sent.</translation>
    </message>
    <message>
        <source>接收机校准：%1 的读数没有完成，分析仪不再应答。&#xd;
请检查连接后重新读数。</source>
        <translation>Receiver calibration: the %1 reading did not complete, the analyzer stopped answering.&#xd;
Check the connection and read again.</translation>
    </message>
    <message>
        <source>接收机校准：%1 的读数无效，分析仪没有接受 f1 和 f2 的频率。&#xd;
请检查后重新读数。</source>
        <translation>Receiver calibration: the %1 reading is not valid, the analyzer did not take the f1 and f2 frequencies.&#xd;
Check and read again.</translation>
    </message>
    <message>
        <source>接收机校准：%1 的读数无效，分析仪应答“%2”。&#xd;
请检查后重新读数。</source>
        <translation>Receiver calibration: the %1 reading is not valid, the analyzer answered &quot;%2&quot;.&#xd;
Check and read again.</translation>
    </message>
    <message>
        <source>-50dBm 的读数必须大于 -80dBm 的读数。&#xd;
请重新读取这两个读数。</source>
        <translation>The -50dBm reading must be above the -80dBm reading.&#xd;
Please read both again.</translation>
    </message>
    <message>
        <source>检波器读数得出的截距超出 0 到 65535。&#xd;
请重新读取这两个读数。</source>
        <translation>The detector readings give an intercept outside 0 to 65535.&#xd;
Please read both again.</translation>
    </message>
    <message>
        <source>此固件中频带通路 %1 没有检波器地址。</source>
        <translation>Band path %1 has no detector address in this firmware.</translation>
    </message>
    <message>
        <source>读出已停止：分析仪不再应答。&#xd;
请检查连接后重新读出。</source>
        <translation>Read-back stopped: the analyzer stopped answering.&#xd;
Check the connection and read back again.</translation>
    </message>
    <message>
        <source>校准已停止：%1 MHz 处目标 %2 dBm，接收机读数 %3 dBm。&#xd;
没有设置能得到这个电平；该点没有写入任何值。</source>
        <translation>Calibration stopped: at %1 MHz the receiver reads %3 dBm for %2 dBm.&#xd;
No setting gives this level; nothing was written for it.</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>不是普通文件</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>文件太大</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>文件夹名</source>
        <translation>folder name</translation>
    </message>
    <message>
        <source>设置文件 %1 中的值不是数字，已改用默认值。</source>
        <translation>The setting file %1 holds no number; the default is used instead.</translation>
    </message>
    <message>
        <source>没有能打开 HTML 文件的程序，无法显示 ZOL 手册。手册在：%1</source>
        <translation>No program to open HTML files is installed, so the ZOL handbook cannot be shown. The handbook is at: %1</translation>
    </message>
</context>
</TS>
