/*
 * Lets the user edit the alarm limit and commits it only when OK accepts the entry. The
 * constructor copies the global limit into m_fLimit, DoDataExchange moves it between member and
 * edit box, and OnOK checks the raw text first, then stores, writes the file, notifies and closes.
 */
#include "settings/CAlarmLimitDlg.h"

#include "common/AlarmLimitFile.h"
#include "common/Compensation.h"
#include "common/DisplaySettings.h"
#include "platform/DataExchange.h"
#include "platform/MessageBoxes.h"
#include "platform/WinTypes.h"
#include "settings/SettingsRules.h"

namespace {

constexpr char kCaption[] = "报警设置";
constexpr char kEmptyText[] = "告警门限不能为空！";
constexpr char kRangeText[] = "告警门限范围应该在 0 ~ -200 之间";
// The unit label: three letters and four blanks.
constexpr char kDbcUnit[] = "dBc    ";
constexpr char kDbmUnit[] = "dBm    ";

// A text that is no number gets the number prompt every field of the edition gives; a number
// beyond the bounds the limit's own range text.
QString AlarmEntryRefusal(AlarmEntry check)
{
    if (check == AlarmEntry::NotNumber)
        return NumberPrompt();
    // Also reached with Accepted, when the text is a number but AlarmLimitStorable turns it down;
    // that gets the range text.
    return QString::fromUtf8(check == AlarmEntry::Empty ? kEmptyText : kRangeText);
}

}  // namespace

CAlarmLimitDlg::CAlarmLimitDlg(std::function<void()> limitSet, QWidget* parent)
    : SmallDialog(kCaption, parent), m_fLimit(g_AlarmLimit), m_limitSet(std::move(limitSet))
{
    BeginGroup(QStringLiteral("报警线"));
    AddEdit(IDC_LIMIT, QString(), QString(), 0, IDC_UNIT);
    BeginGroup(QString());
    AddOkCancel();
}

void CAlarmLimitDlg::DoDataExchange(DataExchange& dx) { dx.Float(IDC_LIMIT, m_fLimit); }

void CAlarmLimitDlg::OnInitDialog()
{
    SetControlText(IDC_UNIT, QString::fromLatin1(g_DbcMode == 1 ? kDbcUnit : kDbmUnit));
    UpdateData(false);
}

void CAlarmLimitDlg::OnOK()
{
    const AlarmEntryCheck entry = CheckAlarmEntry(ControlText(IDC_LIMIT));
    if (entry.check != AlarmEntry::Accepted || !AlarmLimitStorable(entry.value)) {
        AfxMessageBox(AlarmEntryRefusal(entry.check));
        FocusControl(IDC_LIMIT);
        return;
    }
    // Brings the typed value into m_fLimit, which the steps below store; a failed exchange leaves
    // the globals and the file untouched.
    if (!UpdateData(true))
        return;
    g_AlarmLimit = g_AlarmLimitCopy = m_fLimit;
    g_SettingsChanged = 1;
    WriteAlarmLimitFile(g_AlarmLimit);
    // Calling an empty std::function throws, and the constructor's default is empty.
    if (m_limitSet)
        m_limitSet();
    done(IDOK);
}
