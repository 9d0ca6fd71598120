#pragma once
#include <QByteArray>
#include <QString>

// Setting and result files hold the edition's 8-bit code page, so they stay compatible with
// the files of the original program: GBK in the Chinese edition, Windows-1252 otherwise.
QByteArray ToCodePage(const QString& text);
QString FromCodePage(const QByteArray& bytes);

// A path a setting file holds. The settings folder is shared by every edition, and the edition
// that wrote the path may have had another code page: read in this edition's, it would name a
// folder of other characters. So when this edition's reading names nothing that exists and
// another edition's names a file or folder that does, that one is the path that was chosen.
QString PathFromCodePage(const QByteArray& bytes);

// The first character of `text` the edition's code page cannot hold (it would become "?");
// empty when every one fits.
QString FirstOutsideCodePage(const QString& text);

// The byte length of a text in the edition's code page (titles are centred by it).
int CodePageLength(const QString& text);
