#include "common/PendingSetup.h"

#include <QList>
#include <QStringList>

#include <algorithm>

#include "common/DeviceCommandQueue.h"
#include "common/ImSetupFile.h"
#include "common/SettingFiles.h"
#include "common/TraceOut.h"

namespace {

constexpr int kFieldFileRead = 100;  // more than any file of fields holds

QList<PendingSetupValue> g_pending;  // in the order queued
QStringList g_refused;
QStringList g_unanswered;

QByteArray EchoOf(const QByteArray& command) { return command.startsWith('#') ? command.mid(1) : command; }

void PutBack(PendingSetupValue settled, QStringList& told)
{
    TraceOut("set-up %s not taken: %s put back\n", settled.command.constData(), settled.slot.toUtf8().constData());
    told.append(settled.shown);
    // A later Set of the same slot, still pending, stands on this one: if it is not taken
    // either, what goes back is what stood before both.
    const auto later = std::find_if(g_pending.begin(), g_pending.end(),
                                    [&settled](const PendingSetupValue& v) { return v.slot == settled.slot; });
    if (later != g_pending.end()) {
        later->putBack = std::move(settled.putBack);
        return;
    }
    if (settled.putBack)
        settled.putBack();
}

}  // namespace

bool PushSetupCommand(PendingSetupValue value)
{
    if (!PushCommand(value.command))
        return false;
    g_pending.append(std::move(value));
    return true;
}

void SettleSetupCommand(const QByteArray& echo, SetupAnswer answer)
{
    const auto it = std::find_if(g_pending.begin(), g_pending.end(),
                                 [&echo](const PendingSetupValue& v) { return EchoOf(v.command) == echo; });
    if (answer == SetupAnswer::Silent) {
        // The analyzer is given up: nothing it has not answered counts, and the band set-up of
        // the next connection sends what the files hold again.
        while (!g_pending.isEmpty())
            PutBack(g_pending.takeFirst(), g_unanswered);
        return;
    }
    if (it == g_pending.end())
        return;
    PendingSetupValue settled = std::move(*it);
    g_pending.erase(it);
    if (answer == SetupAnswer::Refused)
        PutBack(std::move(settled), g_refused);
    else if (answer == SetupAnswer::Unconfirmed)
        PutBack(std::move(settled), g_unanswered);
}

bool PutBackMessageOwed() { return !g_refused.isEmpty() || !g_unanswered.isEmpty(); }

QString TakePutBackMessage(const std::function<QString(const char*)>& tr)
{
    QStringList parts;
    if (!g_refused.isEmpty())
        parts.append(tr(kSetupRefusedText).arg(g_refused.join(QStringLiteral("\r\n"))));
    if (!g_unanswered.isEmpty())
        parts.append(tr(kSetupUnansweredText).arg(g_unanswered.join(QStringLiteral("\r\n"))));
    g_refused.clear();
    g_unanswered.clear();
    return parts.join(QStringLiteral("\r\n\r\n"));
}

bool PutBackSettingField(const QString& file, int field, const QByteArray& text)
{
    const int at = field * kSetupFieldWidth;
    QByteArray stored = ReadSettingText(file, kFieldFileRead);
    if (stored.size() < at + kSetupFieldWidth)
        stored = stored.leftJustified(at + kSetupFieldWidth, '0');
    stored.replace(at, kSetupFieldWidth, text.left(kSetupFieldWidth).rightJustified(kSetupFieldWidth, '0'));
    return ReplaceSettingText(file, stored);
}

int PendingSetupCount() { return static_cast<int>(g_pending.size()); }

void ResetPendingSetups()
{
    g_pending.clear();
    g_refused.clear();
    g_unanswered.clear();
}
