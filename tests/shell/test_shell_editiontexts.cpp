// Every edition's texts whole and reachable: built once per edition language. Every label,
// button and group title of the panel and of the dialogs fits its control at the edition's
// font, measured with the font's metrics; every menu has distinct mnemonic letters; the tool
// bar's captions are drawn whole, in the tool bar's one font, with the menu's terms.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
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
#include "results/GdiPaint.h"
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
#include "tests/support/CurveTextsDrawn.h"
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
    // The curve's bottom line after a result that is no .dat file: its name as it stands, its
    // note in the edition's language, as the curve draws it.
    ASSERT_TRUE(SaveResultText(SettingPath(QStringLiteral("plain.txt")), AmpsFixedResult(), false));
    frame.CurrentShow(SettingPath(QStringLiteral("plain.txt")));
    EXPECT_TRUE(g_strWorstValue.startsWith(QStringLiteral("plain.txt ")));
    const QString curve = drawn::CurveTexts(view.m_graph);
    EXPECT_TRUE(curve.contains(QStringLiteral("plain.txt") + Tr(kNotFromDatNote))) << curve.toStdString();
    EXPECT_TRUE(InEditionsLanguage(Tr(kNotFromDatNote))) << Tr(kNotFromDatNote).toStdString();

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

// Every dialog and page of the program.
std::vector<DialogCase> ProgramDialogs()
{
    return {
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
}

TEST_F(EditionTextsTest, EveryDialogsTextsFitTheirControls)
{
    const std::vector<DialogCase> dialogs = ProgramDialogs();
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

// The words of one translation file: every word of three letters or more of its finished
// translations (plural forms included).
QSet<QString> TranslationWords(const char* file)
{
    QFile ts(QStringLiteral(ZOL_SOURCE_DIR "/resources/") + QLatin1String(file));
    EXPECT_TRUE(ts.open(QIODevice::ReadOnly)) << file;
    QXmlStreamReader xml(&ts);
    QSet<QString> words;
    static const QRegularExpression word(QStringLiteral("[\\p{L}]{3,}"));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement
            || (xml.name() != QLatin1String("translation") && xml.name() != QLatin1String("numerusform")))
            continue;
        auto it = word.globalMatch(xml.readElementText(QXmlStreamReader::IncludeChildElements));
        while (it.hasNext())
            words.insert(it.next().captured());
    }
    return words;
}

bool HoldsChinese(const QString& text)
{
    for (QChar c : text)
        if ((c.unicode() >= 0x3000 && c.unicode() <= 0x9fff) || (c.unicode() >= 0xff00 && c.unicode() <= 0xffef))
            return true;
    return false;
}

// What is not in `language` in a shown text: the text when it holds Chinese characters
// (English and German), else the words of the other European language's translations that its
// own never uses. The analyzer's words, file names and commands the tests show are chosen to
// be neither.
QStringList ForeignIn(const QString& shown, Language language)
{
    if (HoldsChinese(shown))
        return {shown};
    static const QSet<QString> english = TranslationWords("ZOL_en.ts");
    static const QSet<QString> german = TranslationWords("ZOL_de.ts");
    const QSet<QString>& own = language == LANG_GERMAN ? german : english;
    const QSet<QString>& other = language == LANG_GERMAN ? english : german;
    static const QRegularExpression word(QStringLiteral("[\\p{L}]{3,}"));
    QStringList foreign;
    auto it = word.globalMatch(shown);
    while (it.hasNext()) {
        const QString w = it.next().captured();
        if (other.contains(w) && !own.contains(w))
            foreign << w;
    }
    return foreign;
}

// Results the curve shows, each with its own texts: a series' worst value, the runs without a
// verdict, an analyzer error, a FAIL, a shown file that is no .dat file.
struct ShownResultCase {
    const char* what;
    std::function<void()> prepare;
};

std::vector<ShownResultCase> ShownResults(CMainFrame& frame)
{
    const auto unjudged = [](RunBreak why, int lost, int status) {
        return [=] {
            ClearLostReadings();
            for (int i = 0; i < lost; ++i)
                RecordLostReading();
            g_bRunReadFailed = 1;
            g_nRunBreak = why;
            g_nResultStatus = status;
        };
    };
    return {
        {"a series' worst value",
         [] {
             tagEndless = 1;
             g_strWorstValue = QStringLiteral("-95.0");
         }},
        {"a run that lost readings", unjudged(RunBreak::None, 2, RESULT_NONE)},
        {"a run the analyzer left unanswered", unjudged(RunBreak::AnalyzerSilent, 0, RESULT_NONE)},
        {"a run ended by an error reply", unjudged(RunBreak::OutOfRange, 0, RESULT_NONE)},
        {"an analyzer error", [] { g_nResultStatus = RESULT_PLL_NOT_LOCKED; }},
        {"a FAIL", [] { g_nResultStatus = RESULT_FAIL_FINAL; }},
        // Last: a shown file stays shown.
        {"a shown .txt file",
         [&frame] {
             ASSERT_TRUE(SaveResultText(SettingPath(QStringLiteral("r1.txt")), AmpsFixedResult(), false));
             ASSERT_TRUE(frame.CurrentShow(SettingPath(QStringLiteral("r1.txt"))));
         }},
    };
}

// The run records of a shown result back at their initial values.
void ForgetShownResult()
{
    tagEndless = 0;
    ClearLostReadings();
    g_bRunReadFailed = 0;
    g_nRunBreak = RunBreak::None;
    g_nResultStatus = RESULT_NONE;
}

// A report in English draws English texts only, whatever the edition: its header and side
// lines, and the embedded curve's own texts (the verdict or why there is none, a series' worst
// value, the note of a shown file that is no .dat file).
TEST_F(EditionTextsTest, AnEnglishReportHoldsOnlyEnglishTexts)
{
    CMainFrame& frame = CreateFrame();
    CKesmarFormView& view = *frame.GetActiveView();
    g_nReportLang = 1;
    g_bShowSerialNo = 1;
    view.m_dutSerial = QStringLiteral("D7");
    for (const ShownResultCase& result : ShownResults(frame)) {
        ASSERT_NO_FATAL_FAILURE(result.prepare());
        QStringList texts;
        {
            const ReportTextsRecord record;
            ASSERT_FALSE(view.m_graph.ReportPicture().isNull()) << result.what;
            texts = record.Texts();
        }
        EXPECT_GT(texts.size(), 20) << result.what;
        for (const QString& text : texts)
            EXPECT_TRUE(ForeignIn(text, LANG_ENGLISH).isEmpty())
                << result.what << ": " << text.toStdString() << " (" << ForeignIn(text, LANG_ENGLISH).join(QLatin1Char(' ')).toStdString() << ")";
        ForgetShownResult();
    }
    g_nReportLang = 0;
}

// A text the screen shows: the program's text (empty where only the drawing is known) and what
// the edition shows of it.
struct ProgramText {
    QString source;
    QString shown;
};

ProgramText Translated(const QString& source) { return {source, Tr(source)}; }

// The program's texts a window shows: its widgets' texts, the entries of its drop-down lists
// (drawn only when they open), its caption and tooltips, each with its translation, and every
// text its widgets draw.
QList<ProgramText> ShownTextsOf(QWidget& window)
{
    window.show();
    QCoreApplication::processEvents();
    // Drawn at rest, whatever an earlier window left focused: an edit the operator is in shows
    // the text it holds, for its cursor.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    drawn::RecordingDevice device(window.size());
    window.render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    QList<ProgramText> texts;
    for (const QString& text : device.Texts())
        texts.append({QString(), text});
    texts << Translated(window.windowTitle());
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        texts << Translated(widget->toolTip());
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << Translated(label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << Translated(button->text());
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            texts << Translated(box->title());
        else if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && edit->isReadOnly())
            texts << Translated(edit->text());
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            for (int i = 0; i < combo->count(); ++i)
                texts << Translated(combo->itemText(i));
    }
    window.hide();
    return texts;
}

// The menu items as the menu draws them, recursively.
void CollectMenuTexts(const QList<QAction*>& actions, QList<ProgramText>& texts)
{
    for (QAction* action : actions) {
        if (action->isSeparator())
            continue;
        const QString label = action->text().section(QLatin1Char('\t'), 0, 0);
        texts.append({label, textfit::Shown(label)});
        if (action->menu())
            CollectMenuTexts(action->menu()->actions(), texts);
    }
}

bool HoldsNonAscii(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x7f; });
}

// No Chinese is shown, and a Chinese program text is shown in the edition's language, not in
// the other one. The names of the languages are shown in their own (the language menu, the
// report language); the texts the program holds in English are English in every edition.
void ExpectInEditionsLanguage(const QList<ProgramText>& texts, const QString& where)
{
    static const QStringList languageNames = {QStringLiteral("中文"), QStringLiteral("English"), QStringLiteral("Deutsch")};
    for (const ProgramText& text : texts) {
        if (languageNames.contains(textfit::Shown(text.shown)))
            continue;
        const bool translated = HoldsNonAscii(text.source);
        const QStringList foreign =
            translated ? ForeignIn(text.shown, kLanguage) : (HoldsChinese(text.shown) ? QStringList{text.shown} : QStringList());
        EXPECT_TRUE(foreign.isEmpty()) << where.toStdString() << ": \"" << text.shown.toStdString() << "\" ("
                                       << foreign.join(QLatin1Char(' ')).toStdString() << ")";
    }
}

// Every text the English and German editions show of their own is in their language: the
// menus, the tool bar, the panel in each of its modes and every dialog and page.
TEST_F(EditionTextsTest, EveryShownTextIsInTheEditionsLanguage)
{
    if (kLanguage == LANG_CHINESE)
        GTEST_SKIP() << "the Chinese edition's texts are the program's own";
    CMainFrame& frame = CreateFrame();
    QList<ProgramText> menu;
    CollectMenuTexts(frame.menuBar()->actions(), menu);
    ASSERT_GT(menu.size(), 100);
    ExpectInEditionsLanguage(menu, QStringLiteral("menu"));
    QList<ProgramText> bar;
    for (QAction* action : frame.ToolBar()->actions())
        if (!action->isSeparator())
            bar << Translated(action->iconText()) << Translated(action->toolTip());
    ExpectInEditionsLanguage(bar, QStringLiteral("tool bar"));

    CKesmarFormView& view = *frame.GetActiveView();
    ExpectInEditionsLanguage(ShownTextsOf(frame), QStringLiteral("panel"));
    for (const ShownResultCase& result : ShownResults(frame)) {
        ASSERT_NO_FATAL_FAILURE(result.prepare());
        ExpectInEditionsLanguage({{QString(), drawn::CurveTexts(view.m_graph)}}, QString::fromLatin1(result.what));
        ForgetShownResult();
    }
    g_bFactoryMode = 1;
    for (int id : {IDC_CAL_PANEL, IDC_FATIGUE_PANEL})
        view.Control(id)->setVisible(true);
    for (void (CKesmarFormView::*toggle)() : {&CKesmarFormView::OnFatigue, &CKesmarFormView::OnCalibration}) {
        (view.*toggle)();
        ExpectInEditionsLanguage(ShownTextsOf(frame), QStringLiteral("factory panel"));
        (view.*toggle)();
    }
    ResetAccessModes();

    for (const DialogCase& c : ProgramDialogs()) {
        std::unique_ptr<QWidget> dialog = c.make();
        ExpectInEditionsLanguage(ShownTextsOf(*dialog), QString::fromLatin1(c.name));
    }
}

// The panel's fields that only show what the program puts in them show it in the edition's
// language while they have the focus too: typing into them is undone at once.
TEST_F(EditionTextsTest, AShowOnlyFieldWithTheFocusShowsItsTextInTheEditionsLanguage)
{
    if (kLanguage == LANG_CHINESE)
        GTEST_SKIP() << "the Chinese edition's texts are the program's own";
    CMainFrame& frame = CreateFrame();
    frame.show();
    QApplication::setActiveWindow(&frame);
    QCoreApplication::processEvents();
    CKesmarFormView& view = *frame.GetActiveView();
    auto* band = qobject_cast<QLineEdit*>(view.Control(IDC_BAND));
    ASSERT_NE(band, nullptr);
    ASSERT_FALSE(band->text().isEmpty());
    band->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(band->hasFocus());
    const QString shown = drawn::TextsDrawn(*band);
    EXPECT_TRUE(InEditionsLanguage(shown)) << band->text().toStdString() << " drawn as " << shown.toStdString();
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
