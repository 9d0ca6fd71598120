#pragma once
#include <QByteArray>

// The scrambled result file (".dat") is the result text with the two 4-bit halves of every
// byte exchanged, stored the way a text-mode write stores it. There is no key: the same
// exchange undoes it.

// ((b * 16) + (b / 16)) mod 256 for every byte: 0x31 becomes 0x13, 0x0A becomes 0xA0.
QByteArray SwapNibbles(QByteArray bytes);

// What a text-mode write stores: every LF becomes CR LF; other bytes, CR included, stay.
QByteArray ToTextModeLineEnds(const QByteArray& text);
// What a text-mode read delivers: every CR LF pair becomes LF; a lone CR stays. Unlike the
// original reader it never stops at 0x1A, which scrambled GBK text (0xA1) does contain.
QByteArray FromTextModeLineEnds(const QByteArray& bytes);

// The ".dat" file bytes of a result text with LF line ends.
QByteArray ScrambleResultText(const QByteArray& text);

// The result text (LF line ends) of a ".txt" or ".dat" file's bytes. The content decides,
// not the name: a plain result text has '1' as its second byte ("f1 "); anything else is
// un-scrambled from the start up to the first zero byte.
QByteArray ResultTextFromFileBytes(const QByteArray& fileBytes);
