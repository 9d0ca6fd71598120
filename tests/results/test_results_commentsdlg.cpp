// The comments dialog: reading, wrapping while typing, saving both files, the backup.
#include "tests/support/ZolTestCase.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "common/Compensation.h"
#include "common/ReportTexts.h"
#include "platform/WinTypes.h"
#include "results/CCommentsDlg.h"

namespace {

// Types into the comments dialog and checks the text in its three places: the dialog's own string,
// the global comment and the two files. A file is a 20-byte header followed by lines filled with
// blanks to 38 characters, each ended by CR CR LF. Opening strips header and filling, and saving
// puts them back and writes comment file and backup alike. The dialog is initialised by hand, or
// run with DoModal where its return value matters.
const QByteArray kHeader(20, '0');
// Fills a line up to 38: "first" has 5 characters and takes 33 blanks.
QByteArray Blanks(int n) { return QByteArray(n, ' '); }

}  // namespace

class CommentsDlgTest : public ZolTestCase {
protected:
    void SetUp() override
    {
        ZolTestCase::SetUp();
        ResetReportTexts();
        ResetCompensation();
    }
    QPushButton* button(CCommentsDlg& dialog, int id) { return qobject_cast<QPushButton*>(dialog.Control(id)); }
};

TEST_F(CommentsDlgTest, OpensWithTheSavedComment)
{
    putFile("Add_comments.ccz", kHeader + "first" + Blanks(33) + "\r\r\n" + "second" + Blanks(32) + "\r\r\n");
    CCommentsDlg dialog;
    dialog.OnInitDialog();
    // One comment in three forms: the dialog's string drops the blanks and uses CR LF, the editor
    // shows plain line feeds, and the global keeps the blanks with CR LF.
    EXPECT_EQ(dialog.m_strText, QStringLiteral("first\r\nsecond"));
    EXPECT_EQ(dialog.m_editComment->toPlainText(), QStringLiteral("first\nsecond"));
    EXPECT_EQ(g_strComment, QStringLiteral("first") + QString(33, ' ') + "\r\nsecond" + QString(32, ' ') + "\r\n");
    EXPECT_FALSE(button(dialog, CCommentsDlg::IDC_SAVE)->isEnabled());
}

TEST_F(CommentsDlgTest, TypingFortyCharactersWrapsAndSaveWritesBothFiles)
{
    CCommentsDlg dialog;
    dialog.OnInitDialog();
    EXPECT_TRUE(fileExists("Add_comments.ccz")) << "created empty when missing";
    dialog.m_editComment->setFocus();
    QTest::keyClicks(dialog.m_editComment, QString(40, QLatin1Char('a')));
    // The break falls after 38 characters and leaves two. A wrap is CR CR LF in this string,
    // unlike the CR LF of a typed Enter, which is how the two are told apart.
    EXPECT_EQ(dialog.m_strText, QString(38, 'a') + "\r\r\naa");
    // The 40 typed characters plus the wrap, which takes one position in the editor.
    EXPECT_EQ(dialog.m_editComment->textCursor().position(), 40 + 1);  // behind the last one
    EXPECT_EQ(dialog.m_editComment->document()->blockCount(), 1) << "a soft break keeps the paragraph";
    QPushButton* save = button(dialog, CCommentsDlg::IDC_SAVE);
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(save->isDefault());

    save->click();
    // In the file a wrapped line ends like any other; the two remaining characters are filled up
    // with 36 blanks.
    const QByteArray expected = kHeader + QByteArray(38, 'a') + "\r\r\n" + "aa" + Blanks(36) + "\r\r\n";
    EXPECT_EQ(fileBytes("Add_comments.ccz"), expected);
    EXPECT_EQ(fileBytes("Add_commentsBackup.ccz"), expected);
    EXPECT_EQ(g_strComment, QString(38, 'a') + "\r\naa" + QString(36, ' ') + "\r\n");
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(save->isDefault());
}

TEST_F(CommentsDlgTest, EnterBreaksTheLineWhereverTheFocusIs)
{
    CCommentsDlg dialog;
    dialog.OnInitDialog();
    QTest::keyClicks(dialog.m_editComment, QStringLiteral("ab"));
    QTest::keyClick(dialog.m_editComment, Qt::Key_Return);
    QTest::keyClicks(dialog.m_editComment, QStringLiteral("cd"));
    EXPECT_EQ(dialog.m_strText, QStringLiteral("ab\r\ncd"));
    // Sent to the Exit button, yet it must add a line to the text instead of pressing the button.
    QTest::keyClick(button(dialog, CCommentsDlg::IDC_EXIT), Qt::Key_Enter);
    EXPECT_EQ(dialog.m_strText, QStringLiteral("ab\r\ncd\r\n"));
    EXPECT_EQ(dialog.result(), 0) << "Enter does not end the dialog";

    dialog.OnSaveComments();
    // The empty last line is written as a bare line end, without the 38 blanks.
    EXPECT_EQ(fileBytes("Add_comments.ccz"),
              kHeader + "ab" + Blanks(36) + "\r\r\n" + "cd" + Blanks(36) + "\r\r\n" + "\r\r\n");
}

TEST_F(CommentsDlgTest, RestoreBringsTheBackupBackIntoBothFiles)
{
    // The files differ, so the result shows which one was taken: "old" must replace "new", and the
    // backup must stay as it was.
    putFile("Add_comments.ccz", kHeader + "new" + Blanks(35) + "\r\r\n");
    putFile("Add_commentsBackup.ccz", kHeader + "old" + Blanks(35) + "\r\r\n");
    CCommentsDlg dialog;
    dialog.OnInitDialog();
    button(dialog, CCommentsDlg::IDC_RESTORE)->click();
    EXPECT_EQ(dialog.m_strText, QStringLiteral("old"));
    EXPECT_EQ(fileBytes("Add_comments.ccz"), kHeader + "old" + Blanks(35) + "\r\r\n");
    EXPECT_EQ(fileBytes("Add_commentsBackup.ccz"), kHeader + "old" + Blanks(35) + "\r\r\n");
}

TEST_F(CommentsDlgTest, EmptyBackupSavesTheEditedText)
{
    // The backup exists but has no bytes, not even a header. There is nothing to bring back, so
    // the restore saves the typed text to both files instead.
    putFile("Add_commentsBackup.ccz", QByteArray());
    CCommentsDlg dialog;
    dialog.OnInitDialog();
    QTest::keyClicks(dialog.m_editComment, QStringLiteral("typed"));
    dialog.OnRestoreLast();
    EXPECT_EQ(fileBytes("Add_comments.ccz"), kHeader + "typed" + Blanks(33) + "\r\r\n");
    EXPECT_EQ(fileBytes("Add_commentsBackup.ccz"), kHeader + "typed" + Blanks(33) + "\r\r\n");
}

TEST_F(CommentsDlgTest, ExitKeepsUnsavedEditsOutOfTheFiles)
{
    putFile("Add_comments.ccz", kHeader + "kept" + Blanks(34) + "\r\r\n");
    CCommentsDlg dialog;
    int result = 0;
    // Queued before DoModal, which does not return until the Exit click inside its event loop.
    QTimer::singleShot(0, [&] {
        QTest::keyClicks(dialog.m_editComment, QStringLiteral("more"));
        button(dialog, CCommentsDlg::IDC_EXIT)->click();
    });
    result = dialog.DoModal();
    // Exit counts as OK and marks the settings as changed even though the typed text was never
    // saved.
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(g_SettingsChanged, 1);
    EXPECT_EQ(fileBytes("Add_comments.ccz"), kHeader + "kept" + Blanks(34) + "\r\r\n");

    // Escape differs from Exit in what DoModal returns.
    CCommentsDlg escaped;
    QTimer::singleShot(0, [&] { QTest::keyClick(&escaped, Qt::Key_Escape); });
    EXPECT_EQ(escaped.DoModal(), IDCANCEL);
}
