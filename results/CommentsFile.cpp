/*
 * Adds the fixed header in front of a comment for storing and cuts it off again after reading.
 */
#include "results/CommentsFile.h"

#include "results/DatScramble.h"

QByteArray CommentsFileBytes(const QByteArray& comment)
{
    return QByteArray(kCommentsHeaderBytes, '0') + ToTextModeLineEnds(comment);
}

QByteArray CommentOfCommentsFile(const QByteArray& text)
{
    return text.left(kCommentsReadBytes).mid(kCommentsHeaderBytes);
}
