// Layout of the measurement panel, the size handler and the layout timer (timer 8).
#include <QGuiApplication>
#include <QMainWindow>
#include <QResizeEvent>
#include <QScreen>

#include "common/AccessModes.h"
#include "common/DisplaySettings.h"
#include "common/InstrumentLinkState.h"
#include "common/NumberFormat.h"
#include "measure/CKesmarFormView.h"
#include "measure/FormLayout.h"
#include "measure/FormPictures.h"
#include "measure/SettingFileChecks.h"
#include "platform/Skin.h"

namespace {

const QColor kPanelBackground(125, 105, 120);
constexpr int kSizeRestored = 0;  // size type of a plain resize
// The start-up's settings are told together: after the analyzer dialogue, or after 8 s of
// layout ticks when no analyzer answers (the port scan runs every two seconds).
constexpr int kStartUpDialogueDone = 6;
constexpr int kStartUpQuietTicks = 80;

QSize PrimaryScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}

// The height of the main window that the view does not take: the menu, tool and status bars
// and the window's frame (the layout sizes the window with its frame). A window that is not
// shown has not laid its bars out yet; the layout's own figure stands.
int BarsHeight(const QWidget& view)
{
    const QWidget* mainWindow = view.window();
    if (mainWindow == &view)
        return 0;
    if (!mainWindow->isVisible())
        return kLayoutBarsHeight;
    return mainWindow->frameGeometry().height() - view.height();
}

}  // namespace

bool CKesmarFormView::FactoryPanelShown() const
{
    return ControlCaption(IDC_FATIGUE_PANEL) != QStringLiteral("测试")
           || ControlCaption(IDC_CAL_PANEL) != QStringLiteral("校准");
}

void CKesmarFormView::LayoutControls()
{
    if (FactoryPanelShown())
        return;
    kResolutionFile.write(CFormatBytes("%d", g_nLayout));

    LayoutRequest request;
    request.code = g_nLayout;
    request.screen = PrimaryScreenSize();
    if (IsCustomLayoutCode(g_nLayout)) {
        if (const std::optional<QByteArray> text = kResolutionCustomFile.readIfOpened())
            request.custom = ParseCustomSize(*text);
    }
    request.firstLayout = g_bLayoutDone == 0;
    g_bLayoutDone = 1;
    request.imageOnly = g_bImageOnly != 0;
    request.fileStripShown = g_bFileStripShown != 0;
    request.running = m_btnStartStop->text() == QStringLiteral("停止测量");
    request.barsHeight = BarsHeight(*this);

    const FormLayout layout = ComputeFormLayout(request);
    g_bCompactLayout = layout.compact ? 1 : 0;
    ApplyLayout(layout);

    m_bkBrush = QBrush(kPanelBackground);
    update();
    g_bTrackCustomSize = 1;
    m_graph.update();
}

void CKesmarFormView::ApplyLayout(const FormLayout& layout)
{
    // Moving the window resizes the view; that resize is the layout's own, not the user's.
    m_applyingLayout = true;
    for (const auto& [id, rect] : layout.controls) {
        if (QWidget* control = Control(id))
            control->setGeometry(rect.ToQRect());
    }
    for (int id : layout.onTop) {
        if (QWidget* control = Control(id))
            control->raise();
    }
    m_graph.Renderer().SetCoveredRight(layout.curveCoveredRight);
    SetOwnFont(m_btnStartStop, layout.startFont == StartButtonFont::Label ? m_fontLabel : m_fontText);
    if (auto* picture = dynamic_cast<PictureButton*>(m_btnStartStop))
        picture->SetPicture(layout.startPicture);
    MoveMainWindow(layout.mainWindow.ToQRect());
    m_applyingLayout = false;
}

void CKesmarFormView::MoveMainWindow(const QRect& rect)
{
    QWidget* mainWindow = window();
    // The layout gives the outer rectangle; the window manager adds its frame around ours.
    const QSize frame = mainWindow->frameGeometry().size() - mainWindow->geometry().size();
    m_layoutWindowSize = (rect.size() - frame).expandedTo(QSize(1, 1));
    mainWindow->move(rect.topLeft());
    mainWindow->resize(m_layoutWindowSize);
}

void CKesmarFormView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The layout's own moves come back here (at once or later from the window manager);
    // taking them for the user's choice would record a size and lay out again, without end.
    if (m_applyingLayout || window()->size() == m_layoutWindowSize)
        return;
    OnSize(kSizeRestored, event->size().width(), event->size().height());
}

void CKesmarFormView::OnSize(int /*type*/, int cx, int cy)
{
    // The view does not scroll, so the framework's own size handling has nothing to do.
    const QSize adjusted = AdjustedViewSize(cx, cy);
    if (g_bTrackCustomSize == 0)
        return;
    const CustomSizeChoice choice = ChooseCustomSize(adjusted, PrimaryScreenSize());
    if (choice.recorded)
        kResolutionCustomFile.write(
            CFormatBytes("%4d%4d", choice.recorded->width(), choice.recorded->height()));
    g_nLayout = choice.layoutCode;
    LayoutControls();
}

void CKesmarFormView::OnLayoutTimer()
{
    ReentryGuard guard(m_inLayoutTimer);
    if (!guard)
        return;
    if (g_bOperatorMode) {
        // Operator mode has no menus; the accelerators stay with the main window's actions.
        g_bOperatorMode = 0;
        if (auto* mainWindow = qobject_cast<QMainWindow*>(window())) {
            if (QWidget* menu = mainWindow->menuWidget())
                menu->hide();
        }
        if (FrameSeam* frame = Frame())
            frame->WithdrawMenus();
    }
    if (m_connectHold == 1 && m_MSComm.GetPortOpen())
        m_MSComm.SetPortOpen(false);
    if (m_connectHold > 0)
        --m_connectHold;
    RefreshMarkers();
    if (g_bLayoutDone == 0) {
        if (const std::optional<QByteArray> text = kResolutionFile.readIfOpened())
            g_nLayout = LeadingInt(*text);
        LayoutControls();
    }
    // Last, so that what the first layout could not store is named in the same box; and only
    // once the start-up has had its time (its dialogue done, or the quiet time past), so that
    // one box names what the whole start-up could not store.
    if (m_layoutTicks < kStartUpQuietTicks)
        ++m_layoutTicks;
    if (g_init >= kStartUpDialogueDone || m_layoutTicks >= kStartUpQuietTicks)
        ReportUnusableSettings();
}
