#pragma once
#include <QMainWindow>

#include "mixcalc/MixCalcLauncher.h"
#include <QString>

#include "common/ShellTypes.h"

class ActionTable;
class CKesmarFormView;
class QCloseEvent;
class QStatusBar;
class QTimer;
class QToolBar;

// The program's one top-level window: caption, main menu, toolbar, status bar and the
// working measurement view filling the client area. Its commands live in the action table;
// each command's handler comes with the subsystem that owns it. Closing the window does not
// close it: it hands over to the view's exit, which ends the program through the quit.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // Restores the measuring mode, reflection or transmission, display unit and histogram
    // flag from their setting files.
    CMainFrame();
    ~CMainFrame() override;

    // Caption, menu and accelerators of resource 128, then OnCreate. False when the window
    // could not be created.
    bool LoadFrame();

    int OnCreate();         // 0, or -1 to cancel the creation
    bool OnCreateClient();  // false when the working view could not be made
    void OnClose();

    CKesmarFormView* GetActiveView() const { return m_activeView; }
    ActionTable& Actions() const { return *m_actions; }
    QStatusBar* StatusBar() const { return m_wndStatusBar; }
    QToolBar* ToolBar() const { return m_wndToolBar; }
    // The calculator processes this program started; the exit closes exactly these.
    MixCalcLauncher& Calculator() { return m_calculator; }

    int m_bandIndex = BAND_NONE;
    int m_imType = IMTYPE_IM3;
    int m_reflTrans = PORT_REFLECTION;  // also when reftrans.ccz cannot be opened at all
    int m_skin = 0;
    QString m_curveJpgName;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMainMenu();
    void BindAccelerators();
    bool CreateToolBar();
    bool CreateStatusBar();
    void UpdateToolBarTicks();
    void RegisterToolCommands();
    void OnMixCalc();

    ActionTable* m_actions;
    QStatusBar* m_wndStatusBar = nullptr;
    QToolBar* m_wndToolBar = nullptr;
    QTimer* m_toolBarTicks = nullptr;
    CKesmarFormView* m_activeView = nullptr;
    MixCalcLauncher m_calculator;
};

// The application's main window and the frame's active view, as the rest of the program
// reaches them; null while there is none.
CMainFrame* MainFrame();
CKesmarFormView* ActiveFormView();
