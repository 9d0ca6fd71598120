// The edition commands (language), the configuration snapshots, the receive-loss import, the
// handbook and the software-upgrade pages.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "common/AtomicFile.h"
#include "common/IniFile.h"
#include "common/ExternalReceiver.h"
#include "common/InstallInfo.h"
#include "common/InstrumentLinkState.h"
#include "common/RegularFile.h"
#include "common/SettingFiles.h"
#include "common/TraceOut.h"
#include "measure/CKesmarFormView.h"
#include "measure/RxLossTable.h"
#include "measure/TimerId.h"
#include "platform/ActionTable.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/Skin.h"
#include "platform/Translate.h"
#include "results/SaveTargets.h"
#include "shell/CKesmarApp.h"
#include "shell/CMainFrame.h"
#include "shell/CommandIds.h"
#include "shell/ConfigGuards.h"
#include "shell/ConfigSnapshot.h"
#include "shell/Launcher.h"

namespace {

constexpr const char* kSaveConfigFilter = "Configure File(*.conf)|*.conf|All Files(*.*)|*.*||";
constexpr const char* kOpenConfigFilter = "config File(*.conf)|*.conf|All Files(*.*)|*.*||";
constexpr const char* kConfExtension = "conf";
constexpr const char* kRxLossDefaultName = "RxLoss.conf";
constexpr const char* kRxLossBackup = "loss.conf.bak";
constexpr const char* kHandbookName = "ZOL_Handbook.html";
constexpr const char* kConfigStartFlag = "-ConfigStart";
constexpr int kRxLossMaxRead = 4096;

constexpr const char* kSaveFailed = "failed to save config file!";
constexpr const char* kProgramMissing = "找不到程序：%1";
constexpr const char* kStartFailed = "不能启动程序：%1";
constexpr const char* kConfUnreadable = "不能读取配置文件：%1";
constexpr const char* kSnapshotMissing = "配置文件夹不存在：%1";
constexpr const char* kImportFailed = "不能导入配置文件";
constexpr const char* kImportLeftOut = "以下文件未导入（不是可导入的设置文件、不是普通文件或过大）：%1";
constexpr const char* kRxLossBadForm = "Rx 损耗补偿配置文件格式不正确：%1";
constexpr const char* kCannotSet = "不能设置";
constexpr const char* kRecordUnwritable = "不能写入安装记录：%1";
constexpr const char* kHandbookFailed = "不能打开 ZOL 手册：%1";
// The handbook is there, but the desktop has no program that shows HTML files.
constexpr const char* kHandbookNoViewer = "没有能打开 HTML 文件的程序，无法显示 ZOL 手册。手册在：%1";
constexpr const char* kUpgradeFailed = "不能打开软件升级地址：%1";
constexpr const char* kUpgradeUnset = "没有设置软件升级地址（zol.ini 的 [Upgrade] %1）";

struct LanguageCommand {
    int id;
    Language language;
};
constexpr LanguageCommand kLanguageCommands[] = {
    {ID_LANG_ENGLISH, LANG_ENGLISH},
    {ID_LANG_CHINESE, LANG_CHINESE},
    {ID_LANG_GERMAN, LANG_GERMAN},
};

struct UpgradeCommand {
    int id;
    const char* key;  // in zol.ini's [Upgrade] section
    bool mail;
};
constexpr UpgradeCommand kUpgradeCommands[] = {
    {ID_UPGRADE_EUROPE, "Europe", false},
    {ID_UPGRADE_AMERICA, "America", false},
    {ID_UPGRADE_ASIA_PACIFIC, "AsiaPacific", true},
};

char LanguageChar(Language language) { return static_cast<char>('0' + language); }

QString EditionProgramPath(Language language, bool mvk)
{
    return FindEditionProgram(QString::fromLatin1(EditionProgramName(language, mvk)));
}

// What the hand-over closed, so that a start that fails can open it again.
struct ClosedInstruments {
    bool port = false;
    int senderPeriodMs = 0;  // 0: the sender was not running
    bool receiver = false;
};

ClosedInstruments CloseInstruments(CKesmarFormView& view)
{
    ClosedInstruments closed;
    closed.receiver = g_hVisaInstr != 0 || g_hNrpSession != 0;
    view.CloseReceiverSessions();
    if (view.m_MSComm.GetPortOpen()) {
        closed.port = true;
        closed.senderPeriodMs = view.Timers().Period(TimerId::commsendTimer);
        view.m_MSComm.SetPortOpen(false);
        view.Timers().KillTimer(TimerId::commsendTimer);
    }
    return closed;
}

void ReopenInstruments(CKesmarFormView& view, const ClosedInstruments& closed)
{
    if (closed.port && !view.m_MSComm.SetPortOpen(true))
        TraceOut("port not reopened after a failed start\n");
    if (closed.port && closed.senderPeriodMs > 0)
        view.Timers().SetTimer(TimerId::commsendTimer, closed.senderPeriodMs);
    if (closed.receiver)
        view.VisaConnect();
}

// A hand-over waits until no run and no factory sequence goes on, as the launchers do, and
// is not begun while the analyzer is being let go already.
bool RefuseHandOver(const CKesmarFormView* view)
{
    return view && (view->ReleaseUnderWay() || ConfigGuards::RefuseWhileRunning(*view));
}

QString NativePath(const QString& path) { return QDir::toNativeSeparators(path); }

// Writes `text` over `path` through a temporary file, so a failed write leaves the old file.
bool ReplaceFile(const QString& path, const QByteArray& text) { return WriteFileReplacing(path, text); }

}  // namespace

void CMainFrame::RegisterEditionCommands()
{
    for (const LanguageCommand& command : kLanguageCommands) {
        const Language language = command.language;
        m_actions->SetHandler(command.id, [this, language] { OnLanguage(language); });
        m_actions->SetUpdater(command.id, [this, language] { return OnUpdateLanguage(language); });
    }
    m_actions->SetHandler(ID_SAVE_CONFIG, [this] { OnSaveConfig(); });
    m_actions->SetHandler(ID_IMPORT_CONFIG, [this] { OnImportConfig(); });
    m_actions->SetHandler(ID_IMPORT_RX_LOSS, [this] { OnImportRxLoss(); });
    m_actions->SetHandler(ID_HANDBOOK, [this] { OnHandbook(); });
    for (const UpgradeCommand& command : kUpgradeCommands)
        m_actions->SetHandler(command.id, [this, id = command.id] { OnUpgrade(id); });
}

void CMainFrame::HandOverTo(const QString& program, const QStringList& arguments, std::function<void()> failed)
{
    CKesmarFormView* view = GetActiveView();
    const auto handOver = [view, program, arguments, failed] {
        const ClosedInstruments closed = view ? CloseInstruments(*view) : ClosedInstruments{};
        if (StartProgram(program, arguments)) {
            ExitSkin();
            QuitProgram();
            return;
        }
        if (view) {
            ReopenInstruments(*view, closed);
            view->EndRelease();
            if (closed.port && g_nInitialization >= 1)
                view->ArmSettingCheck();
        }
        AfxMessageBox(Tr(kStartFailed).arg(NativePath(program)));
        if (failed)
            failed();
    };
    if (!view)
        handOver();
    else if (!view->ReleaseAnalyzer(handOver))
        TraceOut("hand-over to %s refused: the analyzer is let go already\n", qPrintable(program));
}

// Another edition's program takes over; Install_info.ccz names it for the next starts first.
// The language of the edition that runs is the one chosen already, whatever the record names.
// Nothing changes unless that program is there to be started and the record could be written.
void CMainFrame::OnLanguage(Language language)
{
    const std::optional<InstallInfo> info = ReadInstallInfo(kInstallInfoFull);
    if (!info || info->text.size() < kInstallInfoFull.width)
        return;
    if (language == CurrentEdition().language || RefuseHandOver(GetActiveView()))
        return;
    const QString program = EditionProgramPath(language, info->IsMvkVariant());
    if (!IsRunnableProgram(program)) {
        AfxMessageBox(Tr(kProgramMissing).arg(NativePath(program)));
        return;
    }
    // Replaced whole: a write that fails leaves the record as it was, and nothing starts. The
    // refusal is this command's own box: the record is no setting that holds for this run.
    const QString record = QString::fromLatin1(kInstallInfoFull.name);
    QByteArray text = info->text;
    text[kInstallLanguageChar] = LanguageChar(language);
    if (!WriteFileReplacing(SettingPath(record), text)) {
        AfxMessageBox(Tr(kRecordUnwritable).arg(NativePath(SettingPath(record))));
        return;
    }
    HandOverTo(program, {}, [record, before = info->text] { ReplaceSettingText(record, before); });
}

bool CMainFrame::OnUpdateLanguage(Language language) const { return CurrentEdition().language == language; }

// The snapshot folder and its copies come first; the .conf file that names it is written
// last, so a .conf file always names a whole snapshot.
void CMainFrame::OnSaveConfig()
{
    if (!GetActiveView())
        return;
    FileDialogRequest request;
    request.save = true;
    request.filter = FilterFromWindows(QString::fromLatin1(kSaveConfigFilter));
    const QString path = SaveTargetOfDialog(this, GetSaveFilePath(this, request), kConfExtension);
    if (path.isEmpty())
        return;

    const QString folder = CreateSnapshotFolder(SettingFolder(), SnapshotTime());
    bool saved = !folder.isEmpty() && SaveSnapshotFiles(SettingFolder(), folder);
    if (saved)
        saved = ReplaceFile(path, ConfFileText(folder));
    if (!saved) {
        if (!folder.isEmpty())
            QDir(folder).removeRecursively();
        AfxMessageBox(QString::fromLatin1(kSaveFailed));
    }
}

// The snapshot's setting files come back, then this program starts again with "-ConfigStart"
// so that the start-up keeps the one-run settings they hold. Nothing is closed unless the
// snapshot could be read and copied and the program is there to be started.
void CMainFrame::OnImportConfig()
{
    if (!GetActiveView() || RefuseHandOver(GetActiveView()))
        return;
    FileDialogRequest request;
    request.filter = FilterFromWindows(QString::fromLatin1(kOpenConfigFilter));
    const QString path = GetOpenFilePath(this, request);
    if (path.isEmpty())
        return;
    const std::optional<QString> folder = ReadConfFile(path);
    if (!folder) {
        AfxMessageBox(Tr(kConfUnreadable).arg(NativePath(path)));
        return;
    }
    if (folder->isEmpty() || !QFileInfo(*folder).isAbsolute() || !QFileInfo(*folder).isDir()) {
        AfxMessageBox(Tr(kSnapshotMissing).arg(NativePath(*folder)));
        return;
    }
    const Edition& edition = CurrentEdition();
    const QString program = EditionProgramPath(edition.language, edition.mvk);
    if (!IsRunnableProgram(program)) {
        AfxMessageBox(Tr(kProgramMissing).arg(NativePath(program)));
        return;
    }
    QStringList refused;
    if (!RestoreSnapshotFiles(*folder, SettingFolder(), nullptr, &refused)) {
        AfxMessageBox(Tr(kImportFailed));
        return;
    }
    if (!refused.isEmpty())
        AfxMessageBox(Tr(kImportLeftOut).arg(refused.join(QStringLiteral(", "))));
    HandOverTo(program, {QString::fromLatin1(kConfigStartFlag)});
}

// A chosen table replaces loss.conf only when it has the table's form; the table it replaces
// is kept as loss.conf.bak. The view reads it at its next start-up.
void CMainFrame::OnImportRxLoss()
{
    if (CKesmarFormView* view = GetActiveView(); view && ConfigGuards::RefuseWhileRunning(*view))
        return;
    FileDialogRequest request;
    request.directory = QString::fromLatin1(kRxLossDefaultName);
    request.filter = FilterFromWindows(QString::fromLatin1(kOpenConfigFilter));
    const QString path = GetOpenFilePath(this, request);
    if (path.isEmpty())
        return;
    QFile chosen(path);
    FileCheck why = FileCheck::Regular;
    const QByteArray text = OpenRegularFile(chosen, QIODevice::ReadOnly, &why) ? chosen.read(kRxLossMaxRead) : QByteArray();
    if (why != FileCheck::Regular) {
        AfxMessageBox(FileRefusalText(NativePath(path), why));
        return;
    }
    if (!IsRxLossTableText(text)) {
        AfxMessageBox(Tr(kRxLossBadForm).arg(NativePath(path)));
        return;
    }
    const QString target = SettingPath(QString::fromLatin1(kRxLossConfFile.name));
    const QString backup = SettingPath(QString::fromLatin1(kRxLossBackup));
    if (QFile::exists(target)) {
        if (!CopyFileReplacing(target, backup)) {
            AfxMessageBox(Tr(kCannotSet));
            return;
        }
    }
    if (!ReplaceFile(target, text))
        AfxMessageBox(Tr(kCannotSet));
}

// A handbook that is not there is told at once; one that nothing on the machine can show is
// told when the desktop's opener gives up.
void CMainFrame::OnHandbook()
{
    const QString handbook = SettingPath(QString::fromLatin1(kHandbookName));
    const QFileInfo file(handbook);
    if (!file.isFile() || !file.isReadable()) {
        AfxMessageBox(Tr(kHandbookFailed).arg(NativePath(handbook)));
        return;
    }
    const QString noViewer = Tr(kHandbookNoViewer).arg(NativePath(handbook));
    OpenWithDesktop(QUrl::fromLocalFile(handbook), this, [noViewer] { AfxMessageBox(noViewer); });
}

// The addresses are the installation's: zol.ini, section [Upgrade], keys Europe, America
// (web pages) and AsiaPacific (a mail address).
void CMainFrame::OnUpgrade(int commandId)
{
    for (const UpgradeCommand& command : kUpgradeCommands) {
        if (command.id != commandId)
            continue;
        const auto found = g_iniFile.Values().find(QByteArray("Upgrade") + command.key);
        const QString address = found == g_iniFile.Values().end() ? QString() : QString::fromUtf8(found->second);
        if (address.isEmpty()) {
            AfxMessageBox(Tr(kUpgradeUnset).arg(QString::fromLatin1(command.key)));
            return;
        }
        QUrl url(command.mail && !address.startsWith(QLatin1String("mailto:"))
                     ? QStringLiteral("mailto:") + address
                     : address);
        const QString failed = Tr(kUpgradeFailed).arg(address);
        OpenWithDesktop(url, this, [failed] { AfxMessageBox(failed); });
        return;
    }
}
