/*
 * Edits a spectrum analyzer's set-up in a modal dialog, keeps it in a file and sends it to the
 * instrument through VisaWriteRead. On opening, built-in defaults are overlaid by the file's
 * values and then by what the analyzer itself reports. The member variables hold the values
 * between steps: UpdateData moves them to and from the controls, and the checking, storing and
 * sending code works on the members. Pressing "设置" reads the controls, checks every field, writes
 * the file and only then sends the commands, leaving the dialog open. Its button is greyed after
 * that until a setting changes or the defaults are asked for.
 */
#include "settings/CRSAnalyzerDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "common/Compensation.h"
#include "common/ExternalReceiver.h"
#include "link/AnalyzerSetup.h"
#include "link/ExternalReceivers.h"
#include "platform/DataExchange.h"
#include "platform/MessageBoxes.h"
#include "platform/Translate.h"
#include "platform/WinTypes.h"

namespace {

constexpr char kCaption[] = "RS 频谱仪设置";
constexpr char kInvalidText[] = "无效值(已超出频带范围)，重新输入";
constexpr char kFileErrorText[] = "打开文件错误";

// The selections a fresh dialog and "缺省值" show.
constexpr int kDefaultPreamp = 0;       // ON
constexpr int kDefaultAttenuation = 0;  // 0dB
// An index into kBandwidthTexts, the list the resolution bandwidth uses too, so reordering that
// list moves both defaults.
constexpr int kDefaultVbw = 2;          // 100Hz
constexpr int kDefaultRbw = 1;          // 30Hz
constexpr char kDefaultSpan[] = "0";
constexpr char kDefaultRefLevel[] = "-60";
constexpr char kDefaultScale[] = "100";
// Serves two cases: a band without a row in kBandCenters, and an empty set-up file whatever the
// band is.
constexpr char kOtherBandCenter[] = "915";
constexpr int kScaleStepDb = 10;

// The fields' labels, which a refusal names.
constexpr char kCenterLabel[] = "Center_Freq (MHz):";
constexpr char kSpanLabel[] = "Freq_span (Ref: 0) (kHz):";
constexpr char kRefLevelLabel[] = "Ref_Lev (dBm):";
constexpr char kScaleLabel[] = "y_Scale (dB):";
constexpr char kAttenuationLabel[] = "Input_Attenuation:";
constexpr char kRbwLabel[] = "Resolution_Bandwidth:";
constexpr char kVbwLabel[] = "Video_Bandwidth:";
constexpr char kPreampLabel[] = "Preamplify On/Off:";

// The first entries of three lists carry trailing blanks in the template; "设置" sends the
// entries as they stand.
constexpr char kFirstEntryBlanks[] = "   ";

struct BandCenter {
    int band;
    const char* centerMhz;
};
constexpr BandCenter kBandCenters[] = {
    {BAND_AMPS, "844"},  {BAND_EGSM, "910"},    {BAND_LTE700, "745"}, {BAND_DCS, "1775"},
    {BAND_UMTS, "2050"}, {BAND_PCS, "1874"},    {BAND_WIMAX, "3426"}, {BAND_TDA, "2025"},
    {BAND_TDF, "1880"},  {BAND_DIGDIV, "832"},  {BAND_AWS, "1710"},   {BAND_TDE, "2300"},
};

// The analyzer's present settings, asked after "设置"; the answers are not used.
constexpr const char* kReadBackQueries[] = {"CALC:MARK1:Y?", "FREQ:CENT?", "FREQ:SPAN?",
                                            "DISP:TRAC:Y:RLEV?"};

// Needs at least one text when firstWithBlanks is set, because the blanks are appended to
// entries[0].
template <size_t N>
QStringList Entries(const std::array<const char*, N>& texts, bool firstWithBlanks)
{
    QStringList entries;
    for (const char* text : texts)
        entries.append(QString::fromLatin1(text));
    if (firstWithBlanks)
        entries[0] += QString::fromLatin1(kFirstEntryBlanks);
    return entries;
}

// A combo with nothing chosen has index -1. The sign is tested first because -1 cast to size_t
// would become a huge number.
bool InRange(int index, size_t count) { return index >= 0 && static_cast<size_t>(index) < count; }

// The reply to a query, or empty after a failed exchange.
QString Ask(const char* query)
{
    // The first call sends the query and its result is dropped; the second, with an empty text,
    // fetches the reply.
    VisaWriteRead(QString::fromLatin1(query));
    return VisaWriteRead(QString());
}

}  // namespace

// The result is text in MHz, ready for the centre field: BAND_DCS gives "1775", and a band that
// matches no row gives "915".
QString DefaultCenterForBand(int bandIndex)
{
    for (const BandCenter& row : kBandCenters)
        if (row.band == bandIndex)
            return QString::fromLatin1(row.centerMhz);
    return QString::fromLatin1(kOtherBandCenter);
}

// Only builds the controls. The values arrive in OnInitDialog, so the dialog has to be run through
// DoModal; a bare exec would show empty fields. The band index matters only to OnDefaults.
CRSAnalyzerDlg::CRSAnalyzerDlg(int bandIndex, QWidget* parent)
    : QDialog(parent), m_bandIndex(bandIndex)
{
    setWindowTitle(QString::fromUtf8(kCaption));
    CreateControls();
}

int CRSAnalyzerDlg::DoModal()
{
    OnInitDialog();
    return exec();  // the result OnCancel gave: IDCANCEL
}

// Gives nullptr for an id that was never registered in m_controls.
QWidget* CRSAnalyzerDlg::Control(int id) const
{
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

QComboBox* CRSAnalyzerDlg::AddCombo(int id, const QStringList& entries)
{
    auto* combo = new QComboBox(this);  // a drop list: only its entries can be chosen
    combo->addItems(entries);
    m_controls[id] = combo;
    // Connected after the entries are added: filling an empty combo selects its first entry and
    // emits this signal, and OnSettingEdited would then use m_btnSet, which CreateControls makes
    // only after the combos.
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { OnSettingEdited(); });
    return combo;
}

void CRSAnalyzerDlg::CreateControls()
{
    auto* grid = new QGridLayout;
    const auto addRow = [&](const char* label, QWidget* field) {
        // An empty QGridLayout already counts one row, so the eight fields take rows 1 to 8 and
        // row 0 stays empty.
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(QString::fromLatin1(label), this), row, 0);
        grid->addWidget(field, row, 1);
    };
    const auto addEdit = [&](int id, const char* label, bool editable) {
        auto* edit = new QLineEdit(this);
        edit->setEnabled(editable);
        m_controls[id] = edit;
        // The centre field is the one that is not editable. Code that rewrites it raises no
        // OnSettingEdited, so such code must enable the set button itself, as OnDefaults does.
        if (editable)
            connect(edit, &QLineEdit::textChanged, this, [this] { OnSettingEdited(); });
        addRow(label, edit);
    };
    addEdit(IDC_CENTER, kCenterLabel, false);
    addEdit(IDC_SPAN, kSpanLabel, true);
    addEdit(IDC_REF_LEVEL, kRefLevelLabel, true);
    addEdit(IDC_SCALE, kScaleLabel, true);
    m_cbAttenuation = AddCombo(IDC_ATTENUATION, Entries(kAttenuationTexts, true));
    addRow(kAttenuationLabel, m_cbAttenuation);
    m_cbRbw = AddCombo(IDC_RBW, Entries(kBandwidthTexts, false));
    addRow(kRbwLabel, m_cbRbw);
    m_cbVbw = AddCombo(IDC_VBW, Entries(kBandwidthTexts, true));
    addRow(kVbwLabel, m_cbVbw);
    m_cbPreamp = AddCombo(IDC_PREAMP, Entries(kPreampTexts, true));
    addRow(kPreampLabel, m_cbPreamp);

    m_btnSet = new QPushButton(QStringLiteral("设置"), this);
    auto* exit = new QPushButton(QStringLiteral("退出"), this);
    auto* defaults = new QPushButton(QStringLiteral("缺省值"), this);
    m_controls[IDC_SET] = m_btnSet;
    m_controls[IDC_EXIT] = exit;
    m_controls[IDC_DEFAULTS] = defaults;
    m_btnSet->setDefault(true);
    connect(m_btnSet, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(exit, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(defaults, &QPushButton::clicked, this, [this] { OnDefaults(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(defaults);
    buttons->addStretch();
    buttons->addWidget(m_btnSet);
    buttons->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void CRSAnalyzerDlg::DoDataExchange(DataExchange& dx)
{
    dx.ComboIndex(IDC_PREAMP, m_preamp);
    dx.ComboIndex(IDC_ATTENUATION, m_attenuation);
    dx.ComboIndex(IDC_VBW, m_vbw);
    dx.ComboIndex(IDC_RBW, m_rbw);
    dx.Text(IDC_CENTER, m_strCenter);
    dx.Text(IDC_SPAN, m_strSpan);
    dx.Text(IDC_REF_LEVEL, m_strRefLevel);
    dx.Text(IDC_SCALE, m_strScale);
}

bool CRSAnalyzerDlg::UpdateData(bool saveAndValidate)
{
    // The leading :: picks the free function, which this member would otherwise hide. With true
    // the controls are read into the members, with false the members are written to the controls.
    return ::UpdateData([this](int id) { return Control(id); }, saveAndValidate,
                        [this](DataExchange& dx) { DoDataExchange(dx); });
}

void CRSAnalyzerDlg::SelectDefaults()
{
    m_preamp = kDefaultPreamp;
    m_attenuation = kDefaultAttenuation;
    m_vbw = kDefaultVbw;
    m_rbw = kDefaultRbw;
}

// Must run after SelectDefaults: with an empty file only the four texts are filled here, and the
// list selections stay as they were. Indexes from the file are taken unchecked; InvalidField tests
// them when "设置" is pressed.
void CRSAnalyzerDlg::TakeFile()
{
    const QByteArray text = kAnalyzerSetupFile.read();
    if (text.isEmpty()) {
        m_strCenter = QString::fromLatin1(kOtherBandCenter);
        m_strSpan = QString::fromLatin1(kDefaultSpan);
        m_strRefLevel = QString::fromLatin1(kDefaultRefLevel);
        m_strScale = QString::fromLatin1(kDefaultScale);
        return;
    }
    const AnalyzerSetupFields fields = ParseAnalyzerSetup(text);
    m_strCenter = QString::fromLatin1(fields.center);
    m_strSpan = QString::fromLatin1(fields.span);
    m_strRefLevel = QString::fromLatin1(fields.refLevel);
    m_strScale = QString::fromLatin1(fields.scale);
    m_attenuation = fields.attenuation;
    m_preamp = fields.preamp;
    m_rbw = fields.rbw;
    m_vbw = fields.vbw;
}

// The analyzer answers in Hz and dBm; a reply that holds no number (an empty one after a
// failed exchange), or a number no field may hold (the "9.91E37" of a value it does not
// have), leaves the file's value.
void CRSAnalyzerDlg::TakeAnalyzerSettings()
{
    const auto take = [](QString& field, const std::optional<QByteArray>& value, NumberRange range) {
        if (value && FieldNumber(*value, range))
            field = QString::fromLatin1(*value);
    };
    // The factors are the Hz in one unit of the field: 1e6 for the centre in MHz, 1e3 for the span
    // in kHz. The scale and the four lists are not asked for and keep the file's values.
    take(m_strCenter, HzReplyAs(Ask("FREQ:CENT?"), 1e6), kCenterRangeMhz);
    take(m_strSpan, HzReplyAs(Ask("FREQ:SPAN?"), 1e3), kSpanRangeKhz);
    take(m_strRefLevel, LevelReply(Ask("DISP:TRAC:Y:RLEV?")), kRefLevelRangeDbm);
}

void CRSAnalyzerDlg::ReconnectIfFailed()
{
    // The order of the test matters: AskedReconnect is not called unless the error flag stands at
    // 1.
    if (g_bVisaError == 1 && AskedReconnect())
        ResendAnalyzerSetup();
}

// Each step overrides the one before, so the order decides which source wins. The fields are not
// queried again after a reconnect; they show what was gathered before it.
void CRSAnalyzerDlg::OnInitDialog()
{
    SelectDefaults();
    TakeFile();
    TakeAnalyzerSettings();
    ReconnectIfFailed();
    UpdateData(false);
    // Needed when the same dialog object is run again: an earlier "设置" left the button greyed, and
    // UpdateData signals no edit if no control changes.
    EnableSet(true);
}

// Every text must be a number the analyzer can take, so that neither the file nor a command
// can carry anything else; the scale counts in whole tens of dB. The file keeps only its
// first 100 characters: a set-up that does not read back from it whole is refused too.
QString CRSAnalyzerDlg::InvalidField() const
{
    // Empty when the text is no number in range, so the row below tests it before dereferencing.
    // The fraction is cut before the remainder is taken: 100 leaves 0 and passes, 95 leaves 5 and
    // is refused.
    const auto scale = FieldNumber(m_strScale.toLatin1(), kScaleRangeDb);
    const struct {
        bool valid;
        const char* label;
    } checks[] = {
        {FieldNumber(m_strCenter.toLatin1(), kCenterRangeMhz).has_value(), kCenterLabel},
        {FieldNumber(m_strSpan.toLatin1(), kSpanRangeKhz).has_value(), kSpanLabel},
        {FieldNumber(m_strRefLevel.toLatin1(), kRefLevelRangeDbm).has_value(), kRefLevelLabel},
        {scale && static_cast<long long>(std::trunc(*scale)) % kScaleStepDb == 0, kScaleLabel},
        {InRange(m_attenuation, kAttenuationTexts.size()), kAttenuationLabel},
        {InRange(m_rbw, kBandwidthTexts.size()), kRbwLabel},
        {InRange(m_vbw, kBandwidthTexts.size()), kVbwLabel},
        {InRange(m_preamp, kPreampTexts.size()), kPreampLabel},
    };
    // The first failing row is the one reported, so the order of the rows is the order in which
    // the operator is told of several bad fields.
    for (const auto& check : checks)
        if (!check.valid)
            return QString::fromLatin1(check.label);
    const AnalyzerSetupFields typed = Fields();
    // Runs the set-up through the file format in memory, cut to the file's width, so a loss is
    // found before anything is written. A cut that drops the tail shows up as a difference in the
    // fields stored there.
    const AnalyzerSetupFields stored =
        ParseAnalyzerSetup(FormatAnalyzerSetup(typed).left(kAnalyzerSetupFile.width));
    const std::pair<bool, const char*> readBack[] = {
        {stored.center == typed.center, kCenterLabel},     {stored.span == typed.span, kSpanLabel},
        {stored.refLevel == typed.refLevel, kRefLevelLabel}, {stored.scale == typed.scale, kScaleLabel},
        {stored.attenuation == typed.attenuation, kAttenuationLabel}, {stored.preamp == typed.preamp, kPreampLabel},
        {stored.rbw == typed.rbw, kRbwLabel},              {stored.vbw == typed.vbw, kVbwLabel},
    };
    for (const auto& [same, label] : readBack)
        if (!same)
            return QString::fromLatin1(label);
    return {};
}

// Copies the members, not the controls, so typed changes appear here only after UpdateData(true).
AnalyzerSetupFields CRSAnalyzerDlg::Fields() const
{
    AnalyzerSetupFields fields;
    fields.center = m_strCenter.toLatin1();
    fields.span = m_strSpan.toLatin1();
    fields.refLevel = m_strRefLevel.toLatin1();
    fields.scale = m_strScale.toLatin1();
    fields.attenuation = m_attenuation;
    fields.preamp = m_preamp;
    fields.rbw = m_rbw;
    fields.vbw = m_vbw;
    return fields;
}

// Expects members that InvalidField has accepted: itemText gives an empty text for an index
// outside the list, which would send a command without its value.
void CRSAnalyzerDlg::SendSettings() const
{
    const AnalyzerSetupFields fields = Fields();
    const auto entry = [this](int id, int index) {
        // The list's own text is the command's argument, so rewording an entry changes what the
        // analyzer receives. The default video bandwidth, index 2, sends "BAND:VID 100Hz".
        return qobject_cast<QComboBox*>(Control(id))->itemText(index);
    };
    QStringList commands{CenterCommand(fields.center),
                         SpanCommand(fields.span),
                         RefLevelCommand(fields.refLevel),
                         ScaleCommand(fields.scale),
                         QStringLiteral("INP:ATT ") + entry(IDC_ATTENUATION, m_attenuation),
                         QStringLiteral("INP:GAIN:STAT ") + entry(IDC_PREAMP, m_preamp),
                         QStringLiteral("BAND:RES ") + entry(IDC_RBW, m_rbw),
                         QStringLiteral("BAND:VID ") + entry(IDC_VBW, m_vbw)};
    commands += MarkerAndSweepCommands();
    for (const QString& command : commands)
        VisaWriteRead(command);
    // Ask fetches each reply before the next query goes out.
    for (const char* query : kReadBackQueries)
        Ask(query);
}

void CRSAnalyzerDlg::OnOK()
{
    // The result is not tested, since the exchange only copies texts and list indexes;
    // InvalidField does the checking.
    UpdateData(true);
    if (const QString field = InvalidField(); !field.isEmpty()) {
        // The message is translated before the label is added, so the label does not become part
        // of the text to translate. Returning here leaves the file, the analyzer and the button as
        // they were.
        AfxMessageBox(Tr(kInvalidText) + QLatin1Char('\n') + field);
        return;
    }
    // The file comes first: when it cannot be written, no command goes to the analyzer.
    if (kAnalyzerSetupFile.write(FormatAnalyzerSetup(Fields())))
        SendSettings();
    else
        AfxMessageBox(QString::fromUtf8(kFileErrorText));
    g_SettingsChanged = 1;
    ReconnectIfFailed();
    EnableSet(false);
}

// Changes only the members and the controls; nothing is stored or sent until "设置" is pressed.
// Unlike the fallback for an empty file, the centre here follows the band.
void CRSAnalyzerDlg::OnDefaults()
{
    m_strSpan = QString::fromLatin1(kDefaultSpan);
    m_strRefLevel = QString::fromLatin1(kDefaultRefLevel);
    m_strScale = QString::fromLatin1(kDefaultScale);
    SelectDefaults();
    m_strCenter = DefaultCenterForBand(m_bandIndex);
    EnableSet(true);
    UpdateData(false);
}

void CRSAnalyzerDlg::OnSettingEdited() { EnableSet(true); }

void CRSAnalyzerDlg::EnableSet(bool enabled)
{
    m_btnSet->setEnabled(enabled);
    // Exit and "缺省值" are auto-default buttons in a QDialog and take over the default role when
    // focused, so it is handed back for Enter to reach this button.
    if (enabled)
        m_btnSet->setDefault(true);
}

void CRSAnalyzerDlg::OnCancel() { done(IDCANCEL); }

// QDialog calls this for Esc and the close box. Without the override DoModal would return Qt's
// Rejected, 0, in place of IDCANCEL.
void CRSAnalyzerDlg::reject() { OnCancel(); }
