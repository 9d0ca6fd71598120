/*
 * Runs the administrator login, the password change and the factory code entry. The administrator
 * password and the factory code are both checked inside AccessGate::Take, which may also turn a
 * try away without checking the entry. Each dialog owns an AccessHold that disables its entry
 * controls while the gate is closed and enables them again by timer, so a handler calls Apply
 * after a try that may have closed the gate. The results leave the dialogs as the stored password
 * digest, the mode flags and the DoModal value.
 */
#include "shell/AccessDialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>
#include <vector>

#include "common/AccessModes.h"
#include "platform/MessageBoxes.h"
#include "platform/Translate.h"
#include "platform/WinTypes.h"
#include "shell/AccessGate.h"
#include "shell/AccessPasswords.h"

namespace {

constexpr const char* kWrongPassword = "密码错误";
constexpr const char* kCannotSet = "不能设置";
constexpr const char* kEmptyPassword = "新密码不能为空";

QLineEdit* PasswordEdit(QWidget* parent, int maxChars)
{
    auto* edit = new QLineEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    // Zero means no limit of our own and leaves Qt's default; passing 0 on to setMaxLength would
    // let nothing be typed.
    if (maxChars > 0)
        edit->setMaxLength(maxChars);
    return edit;
}

QPushButton* Button(QWidget* parent, const char* text)
{
    return new QPushButton(Tr(text), parent);
}

QString EditText(const std::map<int, QWidget*>& controls, int id)
{
    const auto found = controls.find(id);
    auto* edit = found == controls.end() ? nullptr : qobject_cast<QLineEdit*>(found->second);
    return edit ? edit->text() : QString();
}

QWidget* Find(const std::map<int, QWidget*>& controls, int id)
{
    const auto found = controls.find(id);
    return found == controls.end() ? nullptr : found->second;
}

// OK and Cancel in a row at the bottom right; OK is the default button.
QHBoxLayout* OkCancelRow(QDialog* dialog, std::map<int, QWidget*>& controls, const std::function<void()>& onOk)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    QPushButton* ok = Button(dialog, "确定");
    QPushButton* cancel = Button(dialog, "取消");
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, onOk);
    // reject is virtual, so a dialog that overrides it gets its own version from the Cancel
    // button.
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    row->addWidget(ok);
    row->addWidget(cancel);
    // Entered under their ids so that a dialog can hand OK to its AccessHold. Cancel is not held
    // and still closes the dialog while the gate is closed.
    controls[IDOK] = ok;
    controls[IDCANCEL] = cancel;
    return row;
}

constexpr const char* kDamagedPin = "密码文件 pin.ccz 已损坏，默认密码有效，请修改密码。";

QByteArray StoredPassword() { return kPinFile.read(); }

InstalledSecret InstalledDefaultPassword() { return {DefaultPassword(), DefaultPasswordDigest()}; }

InstalledSecret InstalledFactoryCode() { return {FactoryAccessCode(), FactoryAccessCodeDigest()}; }

// A try that found another program checking one: said, and the dialog waits a little.
bool NotTaken(AccessGate::Try taken)
{
    if (taken == AccessGate::Try::Busy)
        AfxMessageBox(AccessGate::BusyText(AccessGate::LockWaitMs()));
    // True means the entry was not judged, so the caller must not treat it as a wrong password.
    // Closed is passed on without a message; Accepted and Refused give false.
    return taken == AccessGate::Try::Closed || taken == AccessGate::Try::Busy;
}

// The one check of the administrator password, counted by the access gate; nullopt while the
// gate is closed (the entry was not checked). A damaged pin.ccz is told: the default holds.
std::optional<PasswordCheck> CheckAdministratorPassword(const QString& entry)
{
    PasswordCheck check = PasswordCheck::Refused;
    bool damaged = false;
    // The gate learns only yes or no, and a legacy password counts as yes. The finer result goes
    // out through check, which callers need to tell AcceptedLegacy from a plain acceptance.
    const AccessGate::Try taken = AccessGate::Take(AccessGate::Secret::Password, [&] {
        const QByteArray stored = StoredPassword();
        damaged = StoredFormDamaged(stored);
        check = CheckPassword(stored, entry, InstalledDefaultPassword());
        return check != PasswordCheck::Refused;
    });
    if (NotTaken(taken))
        return std::nullopt;
    // Told after the try is over, and for a refused entry as well as an accepted one.
    if (damaged)
        AfxMessageBox(Tr(kDamagedPin));
    return check;
}

}  // namespace

// ---- AccessHold ----

class AccessHold : public QObject {
public:
    AccessHold(QObject* owner, std::vector<QWidget*> controls) : QObject(owner), m_controls(std::move(controls))
    {
        m_reopen.setSingleShot(true);
        // Qt's default coarse timer may be off by five percent, about 1500 ms on a wait of 30000
        // ms, and could fire while the gate is still closed.
        m_reopen.setTimerType(Qt::PreciseTimer);
        connect(&m_reopen, &QTimer::timeout, this, [this] { Apply(); });
        // A dialog opened while the gate is already closed starts with its controls disabled.
        Apply();
    }

    // Disables the controls while the gate is closed and looks again when it should open.
    void Apply()
    {
        const bool closed = AccessGate::Closed();
        for (QWidget* control : m_controls)
            control->setEnabled(!closed);
        // One millisecond is added so that the gate has opened when the timer fires. Should it
        // still be closed, Apply simply starts the timer again; starting a running timer restarts
        // it, so repeated calls do not pile up.
        if (closed)
            m_reopen.start(AccessGate::RemainingMs() + 1);
    }

    // Reads the timer, not the gate: true from an Apply that found the gate closed until the timer
    // fires.
    bool Holding() const { return m_reopen.isActive(); }

private:
    std::vector<QWidget*> m_controls;
    QTimer m_reopen;
};

// ---- CUserModeDlg ----

CUserModeDlg::CUserModeDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Tr("用户模式"));
    auto* layout = new QVBoxLayout(this);

    auto* admin = new QGroupBox(Tr("管理员模式"), this);
    auto* adminGrid = new QGridLayout(admin);
    QLineEdit* password = PasswordEdit(admin, kPasswordMaxChars);
    QPushButton* login = Button(admin, "登录");
    QPushButton* change = Button(admin, "修改密码");
    login->setDefault(true);
    adminGrid->addWidget(new QLabel(Tr("密码："), admin), 0, 0);
    adminGrid->addWidget(password, 0, 1);
    adminGrid->addWidget(login, 0, 2);
    adminGrid->addWidget(change, 1, 2);
    layout->addWidget(admin);

    auto* operatorBox = new QGroupBox(Tr("操作员模式"), this);
    auto* operatorRow = new QHBoxLayout(operatorBox);
    auto* noMenus = new QLabel(Tr("无功能菜单"), operatorBox);
    noMenus->setEnabled(false);
    QPushButton* operatorLogin = Button(operatorBox, "登录");
    // A push button in a dialog is auto-default and would take over Enter when focused. With this
    // off here and on the change button, Enter stays with the administrator login.
    operatorLogin->setAutoDefault(false);
    change->setAutoDefault(false);
    operatorRow->addWidget(noMenus);
    operatorRow->addStretch();
    operatorRow->addWidget(operatorLogin);
    layout->addWidget(operatorBox);

    m_controls = {{IDC_PASSWORD, password},
                  {IDC_LOGIN, login},
                  {IDC_OPERATOR_LOGIN, operatorLogin},
                  {IDC_CHANGE_PASSWORD, change}};
    connect(login, &QPushButton::clicked, this, [this] { OnLogin(); });
    connect(operatorLogin, &QPushButton::clicked, this, [this] { OnOperatorLogin(); });
    connect(change, &QPushButton::clicked, this, [this] { OnChangePassword(); });
    // The operator login is left out of the list, so operator mode can still be chosen while the
    // gate is closed.
    m_hold = new AccessHold(this, {password, login, change});
}

// Only an administrator login gives IDOK. Choosing operator mode gives IDCANCEL, with
// g_bOperatorMode telling what was chosen.
int CUserModeDlg::DoModal() { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }

QWidget* CUserModeDlg::Control(int id) const { return Find(m_controls, id); }

bool CUserModeDlg::LoginLocked() const { return m_hold->Holding(); }

void CUserModeDlg::OnLogin()
{
    m_password = EditText(m_controls, IDC_PASSWORD);
    const std::optional<PasswordCheck> check = CheckAdministratorPassword(m_password);
    if (!check) {
        // The entry was not checked, so nothing is said about the password; the dialog stays open
        // with its controls set to the gate's state.
        m_hold->Apply();
        return;
    }
    if (*check == PasswordCheck::Refused) {
        // Applied before the message, so the controls are already held when the box is closed.
        m_hold->Apply();
        AfxMessageBox(Tr(kWrongPassword));
        return;
    }
    // An earlier installation's readable password becomes a digest at its first login.
    if (*check == PasswordCheck::AcceptedLegacy)
        kPinFile.write(DigestPassword(m_password));
    accept();
}

void CUserModeDlg::OnOperatorLogin()
{
    g_bOperatorMode = 1;
    // The base class is named because this class's reject() calls OnOperatorLogin, and a plain
    // call would recurse without end.
    QDialog::reject();
}

// Esc and the close box end here too, so leaving without a login means operator mode.
void CUserModeDlg::reject() { OnOperatorLogin(); }

void CUserModeDlg::OnChangePassword()
{
    CChangePasswordDlg dialog(this);
    dialog.DoModal();
    m_hold->Apply();  // a refusal in there holds this dialog too
}

// ---- CChangePasswordDlg ----

CChangePasswordDlg::CChangePasswordDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Tr("修改密码"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const struct {
        int id;
        const char* label;
    } rows[] = {{IDC_OLD, "旧密码："}, {IDC_NEW, "新密码："}, {IDC_CONFIRM, "确认新密码："}};
    int row = 0;
    for (const auto& entry : rows) {
        QLineEdit* edit = PasswordEdit(this, kPasswordMaxChars);
        grid->addWidget(new QLabel(Tr(entry.label), this), row, 0);
        grid->addWidget(edit, row, 1);
        m_controls[entry.id] = edit;
        ++row;
    }
    layout->addLayout(grid);
    layout->addLayout(OkCancelRow(this, m_controls, [this] { OnOK(); }));
    // Has to follow OkCancelRow, which puts IDOK into m_controls: Control(IDOK) would be null
    // before that, and AccessHold calls setEnabled on each pointer without a test.
    m_hold = new AccessHold(this, {Control(IDC_OLD), Control(IDC_NEW), Control(IDC_CONFIRM), Control(IDOK)});
}

int CChangePasswordDlg::DoModal() { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }

QWidget* CChangePasswordDlg::Control(int id) const { return Find(m_controls, id); }

bool CChangePasswordDlg::Locked() const { return m_hold->Holding(); }

void CChangePasswordDlg::OnOK()
{
    m_oldPassword = EditText(m_controls, IDC_OLD);
    m_newPassword = EditText(m_controls, IDC_NEW);
    m_confirmPassword = EditText(m_controls, IDC_CONFIRM);
    // The old password is checked, and passes through the gate, before the new entries are looked
    // at. A mistyped confirmation therefore still costs a try.
    const std::optional<PasswordCheck> check = CheckAdministratorPassword(m_oldPassword);
    m_hold->Apply();
    if (!check)
        return;
    const bool oldMatches = *check != PasswordCheck::Refused;
    // A wrong old password and two new entries that differ get the same message, and the dialog
    // stays open for another try.
    if (!oldMatches || m_newPassword != m_confirmPassword) {
        AfxMessageBox(Tr(kWrongPassword));
        return;
    }
    // An empty password would let anyone log in as administrator.
    if (m_newPassword.isEmpty()) {
        AfxMessageBox(Tr(kEmptyPassword));
        return;
    }
    // Only the digest goes into the file. When the write fails the dialog stays open, so IDOK
    // means the new password was stored.
    if (!kPinFile.write(DigestPassword(m_newPassword))) {
        AfxMessageBox(Tr(kCannotSet));
        return;
    }
    accept();
}

// ---- CFactoryPasswordDlg ----

CFactoryPasswordDlg::CFactoryPasswordDlg(std::function<void()> entered, QWidget* parent)
    : QDialog(parent), m_entered(std::move(entered))
{
    setWindowTitle(Tr("密码"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Tr("进入工厂模式，请输入密码，否则请点击\"取消\"！"), this));
    auto* row = new QHBoxLayout;
    // The code has no length limit here, unlike the password fields.
    QLineEdit* code = PasswordEdit(this, 0);
    row->addWidget(new QLabel(Tr("请输入密码："), this));
    row->addWidget(code);
    layout->addLayout(row);
    m_controls[IDC_CODE] = code;
    layout->addLayout(OkCancelRow(this, m_controls, [this] { OnOK(); }));
    m_hold = new AccessHold(this, {code, Control(IDOK)});
}

int CFactoryPasswordDlg::DoModal() { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }

QWidget* CFactoryPasswordDlg::Control(int id) const { return Find(m_controls, id); }

bool CFactoryPasswordDlg::Locked() const { return m_hold->Holding(); }

void CFactoryPasswordDlg::OnOK()
{
    m_code = EditText(m_controls, IDC_CODE);
    // An installation without a factory code has no factory access.
    const AccessGate::Try taken = AccessGate::Take(AccessGate::Secret::FactoryCode,
                                                   [this] { return MatchesSecret(InstalledFactoryCode(), m_code); });
    // A try that was not judged keeps the dialog open. A refused code goes on to accept() below,
    // and the next dialog's AccessHold picks up the gate's state when it is built.
    if (NotTaken(taken)) {
        m_hold->Apply();
        return;
    }
    if (taken == AccessGate::Try::Accepted) {
        // TD_SETUP reads this flag in OnInitDialog: at 0 its tone 1 can be edited and its set
        // button shows. Both flags are set before m_entered runs, so the callback already sees
        // factory mode.
        g_bTdFixedFreqLocked = 0;
        g_bFactoryMode = 1;
        // The callback may be empty, and calling an empty std::function throws.
        if (m_entered)
            m_entered();
    }
    // Reached for a refused code too, so IDOK says only that the code was checked; g_bFactoryMode
    // and the callback tell that it was accepted.
    accept();
}
