#pragma once
#include <QString>

// The program's texts are its Chinese texts; the English and German editions give each one its
// translation, found by the Chinese text in the one context "ZOL". Parts that build a text
// from pieces (a path, a number, a reason) look each piece up here first and fill in after,
// since a text already filled in has no translation. Without a loaded translation (the
// Chinese edition, the tests) a text stays as it is.
inline constexpr const char* kTranslationContext = "ZOL";

QString LookUpText(const char* utf8Source);
