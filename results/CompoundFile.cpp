/*
 * Builds a compound file (OLE structured storage) around one stream, and finds a stream by name in
 * an existing one. The file is a header followed by numbered sectors, and an allocation table
 * gives for each sector the next one of its chain. The writer places stream, directory and table
 * one after the other, so the sector numbers follow from the sizes. The reader works through
 * header, allocation table, directory and finally the stream's chain; each step uses the sizes and
 * tables the step before has set, so their order is fixed.
 */
#include "results/CompoundFile.h"

#include <QList>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

constexpr int kSectorSize = 512;
constexpr int kSectorShift = 9;
constexpr int kMiniSectorShift = 6;
constexpr int kMiniStreamCutoff = 4096;
constexpr int kFatEntriesPerSector = kSectorSize / 4;
constexpr int kHeaderFatSlots = 109;  // allocation-table sectors listed in the header
constexpr int kDirectoryEntrySize = 128;
constexpr quint32 kFreeSector = 0xFFFFFFFFu;
constexpr quint32 kEndOfChain = 0xFFFFFFFEu;
constexpr quint32 kFatSector = 0xFFFFFFFDu;
// The value equals kFreeSector but is used in directory entries, where the links are entry numbers
// and not sector numbers.
constexpr quint32 kNoStream = 0xFFFFFFFFu;
constexpr quint8 kStorageRoot = 5;
constexpr quint8 kStorageStream = 2;
constexpr quint8 kColourBlack = 1;
constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

void Put16(QByteArray& bytes, int at, quint16 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

void Put32(QByteArray& bytes, int at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

QByteArray DirectoryEntry(const QString& name, quint8 type, quint32 child, quint32 start,
                          quint32 size)
{
    QByteArray entry(kDirectoryEntrySize, '\0');
    // The name field has 64 bytes, room for 31 UTF-16 units and the closing zero.
    const QString limited = name.left(31);
    for (qsizetype i = 0; i < limited.size(); ++i)
        Put16(entry, static_cast<int>(2 * i), limited[i].unicode());
    // The stored length is in bytes and includes the closing zero: "Root Entry" has 10 units and
    // gives 22.
    Put16(entry, 64, static_cast<quint16>(2 * (limited.size() + 1)));
    entry[66] = static_cast<char>(type);
    entry[67] = static_cast<char>(kColourBlack);
    // The left and right sibling links stay empty, because the root has just one child here.
    Put32(entry, 68, kNoStream);
    Put32(entry, 72, kNoStream);
    Put32(entry, 76, child);
    Put32(entry, 116, start);
    Put32(entry, 120, size);
    return entry;
}

QByteArray UnusedDirectoryEntry()
{
    QByteArray entry(kDirectoryEntrySize, '\0');
    // The links must be set even in an unused entry: a zero would name entry 0, the root.
    Put32(entry, 68, kNoStream);
    Put32(entry, 72, kNoStream);
    Put32(entry, 76, kNoStream);
    return entry;
}

QByteArray Header(int fatSectors, int firstFatSector, int directorySector)
{
    QByteArray header(kSectorSize, '\0');
    std::memcpy(header.data(), kSignature, sizeof kSignature);
    Put16(header, 24, 0x003E);  // minor version
    Put16(header, 26, 0x0003);  // major version 3
    Put16(header, 28, 0xFFFE);  // little-endian byte order mark
    Put16(header, 30, kSectorShift);
    Put16(header, 32, kMiniSectorShift);
    Put32(header, 44, static_cast<quint32>(fatSectors));
    Put32(header, 48, static_cast<quint32>(directorySector));
    Put32(header, 56, kMiniStreamCutoff);
    Put32(header, 60, kEndOfChain);  // no mini allocation table
    Put32(header, 68, kEndOfChain);  // no extra allocation-table list
    // The table's sectors lie in a row, so the header lists consecutive numbers and marks the
    // slots left over as free.
    for (int i = 0; i < kHeaderFatSlots; ++i)
        Put32(header, 76 + 4 * i, i < fatSectors ? static_cast<quint32>(firstFatSector + i)
                                                 : kFreeSector);
    return header;
}

}  // namespace

// The stream is taken by value because it is padded in place. The result is nullopt when the
// allocation table would need more sectors than the header can list.
std::optional<QByteArray> CompoundFileWithStream(const QString& streamName, QByteArray stream)
{
    // The format keeps streams below 4096 bytes in a separate mini stream, which this writer does
    // not make. A shorter stream is therefore filled with zeros, and the directory records the
    // filled size: 100 bytes are stored and read back as 4096.
    if (stream.size() < kMiniStreamCutoff)
        stream.append(QByteArray(kMiniStreamCutoff - stream.size(), '\0'));
    const int streamSize = static_cast<int>(stream.size());
    // Rounded up to whole sectors: 5000 bytes take 10 sectors, and 120 zeros fill the last one.
    // These zeros are not counted in streamSize.
    const int streamSectors = (streamSize + kSectorSize - 1) / kSectorSize;
    stream.append(QByteArray(streamSectors * kSectorSize - streamSize, '\0'));

    const int directorySector = streamSectors;
    int fatSectors = 1;
    // The table must also have entries for the directory sector and for its own sectors, so its
    // size is found by trying. With 127 stream sectors one table sector is too small (128 < 127 +
    // 1 + 1), and two are enough (256 against 130).
    while (fatSectors * kFatEntriesPerSector < streamSectors + 1 + fatSectors)
        ++fatSectors;
    if (fatSectors > kHeaderFatSlots)
        return std::nullopt;
    const int firstFatSector = directorySector + 1;

    QByteArray fat(fatSectors * kSectorSize, '\0');
    for (int i = 0; i < fatSectors * kFatEntriesPerSector; ++i)
        Put32(fat, 4 * i, kFreeSector);
    // Each stream sector points to the next and the last carries the end mark. For 8 stream
    // sectors, entries 0 to 6 hold 1 to 7, entry 7 ends the chain, entry 8 is the directory and
    // entry 9 the table itself.
    for (int i = 0; i < streamSectors; ++i)
        Put32(fat, 4 * i, i + 1 < streamSectors ? static_cast<quint32>(i + 1) : kEndOfChain);
    Put32(fat, 4 * directorySector, kEndOfChain);
    for (int i = 0; i < fatSectors; ++i)
        Put32(fat, 4 * (firstFatSector + i), kFatSector);

    // Child 1 is the number of the stream's entry, which must therefore come second. The root's
    // own start and size describe the mini stream, and there is none.
    QByteArray directory = DirectoryEntry(QStringLiteral("Root Entry"), kStorageRoot, 1,
                                          kEndOfChain, 0);
    directory += DirectoryEntry(streamName, kStorageStream, kNoStream, 0,
                                static_cast<quint32>(streamSize));
    // A sector holds four entries of 128 bytes, so two unused ones follow the root and the stream.
    while (directory.size() < kSectorSize)
        directory += UnusedDirectoryEntry();

    // The order has to match the numbers given above: the stream starts at sector 0, the directory
    // follows it, and the table comes last.
    return Header(fatSectors, firstFatSector, directorySector) + stream + directory + fat;
}

// ---- reading ----

namespace {

constexpr quint32 kLargestSectorNumber = 0xFFFFFFFAu;
constexpr int kHeaderSize = 512;
constexpr int kNameOffset = 64;
constexpr int kTypeOffset = 66;
constexpr int kStartOffset = 116;
constexpr int kSizeOffset = 120;

quint32 Get32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 Get16(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// Keeps a reference to the file's bytes, which must outlive the reader. One object serves one call
// of stream(), because the tables are appended to and not cleared.
class CompoundReader {
public:
    explicit CompoundReader(const QByteArray& file) : m_file(file) {}

    std::optional<QByteArray> stream(const QString& name, CompoundFileFault& why)
    {
        if (!readHeader()) {
            why = CompoundFileFault::NotCompoundFile;
            return std::nullopt;
        }
        // Set in advance, so that the failures below can simply return. After a success the value
        // means nothing, and StreamOfCompoundFile does not pass it on.
        why = CompoundFileFault::Damaged;
        if (!readFat())
            return std::nullopt;
        const std::optional<QByteArray> directory = chain(m_fat, m_directoryStart, m_sectorSize,
                                                          &CompoundReader::sector, -1);
        if (!directory)
            return std::nullopt;
        const qsizetype entries = directory->size() / kDirectoryEntrySize;
        if (entries == 0)
            return std::nullopt;
        const QByteArray root = directory->left(kDirectoryEntrySize);
        if (static_cast<quint8>(root[kTypeOffset]) != kStorageRoot)
            return std::nullopt;
        // The entries are scanned in stored order and the tree links are not followed. A stream
        // inside a sub-storage is found as well, and the first matching name wins.
        for (qsizetype i = 1; i < entries; ++i) {
            const QByteArray entry = directory->mid(i * kDirectoryEntrySize, kDirectoryEntrySize);
            if (static_cast<quint8>(entry[kTypeOffset]) != kStorageStream
                || EntryName(entry).compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const quint32 size = Get32(entry, kSizeOffset);
            const quint32 start = Get32(entry, kStartOffset);
            if (size > static_cast<quint32>(m_file.size()))
                return std::nullopt;  // a stream cannot be larger than its file
            // The size decides where the stream lives. With a cutoff of 4096, a stream of 5000
            // bytes is read through the main table, and one of 100 bytes through the mini table,
            // which is loaded only in that case.
            if (size >= m_miniCutoff)
                return chain(m_fat, start, m_sectorSize, &CompoundReader::sector, size);
            if (!readMiniStream(root))
                return std::nullopt;
            return chain(m_miniFat, start, m_miniSectorSize, &CompoundReader::miniSector, size);
        }
        why = CompoundFileFault::NoStream;
        return std::nullopt;
    }

private:
    using SectorRead = QByteArray (CompoundReader::*)(quint32) const;

    static QString EntryName(const QByteArray& entry)
    {
        // The length comes from the file and is limited to 64, so that the loop stays inside the
        // name field.
        const int bytes = std::min<int>(Get16(entry, kNameOffset), kNameOffset);
        QString name;
        for (int i = 0; i + 1 < bytes; i += 2) {
            const quint16 unit = Get16(entry, i);
            if (unit == 0)
                break;
            name.append(QChar(unit));
        }
        return name;
    }

    bool readHeader()
    {
        if (m_file.size() < kHeaderSize
            || std::memcmp(m_file.constData(), kSignature, sizeof kSignature) != 0)
            return false;
        const quint16 shift = Get16(m_file, 30);
        const quint16 miniShift = Get16(m_file, 32);
        // Sectors of 512 bytes (shift 9) or 4096 bytes (shift 12) are accepted, with mini sectors
        // of 64 bytes.
        if ((shift != 9 && shift != 12) || miniShift != kMiniSectorShift)
            return false;
        m_sectorSize = qsizetype(1) << shift;
        m_miniSectorSize = qsizetype(1) << miniShift;
        // The header fills the first sector; a last sector cut short counts, zero-padded.
        const qsizetype body = std::max<qsizetype>(0, m_file.size() - m_sectorSize);
        // Rounded up so that a partial last sector gets a number: 5000 bytes after a 512-byte
        // header make 10 sectors.
        m_sectors = static_cast<quint32>((body + m_sectorSize - 1) / m_sectorSize);
        m_fatCount = Get32(m_file, 44);
        m_directoryStart = Get32(m_file, 48);
        m_miniCutoff = Get32(m_file, 56);
        m_miniFatStart = Get32(m_file, 60);
        m_difatStart = Get32(m_file, 68);
        return true;
    }

    // Sector n, zero-padded where the file ends inside it; empty when it lies past the end.
    QByteArray sector(quint32 n) const
    {
        if (n >= m_sectors)
            return {};
        // The header takes the place of one sector, so sector n starts at (n + 1) times the sector
        // size.
        QByteArray bytes = m_file.mid((qsizetype(n) + 1) * m_sectorSize, m_sectorSize);
        bytes.append(QByteArray(m_sectorSize - bytes.size(), '\0'));
        return bytes;
    }

    QByteArray miniSector(quint32 n) const
    {
        // Only whole mini sectors count. Before readMiniStream has run the mini stream is empty
        // and each number gives an empty result, which chain() treats as damage.
        if (qsizetype(n) >= m_miniStream.size() / m_miniSectorSize)
            return {};
        return m_miniStream.mid(qsizetype(n) * m_miniSectorSize, m_miniSectorSize);
    }

    bool readFat()
    {
        // The allocation table cannot have more sectors than the file.
        if (m_fatCount > m_sectors)
            return false;
        QList<quint32> fatSectors;
        // The header lists the first 109 table sectors; further ones are listed in sectors that
        // are linked to each other.
        for (int i = 0; i < kHeaderFatSlots && quint32(fatSectors.size()) < m_fatCount; ++i)
            fatSectors.append(Get32(m_file, 76 + 4 * i));
        quint32 difat = m_difatStart;
        QList<bool> seen(m_sectors, false);
        // The last number of such a list sector is the link to the next one, which leaves 127
        // entries in a 512-byte sector. A table of 200 sectors takes 109 from the header and 91
        // from one list sector.
        const qsizetype perDifat = m_sectorSize / 4 - 1;
        while (quint32(fatSectors.size()) < m_fatCount) {
            // A list sector met twice would mean a loop, and a link past the end leaves the list
            // incomplete; both end the reading.
            if (difat >= m_sectors || seen[difat])
                return false;
            seen[difat] = true;
            const QByteArray bytes = sector(difat);
            for (qsizetype i = 0; i < perDifat && quint32(fatSectors.size()) < m_fatCount; ++i)
                fatSectors.append(Get32(bytes, 4 * i));
            difat = Get32(bytes, 4 * perDifat);
        }
        // The table sectors are joined in listed order, because an entry's position in m_fat is
        // the number of the sector it describes.
        for (quint32 n : fatSectors) {
            const QByteArray bytes = sector(n);
            if (bytes.isEmpty())
                return false;
            for (qsizetype i = 0; i < m_sectorSize / 4; ++i)
                m_fat.append(Get32(bytes, 4 * i));
        }
        return true;
    }

    bool readMiniStream(const QByteArray& root)
    {
        // The root entry's start and size describe the mini stream, which is itself stored in
        // ordinary sectors.
        const quint32 size = Get32(root, kSizeOffset);
        if (size > static_cast<quint32>(m_file.size()))
            return false;
        std::optional<QByteArray> mini = chain(m_fat, Get32(root, kStartOffset), m_sectorSize,
                                               &CompoundReader::sector, size);
        if (!mini)
            return false;
        // This must be filled before stream() follows a mini chain, since miniSector cuts its
        // pieces out of it.
        m_miniStream = *mini;
        const std::optional<QByteArray> table = chain(m_fat, m_miniFatStart, m_sectorSize,
                                                      &CompoundReader::sector, -1);
        if (!table)
            return false;
        for (qsizetype i = 0; i + 4 <= table->size(); i += 4)
            m_miniFat.append(Get32(*table, i));
        return true;
    }

    // The sectors of a chain in order, cut to size (the whole chain when size is -1). A chain
    // ends at the end-of-chain mark; any other number past the table, a sector met twice or
    // a chain shorter than size is a damaged file.
    std::optional<QByteArray> chain(const QList<quint32>& table, quint32 start, qsizetype unit,
                                    SectorRead read, qint64 size) const
    {
        QByteArray bytes;
        QList<bool> seen(table.size(), false);
        quint32 n = start;
        // With a size given, reading stops once enough bytes are there, and the end mark need not
        // have been reached. A size of 0 reads nothing and does not look at the start number.
        while (size < 0 || bytes.size() < size) {
            if (n == kEndOfChain)
                break;
            if (n > kLargestSectorNumber || n >= quint32(table.size()) || seen[n])
                return std::nullopt;
            seen[n] = true;
            // The caller picks sector or miniSector through the member pointer, so one loop serves
            // both kinds of chain. An empty piece, for a number past the end, fails the length
            // test below.
            const QByteArray piece = (this->*read)(n);
            if (piece.size() != unit)
                return std::nullopt;
            bytes += piece;
            n = table[n];
        }
        if (size >= 0) {
            if (bytes.size() < size)
                return std::nullopt;
            // A stream of 1000 bytes in 512-byte sectors is collected as 1024 bytes and cut back
            // here.
            bytes.truncate(size);
        }
        return bytes;
    }

    const QByteArray& m_file;
    qsizetype m_sectorSize = kSectorSize;
    qsizetype m_miniSectorSize = 64;
    quint32 m_sectors = 0;
    quint32 m_fatCount = 0;
    quint32 m_directoryStart = 0;
    quint32 m_miniCutoff = kMiniStreamCutoff;
    quint32 m_miniFatStart = kEndOfChain;
    quint32 m_difatStart = kEndOfChain;
    QList<quint32> m_fat;
    QList<quint32> m_miniFat;
    QByteArray m_miniStream;
};

}  // namespace

std::optional<QByteArray> StreamOfCompoundFile(const QByteArray& file, const QString& streamName,
                                               CompoundFileFault* why)
{
    CompoundFileFault fault = CompoundFileFault::Damaged;
    std::optional<QByteArray> stream = CompoundReader(file).stream(streamName, fault);
    // The reason is stored only on failure and only when the caller gave a place for it; after a
    // success *why keeps its old value.
    if (!stream && why)
        *why = fault;
    return stream;
}
