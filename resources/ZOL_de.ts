<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="zh_CN">
<context>
    <name>ZOL</name>
    <message>
        <source>
请先停止测量！</source>
        <translation>
Bitte zuerst die Messung stoppen!</translation>
    </message>
    <message>
        <source>
请先停止疲劳测试！</source>
        <translation>
Bitte zuerst den Dauertest stoppen!</translation>
    </message>
    <message>
        <source>&#xd;
等待...</source>
        <translation>&#xd;
Bitte warten...</translation>
    </message>
    <message>
        <source>     PIM 测量结果报告           </source>
        <translation>     PIM-Messbericht           </translation>
    </message>
    <message>
        <source> &lt;不能基于此图像生成正式报告，因为不是由DAT文件导入的&gt;</source>
        <translation> &lt;Aus diesem Bild kann kein offizieller Bericht erstellt werden, da es nicht aus einer DAT-Datei geladen wurde&gt;</translation>
    </message>
    <message>
        <source>%1功率值补偿超出范围（最大值不能大于46dbm）</source>
        <translation>%1-Leistungskorrektur außerhalb des Bereichs (höchstens 46 dBm)</translation>
    </message>
    <message>
        <source>%1功率值补偿超出范围（最小值不能小于0dbm）</source>
        <translation>%1-Leistungskorrektur außerhalb des Bereichs (mindestens 0 dBm)</translation>
    </message>
    <message>
        <source>- - - Veltrand无源互调分析系统 - - -</source>
        <translation>- - - Veltrand Passives Intermodulations-Analysesystem - - -</translation>
    </message>
    <message>
        <source>--- 频率 ---</source>
        <translation>--- Frequenz ---</translation>
    </message>
    <message>
        <source>----- 报警线 ------</source>
        <translation>----- Alarmlinie ------</translation>
    </message>
    <message>
        <source>--点频-- </source>
        <translation>--Fest-- </translation>
    </message>
    <message>
        <source>-上扫频- </source>
        <translation>-Sweep auf- </translation>
    </message>
    <message>
        <source>-下扫频- </source>
        <translation>-Sweep ab- </translation>
    </message>
    <message>
        <source>1. 登录操作员模式不需要密码。&#xd;
2. 管理员密码仍是默认密码，必须修改：请在“旧密码”处输入安装时给出的默认密码，再输入新密码。</source>
        <translation>1. Für den Bedienermodus ist kein Passwort nötig.&#xd;
2. Das Administratorpasswort ist noch das Standardpasswort und muss geändert werden: Geben Sie bei &quot;Altes Passwort&quot; das mit der Installation erhaltene Standardpasswort ein, dann das neue Passwort.</translation>
    </message>
    <message>
        <source>1. 登录操作员模式不需要密码。&#xd;
2. 请为管理员模式修改密码，如果没有旧密码，请在“旧密码”处输入安装时给出的默认密码。</source>
        <translation>1. Für den Bedienermodus ist kein Passwort nötig.&#xd;
2. Bitte ändern Sie das Passwort des Administratormodus; gibt es kein altes Passwort, geben Sie bei &quot;Altes Passwort&quot; das mit der Installation erhaltene Standardpasswort ein.</translation>
    </message>
    <message>
        <source>2 Tone 模式</source>
        <translation>2-Tone-Modus</translation>
    </message>
    <message>
        <source>&lt;-计算</source>
        <translation>&lt;-Berechnen</translation>
    </message>
    <message>
        <source>AMPS 设置</source>
        <translation>AMPS einstellen</translation>
    </message>
    <message>
        <source>AWS 设置</source>
        <translation>AWS einstellen</translation>
    </message>
    <message>
        <source>DCS 设置</source>
        <translation>DCS einstellen</translation>
    </message>
    <message>
        <source>DIG-DIV 设置</source>
        <translation>DIG-DIV einstellen</translation>
    </message>
    <message>
        <source>DUT 序列号设置</source>
        <translation>DUT-Seriennummer</translation>
    </message>
    <message>
        <source>EGSM 设置</source>
        <translation>EGSM einstellen</translation>
    </message>
    <message>
        <source>F1功率补偿：%1 dB F2 F2功率补偿：%2 dB Path Cable Loss:%3 dB</source>
        <translation>F1-Leistungskorrektur: %1 dB F2 F2-Leistungskorrektur: %2 dB Leitungsverlust:%3 dB</translation>
    </message>
    <message>
        <source>IM 阶数：</source>
        <translation>IM-Ordnung:</translation>
    </message>
    <message>
        <source>LTE 设置</source>
        <translation>LTE einstellen</translation>
    </message>
    <message>
        <source>LTE700 L 设置</source>
        <translation>LTE700 L einstellen</translation>
    </message>
    <message>
        <source>LTE700 U 设置</source>
        <translation>LTE700 U einstellen</translation>
    </message>
    <message>
        <source>Marker 1 扫频组选择</source>
        <translation>Marker 1 Sweep-Gruppe</translation>
    </message>
    <message>
        <source>Marker 1 设置</source>
        <translation>Marker 1 einstellen</translation>
    </message>
    <message>
        <source>Marker 2 扫频组选择</source>
        <translation>Marker 2 Sweep-Gruppe</translation>
    </message>
    <message>
        <source>Marker 2 设置</source>
        <translation>Marker 2 einstellen</translation>
    </message>
    <message>
        <source>Marker 3 扫频组选择</source>
        <translation>Marker 3 Sweep-Gruppe</translation>
    </message>
    <message>
        <source>Marker 3 设置</source>
        <translation>Marker 3 einstellen</translation>
    </message>
    <message>
        <source>PCS 设置</source>
        <translation>PCS einstellen</translation>
    </message>
    <message>
        <source>R/S 频谱仪设置(&amp;A)</source>
        <translation>R/S-Spektrum&amp;analysator einstellen</translation>
    </message>
    <message>
        <source>RS 频谱仪设置</source>
        <translation>RS-Spektrumanalysator einstellen</translation>
    </message>
    <message>
        <source>Rx 损耗补偿值：</source>
        <translation>Rx-Verlustkorrektur:</translation>
    </message>
    <message>
        <source>Rx 损耗补偿配置文件格式不正确：%1</source>
        <translation>Die Rx-Verlustkorrekturdatei hat ein falsches Format: %1</translation>
    </message>
    <message>
        <source>TD-A 设置</source>
        <translation>TD-A einstellen</translation>
    </message>
    <message>
        <source>TD-F 设置</source>
        <translation>TD-F einstellen</translation>
    </message>
    <message>
        <source>Tone 1 和 Tone 2 的功率不同，不能设置 dBc</source>
        <translation>Tone 1 und Tone 2 haben verschiedene Leistungen: dBc kann nicht eingestellt werden</translation>
    </message>
    <message>
        <source>告警门限换算为 %1 后不在 0 ~ -200 之间，请先修改告警门限</source>
        <translation>Die Alarmgrenze wäre in der anderen Einheit %1 und läge nicht zwischen 0 und -200: ändern Sie zuerst die Alarmgrenze</translation>
    </message>
    <message>
        <source>告警门限将变为 %1，不在 0 ~ -200 之间，请先修改告警门限</source>
        <translation>Die Alarmgrenze betrüge dann %1 und läge nicht zwischen 0 und -200: ändern Sie zuerst die Alarmgrenze</translation>
    </message>
    <message>
        <source>UMTS 设置</source>
        <translation>UMTS einstellen</translation>
    </message>
    <message>
        <source>UMTS2/LTE 设置</source>
        <translation>UMTS2/LTE einstellen</translation>
    </message>
    <message>
        <source>WCS 设置</source>
        <translation>WCS einstellen</translation>
    </message>
    <message>
        <source>WiMax 设置</source>
        <translation>WiMax einstellen</translation>
    </message>
    <message>
        <source>Wifi 设置</source>
        <translation>Wifi einstellen</translation>
    </message>
    <message>
        <source>ZOL 手册(&amp;Q)	Ctrl+Q</source>
        <translation>ZOL-Handbuch(&amp;Q)	Ctrl+Q</translation>
    </message>
    <message>
        <source>ZOL 版本 4.7.0.25.2</source>
        <translation>ZOL Version 4.7.0.25.2</translation>
    </message>
    <message>
        <source>bmp 文件 (*.bmp)|*.bmp|所有文件 (*.*)|*.*||</source>
        <translation>bmp-Dateien (*.bmp)|*.bmp|Alle Dateien (*.*)|*.*||</translation>
    </message>
    <message>
        <source>dBm/dBc 转换(&amp;C)</source>
        <translation>dBm/dBc-Umschaltung(&amp;C)</translation>
    </message>
    <message>
        <source>f1 功率输出：</source>
        <translation>Leistung f1:</translation>
    </message>
    <message>
        <source>f1功率补偿:</source>
        <translation>f1-Leistungskorrektur:</translation>
    </message>
    <message>
        <source>f1功率补偿：</source>
        <translation>f1-Korr.:</translation>
    </message>
    <message>
        <source>f2 功率输出：</source>
        <translation>Leistung f2:</translation>
    </message>
    <message>
        <source>f2功率补偿:</source>
        <translation>f2-Leistungskorrektur:</translation>
    </message>
    <message>
        <source>f2功率补偿：</source>
        <translation>f2-Korr.:</translation>
    </message>
    <message>
        <source>fIM 概率&#xd;
(P)</source>
        <translation>fIM-Wahrsch.&#xd;
(P)</translation>
    </message>
    <message>
        <source>fIM 范围(MHz)</source>
        <translation>fIM-Bereich (MHz)</translation>
    </message>
    <message>
        <source>fIM 超出可计算范围</source>
        <translation>fIM liegt außerhalb des berechenbaren Bereichs</translation>
    </message>
    <message>
        <source>jpg 文件 (*.jpg)|*.jpg|所有文件 (*.*)|*.*||</source>
        <translation>jpg-Dateien (*.jpg)|*.jpg|Alle Dateien (*.*)|*.*||</translation>
    </message>
    <message>
        <source>pdf 文件 (*.pdf)|*.pdf|所有文件 (*.*)|*.*||</source>
        <translation>pdf-Dateien (*.pdf)|*.pdf|Alle Dateien (*.*)|*.*||</translation>
    </message>
    <message>
        <source>xls(上下扫频分开模板)</source>
        <translation>xls (Auf- und Abwärts-Sweep getrennt)</translation>
    </message>
    <message>
        <source>xls(扫频明细模板)</source>
        <translation>xls (Sweep-Details)</translation>
    </message>
    <message>
        <source>xls导出模板选择</source>
        <translation>xls-Exportvorlage</translation>
    </message>
    <message>
        <source>上扫频</source>
        <translation>Aufwärts</translation>
    </message>
    <message>
        <source>上次的保存</source>
        <translation>Zuletzt gespeichert</translation>
    </message>
    <message>
        <source>下扫频</source>
        <translation>Abwärts</translation>
    </message>
    <message>
        <source>不能关闭设备，请检查设备是否在工作！</source>
        <translation>Das Gerät kann nicht geschlossen werden. Bitte prüfen, ob es arbeitet!</translation>
    </message>
    <message>
        <source>不能写入安装记录：%1</source>
        <translation>Der Installationseintrag kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>不能启动程序：%1</source>
        <translation>Das Programm kann nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>不能导入配置文件</source>
        <translation>Die Konfigurationsdatei kann nicht importiert werden</translation>
    </message>
    <message>
        <source>不能打开 ZOL 手册：%1</source>
        <translation>Das ZOL-Handbuch kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>不能打开软件升级地址：%1</source>
        <translation>Die Adresse für Software-Updates kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>不能设置</source>
        <translation>Einstellung nicht möglich</translation>
    </message>
    <message>
        <source>不能设置 AMPS</source>
        <translation>AMPS kann nicht eingestellt werden</translation>
    </message>
    <message>
        <source>不能设置 AWS</source>
        <translation>AWS kann nicht eingestellt werden</translation>
    </message>
    <message>
        <source>不能设置 DCS</source>
        <translation>DCS kann nicht eingestellt werden</translation>
    </message>
    <message>
        <source>不能设置 DIG-DIV</source>
        <translation>DIG-DIV kann nicht eingestellt werden</translation>
    </message>
    <message>
        <source>不能设置 EGSM</source>
        <translation>EGSM kann nicht eingestellt werden</translation>
    </message>
    <message>
        <source>不能设置 LTE</source>
        <translation>LTE kann nicht eingestellt werden</translation>
    </message>
    <message>
        <source>不能设置 LTE 700 L</source>
        <translation>LTE 700 L kann nicht eingestellt werden</translation>
    </message>
    <message>
        <source>不能设置 LTE 700 U</source>
        <translation>LTE 700 U kann nicht eingestellt werden</translation>
    </message>
    <message>
        <source>不能设置 Marker</source>
        <translation>Marker kann nicht eingestellt werden</translation>
    </message>
    <message>
        <source>不能设置 PCS</source>
        <translation>PCS kann nicht eingestellt werden</translation>
    </message>
    <message>
        <source>不能设置 TD-SCDMA</source>
        <translation>TD-SCDMA kann nicht eingestellt werden</translation>
    </message>
    <message>
        <source>不能设置 UMTS</source>
        <translation>UMTS kann nicht eingestellt werden</translation>
    </message>
    <message>
        <source>不能设置 UMTS2</source>
        <translation>UMTS2 kann nicht eingestellt werden</translation>
    </message>
    <message>
        <source>不能设置 WIFI.</source>
        <translation>WIFI kann nicht eingestellt werden.</translation>
    </message>
    <message>
        <source>不能设置 WiMax</source>
        <translation>WiMax kann nicht eingestellt werden</translation>
    </message>
    <message>
        <source>不能设置报警</source>
        <translation>Alarm kann nicht eingestellt werden</translation>
    </message>
    <message>
        <source>不能读取配置文件：%1</source>
        <translation>Die Konfigurationsdatei kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>与 R&amp;S 频谱仪通信失败 
重试</source>
        <translation>Kommunikation mit dem R&amp;S-Spektrumanalysator fehlgeschlagen 
Wiederholen</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>亚太</source>
        <translation>Asien-Pazifik</translation>
    </message>
    <message>
        <source>仅保存曲线图(&amp;G)	Ctrl+G</source>
        <translation>Nur Kurvenbild speichern(&amp;G)	Ctrl+G</translation>
    </message>
    <message>
        <source>仅图像</source>
        <translation>Nur Bild</translation>
    </message>
    <message>
        <source>仅显示图像(&amp;I)</source>
        <translation>Nur Bild anzeigen(&amp;I)</translation>
    </message>
    <message>
        <source>从</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>以下设置无法保存（设置文件夹只读或已满），仅在本次运行中有效：%1</source>
        <translation>Diese Einstellungen konnten nicht gespeichert werden (der Einstellungsordner ist schreibgeschützt oder voll) und gelten nur für diesen Lauf: %1</translation>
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
        <translation>Transmission/Reflexion:</translation>
    </message>
    <message>
        <source>传输模式</source>
        <translation>Transmissionsmodus</translation>
    </message>
    <message>
        <source>你想退出 ZOL 吗？</source>
        <translation>Möchten Sie ZOL beenden?</translation>
    </message>
    <message>
        <source>你想退出 ZOL 并断开与所有设备的连接吗？</source>
        <translation>Möchten Sie ZOL beenden und die Verbindung zu allen Geräten trennen?</translation>
    </message>
    <message>
        <source>你想退出工厂模式吗？</source>
        <translation>Möchten Sie den Werksmodus verlassen?</translation>
    </message>
    <message>
        <source>使用ZOL软件时，其它窗口不要挡住测试界面或测试界面最小化。</source>
        <translation>Während ZOL läuft, das Messfenster nicht durch andere Fenster verdecken oder minimieren.</translation>
    </message>
    <message>
        <source>保存xls文件 ： xls(&amp;W)</source>
        <translation>xls-Datei speichern: xls(&amp;W)</translation>
    </message>
    <message>
        <source>保存修改</source>
        <translation>Änderungen speichern</translation>
    </message>
    <message>
        <source>保存所有文件？</source>
        <translation>Alle Dateien speichern?</translation>
    </message>
    <message>
        <source>保存报告： BMP(&amp;B)	Ctrl+B</source>
        <translation>Bericht speichern: BMP(&amp;B)	Ctrl+B</translation>
    </message>
    <message>
        <source>保存报告： JPG(&amp;J)	Ctrl+J</source>
        <translation>Bericht speichern: JPG(&amp;J)	Ctrl+J</translation>
    </message>
    <message>
        <source>保存报告： PDF(&amp;S)	Ctrl+S</source>
        <translation>Bericht speichern: PDF(&amp;S)	Ctrl+S</translation>
    </message>
    <message>
        <source>保存数据文件</source>
        <translation>Datendatei speichern</translation>
    </message>
    <message>
        <source>保存配置文件</source>
        <translation>Konfigurationsdatei speichern</translation>
    </message>
    <message>
        <source>信号 1         信号 2</source>
        <translation>Signal 1         Signal 2</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>Passwort ändern</translation>
    </message>
    <message>
        <source>修改报警限值</source>
        <translation>Alarmgrenze ändern</translation>
    </message>
    <message>
        <source>停止校准</source>
        <translation>Stoppen</translation>
    </message>
    <message>
        <source>停止测量</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>停止疲劳测试</source>
        <translation>Dauertest stoppen</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>关于 ZOL</source>
        <translation>Über ZOL</translation>
    </message>
    <message>
        <source>关于 ZOL(&amp;H)	Ctrl+H</source>
        <translation>Über ZOL(&amp;H)	Ctrl+H</translation>
    </message>
    <message>
        <source>关闭频带间互调测试</source>
        <translation>Interband-Test ausschalten</translation>
    </message>
    <message>
        <source>内部</source>
        <translation>Intern</translation>
    </message>
    <message>
        <source>创建文件夹失败!</source>
        <translation>Der Ordner konnte nicht angelegt werden!</translation>
    </message>
    <message>
        <source>初始化完成 &#xd;
请重新启动设备</source>
        <translation>Initialisierung abgeschlossen &#xd;
Bitte das Gerät neu starten</translation>
    </message>
    <message>
        <source>初始化已停止：分析仪不再应答。&#xd;
请检查连接后重新初始化。</source>
        <translation>Initialisierung abgebrochen: Der Analysator antwortet nicht mehr.&#xd;
Verbindung prüfen und erneut initialisieren.</translation>
    </message>
    <message>
        <source>前缀：</source>
        <translation>Präfix:</translation>
    </message>
    <message>
        <source>功 放 关 闭 期 ：</source>
        <translation>Verstärker-Aus-Zeit:</translation>
    </message>
    <message>
        <source>功 放 开 启 期 ：</source>
        <translation>Verstärker-Ein-Zeit:</translation>
    </message>
    <message>
        <source>功率1: %.1fdBm  功率2: %.1fdBm</source>
        <translation>Leistung 1: %.1fdBm  Leistung 2: %.1fdBm</translation>
    </message>
    <message>
        <source>功率校准</source>
        <translation>Leistungskalibrierung</translation>
    </message>
    <message>
        <source>功率补偿设置</source>
        <translation>Leistungskorrektur</translation>
    </message>
    <message>
        <source>功率设置</source>
        <translation>Leistung</translation>
    </message>
    <message>
        <source>动态</source>
        <translation>Dynamisch</translation>
    </message>
    <message>
        <source>单次</source>
        <translation>Einzeln</translation>
    </message>
    <message>
        <source>反射</source>
        <translation>Reflexion</translation>
    </message>
    <message>
        <source>反射(&amp;R)</source>
        <translation>&amp;Reflexion</translation>
    </message>
    <message>
        <source>反射模式</source>
        <translation>Reflexionsmodus</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>另一个程序正在检查密码，请 %1 秒后再试。</source>
        <translation>Ein anderes Programm prüft gerade ein Passwort; bitte in %1 s erneut versuchen.</translation>
    </message>
    <message>
        <source>同步</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>启 动 疲 劳 测 试</source>
        <translation>Dauertest starten</translation>
    </message>
    <message>
        <source>启动测量</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>启动疲劳测试</source>
        <translation>Dauertest starten</translation>
    </message>
    <message>
        <source>告警门限不能为空！</source>
        <translation>Die Alarmgrenze darf nicht leer sein!</translation>
    </message>
    <message>
        <source>告警门限范围应该在 0 ~ -200 之间</source>
        <translation>Die Alarmgrenze muss zwischen 0 und -200 liegen</translation>
    </message>
    <message>
        <source>命令返回：</source>
        <translation>Antwort:</translation>
    </message>
    <message>
        <source>固定 f1</source>
        <translation>Feste f1</translation>
    </message>
    <message>
        <source>固定 f1 不在频带范围内，请在“频带间互调测试”中重新设置频率</source>
        <translation>Festes f1 liegt außerhalb des Bandes: bitte die Frequenzen im &quot;Interband-IM-Test&quot; neu einstellen</translation>
    </message>
    <message>
        <source>固定 f1 超出范围！！！&#xd;
</source>
        <translation>Feste f1 außerhalb des Bereichs!!!&#xd;
</translation>
    </message>
    <message>
        <source>固定 f1:</source>
        <translation>Feste f1:</translation>
    </message>
    <message>
        <source>固定 f1：</source>
        <translation>Feste f1:</translation>
    </message>
    <message>
        <source>固定 f2</source>
        <translation>Feste f2</translation>
    </message>
    <message>
        <source>固定 f2 超出范围！！！&#xd;
</source>
        <translation>Feste f2 außerhalb des Bereichs!!!&#xd;
</translation>
    </message>
    <message>
        <source>固定 f2:</source>
        <translation>Feste f2:</translation>
    </message>
    <message>
        <source>固定 f2：</source>
        <translation>Feste f2:</translation>
    </message>
    <message>
        <source>固定频率：</source>
        <translation>Feste Frequenz:</translation>
    </message>
    <message>
        <source>外部</source>
        <translation>Extern</translation>
    </message>
    <message>
        <source>外部接收机没有读数，测量已停止。</source>
        <translation>Der externe Empfänger liefert keine Messwerte; die Messung wurde beendet.</translation>
    </message>
    <message>
        <source>多次</source>
        <translation>Mehrfach</translation>
    </message>
    <message>
        <source>大</source>
        <translation>Laut</translation>
    </message>
    <message>
        <source>存为缺省值</source>
        <translation>Als Standard speichern</translation>
    </message>
    <message>
        <source>存储数据(&amp;T)	Ctrl+T</source>
        <translation>Daten speichern(&amp;T)	Ctrl+T</translation>
    </message>
    <message>
        <source>完 成 次 数 ：</source>
        <translation>Erledigt:</translation>
    </message>
    <message>
        <source>定制</source>
        <translation>Benutzerdefiniert</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>密码文件 pin.ccz 已损坏，默认密码有效，请修改密码。</source>
        <translation>Die Passwortdatei pin.ccz ist beschädigt: Das Standardpasswort gilt. Bitte ändern Sie das Passwort.</translation>
    </message>
    <message>
        <source>密码错误</source>
        <translation>Falsches Passwort</translation>
    </message>
    <message>
        <source>密码：</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>导入 Rx 损耗补偿配置文件</source>
        <translation>Rx-Verlustkorrekturdatei importieren</translation>
    </message>
    <message>
        <source>导入数据(&amp;L)	Ctrl+L</source>
        <translation>Daten &amp;laden	Ctrl+L</translation>
    </message>
    <message>
        <source>导入标识(&amp;I)	Ctrl+I</source>
        <translation>Logo &amp;importieren	Ctrl+I</translation>
    </message>
    <message>
        <source>导入配置文件</source>
        <translation>Konfigurationsdatei importieren</translation>
    </message>
    <message>
        <source>小</source>
        <translation>Leise</translation>
    </message>
    <message>
        <source>工作簿已损坏</source>
        <translation>die Arbeitsmappe ist beschädigt</translation>
    </message>
    <message>
        <source>工作簿有密码保护</source>
        <translation>die Arbeitsmappe ist kennwortgeschützt</translation>
    </message>
    <message>
        <source>工作簿的单元格多于可读取的数量</source>
        <translation>die Arbeitsmappe enthält mehr Zellen, als gelesen werden können</translation>
    </message>
    <message>
        <source>工作簿的工作表多于 %1 个</source>
        <translation>die Arbeitsmappe hat mehr als %1 Tabellenblätter</translation>
    </message>
    <message>
        <source>工作簿的格式早于 BIFF8</source>
        <translation>die Arbeitsmappe hat ein älteres Format als BIFF8</translation>
    </message>
    <message>
        <source>工厂模式</source>
        <translation>Werksmodus</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>序列号(&amp;N)	Ctrl+N</source>
        <translation>Serien&amp;nummer	Ctrl+N</translation>
    </message>
    <message>
        <source>序列号开始值：</source>
        <translation>Erste Seriennummer:</translation>
    </message>
    <message>
        <source>序列号：</source>
        <translation>Seriennummer:</translation>
    </message>
    <message>
        <source>开启频带间互调测试</source>
        <translation>Interband-Test einschalten</translation>
    </message>
    <message>
        <source>开始/停止 测量(&amp;M)	Ctrl+M</source>
        <translation>&amp;Messung starten/stoppen	Ctrl+M</translation>
    </message>
    <message>
        <source>开始序号值必须是数字字符!</source>
        <translation>Die erste Seriennummer darf nur Ziffern enthalten!</translation>
    </message>
    <message>
        <source>当前Excel模板导出</source>
        <translation>Export mit der aktuellen Excel-Vorlage</translation>
    </message>
    <message>
        <source>总数：%1&#xd;
&#xd;
</source>
        <translation>Gesamt: %1&#xd;
&#xd;
</translation>
    </message>
    <message>
        <source>手册</source>
        <translation>Handbuch</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>没有打印任何内容</source>
        <translation>Es wurde nichts gedruckt</translation>
    </message>
    <message>
        <source>打印失败</source>
        <translation>Drucken fehlgeschlagen</translation>
    </message>
    <message>
        <source>以下设置也无法保存：%1</source>
        <translation>Auch diese Einstellungen konnten nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>打印失败：打印机没有应答，打印已取消</source>
        <translation>Drucken fehlgeschlagen: der Drucker antwortet nicht, der Auftrag wurde abgebrochen</translation>
    </message>
    <message>
        <source>打印失败：打印服务器没有接受打印任务，没有打印任何内容</source>
        <translation>Drucken fehlgeschlagen: der Druckserver hat den Druckauftrag nicht angenommen, es wurde nichts gedruckt</translation>
    </message>
    <message>
        <source>打印预览(&amp;V)	Ctrl+V</source>
        <translation>Druck&amp;vorschau	Ctrl+V</translation>
    </message>
    <message>
        <source>打开文件错误</source>
        <translation>Fehler beim Öffnen der Datei</translation>
    </message>
    <message>
        <source>扫</source>
        <translation>Sweep</translation>
    </message>
    <message>
        <source>扫描 R&amp;S 频谱仪设备</source>
        <translation>Suche nach dem R&amp;S-Spektrumanalysator</translation>
    </message>
    <message>
        <source>扫描模式</source>
        <translation>Sweep-Modus</translation>
    </message>
    <message>
        <source>扫描设备</source>
        <translation>Suchen</translation>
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
        <translation>Sweep feste f1 außerhalb des Bereichs!!!&#xd;
</translation>
    </message>
    <message>
        <source>扫频固定 f2 超出范围！！！&#xd;
</source>
        <translation>Sweep feste f2 außerhalb des Bereichs!!!&#xd;
</translation>
    </message>
    <message>
        <source>扫频模式</source>
        <translation>Sweep-Modus</translation>
    </message>
    <message>
        <source>扫频次数(1-10)：</source>
        <translation>Sweeps (1-10):</translation>
    </message>
    <message>
        <source>扫频组(&amp;P)</source>
        <translation>Sweep-Gru&amp;ppen</translation>
    </message>
    <message>
        <source>扫频组1</source>
        <translation>Sweep-Gruppe 1</translation>
    </message>
    <message>
        <source>扫频组10</source>
        <translation>Sweep-Gruppe 10</translation>
    </message>
    <message>
        <source>扫频组2</source>
        <translation>Sweep-Gruppe 2</translation>
    </message>
    <message>
        <source>扫频组3</source>
        <translation>Sweep-Gruppe 3</translation>
    </message>
    <message>
        <source>扫频组4</source>
        <translation>Sweep-Gruppe 4</translation>
    </message>
    <message>
        <source>扫频组5</source>
        <translation>Sweep-Gruppe 5</translation>
    </message>
    <message>
        <source>扫频组6</source>
        <translation>Sweep-Gruppe 6</translation>
    </message>
    <message>
        <source>扫频组7</source>
        <translation>Sweep-Gruppe 7</translation>
    </message>
    <message>
        <source>扫频组8</source>
        <translation>Sweep-Gruppe 8</translation>
    </message>
    <message>
        <source>扫频组9</source>
        <translation>Sweep-Gruppe 9</translation>
    </message>
    <message>
        <source>扫频组：</source>
        <translation>Sweep-Gruppe:</translation>
    </message>
    <message>
        <source>扫频终止频率：</source>
        <translation>Sweep-Stoppfrequenz:</translation>
    </message>
    <message>
        <source>扫频结果没有保存：没有选择 xls 模板。
请在“自动存储”中选择“xls(上下扫频分开模板)”或“xls(扫频明细模板)”，或用“保存xls文件”命令保存。</source>
        <translation>Die Sweep-Ergebnisse wurden nicht gespeichert: keine xls-Vorlage gewählt.
Bitte unter &quot;Automatisch speichern&quot; &quot;xls (Auf- und Abwärts-Sweep getrennt)&quot; oder &quot;xls (Sweep-Details)&quot; wählen oder mit dem Befehl &quot;xls-Datei speichern&quot; speichern.</translation>
    </message>
    <message>
        <source>扫频设置无效：步进必须大于 0，且扫频点数不能超过 2000 点</source>
        <translation>Ungültige Sweep-Einstellung: die Schrittweite muss größer als 0 sein und der Sweep darf höchstens 2000 Punkte haben</translation>
    </message>
    <message>
        <source>扫频设置无效：频率步进大于接收频带的范围</source>
        <translation>Ungültige Sweep-Einstellung: die Frequenzschrittweite ist größer als das Empfangsband</translation>
    </message>
    <message>
        <source>扫频起始频率：</source>
        <translation>Sweep-Startfrequenz:</translation>
    </message>
    <message>
        <source>找不到程序：%1</source>
        <translation>Programm nicht gefunden: %1</translation>
    </message>
    <message>
        <source>报告语言</source>
        <translation>Berichtssprache</translation>
    </message>
    <message>
        <source>报告语言设置(&amp;R)	Ctrl+R</source>
        <translation>Berichtssp&amp;rache	Ctrl+R</translation>
    </message>
    <message>
        <source>报警(&amp;A)</source>
        <translation>&amp;Alarm</translation>
    </message>
    <message>
        <source>报警开关</source>
        <translation>Alarm ein/aus</translation>
    </message>
    <message>
        <source>报警标志开关</source>
        <translation>Alarmmarke ein/aus</translation>
    </message>
    <message>
        <source>报警线</source>
        <translation>Alarmlinie</translation>
    </message>
    <message>
        <source>报警线下提示音开关</source>
        <translation>Ton unter der Alarmlinie ein/aus</translation>
    </message>
    <message>
        <source>报警设置</source>
        <translation>Alarm einstellen</translation>
    </message>
    <message>
        <source>报警限值：</source>
        <translation>Alarmgrenze:</translation>
    </message>
    <message>
        <source>报警音量</source>
        <translation>Alarmlautstärke</translation>
    </message>
    <message>
        <source>持续</source>
        <translation>Dauernd</translation>
    </message>
    <message>
        <source>持续测量使能</source>
        <translation>Dauermessung ein</translation>
    </message>
    <message>
        <source>持续测量次数（0表示无限次）：</source>
        <translation>Anzahl der Messungen (0 für unbegrenzt):</translation>
    </message>
    <message>
        <source>持续测量设置</source>
        <translation>Dauermessung</translation>
    </message>
    <message>
        <source>换行，请按回车键</source>
        <translation>Für eine neue Zeile die Eingabetaste drücken</translation>
    </message>
    <message>
        <source>接收端口(&amp;P)</source>
        <translation>Empfangs&amp;port</translation>
    </message>
    <message>
        <source>接收线路损耗补偿</source>
        <translation>Empfangsleitungs-Verlustkorrektur</translation>
    </message>
    <message>
        <source>接收线路损耗补偿(&amp;Y)</source>
        <translation>Empfangsleitungs-Verlustkorrektur(&amp;Y)</translation>
    </message>
    <message>
        <source>接收线路损耗补偿:</source>
        <translation>Empfangsleitungs-Verlustkorrektur:</translation>
    </message>
    <message>
        <source>接收线路损耗补偿超出范围（最小值不能小于0dbm）</source>
        <translation>Empfangsleitungs-Verlustkorrektur außerhalb des Bereichs (mindestens 0 dBm)</translation>
    </message>
    <message>
        <source>接收线路损耗补偿：</source>
        <translation>Empf.-Verlust:</translation>
    </message>
    <message>
        <source>接收频带：</source>
        <translation>Empfangsband:</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>操作员模式</source>
        <translation>Bedienermodus</translation>
    </message>
    <message>
        <source>数据</source>
        <translation>Daten</translation>
    </message>
    <message>
        <source>数据(&amp;D)</source>
        <translation>&amp;Daten</translation>
    </message>
    <message>
        <source>数据替换模式</source>
        <translation>Daten ersetzen</translation>
    </message>
    <message>
        <source>文件不是 BIFF8 工作簿</source>
        <translation>die Datei ist keine BIFF8-Arbeitsmappe</translation>
    </message>
    <message>
        <source>文件不是工作簿</source>
        <translation>die Datei ist keine Arbeitsmappe</translation>
    </message>
    <message>
        <source>文件中没有工作簿</source>
        <translation>die Datei enthält keine Arbeitsmappe</translation>
    </message>
    <message>
        <source>文件中没有测量值</source>
        <translation>Die Datei enthält keine Messwerte</translation>
    </message>
    <message>
        <source>文件保存失败</source>
        <translation>Die Datei konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>文件后缀名设置</source>
        <translation>Dateisuffix</translation>
    </message>
    <message>
        <source>文件后缀名：</source>
        <translation>Dateisuffix:</translation>
    </message>
    <message>
        <source>文件太大，不是结果工作簿</source>
        <translation>die Datei ist zu groß für eine Arbeitsmappe</translation>
    </message>
    <message>
        <source>文件夹名：</source>
        <translation>Ordnername:</translation>
    </message>
    <message>
        <source>文件已存在，是否覆盖？</source>
        <translation>Die Datei existiert bereits. Überschreiben?</translation>
    </message>
    <message>
        <source>文件无法打开</source>
        <translation>die Datei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>文件读取出错</source>
        <translation>die Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>断开连接</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>新密码不能为空</source>
        <translation>Das neue Passwort darf nicht leer sein</translation>
    </message>
    <message>
        <source>新密码：</source>
        <translation>Neues Passwort:</translation>
    </message>
    <message>
        <source>无</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>无 IM！</source>
        <translation>Keine IM!</translation>
    </message>
    <message>
        <source>无功能菜单</source>
        <translation>Keine Menüs</translation>
    </message>
    <message>
        <source>无效值(已超出频带范围)，重新输入</source>
        <translation>Ungültiger Wert (außerhalb des Bandes), bitte neu eingeben</translation>
    </message>
    <message>
        <source>无此 IM！</source>
        <translation>Diese IM gibt es nicht!</translation>
    </message>
    <message>
        <source>无法开启 VISA 资源管理器的任务！
</source>
        <translation>Die VISA-Ressourcenverwaltung kann nicht geöffnet werden!
</translation>
    </message>
    <message>
        <source>无法开启设备
</source>
        <translation>Das Gerät kann nicht geöffnet werden
</translation>
    </message>
    <message>
        <source>无法设置设备参数
</source>
        <translation>Die Geräteparameter können nicht eingestellt werden
</translation>
    </message>
    <message>
        <source>无法读取 %1：%2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>无法读取 %1：其点多于一次测量所存的点数（点频 %2 个，扫频每个方向 %3 个）</source>
        <translation>%1 kann nicht gelesen werden: die Datei enthält mehr Punkte, als eine Messung speichert (%2 im Festfrequenzmodus, %3 je Sweep-Richtung)</translation>
    </message>
    <message>
        <source>无法读取 %1：其注释长于 %2 字节</source>
        <translation>%1 kann nicht gelesen werden: der Kommentar ist länger als %2 Byte</translation>
    </message>
    <message>
        <source>无法读取 %1：其 %2 字段的值超出范围</source>
        <translation>%1 kann nicht gelesen werden: das Feld %2 enthält einen Wert außerhalb des Bereichs</translation>
    </message>
    <message>
        <source>无法读取 %1：文件在其结尾的“Ser No:”行之前结束</source>
        <translation>%1 kann nicht gelesen werden: die Datei endet vor ihrer abschließenden Zeile „Ser No:“</translation>
    </message>
    <message>
        <source>无法读取 %1：文件中没有结果</source>
        <translation>%1 kann nicht gelesen werden: die Datei enthält kein Ergebnis</translation>
    </message>
    <message>
        <source>保存目录的路径太长，最多 4096 个字节！</source>
        <translation>Der Pfad des Speicherordners ist zu lang: höchstens 4096 Bytes!</translation>
    </message>
    <message>
        <source>保存目录含有字符“%1”，设置文件无法保存它，请选择其他目录！</source>
        <translation>Der Speicherordner enthält das Zeichen „%1“, das die Einstellungsdatei nicht aufnehmen kann: bitte einen anderen Ordner wählen!</translation>
    </message>
    <message>
        <source>%1不能含有字符“%2”</source>
        <translation>%1 darf das Zeichen „%2“ nicht enthalten</translation>
    </message>
    <message>
        <source>前缀</source>
        <translation>Das Präfix</translation>
    </message>
    <message>
        <source>后缀</source>
        <translation>Das Suffix</translation>
    </message>
    <message>
        <source>无法读取 %1：第 %2 行不合结果文件的格式</source>
        <translation>%1 kann nicht gelesen werden: die Zeile %2 hat nicht das Format einer Ergebnisdatei</translation>
    </message>
    <message>
        <source>无法读取 %1：其“Limit Line:”不是 0 ~ -200 之间的数</source>
        <translation>%1 kann nicht gelesen werden: ihre „Limit Line:“ ist keine Zahl zwischen 0 und -200</translation>
    </message>
    <message>
        <source>无法读取 %1：文件不是结果文件的格式</source>
        <translation>%1 kann nicht gelesen werden: die Datei hat nicht das Format einer Ergebnisdatei</translation>
    </message>
    <message>
        <source>无源互调分析仪控制程序</source>
        <translation>Steuerprogramm für den passiven Intermodulationsanalysator</translation>
    </message>
    <message>
        <source>旧密码：</source>
        <translation>Altes Passwort:</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>时间间隔：</source>
        <translation>Intervall:</translation>
    </message>
    <message>
        <source>时间：</source>
        <translation>Zeit:</translation>
    </message>
    <message>
        <source>时间：秒</source>
        <translation>Zeit: s</translation>
    </message>
    <message>
        <source>是否保存未判定测试数据文件？</source>
        <translation>Die Datendatei des Tests ohne Urteil speichern?</translation>
    </message>
    <message>
        <source>是否保存不合格测试数据文件？</source>
        <translation>Die Datendatei des nicht bestandenen Tests speichern?</translation>
    </message>
    <message>
        <source>显示扫频组选择</source>
        <translation>Angezeigte Sweep-Gruppe</translation>
    </message>
    <message>
        <source>显示设备序列号(&amp;Z)	Ctrl+Z</source>
        <translation>Geräte-Seriennummer anzeigen(&amp;Z)	Ctrl+Z</translation>
    </message>
    <message>
        <source>更多...</source>
        <translation>Weitere...</translation>
    </message>
    <message>
        <source>最坏值：</source>
        <translation>Schlechtester Wert:</translation>
    </message>
    <message>
        <source>最坏点</source>
        <translation>Höchstwert</translation>
    </message>
    <message>
        <source>未判定：分析仪没有回答</source>
        <translation>Kein Urteil: der Analysator antwortete nicht</translation>
    </message>
    <message>
        <source>未判定：与分析仪的连接中断</source>
        <translation>Kein Urteil: die Verbindung zum Analysator ging verloren</translation>
    </message>
    <message>
        <source>未判定：没有读数</source>
        <translation>Kein Urteil: keine Messwerte</translation>
    </message>
    <message>
        <source>未判定：%1</source>
        <translation>Kein Urteil: %1</translation>
    </message>
    <message>
        <source>未判定</source>
        <translation>Kein Urteil</translation>
    </message>
    <message numerus="yes">
        <source>未判定：%n 个读数丢失</source>
        <translation>
            <numerusform>Kein Urteil: %n Messwert verloren</numerusform>
            <numerusform>Kein Urteil: %n Messwerte verloren</numerusform>
        </translation>
    </message>
    <message>
        <source>柱状图</source>
        <translation>Histogramm</translation>
    </message>
    <message>
        <source>柱状图(&amp;H)</source>
        <translation>&amp;Histogramm</translation>
    </message>
    <message>
        <source>校准</source>
        <translation>Kalibrierung</translation>
    </message>
    <message>
        <source>校准已停止：分析仪不再应答。&#xd;
之后没有再写入任何值。</source>
        <translation>Kalibrierung abgebrochen: Der Analysator antwortet nicht mehr.&#xd;
Es wurde nichts mehr geschrieben.</translation>
    </message>
    <message>
        <source>格式选择</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>模板导出确认</source>
        <translation>Vorlagenexport bestätigen</translation>
    </message>
    <message>
        <source>次</source>
        <translation>mal</translation>
    </message>
    <message>
        <source>欧洲</source>
        <translation>Europa</translation>
    </message>
    <message>
        <source>分析仪 %1 的频带没有设置：请选择频带。</source>
        <translation>Für den Analysator %1 ist kein Band eingerichtet: bitte ein Band wählen.</translation>
    </message>
    <message>
        <source>正在停止测量，请稍等!</source>
        <translation>Messung wird beendet, bitte warten!</translation>
    </message>
    <message>
        <source>正在初始化，请稍等!</source>
        <translation>Initialisierung läuft, bitte warten!</translation>
    </message>
    <message>
        <source>此机型不能选择此频带</source>
        <translation>Dieses Modell kann dieses Band nicht wählen</translation>
    </message>
    <message>
        <source>步进超出范围！！！</source>
        <translation>Die Schrittweite liegt außerhalb des Bereichs!!!</translation>
    </message>
    <message>
        <source>步进超出范围！！！&#xd;
</source>
        <translation>Die Schrittweite liegt außerhalb des Bereichs!!!&#xd;
</translation>
    </message>
    <message>
        <source>没有设置软件升级地址（zol.ini 的 [Upgrade] %1）</source>
        <translation>Keine Adresse für Software-Updates eingestellt ([Upgrade] %1 in zol.ini)</translation>
    </message>
    <message>
        <source>没有足够的资源显示BMP图像，请裁切图像尺寸</source>
        <translation>Nicht genügend Ressourcen, um das BMP-Bild anzuzeigen; bitte das Bild zuschneiden</translation>
    </message>
    <message>
        <source>没有足够的资源，无法执行运算。</source>
        <translation>Nicht genügend Ressourcen für die Berechnung.</translation>
    </message>
    <message>
        <source>没有选择载波&#xd;
</source>
        <translation>Kein Träger gewählt&#xd;
</translation>
    </message>
    <message>
        <source>没有选择阶数&#xd;
</source>
        <translation>Keine Ordnung gewählt&#xd;
</translation>
    </message>
    <message>
        <source>没有选择频带</source>
        <translation>Kein Band gewählt</translation>
    </message>
    <message>
        <source>注释内容：</source>
        <translation>Kommentare:</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>测试日期：</source>
        <translation>Prüfdatum:</translation>
    </message>
    <message>
        <source>测量值已达 4000 个，本次测量到此结束。</source>
        <translation>4000 Messwerte erreicht; diese Messung endet hier.</translation>
    </message>
    <message>
        <source>测量方式：</source>
        <translation>Messart:</translation>
    </message>
    <message>
        <source>测量模式设置(&amp;M)</source>
        <translation>&amp;Messmodus einstellen</translation>
    </message>
    <message>
        <source>测量设置</source>
        <translation>Messmodus</translation>
    </message>
    <message>
        <source>浏览</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>添加注释</source>
        <translation>Kommentare hinzufügen</translation>
    </message>
    <message>
        <source>清屏模式</source>
        <translation>Bildschirm löschen</translation>
    </message>
    <message>
        <source>点</source>
        <translation>Fest</translation>
    </message>
    <message>
        <source>点击“Tab”或“空格”键移动光标到下一个编辑框</source>
        <translation>Mit &quot;Tab&quot; oder &quot;Leertaste&quot; zum nächsten Feld wechseln</translation>
    </message>
    <message>
        <source>点频</source>
        <translation>Fest</translation>
    </message>
    <message>
        <source>点频(&amp;2)</source>
        <translation>Feste Frequenz(&amp;2)</translation>
    </message>
    <message>
        <source>点频模式</source>
        <translation>Festfrequenzmodus</translation>
    </message>
    <message>
        <source>点频模式设置</source>
        <translation>Festfrequenzmodus</translation>
    </message>
    <message>
        <source>生动</source>
        <translation>Lebhaft</translation>
    </message>
    <message>
        <source>用户模式</source>
        <translation>Benutzermodus</translation>
    </message>
    <message>
        <source>由互调算载波组合</source>
        <translation>Trägerkombinationen aus der IM</translation>
    </message>
    <message>
        <source>由载波算互调</source>
        <translation>IM aus den Trägern</translation>
    </message>
    <message>
        <source>界面风格(&amp;K)</source>
        <translation>Oberfläche(&amp;K)</translation>
    </message>
    <message>
        <source>疲 劳 测 试 设 置</source>
        <translation>Dauertest einstellen</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>直接打印(&amp;P)	Ctrl+P</source>
        <translation>&amp;Drucken	Ctrl+P</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>确认新密码：</source>
        <translation>Neues Passwort bestätigen:</translation>
    </message>
    <message>
        <source>确认频段PCS/AWS</source>
        <translation>Band PCS/AWS bestätigen</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>端口1到DUT 线损：</source>
        <translation>Leitungsverlust Port 1 zum DUT:</translation>
    </message>
    <message>
        <source>端口2到DUT 线损：</source>
        <translation>Leitungsverlust Port 2 zum DUT:</translation>
    </message>
    <message>
        <source>等待</source>
        <translation>Warten</translation>
    </message>
    <message>
        <source>等待.</source>
        <translation>Warten.</translation>
    </message>
    <message>
        <source>等待..</source>
        <translation>Warten..</translation>
    </message>
    <message>
        <source>等待...</source>
        <translation>Warten...</translation>
    </message>
    <message>
        <source>管理员/操作员模式使能(&amp;E)</source>
        <translation>Administrator-/Bedienermodus &amp;ein</translation>
    </message>
    <message>
        <source>管理员模式</source>
        <translation>Administratormodus</translation>
    </message>
    <message>
        <source>纵轴范围设置(&amp;D)</source>
        <translation>Bereich der Y-Achse(&amp;D)</translation>
    </message>
    <message>
        <source>纵轴设置</source>
        <translation>Y-Achse</translation>
    </message>
    <message>
        <source>线路损耗设置</source>
        <translation>Leitungsverlust einstellen</translation>
    </message>
    <message>
        <source>终止 f1</source>
        <translation>Stopp f1</translation>
    </message>
    <message>
        <source>终止 f1:</source>
        <translation>Stopp f1:</translation>
    </message>
    <message>
        <source>终止 f2</source>
        <translation>Stopp f2</translation>
    </message>
    <message>
        <source>终止 f2:</source>
        <translation>Stopp f2:</translation>
    </message>
    <message>
        <source>终止：</source>
        <translation>Stopp:</translation>
    </message>
    <message>
        <source>编辑注释(&amp;C)	Ctrl+C</source>
        <translation>&amp;Kommentare bearbeiten	Ctrl+C</translation>
    </message>
    <message>
        <source>缺省值</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>美洲</source>
        <translation>Amerika</translation>
    </message>
    <message>
        <source>自动存储</source>
        <translation>Automatisch speichern</translation>
    </message>
    <message>
        <source>自定制...</source>
        <translation>Benutzerdefiniert...</translation>
    </message>
    <message>
        <source>至</source>
        <translation>bis</translation>
    </message>
    <message>
        <source>蓝灰</source>
        <translation>Blaugrau</translation>
    </message>
    <message>
        <source>计算-&gt;</source>
        <translation>Berechnen-&gt;</translation>
    </message>
    <message>
        <source>计算工具(&amp;C)</source>
        <translation>&amp;Rechner</translation>
    </message>
    <message>
        <source>设备初始化没有完成，请检查设备后重新连接。</source>
        <translation>Die Initialisierung des Analysators wurde nicht abgeschlossen. Prüfen Sie das Gerät und verbinden Sie es erneut.</translation>
    </message>
    <message>
        <source>设备名称</source>
        <translation>Gerätename</translation>
    </message>
    <message>
        <source>设备已经重启？</source>
        <translation>Wurde das Gerät neu gestartet?</translation>
    </message>
    <message>
        <source>设备未连接。现在连接？</source>
        <translation>Das Gerät ist nicht verbunden. Jetzt verbinden?</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Setzen</translation>
    </message>
    <message>
        <source>设置(&amp;S)</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>以下设置文件不是普通文件，未读取，已改用默认值：%1</source>
        <translation>Die folgenden Einstellungsdateien sind keine gewöhnlichen Dateien und wurden nicht gelesen; es werden die Standardwerte verwendet: %1</translation>
    </message>
    <message>
        <source>设置文件 %1 中的值超出范围，已改用默认值。</source>
        <translation>Die Werte in der Einstellungsdatei %1 liegen außerhalb des Bereichs; es werden die Standardwerte verwendet.</translation>
    </message>
    <message>
        <source>不能保存 %1：此命令只保存 %2 文件。</source>
        <translation>%1 kann nicht gespeichert werden: Dieser Befehl speichert nur %2-Dateien.</translation>
    </message>
    <message>
        <source>不能保存为 %1：这是程序自己读取的文件（设置、访问权限或报告图片）。</source>
        <translation>Speichern als %1 nicht möglich: Das Programm liest diese Datei selbst (Einstellung, Zugriff oder Berichtsbild).</translation>
    </message>
    <message>
        <source>以下文件未导入（不是可导入的设置文件、不是普通文件或过大）：%1</source>
        <translation>Diese Dateien wurden nicht importiert (keine importierbare Einstellungsdatei, keine reguläre Datei oder zu groß): %1</translation>
    </message>
    <message>
        <source>该设备是基于3-dB电桥方案的吗？</source>
        <translation>Ist dieses Gerät mit der 3-dB-Brücke aufgebaut?</translation>
    </message>
    <message>
        <source>语言(&amp;G)</source>
        <translation>Sprache(&amp;G)</translation>
    </message>
    <message>
        <source>请修改你的设备的串口号，使之小于17
我的电脑-&gt;设备管理器-&gt;双击:通讯端口-&gt;选择端口设置
再点击里面的高级选项，里面有 COM 端口号的列表设置，选择你要更改成的 COM 号(例如 COM3)就可以了。
最后刷新程序驱动，就可以看到原来的 COM** 变成 COM3 了</source>
        <translation>Bitte die serielle Portnummer Ihres Geräts auf unter 17 ändern
Arbeitsplatz-&gt;Geräte-Manager-&gt;Doppelklick: Anschlüsse-&gt;Anschlusseinstellungen
dann Erweitert: in der Liste der COM-Portnummern die gewünschte wählen (zum Beispiel COM3).
Zum Schluss den Treiber aktualisieren: aus dem alten COM** wird COM3</translation>
    </message>
    <message>
        <source>请先在菜单【自动存储】中选择存储文件夹!</source>
        <translation>Bitte zuerst im Menü [Automatisch speichern] den Ordner wählen!</translation>
    </message>
    <message>
        <source>请先连接设备</source>
        <translation>Bitte zuerst das Gerät verbinden</translation>
    </message>
    <message>
        <source>请在初始化完成后选择频带.</source>
        <translation>Bitte das Band nach Abschluss der Initialisierung wählen.</translation>
    </message>
    <message>
        <source>请确认你的设置适用于当前硬件设备！</source>
        <translation>Bitte prüfen, ob Ihre Einstellungen zu dieser Hardware passen!</translation>
    </message>
    <message>
        <source>请输入一个介于 %1 和 %2 之间的数字。</source>
        <translation>Bitte eine Zahl zwischen %1 und %2 eingeben.</translation>
    </message>
    <message>
        <source>请输入一个介于 %1 和 %2 之间的整数。</source>
        <translation>Bitte eine ganze Zahl zwischen %1 und %2 eingeben.</translation>
    </message>
    <message>
        <source>请输入一个数字。</source>
        <translation>Bitte eine Zahl eingeben.</translation>
    </message>
    <message>
        <source>请输入一个整数。</source>
        <translation>Bitte eine ganze Zahl eingeben.</translation>
    </message>
    <message>
        <source>请输入一个正整数。</source>
        <translation>Bitte eine positive ganze Zahl eingeben.</translation>
    </message>
    <message>
        <source>请输入不超过 %1 个字符。</source>
        <translation>Bitte höchstens %1 Zeichen eingeben.</translation>
    </message>
    <message>
        <source>请输入密码：</source>
        <translation>Bitte das Passwort eingeben:</translation>
    </message>
    <message>
        <source>请选择 IM</source>
        <translation>Bitte die IM wählen</translation>
    </message>
    <message>
        <source>请选择“设置-〉接收端口-〉外部”</source>
        <translation>Bitte &quot;Einstellungen -&gt; Empfangsport -&gt; Extern&quot; wählen</translation>
    </message>
    <message>
        <source>请选择传输模式或反射模式</source>
        <translation>Bitte Transmissions- oder Reflexionsmodus wählen</translation>
    </message>
    <message>
        <source>请选择正确的保存目录！</source>
        <translation>Bitte einen gültigen Speicherordner wählen!</translation>
    </message>
    <message>
        <source>请选择测量模式</source>
        <translation>Bitte den Messmodus wählen</translation>
    </message>
    <message>
        <source>请选择频带</source>
        <translation>Bitte das Band wählen</translation>
    </message>
    <message>
        <source>读出</source>
        <translation>Lesen</translation>
    </message>
    <message>
        <source>调整分辨率(&amp;Z)</source>
        <translation>Auflösung(&amp;Z)</translation>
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
        <translation>Start/Stopp f1 außerhalb des Bereichs!!!&#xd;
</translation>
    </message>
    <message>
        <source>起始/终止 f2 超出范围！！！&#xd;
</source>
        <translation>Start/Stopp f2 außerhalb des Bereichs!!!&#xd;
</translation>
    </message>
    <message>
        <source>起始：</source>
        <translation>Start:</translation>
    </message>
    <message>
        <source>超出范围！！！&#xd;
</source>
        <translation>Außerhalb des Bereichs!!!&#xd;
</translation>
    </message>
    <message>
        <source>软件升级(&amp;U)</source>
        <translation>Software-&amp;Update</translation>
    </message>
    <message>
        <source>载波(MHz)</source>
        <translation>Träger (MHz)</translation>
    </message>
    <message>
        <source>载波个数：</source>
        <translation>Trägeranzahl:</translation>
    </message>
    <message>
        <source>载波组合(MHz)</source>
        <translation>Trägerkombinationen (MHz)</translation>
    </message>
    <message>
        <source>输出功率补偿(&amp;X)</source>
        <translation>Ausgangsleistungskorrektur(&amp;X)</translation>
    </message>
    <message>
        <source>输出功率：</source>
        <translation>Ausgangsleistung:</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>进入工厂模式，请输入密码，否则请点击&quot;取消&quot;！</source>
        <translation>Für den Werksmodus das Passwort eingeben, sonst &quot;Abbrechen&quot; klicken!</translation>
    </message>
    <message>
        <source>连接设备</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>退出(&amp;X)	Ctrl+X</source>
        <translation>Beenden(&amp;X)	Ctrl+X</translation>
    </message>
    <message>
        <source>退出校准</source>
        <translation>Kalibr. beenden</translation>
    </message>
    <message>
        <source>退出测试</source>
        <translation>Test beenden</translation>
    </message>
    <message>
        <source>退出系统</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>适应屏幕</source>
        <translation>An Bildschirm anpassen</translation>
    </message>
    <message>
        <source>选择PCS频段？ 是--PCS，否--AWS</source>
        <translation>PCS-Band wählen? Ja: PCS, Nein: AWS</translation>
    </message>
    <message>
        <source>选择串口：</source>
        <translation>Serieller Port:</translation>
    </message>
    <message>
        <source>选择扫频组</source>
        <translation>Sweep-Gruppe wählen</translation>
    </message>
    <message>
        <source>选择报告语言：</source>
        <translation>Berichtssprache:</translation>
    </message>
    <message>
        <source>配置文件(&amp;F)</source>
        <translation>Konfigurationsdateien(&amp;F)</translation>
    </message>
    <message>
        <source>配置文件夹不存在：%1</source>
        <translation>Der Konfigurationsordner existiert nicht: %1</translation>
    </message>
    <message>
        <source>重 复 次 数 ：</source>
        <translation>Wiederholungen:</translation>
    </message>
    <message>
        <source>重启设备</source>
        <translation>Gerät neu starten</translation>
    </message>
    <message>
        <source>错误0 - 语法错误：命令无法识别</source>
        <translation>Fehler 0 - Syntaxfehler: Befehl nicht erkannt</translation>
    </message>
    <message>
        <source>错误1 - 超出范围：参数超出了定义范围</source>
        <translation>Fehler 1 - Bereichsüberschreitung: der Parameter liegt außerhalb seines Bereichs</translation>
    </message>
    <message>
        <source>错误2 - 频率改变后 PLL 没有锁定</source>
        <translation>Fehler 2 - die PLL ist nach dem Frequenzwechsel nicht eingerastet</translation>
    </message>
    <message>
        <source>错误：相同值：载波 %1，载波 %2&#xd;
</source>
        <translation>Fehler: gleicher Wert: Träger %1, Träger %2&#xd;
</translation>
    </message>
    <message>
        <source>错误：载波 %1&#xd;
</source>
        <translation>Fehler: Träger %1&#xd;
</translation>
    </message>
    <message>
        <source>间隔时间：</source>
        <translation>Intervall:</translation>
    </message>
    <message>
        <source>阶数：</source>
        <translation>Ordnung:</translation>
    </message>
    <message>
        <source>附带频谱</source>
        <translation>Mit Spektrum</translation>
    </message>
    <message>
        <source>附带频谱分析</source>
        <translation>Mit Spektrumanalyse</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>频带(&amp;B)</source>
        <translation>&amp;Band</translation>
    </message>
    <message>
        <source>频带/功率(&amp;B)</source>
        <translation>&amp;Band/Leistung</translation>
    </message>
    <message>
        <source>频带/型号/序列号：</source>
        <translation>Band/Modell/Seriennummer:</translation>
    </message>
    <message>
        <source>频带间</source>
        <translation>Interband</translation>
    </message>
    <message>
        <source>频带间 IM2</source>
        <translation>Interband IM2</translation>
    </message>
    <message>
        <source>频带间 IM3</source>
        <translation>Interband IM3</translation>
    </message>
    <message>
        <source>频带间 IM4</source>
        <translation>Interband IM4</translation>
    </message>
    <message>
        <source>频带间 IM5</source>
        <translation>Interband IM5</translation>
    </message>
    <message>
        <source>频带间互调测试(&amp;O)</source>
        <translation>Interband-IM-Test(&amp;O)</translation>
    </message>
    <message>
        <source>频带间互调测试只适用于 AMPS、EGSM 和 DCS 频带</source>
        <translation>Der Interband-Test ist nur für die Bänder AMPS, EGSM und DCS verfügbar</translation>
    </message>
    <message>
        <source>频带间互调测试的接收频带无效，请在“频带间互调测试”中重新选择</source>
        <translation>Das Empfangsband des Interband-IM-Tests ist ungültig: bitte im &quot;Interband-IM-Test&quot; neu wählen</translation>
    </message>
    <message>
        <source>频带间互调测量</source>
        <translation>Interband-IM-Messung</translation>
    </message>
    <message>
        <source>频段：</source>
        <translation>Band:</translation>
    </message>
    <message>
        <source>频率步进</source>
        <translation>Frequenzschritt</translation>
    </message>
    <message>
        <source>频率步进：</source>
        <translation>Schritt:</translation>
    </message>
    <message>
        <source>频率：MHz</source>
        <translation>Frequenz: MHz</translation>
    </message>
    <message>
        <source>频谱</source>
        <translation>Spektrum</translation>
    </message>
    <message>
        <source>频谱分析(&amp;N)</source>
        <translation>Spektrumanalyse(&amp;N)</translation>
    </message>
    <message>
        <source>频谱模式</source>
        <translation>Spektrummodus</translation>
    </message>
    <message>
        <source>验证输入</source>
        <translation>Prüfen</translation>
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
        <translation>Der Analysator hat diese Einstellungen abgelehnt; die bisherigen Werte bleiben in Kraft:&#xd;
%1</translation>
    </message>
    <message>
        <source>分析仪没有应答以下设置，仍使用原来的值：&#xd;
%1</source>
        <translation>Der Analysator hat auf diese Einstellungen nicht geantwortet; die bisherigen Werte bleiben in Kraft:&#xd;
%1</translation>
    </message>
    <message>
        <source>分析仪没有应答</source>
        <translation>der Analysator hat nicht geantwortet</translation>
    </message>
    <message>
        <source>分析仪应答“%1”，不是该命令的回显</source>
        <translation>der Analysator antwortete „%1“, nicht das Echo des Befehls</translation>
    </message>
    <message>
        <source>页 %1、地址 %2 写入 %3</source>
        <translation>das Schreiben von %3 auf Seite %1, Adresse %2</translation>
    </message>
    <message>
        <source>页 %1、地址 %2 的读取</source>
        <translation>das Lesen von Seite %1, Adresse %2</translation>
    </message>
    <message>
        <source>命令 %1</source>
        <translation>Befehl %1</translation>
    </message>
    <message>
        <source>EEPROM 访问失败：%1：%2。</source>
        <translation>EEPROM-Zugriff fehlgeschlagen: %1: %2.</translation>
    </message>
    <message>
        <source>接收机校准已停止：%1：%2。&#xd;
之后没有再写入任何值，请重新写入。</source>
        <translation>Empfängerkalibrierung abgebrochen: %1: %2.&#xd;
Nichts weiter wurde geschrieben; bitte erneut schreiben.</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>初始化已停止：%1。&#xd;
之后没有再写入任何值，请检查后重新初始化。</source>
        <translation>Initialisierung abgebrochen: %1.&#xd;
Nichts weiter wurde geschrieben; prüfen und erneut initialisieren.</translation>
    </message>
    <message>
        <source>校准已停止：%1。&#xd;
之后没有再写入任何值。</source>
        <translation>Kalibrierung abgebrochen: %1.&#xd;
Nichts weiter wurde geschrieben.</translation>
    </message>
    <message>
        <source>%1 MHz、%2 dBm 的点可能只写入了一部分，请重新校准该点。</source>
        <translation>Der Punkt %1 MHz, %2 dBm ist eventuell nur teilweise geschrieben: bitte erneut kalibrieren.</translation>
    </message>
    <message>
        <source>疲劳测试已停止：分析仪不再应答。&#xd;
已完成 %1 次。</source>
        <translation>Dauertest abgebrochen: Der Analysator antwortet nicht mehr.&#xd;
%1 Zyklus/Zyklen durchgeführt.</translation>
    </message>
    <message>
        <source>命令含有分析仪代码页以外的字符“%1”，未发送。</source>
        <translation>Der Befehl enthält das Zeichen „%1“, das die Codeseite des Analysators nicht darstellen kann; er wurde nicht gesendet.</translation>
    </message>
    <message>
        <source>接收机校准：%1 的读数没有完成，分析仪不再应答。&#xd;
请检查连接后重新读数。</source>
        <translation>Empfängerkalibrierung: Die Messung bei %1 wurde nicht abgeschlossen, der Analysator antwortet nicht mehr.&#xd;
Verbindung prüfen und erneut messen.</translation>
    </message>
    <message>
        <source>接收机校准：%1 的读数无效，分析仪没有接受 f1 和 f2 的频率。&#xd;
请检查后重新读数。</source>
        <translation>Empfängerkalibrierung: Die Messung bei %1 ist ungültig, der Analysator hat die Frequenzen f1 und f2 nicht übernommen.&#xd;
Prüfen und erneut messen.</translation>
    </message>
    <message>
        <source>接收机校准：%1 的读数无效，分析仪应答“%2”。&#xd;
请检查后重新读数。</source>
        <translation>Empfängerkalibrierung: Die Messung bei %1 ist ungültig, der Analysator antwortete „%2“.&#xd;
Prüfen und erneut messen.</translation>
    </message>
    <message>
        <source>-50dBm 的读数必须大于 -80dBm 的读数。&#xd;
请重新读取这两个读数。</source>
        <translation>Der Messwert bei -50dBm muss über dem bei -80dBm liegen.&#xd;
Bitte beide erneut messen.</translation>
    </message>
    <message>
        <source>检波器读数得出的截距超出 0 到 65535。&#xd;
请重新读取这两个读数。</source>
        <translation>Die Detektorwerte ergeben einen Achsenabschnitt außerhalb 0 bis 65535.&#xd;
Bitte beide erneut messen.</translation>
    </message>
    <message>
        <source>此固件中频带通路 %1 没有检波器地址。</source>
        <translation>Bandpfad %1 hat in dieser Firmware keine Detektoradresse.</translation>
    </message>
    <message>
        <source>读出已停止：分析仪不再应答。&#xd;
请检查连接后重新读出。</source>
        <translation>Rücklesen abgebrochen: Der Analysator antwortet nicht mehr.&#xd;
Verbindung prüfen und erneut zurücklesen.</translation>
    </message>
    <message>
        <source>校准已停止：%1 MHz 处目标 %2 dBm，接收机读数 %3 dBm。&#xd;
没有设置能得到这个电平；该点没有写入任何值。</source>
        <translation>Kalibrierung abgebrochen: Bei %1 MHz misst der Empfänger %3 dBm für %2 dBm.&#xd;
Keine Einstellung ergibt diesen Pegel; für ihn wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>die Datei existiert nicht</translation>
    </message>
    <message>
        <source>不是普通文件</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>文件太大</source>
        <translation>die Datei ist zu groß</translation>
    </message>
    <message>
        <source>文件夹名</source>
        <translation>Der Ordnername</translation>
    </message>
    <message>
        <source>设置文件 %1 中的值不是数字，已改用默认值。</source>
        <translation>Die Einstellungsdatei %1 enthält keine Zahl; der Standardwert wird verwendet.</translation>
    </message>
    <message>
        <source>没有能打开 HTML 文件的程序，无法显示 ZOL 手册。手册在：%1</source>
        <translation>Es ist kein Programm zum Öffnen von HTML-Dateien installiert; das ZOL-Handbuch kann nicht angezeigt werden. Das Handbuch liegt hier: %1</translation>
    </message>
</context>
</TS>
