#pragma once
#include <QString>

// The names of the automatic saving: a base name (the DUT serial text) with a running number
// in the decimal digits just before the extension. Pure text work; the folder is handed in.

// A name with its running number put in place.
struct NumberedName {
    QString name;
    int number = 0;  // the running number now in the name (capped at INT_MAX)
};

// The auto-save dialog's start name: the digits that end just before the last four
// characters (the extension) are the number (0 when there are none); they stay as they were,
// and a name without such digits gets the digit 0 there ("ABC.pdf" -> "ABC0.pdf").
NumberedName StartNumberedName(const QString& name);

// After a save: those digits plus one, padded with '0' to their former width ("A00007.dat"
// -> "A00008.dat", "A99.dat" -> "A100.dat"); without digits the digit 1 goes in.
NumberedName AdvanceNumberedName(const QString& name);

// A declined FAIL result hands its serial number back: the digits at the very end lowered by
// one, padded to their former width; 0 stays 0, a text without final digits stays as it is.
QString StepBackTrailingNumber(const QString& text);

// The DUT serial of the next result: the serial text of the DUT serial dialog, " SN " and
// the number "%05d".
QString NextDutSerial(const QString& serialText, int serialNo);

// A file name that stays in its folder: not empty, not "." or "..", no separator ('/' or
// '\\') and no control character. The DUT serial and the file suffix are typed or loaded
// texts; a name built from them is used only when it passes.
bool IsSingleFileName(const QString& name);

// folder + "/" + fileName; a folder given with Windows separators is read with either.
QString PathInFolder(const QString& folder, const QString& fileName);
