/*
 * Checks the main window's menu, tool bar, status bar and shortcuts against expected tables
 * written out here. One helper turns the menu tree into indented text, so the whole menu is
 * compared as a single string; another flattens it to its commands. The remaining tests mostly
 * reach commands by number through the frame's action table, which ties menu items, buttons and
 * keys together. Each test builds its own frame, and the edition must be set before that, since it
 * decides which items the menu gets.
 */
#include "tests/shell/FrameFixture.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <map>

#include "common/Edition.h"
#include "platform/ActionTable.h"
#include "shell/FrameResources.h"
#include "tests/support/WaitFor.h"

namespace {

// The menu as text: one line per item, "-" for a separator, "[text]" for a submenu whose
// items follow one level deeper; a tab in a text shows as "\t".
void DumpMenu(const QList<QAction*>& actions, int depth, QString& out)
{
    // Two spaces a level: a bar entry at depth 0 has none, while 32851 under [TD-SCDMA] is at
    // depth 2 and gets four.
    const QString indent(depth * 2, QLatin1Char(' '));
    for (QAction* action : actions) {
        QString text = action->text();
        // The expected text is a raw string, where "\t" stays a backslash and a letter, so a real
        // tab has to be spelled out the same way to match.
        text.replace(QLatin1Char('\t'), QLatin1String("\\t"));
        if (action->isSeparator())
            out += indent + "-\n";
        else if (action->menu()) {
            // No id is written for a submenu, so a stray one would go unnoticed here; only its
            // text and its items are compared.
            out += indent + "[" + text + "]\n";
            DumpMenu(action->menu()->actions(), depth + 1, out);
        } else
            out += indent + QString::number(action->data().toInt()) + " " + text + "\n";
    }
}

QString DumpMenuBar(CMainFrame& frame)
{
    QString out;
    DumpMenu(frame.menuBar()->actions(), 0, out);
    return out;
}

// Compared character for character: the double space in "Wifi  2400" counts, and so does the line
// break before the closing bracket, since the dump ends every line with one. The text starts right
// after the opening bracket, because a line break there would be part of the string.
const char* const kExpectedMenu = R"([数据(&D)]
  32949 开始/停止 测量(&M)\tCtrl+M
  -
  32794 IM3(&3)\tCtrl+3
  32793 IM5(&5)\tCtrl+5
  32795 IM7(&7)\tCtrl+7
  32823 IM9(&9)\tCtrl+9
  33003 IM11(&E)\tCtrl+1
  -
  32798 序列号(&N)\tCtrl+N
  33013 文件后缀名设置
  33028 DUT 序列号设置
  32863 导入数据(&L)\tCtrl+L
  32841 存储数据(&T)\tCtrl+T
  33019 xls导出模板选择
  -
  32966 自动存储
  -
  32849 导入标识(&I)\tCtrl+I
  57609 编辑注释(&C)\tCtrl+C
  57606 报告语言设置(&R)\tCtrl+R
  32884 保存报告： JPG(&J)\tCtrl+J
  32825 保存报告： BMP(&B)\tCtrl+B
  57603 保存报告： PDF(&S)\tCtrl+S
  32898 仅保存曲线图(&G)\tCtrl+G
  33015 保存xls文件 ： xls(&W)
  -
  32848 打印预览(&V)\tCtrl+V
  57607 直接打印(&P)\tCtrl+P
  57665 退出(&X)\tCtrl+X
  -
[频带(&B)]
  32801 LTE 700
  32947 DIG-DIV
  32803 AMPS 800
  32802 EGSM 900
  32808 DCS 1800
  32820 PCS 1900 / AWS
  [TD-SCDMA]
    32851 TD-F
    32850 TD-A
    32977 TD-E
  32809 UMTS 2100
  32857 UMTS2/LTE 2600
  32822 WiMax 3500
  33004 Wifi  2400
  33006 Tetra 390
  33007 Tetra 392
  33023 LTE 700 L
  33024 LTE 700 U
  33031 WCS
[设置(&S)]
  [频带/功率(&B)]
    32791 LTE 700
    32948 DIG-DIV
    32789 AMPS 800
    32790 EGSM 900
    32806 DCS 1800
    32816 PCS 1900
    32978 TD-SCDMA-F
    32817 TD-SCDMA-A
    32979 TD-SCDMA-E
    32807 UMTS 2100
    32972 AWS
    32859 UMTS2/LTE 2600
    32818 WiMax 3500
    33005 Wifi  2400
    33010 Tetra 390
    33012 Tetra 392
    33021 LTE 700 L
    33022 LTE 700 U
    33033 WCS
  33026 输出功率补偿(&X)
  33027 接收线路损耗补偿(&Y)
  [接收端口(&P)]
    32842 内部
    32843 外部
    -
    32946 导入 Rx 损耗补偿配置文件
  -
  32796 点频(&2)
  32797 扫频(&S)
  32988 频谱分析(&N)
  32810 反射(&R)
  32811 传输(&T)
  32975 频带间互调测试(&O)
  -
  32854 测量模式设置(&M)
  32784 R/S 频谱仪设置(&A)
  32812 纵轴范围设置(&D)
  32846 柱状图(&H)
  32827 dBm/dBc 转换(&C)
  32872 仅显示图像(&I)
  -
  [界面风格(&K)]
    32832 生动
    32833 蓝灰
    32834 动态
  [调整分辨率(&Z)]
    32866 1280*1024
    -
    32867 1600*1200
    32868 1024*768
    -
    32869 1920*1200
    32870 1440*900
    32871 1280*800
    32951 1024*600
    -
    32873 适应屏幕
    32874 自定制...
  [语言(&G)]
    32980 English
    32981 中文
  -
  [配置文件(&F)]
    32960 导入配置文件
    32961 保存配置文件
  32974 管理员/操作员模式使能(&E)
[扫频组(&P)]
  [显示扫频组选择]
    32900 扫频组1
    32901 扫频组2
    32902 扫频组3
    32903 扫频组4
    32904 扫频组5
    32905 扫频组6
    32906 扫频组7
    32907 扫频组8
    32908 扫频组9
    32909 扫频组10
    32910 更多...
  32771 Marker 1 扫频组选择
  32772 Marker 2 扫频组选择
  32773 Marker 3 扫频组选择
[报警(&A)]
  32885 报警开关
  32886 报警标志开关
  32954 报警线下提示音开关
  32826 修改报警限值
  [报警音量]
    32876 大
    32877 中
    32878 小
    32879 无
[帮助(&H)]
  32805 ZOL 手册(&Q)\tCtrl+Q
  32943 显示设备序列号(&Z)\tCtrl+Z
  33025 设备名称
  [计算工具(&C)]
    32953 dBm <-> mW <-> mV
    32968 PIM
  [软件升级(&U)]
    32955 欧洲
    32956 美洲
    32957 亚太
  57664 关于 ZOL(&H)\tCtrl+H
)";

// Appends the leaf items in menu order, depth first. Submenu headings and separators are left out,
// so the result holds just what a user can trigger.
void Collect(const QList<QAction*>& actions, QList<QAction*>& items)
{
    for (QAction* action : actions) {
        if (action->menu())
            Collect(action->menu()->actions(), items);
        else if (!action->isSeparator())
            items.push_back(action);
    }
}

}  // namespace

class MainMenuTest : public FrameTestCase {};

TEST_F(MainMenuTest, WholeMenuWithIdsTextsSubmenusAndSeparators)
{
    EXPECT_EQ(DumpMenuBar(CreateFrame()), QString::fromUtf8(kExpectedMenu));
}

TEST_F(MainMenuTest, GermanEditionAddsItsOwnLanguageItem)
{
    const Edition chinese = CurrentEdition();
    // Set before CreateFrame() because the menu is built for the edition in force then, and put
    // back afterwards so that later tests get the menu they expect.
    SetEdition(Edition{LANG_GERMAN, false});
    const QString menu = DumpMenuBar(CreateFrame());
    SetEdition(chinese);
    // The surrounding lines pin the place as well as the presence: directly after 32981, last in
    // the language submenu, with the parent's separator next.
    EXPECT_TRUE(menu.contains("    32981 中文\n    32982 Deutsch\n  -\n  [配置文件(&F)]"));
}

TEST_F(MainMenuTest, EveryItemHasAPromptAndATooltip)
{
    CMainFrame& frame = CreateFrame();
    QList<QAction*> items;
    Collect(frame.menuBar()->actions(), items);
    // The number of leaf items in kExpectedMenu: 24 + 18 + 53 + 14 + 8 + 9 over the six menus.
    // Adding or removing an item means changing both.
    EXPECT_EQ(items.size(), 126);
    for (QAction* action : items) {
        EXPECT_FALSE(action->statusTip().isEmpty()) << action->data().toInt();
        EXPECT_FALSE(action->toolTip().isEmpty()) << action->data().toInt();
    }
    // The prompt has neither mnemonic nor shortcut: the item "IM3(&3)\tCtrl+3" prompts with "IM3".
    EXPECT_EQ(frame.Actions().Action(32794)->statusTip(), "IM3");
    EXPECT_EQ(frame.Actions().Action(32884)->statusTip(), "保存报告： JPG");
}

TEST_F(MainMenuTest, CommandsWithoutMenuItemsAreInTheActionTable)
{
    CMainFrame& frame = CreateFrame();
    // None of these is in the menu expected above; 32982 is the language item that only the German
    // edition shows, yet its command is registered here too.
    for (int id : {32941, 32970, 32982})
        EXPECT_TRUE(frame.Actions().Has(id)) << id;
}

TEST_F(MainMenuTest, ToolBarInItsOrder)
{
    CMainFrame& frame = CreateFrame();
    QStringList buttons;
    for (QAction* action : frame.ToolBar()->actions())
        buttons << (action->isSeparator() ? QStringLiteral("|") : QString::number(action->data().toInt()));
    // The order differs from the menu's in places: 32811 stands before 32810 here, after it there.
    EXPECT_EQ(buttons.join(' '), "32794 32793 32795 32823 33003 | 32796 32797 | 32988 | 32827 | "
                                 "32811 32810 | 32846 | 32872 | 32848 | 32884 | 57603 33015 32805 "
                                 "| 57664");
    EXPECT_EQ(frame.Actions().Action(33003)->iconText(), "IM11");
}

TEST_F(MainMenuTest, CaptionAndStatusBarPanes)
{
    CMainFrame& frame = CreateFrame();
    EXPECT_EQ(frame.windowTitle(), "ZOL: VELTRAND");
    ASSERT_NE(frame.StatusBar(), nullptr);
    QStringList panes;
    // Direct children only, so labels nested inside other widgets of the bar are not taken for
    // panes. They come in child order, not by position on screen.
    for (QLabel* label : frame.StatusBar()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        panes << label->text();
    EXPECT_EQ(panes, (QStringList{"Caps", "Num", "Scrl"}));
    // Sends the status tip event that hovering over the item would cause. It is handled before the
    // call returns, so the message can be read at once.
    frame.Actions().Action(32794)->showStatusText(&frame);
    EXPECT_EQ(frame.StatusBar()->currentMessage(), "IM3");
}

TEST_F(MainMenuTest, AcceleratorTable)
{
    CMainFrame& frame = CreateFrame();
    const std::pair<char, int> bound[] = {
        {'1', 33003}, {'3', 32794}, {'5', 32793}, {'7', 32795}, {'9', 32823}, {'B', 32825},
        {'C', 57609}, {'G', 32898}, {'H', 57664}, {'I', 32849}, {'J', 32884}, {'L', 32863},
        {'M', 32949}, {'N', 32798}, {'P', 57607}, {'Q', 32805}, {'R', 57606}, {'S', 57603},
        {'T', 32841}, {'V', 32848}, {'X', 57665}, {'Z', 32943},
    };
    // The cast works because Qt's key codes for digits and capital letters equal their ASCII
    // codes.
    for (const auto& [key, id] : bound)
        EXPECT_EQ(frame.Actions().CommandForKeys(QKeySequence(Qt::CTRL | Qt::Key(key))), id) << key;
    // Apart from 0, these are all mnemonics in the menu texts, such as E in "IM11(&E)"; a mnemonic
    // must not turn into a Ctrl shortcut. An unbound key yields command 0.
    for (char unbound : {'E', 'K', 'U', 'W', 'Y', '2', '0', 'A', 'D', 'F', 'O'})
        EXPECT_EQ(frame.Actions().CommandForKeys(QKeySequence(Qt::CTRL | Qt::Key(unbound))), 0)
            << unbound;
}

// One key per command, and no key that does nothing: every shortcut a menu item shows runs that
// item's command, and every key bound runs a command that is served.
TEST_F(MainMenuTest, EveryShownShortcutRunsItsOwnServedCommand)
{
    CMainFrame& frame = CreateFrame();
    std::map<QString, int> shown;
    for (const MenuRow& row : MainMenuRows()) {
        if (row.kind != MenuRowKind::Item)
            continue;
        // Takes what follows the tab: "IM5(&5)\tCtrl+5" gives "Ctrl+5", and a text without a tab
        // gives an empty string and is skipped.
        const QString keys = QString::fromUtf8(row.text).section(QLatin1Char('\t'), 1);
        if (keys.isEmpty())
            continue;
        // On a repeated key emplace keeps the first entry, so the message can name both commands.
        const auto [it, fresh] = shown.emplace(keys, row.id);
        EXPECT_TRUE(fresh) << keys.toStdString() << " is shown by " << it->second << " and " << row.id;
        EXPECT_EQ(frame.Actions().CommandForKeys(QKeySequence(keys)), row.id) << keys.toStdString();
    }
    // The opposite direction, from the key table: this also covers keys that no menu item shows.
    for (const Accelerator& accelerator : Accelerators())
        EXPECT_TRUE(frame.Actions().HasHandler(accelerator.id)) << accelerator.key;
}

TEST_F(MainMenuTest, CtrlOneRunsTheIm11HandlerAndCtrlERunsNothing)
{
    CMainFrame& frame = CreateFrame();
    std::vector<int> ran;
    // Recorders replace the handlers of the five order commands, so a key that reaches the wrong
    // one is seen by its number.
    for (int id : {33003, 32794, 32793, 32795, 32823})
        frame.Actions().SetHandler(id, [&ran, id] { ran.push_back(id); });
    frame.show();
    frame.activateWindow();
    // Qt matches shortcuts only in the active window, so without this the key presses below could
    // be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));

    QTest::keyClick(&frame, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(ran, std::vector<int>{33003});
    QTest::keyClick(&frame, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(&frame, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(ran, std::vector<int>{33003});
    // Shows that keys still arrive, so the silence after Ctrl+E and Ctrl+A was not a lost focus.
    QTest::keyClick(&frame, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(ran, (std::vector<int>{33003, 32794}));
}

TEST_F(MainMenuTest, AcceleratorsWorkWithTheMenuRemoved)
{
    CMainFrame& frame = CreateFrame();
    int ran = 0;
    frame.Actions().SetHandler(33003, [&ran] { ++ran; });
    // A Qt shortcut works through the widgets its action is attached to; with the menu bar
    // emptied, the keys must still be served by something else.
    frame.menuBar()->clear();
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QTest::keyClick(&frame, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(ran, 1);
}

TEST_F(MainMenuTest, UpdateHandlersTickToolBarButtons)
{
    CMainFrame& frame = CreateFrame();
    bool im5 = false;
    frame.Actions().SetUpdater(32793, [&im5] { return im5; });
    QAction* button = frame.Actions().Action(32793);
    im5 = true;
    // Nothing here asks for an update: the frame has to call the updater by itself, and the wait
    // runs the event loop until it does or the time is up.
    EXPECT_TRUE(QTest::qWaitFor([button] { return button->isChecked(); }, kEventBoundMs));
    im5 = false;
    EXPECT_TRUE(QTest::qWaitFor([button] { return !button->isChecked(); }, kEventBoundMs));
}
