#pragma once
#include <QString>

#include "common/Edition.h"
#include "common/TextLookup.h"

class QLineEdit;

// The program's texts are its Chinese texts; the English and German editions show them through
// Qt's translation system, looked up where they reach the screen. The Chinese text is the key,
// in the one context "ZOL". Without a loaded translation (the Chinese edition, the tests) a
// text stays as it is.

// The shown form of a program text. A text that has no translation of its own but is made of
// lines that do (texts joined at their line ends) is translated line by line.
QString Tr(const QString& source);
QString Tr(const char* utf8Source);

// The same text in English whatever the edition (the English edition's translation, looked up
// as Tr looks up): the texts of a report in English. The text as it stands when it has none.
QString EnglishText(const QString& source);
// A text that counts ("%n") in English, n filled in.
QString EnglishCountText(const char* utf8Source, int n);

// Marks an edit that only shows what the program puts in it (typing into it is undone at
// once): it shows its text translated with the focus too, as no cursor of the operator's
// has to stay true in it.
void MarkShowOnly(QLineEdit* edit);

// Loads the program's translation for `language` ("en" or "de"; empty for none) and Qt's own
// for `qtLocale` ("en", "de", "zh_CN"), so the standard dialogs and buttons speak the edition's
// language, and makes the widgets show the program's texts translated: the texts the widgets
// draw (buttons, labels, group titles, check boxes, tool buttons, tabs), window captions and
// tooltips. A program text stays what the program holds (captions that tell a state keep
// their Chinese text); only what is drawn is translated. False when the program's translation
// could not be loaded.
bool LoadEditionTranslations(const QString& language, const QString& qtLocale);

// The same for an edition's language: the English and German texts with Qt's own in that
// language; for Chinese only Qt's own (the program's texts are Chinese). What an earlier load
// installed is taken away first, so the edition can change while the program runs.
bool LoadEditionTranslations(Language language);

// Takes away what the loads installed: the texts are the program's own again, drawn as they are.
void UnloadEditionTranslations();
