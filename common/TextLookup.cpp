/*
 * Translates through Qt, which returns the source text when nothing matches.
 */
#include "common/TextLookup.h"

#include <QCoreApplication>

QString LookUpText(const char* utf8Source) { return QCoreApplication::translate(kTranslationContext, utf8Source); }
