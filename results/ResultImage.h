#pragma once
#include <QByteArray>

// The loader's view of a result text: a zero-filled image in which fields are read at
// fixed byte offsets. After Tokenize() every blank, ';', CR and LF is a zero byte, so each
// field is a zero-ended token. The image is at least as large as the original's 34,000
// bytes (so short files read empty tokens at every offset) and larger for longer files,
// which are read whole.
class ResultImage {
public:
    explicit ResultImage(const QByteArray& text);

    qsizetype size() const { return m_bytes.size(); }
    char at(qsizetype offset) const;
    void removeAt(qsizetype offset);  // the rest moves up by one byte
    qsizetype indexOf(const QByteArray& what, qsizetype from) const;
    // The bytes from offset up to the first zero byte.
    QByteArray textFrom(qsizetype offset) const;
    // Everything from offset up to the first LF (or zero byte).
    QByteArray lineFrom(qsizetype offset) const;

    void Tokenize();
    QByteArray token(qsizetype offset) const { return textFrom(offset); }
    // The token as a decimal number stored in single precision (0 when not a number).
    float value(qsizetype offset) const;
    bool tokenIs(qsizetype offset, const char* text) const { return token(offset) == text; }

private:
    QByteArray m_bytes;
};
