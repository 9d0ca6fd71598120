#pragma once
#include <QDialog>
#include <QString>

#include <functional>
#include <initializer_list>
#include <map>

class DataExchange;
class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// What the small modal settings dialogs share, as the framework gave it to them: a table of
// controls by id, the data exchange, the modal run with the Windows results, and the routing
// of Enter (the default button, or the framework's OK when the dialog has none), Esc and the
// close box (OnCancel). Each dialog builds its rows with the Add helpers.
class SmallDialog : public QDialog {
public:
    explicit SmallDialog(const char* caption, QWidget* parent = nullptr);

    // OnInitDialog, then the modal loop: IDOK, IDCANCEL, 0 when it could not be shown.
    int DoModal();
    virtual void OnInitDialog();
    virtual void OnOK();      // the framework's: take the fields, close with IDOK
    virtual void OnCancel();  // the framework's: close with IDCANCEL

    QWidget* Control(int id) const;
    bool UpdateData(bool saveAndValidate = true);
    // Takes the fields as far as they read, without a prompt: for the handlers that follow
    // the operator's typing. False when a field does not read yet.
    bool TakeQuietly();

protected:
    virtual void DoDataExchange(DataExchange& dx);
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }
    void keyPressEvent(QKeyEvent* event) override;

    // A group box whose rows follow until the next group; an empty title ends the group.
    void BeginGroup(const QString& title);
    // One row: a label, an edit and a unit label (each label with its id when it has one).
    QLineEdit* AddEdit(int id, const QString& label, const QString& unit = {}, int labelId = 0,
                       int unitId = 0);
    // A row of a label and a control built by the dialog.
    void AddControlRow(int id, const QString& label, QWidget* control);
    QCheckBox* AddCheck(int id, const QString& text);
    QLabel* AddText(int id, const QString& text);
    // A button in the bottom row; the default button is what Enter presses.
    QPushButton* AddButton(int id, const QString& text, const std::function<void()>& clicked,
                           bool isDefault = false);
    // The usual pair: 1 "确定" (default, OnOK) and 2 "取消" (OnCancel).
    void AddOkCancel(const char* okText = "确定", const char* cancelText = "取消");
    void Register(int id, QWidget* widget);
    // An edit whose value is checked, with its prompt, when the operator leaves it (and on
    // OK), never while it is being typed into.
    void RefuseOnLeaving(int id);
    // Moves the focus to a control and selects its text, as after a refused entry.
    void FocusControl(int id);
    QString ControlText(int id) const;
    // A typed part of a file or folder name (the text of control `id`) that passes the one
    // naming rule; otherwise its refusal naming `field` and the piece, the focus, and false.
    bool NamePartTaken(int id, const char* field, const QString& part, bool cellSeparator);
    // Each of the fields that is not blank must read whole as a number (a whole number with
    // `integers`): the first that does not gets the exchange's prompt and the focus, and the
    // result is false. A blank field is no entry and passes.
    bool NonBlankFieldsAreNumbers(std::initializer_list<int> ids, bool integers = false);
    void SetControlText(int id, const QString& text);
    void EnableControl(int id, bool enabled);

private:
    QGridLayout* CurrentGrid();

    std::map<int, QWidget*> m_controls;
    QVBoxLayout* m_layout;
    QGridLayout* m_grid = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    int m_defaultButton = 0;
    bool m_checkingLeftField = false;
};
