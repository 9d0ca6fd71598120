#include "measure/StartPress.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

#include <optional>
#include <utility>

#include "common/RunClock.h"

namespace {

enum class End { None, Pending, Shown };

// Stamps of the X window system are 32-bit milliseconds and wrap; a delay this long is a new
// clock (a wrap, a restarted server), never a slow delivery.
constexpr std::int64_t kNewClockMs = std::int64_t(1) << 31;
// The least delay is taken over the last minute or two of input: a window system on another
// machine keeps a clock that drifts from ours, and an old least delay would drift with it.
constexpr std::int64_t kDelaySpanMs = 60'000;

// The run's clock minus a stamp, the least seen in a span of input.
struct LeastDelay {
    bool known = false;
    std::int64_t toRunMs = 0;
    void Take(std::int64_t sample)
    {
        if (!known || sample < toRunMs)
            toRunMs = sample;
        known = true;
    }
};

LeastDelay g_lastSpan;
LeastDelay g_thisSpan;
std::int64_t g_thisSpanStartMs = 0;
std::uint64_t g_commandPress = 0;
std::int64_t g_runShownMs = 0;
std::int64_t g_endShownMs = 0;
End g_end = End::None;
unsigned g_endCount = 0;  // an end stamped late belongs to the end that asked for it

bool IsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

void LearnClock(std::uint64_t stamp)
{
    const std::int64_t nowMs = RunClock::NowMs();
    const std::int64_t toRun = nowMs - std::int64_t(stamp);
    if (g_thisSpan.known && toRun - g_thisSpan.toRunMs >= kNewClockMs)
        g_lastSpan = g_thisSpan = LeastDelay{};
    if (nowMs - g_thisSpanStartMs >= kDelaySpanMs) {
        if (g_thisSpan.known)
            g_lastSpan = g_thisSpan;
        g_thisSpan = LeastDelay{};
        g_thisSpanStartMs = nowMs;
    }
    g_thisSpan.Take(toRun);
}

// The run's clock minus a stamp, as the recent input shows it.
std::optional<std::int64_t> StampToRunMs()
{
    LeastDelay both = g_lastSpan;
    if (g_thisSpan.known)
        both.Take(g_thisSpan.toRunMs);
    if (!both.known)
        return std::nullopt;
    return both.toRunMs;
}

bool IsStartShortcut(const QKeyEvent& key)
{
    return key.key() == Qt::Key_M && key.modifiers() == Qt::ControlModifier;
}

// The press a later click or shortcut of the command comes from; any other press leaves none.
void KeepCommandPress(const QObject* watched, const QInputEvent& input, const QObject* startButton)
{
    if (input.type() == QEvent::MouseButtonPress) {
        g_commandPress = watched == startButton ? input.timestamp() : 0;
        return;
    }
    const auto& key = static_cast<const QKeyEvent&>(input);
    if (key.isAutoRepeat())
        return;
    g_commandPress = IsStartShortcut(key) ? key.timestamp() : 0;
}

}  // namespace

namespace StartPress {

void NoteEvent(const QObject* watched, const QEvent& event, const QObject* startButton)
{
    if (!IsInput(event.type()))
        return;
    const auto& input = static_cast<const QInputEvent&>(event);
    if (input.timestamp() != 0)
        LearnClock(input.timestamp());
    const QEvent::Type type = event.type();
    if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::ShortcutOverride)
        KeepCommandPress(watched, input, startButton);
}

std::uint64_t TakeCommandPress() { return std::exchange(g_commandPress, 0); }

void RunShown()
{
    g_runShownMs = RunClock::NowMs();
    g_end = End::None;
}

void RunEndShown()
{
    g_end = End::Pending;
    const unsigned end = ++g_endCount;
    QTimer::singleShot(0, QCoreApplication::instance(), [end] {
        if (end != g_endCount || g_end != End::Pending)
            return;
        g_endShownMs = RunClock::NowMs();
        g_end = End::Shown;
    });
}

bool MadeWhileRunShown(std::uint64_t stamp)
{
    if (stamp == 0 || g_end == End::None)
        return false;
    if (g_end == End::Pending)
        return true;  // delivered before the window could show the end at all
    const std::optional<std::int64_t> toRun = StampToRunMs();
    if (!toRun)
        return false;
    const std::int64_t madeMs = std::int64_t(stamp) + *toRun;
    return madeMs > g_runShownMs && madeMs < g_endShownMs;
}

void Forget()
{
    g_lastSpan = g_thisSpan = LeastDelay{};
    g_commandPress = 0;
    g_end = End::None;
    ++g_endCount;
}

}  // namespace StartPress
