#include "common/IniFile.h"

#include <QFile>

#include "common/RegularFile.h"

CIniFile g_iniFile;

namespace {

// A trailing comment starts at the first of these found after the value's first non-blank
// character, tried in this order (not whichever comes first in the line).
constexpr const char* kCommentMarkers[] = {"\t#", " #", "\t//", " //"};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

QByteArray TrimBlanks(const QByteArray& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text.at(begin)))
        ++begin;
    while (end > begin && IsBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QByteArray WithoutComment(const QByteArray& value)
{
    qsizetype first = 0;
    while (first < value.size() && IsBlank(value.at(first)))
        ++first;
    if (first == value.size())
        return value;
    for (const char* marker : kCommentMarkers) {
        const qsizetype at = value.indexOf(marker, first);
        if (at >= 0)
            return value.left(at);
    }
    return value;
}

// The text between the first "[" and the last "]", when the "]" comes later.
bool SectionName(const QByteArray& line, QByteArray& section)
{
    const qsizetype open = line.indexOf('[');
    const qsizetype close = line.lastIndexOf(']');
    if (open < 0 || close <= open)
        return false;
    section = line.mid(open + 1, close - open - 1);
    return true;
}

// The lines as a line-by-line text read gives them: "\r\n" read as "\n", no empty line after
// a final line feed.
std::vector<QByteArray> SplitLines(QByteArray content)
{
    content.replace("\r\n", "\n");
    std::vector<QByteArray> lines;
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype end = content.indexOf('\n', start);
        if (end < 0)
            end = content.size();
        lines.push_back(content.mid(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

bool CIniFile::Load(const QString& path, FileCheck* why)
{
    if (path.isNull())
        return false;
    m_lines.clear();
    m_values.clear();
    m_path = path;

    const std::optional<QByteArray> content = ReadRegularFile(path, kMaxIniFileBytes, why);
    if (!content)
        return false;
    m_lines = SplitLines(*content);
    if (m_lines.empty())
        return false;
    Parse();
    return true;
}

void CIniFile::Parse()
{
    QByteArray section;
    for (const QByteArray& line : m_lines) {
        if (SectionName(line, section))
            continue;
        const qsizetype equals = line.indexOf('=');
        if (section.isEmpty() || equals < 0)
            continue;
        const QByteArray key = TrimBlanks(line.left(equals));
        const QByteArray value = TrimBlanks(WithoutComment(line.mid(equals + 1)));
        if (key.isEmpty() || value.isEmpty())
            continue;
        m_values[section + key] = value;
    }
}
