/*
 * Keeps a result text in a zero-padded buffer where a read outside the bytes gives zero or empty
 * text. Searches that rely on line ends must come before Tokenize(), which overwrites them; token
 * and number reads come after it.
 */
#include "results/ResultImage.h"

#include "common/SettingFiles.h"

#include <algorithm>

namespace {

constexpr qsizetype kOriginalImageBytes = 34000;
constexpr qsizetype kSpareZeroBytes = 256;  // every read past the text finds zeros

}  // namespace

ResultImage::ResultImage(const QByteArray& text)
    : m_bytes(text)
{
    // A 33,900-byte text gets 256 zeros, not 100, so its last field still ends at a zero byte.
    m_bytes.append(QByteArray(std::max(kOriginalImageBytes - text.size(), kSpareZeroBytes), '\0'));
}

char ResultImage::at(qsizetype offset) const
{
    return offset >= 0 && offset < m_bytes.size() ? m_bytes[offset] : '\0';
}

void ResultImage::removeAt(qsizetype offset)
{
    if (offset >= 0 && offset < m_bytes.size()) {
        m_bytes.remove(offset, 1);
        // The added zero keeps size() unchanged, so scan bounds derived from it still hold.
        m_bytes.append('\0');
    }
}

qsizetype ResultImage::indexOf(const QByteArray& what, qsizetype from) const
{
    return m_bytes.indexOf(what, from);
}

QByteArray ResultImage::textFrom(qsizetype offset) const
{
    if (offset < 0 || offset >= m_bytes.size())
        return QByteArray();
    const qsizetype end = m_bytes.indexOf('\0', offset);
    return m_bytes.mid(offset, (end < 0 ? m_bytes.size() : end) - offset);
}

QByteArray ResultImage::lineFrom(qsizetype offset) const
{
    QByteArray text = textFrom(offset);
    const qsizetype lf = text.indexOf('\n');
    return lf < 0 ? text : text.left(lf);
}

void ResultImage::Tokenize()
{
    // One zero byte replaces each separator, so no offset shifts.
    for (char& c : m_bytes)
        if (c == ';' || c == '\n' || c == '\r' || c == ' ')
            c = '\0';
}

float ResultImage::value(qsizetype offset) const
{
    return static_cast<float>(LeadingDouble(token(offset)));
}
