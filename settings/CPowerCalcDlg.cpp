#include "settings/CPowerCalcDlg.h"

#include <QLabel>
#include <QLineEdit>

#include "common/SettingFiles.h"
#include "platform/DataExchange.h"
#include "settings/SettingsRules.h"

namespace {

// The whole entry as a number, read as every number field reads; a text that is no number
// ("46,5", "30dBm", "abc") has none, and so no conversion.
std::optional<double> TextValue(const QString& text) { return ParseNumberField(text); }

// The conversion of an entry, none when the entry is no number.
template <typename Convert>
std::optional<PowerValues> ConvertedEntry(const QString& text, unsigned zo, Convert convert)
{
    const std::optional<double> value = TextValue(text);
    return value ? convert(*value, zo) : std::nullopt;
}

}  // namespace

CPowerCalcDlg::CPowerCalcDlg(QWidget* parent) : SmallDialog("Calculate", parent)
{
    AddEdit(IDC_DBM, QStringLiteral("dBm"));
    AddText(0, QStringLiteral("<-->"))->setEnabled(false);
    AddEdit(IDC_MW, QStringLiteral("Power (mW)"));
    AddText(0, QStringLiteral("<-->"))->setEnabled(false);
    AddEdit(IDC_MV, QStringLiteral("mV"));
    AddEdit(IDC_ZO, QStringLiteral("Zo="), QStringLiteral("Ohm"));
    const struct {
        int id;
        void (CPowerCalcDlg::*handler)();
    } edits[] = {{IDC_DBM, &CPowerCalcDlg::OnChangeDbm},
                 {IDC_MW, &CPowerCalcDlg::OnChangeMw},
                 {IDC_MV, &CPowerCalcDlg::OnChangeMv},
                 {IDC_ZO, &CPowerCalcDlg::OnChangeZo}};
    for (const auto& edit : edits) {
        auto* control = qobject_cast<QLineEdit*>(Control(edit.id));
        const auto handler = edit.handler;
        connect(control, &QLineEdit::textChanged, this, [this, handler] { (this->*handler)(); });
    }
    RefuseOnLeaving(IDC_ZO);
    // The labels are greyed.
    for (QLabel* label : findChildren<QLabel*>())
        label->setEnabled(false);
}

void CPowerCalcDlg::DoDataExchange(DataExchange& dx)
{
    dx.Text(IDC_MW, m_strMw);
    dx.Text(IDC_DBM, m_strDbm);
    dx.Text(IDC_MV, m_strMv);
    dx.Unsigned(IDC_ZO, m_nZo, kMinZo, kMaxZo);
}

// The values follow the typing: a Zo being typed (empty, or on its way to its value) stops the
// conversion without a word; it is refused when the operator leaves it or presses Enter.
bool CPowerCalcDlg::TakeValues() { return TakeQuietly(); }

void CPowerCalcDlg::Take(const PowerValues& values)
{
    m_dMw = values.mw;
    m_dDbm = values.dbm;
    m_dMv = values.mv;
}

// The two fields beside the typed one show its conversion; an entry that has none (no power,
// beyond every range) empties them, so no earlier entry's result stands beside it.
void CPowerCalcDlg::ShowConversion(const std::optional<PowerValues>& values, int typedId)
{
    Take(values.value_or(PowerValues{0.0, 0.0, 0.0}));
    const struct {
        int id;
        QString* text;
        double value;
    } fields[] = {{IDC_DBM, &m_strDbm, m_dDbm}, {IDC_MW, &m_strMw, m_dMw}, {IDC_MV, &m_strMv, m_dMv}};
    for (const auto& field : fields)
        if (field.id != typedId)
            *field.text = values ? ConverterText(field.value) : QString();
    UpdateData(false);
}

void CPowerCalcDlg::OnChangeDbm()
{
    if (TakeValues())
        ShowConversion(ConvertedEntry(m_strDbm, m_nZo, FromDbm), IDC_DBM);
}

void CPowerCalcDlg::OnChangeMw()
{
    if (TakeValues())
        ShowConversion(ConvertedEntry(m_strMw, m_nZo, FromMw), IDC_MW);
}

void CPowerCalcDlg::OnChangeMv()
{
    if (TakeValues())
        ShowConversion(ConvertedEntry(m_strMv, m_nZo, FromMv), IDC_MV);
}

void CPowerCalcDlg::OnChangeZo()
{
    if (!TakeValues())
        return;
    // Without a power (an entry with no result) there is no voltage either.
    const std::optional<double> mv = MvAcross(m_dMw, m_nZo);
    m_dMv = mv.value_or(0.0);
    m_strMv = mv ? ConverterText(m_dMv) : QString();
    UpdateData(false);
}
