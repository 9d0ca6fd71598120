/*
 * Shows save failures and save problems in a message box, either at once or gathered while a
 * SaveMessagesHeld lives. A shared hold count decides which: above zero, the Tell functions only
 * add to two lists, which are shown together later. Failed paths come first in the box, then the
 * problems.
 */
#include "results/SaveMessages.h"

#include <QStringList>

#include <utility>

#include "common/SettingFiles.h"
#include "common/TraceOut.h"
#include "platform/MessageBoxes.h"
#include "platform/Translate.h"

namespace {

constexpr const char* kSaveFailed = "文件保存失败";
constexpr char kSettingsAlsoNotSaved[] = "以下设置也无法保存：%1";

struct Held {
    int holds = 0;
    QStringList failedPaths;
    QStringList problems;
};
Held& HeldMessages()
{
    static Held held;
    return held;
}

// Repeated failures of one path are named once.
void AppendOnce(QStringList& list, const QString& text)
{
    if (!list.contains(text))
        list.append(text);
}

void Show(const QStringList& failedPaths, const QStringList& problems)
{
    QStringList parts;
    if (!failedPaths.isEmpty()) {
        parts.append(QString::fromUtf8(kSaveFailed) + QStringLiteral("\n\n") + failedPaths.join(QLatin1Char('\n')));
        const QStringList settings = TakeUnwritableSettings();
        if (!settings.isEmpty())
            parts.append(Tr(kSettingsAlsoNotSaved).arg(settings.join(QStringLiteral(", "))));
    }
    parts += problems;
    if (!parts.isEmpty())
        AfxMessageBox(parts.join(QStringLiteral("\n\n")));
}

}  // namespace

void TellSaveFailed(const QString& path, const QString& reason)
{
    // Traced on every call, even when the path is already waiting in the list.
    TraceOut("not saved %s: %s", path.toLocal8Bit().constData(), reason.toLocal8Bit().constData());
    if (HeldMessages().holds > 0)
        AppendOnce(HeldMessages().failedPaths, path);
    else
        Show({path}, {});
}

void TellSaveProblem(const QString& text)
{
    if (HeldMessages().holds > 0)
        AppendOnce(HeldMessages().problems, text);
    else
        AfxMessageBox(text);
}

SaveMessagesHeld::SaveMessagesHeld() { ++HeldMessages().holds; }

SaveMessagesHeld::~SaveMessagesHeld()
{
    // Holds may nest; just the outermost one shows the box.
    if (--HeldMessages().holds == 0)
        TellHeldSaveMessages();
}

void TellHeldSaveMessages()
{
    Held& held = HeldMessages();
    // The lists are emptied before the box opens, so a message arriving meanwhile waits for the
    // next box.
    const QStringList failedPaths = std::exchange(held.failedPaths, {});
    const QStringList problems = std::exchange(held.problems, {});
    Show(failedPaths, problems);
}
