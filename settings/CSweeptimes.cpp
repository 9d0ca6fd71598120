/*
 * Edits how a measurement run is timed and repeated, in two modal dialogs, the second opened from
 * the first. In the first, a handler takes the controls into the members, copies them with the
 * last typed texts and the enabled states into a SweeptimesForm, and lets a rule function change
 * that copy; Show then puts it back. OK reads the count and the pause from the last typed texts,
 * not from the edits, and sets the run's globals and files after its checks pass. The second
 * dialog stores its own globals on its own OK, so leaving the first one without OK does not undo
 * them.
 */
#include "settings/CSweeptimes.h"

#include <QCheckBox>
#include <QLineEdit>

#include <algorithm>
#include <limits>

#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "common/SettingBounds.h"
#include "platform/DataExchange.h"
#include "platform/MessageBoxes.h"
#include "platform/WinTypes.h"
#include "settings/SettingsRules.h"

QString g_strSweepTimesText;
QString g_strSweepIntervalText;

void ResetSweeptimesTexts()
{
    g_strSweepTimesText.clear();
    g_strSweepIntervalText.clear();
}

namespace {

constexpr char kCaption[] = "测量设置";
constexpr char kRepeatCaption[] = "持续测量设置";
constexpr char kRefusedText[] = "不能设置";
constexpr char kNoWorstValue[] = "-300";
constexpr int kMsPerSecond = 1000;

}  // namespace

CSweeptimes::CSweeptimes(QWidget* parent)
    : SmallDialog(kCaption, parent), m_Continu(tagEndless), m_bSpectrum(g_bWithSpectrum)
{
    BeginGroup(QStringLiteral("扫频"));
    AddEdit(IDC_SWEEP_TIMES, QStringLiteral("扫频次数(1-10)："), QString(), IDC_SWEEP_TIMES_LABEL)
        ->setAlignment(Qt::AlignCenter);
    AddEdit(IDC_INTERVAL, QStringLiteral("时间间隔："), QStringLiteral("秒"), IDC_INTERVAL_LABEL,
            IDC_INTERVAL_UNIT)
        ->setAlignment(Qt::AlignCenter);
    AddCheck(IDC_SPECTRUM, QStringLiteral("附带频谱分析"));
    BeginGroup(QStringLiteral("点频"));
    AddEdit(IDC_TWO_TONE_TIME, QStringLiteral("时间："), QStringLiteral("秒"));
    BeginGroup(QString());
    AddCheck(IDC_CONTINUOUS, QStringLiteral("持续测量使能"));
    AddButton(IDC_CONTINUOUS_SETUP, QStringLiteral("持续测量设置"), [this] { OnContinuousSetup(); });
    AddButton(IDOK, QStringLiteral("确定"), [this] { OnOK(); }, true);
    // As the template has them: the settings button and three labels start disabled.
    for (int id : {IDC_CONTINUOUS_SETUP, IDC_SWEEP_TIMES_LABEL, IDC_INTERVAL_LABEL, IDC_INTERVAL_UNIT})
        EnableControl(id, false);

    // The signals are wired last because Control looks the widgets up by id, so the rows must
    // exist first. QCheckBox::clicked is not emitted by setChecked, whereas QLineEdit::textChanged
    // also fires when code sets a different text, so the two edit handlers must cope with changes
    // nobody typed.
    auto* continuous = qobject_cast<QCheckBox*>(Control(IDC_CONTINUOUS));
    connect(continuous, &QCheckBox::clicked, this, [this] { OnContinuous(); });
    auto* spectrum = qobject_cast<QCheckBox*>(Control(IDC_SPECTRUM));
    connect(spectrum, &QCheckBox::clicked, this, [this] { OnSpectrum(); });
    auto* count = qobject_cast<QLineEdit*>(Control(IDC_SWEEP_TIMES));
    connect(count, &QLineEdit::textChanged, this, [this] { OnChangeSweepTimes(); });
    auto* interval = qobject_cast<QLineEdit*>(Control(IDC_INTERVAL));
    connect(interval, &QLineEdit::textChanged, this, [this] { OnChangeInterval(); });
}

void CSweeptimes::DoDataExchange(DataExchange& dx)
{
    dx.Check(IDC_CONTINUOUS, m_Continu);
    // The count and the pause travel as plain text, since a mode may empty their edits and a
    // half-typed number must not be refused here. FieldsReadWhole does the number check when OK is
    // pressed.
    dx.Text(IDC_SWEEP_TIMES, m_strSweepTimes);
    dx.Text(IDC_INTERVAL, m_strInterval);
    dx.Check(IDC_SPECTRUM, m_bSpectrum);
    dx.Int(IDC_TWO_TONE_TIME, m_nTwoToneSec, kMinTwoToneSec, kMaxTwoToneSec);
}

// Takes the fields' values from the members, not from the controls, so a handler reacting to the
// user must call UpdateData or TakeQuietly first. The enabled states do come from the live
// widgets, and an absent control counts as disabled.
SweeptimesForm CSweeptimes::Form() const
{
    SweeptimesForm form;
    form.continuous = m_Continu;
    form.spectrum = m_bSpectrum;
    form.sweepTimes = m_strSweepTimes;
    form.interval = m_strInterval;
    form.lastSweepTimes = g_strSweepTimesText;
    form.lastInterval = g_strSweepIntervalText;
    const auto enabled = [this](int id) { return Control(id) && Control(id)->isEnabled(); };
    form.setupButton = enabled(IDC_CONTINUOUS_SETUP);
    form.countLabel = enabled(IDC_SWEEP_TIMES_LABEL);
    form.countEdit = enabled(IDC_SWEEP_TIMES);
    form.intervalLabel = enabled(IDC_INTERVAL_LABEL);
    form.intervalEdit = enabled(IDC_INTERVAL);
    form.intervalUnit = enabled(IDC_INTERVAL_UNIT);
    return form;
}

// The counterpart of Form: whatever a rule function changed goes back to the members, the last
// typed texts and the enabled states. UpdateData(false) comes last because it fills the controls
// from the members set above.
void CSweeptimes::Show(const SweeptimesForm& form)
{
    m_Continu = form.continuous;
    m_bSpectrum = form.spectrum;
    m_strSweepTimes = form.sweepTimes;
    m_strInterval = form.interval;
    g_strSweepTimesText = form.lastSweepTimes;
    g_strSweepIntervalText = form.lastInterval;
    EnableControl(IDC_CONTINUOUS_SETUP, form.setupButton);
    EnableControl(IDC_SWEEP_TIMES_LABEL, form.countLabel);
    EnableControl(IDC_SWEEP_TIMES, form.countEdit);
    EnableControl(IDC_INTERVAL_LABEL, form.intervalLabel);
    EnableControl(IDC_INTERVAL, form.intervalEdit);
    EnableControl(IDC_INTERVAL_UNIT, form.intervalUnit);
    UpdateData(false);
}

// The fallback turns the time in force into whole seconds by truncation, so 2500 ms divides to 2,
// and a result below kMinTwoToneSec is raised to that minimum.
void CSweeptimes::OnInitDialog()
{
    // A file the start-up would refuse is not the time in force: the dialog shows the one that is.
    if (const std::optional<int> seconds = TwoToneSecondsFromFile(kTwoToneTimeFile.read()))
        m_nTwoToneSec = *seconds;
    else
        m_nTwoToneSec = std::max(g_nTwoToneTimeMs / kMsPerSecond, kMinTwoToneSec);
    SweeptimesForm form = Form();
    InitSweeptimes(form, g_nSweepTimes, g_nSweepIntervalSet);
    Show(form);
}

void CSweeptimes::OnContinuous()
{
    UpdateData(true);
    SweeptimesForm form = Form();
    ContinuousClicked(form);
    // This takes effect at the click, not at OK, and nothing in this dialog brings the former
    // value back.
    if (form.continuous)
        g_strWorstValue = QString::fromLatin1(kNoWorstValue);  // a new series has no worst value
    Show(form);
}

void CSweeptimes::OnSpectrum()
{
    UpdateData(true);
    SweeptimesForm form = Form();
    SpectrumClicked(form);
    Show(form);
}

// The typing handlers take the fields without a prompt: a half-typed field is no fault yet.
void CSweeptimes::OnChangeSweepTimes()
{
    TakeQuietly();
    SweeptimesForm form = Form();
    SweepTimesEdited(form);
    Show(form);
}

void CSweeptimes::OnChangeInterval()
{
    TakeQuietly();
    SweeptimesForm form = Form();
    IntervalEdited(form);
    // Just the last typed pause is taken from the changed copy. Show is not called, so the
    // controls are not refilled while the pause is being typed.
    g_strSweepIntervalText = form.lastInterval;
}

void CSweeptimes::OnContinuousSetup()
{
    CRepeatMeasDlg dialog(this);
    // The result is not needed, because the inner dialog has stored its values by the time it
    // returns IDOK.
    dialog.DoModal();
}

// The count and the pause are taken whole, and only as wide as their files hold them: a
// text that is no whole number is refused with the number prompt, a pause past seven digits
// with the range prompt, so that the start-up reads back what OK stored.
bool CSweeptimes::FieldsReadWhole()
{
    // A high of 0 means no upper limit is tested here, as for the count, whose range is left to
    // SweeptimesResult.
    const struct {
        const QString& text;
        int id;
        long long high;
    } fields[] = {{g_strSweepTimesText, IDC_SWEEP_TIMES, 0}, {g_strSweepIntervalText, IDC_INTERVAL, kSevenDigitsMax}};
    for (const auto& field : fields) {
        // An empty text is no number fault; it passes on to SweeptimesResult, which decides
        // whether it will do.
        if (field.text.trimmed().isEmpty())
            continue;
        // For the pause, 10000000 has eight digits and gets the range prompt, while -5 is not
        // above the limit and goes on to SweeptimesResult.
        const std::optional<long long> value = ParseIntegerField(field.text);
        QString prompt;
        if (!value)
            prompt = IntegerPrompt();
        else if (field.high != 0 && *value > field.high)  // below 0: refused with the counts
            prompt = IntegerRangePrompt(0, field.high);
        if (prompt.isEmpty())
            continue;
        AfxMessageBox(prompt, MB_ICONEXCLAMATION);
        // The faulty text may be an earlier one whose edit has since been emptied and disabled by
        // a mode, so the focus moves there only if the edit can take it.
        if (auto* edit = qobject_cast<QLineEdit*>(Control(field.id)); edit && edit->isEnabled()) {
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
        }
        return false;
    }
    return true;
}

void CSweeptimes::OnOK()
{
    // UpdateData goes first: it brings the members up to date and checks the fixed-frequency time,
    // which FieldsReadWhole does not look at.
    if (!UpdateData(true) || !FieldsReadWhole())
        return;
    // The stored texts are what OK takes, so they are what is checked.
    const std::optional<SweeptimesValues> values =
        SweeptimesResult(g_strSweepTimesText, g_strSweepIntervalText);
    if (!values) {
        AfxMessageBox(QString::fromUtf8(kRefusedText));
        return;
    }
    // No step from here on turns back, so a refusal above leaves these run settings and the three
    // files as they were.
    tagEndless = m_Continu ? 1 : 0;
    g_bWithSpectrum = m_bSpectrum;
    g_nSweepTimes = values->sweepTimes;
    g_nShowSweepGroup = 0;
    g_nSweepInterval = g_nSweepIntervalSet = values->interval;
    // The run counts in milliseconds and the file in seconds: 5 becomes 5000 here and is written
    // below as 5. A product of 0 is replaced by 1000, so the run never gets a zero time.
    g_nTwoToneTimeMs = m_nTwoToneSec * kMsPerSecond;
    if (g_nTwoToneTimeMs == 0)
        g_nTwoToneTimeMs = kMsPerSecond;
    kTwoToneTimeFile.write(SevenDigits(m_nTwoToneSec));
    kSweepTimesFile.write(SevenDigits(g_nSweepTimes));
    kSweepIntervalFile.write(SevenDigits(g_nSweepInterval));
    done(IDOK);
}

CRepeatMeasDlg::CRepeatMeasDlg(QWidget* parent)
    : SmallDialog(kRepeatCaption, parent),
      m_nCount(EndlessTimes),
      m_nInterval(EndlessInterval),
      m_bReplace(g_bReplaceData)
{
    AddEdit(IDC_COUNT, QStringLiteral("持续测量次数（0表示无限次）："), QStringLiteral("次"));
    AddEdit(IDC_RUN_INTERVAL, QStringLiteral("间隔时间："), QStringLiteral("秒"));
    AddCheck(IDC_REPLACE, QStringLiteral("数据替换模式"));
    AddCheck(IDC_CLEAR, QStringLiteral("清屏模式"));
    AddButton(IDOK, QStringLiteral("确定"), [this] { OnOK(); }, true);
    auto* replace = qobject_cast<QCheckBox*>(Control(IDC_REPLACE));
    connect(replace, &QCheckBox::clicked, this, [this] { OnReplaceMode(); });
    auto* clear = qobject_cast<QCheckBox*>(Control(IDC_CLEAR));
    connect(clear, &QCheckBox::clicked, this, [this] { OnClearMode(); });
    auto* interval = qobject_cast<QLineEdit*>(Control(IDC_RUN_INTERVAL));
    connect(interval, &QLineEdit::textChanged, this, [this] { OnChangeInterval(); });
    RefuseOnLeaving(IDC_RUN_INTERVAL);
}

void CRepeatMeasDlg::DoDataExchange(DataExchange& dx)
{
    dx.Int(IDC_COUNT, m_nCount, 0, kMaxCount);
    // A pause runs forward only.
    dx.Int(IDC_RUN_INTERVAL, m_nInterval, 0, std::numeric_limits<int>::max());
    dx.Check(IDC_REPLACE, m_bReplace);
    dx.Check(IDC_CLEAR, m_bClear);
}

void CRepeatMeasDlg::OnInitDialog()
{
    m_nCount = EndlessTimes;
    // The two modes exclude each other and only the replace flag is stored, so the clear box is
    // derived from it: a stored 0 ticks clear, a stored 1 leaves it unticked.
    m_bClear = g_bReplaceData == 0 ? 1 : 0;
    UpdateData(false);
}

// The members hold what was last shown: the switch flips from them, not from the clicked box.
void CRepeatMeasDlg::OnReplaceMode()
{
    // UpdateData(true) must not come before this, as it would overwrite the members with the box
    // just clicked and the flip would start from the wrong state. The last argument tells which
    // box was clicked.
    FlipReplaceClear(m_bReplace, m_bClear, true);
    UpdateData(false);
}

void CRepeatMeasDlg::OnClearMode()
{
    FlipReplaceClear(m_bReplace, m_bClear, false);
    UpdateData(false);
}

// Keeps m_nInterval level with the typing, because a click on either mode box refills the controls
// from the members.
void CRepeatMeasDlg::OnChangeInterval() { TakeQuietly(); }

void CRepeatMeasDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    EndlessTimes = m_nCount;
    EndlessInterval = g_nEndlessIntervalSet = m_nInterval;
    // m_bClear needs no global of its own, since OnInitDialog works it out again from this flag.
    g_bReplaceData = m_bReplace;
    done(IDOK);
}
