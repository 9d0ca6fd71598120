// The comment text rules of the comments dialog: wrapping while typing, the saved form, and
// the reading of a comments file.
#include "tests/support/ZolTestCase.h"

#include "common/SettingFiles.h"
#include "common/CodePage.h"
#include "results/CommentText.h"

namespace {

QString Repeat(const char* text, int times) { return QString::fromUtf8(text).repeated(times); }
QString Blanks(int n) { return QString(n, QLatin1Char(' ')); }
const QString kSoft = QStringLiteral("\r\r\n");
const QString kHard = QStringLiteral("\r\n");
const QByteArray kHeader(20, '0');

}  // namespace

TEST(CommentText, TypingWrapsAfterThirtyEightColumns)
{
    struct Case {
        QString text;
        int cursor;
        QString wrapped;
        int cursorAfter;
    };
    const Case cases[] = {
        // Forty characters without Enter: 38, a soft break and 2.
        {Repeat("a", 40), 40, Repeat("a", 38) + kSoft + "aa", 43},
        // The 39th character typed at the end: the cursor moves behind the new break.
        {Repeat("a", 39), 39, Repeat("a", 38) + kSoft + "a", 42},
        // A cursor in front of the break stays there.
        {Repeat("a", 39), 5, Repeat("a", 38) + kSoft + "a", 5},
        // A deletion joins the lines again.
        {Repeat("a", 10) + kSoft + "b", 14, Repeat("a", 10) + "b", 11},
        // A typed break starts the count anew.
        {Repeat("a", 30) + kHard + Repeat("b", 30), 0, Repeat("a", 30) + kHard + Repeat("b", 30), 0},
        // Columns are code-page bytes: a Chinese character takes two.
        {Repeat("中", 20), 20, Repeat("中", 19) + kSoft + "中", 23},
        {Repeat("a", 37) + "中", 38, Repeat("a", 37) + kSoft + "中", 41},
    };
    for (const Case& c : cases) {
        const WrappedComment wrapped = WrapCommentWhileTyping(c.text, c.cursor);
        EXPECT_EQ(wrapped.text, c.wrapped) << c.text.toStdString();
        EXPECT_EQ(wrapped.cursor, c.cursorAfter) << c.text.toStdString();
    }
}

TEST(CommentText, SaveFillsEveryLineAndEndsWithABreak)
{
    struct Case {
        QString edit;
        QString saved;
    };
    const Case cases[] = {
        {Repeat("a", 38) + kSoft + "aa", Repeat("a", 38) + kHard + "aa" + Blanks(36) + kHard},
        // A text that ends with a break gets one more.
        {"abc" + kHard, "abc" + Blanks(35) + kHard + kHard},
        {"a" + kHard + kHard + "b", "a" + Blanks(37) + kHard + Blanks(38) + kHard + "b" + Blanks(37) + kHard},
        {Repeat("x", 45), Repeat("x", 45) + kHard},
        {"中文", "中文" + Blanks(34) + kHard},
        {QString(), kHard},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommentTextToSave(c.edit), c.saved) << c.edit.toStdString();
}

TEST(CommentText, SaveCutsAtThreeHundredTwentyBytes)
{
    const QString saved = CommentTextToSave(Repeat("abcdefghij", 40));
    EXPECT_EQ(saved, Repeat("abcdefghij", 32));
}

TEST(CommentText, ReadingDropsFillAndBreaksLongLines)
{
    struct Case {
        QByteArray file;  // as a text-mode read delivers it
        QString shown;
    };
    const Case cases[] = {
        {kHeader + "abc" + QByteArray(35, ' ') + "\r\n" + "de" + QByteArray(36, ' ') + "\r\n", "abc\r\nde"},
        // A line longer than 38 columns loses its 39th and 40th to a break.
        {kHeader + QByteArray(38, 'x') + "YZrest", Repeat("x", 38) + kHard + "rest"},
        {kHeader + QByteArray(38, 'x') + "YZ" + QByteArray(38, 'y') + "12end",
         Repeat("x", 38) + kHard + Repeat("y", 38) + kHard + "end"},
        {kHeader, QString()},
        {QByteArray(), QString()},
    };
    for (const Case& c : cases) {
        const CommentForEdit read = CommentFromFileText(c.file);
        EXPECT_EQ(read.shown, c.shown) << c.file.toStdString();
        EXPECT_EQ(read.comment, QString::fromLatin1(c.file.mid(20))) << c.file.toStdString();
    }
}

class CommentsFileTest : public ZolTestCase {};

TEST_F(CommentsFileTest, SavedTextOfThreeHundredTwentyReadsBackWhole)
{
    QString text = CommentTextToSave(Repeat("0123456789", 40));
    ASSERT_EQ(text.size(), 320);
    ASSERT_TRUE(WriteCommentsFile(kCommentsFileName, text));
    const std::optional<QByteArray> read = ReadCommentsFile(kCommentsFileName);
    ASSERT_TRUE(read);
    EXPECT_EQ(CommentFromFileText(*read).comment, text);
}

TEST_F(CommentsFileTest, LineEndsAreStoredAsTheTextModeWroteThem)
{
    ASSERT_TRUE(WriteCommentsFile(kCommentsFileName, "ab" + Blanks(36) + kHard));
    EXPECT_EQ(fileBytes("Add_comments.ccz"), kHeader + "ab" + QByteArray(36, ' ') + "\r\r\n");
    const std::optional<QByteArray> read = ReadCommentsFile(kCommentsFileName);
    ASSERT_TRUE(read);
    EXPECT_EQ(CommentFromFileText(*read).shown, QStringLiteral("ab"));
    EXPECT_FALSE(fileExists("Add_commentsBackup.ccz"));
    EXPECT_TRUE(ReadCommentsFile(kCommentsBackupFileName));
    EXPECT_TRUE(fileExists("Add_commentsBackup.ccz")) << "a missing file is created empty";
}

// A loaded file's comment is written with LF line ends: the dialog reads them as line ends,
// as it reads its own CR LF, and every character stays in its line.
TEST_F(CommentsFileTest, LinesALoadWroteReadWhole)
{
    const QString lines[] = {QStringLiteral("中文注释测试"), QStringLiteral("Limit Line: -10.0"),
                             QStringLiteral("Ser No: 123;x\t"), QStringLiteral("ABC")};
    QString loaded;
    for (const QString& line : lines)
        loaded += line + QLatin1Char('\n');
    ASSERT_TRUE(WriteCommentsFile(kCommentsFileName, loaded));
    const std::optional<QByteArray> read = ReadCommentsFile(kCommentsFileName);
    ASSERT_TRUE(read);
    const QString shown = CommentFromFileText(*read).shown;
    EXPECT_EQ(shown, QStringList(std::begin(lines), std::end(lines)).join(kHard));
    // Saved from the dialog unchanged, the comment keeps its four lines.
    const QString saved = CommentTextToSave(shown);
    for (const QString& line : lines)
        EXPECT_TRUE(saved.contains(line + Blanks(38 - CodePageLength(line)) + kHard)) << line.toStdString();
}
