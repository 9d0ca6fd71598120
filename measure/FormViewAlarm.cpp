// The alarm-line edit 1019: the typed limit is checked when editing ends, becomes the alarm
// limit of the display and of AlarmUp.ccz, and the verdict shown is judged again against it.
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

#include <algorithm>

#include "common/AlarmLimitFile.h"
#include "common/Compensation.h"
#include "common/DisplaySettings.h"
#include "common/RunResults.h"
#include "measure/CKesmarFormView.h"
#include "measure/RunValues.h"
#include "platform/DataExchange.h"
#include "platform/MessageBoxes.h"
#include "platform/TimerHub.h"

namespace {

bool RowFails(const float* row, float limitDbm)
{
    if (!row)
        return false;
    return std::any_of(row, row + CurveStore::kPoints,
                       [limitDbm](float v) { return LevelFails(v, limitDbm); });
}

// Whether a value the verdict covers lies above the alarm line: every sweep of a sweep run in
// both directions, the earlier runs of a data-replace series, or the level curve of a fixed run.
bool StoredValuesFail(const CurveStore& store)
{
    if (g_bWarningOn != 0)
        return false;
    const float limit = EffectiveLimit(g_AlarmLimit, g_DbcMode == 1, g_DbcReference);
    const std::vector<float> values = RunValues::HighestPerSlot(store);
    if (std::any_of(values.begin(), values.end(), [limit](float v) { return LevelFails(v, limit); }))
        return true;
    const int last = std::clamp(finish_swp_tms, 0, CurveStore::kRows - 1);
    return !IsSweepScale(fimSize) && RowFails(store.Row(CurveStore::DataUp, last), limit);
}

// Checks the alarm edit each time the operator leaves it inside the window, whether or not
// its text changed since the last check: a refused entry is shown the limit in force again,
// and the next entry, whatever it is, must be checked as well. The edit's own context menu
// belongs to the editing. Another window taking the focus (another program clicked, a dialog
// opening) or a menu of the window ends the editing of what was typed: the window may come
// back by a click on another control, which leaves the field without losing the focus again,
// and what the menu's command or the dialog does to the limit starts from the typed one.
class AlarmFocusWatch : public QObject {
public:
    explicit AlarmFocusWatch(CKesmarFormView& view) : QObject(&view), m_view(view) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusOut)
            return false;
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (!edit || !Ends(*edit, static_cast<QFocusEvent*>(event)->reason()))
            return false;
        // After the focus has moved: the check may show a box and set the focus back.
        QMetaObject::invokeMethod(&m_view, [view = &m_view] { view->OnKillfocusAlarmLevel(); },
                                  Qt::QueuedConnection);
        return false;
    }

private:
    // Whether the focus going away for `reason` ends the editing.
    static bool Ends(const QLineEdit& edit, Qt::FocusReason reason)
    {
        switch (reason) {
        case Qt::PopupFocusReason:
            return !OwnMenu(edit) && edit.isModified();
        case Qt::ActiveWindowFocusReason:
            return edit.isModified();
        default:
            return true;
        }
    }

    static bool OwnMenu(const QLineEdit& edit)
    {
        const QWidget* popup = QApplication::activePopupWidget();
        return popup && popup->parentWidget() == &edit;
    }

    CKesmarFormView& m_view;
};

// A text that is no number (a decimal comma included: every edition reads the point only) gets
// the number prompt every entry gives; a number beyond 0 .. -200 the limit's range text.
QString AlarmRefusal(AlarmTextCheck check, const QString& text)
{
    if (check == AlarmTextCheck::Empty)
        return QStringLiteral("告警门限不能为空！");
    if (!ParseNumberField(text))
        return NumberPrompt();
    return QStringLiteral("告警门限范围应该在 0 ~ -200 之间");
}

}  // namespace

void CKesmarFormView::WatchAlarmEditFocus()
{
    if (QWidget* edit = Control(IDC_ALARM_LEVEL))
        edit->installEventFilter(new AlarmFocusWatch(*this));
}

void CKesmarFormView::OnKillfocusAlarmLevel() { TakeAlarmEntry(); }

bool CKesmarFormView::TakeAlarmEntry()
{
    // The message box takes the focus; that must not start another check.
    ReentryGuard guard(m_inAlarmCheck);
    if (!guard)
        return false;
    auto* edit = qobject_cast<QLineEdit*>(Control(IDC_ALARM_LEVEL));
    if (!edit)
        return true;
    const AlarmText typed = CheckAlarmText(edit->text());
    if (typed.check != AlarmTextCheck::Accepted || !AlarmLimitStorable(typed.value)) {
        AfxMessageBox(AlarmRefusal(typed.check, edit->text()));
        // The limit in force stays; the edit shows it again, ready to be typed over.
        ShowAlarmLevel();
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        return false;
    }
    SetAlarmLevel(typed.value);  // the limit in force, as every other place shows it
    UpdateData(true);
    const bool inRange = m_alarmLevel <= kAlarmLevelMax && m_alarmLevel >= kAlarmLevelMin;
    g_AlarmLimit = inRange ? m_alarmLevel : 0.0f;
    g_AlarmLimitCopy = g_AlarmLimit;
    RejudgeVerdict();
    g_SettingsChanged = 1;
    WriteAlarmLimitFile(g_AlarmLimit);
    return true;
}

void CKesmarFormView::RejudgeVerdict()
{
    // A shown FAIL or PASS is judged again against the new line; a run that lost readings
    // does not pass whatever the line.
    if (!ShowsVerdict(g_nResultStatus))
        return;
    const int status = RejudgedStatus(g_nResultStatus, StoredValuesFail(m_graph.Store()), !RunIdle());
    g_nResultStatus = status == RESULT_PASS && g_bRunReadFailed != 0 ? RESULT_NONE : status;
}
