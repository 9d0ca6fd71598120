/*
 * Edits the report comment and keeps it in two forms. The program's form tells typed breaks
 * ("\r\n") from breaks made by wrapping ("\r\r\n"), and the edit shows these as paragraphs and
 * line separators. Each change in the edit is read back, wrapped again and shown anew if the wrap
 * altered it, with m_inUpdate keeping that from starting another round. Saving writes the text to
 * the comments file and its backup, from which it can be restored.
 */
#include "results/CCommentsDlg.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include "common/Compensation.h"
#include "common/ReportTexts.h"
#include "platform/WinTypes.h"
#include "results/CommentText.h"

namespace {

constexpr const char* kCaption = "添加注释";
const QString kHardBreak = QStringLiteral("\r\n");
const QString kSoftBreak = QStringLiteral("\r\r\n");

// The program's text as the edit shows it: a soft break is a line separator within the
// paragraph, a typed break a new paragraph.
QString ScreenText(QString text)
{
    // Soft breaks must go first, because each contains a hard one. In the other order "a\r\r\nb"
    // would turn into two line breaks instead of one separator.
    text.replace(kSoftBreak, QString(QChar::LineSeparator));
    text.replace(kHardBreak, QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The edit's raw text (paragraph and line separators kept) in the program's form.
QString ProgramText(const QString& raw)
{
    QString text;
    for (QChar c : raw) {
        if (c == QChar::LineSeparator)
            text += kSoftBreak;
        else if (c == QChar::ParagraphSeparator || c == QLatin1Char('\n'))
            text += kHardBreak;
        else
            text += c;
    }
    return text;
}

// The raw text is needed because toPlainText() turns both separators into "\n", after which soft
// and typed breaks could not be told apart.
QString RawText(const QPlainTextEdit& edit) { return edit.document()->toRawText(); }

}  // namespace

CCommentsDlg::CCommentsDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8(kCaption));
    BuildControls();
}

void CCommentsDlg::BuildControls()
{
    m_editComment = new QPlainTextEdit(this);
    m_editComment->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_controls[IDC_COMMENT] = m_editComment;
    auto* hint = new QLabel(QStringLiteral("换行，请按回车键"), this);
    hint->setEnabled(false);
    m_btnSave = new QPushButton(QStringLiteral("保存修改"), this);
    m_btnSave->setEnabled(false);
    // Auto-default is off for all three buttons, so that taking the focus does not make one the
    // default. OnUpdateText gives that role to the save button once there is something to save.
    m_btnSave->setAutoDefault(false);
    auto* exit = new QPushButton(QStringLiteral("退出"), this);
    exit->setAutoDefault(false);
    auto* restore = new QPushButton(QStringLiteral("上次的保存"), this);
    restore->setAutoDefault(false);
    m_controls[IDC_SAVE] = m_btnSave;
    m_controls[IDC_EXIT] = exit;
    m_controls[IDC_RESTORE] = restore;

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btnSave);
    buttons->addWidget(restore);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("注释内容："), this));
    layout->addWidget(m_editComment);
    layout->addWidget(hint);
    layout->addLayout(buttons);

    connect(m_editComment, &QPlainTextEdit::textChanged, this, [this] { OnUpdateText(); });
    connect(m_btnSave, &QPushButton::clicked, this, [this] { OnSaveComments(); });
    connect(exit, &QPushButton::clicked, this, [this] { OnExit(); });
    connect(restore, &QPushButton::clicked, this, [this] { OnRestoreLast(); });
    // Enter is the dialog's own key wherever the focus is.
    installEventFilter(this);
    // Runs after all widgets have been made, since one added later would not be covered by the
    // filter.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

QWidget* CCommentsDlg::Control(int id) const
{
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

int CCommentsDlg::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

// True reads the edit into m_strText. False shows m_strText, but only if the edit holds something
// else, because setting the text anew would send the cursor to the start.
void CCommentsDlg::UpdateData(bool saveAndValidate)
{
    if (saveAndValidate)
        m_strText = ProgramText(RawText(*m_editComment));
    else if (ProgramText(RawText(*m_editComment)) != m_strText)
        ShowText(m_strText, 0);
}

// Converts the part before the cursor to get its place in the program's text, where breaks are
// longer. With "ab", a soft break and "c" before it, the cursor is at 4 on screen and at 2 + 3 + 1
// = 6 here.
int CCommentsDlg::CursorInText() const
{
    const int position = m_editComment->textCursor().position();
    return static_cast<int>(ProgramText(RawText(*m_editComment).left(position)).size());
}

// Shows the program's text with the cursor at a place of that text; the dialog's own
// change does not run the wrap again.
void CCommentsDlg::ShowText(const QString& text, int cursor)
{
    // The old flag is put back instead of plain false, because OnUpdateText calls this while its
    // own update is still running.
    const bool wasInUpdate = m_inUpdate;
    m_inUpdate = true;
    m_editComment->setPlainText(ScreenText(text));
    QTextCursor place = m_editComment->textCursor();
    // The text before the cursor is converted to find the place on screen. The cursor must not lie
    // inside a break, since a cut-off "\r\r" would count as two characters.
    place.setPosition(static_cast<int>(ScreenText(text.left(cursor)).size()));
    m_editComment->setTextCursor(place);
    m_inUpdate = wasInUpdate;
}

void CCommentsDlg::OnInitDialog()
{
    ReadCommentFile(kCommentsFileName);
    m_btnSave->setEnabled(false);
    m_btnSave->setDefault(false);
}

// Loads a comment file into the edit and into g_strComment. If the file cannot be read, nothing
// changes.
void CCommentsDlg::ReadCommentFile(const char* name)
{
    const std::optional<QByteArray> fileText = ::ReadCommentsFile(name);
    if (!fileText)
        return;
    const CommentForEdit read = CommentFromFileText(*fileText);
    m_strText = read.comment;
    if (read.comment.isEmpty())
        return;
    m_strText = read.shown;
    ShowText(m_strText, 0);
    // Reads the text back so that m_strText has exactly the form the edit yields, and later
    // comparisons see no false difference.
    UpdateData(true);
    g_strComment = read.comment;
}

void CCommentsDlg::OnUpdateText()
{
    // Showing wrapped text fires textChanged again; without this return the handler would call
    // itself from within ShowText.
    if (m_inUpdate)
        return;
    m_inUpdate = true;
    UpdateData(true);
    m_btnSave->setEnabled(true);
    m_btnSave->setDefault(true);
    // Needs m_strText and the cursor from the same state of the edit, so both are taken before
    // ShowText replaces its contents.
    const WrappedComment wrapped = WrapCommentWhileTyping(m_strText, CursorInText());
    if (wrapped.text != m_strText) {
        m_strText = wrapped.text;
        ShowText(m_strText, wrapped.cursor);
    }
    m_editComment->setFocus();
    m_inUpdate = false;
}

void CCommentsDlg::OnEnterKey()
{
    UpdateData(true);
    // The insertion fires textChanged, so OnUpdateText has already wrapped and stored the new text
    // when this call returns. The UpdateData(false) after it then normally finds no difference and
    // leaves the cursor alone.
    m_editComment->textCursor().insertText(QStringLiteral("\n"));
    UpdateData(false);
}

bool CCommentsDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Modifiers are not looked at, so Shift+Enter gives a typed break too; left to the edit,
        // it would insert a line separator, which counts as a soft break. Returning true also
        // keeps Enter from pressing a button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnEnterKey();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CCommentsDlg::OnSaveComments()
{
    // Takes the text from the edit itself, so whatever is to be saved must be shown there first.
    UpdateData(true);
    const QString text = CommentTextToSave(m_strText);
    g_strComment = text;
    WriteCommentsFile(kCommentsFileName, text);
    // The backup gets the same text as the main file, so it holds the state of the last save and
    // not the one before it.
    WriteCommentsFile(kCommentsBackupFileName, text);
    m_btnSave->setEnabled(false);
    m_btnSave->setDefault(false);
}

// Closes with IDOK but does not save: changes made since the last save are not written to the
// files.
void CCommentsDlg::OnExit()
{
    g_SettingsChanged = 1;
    accept();
}

void CCommentsDlg::OnRestoreLast()
{
    ReadCommentFile(kCommentsBackupFileName);
    // Makes the restored text the current one in g_strComment and both files, and turns the save
    // button off again.
    OnSaveComments();
}
