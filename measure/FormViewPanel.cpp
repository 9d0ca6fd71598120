// The panel's small handlers: the wiring of buttons and edits, what the curve control reads
// of the view, the y-range buttons with their repeat (timer 9), the paint, the display-only
// status edits, the measuring-mode label and the compensation line.
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/Compensation.h"
#include "common/DisplaySettings.h"
#include "common/FrameSeam.h"
#include "common/RunResults.h"
#include "measure/CKesmarFormView.h"
#include "measure/FormPictures.h"
#include "measure/PanelState.h"
#include "platform/Translate.h"

namespace {

constexpr int kYRangeRepeatPeriodMs = 100;
const QString kIdleCaption = QStringLiteral("启动测量");
const QString kFixedModeText = QStringLiteral("点频模式");
const QString kSweepModeText = QStringLiteral("扫频模式");
const QString kSecondsUnit = QStringLiteral("秒");
const QString kMHzUnit = QStringLiteral("MHz");

struct YRangeButton {
    int id;
    int state;
};
constexpr YRangeButton kYRangeButtons[] = {
    {IDC_Y_BOTTOM_MINUS, YREPEAT_RAISE_BOTTOM},
    {IDC_Y_BOTTOM_PLUS, YREPEAT_LOWER_BOTTOM},
    {IDC_Y_TOP_MINUS, YREPEAT_LOWER_TOP},
    {IDC_Y_TOP_PLUS, YREPEAT_RAISE_TOP},
};

// Edits that only show their member: typing into them is undone at once.
constexpr int kDisplayOnlyEdits[] = {IDC_REFL_TRANS, IDC_BAND, IDC_IM_ORDER,
                                     IDC_MODEL_DESC, IDC_REPEAT, IDC_COMP_STATUS};

// What is typed into an edit that only shows its member is no entry: no showing keeps it.
void ForgetTyping(const CKesmarFormView& view, int id)
{
    if (auto* edit = qobject_cast<QLineEdit*>(view.Control(id)))
        edit->setModified(false);
}

// The six up/down sweep boxes of the markers and their frequency-or-time unit labels.
constexpr int kSweepBoxes[] = {IDC_MARKER1_UP, IDC_MARKER1_DOWN, IDC_MARKER2_UP,
                               IDC_MARKER2_DOWN, IDC_MARKER3_UP, IDC_MARKER3_DOWN};
constexpr int kMarkerUnitLabels[] = {IDC_MARKER1_MHZ, IDC_MARKER2_MHZ, IDC_MARKER3_MHZ};

void StopYRangeRepeat(CKesmarFormView& view)
{
    g_nYRangeRepeat = YREPEAT_NONE;
    view.Timers().KillTimer(TimerId::YRangeRepeatTimer);
}

// A step button's press: the same button again stops the repeat; another one takes over the
// direction and keeps the running timer.
void PressYRangeButton(CKesmarFormView& view, int state)
{
    if (g_nYRangeRepeat == state) {
        StopYRangeRepeat(view);
        return;
    }
    const bool wasIdle = g_nYRangeRepeat == YREPEAT_NONE;
    g_nYRangeRepeat = state;
    if (wasIdle)
        view.Timers().SetTimer(TimerId::YRangeRepeatTimer, kYRangeRepeatPeriodMs);
}

template <typename Edit, typename Handler>
void OnTextChanged(QWidget* control, QObject* context, Handler handler)
{
    if (auto* edit = qobject_cast<Edit*>(control))
        QObject::connect(edit, &Edit::textChanged, context, handler);
}

}  // namespace

void CKesmarFormView::ConnectPanelHandlers()
{
    m_graph.SetHost(this);
    auto click = [this](int id, auto handler) {
        if (auto* button = qobject_cast<QAbstractButton*>(Control(id)))
            connect(button, &QAbstractButton::clicked, this, handler);
    };
    click(IDC_Y_RESET, [this] { OnResetYRange(); });
    for (const YRangeButton& b : kYRangeButtons)
        click(b.id, [this, state = b.state] { PressYRangeButton(*this, state); });
    for (int id : kDisplayOnlyEdits) {
        OnTextChanged<QLineEdit>(Control(id), this, [this] { OnUpdateStatusEdit(); });
        if (auto* edit = qobject_cast<QLineEdit*>(Control(id)))
            MarkShowOnly(edit);
    }
    OnTextChanged<QLineEdit>(Control(IDC_MODE), this, [this] { OnUpdateModeText(); });
    OnTextChanged<QPlainTextEdit>(Control(IDC_RESULT), this, [this] { OnUpdateEdit1022(); });
    OnTextChanged<QLineEdit>(Control(IDC_DUT_SERIAL), this, [this] { OnUpdateEdit1151(); });
    ConnectPanelEntries();
    ConnectMarkerHandlers();
    WatchAlarmEditFocus();
    InstallPanelEventFilter();
    ApplyPanelColours();
}

// ---- what the curve control reads ----

int CKesmarFormView::SelectedBand() const
{
    FrameSeam* frame = Frame();
    return frame ? frame->Choice().m_bandIndex : BAND_NONE;
}

bool CKesmarFormView::RunIdle() const { return ControlCaption(IDC_START_STOP) == kIdleCaption; }

QString CKesmarFormView::WorstLevelText() const { return m_worstLevelText; }

// ---- y range ----

void CKesmarFormView::OnResetYRange()
{
    m_hwInitLog.clear();
    StopYRangeRepeat(*this);
    g_YAxisTop = kYRangeResetTop;
    g_YAxisBottom = kYRangeResetBottom;
    // A PASS stays; a FAIL or an error stamp goes with the old range.
    if (g_nResultStatus != RESULT_PASS)
        g_nResultStatus = RESULT_NONE;
    m_graph.update();
    UpdateData(false);
}

void CKesmarFormView::OnRaiseYBottom() { PressYRangeButton(*this, YREPEAT_RAISE_BOTTOM); }
void CKesmarFormView::OnLowerYBottom() { PressYRangeButton(*this, YREPEAT_LOWER_BOTTOM); }
void CKesmarFormView::OnLowerYTop() { PressYRangeButton(*this, YREPEAT_LOWER_TOP); }
void CKesmarFormView::OnRaiseYTop() { PressYRangeButton(*this, YREPEAT_RAISE_TOP); }

void CKesmarFormView::OnYRangeRepeatTimer()
{
    if (!StepYRange(g_nYRangeRepeat, g_YAxisTop, g_YAxisBottom))
        StopYRangeRepeat(*this);
    m_graph.update();
}

// ---- paint and mouse ----

void CKesmarFormView::OnPaint()
{
    // A settings dialog has just closed (or the start-up ran): show what it changed.
    if (g_SettingsChanged == 1) {
        g_SettingsChanged = 0;
        SetAlarmLevel(g_AlarmLimit);
        UpdateData(false);
        update();
    }
    m_graph.update();
}

void CKesmarFormView::paintEvent(QPaintEvent*) { OnPaint(); }

void CKesmarFormView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void CKesmarFormView::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void CKesmarFormView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonUp();
    QWidget::mouseReleaseEvent(event);
}

// The view has no context menu; the request ends here rather than reaching the frame.
void CKesmarFormView::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

// ---- display-only edits, mode label, compensation line ----

void CKesmarFormView::OnUpdateStatusEdit()
{
    for (int id : kDisplayOnlyEdits)
        ForgetTyping(*this, id);
    UpdateData(false);
}

void CKesmarFormView::OnUpdateEdit1022()
{
    UpdateData(false);
    g_nMarkerRefresh = kMarkerRefreshNow;
}

void CKesmarFormView::OnUpdateEdit1151()
{
    UpdateData(true);
    g_bDutSerialEntered = 1;
}

void CKesmarFormView::OnUpdateModeText()
{
    ForgetTyping(*this, IDC_MODE);
    UpdateData(false);
    m_handledModeText = m_modeText;
    const bool fixed = m_modeText == kFixedModeText;
    if (!fixed && m_modeText != kSweepModeText)
        return;  // the spectrum mode leaves the marker panel as it is
    if (fixed) {
        for (int* box : {&m_marker1Up, &m_marker1Down, &m_marker2Up, &m_marker2Down,
                         &m_marker3Up, &m_marker3Down})
            *box = 0;
        UpdateData(false);
    }
    SetMarkerSweepBoxes(!fixed);
}

// Sweep data: the up/down boxes work and the markers sit at a frequency; fixed data: the boxes
// are off and the markers sit at a time.
void CKesmarFormView::SetMarkerSweepBoxes(bool sweep)
{
    for (int id : kSweepBoxes) {
        if (QWidget* box = Control(id))
            box->setEnabled(sweep);
    }
    for (int id : kMarkerUnitLabels) {
        if (auto* label = qobject_cast<QLabel*>(Control(id)))
            label->setText(sweep ? kMHzUnit : kSecondsUnit);
    }
}

void CKesmarFormView::FormatCompensationText()
{
    // Looked up for translation before the values are filled in.
    m_compStatus = CompensationText(Tr(kCompensationLineText), CompensationShown(m_power1_compensation),
                                    CompensationShown(m_power2_compensation), CompensationShown(m_rxLossCompText));
}
