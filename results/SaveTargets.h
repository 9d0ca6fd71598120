#pragma once
#include <QString>

#include <initializer_list>

// The one rule for every command that writes a file the user names (results in every form,
// reports, pictures, configuration snapshots, the receive-loss table):
//   1. the file ends with one of its own format's extensions (a name typed without one gets the
//      format's first), and
//   2. it is none of the files the program keeps in its settings folder (or a folder below it):
//      no setting, access record, lock or handbook (every ".ccz", ".ini", ".lock" and ".html"
//      there), nor the receive-loss table, the report logo or the report pictures the program
//      reads back.
// Edition and calculator images and skins carry extensions no save writes (".ccz", ".ssk"), and
// the program file none, so rule 1 keeps every save off them wherever they stand. A folder is
// judged where it leads: a link to the settings folder is the settings folder, and a name that
// links to a file is the file it links to (the write would land there).
// A refused target is written nowhere and the user is told which file it was.

using SaveExtensions = std::initializer_list<const char*>;

class QWidget;

// The name a save writes: `chosen`, with `extension` added when its file name has none.
QString WithSaveExtension(const QString& chosen, const char* extension);

// The operator's answer to "文件已存在，是否覆盖？" about `path`: true for Yes.
bool OverwriteConfirmed(QWidget* parent, const QString& path);

// The file a save writes for the save dialog's answer `chosen`: the name completed with
// `extension`, when the rule allows it (else told). The dialog asked before overwriting the
// name it was given only; a completed name that exists is asked about here. Empty for Cancel,
// a refused target and an overwrite the operator declined.
QString SaveTargetOfDialog(QWidget* parent, const QString& chosen, const char* extension);

// Empty when a save of a format written under `extensions` may write `path`; otherwise the
// message, in the edition's language, that names the file.
QString SaveTargetRefusal(const QString& path, SaveExtensions extensions);

// The rule applied: false, after the message (held with the other save messages while they
// wait), when the target is refused.
bool SaveTargetAllowed(const QString& path, SaveExtensions extensions);
