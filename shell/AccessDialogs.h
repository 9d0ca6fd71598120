#pragma once
#include <QDialog>
#include <QString>

#include <functional>
#include <map>

class QLineEdit;
class QPushButton;

// Keeps a dialog's entry controls disabled while the access gate (AccessGate.h) is closed.
class AccessHold;

// The dialogs of the user modes: the login at start-up, the administrator's password change
// and the factory access. Each keeps its controls by their ids; DoModal runs the modal loop and
// returns IDOK or IDCANCEL (0 when the dialog could not be shown). Every check of a password
// or code goes through the one access gate: while it is closed after a refused try, each of
// these dialogs keeps its entries and its confirming button disabled and takes no try.

// Login (dialog 236 "用户模式"): the administrator logs in with the password, the operator
// without one; closing the dialog any other way is the operator's login.
class CUserModeDlg : public QDialog {
public:
    enum : int {
        IDD = 236,
        IDC_PASSWORD = 1359,
        IDC_LOGIN = 1360,
        IDC_OPERATOR_LOGIN = 1361,
        IDC_CHANGE_PASSWORD = 1362,
    };

    explicit CUserModeDlg(QWidget* parent = nullptr);

    int DoModal();
    virtual void OnLogin();          // button 1360
    virtual void OnOperatorLogin();  // button 1361, Esc and the close box
    void OnChangePassword();         // button 1362

    QWidget* Control(int id) const;
    QString m_password;  // the entered password

    // True while a refused try keeps the password, "登录" and "修改密码" disabled.
    bool LoginLocked() const;

protected:
    void reject() override;

private:
    std::map<int, QWidget*> m_controls;
    AccessHold* m_hold = nullptr;
};

// Password change (dialog 237 "修改密码"): old password, new password and its confirmation.
class CChangePasswordDlg : public QDialog {
public:
    enum : int { IDD = 237, IDC_OLD = 1363, IDC_NEW = 1364, IDC_CONFIRM = 1365 };

    explicit CChangePasswordDlg(QWidget* parent = nullptr);

    int DoModal();
    void OnOK();

    QWidget* Control(int id) const;
    QString m_oldPassword;
    QString m_newPassword;
    QString m_confirmPassword;

    bool Locked() const;  // the entries and OK are disabled after a refused try

private:
    std::map<int, QWidget*> m_controls;
    AccessHold* m_hold = nullptr;
};

// Factory access (dialog 186 "密码"): the factory access code turns the factory mode on and
// calls `entered` (the view shows its factory panel buttons); a wrong code closes it too, and the
// next one opened waits like every other check after a refusal.
class CFactoryPasswordDlg : public QDialog {
public:
    enum : int { IDD = 186, IDC_CODE = 1136 };

    explicit CFactoryPasswordDlg(std::function<void()> entered, QWidget* parent = nullptr);

    int DoModal();
    void OnOK();

    QWidget* Control(int id) const;
    QString m_code;

    bool Locked() const;  // the code edit and OK are disabled after a refused try

private:
    std::function<void()> m_entered;
    std::map<int, QWidget*> m_controls;
    AccessHold* m_hold = nullptr;
};
