#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

// The comment text as the comments dialog edits it. A line holds at most 38 columns, counted
// in code-page bytes as the edit counted them (a Chinese character takes two). Line breaks
// the operator typed are "\r\n"; the breaks the dialog inserts while wrapping are "\r\r\n"
// (soft breaks), so that saving can tell them apart.

// The comments file and its copy in the settings folder (format: CommentsFile.h).
inline constexpr char kCommentsFileName[] = "Add_comments.ccz";
inline constexpr char kCommentsBackupFileName[] = "Add_commentsBackup.ccz";

// A comments file's text as its readers take it: at most 340 characters in text mode, the
// file created empty when missing; nullopt when it could not be opened.
std::optional<QByteArray> ReadCommentsFile(const char* name);
// The header and the comment, written whole; false when the file could not be opened.
bool WriteCommentsFile(const char* name, const QString& comment);

// A comments file's text (as read in text mode) with every line end as the dialog's own are:
// CR LF. A load writes its comment's lines with LF ends (the result file keeps no CR); to every
// reader both are line ends, so a loaded line counts its two line-end characters as the
// dialog's lines do and keeps every character in its line.
QString WithCommentLineEnds(QString text);

inline constexpr int kCommentLineColumns = 38;
inline constexpr int kCommentMaxBytes = 320;  // the saved text, line ends counted as two

// What the dialog shows for a comments file's text (read in text mode, at most 340
// characters): `comment` is the text after the 20-character header as read; `shown` has the
// trailing line ends and blanks dropped, every line past 38 columns broken there (losing its
// 39th and 40th columns to the break) and the fill blanks before each line end removed.
struct CommentForEdit {
    QString comment;
    QString shown;
};
CommentForEdit CommentFromFileText(const QByteArray& fileText);

// The wrap while the operator types: every soft break is taken out and put in again after
// each run of 38 columns. The cursor keeps its place among the characters; a cursor right
// after the 39th character of a line moves behind the new break with it.
struct WrappedComment {
    QString text;
    int cursor = 0;
};
WrappedComment WrapCommentWhileTyping(const QString& text, int cursor);

// The text Save stores: soft breaks become ordinary breaks, every line is filled with blanks
// to 38 columns (an empty line becomes 38 blanks), a text not ending in a line break gets one
// (also one that ends with a break: its last character is LF, not CR), and the text is cut to
// 320 bytes.
QString CommentTextToSave(const QString& editText);
