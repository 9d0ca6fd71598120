/*
 * Runs the calculator's window: the constructor creates the controls, connects them and then fills
 * in the start values, an order the lookups by id depend on. Handlers carry values between the
 * fields and the members with UpdateData or a partial exchange. The Exit button and a rejection
 * both end in done, which stops running work before the dialog closes. A filter on the whole
 * application handles Space, and painting draws the stored histogram lines.
 */
#include "mixcalc/CMixCalcDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

#include "common/SettingFiles.h"
#include "mixcalc/CAboutDlg.h"
#include "mixcalc/CalcBandTable.h"
#include "mixcalc/CalcData.h"
#include "mixcalc/FieldExchange.h"
#include "mixcalc/MixCalcImages.h"
#include "platform/TimerHub.h"
#include "platform/WinTypes.h"

namespace {

constexpr const char* kAboutEntry = "&About MixCalc...";
constexpr const char* kStartCount = "2";
constexpr const char* kStartOrder = "IM 3";
constexpr float kStartImFrom = 880.0f;
constexpr float kStartImTo = 915.0f;
constexpr int kMinCount = 2;

// A pen's line-to: the end point itself is not drawn.
void DrawLineTo(QPainter& painter, const HistLine& line)
{
    // A line without length consists of its end point alone, so nothing is drawn.
    if (line.x1 == line.x2 && line.y1 == line.y2)
        return;
    // The sign of each direction pulls the end back by one pixel: from (10, 50) to (10, 20) stepY
    // is -1 and the line stops at y = 21.
    const int stepX = (line.x2 > line.x1) - (line.x2 < line.x1);
    const int stepY = (line.y2 > line.y1) - (line.y2 < line.y1);
    painter.drawLine(line.x1, line.y1, line.x2 - stepX, line.y2 - stepY);
}

}  // namespace

CMixCalcDlg::CMixCalcDlg(QWidget* parent)
    : QDialog(parent), m_hIcon(CalcIcon())
{
    m_timers = new TimerHub([this](int id) { OnTimer(id); }, this);
    setWindowTitle(QString::fromLatin1(kMixCalcTitle));
    // A frame with a window menu and a close box, no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    CreateControls();
    ConnectControls();
    // Key events go to the child controls, so the filter sits on the application to see them
    // before they do.
    qApp->installEventFilter(this);
    OnInitDialog();
}

CMixCalcDlg::~CMixCalcDlg()
{
    qApp->removeEventFilter(this);
    // Hiding the dialog in the base destructor moves the focus, and an editable combo then
    // reports its text as chosen: nothing of this class may answer by then.
    for (const auto& [id, control] : m_controls)
        control->disconnect(this);
    // Covers a dialog that is destroyed without having gone through done.
    StopAll();
}

// Gives nullptr for an id that was not created; callers here that cast the result directly need
// the control to exist.
QWidget* CMixCalcDlg::Control(int id) const
{
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

QString CMixCalcDlg::ComboText(int id) const
{
    // The cast passes a null through, so a missing control and one that is no combo box both give
    // an empty text.
    const auto* combo = qobject_cast<const QComboBox*>(Control(id));
    return combo ? combo->currentText() : QString();
}

void CMixCalcDlg::ConnectControls()
{
    auto* band = static_cast<QComboBox*>(Control(IDC_BAND));
    auto* count = static_cast<QComboBox*>(Control(IDC_CARRIER_COUNT));
    // activated reports a choice by the user, not an index set by code. editTextChanged below also
    // reports text set by code, as OnInitDialog does.
    connect(band, &QComboBox::activated, this, [this] { OnSelchangeBand(); });
    connect(count, &QComboBox::activated, this, [this] { OnSelchangeCarrierCount(); });
    connect(count, &QComboBox::editTextChanged, this, [this] { OnEditCarrierCount(); });
    connect(static_cast<QPushButton*>(Control(IDC_CALC_IM)), &QPushButton::clicked, this,
            [this] { OnCalcImOfCarriers(); });
    connect(static_cast<QPushButton*>(Control(IDC_CALC_CARRIERS)), &QPushButton::clicked, this,
            [this] { OnCalcCarriersFromIm(); });
    connect(static_cast<QPushButton*>(Control(IDC_EXIT)), &QPushButton::clicked, this, [this] { OnOK(); });
}

void CMixCalcDlg::OnInitDialog()
{
    setWindowIcon(m_hIcon);
    auto setEditText = [this](int id, const char* text) {
        auto* combo = static_cast<QComboBox*>(Control(id));
        // Clearing the index also clears the edit text, so it must come before the new text is
        // set.
        combo->setCurrentIndex(-1);
        combo->setEditText(QString::fromUtf8(text));
    };
    setEditText(IDC_CARRIER_COUNT, kStartCount);
    setEditText(IDC_BAND, kStartBand);
    setEditText(IDC_ORDER, kStartOrder);
    m_fImFrom = kStartImFrom;
    m_fImTo = kStartImTo;
    // The result is used unchecked, so kStartBand must name a row of the band table. Just the
    // carrier limits come from that row; the IM range starts from the constants above.
    const CalcBandRow* start = FindCalcBand(QString::fromLatin1(kStartBand));
    g_nBandLow = start->carrierLow;
    g_nBandHigh = start->carrierHigh;
    Control(IDC_LOGO)->show();
    UpdateData(false);
    Control(kCarrierIds[0])->setFocus();
}

void CMixCalcDlg::OnSelchangeBand()
{
    g_strBand = ComboText(IDC_BAND);
    const CalcBandRow* band = FindCalcBand(g_strBand);
    // A name without a row leaves the limits and the range as they were, though g_strBand already
    // holds it.
    if (!band)
        return;
    g_nBandLow = band->carrierLow;
    g_nBandHigh = band->carrierHigh;
    m_fImFrom = band->imFrom;
    m_fImTo = band->imTo;
    // Only the range is written back: carriers typed since the last take-over stay as typed.
    FieldExchange dx([this](int id) { return Control(id); }, false, this);
    dx.Float(IDC_IM_FROM, m_fImFrom);
    dx.Float(IDC_IM_TO, m_fImTo);
}

void CMixCalcDlg::OnSelchangeCarrierCount()
{
    // Typed values are taken over before the edits are shown or hidden, and written back
    // afterwards.
    UpdateData(true);
    ShowCarrierEdits(LeadingInt(ComboText(IDC_CARRIER_COUNT).toLatin1()));
    UpdateData(false);
}

void CMixCalcDlg::ShowCarrierEdits(int count)
{
    // All are hidden first, so going from 5 carriers to 3 leaves no extra edits. A count outside
    // the limits leaves them all hidden.
    for (int id : kCarrierIds)
        Control(id)->hide();
    if (count < kMinCount || count > kMaxCarriers)
        return;
    for (int k = 0; k < count; ++k)
        Control(kCarrierIds[k])->show();
}

void CMixCalcDlg::OnSysCommand(int id)
{
    // The low four bits of a system command are reserved for the system and are masked off before
    // comparing.
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about(this);
        about.exec();
    }
}

void CMixCalcDlg::contextMenuEvent(QContextMenuEvent* event)
{
    // The window menu of a Linux desktop cannot take entries, so the About entry is here.
    QMenu menu(this);
    menu.addAction(QString::fromLatin1(kAboutEntry), this, [this] { OnSysCommand(IDM_ABOUTBOX); });
    menu.exec(event->globalPos());
}

void CMixCalcDlg::OnOK()
{
    // A refused field keeps the dialog open; reject skips this exchange and closes whatever the
    // fields hold.
    if (UpdateData(true))
        done(IDOK);
}

void CMixCalcDlg::reject() { done(IDCANCEL); }

void CMixCalcDlg::done(int result)
{
    StopAll();
    QDialog::done(result);
}

// Space moves on like Tab in every control and never types a blank.
bool CMixCalcDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // The window test leaves Space alone in other windows, such as the About box.
    if (key->key() != Qt::Key_Space || !widget || widget->window() != this)
        return false;
    // Shift+Space moves backwards, like Shift+Tab.
    focusNextPrevChild(!(key->modifiers() & Qt::ShiftModifier));
    return true;
}

void CMixCalcDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (m_histLines.empty())
        return;
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    // Each repaint draws the whole set again, so m_histLines has to keep its lines for as long as
    // they should show.
    for (const HistLine& line : m_histLines)
        DrawLineTo(painter, line);
}
