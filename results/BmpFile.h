#pragma once
#include <QByteArray>
#include <QString>

class QImage;

// The curve and report pictures are 16-bit BMP files: a 14-byte file header, a 40-byte
// information header and the pixels as X1R5G5B5 words (bit 15 clear), rows bottom-up without
// padding between them. Qt writes no 16-bit BMP, so the bytes are built here.

inline constexpr int kBmpHeaderBytes = 54;

// The whole file for an image whose width is even (a row of 16-bit pixels then needs no fill
// to reach a multiple of four bytes; an odd width gets two fill bytes per row).
QByteArray Bmp16Bytes(const QImage& image);

// Writes the file whole (a temporary file renamed over path); false with the reason in
// error when it could not be written, the old file then untouched.
bool WriteBmp16(const QString& path, const QImage& image, QString* error = nullptr);

// Reads a picture file. The 16-bit BMP files written above are decoded here with each 5-bit
// channel widened to 8 bits by repeating its high bits (31 gives 255, so white stays white;
// Qt's reader would give 248); any other picture goes to Qt's readers. Null when unreadable.
QImage LoadPicture(const QString& path);

// The largest picture file that is read: far above the largest the program writes
// (956 x 1212 at 24 bits) and any logo fit for a report.
inline constexpr qint64 kLargestPictureBytes = 64 * 1024 * 1024;
