#pragma once
// What every fuzz target needs once per process: an application object (offscreen), numbers
// in the C locale, a settings root of its own, message boxes that answer without a person.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace FuzzSupport {

void Init();

// The settings folder of the process; a fresh result folder below it.
QString ResultFolder();

// Writes the input to a file of the result folder and returns its path.
QString PutInput(const QString& name, const QByteArray& bytes);

inline QByteArray Bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

}  // namespace FuzzSupport
