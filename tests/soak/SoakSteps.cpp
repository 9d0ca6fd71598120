#include "tests/soak/SoakSteps.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include <set>

#include "measure/CKesmarFormView.h"
#include "platform/ActionTable.h"
#include "shell/CMainFrame.h"
#include "tests/soak/SoakAnswers.h"
#include "tests/soak/SoakWorld.h"

namespace {

using Random = std::mt19937;

int Pick(Random& random, int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
template <typename T>
const T& PickOf(Random& random, const std::vector<T>& items) { return items[Pick(random, int(items.size()))]; }

// The form's control ids lie in this range.
constexpr int kFirstControlId = 1000;
constexpr int kLastControlId = 1500;

void CollectMenu(const QList<QAction*>& actions, std::set<int>& ids)
{
    for (QAction* action : actions) {
        if (QMenu* menu = action->menu())
            CollectMenu(menu->actions(), ids);
        else if (!action->isSeparator() && action->data().isValid())
            ids.insert(action->data().toInt());
    }
}

// Every command the current mode offers: the menus while they are shown, and the toolbar.
std::vector<int> OfferedCommands(SoakWorld& world)
{
    std::set<int> ids;
    CMainFrame& frame = world.Frame();
    if (!world.OperatorMode() && frame.menuWidget())
        CollectMenu(frame.menuBar()->actions(), ids);
    if (frame.ToolBar() && frame.ToolBar()->isVisible())
        CollectMenu(frame.ToolBar()->actions(), ids);
    return {ids.begin(), ids.end()};
}

// The keys of the panel, and every accelerator of the frame's action table.
std::vector<QString> Keys(SoakWorld& world)
{
    std::set<QString> keys = {QStringLiteral("Space"), QStringLiteral("F4"), QStringLiteral("Ctrl+M"),
                              QStringLiteral("Home"), QStringLiteral("Esc"), QStringLiteral("Return")};
    for (QAction* action : world.Frame().Actions().findChildren<QAction*>())
        for (const QKeySequence& keys_ : action->shortcuts())
            keys.insert(keys_.toString(QKeySequence::PortableText));
    return {keys.begin(), keys.end()};
}

template <typename Widget>
std::vector<int> ShownControls(SoakWorld& world)
{
    std::vector<int> ids;
    for (int id = kFirstControlId; id <= kLastControlId; ++id) {
        auto* widget = qobject_cast<Widget*>(world.View().Control(id));
        if (widget && widget->isVisible() && widget->isEnabled())
            ids.push_back(id);
    }
    return ids;
}

QStringList Args(std::initializer_list<QString> items) { return QStringList(items); }
QString Num(long n) { return QString::number(n); }

std::optional<QStringList> MakeCommand(SoakWorld& world, Random& random)
{
    const std::vector<int> ids = OfferedCommands(world);
    if (ids.empty())
        return std::nullopt;
    return Args({Num(PickOf(random, ids))});
}

void PlayCommand(SoakWorld& world, const QStringList& args)
{
    ActionTable& actions = world.Frame().Actions();
    const int id = args.value(0).toInt();
    if (actions.Has(id))
        actions.Action(id)->trigger();  // as the menu or the toolbar chooses it
}

std::optional<QStringList> MakeKey(SoakWorld& world, Random& random)
{
    std::vector<int> targets = ShownControls<QWidget>(world);
    targets.push_back(0);  // the frame itself
    return Args({Num(PickOf(random, targets)), PickOf(random, Keys(world))});
}

void PlayKey(SoakWorld& world, const QStringList& args)
{
    const int id = args.value(0).toInt();
    QWidget* target = id == 0 ? static_cast<QWidget*>(&world.Frame()) : world.View().Control(id);
    if (!target || !target->isVisible())
        return;
    target->setFocus(Qt::TabFocusReason);
    const QKeySequence keys = QKeySequence::fromString(args.value(1), QKeySequence::PortableText);
    if (!keys.isEmpty())
        QTest::keySequence(target, keys);
}

std::optional<QStringList> MakeButton(SoakWorld& world, Random& random)
{
    const std::vector<int> ids = ShownControls<QAbstractButton>(world);
    if (ids.empty())
        return std::nullopt;
    return Args({Num(PickOf(random, ids))});
}

void PlayButton(SoakWorld& world, const QStringList& args)
{
    auto* button = qobject_cast<QAbstractButton*>(world.View().Control(args.value(0).toInt()));
    if (button && button->isVisible() && button->isEnabled())
        button->click();
}

std::optional<QStringList> MakeEntry(SoakWorld& world, Random& random)
{
    std::vector<int> ids;
    for (int id : ShownControls<QLineEdit>(world))
        if (!qobject_cast<QLineEdit*>(world.View().Control(id))->isReadOnly())
            ids.push_back(id);
    if (ids.empty())
        return std::nullopt;
    return Args({Num(PickOf(random, ids)), Num(Pick(random, int(FieldValues().size())))});
}

void PlayEntry(SoakWorld& world, const QStringList& args)
{
    auto* edit = qobject_cast<QLineEdit*>(world.View().Control(args.value(0).toInt()));
    const int value = args.value(1).toInt();
    if (!edit || !edit->isVisible() || edit->isReadOnly() || value < 0 || value >= int(FieldValues().size()))
        return;
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, FieldValues()[value].make(world).left(40));
    QTest::keyClick(edit, Qt::Key_Return);
}

// Mostly short waits, now and then one as long as a whole run.
std::optional<QStringList> MakeWait(SoakWorld&, Random& random)
{
    return Args({Num(Pick(random, 5) == 0 ? 200 + Pick(random, 3000) : 1 + Pick(random, 120))});
}

void PlayWait(SoakWorld& world, const QStringList& args)
{
    world.Wait(args.value(0).toInt());
}

std::optional<QStringList> MakeResize(SoakWorld&, Random& random)
{
    const std::vector<QSize> sizes = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1920, 1080}, {300, 200}};
    const QSize size = PickOf(random, sizes);
    return Args({Num(size.width()), Num(size.height())});
}

void PlayResize(SoakWorld& world, const QStringList& args)
{
    world.Frame().resize(args.value(0).toInt(), args.value(1).toInt());
}

// ---- the analyzer's faults ----

const std::vector<QString> kFaultCommands = {"", "#IMP?", "#M2T1", "#M2T0", "#SPA", "#SPB", "#SPWA", "#SF", "#SAB", "#SST?", "#SR"};
// "full": the disk fills (the settings folder and every save folder stop taking writes, a write
// under way is cut short) until a "clear".
const std::vector<QString> kFaultKinds = {"silence", "late", "split",    "longer", "shorter", "garbage",
                                          "error",   "vanish", "reappear", "clear", "full"};

std::optional<QStringList> MakeFault(SoakWorld& world, Random& random)
{
    if (world.Vanished())
        return Args({QStringLiteral("reappear"), QString(), Num(0), Num(0)});
    QString kind = PickOf(random, kFaultKinds);
    if (kind == QStringLiteral("reappear"))
        kind = QStringLiteral("clear");
    const int times = Pick(random, 4) == 0 ? -1 : 1 + Pick(random, 3);
    return Args({kind, PickOf(random, kFaultCommands), Num(Pick(random, 3000)), Num(times)});
}

void PlayFault(SoakWorld& world, const QStringList& args)
{
    SimulatedAnalyzer& sim = world.Sim();
    const QString kind = args.value(0);
    const QByteArray command = args.value(1).toLatin1();
    const int amount = args.value(2).toInt();
    Fault fault;
    fault.command = command;
    fault.times = args.value(3).toInt();
    if (kind == QStringLiteral("vanish")) {
        sim.Vanish();
        return;
    }
    if (kind == QStringLiteral("reappear")) {
        if (world.Vanished())
            world.Reappear();
        return;
    }
    if (kind == QStringLiteral("clear")) {
        sim.ClearFaults();
        world.FreeDisk();
        return;
    }
    if (kind == QStringLiteral("full")) {
        // Nothing at all, or a write cut short after a few hundred bytes.
        world.FillDisk(amount % 2 == 0 ? 0 : amount % 400);
        return;
    }
    static const std::map<QString, FaultKind> kinds = {
        {"silence", FaultKind::Silence}, {"late", FaultKind::Late},     {"split", FaultKind::Split},
        {"longer", FaultKind::Longer},   {"shorter", FaultKind::Shorter}, {"garbage", FaultKind::Garbage}};
    if (kind == QStringLiteral("error")) {
        static const char* kErrors[] = {"SYNTAX ERROR", "OUT OF RANGE", "PLL NOT LOCKED"};
        fault = Fault::ErrorFor(command, kErrors[amount % 3]);
        fault.times = 1;
    } else {
        fault.kind = kinds.at(kind);
        fault.amount = kind == QStringLiteral("split") ? 1 + amount % 5 : kind == QStringLiteral("garbage") ? amount % 20 : amount % 400;
    }
    sim.AddFault(fault);
}

// ---- the external receiver's faults (the instrument's, or the sensor's) ----

// "late": the reply comes after the reader gave up, and the next read finds it. A reply late
// but inside the reader's wait is, in event-loop time, one answered at once: no fault of its own.
const std::vector<QString> kReceiverFaultKinds = {"silent", "garbage", "late", "clear"};

std::optional<QStringList> MakeReceiverFault(SoakWorld&, Random& random)
{
    return Args({PickOf(random, kReceiverFaultKinds)});
}

void PlayReceiverFault(SoakWorld& world, const QStringList& args)
{
    const QString kind = args.value(0);
    ReplyFaults faults;
    faults.silent = kind == QStringLiteral("silent");
    faults.garbage = kind == QStringLiteral("garbage");
    faults.lateBeyond = kind == QStringLiteral("late");
    world.SetReceiverFaults(faults);
}

// ---- the table ----

const std::vector<StepKind> kStepKinds = {
    {"command", 30, MakeCommand, PlayCommand},
    {"key", 14, MakeKey, PlayKey},
    {"button", 14, MakeButton, PlayButton},
    {"entry", 10, MakeEntry, PlayEntry},
    {"wait", 16, MakeWait, PlayWait},
    {"resize", 2, MakeResize, PlayResize},
    {"fault", 6, MakeFault, PlayFault},
    {"rxfault", 3, MakeReceiverFault, PlayReceiverFault},
};

}  // namespace

const std::vector<StepKind>& StepKinds() { return kStepKinds; }

QString Step::Line() const
{
    QStringList parts{kind};
    for (const QString& arg : args)
        parts.append(arg.isEmpty() ? QStringLiteral("-") : arg);
    parts.append(QStringLiteral("@") + QString::number(seed));
    return parts.join(QLatin1Char(' '));
}

std::optional<Step> Step::Parse(const QString& line)
{
    QStringList parts = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() < 2 || !parts.last().startsWith(QLatin1Char('@')))
        return std::nullopt;
    Step step;
    step.kind = parts.takeFirst();
    step.seed = parts.takeLast().mid(1).toUInt();
    for (const QString& part : parts)
        step.args.append(part == QStringLiteral("-") ? QString() : part);
    return step;
}

Step NextStep(SoakWorld& world, Random& random)
{
    std::vector<std::pair<const StepKind*, QStringList>> offered;
    int total = 0;
    for (const StepKind& kind : kStepKinds) {
        if (std::optional<QStringList> args = kind.make(world, random)) {
            offered.emplace_back(&kind, *args);
            total += kind.weight;
        }
    }
    int at = Pick(random, total);
    for (const auto& [kind, args] : offered) {
        if (at < kind->weight)
            return {QString::fromLatin1(kind->name), args, static_cast<std::uint32_t>(random())};
        at -= kind->weight;
    }
    return {QStringLiteral("wait"), {QStringLiteral("1")}, 0};
}

bool PlayStep(SoakWorld& world, const Step& step)
{
    for (const StepKind& kind : kStepKinds) {
        if (step.kind == QString::fromLatin1(kind.name)) {
            kind.play(world, step.args);
            return true;
        }
    }
    return false;
}
