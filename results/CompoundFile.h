#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

// A compound file (version 3, 512-byte sectors) holding one stream under the root, as .xls
// files hold their "Workbook" stream. A stream shorter than the 4096-byte mini-stream
// cut-off is padded with zeros to it, so every stream lives in ordinary sectors.
// nullopt when the stream is too long for a file without extra allocation-table sectors.
std::optional<QByteArray> CompoundFileWithStream(const QString& streamName, QByteArray stream);

// The bytes of the stream named streamName (compared without regard to case) in a compound
// file of version 3 or 4, read with every sector number, chain and size checked against the
// file: a chain that loops, leaves the file or is shorter than its stream is refused.
// nullopt when the file is no compound file, holds no such stream or is damaged; *why says
// which.
enum class CompoundFileFault { NotCompoundFile, NoStream, Damaged };
std::optional<QByteArray> StreamOfCompoundFile(const QByteArray& file, const QString& streamName,
                                               CompoundFileFault* why);
