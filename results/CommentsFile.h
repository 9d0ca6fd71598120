#pragma once
#include <QByteArray>

// The comments file (Add_comments.ccz): a header of twenty '0' characters, then the
// comment, stored in text mode.

inline constexpr int kCommentsHeaderBytes = 20;
inline constexpr int kCommentsReadBytes = 340;  // what readers take, after CR LF became LF

// The file bytes for a comment with LF line ends (each LF stored as CR LF).
QByteArray CommentsFileBytes(const QByteArray& comment);
// The comment of a comments file's text (read in text mode, at most 340 characters).
QByteArray CommentOfCommentsFile(const QByteArray& text);
