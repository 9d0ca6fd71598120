// Every edition's texts whole and reachable: built once per edition language. Every label,
// button and group title of the panel and of the dialogs fits its control at the edition's
// font, measured with the font's metrics; every menu has distinct mnemonic letters; the tool
// bar's captions are drawn whole, in the tool bar's one font, with the menu's terms.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <limits>
#include <map>
#include <memory>

#include "common/AccessModes.h"
#include "common/InterBandSetup.h"
#include "common/SettingBounds.h"
#include "common/SettingFiles.h"
#include "measure/FormControlIds.h"
#include "measure/FormLayout.h"
#include "common/DisplaySettings.h"
#include "common/Edition.h"
#include "common/MeasurementSetup.h"
#include "common/RunResults.h"
#include "common/ShellTypes.h"
#include "factory/FactoryView.h"
#include "imsetup/ImSetupPage.h"
#include "mixcalc/CAboutDlg.h"
#include "mixcalc/CMixCalcDlg.h"
#include "mixcalc/RunChecks.h"
#include "platform/ActionTable.h"
#include "platform/DataExchange.h"
#include "platform/MessageBoxes.h"
#include "platform/Skin.h"
#include "platform/Translate.h"
#include "results/CAutoSaveDlg.h"
#include "results/CCommentsDlg.h"
#include "results/CPrintPreviewDlg.h"
#include "results/CReportLangDlg.h"
#include "results/CurveTexts.h"
#include "settings/CAlarmLimitDlg.h"
#include "settings/CBandPowerDlg.h"
#include "measure/PanelRules.h"
#include "settings/CInterBandDlg.h"
#include "settings/CPowerCalcDlg.h"
#include "settings/CRSAnalyzerDlg.h"
#include "settings/CResolutionCustomDlg.h"
#include "settings/CSweeptimes.h"
#include "settings/CYAxisDlg.h"
#include "settings/FileNamingDialogs.h"
#include "settings/LossDialogs.h"
#include "settings/MarkerDialogs.h"
#include "settings/TD_SETUP.h"
#include "shell/AccessDialogs.h"
#include "shell/CAboutVersionDlg.h"
#include "shell/CommandIds.h"
#include "results/ResultFiles.h"
#include "tests/results/ResultSamples.h"
#include "tests/shell/FrameFixture.h"
#include "tests/support/DrawnTexts.h"
#include "tests/support/TextFit.h"
#include "tests/support/WhenModal.h"

namespace {

constexpr Language kLanguage = Language(ZOL_TEST_LANGUAGE);

class EditionTextsTest : public FrameTestCase {
protected:
    static void SetUpTestSuite()
    {
        SetEdition(Edition{kLanguage, false});
        ASSERT_TRUE(LoadEditionTranslations(kLanguage));
        // The program runs with a skin from its start: its style sheet sizes the controls.
        ASSERT_TRUE(LoadSkin(QStringLiteral(ZOL_SKINS_DIR "/XPCorona.ssk")));
    }
    static void TearDownTestSuite() { ExitSkin(); }
    void SetUp() override
    {
        FrameTestCase::SetUp();
        MessageBoxScript::Begin();
    }
    void TearDown() override
    {
        MessageBoxScript::End();
        FrameTestCase::TearDown();
    }
    static void ShowAndReport(QWidget& window, const QString& where)
    {
        window.show();
        QCoreApplication::processEvents();
        for (const QString& fault : textfit::Faults(window, where))
            ADD_FAILURE() << fault.toStdString();
        window.hide();
    }
};

// The letter after a single ampersand, upper case; none for a text without one.
QChar Mnemonic(const QString& text)
{
    const QString label = text.section(QLatin1Char('\t'), 0, 0);
    for (qsizetype i = 0; i + 1 < label.size(); ++i) {
        if (label.at(i) != QLatin1Char('&'))
            continue;
        if (label.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return label.at(i + 1).toUpper();
    }
    return {};
}

void CheckMnemonics(const QString& menuName, const QList<QAction*>& actions)
{
    std::map<QChar, QString> seen;
    for (QAction* action : actions) {
        if (action->isSeparator())
            continue;
        const QChar letter = Mnemonic(action->text());
        if (!letter.isNull()) {
            const auto [it, fresh] = seen.emplace(letter, action->text());
            EXPECT_TRUE(fresh) << menuName.toStdString() << ": \"" << it->second.toStdString() << "\" and \""
                               << action->text().toStdString() << "\" share " << QString(letter).toStdString();
        }
        if (action->menu())
            CheckMnemonics(action->text(), action->menu()->actions());
    }
}

}  // namespace

TEST_F(EditionTextsTest, EveryMenuHasDistinctMnemonicLetters)
{
    CMainFrame& frame = CreateFrame();
    CheckMnemonics(QStringLiteral("menu bar"), frame.menuBar()->actions());
}

TEST_F(EditionTextsTest, ToolBarCaptionsAreWholeInOneFontAndUseTheMenusTerms)
{
    CMainFrame& frame = CreateFrame();
    frame.show();
    QCoreApplication::processEvents();
    QToolBar* bar = frame.ToolBar();
    for (QAction* action : bar->actions()) {
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        if (!button || action->isSeparator())
            continue;
        EXPECT_EQ(button->font(), bar->font()) << action->iconText().toStdString();
        // Drawn with the tool bar's font only when the caption fits: a narrower button has it
        // drawn smaller.
        const QFontMetrics metrics(button->font());
        const int needed = metrics.size(Qt::TextShowMnemonic, Tr(action->iconText())).width();
        EXPECT_LE(needed + 2 * metrics.horizontalAdvance(QLatin1Char(' ')), button->width())
            << Tr(action->iconText()).toStdString();
    }
    // The measurement direction reads as the menu names it.
    for (int id : {ID_TRANSMISSION, ID_REFLECTION}) {
        const QString caption = Tr(frame.Actions().Action(id)->iconText());
        const QString item = textfit::Shown(frame.Actions().Action(id)->text());
        EXPECT_TRUE(item.contains(caption, Qt::CaseInsensitive)) << caption.toStdString() << " / " << item.toStdString();
    }
}

TEST_F(EditionTextsTest, ThePanelsTextsFitTheirControls)
{
    CMainFrame& frame = CreateFrame();
    frame.show();
    QCoreApplication::processEvents();
    CKesmarFormView& view = *frame.GetActiveView();
    // In factory mode the two switch buttons show; each opens (and, pressed again, closes)
    // its tool panel, whose start button reads otherwise while its tool runs.
    const struct {
        const char* name;
        bool factory;
        void (CKesmarFormView::*toggle)();
        int runningButton;
        const char* runningCaption;
    } panels[] = {
        {"panel", false, nullptr, 0, nullptr},
        {"panel in factory mode", true, nullptr, 0, nullptr},
        {"panel with the test tools", true, &CKesmarFormView::OnFatigue, 0, nullptr},
        {"panel with the fatigue test running", true, &CKesmarFormView::OnFatigue, IDC_FATIGUE_START,
         FactoryView::kFatigueRunning},
        {"panel with the calibration tools", true, &CKesmarFormView::OnCalibration, 0, nullptr},
        {"panel with a calibration running", true, &CKesmarFormView::OnCalibration, IDC_CAL_START,
         FactoryView::kCalRunning},
    };
    for (const auto& panel : panels) {
        g_bFactoryMode = panel.factory ? 1 : 0;
        for (int id : {IDC_CAL_PANEL, IDC_FATIGUE_PANEL})
            view.Control(id)->setVisible(panel.factory);
        if (panel.toggle)
            (view.*panel.toggle)();
        const QString idle = panel.runningButton ? view.ControlCaption(panel.runningButton) : QString();
        if (panel.runningButton)
            FactoryView::SetCaption(view, panel.runningButton, panel.runningCaption);
        QCoreApplication::processEvents();
        for (const QString& fault : textfit::Faults(view, QString::fromLatin1(panel.name)))
            ADD_FAILURE() << fault.toStdString();
        if (panel.runningButton)
            FactoryView::SetCaption(view, panel.runningButton, idle.toUtf8().constData());
        if (panel.toggle)
            (view.*panel.toggle)();
    }
    ResetAccessModes();
}

// The DUT serial field, once shown, with its label whole.
TEST_F(EditionTextsTest, TheSerialFieldsLabelFitsItsControl)
{
    CMainFrame& frame = CreateFrame();
    frame.show();
    QCoreApplication::processEvents();
    CKesmarFormView& view = *frame.GetActiveView();
    for (int id : {IDC_DUT_SERIAL_LABEL, IDC_DUT_SERIAL})
        view.Control(id)->setVisible(true);
    for (int code : {LAYOUT_1600X1200, LAYOUT_1024X768, LAYOUT_1920X1200}) {
        g_nLayout = code;
        view.LayoutControls();
        QCoreApplication::processEvents();
        ASSERT_TRUE(QRect(QPoint(), view.size()).contains(view.Control(IDC_DUT_SERIAL_LABEL)->geometry())) << code;
        for (const QString& fault : textfit::Faults(view, QStringLiteral("panel with the serial field, layout %1").arg(code)))
            ADD_FAILURE() << fault.toStdString();
    }
}

// One dialog or page of the program, built and initialised as it opens. The calculator is a
// program of its own that runs without a skin.
struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    bool skinned = true;
};

template <typename Dialog>
std::unique_ptr<QWidget> Initialised(std::unique_ptr<Dialog> dialog)
{
    dialog->OnInitDialog();
    return dialog;
}

// An IM page of EGSM's dialog, loaded as its tab shows it.
template <int Order>
std::unique_ptr<QWidget> LoadedPage()
{
    g_SetupBand = FindBandPowerRow(BAND_EGSM)->setupBand;
    auto page = std::make_unique<ImSetupPageOf<Order>>(nullptr);
    page->OnSetActive();
    return page;
}

// A dialog as the factory mode shows it: with the controls only that mode shows.
std::unique_ptr<QWidget> InFactoryMode(const std::function<std::unique_ptr<QWidget>()>& make)
{
    g_bFactoryMode = 1;
    g_bTdFixedFreqLocked = 0;
    std::unique_ptr<QWidget> dialog = make();
    ResetAccessModes();
    return dialog;
}

// Whether a text the screen shows is in the edition's language: the English and German
// editions show no Chinese; the Chinese edition shows its own texts, never English ones.
bool InEditionsLanguage(const QString& shown)
{
    bool chinese = false;
    for (QChar c : shown)
        chinese = chinese || (c.unicode() >= 0x3000 && c.unicode() <= 0x9fff) || (c.unicode() >= 0xff00 && c.unicode() <= 0xffef);
    return kLanguage == LANG_CHINESE ? chinese : !chinese;
}

// What reaches the screen: the message boxes (the program's text as the box shows it,
// translated) and the panel's filled-in fields as they are drawn. A text that is filled in
// or joined before it is looked up finds no translation and fails here.
TEST_F(EditionTextsTest, FilledInTextsReachTheScreenInTheEditionsLanguage)
{
    CMainFrame& frame = CreateFrame();
    frame.show();
    QCoreApplication::processEvents();
    CKesmarFormView& view = *frame.GetActiveView();
    strpow1 = strpow2 = QStringLiteral("00430");

    // The compensation refusals, of every kind, from the dialog and from the panel's boxes.
    for (const auto& [c1, c2] : {std::pair{"-1", "0"}, std::pair{"0", "-1"}, std::pair{"3.1", "0"},
                                 std::pair{"0", "4"}, std::pair{"x", "0"}}) {
        CPowerCompDlg dialog(BAND_AMPS);
        dialog.OnInitDialog();
        qobject_cast<QLineEdit*>(dialog.Control(CPowerCompDlg::IDC_COMP1))->setText(QString::fromLatin1(c1));
        qobject_cast<QLineEdit*>(dialog.Control(CPowerCompDlg::IDC_COMP2))->setText(QString::fromLatin1(c2));
        dialog.OnOK();
        qobject_cast<QLineEdit*>(view.Control(IDC_POWER1_COMP))->setText(QString::fromLatin1(c1));
        qobject_cast<QLineEdit*>(view.Control(IDC_POWER2_COMP))->setText(QString::fromLatin1(c2));
        view.UpdateData(true);
    }
    // A workbook that is none, loaded.
    putFile(QStringLiteral("plain.xls"), "no workbook");
    frame.CurrentShow(SettingPath(QStringLiteral("plain.xls")));
    // The curve's bottom line after a result that is no .dat file: its note, not the name.
    ASSERT_TRUE(SaveResultText(SettingPath(QStringLiteral("plain.txt")), AmpsFixedResult(), false));
    frame.CurrentShow(SettingPath(QStringLiteral("plain.txt")));
    EXPECT_TRUE(g_strWorstValue.startsWith(QStringLiteral("plain.txt ")));
    EXPECT_TRUE(InEditionsLanguage(g_strWorstValue.mid(10))) << g_strWorstValue.toStdString();

    // The panel's filled-in fields: the compensation line and the inter-band IM order.
    view.m_power1_compensation = QStringLiteral("1");
    view.m_power2_compensation = QStringLiteral("2");
    view.m_rxLossCompText = QStringLiteral("0.5");
    view.FormatCompensationText();
    for (int order : {2, 4}) {
        InterBandDialogHost host;
        host.band = BAND_AMPS;
        host.setImText = [&view](const QString& text) { view.m_imText = text; };
        CInterBandDlg dialog(std::move(host));
        dialog.OnInitDialog();
        auto* box = qobject_cast<QAbstractButton*>(dialog.Control(order == 2 ? CInterBandDlg::IDC_IM2 : CInterBandDlg::IDC_IM4));
        if (!box->isChecked())
            box->click();
        dialog.OnOK();
        ASSERT_EQ(g_bInterBand, 1);
        view.UpdateData(false);
        for (int id : {IDC_COMP_STATUS, IDC_IM_ORDER}) {
            auto* edit = qobject_cast<QLineEdit*>(view.Control(id));
            ASSERT_NE(edit, nullptr);
            const QString shown = drawn::TextsDrawn(*edit);  // drawn as the screen draws it
            EXPECT_FALSE(shown.isEmpty()) << id;
            EXPECT_TRUE(InEditionsLanguage(shown)) << id << ": " << shown.toStdString();
        }
    }

    ASSERT_GE(MessageBoxScript::Shown().size(), 11u);
    for (const ShownMessage& box : MessageBoxScript::Shown()) {
        const QString shown = Tr(box.text);  // what the box draws
        EXPECT_TRUE(InEditionsLanguage(shown)) << shown.toStdString();
    }
    ResetInterBandSetup();
}

// The line shows the compensations in force as the program shows a dB value, in the
// edition's words.
TEST_F(EditionTextsTest, TheCompensationLineShowsTheValuesInForceInTheEditionsLanguage)
{
    CMainFrame& frame = CreateFrame();
    CKesmarFormView& view = *frame.GetActiveView();
    view.m_power1_compensation = QStringLiteral("4.5e0");
    view.m_power2_compensation = QStringLiteral("+2");
    view.m_rxLossCompText = QStringLiteral("-0");
    view.FormatCompensationText();
    EXPECT_EQ(view.m_compStatus, Tr(kCompensationLineText).arg(QStringLiteral("4.5"), QStringLiteral("2.0"), QStringLiteral("0.0")));
    view.m_power1_compensation = QStringLiteral("6.01");
    view.FormatCompensationText();
    EXPECT_TRUE(view.m_compStatus.contains(QStringLiteral("6.0 dB"))) << view.m_compStatus.toStdString();
    if (kLanguage == LANG_GERMAN) {
        EXPECT_FALSE(view.m_compStatus.contains(QStringLiteral("Path Cable Loss"))) << view.m_compStatus.toStdString();
        EXPECT_TRUE(view.m_compStatus.contains(QStringLiteral("Leitungsverlust")));
    }
}

TEST_F(EditionTextsTest, EveryDialogsTextsFitTheirControls)
{
    const DialogCase dialogs[] = {
        {"CAlarmLimitDlg", [] { return std::make_unique<CAlarmLimitDlg>(); }},
        {"CYAxisDlg", [] { return std::make_unique<CYAxisDlg>(); }},
        {"CSweeptimes", [] { return std::make_unique<CSweeptimes>(); }},
        {"CRepeatMeasDlg", [] { return std::make_unique<CRepeatMeasDlg>(); }},
        {"CMarker1Dlg", [] { return std::make_unique<CMarker1Dlg>(); }},
        {"CMarker2Dlg", [] { return std::make_unique<CMarker2Dlg>(); }},
        {"CMarker3Dlg", [] { return std::make_unique<CMarker3Dlg>(); }},
        {"CSweepGroupDlg", [] { return std::make_unique<CSweepGroupDlg>(); }},
        {"CLineLossDlg", [] { return std::make_unique<CLineLossDlg>(BAND_EGSM); }},
        {"CRxLossDlg", [] { return std::make_unique<CRxLossDlg>(); }},
        {"CPowerCompDlg", [] { return std::make_unique<CPowerCompDlg>(BAND_EGSM); }},
        {"CResolutionCustomDlg", [] { return std::make_unique<CResolutionCustomDlg>(); }},
        {"CPowerCalcDlg", [] { return std::make_unique<CPowerCalcDlg>(); }},
        {"CXlsTemplateDlg", [] { return std::make_unique<CXlsTemplateDlg>(); }},
        {"CFileSuffixDlg", [] { return std::make_unique<CFileSuffixDlg>(); }},
        {"CDutSerialDlg", [] { return std::make_unique<CDutSerialDlg>(); }},
        {"CInterBandDlg", [] { return std::make_unique<CInterBandDlg>(InterBandDialogHost{}); }},
        {"CRSAnalyzerDlg", [] { return std::make_unique<CRSAnalyzerDlg>(BAND_EGSM); }},
        {"EGSM_SETUP", [] { return Initialised(std::make_unique<EGSM_SETUP>(nullptr)); }},
        {"TETRA_A_SETUP", [] { return Initialised(std::make_unique<TETRA_A_SETUP>(nullptr)); }},
        {"TD_SETUP", [] { return Initialised(std::make_unique<TD_SETUP>(nullptr)); }},
        {"TD_SETUP in factory mode",
         [] { return InFactoryMode([] { return Initialised(std::make_unique<TD_SETUP>(nullptr)); }); }},
        {"CLTE_IM3_SETUP", LoadedPage<3>},
        {"CLTE_IM3_SETUP in factory mode", [] { return InFactoryMode(LoadedPage<3>); }},
        {"CLTE_IM5_SETUP", LoadedPage<5>},
        {"CLTEIM7SET", LoadedPage<7>},
        {"CLTEIM9SET", LoadedPage<9>},
        {"CLTEIM11SET", LoadedPage<11>},
        {"CAutoSaveDlg", [] { return std::make_unique<CAutoSaveDlg>(QString()); }},
        {"CReportLangDlg", [] { return std::make_unique<CReportLangDlg>(); }},
        {"CPrintPreviewDlg", [] { return Initialised(std::make_unique<CPrintPreviewDlg>(nullptr, [] {})); }},
        {"CCommentsDlg", [] { return std::make_unique<CCommentsDlg>(); }},
        {"CAboutVersionDlg", [] { return std::make_unique<CAboutVersionDlg>(); }},
        {"CUserModeDlg", [] { return std::make_unique<CUserModeDlg>(); }},
        {"CChangePasswordDlg", [] { return std::make_unique<CChangePasswordDlg>(); }},
        {"CFactoryPasswordDlg", [] { return std::make_unique<CFactoryPasswordDlg>([] {}); }},
        {"CMixCalcDlg", [] { return std::make_unique<CMixCalcDlg>(); }, false},
        {"CAboutDlg", [] { return std::make_unique<CAboutDlg>(); }, false},
    };
    for (const DialogCase& c : dialogs) {
        if (!c.skinned)
            RemoveSkin();
        std::unique_ptr<QWidget> dialog = c.make();
        ShowAndReport(*dialog, QString::fromLatin1(c.name));
        dialog.reset();
        if (!c.skinned) {
            ASSERT_TRUE(LoadSkin(QStringLiteral(ZOL_SKINS_DIR "/XPCorona.ssk")));
        }
    }
}

// An entry holds the widest value its bounds allow, and the negative one an operator may type
// into it to be refused, whole: an edit too narrow shows only the end of what it holds.
TEST_F(EditionTextsTest, EveryEntryHoldsTheWidestValueItsBoundsAllow)
{
    const auto number = [](double value) { return QString::number(value, 'f', 1); };
    const QString count = QString::number(CRepeatMeasDlg::kMaxCount);
    const QString longest = QString::number(std::numeric_limits<int>::max());
    const struct {
        const char* name;
        std::function<std::unique_ptr<SmallDialog>()> make;
        int id;
        std::vector<QString> values;
    } entries[] = {
        {"CRxLossDlg", [] { return std::make_unique<CRxLossDlg>(); }, CRxLossDlg::IDC_LOSS,
         {QStringLiteral("-12.5"), number(kMaxLossDb), number(-kMaxLossDb)}},
        {"CLineLossDlg", [] { return std::make_unique<CLineLossDlg>(BAND_EGSM); }, CLineLossDlg::IDC_LOSS1,
         {number(kMaxLossDb), number(-kMaxLossDb)}},
        {"CLineLossDlg", [] { return std::make_unique<CLineLossDlg>(BAND_EGSM); }, CLineLossDlg::IDC_LOSS2,
         {number(kMaxLossDb), number(-kMaxLossDb)}},
        {"CRepeatMeasDlg", [] { return std::make_unique<CRepeatMeasDlg>(); }, CRepeatMeasDlg::IDC_COUNT, {count}},
        {"CRepeatMeasDlg", [] { return std::make_unique<CRepeatMeasDlg>(); }, CRepeatMeasDlg::IDC_RUN_INTERVAL, {longest}},
        {"CSweeptimes", [] { return std::make_unique<CSweeptimes>(); }, CSweeptimes::IDC_TWO_TONE_TIME,
         {QString::number(kMaxTwoToneSec)}},
        {"CSweeptimes", [] { return std::make_unique<CSweeptimes>(); }, CSweeptimes::IDC_SWEEP_TIMES,
         {QString::number(kMaxSweepTimes)}},
        {"CAlarmLimitDlg", [] { return std::make_unique<CAlarmLimitDlg>(); }, CAlarmLimitDlg::IDC_LIMIT,
         {number(kAlarmEntryMin)}},
        {"CPowerCompDlg", [] { return std::make_unique<CPowerCompDlg>(BAND_EGSM); }, CPowerCompDlg::IDC_COMP1,
         {QStringLiteral("-3.0"), QStringLiteral("10.0")}},
    };
    for (const auto& entry : entries) {
        // Opened as the program opens it: its modal loop lays it out.
        std::unique_ptr<SmallDialog> dialog = entry.make();
        std::vector<QString> faults;
        WhenModal measure([&](SmallDialog& shown) {
            QCoreApplication::processEvents();
            auto* edit = qobject_cast<QLineEdit*>(shown.Control(entry.id));
            for (const QString& value : entry.values)
                if (!edit)
                    faults.push_back(QStringLiteral("no entry"));
                else if (const std::optional<QString> fault = textfit::EntryFault(*edit, value, QString::fromLatin1(entry.name)))
                    faults.push_back(*fault);
            shown.OnCancel();
        });
        dialog->DoModal();
        for (const QString& fault : faults)
            ADD_FAILURE() << fault.toStdString();
    }
    // The panel's compensation entries, placed by the layout.
    CMainFrame& frame = CreateFrame();
    frame.show();
    QCoreApplication::processEvents();
    CKesmarFormView& view = *frame.GetActiveView();
    for (int id : {IDC_POWER1_COMP, IDC_POWER2_COMP, IDC_RX_LOSS_COMP}) {
        auto* edit = qobject_cast<QLineEdit*>(view.Control(id));
        ASSERT_NE(edit, nullptr) << id;
        for (const QString& value : {QStringLiteral("-12.5"), number(kMaxLossDb)})
            if (const std::optional<QString> fault = textfit::EntryFault(*edit, value, QStringLiteral("panel %1").arg(id)))
                ADD_FAILURE() << fault->toStdString();
    }
}

// One entry rule in every number entry of every edition: a text that is no number (the decimal
// comma included, in every edition) gets the edition's number prompt; a number beyond the
// bounds gets the entry's range text, also in the edition's language.
TEST_F(EditionTextsTest, EveryNumberEntryTellsANonNumberFromANumberOutOfRange)
{
    const QString rangeText = Tr("告警门限范围应该在 0 ~ -200 之间");
    const struct {
        const char* name;
        std::function<std::unique_ptr<SmallDialog>()> make;
        int id;
        const char* beyond;
        QString beyondText;
    } entries[] = {
        {"CAlarmLimitDlg", [] { return std::make_unique<CAlarmLimitDlg>(); }, CAlarmLimitDlg::IDC_LIMIT, "5", rangeText},
        {"CRxLossDlg", [] { return std::make_unique<CRxLossDlg>(); }, CRxLossDlg::IDC_LOSS, "1000",
         NumberRangePrompt(QStringLiteral("0"), SignificantText(kMaxLossDb, 6))},
    };
    for (const auto& entry : entries) {
        for (const char* typed : {"abc", "-85,5", "30dBm", "-", "1e"}) {
            std::unique_ptr<SmallDialog> dialog = entry.make();
            dialog->OnInitDialog();
            qobject_cast<QLineEdit*>(dialog->Control(entry.id))->setText(QString::fromLatin1(typed));
            MessageBoxScript::Clear();
            dialog->OnOK();
            ASSERT_EQ(MessageBoxScript::Shown().size(), 1u) << entry.name << " " << typed;
            EXPECT_EQ(Tr(MessageBoxScript::LastText()), NumberPrompt()) << entry.name << " " << typed;
        }
        std::unique_ptr<SmallDialog> dialog = entry.make();
        dialog->OnInitDialog();
        qobject_cast<QLineEdit*>(dialog->Control(entry.id))->setText(QString::fromLatin1(entry.beyond));
        MessageBoxScript::Clear();
        dialog->OnOK();
        EXPECT_EQ(Tr(MessageBoxScript::LastText()), entry.beyondText) << entry.name;
        EXPECT_TRUE(InEditionsLanguage(entry.beyondText)) << entry.beyondText.toStdString();
    }
    EXPECT_TRUE(InEditionsLanguage(NumberPrompt())) << NumberPrompt().toStdString();
    EXPECT_NE(NumberPrompt(), rangeText);

    // The panel's alarm field follows the same rule when the operator leaves it.
    CMainFrame& frame = CreateFrame();
    CKesmarFormView& view = *frame.GetActiveView();
    auto* alarm = qobject_cast<QLineEdit*>(view.Control(IDC_ALARM_LEVEL));
    ASSERT_NE(alarm, nullptr);
    for (const auto& [typed, expected] : {std::pair{"-85,5", NumberPrompt()}, std::pair{"abc", NumberPrompt()},
                                           std::pair{"5", rangeText}}) {
        alarm->setText(QString::fromLatin1(typed));
        MessageBoxScript::Clear();
        view.OnKillfocusAlarmLevel();
        ASSERT_EQ(MessageBoxScript::Shown().size(), 1u) << typed;
        EXPECT_EQ(Tr(MessageBoxScript::LastText()), expected) << typed;
    }
}

// The calculator's checks of one press reach its box line by line in the edition's language:
// each line is looked up before its carrier numbers are filled in and the lines are joined.
TEST_F(EditionTextsTest, TheCalculatorsChecksAreInTheEditionsLanguage)
{
    const int32_t carriers[15] = {9000, 9000, 20000};
    RunCheckInput input;
    input.count = 3;
    input.carriers = carriers;
    input.checkRange = true;
    input.imFrom = -1;
    input.bandLow = 8000;
    input.bandHigh = 10000;
    const QString shown = Tr(RunCheckMessages(input));  // what the box draws
    const QStringList lines = shown.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << shown.toStdString();  // carrier 3, 1 = 2, no order, fIM range
    for (const QString& line : lines)
        EXPECT_TRUE(InEditionsLanguage(line)) << line.toStdString();
    EXPECT_TRUE(lines[0].contains(QLatin1Char('3'))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(QLatin1Char('1')) && lines[1].contains(QLatin1Char('2'))) << lines[1].toStdString();
}

// A count of lost readings takes the plural form of the edition's language.
TEST_F(EditionTextsTest, LostReadingsAreCountedInTheEditionsPluralForms)
{
    const std::map<Language, std::pair<const char*, const char*>> forms = {
        {LANG_ENGLISH, {"No verdict: 1 reading lost", "No verdict: 2 readings lost"}},
        {LANG_GERMAN, {"Kein Urteil: 1 Messwert verloren", "Kein Urteil: 2 Messwerte verloren"}},
        {LANG_CHINESE, {"未判定：1 个读数丢失", "未判定：2 个读数丢失"}},
    };
    EXPECT_EQ(LostReadingsText(1), QString::fromUtf8(forms.at(kLanguage).first));
    EXPECT_EQ(LostReadingsText(2), QString::fromUtf8(forms.at(kLanguage).second));
}
