/*
 * Turns record data and texts into BIFF8 bytes. BiffRecord frames data and cuts it at the record
 * limit without regard to content, so the shared string table goes through SstBuilder, which
 * chooses its cuts by string. SharedStrings hands out indexes while cells are written; records()
 * then feeds the texts in index order to SstBuilder and ends with the index of bucket positions.
 * Call records() after the last indexOf(), or the counts and texts will be incomplete.
 */
#include "results/Biff8Strings.h"

#include <QtEndian>

#include <algorithm>

namespace {

constexpr qsizetype kMaxRecordData = 8224;
constexpr quint16 kContinue = 0x003C;
constexpr quint16 kSst = 0x00FC;
constexpr quint16 kExtSst = 0x00FF;
constexpr qsizetype kMaxCellText = 32767;
constexpr quint32 kMinStringsPerBucket = 8;
constexpr quint32 kMaxBuckets = 1000;  // keeps the index within one record
constexpr char kCompressed = 0x00;
constexpr char kWide = 0x01;

template <typename T> void Append(QByteArray& out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

// Texts of plain ASCII are stored one byte a character; all others in UTF-16.
bool NeedsWide(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x7F; });
}

void AppendCharacters(QByteArray& out, const QString& text, qsizetype from, qsizetype count,
                      bool wide)
{
    for (qsizetype i = from; i < from + count; ++i) {
        if (wide)
            Append<quint16>(out, text[i].unicode());
        else
            out.append(static_cast<char>(text[i].unicode()));
    }
}

// Builds the SST and its CONTINUE records, never splitting a string's header and starting
// each continued string piece with its width flag, as readers expect.
class SstBuilder {
public:
    // streamOffset is where the header of the SST record will stand. The absolute positions in the
    // index are counted from it, so a wrong value shifts them all.
    explicit SstBuilder(quint32 streamOffset) : m_recordStart(streamOffset) {}

    void add(quint32 index, quint32 perBucket, const QString& fullText)
    {
        const QString text = fullText.left(kMaxCellText);
        const bool wide = NeedsWide(text);
        const int width = wide ? 2 : 1;
        // The three header bytes and the first character must fit together; an empty text needs
        // just the three. With 4 bytes left, a wide text needs 5 and moves to a new record, while
        // a compressed one stays.
        if (room() < 3 + (text.isEmpty() ? 0 : width))
            flush();
        // This comes after the possible flush, so the entry tells where the string really lands.
        // The 4 is the record header, which m_data does not hold: the first string follows 8 bytes
        // of counts and so lies 12 bytes into its record.
        if (index % perBucket == 0) {
            Append<quint32>(m_index, m_recordStart + 4 + static_cast<quint32>(m_data.size()));
            Append<quint16>(m_index, static_cast<quint16>(4 + m_data.size()));
            Append<quint16>(m_index, 0);
        }
        Append<quint16>(m_data, static_cast<quint16>(text.size()));
        m_data.append(wide ? kWide : kCompressed);
        qsizetype done = 0;
        while (done < text.size()) {
            // A wide character is never halved: with 8221 bytes left, 4110 characters fit and one
            // byte stays unused. The next pass then finds no room and goes on in a new record.
            const qsizetype fits = std::min(text.size() - done, room() / width);
            if (fits == 0) {
                flush();
                m_data.append(wide ? kWide : kCompressed);
                continue;
            }
            AppendCharacters(m_data, text, done, fits, wide);
            done += fits;
        }
    }

    void header(quint32 uses, quint32 unique)
    {
        Append<quint32>(m_data, uses);
        Append<quint32>(m_data, unique);
    }

    QByteArray finish(quint32 perBucket)
    {
        flush();
        QByteArray ext;
        Append<quint16>(ext, static_cast<quint16>(perBucket));
        return m_out + BiffRecord(kExtSst, ext + m_index);
    }

private:
    qsizetype room() const { return kMaxRecordData - m_data.size(); }

    void flush()
    {
        // m_data never outgrows one record, so BiffRecord does not split it and 4 plus its size is
        // the whole step to the next record.
        m_out += BiffRecord(m_type, m_data);
        m_recordStart += 4 + static_cast<quint32>(m_data.size());
        m_type = kContinue;
        m_data.clear();
    }

    QByteArray m_out;
    QByteArray m_data;
    QByteArray m_index;
    quint16 m_type = kSst;
    quint32 m_recordStart;
};

}  // namespace

QByteArray BiffRecord(quint16 type, const QByteArray& data)
{
    QByteArray out;
    qsizetype at = 0;
    // The body runs once even for empty data, which gives a record of length 0, as EOF needs.
    // 10000 bytes become a record of 8224 and a CONTINUE of 1776.
    do {
        const qsizetype length = std::min(kMaxRecordData, data.size() - at);
        Append<quint16>(out, at == 0 ? type : kContinue);
        Append<quint16>(out, static_cast<quint16>(length));
        out += data.mid(at, length);
        at += length;
    } while (at < data.size());
    return out;
}

QByteArray ShortUnicodeString(const QString& text)
{
    // 255 is the highest count the one-byte length can hold.
    const QString limited = text.left(255);
    const bool wide = NeedsWide(limited);
    QByteArray out;
    out.append(static_cast<char>(limited.size()));
    out.append(wide ? kWide : kCompressed);
    AppendCharacters(out, limited, 0, limited.size(), wide);
    return out;
}

quint32 SharedStrings::indexOf(const QString& text)
{
    ++m_uses;
    const auto found = m_index.constFind(text);
    if (found != m_index.constEnd())
        return *found;
    const quint32 index = static_cast<quint32>(m_texts.size());
    m_index.insert(text, index);
    m_texts.append(text);
    return index;
}

QByteArray SharedStrings::records(quint32 streamOffset) const
{
    const quint32 unique = static_cast<quint32>(m_texts.size());
    // The division rounds up to keep the number of buckets within the limit: 8001 texts give 9 per
    // bucket and 889 buckets, while 100 texts stay at the minimum of 8.
    const quint32 perBucket = std::max(kMinStringsPerBucket, (unique + kMaxBuckets - 1) / kMaxBuckets);
    SstBuilder builder(streamOffset);
    builder.header(m_uses, unique);
    for (quint32 i = 0; i < unique; ++i)
        builder.add(i, perBucket, m_texts[static_cast<qsizetype>(i)]);
    return builder.finish(perBucket);
}
