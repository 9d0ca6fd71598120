#pragma once
#include <QMainWindow>

#include "mixcalc/MixCalcLauncher.h"
#include <QString>

#include "common/Edition.h"
#include "common/FrameSeam.h"
#include <functional>
#include <memory>

#include "common/ShellTypes.h"
#include "results/ReportPrintJob.h"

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
// It owns the band and IM choice (FrameChoice) and serves the view through FrameSeam.
class CMainFrame : public QMainWindow, public FrameChoice, public FrameSeam {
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

    int m_skin = 0;
    QString m_curveJpgName;
    // The IM order (ImType) shown before the inter-band test took the IM choice; the
    // inter-band dialog's close returns to it.
    int m_imTypeBeforeInterBand = IMTYPE_IM3;

    // ---- What the view reaches through the seam ----
    FrameChoice& Choice() override { return *this; }
    bool ShowSavedResult(const QString& path) override { return CurrentShow(path); }
    SaveOutcome SaveHeldResult(const QString& path, const std::function<void()>& beforeAsking) override
    {
        return DataSave(path, beforeAsking);
    }
    void CloseCalculators() override { m_calculator.CloseCalculators(); }
    void DeleteCalculatorCopy() override { m_calculator.DeleteCalculatorCopy(); }
    void WithdrawMenus() override;

    // ---- Result files (shell/DataSave.cpp, shell/CurrentShow.cpp, shell/ResultCommands.cpp) ----
    static bool isFileExist(const QString& path);  // the path exists (file or folder)
    // Writes the result the view holds in the form the name asks for (".txt", ".dat",
    // ".xls"), asking first when the file exists. Failed when it was not written and the
    // operator was told; Declined when the overwrite was declined. `beforeAsking` runs before
    // the first question or message of the save.
    SaveOutcome DataSave(const QString& path, const std::function<void()>& beforeAsking = {});
    // Shows a saved result file (".dat", ".txt", ".xls") in the view as if just measured;
    // false when it could not be read. Either way nothing shown stays from the file before.
    bool CurrentShow(QString path);
    void OnStoreData();    // 32841
    void OnSaveXls();      // 33015
    void OnLoadData();     // 32863
    void OnAutoSave();     // 32966
    bool OnUpdateAutoSave() const;
    void OnEditComments();  // 57609
    // ---- end of the result files ----

    // ---- Reports and printing (shell/ReportCommands.cpp) ----
    void OnSaveReportPdf();   // 57603
    void OnSaveReportBmp();   // 32825
    void OnSaveReportJpg();   // 32884
    void OnSaveCurveOnly();   // 32898
    void OnImportLogo();      // 32849
    void OnReportLanguage();  // 57606
    void OnDirectPrint();     // 57607
    void OnPrintPreview();    // 32848
    // One page of the report picture on the system's default printer; nothing without one.
    // The printer look-up and the job run off the window's thread (ReportPrintJobs): the
    // command returns at once, and its outcome is told when it comes, or when the bound passes.
    void PrintReport(bool freshPicture = true);
    // Where PrintReport prints (the look-up runs on the job's thread): tests hand in a printer
    // that writes a PDF file, a queue of a print server they play, or a look-up that blocks; an
    // empty source is the system's default printer.
    using PrinterSource = PrinterLookup;
    void SetPrinterSource(PrinterSource source) { m_printerSource = std::move(source); }
    ReportPrintJobs& PrintJobs() { return *m_printJobs; }
    // ---- end of the reports ----

    // ---- Band selection and measuring configuration (shell/BandCommands.cpp,
    // shell/ConfigCommands.cpp, shell/ImSetupLoaders.cpp) ----
    // The band menu's select commands (ID_EGSM_SEL ...), one routine driven by each
    // command's record.
    void OnBandCommand(int commandId);
    // Clears the view's measurement data and runs the band's hardware set-up.
    void ResetMeasurementView();
    void OnFixedFreqMode();     // 32796
    void OnSweepMode();         // 32797
    void OnSpectrumMode();      // 32988
    void OnImOrder(int imType);  // OnIm3 .. OnIm11: 32794, 32793, 32795, 32823, 33003
    void OnReflection();        // 32810
    void OnTransmission();      // 32811
    // The measuring mode, port mode and display unit the frame took from the settings folder,
    // shown in its new working view as their commands would have left it (after the view's
    // start-up has read the run settings that the repetition text names).
    void ShowStartFlags(CKesmarFormView& view);
    void OnInternalReceiver();  // 32842
    void OnExternalReceiver();  // 32843
    void OnInterBandTest();     // 32975
    void OnStartStopMeas();     // 32949
    // Loaders of the IM order commands, order 3 .. 11.
    void SelectImNumber(int imOrder);
    void LoadBandImSetup(int imOrder);
    // ---- end of the band selection and measuring configuration ----

    // ---- Settings dialog launchers (shell/SettingsLaunchers.cpp) ----
    void OnAlarmLimit();            // 32826
    void OnMarkerGroup(int marker);  // 32771, 32772, 32773: marker 0 .. 2
    void OnLineLossSetup();         // 32941
    void OnPowerCompensation();     // 33026
    void OnRxLossCompensation();    // 33027
    void OnCustomResolution();      // 32874
    void OnSweepGroupMore();        // 32910 "更多..."
    void OnPowerCalc();             // 32953
    void OnYAxisRange();            // 32812
    void OnMeasModeSetup();         // 32854
    void OnFileSuffix();            // 33013
    void OnXlsTemplate();           // 33019
    void OnDutSerial();             // 33028
    // ---- end of the settings dialog launchers ----
    // ---- Display and option commands (shell/DisplayCommands.cpp) ----
    void OnDbmDbc();             // 32827
    void OnSerialNumberField();  // 32798
    void OnSkinVivid();          // 32832
    void OnSkinBlueGray();       // 32833
    void OnSkinDynamic();        // 32834
    void OnHistogram();          // 32846
    // The layout commands (codes 0 .. 8: 32873, 32867 .. 32871, 32866, 32951); the custom
    // size's launcher (OnCustomResolution) applies code 7 after its dialog.
    void ApplyLayoutCode(int code);
    bool RefuseLayoutChange();  // true (after its message) during a run or a stop not yet answered
    void OnImageOnly();          // 32872
    void OnAlarmOnOff();         // 32885
    void OnAlarmStampOnOff();    // 32886
    void OnVolume(int beepFreq);  // 32876 .. 32879: 2200, 1500, 500, 0 Hz
    void OnUnderAlarmBeep();     // 32954
    void OnSweepGroup(int group);  // 32900 .. 32909: groups 1 .. 10
    void OnShowDeviceSerial();   // 32943
    void OnShowDeviceName();     // 33025
    // ---- end of the display and option commands ----

    // ---- Editions, configuration snapshots, tool launchers, user modes
    // (shell/EditionCommands.cpp, shell/AccessCommands.cpp) ----
    void OnLanguage(Language language);  // 32980, 32981, 32982
    bool OnUpdateLanguage(Language language) const;  // ticks the running edition
    void OnSaveConfig();     // 32961
    void OnImportConfig();   // 32960
    void OnImportRxLoss();   // 32946
    void OnHandbook();       // 32805
    void OnUpgrade(int commandId);  // 32955, 32956, 32957
    void OnUserModeEnable();        // 32974
    void OnAppAbout();              // 57664
    // The language commands and the import let go of the analyzer first (no run starts from
    // then on; its tones go off on the wire and are answered), then close its port and the
    // receivers before the next program takes them, and start it. When it does not start,
    // the port, the sender and the receivers are opened again, `failed` runs and this program
    // runs on. The hand-over ends after the tones' replies, on the view's shut-down timer.
    void HandOverTo(const QString& program, const QStringList& arguments, std::function<void()> failed = {});
    // ---- end of the editions and user modes ----
    // The band power launchers, OnAmpsSetup .. OnWcsSetup (shell/PowerDialogLaunchers.cpp):
    // one routine for the band's command; the dialog's result (IDOK, IDCANCEL; 0 when it
    // could not run, or when the command was refused).
    int OnBandPowerSetup(int band);

protected:
    void closeEvent(QCloseEvent* event) override;
    // The window system destroyed the main window under the program (a force-quit of the
    // window): the program takes its exit road without asking and ends.
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void BuildMainMenu();
    void BindAccelerators();
    bool CreateToolBar();
    bool CreateStatusBar();
    void UpdateToolBarTicks();
    void RegisterResultCommands();
    void RegisterReportCommands();
    void ReloadSkin();
    // The save after the question: DataSave's steps from the frame and view check on.
    bool WriteResultFile(const QString& path, const std::function<void()>& beforeAsking = {});
    void SaveChosenResult(const QString& chosen);
    void RegisterToolCommands();
    void RegisterBandCommands();
    void RegisterConfigCommands();
    void RegisterSettingsLaunchers();
    void RegisterEditionCommands();
    void RegisterAccessCommands();
    void RegisterDisplayCommands();
    void ToggleSkin(int skin);
    void PlaceSkinnedWindow();
    void RegisterPowerDialogCommands();
    void OnMixCalc();
    void OnRsAnalyzerSetup();

    ActionTable* m_actions;
    QStatusBar* m_wndStatusBar = nullptr;
    QToolBar* m_wndToolBar = nullptr;
    QTimer* m_toolBarTicks = nullptr;
    CKesmarFormView* m_activeView = nullptr;
    MixCalcLauncher m_calculator;
    PrinterSource m_printerSource;
    ReportPrintJobs* m_printJobs = nullptr;  // a child of the frame
};

// The application's main window and the frame's active view, as the rest of the program
// reaches them; null while there is none.
CMainFrame* MainFrame();
CKesmarFormView* ActiveFormView();

// An event of the window system that says `window` was destroyed (an X11 DestroyNotify).
bool IsDestroyNotifyOf(const QByteArray& eventType, const void* message, WId window);

// Asked from outside to end (a termination signal, the main window destroyed): the working
// view's exit road without questions; with no view, the quit at once.
void EndOnRequest();
// Whether an end was asked for while there was no working view yet (during the login at
// start-up): the start-up then ends with the exit's status before the main window shows.
// ForgetEndRequest: a new start.
bool EndRequestedBeforeTheView();
void ForgetEndRequest();
