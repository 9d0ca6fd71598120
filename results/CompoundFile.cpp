#include "results/CompoundFile.h"

#include <QtEndian>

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
    const QString limited = name.left(31);
    for (qsizetype i = 0; i < limited.size(); ++i)
        Put16(entry, static_cast<int>(2 * i), limited[i].unicode());
    Put16(entry, 64, static_cast<quint16>(2 * (limited.size() + 1)));
    entry[66] = static_cast<char>(type);
    entry[67] = static_cast<char>(kColourBlack);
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
    for (int i = 0; i < kHeaderFatSlots; ++i)
        Put32(header, 76 + 4 * i, i < fatSectors ? static_cast<quint32>(firstFatSector + i)
                                                 : kFreeSector);
    return header;
}

}  // namespace

std::optional<QByteArray> CompoundFileWithStream(const QString& streamName, QByteArray stream)
{
    if (stream.size() < kMiniStreamCutoff)
        stream.append(QByteArray(kMiniStreamCutoff - stream.size(), '\0'));
    const int streamSize = static_cast<int>(stream.size());
    const int streamSectors = (streamSize + kSectorSize - 1) / kSectorSize;
    stream.append(QByteArray(streamSectors * kSectorSize - streamSize, '\0'));

    const int directorySector = streamSectors;
    int fatSectors = 1;
    while (fatSectors * kFatEntriesPerSector < streamSectors + 1 + fatSectors)
        ++fatSectors;
    if (fatSectors > kHeaderFatSlots)
        return std::nullopt;
    const int firstFatSector = directorySector + 1;

    QByteArray fat(fatSectors * kSectorSize, '\0');
    for (int i = 0; i < fatSectors * kFatEntriesPerSector; ++i)
        Put32(fat, 4 * i, kFreeSector);
    for (int i = 0; i < streamSectors; ++i)
        Put32(fat, 4 * i, i + 1 < streamSectors ? static_cast<quint32>(i + 1) : kEndOfChain);
    Put32(fat, 4 * directorySector, kEndOfChain);
    for (int i = 0; i < fatSectors; ++i)
        Put32(fat, 4 * (firstFatSector + i), kFatSector);

    QByteArray directory = DirectoryEntry(QStringLiteral("Root Entry"), kStorageRoot, 1,
                                          kEndOfChain, 0);
    directory += DirectoryEntry(streamName, kStorageStream, kNoStream, 0,
                                static_cast<quint32>(streamSize));
    while (directory.size() < kSectorSize)
        directory += UnusedDirectoryEntry();

    return Header(fatSectors, firstFatSector, directorySector) + stream + directory + fat;
}
