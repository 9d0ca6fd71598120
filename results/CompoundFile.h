#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

// A compound file (version 3, 512-byte sectors) holding one stream under the root, as .xls
// files hold their "Workbook" stream. A stream shorter than the 4096-byte mini-stream
// cut-off is padded with zeros to it, so every stream lives in ordinary sectors.
// nullopt when the stream is too long for a file without extra allocation-table sectors.
std::optional<QByteArray> CompoundFileWithStream(const QString& streamName, QByteArray stream);
