#include "shell/CMainFrame.h"

#include "results/ReportPrintJob.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <cstdint>
#include <vector>

#include "common/AccessModes.h"
#include "common/Edition.h"
#include "common/SettingFiles.h"
#include "common/ShellSettings.h"
#include "measure/CKesmarFormView.h"
#include "platform/ActionTable.h"
#include "shell/CommandIds.h"
#include "shell/EditionImage.h"
#include "shell/FrameResources.h"
#include "shell/StartFlags.h"

namespace {

// The caption of resource 128 is followed by 178 blanks there; a Linux title bar would only
// show them as a long empty tail, so the caption is the text alone.
constexpr const char* kFrameCaption = "ZOL: VELTRAND";
constexpr int kToolBarButtonWidth = 48;
constexpr int kToolBarButtonHeight = 17;
// The toolbar's pressed buttons follow the commands' update handlers, as an idle update does.
constexpr int kToolBarTickMs = 200;
constexpr const char* kLockIndicators[] = {"Caps", "Num", "Scrl"};

// The head of an X11 DestroyNotify event as the xcb connection delivers it.
constexpr std::uint8_t kXcbDestroyNotify = 17;
struct XcbDestroyNotify {
    std::uint8_t responseType;
    std::uint8_t pad;
    std::uint16_t sequence;
    std::uint32_t event;
    std::uint32_t window;
};

CMainFrame* g_mainFrame = nullptr;

}  // namespace

CMainFrame* MainFrame() { return g_mainFrame; }

CKesmarFormView* ActiveFormView()
{
    return g_mainFrame ? g_mainFrame->GetActiveView() : nullptr;
}

CMainFrame::CMainFrame() : m_actions(new ActionTable(this)), m_printJobs(new ReportPrintJobs(this))
{
    if (!g_mainFrame)
        g_mainFrame = this;
    RegisterFrame(this);
    m_skin = g_nStartSkin;
    ReadStartFlags(m_reflTrans);
}

CMainFrame::~CMainFrame()
{
    if (g_mainFrame == this)
        g_mainFrame = nullptr;
    UnregisterFrame(this);
}

bool CMainFrame::LoadFrame()
{
    setWindowTitle(QString::fromLatin1(kFrameCaption));
    BuildMainMenu();
    BindAccelerators();
    m_actions->SetHandler(ID_APP_EXIT, [this] { close(); });
    RegisterToolCommands();
    RegisterBandCommands();
    RegisterConfigCommands();
    RegisterSettingsLaunchers();
    RegisterDisplayCommands();
    RegisterPowerDialogCommands();
    RegisterResultCommands();
    RegisterEditionCommands();
    RegisterAccessCommands();
    RegisterReportCommands();
    return OnCreate() != -1;
}

int CMainFrame::OnCreate()
{
    SetSystemDrive();
    if (!OnCreateClient())
        return -1;
    if (!CreateToolBar() || !CreateStatusBar())
        return -1;
    // The operator's login takes the menus before the window shows: no click or Alt key before
    // the view's first layout tick reaches them. The toolbar is there, so its commands stay.
    if (g_bOperatorMode)
        WithdrawMenus();
    DeleteEditionCopies();
    RefreshProgramFile();
    return 0;
}

bool CMainFrame::OnCreateClient()
{
    // One working view: it does the one-time work of the first creation and its start-up,
    // then becomes the active view over the whole client area.
    auto* view = new CKesmarFormView(this);
    view->Create();
    view->OnInitialUpdate();
    ShowStartFlags(*view);
    m_activeView = view;
    setCentralWidget(view);
    view->show();
    return true;
}

void CMainFrame::OnClose()
{
    if (m_activeView)
        m_activeView->OnExit();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // The window closes only through the exit sequence's quit.
    event->ignore();
    OnClose();
}

bool CMainFrame::nativeEvent(const QByteArray& eventType, void* message, qintptr* result)
{
    // At once: the close event the window system sends after it must find the exit under way,
    // not ask its questions in a window that is gone.
    if (testAttribute(Qt::WA_WState_Created) && IsDestroyNotifyOf(eventType, message, winId()))
        EndOnRequest();
    return QMainWindow::nativeEvent(eventType, message, result);
}

bool IsDestroyNotifyOf(const QByteArray& eventType, const void* message, WId window)
{
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto* event = static_cast<const XcbDestroyNotify*>(message);
    return (event->responseType & 0x7f) == kXcbDestroyNotify && event->window == window;
}

namespace {

bool g_endRequestedBeforeTheView = false;

}  // namespace

void EndOnRequest()
{
    if (CKesmarFormView* view = ActiveFormView()) {
        view->ExitWithoutAsking();
        return;
    }
    g_endRequestedBeforeTheView = true;
    QuitProgram();
}

bool EndRequestedBeforeTheView() { return g_endRequestedBeforeTheView; }

void ForgetEndRequest() { g_endRequestedBeforeTheView = false; }

void CMainFrame::BuildMainMenu()
{
    std::vector<QMenu*> open;
    for (const MenuRow& row : MainMenuRows()) {
        switch (row.kind) {
        case MenuRowKind::Popup: {
            const QString text = QString::fromUtf8(row.text);
            QMenu* menu = open.empty() ? menuBar()->addMenu(text) : open.back()->addMenu(text);
            m_actions->AttachMenu(menu);
            open.push_back(menu);
            break;
        }
        case MenuRowKind::EndPopup:
            open.pop_back();
            break;
        case MenuRowKind::Separator:
            open.back()->addSeparator();
            break;
        case MenuRowKind::Item:
            if (!ExternalReceiverBuilt() && ExternalReceiverItem(row.id))
                break;
            m_actions->SetText(row.id, QString::fromUtf8(row.text));
            m_actions->SetPrompt(row.id, PromptFromMenuText(row.text), PromptFromMenuText(row.text));
            open.back()->addAction(m_actions->Action(row.id));
            if (row.id == ID_LANG_CHINESE && CurrentEdition().language == LANG_GERMAN) {
                m_actions->SetText(kGermanLanguageItem.id, QString::fromUtf8(kGermanLanguageItem.text));
                m_actions->SetPrompt(kGermanLanguageItem.id, PromptFromMenuText(kGermanLanguageItem.text),
                                     PromptFromMenuText(kGermanLanguageItem.text));
                open.back()->addAction(m_actions->Action(kGermanLanguageItem.id));
            }
            break;
        }
    }
    // The commands without a menu item exist all the same, so they can be given handlers.
    for (int id : {ID_AWS_SEL, ID_LANG_GERMAN, ID_LINE_LOSS_SETUP})
        m_actions->Action(id);
}

void CMainFrame::BindAccelerators()
{
    for (const Accelerator& accelerator : Accelerators())
        m_actions->SetAccelerator(accelerator.id, AcceleratorKeys(accelerator));
}

void CMainFrame::WithdrawMenus()
{
    if (menuWidget())
        menuWidget()->hide();
    m_actions->WithdrawMenus();
}

bool CMainFrame::CreateToolBar()
{
    m_wndToolBar = new QToolBar(this);
    m_wndToolBar->setObjectName(QStringLiteral("ToolBar128"));
    m_wndToolBar->setMovable(true);
    m_wndToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_wndToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const ToolBarButton& button : ToolBarButtons()) {
        if (button.id == 0) {
            m_wndToolBar->addSeparator();
            continue;
        }
        QAction* action = m_actions->Action(button.id);
        action->setIconText(QString::fromUtf8(button.shortName));
        m_wndToolBar->addAction(action);
        if (QWidget* widget = m_wndToolBar->widgetForAction(action))
            widget->setMinimumSize(kToolBarButtonWidth, kToolBarButtonHeight);
    }
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);

    m_toolBarTicks = new QTimer(this);
    connect(m_toolBarTicks, &QTimer::timeout, this, &CMainFrame::UpdateToolBarTicks);
    m_toolBarTicks->start(kToolBarTickMs);
    return true;
}

bool CMainFrame::CreateStatusBar()
{
    m_wndStatusBar = new QStatusBar(this);
    for (const char* indicator : kLockIndicators) {
        // Qt does not tell the lock keys' state, so the indicators show their names greyed.
        auto* pane = new QLabel(QString::fromLatin1(indicator), m_wndStatusBar);
        pane->setObjectName(QString::fromLatin1(indicator));
        pane->setEnabled(false);
        m_wndStatusBar->addPermanentWidget(pane);
    }
    setStatusBar(m_wndStatusBar);
    return true;
}

void CMainFrame::UpdateToolBarTicks()
{
    for (const ToolBarButton& button : ToolBarButtons())
        if (button.id != 0)
            m_actions->Update(button.id);
}
