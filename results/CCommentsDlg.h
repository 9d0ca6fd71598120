#pragma once
#include <QDialog>
#include <QString>

#include <map>

class QPlainTextEdit;
class QPushButton;

// The comments dialog (dialog 137, "添加注释"): edits the result comment in lines of at most
// 38 columns, wrapping while the operator types, and keeps it in Add_comments.ccz with a
// copy in Add_commentsBackup.ccz. "上次的保存" brings the copy back.
//
// m_strText holds the edit's text in the program's form: line breaks typed with Enter are
// "\r\n", the wrap's soft breaks "\r\r\n". On screen a soft break is a line separator within
// a paragraph and a typed break a new paragraph, so the two stay apart while editing.
class CCommentsDlg : public QDialog {
    Q_OBJECT
public:
    enum : int {
        IDC_COMMENT = 1002,
        IDC_EXIT = 1041,
        IDC_SAVE = 1044,
        IDC_RESTORE = 1045,
    };

    explicit CCommentsDlg(QWidget* parent = nullptr);

    // Shows the dialog modally: IDOK after "退出", IDCANCEL after Esc or the close box.
    int DoModal();

    QWidget* Control(int id) const;
    // m_strText <-> the edit.
    void UpdateData(bool saveAndValidate = true);

    void OnInitDialog();
    void OnUpdateText();
    void OnSaveComments();
    void OnExit();
    void OnRestoreLast();
    // Enter anywhere in the dialog: a line break replaces the edit's selection.
    void OnEnterKey();

    QPlainTextEdit* m_editComment = nullptr;
    QString m_strText;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void ReadCommentFile(const char* name);
    void ShowText(const QString& text, int cursor);
    int CursorInText() const;

    std::map<int, QWidget*> m_controls;
    QPushButton* m_btnSave = nullptr;
    bool m_inUpdate = false;
};
