/*
 * Converts texts between Unicode and the edition's 8-bit code page, and picks the right reading of
 * a stored path. Both directions run through Convert with UTF-8 as the Unicode side; they differ
 * in the mark left for what cannot be converted, "?" towards the page and U+FFFD from it. The path
 * and character checks below rely on those marks.
 */
#include "common/CodePage.h"

#include "common/Edition.h"

#include <QDir>
#include <QFileInfo>
#include <QList>

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

namespace {

constexpr const char* kChineseCodePage = "GBK";
constexpr const char* kOtherCodePage = "CP1252";

const char* EditionCodePage()
{
    return CurrentEdition().language == LANG_CHINESE ? kChineseCodePage : kOtherCodePage;
}

// Converts with iconv; a character the target cannot hold becomes '?', as the Windows
// conversion functions substitute their default character.
QByteArray Convert(const char* to, const char* from, const QByteArray& input, const char* bad)
{
    iconv_t cd = iconv_open(to, from);
    // With no converter for this pair the bytes go through unchanged.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return input;
    QByteArray out;
    QByteArray in = input;
    char* inPtr = in.data();
    size_t inLeft = static_cast<size_t>(in.size());
    char buffer[4096];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        // Appended before the error is looked at: iconv may have converted part of the input
        // before it stopped.
        out.append(buffer, static_cast<qsizetype>(sizeof buffer - outLeft));
        // E2BIG only means the buffer is full, and the next round goes on with an empty one. Other
        // errors leave inPtr at the unit that failed, which is replaced by the mark and skipped so
        // that the loop ends.
        if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
            out.append(bad);
            // skip one input unit: a UTF-8 sequence or a single code-page byte
            size_t skip = 1;
            if (std::string_view(from) == "UTF-8") {
                const unsigned char lead = static_cast<unsigned char>(*inPtr);
                skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
                // A sequence cut off at the end of the input may promise more bytes than are left;
                // inLeft is unsigned and would wrap around.
                skip = std::min(skip, inLeft);
            }
            inPtr += skip;
            inLeft -= skip;
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

QByteArray ToCodePage(const QString& text)
{
    return Convert(EditionCodePage(), "UTF-8", text.toUtf8(), "?");
}

namespace {

QString FromPage(const char* page, const QByteArray& bytes)
{
    return QString::fromUtf8(Convert("UTF-8", page, bytes, "\xEF\xBF\xBD"));
}

// Stored paths may use either separator. A last-used file may be gone while its folder is there.
bool PathExists(const QString& path, bool orItsFolder)
{
    if (path.isEmpty())
        return false;
    // The separators are changed for this check only; the caller gets the path back as it was
    // stored.
    const QFileInfo info(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
    return info.exists() || (orItsFolder && info.dir().exists());
}

}  // namespace

QString FromCodePage(const QByteArray& bytes) { return FromPage(EditionCodePage(), bytes); }

QString PathFromCodePage(const QByteArray& bytes)
{
    const QString own = FromCodePage(bytes);
    const char* other = EditionCodePage() == kChineseCodePage ? kOtherCodePage : kChineseCodePage;
    QString written = FromPage(other, bytes);
    // A U+FFFD shows that the bytes are not valid text in the other page, so that reading is
    // dropped.
    if (written.contains(QChar::ReplacementCharacter))
        written.clear();
    // Both readings are tried as complete paths before either may count by its folder alone. In a
    // single round, this edition's misread name in an existing folder would win over the file that
    // is really there.
    for (const bool orItsFolder : {false, true}) {
        if (PathExists(own, orItsFolder))
            return own;
        if (PathExists(written, orItsFolder))
            return written;
    }
    return own;
}

QString FirstOutsideCodePage(const QString& text)
{
    for (const uint code : text.toUcs4()) {
        const char32_t point = code;
        const QString character = QString::fromUcs4(&point, 1);
        // A real "?" also converts to "?", so it is excepted. Going by code points keeps a
        // surrogate pair together as one character.
        if (point != U'?' && ToCodePage(character) == "?")
            return character;
    }
    return QString();
}

// Bytes, not characters: in GBK a Chinese character counts as 2.
int CodePageLength(const QString& text) { return static_cast<int>(ToCodePage(text).size()); }
