/*
 * Converts pictures to and from 16-bit BMP bytes. Writing reduces the image to 5 bits a channel in
 * memory and hands the finished bytes to WriteFileReplacing. Loading reads the file into memory
 * once, tries the decoder for this one layout and passes the same bytes to Qt if that decoder
 * declines. Both directions share the header offsets and the row padding rule, so a change to one
 * needs the same change in the other.
 */
#include "results/BmpFile.h"

#include <QFile>
#include <QImage>

#include "results/AtomicFile.h"
#include "common/RegularFile.h"

namespace {

void PutU16(QByteArray& out, int at, quint16 v)
{
    out[at] = char(v & 0xFF);
    out[at + 1] = char(v >> 8);
}

void PutU32(QByteArray& out, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = char((v >> (8 * i)) & 0xFF);
}

// Drops the low three bits of each channel and leaves bit 15 clear. White becomes 31, 31, 31,
// which is 0x7FFF.
quint16 X1R5G5B5(QRgb c)
{
    return quint16(((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3));
}

}  // namespace

QByteArray Bmp16Bytes(const QImage& source)
{
    // The loop below reads each row as QRgb values, which needs a format of 32 bits a pixel.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    // Rounds the row up to a multiple of four: width 3 gives 6 bytes of pixels and 8 in the file,
    // width 4 gives 8 and 8.
    const int rowBytes = (w * 2 + 3) / 4 * 4;
    // The zero fill also supplies the header fields not set below and the fill bytes at the row
    // ends.
    QByteArray out(kBmpHeaderBytes + rowBytes * h, '\0');
    out[0] = 'B';
    out[1] = 'M';
    PutU32(out, 2, quint32(out.size()));
    PutU32(out, 10, kBmpHeaderBytes);
    PutU32(out, 14, 40);
    PutU32(out, 18, quint32(w));
    PutU32(out, 22, quint32(h));  // positive: the bottom row comes first
    PutU16(out, 26, 1);
    PutU16(out, 28, 16);
    int at = kBmpHeaderBytes;
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            PutU16(out, at + 2 * x, X1R5G5B5(line[x]));
        at += rowBytes;
    }
    return out;
}

bool WriteBmp16(const QString& path, const QImage& image, QString* error)
{
    return WriteFileReplacing(path, Bmp16Bytes(image), error);
}

namespace {

quint32 GetU32(const QByteArray& b, int at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16
           | quint32(quint8(b[at + 3])) << 24;
}
quint16 GetU16(const QByteArray& b, int at) { return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8); }
// 16 becomes 128 + 4 = 132, and 0 stays 0.
int Widen5(int v) { return (v << 3) | (v >> 2); }

// A 16-bit uncompressed BMP with the 40-byte header, rows bottom-up; null for anything else.
QImage Decode16(const QByteArray& b)
{
    if (b.size() < kBmpHeaderBytes || !b.startsWith("BM") || GetU32(b, 14) != 40 || GetU16(b, 28) != 16
        || GetU32(b, 30) != 0)
        return {};
    // Read as signed, so a top-down file, which has a negative height, fails the test below and is
    // left to Qt. The 64-bit type keeps the size product from overflowing before it is compared
    // with the file size.
    const qint64 w = qint32(GetU32(b, 18));
    const qint64 h = qint32(GetU32(b, 22));
    const qint64 offset = GetU32(b, 10);
    const qint64 rowBytes = (w * 2 + 3) / 4 * 4;
    if (w <= 0 || h <= 0 || w > 20000 || h > 20000 || offset + rowBytes * h > b.size())
        return {};
    QImage image(int(w), int(h), QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        // Row 0 of the image is the last row in the file.
        const qint64 row = offset + rowBytes * (h - 1 - y);
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const quint16 v = GetU16(b, int(row + 2 * x));
            line[x] = qRgb(Widen5((v >> 10) & 31), Widen5((v >> 5) & 31), Widen5(v & 31));
        }
    }
    return image;
}

}  // namespace

QImage LoadPicture(const QString& path)
{
    // A pipe or device named as a logo is never opened: its read would hold the window.
    const std::optional<QByteArray> bytes = ReadRegularFile(path, kLargestPictureBytes);
    if (!bytes)
        return {};
    // A null result means just that the layout is a different one, so Qt's readers get the same
    // bytes next.
    QImage image = Decode16(*bytes);
    if (image.isNull())
        image = QImage::fromData(*bytes);
    return image;
}
