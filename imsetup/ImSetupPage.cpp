#include "imsetup/ImSetupPage.h"

#include "common/ImSetupFile.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/AccessModes.h"
#include "common/DeviceCommandQueue.h"
#include "common/InstrumentIdentity.h"
#include "common/MeasurementSetup.h"
#include "common/NumberFormat.h"
#include "common/PendingSetup.h"
#include "common/SettingFiles.h"
#include "common/TraceOut.h"
#include "platform/DataExchange.h"
#include "platform/DialogUnits.h"
#include "platform/MessageBoxes.h"
#include "platform/Skin.h"
#include "platform/Translate.h"

namespace {

constexpr int kPageWidthDlu = 241;
constexpr int kPageHeightDlu = 173;

struct EditSpec {
    ImSetupField field;
    const char* label;  // without its colon
    int labelId;
    int x, y;           // of the edit; the label sits 40 units left of it
};

// The template's rows: the sweep group down the left, the fixed pair at the top right.
constexpr EditSpec kEdits[] = {
    {kImSweepStartF1, "起始 f1", 1027, 52, 35},  {kImSweepStopF1, "终止 f1", 1034, 52, 53},
    {kImSwpFixF2, "固定 f2", 1032, 52, 71},      {kImSweepStartF2, "起始 f2", 1029, 52, 89},
    {kImSweepStopF2, "终止 f2", 1033, 52, 107},  {kImSwpFixF1, "固定 f1", 1031, 52, 125},
    {kImStep, "频率步进", 1036, 52, 143},        {kImFixF1, "固定 f1", 1035, 170, 34},
    {kImFixF2, "固定 f2", 1037, 170, 53},
};
constexpr int kEditWidthDlu = 40;
constexpr int kEditHeightDlu = 14;

// The step always ends in the full-width colon; IM3's other labels in ":".
QString LabelText(const EditSpec& row, bool fullWidth)
{
    const bool wide = fullWidth || row.field == kImStep;
    return QString::fromUtf8(row.label) + (wide ? QStringLiteral("：") : QStringLiteral(":"));
}

std::optional<float> ParseFloatField(const QString& text)
{
    const std::optional<double> value = ParseNumberField(text);
    if (!value || !std::isfinite(float(*value)))
        return std::nullopt;
    return float(*value);
}

}  // namespace

CImSetupPage::CImSetupPage(int imOrder, ImPageHost* host, QWidget* parent)
    : QWidget(parent), m_order(FindImOrder(imOrder)), m_host(host)
{
    if (!m_order)
        m_order = FindImOrder(3);
    m_values.fieldsRead = kImSetupFields;  // nine floats 0 after construction
    CreateControls();
}

void CImSetupPage::CreateControls()
{
    setMinimumSize(DialogRect(0, 0, kPageWidthDlu, kPageHeightDlu).size());
    const auto place = [this](int id, QWidget* widget, QRect rect) {
        widget->setGeometry(rect);
        if (id)
            m_controls[id] = widget;
    };
    // Groups first, so that the controls on them lie above.
    place(0, new QGroupBox(QStringLiteral("扫频模式"), this), DialogRect(7, 25, 111, 136));
    place(1063, new QGroupBox(QStringLiteral("点频模式"), this), DialogRect(123, 25, 111, 45));

    auto* bandText = new QLabel(QStringLiteral("Tx (Carrier): 2100-2630MHz    Rx (IM): 2010-3200MHz"), this);
    bandText->setEnabled(false);  // drawn grey
    place(IDC_BAND_TEXT, bandText, DialogRect(12, 3, 210, 12));

    int unitId = 1039;
    for (const EditSpec& row : kEdits) {
        place(row.labelId, new QLabel(LabelText(row, m_order->fullWidthColons), this),
              DialogRect(row.x - 40, row.y + 2, 40, 14));
        auto* edit = new QLineEdit(this);
        place(ControlOfField(row.field), edit, DialogRect(row.x, row.y, kEditWidthDlu, kEditHeightDlu));
        const int id = row.field == kImSwpFixF1 ? 1047 : row.field == kImSwpFixF2 ? 1048 : unitId++;
        place(id, new QLabel(QStringLiteral("MHz"), this), DialogRect(row.x + 44, row.y + 2, 16, 11));
        connect(edit, &QLineEdit::textChanged, this, [this] { OnImEditUpdate(); });
    }

    auto* readout = new QPlainTextEdit(this);
    readout->setReadOnly(true);
    readout->setFrameShape(QFrame::NoFrame);
    place(IDC_READOUT, readout, DialogRect(118, 76, 123, 51));

    const auto button = [&](int id, const char* text, QRect rect, void (CImSetupPage::*handler)()) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setAutoDefault(false);
        KeepSkinPaddingOff(b);
        place(id, b, rect);
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
        return b;
    };
    // The factory's save button takes what the verify button's short caption leaves.
    button(IDC_VERIFY, "验证输入", DialogRect(136, 133, 31, 14), &CImSetupPage::OnVerifyInput);
    button(IDC_SAVE_DEFAULT, "存为缺省值", DialogRect(169, 133, 70, 14), &CImSetupPage::OnSaveDefaultImSetup)
        ->setHidden(true);
    button(IDC_DEFAULT, "缺省值", DialogRect(136, 152, 42, 14), &CImSetupPage::OnDefaultImSetup);
    m_btnSet = button(IDC_SET, "设置", DialogRect(193, 152, 42, 14), &CImSetupPage::OnSetImSetup);
    m_btnSet->setDefault(true);
}

QWidget* CImSetupPage::Control(int id) const
{
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

void CImSetupPage::EnableSet(bool enabled)
{
    m_btnSet->setEnabled(enabled);
    m_btnSet->setDefault(enabled);
    m_btnSet->update();
}

bool CImSetupPage::TakeControls(bool prompt)
{
    for (ImSetupField field : m_order->exchangeOrder) {
        auto* edit = qobject_cast<QLineEdit*>(Control(ControlOfField(field)));
        const std::optional<float> value = edit ? ParseFloatField(edit->text()) : std::nullopt;
        if (!value) {
            if (prompt && edit) {
                AfxMessageBox(NumberPrompt());
                edit->setFocus(Qt::OtherFocusReason);
                edit->selectAll();
            }
            return false;
        }
        m_values.mhz[field] = *value;
    }
    return true;
}

void CImSetupPage::ShowFields()
{
    // Writing the members is no edit of the operator's: the edits' signals are held back.
    for (ImSetupField field : m_order->exchangeOrder) {
        if (auto* edit = qobject_cast<QLineEdit*>(Control(ControlOfField(field)))) {
            const QSignalBlocker quiet(edit);
            edit->setText(FloatFieldText(m_values.mhz[field]));
        }
    }
}

void CImSetupPage::ShowMembers()
{
    ShowFields();
    if (auto* readout = qobject_cast<QPlainTextEdit*>(Control(IDC_READOUT)))
        readout->setPlainText(QString(m_readoutShown).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    if (auto* label = qobject_cast<QLabel*>(Control(IDC_BAND_TEXT)))
        label->setText(m_bandText);
}

void CImSetupPage::OnSetActive()
{
    if (!m_loaded)
        OnInitDialog();
    else
        ShowMembers();
}

bool CImSetupPage::OnKillActive() { return !m_loaded || TakeControls(true); }

void CImSetupPage::ReadFileOver(const QString& name)
{
    if (name.isEmpty())
        return;  // the fallback row has no file
    // A file the band set-up refuses is not what is in use: the page keeps the built-in values.
    const std::optional<ImSetupValues> stored = ReadImSetupFile(name, false);
    if (stored && stored->fieldsRead > 0 && ImSetupFileAccepted(m_order->imOrder, g_SetupBand, *stored, g_hwVariant))
        m_values.mhz = stored->mhz;  // the fields the file lacks read as 0
}

bool CImSetupPage::OnInitDialog()
{
    m_loaded = true;
    if (g_bFactoryMode)
        Control(IDC_SAVE_DEFAULT)->setHidden(false);
    m_values = BuiltInValues(m_order->imOrder, g_SetupBand, g_hwVariant, false);
    m_bandText = BandTextFor(m_order->imOrder, g_SetupBand);
    ReadFileOver(SetupFileFor(m_order->imOrder, g_SetupBand));
    ShowMembers();
    return true;
}

void CImSetupPage::OnDefaultImSetup()
{
    m_values = BuiltInValues(m_order->imOrder, g_SetupBand, g_hwVariant, true);
    ReadFileOver(DefaultFileFor(m_order->imOrder, g_SetupBand));
    EnableSet(true);
    ShowMembers();
    UpdateImReadout();
    ShowMembers();
}

void CImSetupPage::OnImEditUpdate()
{
    EnableSet(true);
    UpdateImReadout();
}

// The check reads the edits as Set does: an entry it cannot read is named and kept as typed,
// never replaced by the value it had before.
void CImSetupPage::OnVerifyInput()
{
    if (!TakeControls(true))
        return;
    UpdateImReadout();
    ShowMembers();
}

void CImSetupPage::UpdateImReadout()
{
    // Quietly: a half-typed entry is no reason for a box on every keystroke; Set and leaving
    // the tab refuse it.
    TakeControls(false);
    m_readout = ReadoutText(*m_order, g_SetupBand, m_values);
    m_readoutShown = ReadoutText(*m_order, g_SetupBand, m_values, &Tr);
    if (ReadoutFlagsError(m_readout))
        EnableSet(false);
}

namespace {

constexpr int kImFileRead = 100;  // more than the file's 45 characters

// The shared end of Set and save-as-default: the check's messages; true to go on and store.
bool Accepted(ImCheck check)
{
    switch (check) {
    case ImCheck::NoRow:
        return false;
    case ImCheck::Invalid:
        AfxMessageBox(QString::fromUtf8(kImInvalidText));
        return false;
    case ImCheck::ValidWarn:
        AfxMessageBox(QString::fromUtf8(kImHardwareText));
        return true;
    case ImCheck::Valid:
        return true;
    }
    return false;
}

// A value of the page goes in force at once and stays so only when the analyzer takes its
// command: refused or unanswered, the file's field goes back to what it held before the Set,
// and the tones in force are read from the file again when the Set had taken them from it.
void PushImSetupCommand(const QByteArray& command, float mhz, const QString& file, int field,
                        const QByteArray& before, bool inForce)
{
    const int at = field * kSetupFieldWidth;
    PendingSetupValue value;
    value.command = command;
    value.slot = file + QLatin1Char('/') + QString::number(field);
    value.shown = QStringLiteral("%1 MHz (%2)")
                      .arg(QString::fromStdString(CFormat("%.1f", double(mhz))), QString::fromLatin1(command));
    const QByteArray old = before.size() >= at + kSetupFieldWidth ? before.mid(at, kSetupFieldWidth) : QByteArray();
    value.putBack = [file, field, old, inForce] {
        if (!old.isEmpty())
            PutBackSettingField(file, field, old);
        if (!inForce)
            return;
        const std::optional<ImSetupValues> stored = ReadImSetupFile(file, false);
        if (stored && stored->fieldsRead > 0)
            StoreImSetup(*stored);
    };
    PushSetupCommand(std::move(value));
}

}  // namespace

void CImSetupPage::OnSetImSetup()
{
    if (!m_host || !m_host->HasView())
        return;
    // An edit without a number stops Set: nothing stale is stored or sent.
    if (!TakeControls(true))
        return;
    if (!Accepted(CheckForSet(*m_order, g_SetupBand, m_values, g_hwVariant)))
        return;
    const std::optional<ImBandData> row = FindImBand(m_order->imOrder, g_SetupBand);
    const bool bandCurrent = m_host->SelectedBandText() == QString::fromUtf8(row->label);
    const bool orderCurrent = m_host->CurrentImType() == m_order->imType;
    if (m_host->RefuseUntilDialogueEnds())  // no band is known to be current until it ends
        return;
    const QString file = SetupFileFor(m_order->imOrder, g_SetupBand);
    const bool inForce = bandCurrent && orderCurrent;
    // A field the file does not hold (it is left empty when the page loads) stood for the tone
    // in force, which the band set-up took from the band's plan, or for the built-in value the
    // page showed: a command the analyzer does not take puts that back, not the refused tone.
    const ImSetupValues shownBefore =
        inForce ? InForceImSetup() : BuiltInValues(m_order->imOrder, g_SetupBand, g_hwVariant, false);
    const QByteArray stored = ReadExistingSettingFile(file, kImFileRead).value_or(QByteArray());
    const qsizetype whole = std::min<qsizetype>(stored.size(), kImSetupFields * kSetupFieldWidth) /
                            kSetupFieldWidth * kSetupFieldWidth;
    const QByteArray before = stored.left(whole) + ImSetupFileText(shownBefore).mid(whole);
    if (!WriteSettingTextOrRefuse(file, ImSetupFileText(m_values))) {
        AfxMessageBox(QString::fromUtf8(kImFileErrorText));
        return;
    }
    // The tones are stored and sent to their tenths: the page shows them so, not as typed.
    m_values.mhz = ParseImSetup(ImSetupFileText(m_values)).mhz;
    ShowFields();
    const QList<QByteArray> commands = ImSetCommands(m_values, bandCurrent, orderCurrent);
    for (int field = 0; field < commands.size(); ++field)
        PushImSetupCommand(commands[field], m_values.mhz[field], file, field, before, inForce);
    if (inForce) {
        // The analyzer has the page's tones: as the file holds them (the band set-up reads them
        // so) they are the ones in force, and the panel shows them.
        const std::optional<ImSetupValues> stored = ReadImSetupFile(SetupFileFor(m_order->imOrder, g_SetupBand), false);
        if (stored && stored->fieldsRead > 0)
            StoreImSetup(*stored);
        m_host->TonesApplied();
    }
    if (m_order->tracesStep)
        TraceOut(" in IM3_SETIP step str:%s", FormatTenths5(m_step).c_str());
    EnableSet(false);
}

void CImSetupPage::OnSaveDefaultImSetup()
{
    // The button is hidden outside factory mode; the handler holds the same rule.
    if (!g_bFactoryMode)
        return;
    if (!TakeControls(true))
        return;
    if (!Accepted(CheckForSaveDefault(*m_order, g_SetupBand, m_values, g_hwVariant)))
        return;
    if (!WriteSettingTextOrRefuse(DefaultFileFor(m_order->imOrder, g_SetupBand), ImSetupFileText(m_values)))
        AfxMessageBox(QString::fromUtf8(kImFileErrorText));
}
