/*
 * Converts result text to ".dat" bytes and back. Writing exchanges the halves first and expands
 * line ends afterwards, on the scrambled bytes, so reading has to restore the line ends before it
 * exchanges anything.
 */
#include "results/DatScramble.h"

QByteArray SwapNibbles(QByteArray bytes)
{
    for (char& c : bytes) {
        // Without the unsigned type, a byte from 0x80 up could shift its sign bits into the upper
        // half.
        const auto b = static_cast<unsigned char>(c);
        c = static_cast<char>(static_cast<unsigned char>((b << 4) | (b >> 4)));
    }
    return bytes;
}

QByteArray ToTextModeLineEnds(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size() + text.count('\n'));
    for (const char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

QByteArray FromTextModeLineEnds(const QByteArray& bytes)
{
    QByteArray out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;  // the LF that follows is kept
        out += bytes[i];
    }
    return out;
}

QByteArray ScrambleResultText(const QByteArray& text)
{
    return ToTextModeLineEnds(SwapNibbles(text));
}

QByteArray ResultTextFromFileBytes(const QByteArray& fileBytes)
{
    QByteArray text = FromTextModeLineEnds(fileBytes);
    if (text.size() > 1 && text[1] == '1')
        return text;
    const qsizetype nul = text.indexOf('\0');
    const qsizetype end = nul < 0 ? text.size() : nul;
    // The zero byte and what follows it are appended unchanged.
    return SwapNibbles(text.left(end)) + text.mid(end);
}
