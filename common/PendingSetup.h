#pragma once
#include <QByteArray>
#include <QString>

#include <functional>

// Set-up values a Set put in force ahead of the analyzer's answer to their commands. Each one
// is queued with the way back to the value that stood before it; the analyzer's answer to the
// command settles it: taken, it stays; refused (an error reply) or never answered, the value
// before it is put back, stored and shown again, and the operator is told once which value
// the analyzer did not take.
struct PendingSetupValue {
    QByteArray command;               // as queued: "#SPWA00400"
    QString slot;                     // what the value is kept as: a file and its field
    QString shown;                    // the value as the operator reads it: "f1 40.0 dBm"
    std::function<void()> putBack;    // restores what stood before the Set
};

// Queues the command and keeps its value pending until the analyzer answers it. False (and
// nothing pending) when the queue refused the command.
bool PushSetupCommand(PendingSetupValue value);

enum class SetupAnswer { Taken, Refused, Unconfirmed, Silent };
// The analyzer's answer to the command in flight, by its echo. A refused value is put back
// (unless a later Set of the same slot is still pending: that one then inherits the way back)
// and noted for the operator's message. Unconfirmed (a whole answer that is neither the echo
// nor an error): that value goes back the same way and is told as unanswered. Silent: the
// analyzer is given up, and every value still pending goes back as unanswered.
void SettleSetupCommand(const QByteArray& echo, SetupAnswer answer);

// The values put back since the last call, as one message in the edition's language (`tr`
// looks a text up); empty when none.
QString TakePutBackMessage(const std::function<QString(const char*)>& tr);
// Whether a message is owed: a caller shows it once when control is back at the event loop.
bool PutBackMessageOwed();

// Puts one "%.5d" field of a setting file back, the other fields as the file holds them now.
bool PutBackSettingField(const QString& file, int field, const QByteArray& text);

int PendingSetupCount();
void ResetPendingSetups();  // back to the initial values: nothing pending, no message owed

inline constexpr char kSetupRefusedText[] = "分析仪拒绝了以下设置，仍使用原来的值：\r\n%1";
inline constexpr char kSetupUnansweredText[] = "分析仪没有应答以下设置，仍使用原来的值：\r\n%1";
