#include "tests/soak/SoakSteps.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <map>
#include <set>

#include "common/AccessModes.h"
#include "common/FactorySequence.h"
#include "common/RunResults.h"
#include "measure/CKesmarFormView.h"
#include "measure/FormControlIds.h"
#include "platform/ActionTable.h"
#include "platform/WinTypes.h"
#include "settings/CSweeptimes.h"
#include "shell/AccessDialogs.h"
#include "shell/CMainFrame.h"
#include "shell/CommandIds.h"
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

// Three picks in four go to a command the world has not run yet, while there is one: a seed's
// few hundred steps then reach most of the program's commands and their dialogs.
constexpr int kNotYetRunShare = 3;
constexpr int kNotYetRunOutOf = 4;

std::optional<QStringList> MakeCommand(SoakWorld& world, Random& random)
{
    const std::vector<int> ids = OfferedCommands(world);
    if (ids.empty())
        return std::nullopt;
    std::vector<int> notYet;
    std::copy_if(ids.begin(), ids.end(), std::back_inserter(notYet), [&world](int id) { return !world.EverRan(id); });
    const bool preferNew = !notYet.empty() && Pick(random, kNotYetRunOutOf) < kNotYetRunShare;
    return Args({Num(PickOf(random, preferNew ? notYet : ids))});
}

void PlayCommand(SoakWorld& world, const QStringList& args)
{
    ActionTable& actions = world.Frame().Actions();
    const int id = args.value(0).toInt();
    if (actions.Has(id))
        actions.Action(id)->trigger();  // as the menu or the toolbar chooses it
}

// A desktop whose own bar shows the window's menus keeps them when the operator's mode hides
// the window's menu: any item of them may be chosen there.
std::optional<QStringList> MakeDesktopMenu(SoakWorld& world, Random& random)
{
    if (!world.OperatorMode() || !world.Frame().menuWidget())
        return std::nullopt;
    std::set<int> ids;
    CollectMenu(world.Frame().menuBar()->actions(), ids);
    if (ids.empty())
        return std::nullopt;
    const std::vector<int> items(ids.begin(), ids.end());
    return Args({Num(PickOf(random, items))});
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

// ---- sequences: a series of runs, the factory mode's sequences, between configuration commands ----

// What a sequence changes between its parts: the band, the IM order, the mode, the powers and
// the losses.
const std::vector<int> kConfigCommands = {
    ID_EGSM_SEL,   ID_DCS_SEL,         ID_UMTS_SEL,          ID_LTE_SEL,    ID_PCS_SEL,           ID_TETRA390_SEL,
    ID_IM3,        ID_IM5,             ID_IM7,               ID_IM9,        ID_IM11,              ID_FIXED_FREQ_MODE,
    ID_SWEEP_MODE, ID_SPECTRUM_MODE,   ID_EGSM_SETUP,        ID_DCS_SETUP,  ID_UMTS_SETUP,        ID_LTE_SETUP,
    ID_MEAS_MODE_SETUP, ID_POWER_COMPENSATION, ID_RX_LOSS_COMPENSATION, ID_ALARM_LIMIT};

bool Offered(SoakWorld& world, int id)
{
    const std::vector<int> ids = OfferedCommands(world);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A configuration command the world offers now, as a planned step; empty when it offers none
// (the operator's mode has no menu).
QStringList ConfigStep(SoakWorld& world, Random& random)
{
    std::vector<int> offered;
    for (int id : kConfigCommands)
        if (Offered(world, id))
            offered.push_back(id);
    const int id = offered.empty() ? 0 : PickOf(random, offered);
    return offered.empty() ? QStringList() : QStringList{QStringLiteral("command ") + Num(id)};
}

QString WaitStep(Random& random) { return QStringLiteral("wait ") + Num(1 + Pick(random, 150)); }

// The ticks of the world's clock an `until` step waits at most.
constexpr int kUntilPauseTicks = 3000;
constexpr int kUntilIdleTicks = 3000;

// What an `until` step waits for: a series pausing between its runs, no run nor factory
// sequence going, a run shown.
bool Reached(SoakWorld& world, const QString& what)
{
    if (!world.Live())
        return true;
    if (what == QStringLiteral("pause"))
        return g_bPauseIdle == 0;
    if (what == QStringLiteral("run"))
        return world.View().RunShown();
    return !world.View().RunShown() && !FactorySequenceActive();
}

std::optional<QStringList> MakeUntil(SoakWorld&, Random&) { return std::nullopt; }  // planned only

// Event-loop time passes, a tick at a time, until the state is reached or the bound passed.
void PlayUntil(SoakWorld& world, const QStringList& args)
{
    const int bound = args.value(1).toInt();
    for (int tick = 0; tick < bound && !Reached(world, args.value(0)); ++tick)
        world.Wait(1);
}

// A key of the panel, pressed on the first shown control of the view that is no text field (the
// view takes its keys whatever control has the focus; a small window may hide the start button).
void PressKey(SoakWorld& world, const char* key)
{
    for (int id : ShownControls<QWidget>(world)) {
        if (!qobject_cast<QLineEdit*>(world.View().Control(id))) {
            PlayKey(world, {Num(id), QString::fromLatin1(key)});
            return;
        }
    }
}

void RunCommand(SoakWorld& world, int id)
{
    PlayCommand(world, {Num(id)});
    world.Settle();
}

// A control of one of the program's dialogs by its id.
QWidget* DialogControl(QDialog& dialog, int id)
{
    if (auto* small = dynamic_cast<SmallDialog*>(&dialog))
        return small->Control(id);
    if (auto* factory = dynamic_cast<CFactoryPasswordDlg*>(&dialog))
        return factory->Control(id);
    return nullptr;
}

// Clicked in turn once the answer's poll has returned (a button that opens a dialog waits for
// its answer), each while the dialog is still open. Until the last has been clicked the dialog
// is the step's own: the random answers leave it alone (a poll in the loop of a dialog one of
// the buttons opened would otherwise answer it too).
void ClickLater(QDialog& dialog, std::initializer_list<int> ids)
{
    std::vector<int> order(ids);
    const QPointer<QDialog> alive(&dialog);
    SoakAnswers::HoldForDirectedAnswer(dialog, true);
    QTimer::singleShot(0, &dialog, [alive, order] {
        for (int id : order) {
            auto* button = alive ? qobject_cast<QAbstractButton*>(DialogControl(*alive, id)) : nullptr;
            if (!alive || !alive->isVisible() || !button)
                break;
            button->click();
        }
        if (alive)
            SoakAnswers::HoldForDirectedAnswer(*alive, false);
    });
}

void SetText(QDialog& dialog, int id, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(DialogControl(dialog, id)))
        edit->setText(text);
}

void SetChecked(QDialog& dialog, int id, bool checked)
{
    auto* check = qobject_cast<QAbstractButton*>(DialogControl(dialog, id));
    if (check && check->isEnabled() && check->isChecked() != checked)
        check->click();
}

const std::vector<QString> kSeriesModes = {"fixed", "sweep"};

// series <mode> <runs> <pause in seconds> <replace|clear>: the mode's command, a continuous
// measurement of that many runs chosen in the measurement settings, and the start/stop command.
std::optional<QStringList> MakeSeries(SoakWorld& world, Random& random)
{
    // The settings are refused while a run, a factory sequence or a factory panel is shown.
    CKesmarFormView& view = world.View();
    if (view.RunShown() || view.FactoryPanelShown() || FactorySequenceActive() || !Offered(world, ID_MEAS_MODE_SETUP))
        return std::nullopt;
    // A pause of at least a second: the configuration commands go in while it lasts.
    return Args({PickOf(random, kSeriesModes), Num(2 + Pick(random, 3)), Num(1 + Pick(random, 2)),
                 Pick(random, 2) == 0 ? QStringLiteral("replace") : QStringLiteral("clear")});
}

void PlaySeries(SoakWorld& world, const QStringList& args)
{
    RunCommand(world, args.value(0) == QStringLiteral("fixed") ? ID_FIXED_FREQ_MODE : ID_SWEEP_MODE);
    const QString runs = args.value(1);
    const QString pause = args.value(2);
    const bool replace = args.value(3) == QStringLiteral("replace");
    world.DirectDialog(QStringLiteral("CRepeatMeasDlg"), [runs, pause, replace](QDialog& dialog) {
        SetText(dialog, CRepeatMeasDlg::IDC_COUNT, runs);
        SetText(dialog, CRepeatMeasDlg::IDC_RUN_INTERVAL, pause);
        SetChecked(dialog, replace ? CRepeatMeasDlg::IDC_REPLACE : CRepeatMeasDlg::IDC_CLEAR, true);
        ClickLater(dialog, {IDOK});
    });
    world.DirectDialog(QStringLiteral("CSweeptimes"), [](QDialog& dialog) {
        SetChecked(dialog, CSweeptimes::IDC_CONTINUOUS, true);
        ClickLater(dialog, {CSweeptimes::IDC_CONTINUOUS_SETUP, IDOK});
    });
    RunCommand(world, ID_MEAS_MODE_SETUP);
    RunCommand(world, ID_START_STOP_MEAS);
}

// While the series goes: a configuration command in a pause, event-loop time, another in the
// next pause, then its end or the operator's stop.
QStringList PlanSeries(SoakWorld& world, Random& random, const QStringList&)
{
    QStringList plan;
    for (int part = 0; part < 2; ++part) {
        plan << QStringLiteral("until pause %1").arg(kUntilPauseTicks);
        plan << ConfigStep(world, random) << WaitStep(random);
    }
    plan << (Pick(random, 2) == 0 ? QStringLiteral("until idle %1").arg(kUntilIdleTicks)
                                  : QStringLiteral("command ") + Num(ID_START_STOP_MEAS));
    return plan;
}

// What the factory mode's panels start, and the button that starts it.
const std::map<QString, int> kFactoryActions = {
    {"calibrate", IDC_CAL_START}, {"readback", IDC_CAL_READ},   {"fatigue", IDC_FATIGUE_START},
    {"console", IDC_CONSOLE_SEND}, {"eeprom", IDC_EEPROM_READ}, {"init", IDC_HW_INIT}};
// What the console sends: tones on, a query, a level.
const std::vector<QString> kConsoleCommands = {"#M2T1", "#SST?", "#IMP?", "#M2T0"};

QAbstractButton* ShownButton(SoakWorld& world, int id)
{
    auto* button = qobject_cast<QAbstractButton*>(world.View().Control(id));
    return button && button->isVisible() && button->isEnabled() ? button : nullptr;
}

// The factory mode with its code, as Home asks for it.
void EnterFactoryMode(SoakWorld& world)
{
    if (g_bFactoryMode)
        return;
    world.DirectDialog(QStringLiteral("CFactoryPasswordDlg"), [](QDialog& dialog) {
        SetText(dialog, CFactoryPasswordDlg::IDC_CODE, QString::fromLatin1(SoakWorld::kFactoryCode));
        ClickLater(dialog, {IDOK});
    });
    PressKey(world, "Home");
    world.Settle();
}

// The panel that holds `id` shown: the one shown already, else each panel's switch in turn.
QAbstractButton* PanelButton(SoakWorld& world, int id)
{
    for (int panel : {IDC_CAL_PANEL, IDC_FATIGUE_PANEL}) {
        if (QAbstractButton* button = ShownButton(world, id))
            return button;
        if (QAbstractButton* toggle = ShownButton(world, panel)) {
            toggle->click();
            world.Settle();
        }
    }
    return ShownButton(world, id);
}

// factory <action> <console command>: the factory mode entered with its code (Home), the panel
// that holds the action shown, and the action started.
std::optional<QStringList> MakeFactory(SoakWorld& world, Random& random)
{
    if (world.View().RunShown() || FactorySequenceActive())
        return std::nullopt;
    std::vector<QString> actions;
    for (const auto& [name, id] : kFactoryActions)
        actions.push_back(name);
    return Args({PickOf(random, actions), Num(Pick(random, int(kConsoleCommands.size())))});
}

void PlayFactory(SoakWorld& world, const QStringList& args)
{
    EnterFactoryMode(world);
    const auto action = kFactoryActions.find(args.value(0));
    if (!g_bFactoryMode || action == kFactoryActions.end())
        return;
    QAbstractButton* button = PanelButton(world, action->second);
    if (!button)
        return;
    if (action->second == IDC_CONSOLE_SEND) {
        const int command = args.value(1).toInt();
        auto* edit = qobject_cast<QLineEdit*>(world.View().Control(IDC_CONSOLE_CMD));
        if (edit && command >= 0 && command < int(kConsoleCommands.size()))
            edit->setText(kConsoleCommands[size_t(command)]);
    }
    button->click();
}

const std::vector<QString> kLeaveRoads = {"home-yes", "home-no", "panel", "stop"};

// While the sequence goes: event-loop time, a configuration command (refused while it runs),
// its end or not, and one of the roads out.
QStringList PlanFactory(SoakWorld& world, Random& random, const QStringList&)
{
    QStringList plan;
    plan << WaitStep(random) << ConfigStep(world, random);
    if (Pick(random, 2) == 0)
        plan << QStringLiteral("until idle %1").arg(kUntilIdleTicks);
    plan << QStringLiteral("leave ") + PickOf(random, kLeaveRoads);
    return plan;
}

// leave <road>: Home answered Yes or No, the shown panel's switch, or the start/stop command.
std::optional<QStringList> MakeLeave(SoakWorld&, Random& random)
{
    if (!g_bFactoryMode)
        return std::nullopt;
    return Args({PickOf(random, kLeaveRoads)});
}

void PlayLeave(SoakWorld& world, const QStringList& args)
{
    const QString road = args.value(0);
    if (road.startsWith(QStringLiteral("home"))) {
        world.DirectBox(road == QStringLiteral("home-yes") ? IDYES : IDNO);
        PressKey(world, "Home");
    } else if (road == QStringLiteral("panel")) {
        // A panel is shown while its own start button is: its switch closes it.
        for (const auto& [panel, start] : {std::pair{IDC_CAL_PANEL, IDC_CAL_START}, std::pair{IDC_FATIGUE_PANEL, IDC_FATIGUE_START}})
            if (QAbstractButton* toggle = ShownButton(world, panel); toggle && ShownButton(world, start))
                toggle->click();
    } else {
        RunCommand(world, ID_START_STOP_MEAS);
    }
}

// ---- the table ----

const std::vector<StepKind> kStepKinds = {
    {"command", 30, MakeCommand, PlayCommand, {}},
    {"key", 14, MakeKey, PlayKey, {}},
    {"button", 14, MakeButton, PlayButton, {}},
    {"entry", 10, MakeEntry, PlayEntry, {}},
    {"wait", 16, MakeWait, PlayWait, {}},
    {"resize", 2, MakeResize, PlayResize, {}},
    {"fault", 6, MakeFault, PlayFault, {}},
    {"rxfault", 3, MakeReceiverFault, PlayReceiverFault, {}},
    {"series", 3, MakeSeries, PlaySeries, PlanSeries},
    {"factory", 3, MakeFactory, PlayFactory, PlanFactory},
    {"leave", 2, MakeLeave, PlayLeave, {}},
    {"desktopmenu", 2, MakeDesktopMenu, PlayCommand, {}},
    {"until", 0, MakeUntil, PlayUntil, {}},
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

// The next step a sequence planned, when it still fits: a planned command the world no longer
// offers (the menu gone) is passed over.
std::optional<Step> PlannedStep(SoakWorld& world, Random& random)
{
    while (!world.Agenda().isEmpty()) {
        QStringList parts = world.Agenda().takeFirst().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString kind = parts.takeFirst();
        if (kind == QStringLiteral("command") && !Offered(world, parts.value(0).toInt()))
            continue;
        return Step{kind, parts, static_cast<std::uint32_t>(random())};
    }
    return std::nullopt;
}

Step NextStep(SoakWorld& world, Random& random)
{
    if (std::optional<Step> planned = PlannedStep(world, random))
        return *planned;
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
        if (at < kind->weight) {
            if (kind->plan)
                world.Agenda() = kind->plan(world, random, args);
            return {QString::fromLatin1(kind->name), args, static_cast<std::uint32_t>(random())};
        }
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
