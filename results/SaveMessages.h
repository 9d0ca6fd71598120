#pragma once
#include <QString>

// One box per failed command.

// A save that failed: "文件保存失败" and the file's path (in the edition's language); the
// reason, the file system's words, goes to the trace. The settings the command could not store
// on the way (the same full or read-only folder) are named in that box, not in one of their own.
void TellSaveFailed(const QString& path, const QString& reason = QString());
// A save's own message that is not a failed write (a selection no result file can hold, a
// sweep without a layout asked for), shown as it stands.
void TellSaveProblem(const QString& text);

// While one lives, the messages of saves wait and are told together, in one box, when the last
// one ends or at TellHeldSaveMessages: a command that writes into one folder more than once (a
// series' numbered file, then the saving after the run that the failure stopped) tells its
// operator once, naming every file not saved.
class SaveMessagesHeld {
public:
    SaveMessagesHeld();
    ~SaveMessagesHeld();
    SaveMessagesHeld(const SaveMessagesHeld&) = delete;
    SaveMessagesHeld& operator=(const SaveMessagesHeld&) = delete;
};
// The messages held so far, now, in one box; nothing when none wait.
void TellHeldSaveMessages();
