#pragma once
#include <QString>

// The program's texts are its Chinese texts; the English and German editions show them through
// Qt's translation system, looked up where they reach the screen. The Chinese text is the key,
// in the one context "ZOL". Without a loaded translation (the Chinese edition, the tests) a
// text stays as it is.

inline constexpr const char* kTranslationContext = "ZOL";

// The shown form of a program text. A text that has no translation of its own but is made of
// lines that do (texts joined at their line ends) is translated line by line.
QString Tr(const QString& source);
QString Tr(const char* utf8Source);
