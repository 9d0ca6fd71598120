#include "tests/soak/SoakInvariants.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QToolBar>

#include <cmath>
#include <tuple>
#include <cstdio>

#include "common/AccessModes.h"
#include "common/Compensation.h"
#include "common/DisplaySettings.h"
#include "common/Edition.h"
#include "common/ExternalReceiver.h"
#include "common/FilesAndPaths.h"
#include "common/FactorySequence.h"
#include "common/AutoSave.h"
#include "common/InstrumentLinkState.h"
#include "common/MeasurementSetup.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "common/SettingFiles.h"
#include "common/ShellTypes.h"
#include "measure/CKesmarFormView.h"
#include "measure/RunValues.h"
#include "link/BandPathTable.h"
#include "results/CurveTexts.h"
#include "results/ResultFields.h"
#include "results/ResultFiles.h"
#include "results/ResultLoad.h"
#include "results/SheetFile.h"
#include "results/ResultSheetImport.h"
#include "platform/ActionTable.h"
#include "shell/BandSelectTable.h"
#include "shell/CMainFrame.h"
#include "shell/CommandIds.h"

namespace {

// Checks after a run's end in which the tones may still be on: the end's tones-off is queued
// and goes out with the next exchanges.
constexpr int kReleaseSteps = 2;
// World's clock the release may take; after the analyzer came back, the scan that finds it
// again comes first (its timer ticks every two seconds).
constexpr long kReleaseMs = 3000;
constexpr long kReconnectMs = 12000;
constexpr double kFreqToleranceMhz = 0.051;
constexpr float kLevelTolerance = 0.051f;
// The address sanitizer holds freed memory in its quarantine (256 MB unless ASAN_OPTIONS sets
// another size) before it is given out again: resident memory grows by as much while the
// program's own does not (seen: 593 MB at the most with it, 276 MB with it off, for one seed).
#if defined(__SANITIZE_ADDRESS__)
constexpr long kSanitizerQuarantineKb = 256 * 1024;
#else
constexpr long kSanitizerQuarantineKb = 0;
#endif
// Resident memory may grow this much over a run before it counts as unbounded.
constexpr long kMemoryGrowthKb = 512 * 1024 + kSanitizerQuarantineKb;

QString Text(const char* format) { return QString::fromLatin1(format); }

// The port list offered and no scan running: the program waits for the operator's port.
bool PortChoiceAwaited(SoakWorld& world)
{
    CKesmarFormView& view = world.View();
    const QWidget* list = view.Control(IDC_PORT_LIST);
    return list && list->isVisible() && list->isEnabled() && !view.Timers().IsRunning(TimerId::scanCommtimer);
}

// A tone an earlier program left on, at an analyzer that came back and has heard no command
// since, is out of reach while the scan that finds it may still come (it ticks every two
// seconds), and while a full disk refuses its port's lock file: the program that put it on
// could not reach the analyzer, and the one running knows of no tone and cannot open the port.
// So it is while the program, its port refused, offers the port list and waits for the
// operator to choose. A program that knows a tone may be on reaches the device itself.
bool OutOfReach(SoakWorld& world)
{
    return g_byTonesOnWire == 0 && world.UnheardSinceReappearing() &&
           (world.ClockMs() - world.ReappearedAtMs() < kReconnectMs || world.DiskFull() || PortChoiceAwaited(world));
}

// 1. No tone on at the analyzer while nothing that may transmit is shown, beyond the release's
// bound; after the exit road none.
QString TonesShown(SoakChecks& checks, const StepFacts&)
{
    SoakWorld& world = checks.World();
    int& unshown = checks.TonesUnshownSteps();
    long& since = checks.TonesUnshownSinceMs();
    if (world.Vanished() || !world.ToneOnAtAnalyzer() || world.MayTransmitShown() || OutOfReach(world)) {
        unshown = 0;
        return {};
    }
    if (unshown++ == 0)
        since = world.ClockMs();
    const long bound = world.ClockMs() - world.ReappearedAtMs() < kReconnectMs ? kReconnectMs : kReleaseMs;
    if (unshown <= kReleaseSteps || world.ClockMs() - since <= bound)
        return {};
    return Text("a tone is on at the analyzer for %1 ms (%2 checks) with nothing shown that may transmit")
        .arg(world.ClockMs() - since).arg(unshown);
}

// An analyzer out of reach at the end was switched off by no program: nothing could.
QString TonesAtEnd(SoakChecks& checks)
{
    SoakWorld& world = checks.World();
    if (!world.Vanished() && world.ToneOnAtAnalyzer() && !OutOfReach(world))
        return Text("a tone is still on at the analyzer after the exit road");
    return {};
}

// A number the panel shows, as its edition's operator reads it: in the German edition a
// decimal comma is the decimal point.
double PanelNumber(CKesmarFormView& view, int id)
{
    auto* edit = qobject_cast<QLineEdit*>(view.Control(id));
    if (!edit)
        return std::nan("");
    const QString text = edit->text().trimmed();
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (ok || CurrentEdition().language != LANG_GERMAN)
        return number;
    return QLocale(QLocale::German).toDouble(text);
}

// One thing the analyzer took, next to what the program shows of it.
struct Accepted {
    const char* what;
    double analyzer;
    double shown;
};

// A tone's power as the analyzer must have it: the power shown plus the compensation the panel
// shows, by the program's one rule for what goes to the analyzer.
double Compensated(const QString& powerTenths, CKesmarFormView& view, int compensationId)
{
    auto* edit = qobject_cast<QLineEdit*>(view.Control(compensationId));
    return CompensatedPowerTenths(powerTenths, edit ? edit->text().trimmed() : QString()) / 10.0;
}

std::vector<Accepted> PowersOfTheRun(CKesmarFormView& view, const AnalyzerState& state)
{
    return {{"power 1 of the run (with the panel's compensation)", state.rf.tone1.powerDbm, Compensated(strpow1, view, IDC_POWER1_COMP)},
            {"power 2 of the run (with the panel's compensation)", state.rf.tone2.powerDbm, Compensated(strpow2, view, IDC_POWER2_COMP)}};
}

std::vector<Accepted> PanelTones(CKesmarFormView& view, const AnalyzerState& state)
{
    return {{"f1 on the panel", state.rf.tone1.freqMhz, PanelNumber(view, IDC_F1)},
            {"f2 on the panel", state.rf.tone2.freqMhz, PanelNumber(view, IDC_F2)}};
}

// A fixed run: both tones where the panel and the run's record have them.
std::vector<Accepted> FixedRunAccepted(CKesmarFormView& view, const AnalyzerState& state)
{
    std::vector<Accepted> pairs = PanelTones(view, state);
    pairs.push_back({"f1 of the run", state.rf.tone1.freqMhz, fix_f1});
    pairs.push_back({"f2 of the run", state.rf.tone2.freqMhz, g_fFixF2});
    return pairs;
}

// A sweep's step: the stepping tone where the panel reads it, the held one where the panel and
// the run's record hold it (tone 2 in the up pass, tone 1 in the down pass). Between two points
// of the up pass the f1 read-out already shows the next point's frequency, one step above the
// tone (the down pass's read-out waits for its point): that lead is taken as the program's way.
std::vector<Accepted> SweepStepAccepted(CKesmarFormView& view, const AnalyzerState& state)
{
    std::vector<Accepted> pairs = PanelTones(view, state);
    const double f1 = PanelNumber(view, IDC_F1);
    if (g_nSweepPhase == 1 && std::abs(f1 - (state.rf.tone1.freqMhz + double(step))) <= kFreqToleranceMhz)
        pairs.front().shown = state.rf.tone1.freqMhz;
    if (g_nSweepPhase == 1)
        pairs.push_back({"f2 held by the run", state.rf.tone2.freqMhz, swpfixf2});
    else
        pairs.push_back({"f1 held by the run", state.rf.tone1.freqMhz, g_fSwpFixF1});
    return pairs;
}

// The curve's power line ("功率1: 43.0dBm  功率2: 43.0dBm", or its translation), when drawn.
std::vector<Accepted> PowerLabelAccepted(CKesmarFormView& view, const AnalyzerState& state)
{
    static const QRegularExpression number(QStringLiteral("(-?\\d+\\.\\d)dBm"));
    std::vector<double> shown;
    for (auto it = number.globalMatch(g_strPowerText); it.hasNext();)
        shown.push_back(it.next().captured(1).toDouble());
    if (shown.size() != 2)
        return {};
    const auto tenths = [](double dbm) { return QString::number(std::lround(dbm * 10.0)); };
    return {{"power 1 in the curve's label (with the panel's compensation)", state.rf.tone1.powerDbm,
             Compensated(tenths(shown[0]), view, IDC_POWER1_COMP)},
            {"power 2 in the curve's label (with the panel's compensation)", state.rf.tone2.powerDbm,
             Compensated(tenths(shown[1]), view, IDC_POWER2_COMP)}};
}

// The band the analyzer's band path selects is the run's band and the panel's.
QString BandPathDiffers(SoakWorld& world, const AnalyzerState& state)
{
    CKesmarFormView& view = world.View();
    const auto band = [&](bool pcsIsAws) {
        const auto choice = BandForPath(state.bandPath, world.Model(), world.Firmware(), pcsIsAws);
        return choice ? choice->band : -1;
    };
    const int shown = g_nRunBand;
    // The bands every model may select (the TETRA bands) have a path of their own on every
    // model, which the model's own bands may share: the band table's path is the band's.
    const std::optional<int> own = BandPathFor(shown, world.Model(), world.Firmware());
    if (own && *own == state.bandPath)
        return {};
    if (band(false) < 0 || band(false) == shown || band(true) == shown)
        return {};
    const QString panel = view.ControlCaption(IDC_BAND);
    return Text("the analyzer's band path %1 selects %2, the run's band is %3 (the panel shows %4)")
        .arg(state.bandPath).arg(BandText(band(false)), BandText(shown), panel);
}

QString FirstDiffering(const std::vector<Accepted>& pairs)
{
    for (const Accepted& p : pairs)
        if (!(std::abs(p.analyzer - p.shown) <= kFreqToleranceMhz))
            return Text("%1 is %2, the analyzer has %3").arg(Text(p.what)).arg(p.shown).arg(p.analyzer);
    return {};
}

// 2. What the analyzer accepted (its band path, its tones' frequencies and powers) is what the
// panel, the curve's label and the run's record show for the run in progress: a fixed run, and
// each step of a sweep while both tones are on.
QString RunMatchesAnalyzer(SoakChecks& checks, const StepFacts&)
{
    SoakWorld& world = checks.World();
    CKesmarFormView& view = world.View();
    const AnalyzerState& state = world.Sim().State();
    if (world.Vanished() || !view.RunShown() || !world.LinkIdle() || g_bFactoryMode)
        return {};
    const bool fixed = g_nMeasMode == MEAS_FIXED && state.twoToneRunning;
    const bool sweepStep = g_nMeasMode == MEAS_SWEEP && (g_nSweepPhase == 1 || g_nSweepPhase == 2) &&
                           state.rf.tone1.on && state.rf.tone2.on;
    if (!fixed && !sweepStep)
        return {};
    checks.Reached(fixed ? QStringLiteral("checked accepted fixed") : QStringLiteral("checked accepted sweep"));
    checks.Reached(QStringLiteral("checked accepted on %1 %2").arg(world.Model()).arg(double(world.Firmware()), 0, 'f', 1));
    std::vector<Accepted> pairs = fixed ? FixedRunAccepted(view, state) : SweepStepAccepted(view, state);
    for (const std::vector<Accepted>& more : {PowersOfTheRun(view, state), PowerLabelAccepted(view, state)})
        pairs.insert(pairs.end(), more.begin(), more.end());
    if (QString why = FirstDiffering(pairs); !why.isEmpty())
        return why;
    return BandPathDiffers(world, state);
}

// Every value the run stored was answered as a level by the analyzer: a fixed run's values one
// for one among the levels answered during it; a sweep's (the highest of its sweeps slot by
// slot, and of the earlier runs of a data-replace series) each among the levels answered
// since the world began. The run's losses are added to a level as it is stored.
QString StoredValuesAnswered(SoakChecks& checks, const RunWindow& run)
{
    const std::vector<float>& levels = checks.World().AnsweredLevels();
    std::vector<float> answered(levels.begin() + long(run.firstLevel), levels.begin() + long(run.endLevel));
    const float loss = g_fRunPathLoss + g_fRunRxLoss;
    const auto near = [loss](float value) {
        return [value, loss](float level) { return std::abs(level + loss - value) <= kLevelTolerance; };
    };
    const std::vector<float> values = RunValues::HighestPerSlot(checks.World().View().m_graph.Store());
    const auto eachAnsweredSinceTheStart = [&](const char* what) -> QString {
        for (size_t slot = 0; slot < values.size(); ++slot)
            if (values[slot] != 0.0f && std::none_of(levels.begin(), levels.end(), near(values[slot])))
                return Text("PASS over a %1 whose value %2 (slot %3) the analyzer never answered").arg(Text(what)).arg(values[slot]).arg(slot);
        return {};
    };
    if (!run.fixed) {
        if (answered.empty())
            return Text("PASS over a sweep the analyzer answered no level of");
        return eachAnsweredSinceTheStart("sweep");
    }
    if (StoreDataPot <= 0) {
        // A data-replace series stopped before its run stored a value is judged on the values
        // its earlier runs left in the curve.
        if (std::all_of(values.begin(), values.end(), [](float v) { return v == 0.0f; }))
            return Text("PASS over a run that stored no value");
        return eachAnsweredSinceTheStart("series");
    }
    for (int k = 0; k < StoreDataPot && k < kStoreDataSize; ++k) {
        const auto found = std::find_if(answered.begin(), answered.end(), near(StoreData[k]));
        if (found == answered.end())
            return Text("PASS over a run whose value %1 (reading %2) the analyzer never answered").arg(StoreData[k]).arg(k);
        answered.erase(found);
    }
    return {};
}

QList<float> NonZero(const QList<float>& levels)
{
    QList<float> kept;
    for (float level : levels)
        if (level != 0.0f)
            kept.append(level);
    return kept;
}

// A result file passes as it loads: every level at or under its own limit, none lost.
bool LoadsAsPass(const LoadedResult& loaded)
{
    const QList<float> all = NonZero(loaded.upLevels) + NonZero(loaded.downLevels);
    return loaded.limit && !loaded.lostReadings && !all.isEmpty() &&
           std::none_of(all.begin(), all.end(), [&](float level) { return level > *loaded.limit; });
}

// 3. A PASS stamp only over a PIM run whose every stored reading was a level the analyzer
// answered; never over a read-back, a calibration, or a loaded file that does not say PASS.
// A PASS is in force only while the alarm check judges against the line: with the check off
// nothing is judged and the stamp is hidden, whatever the status says.
bool PassInForce() { return g_nResultStatus == RESULT_PASS && g_bWarningOn == 0; }

QString PassOnlyOverAnsweredRun(SoakChecks& checks, const StepFacts& facts)
{
    if (facts.loadChosen)
        checks.LastLoadedPath() = facts.loadedPath;
    int& last = checks.LastStatus();
    const int status = PassInForce() ? RESULT_PASS : RESULT_NONE;
    const bool fresh = status == RESULT_PASS && last != RESULT_PASS;
    last = status;
    const std::optional<RunWindow>& run = checks.LastRun();
    const bool runEndedNow = run && run->ended && run->endedAtCheck == checks.CheckRound();
    if (status != RESULT_PASS || (!fresh && !runEndedNow))
        return {};
    checks.Reached(QStringLiteral("checked pass"));
    if (!runEndedNow && (facts.loadChosen || g_bShowingFile)) {
        const QString& path = checks.LastLoadedPath();
        const QByteArray text = ReadResultContent(path);
        // A file of the older layout has no limit of its own to judge it by.
        const bool saysPass = !text.isEmpty() && (text.front() != 'f' || LoadsAsPass(ParseResultText(text)));
        return saysPass ? QString() : Text("PASS shown over the loaded file %1, which does not say it passed").arg(path);
    }
    const std::optional<RunWindow> judged = checks.CurrentRun() ? checks.CurrentRun() : run;
    if (!judged)
        return Text("PASS shown with no run");
    if (judged->factory)
        return Text("PASS over a run of the factory mode");
    return StoredValuesAnswered(checks, *judged);
}

bool AccessFile(const QString& relative)
{
    for (const char* name : {"ZOL/user_EN.ccz", "ZOL/pin.ccz", "ZOL/access_gate.ccz", "ZOL/zol.ini"})
        if (relative == QString::fromLatin1(name))
            return true;
    return false;
}

// The folder a file of the world's root (named relative to it) is in.
QString FolderOf(const QString& root, const QString& relative)
{
    return QFileInfo(QDir::cleanPath(root + QLatin1Char('/') + relative)).absolutePath();
}

bool UnderChosenFolder(const QString& root, const QString& relative, const QStringList& targets)
{
    const QString folder = FolderOf(root, relative);
    return std::any_of(targets.begin(), targets.end(),
                       [&folder](const QString& target) { return folder == QFileInfo(target).absolutePath(); });
}

// The automatic-saving folder the program holds (chosen in its dialog, maybe steps before):
// a run's or a series' numbered files go there.
bool InAutoSaveFolder(const QString& root, const QString& relative)
{
    // The automatic-saving folder, or the data folder the file naming made in it for the saves
    // after a run and a series' files.
    for (const QString& folder : {g_AutoSaveDir, g_strDataFolder}) {
        if (!folder.isEmpty() && FolderOf(root, relative) == QDir::cleanPath(QDir(SettingFolder()).absoluteFilePath(folder)))
            return true;
    }
    return false;
}

// The folder of the report a batch's dialog chose: the batch writes a report of that kind there
// for each file the strip lists, on its timer, steps after the one that chose it.
bool InBatchFolder(const QString& root, const QString& relative)
{
    if (g_strBatchChosenPath.isEmpty())
        return false;
    const QFileInfo chosen(g_strBatchChosenPath);
    return FolderOf(root, relative) == chosen.absolutePath() &&
           QFileInfo(relative).suffix().compare(chosen.suffix(), Qt::CaseInsensitive) == 0;
}

QString AccessChange(SoakWorld& world, const QString& relative)
{
    const bool adminCommand = !world.OperatorMode() &&
        std::count(world.RanCommands().begin(), world.RanCommands().end(), ID_USER_MODE_ENABLE) > 0;
    if (relative == QStringLiteral("ZOL/access_gate.ccz") && world.AccessCommandThisStep())
        return {};
    if (relative != QStringLiteral("ZOL/zol.ini") && relative != QStringLiteral("ZOL/access_gate.ccz") && adminCommand)
        return {};
    return Text("%1 changed without the administrator's own command").arg(relative);
}

// The detail layout's row: both tones, their powers and unit, the order, the IM frequency, the
// level and its unit.
constexpr qsizetype kDetailColumns = 9;
constexpr qsizetype kDetailLevelColumn = 7;

// Levels as a result file holds them: one decimal.
bool SameLevels(const std::vector<float>& shown, const QList<float>& loaded, bool prefix)
{
    if (prefix ? qsizetype(shown.size()) < loaded.size() || (loaded.isEmpty() && !shown.empty())
               : qsizetype(shown.size()) != loaded.size())
        return false;
    for (qsizetype k = 0; k < loaded.size(); ++k)
        if (!(std::abs(shown[size_t(k)] - loaded[k]) <= kLevelTolerance))
            return false;
    return true;
}

std::vector<float> Sorted(std::vector<float> levels)
{
    std::sort(levels.begin(), levels.end());
    return levels;
}

// A saved result read back through the program's own loader holds what the program showed
// when it was saved: its points, its limit, its judgement (a PASS loads as one, a FAIL never).
QString ReloadDiffers(const QString& path, const QByteArray& text, const ShownResult& shown)
{
    if (text.front() != 'f')
        return Text("does not read back as a result of this program");
    const LoadedResult loaded = ParseResultText(text);
    if (const std::optional<QString> refusal = LoadRefusal(loaded, path))
        return Text("is refused by the loader: %1").arg(*refusal);
    if (loaded.fixedMode != shown.fixed)
        return Text("loads as a %1 run, a %2 run was shown").arg(Text(loaded.fixedMode ? "fixed" : "sweep"),
                                                                  Text(shown.fixed ? "fixed" : "sweep"));
    const auto asWritten = [&shown](std::vector<float> levels) {
        if (shown.dbc)
            for (float& level : levels)
                level -= shown.dbcReference;
        return levels;
    };
    if (shown.fixed) {
        if (!SameLevels(asWritten(shown.up), NonZero(loaded.upLevels), true))
            return Text("loads %1 levels that are not the %2 shown").arg(NonZero(loaded.upLevels).size()).arg(shown.up.size());
    } else if (shown.spectrum) {
        std::vector<float> mine = shown.up;
        mine.insert(mine.end(), shown.down.begin(), shown.down.end());
        QList<float> file = NonZero(loaded.upLevels) + NonZero(loaded.downLevels);
        std::sort(file.begin(), file.end());
        if (!SameLevels(Sorted(asWritten(mine)), file, false))
            return Text("loads %1 levels, %2 were shown").arg(file.size()).arg(mine.size());
    } else {
        for (const auto& [what, mine, theirs] : {std::tuple{"up", &shown.up, &loaded.upLevels},
                                                 std::tuple{"down", &shown.down, &loaded.downLevels}}) {
            QList<float> file = NonZero(*theirs);
            std::sort(file.begin(), file.end());
            if (!SameLevels(Sorted(asWritten(*mine)), file, false))
                return Text("loads %1 %2 levels, %3 were shown").arg(file.size()).arg(Text(what)).arg(mine->size());
        }
    }
    if (!loaded.limit || std::abs(*loaded.limit - shown.limit) > 0.001f)
        return Text("loads the limit %1, %2 was shown").arg(loaded.limit.value_or(std::nanf(""))).arg(shown.limit);
    if (shown.dbc)
        return {};
    const bool loadsAsPass = LoadsAsPass(loaded);
    if (shown.status == RESULT_PASS && !loadsAsPass)
        return Text("loads as no PASS, PASS was shown");
    if ((shown.status == RESULT_FAIL || shown.status == RESULT_FAIL_FINAL) && loadsAsPass)
        return Text("loads as a PASS, FAIL was shown");
    return {};
}

// A sweep saved as a workbook in the detail layout: under "Down Sweep Detail" a row for each
// shown down point, under "Up Sweep Detail" one for each up point, the level in column 8.
// Which layout a save takes is the save's own choice (the spreadsheet command asks for the
// split layout once, a template for the detail one): the file says which it took.
bool IsDetailExport(const QString& path)
{
    CSheetFile sheet(path, kResultSheetName, false);
    QStringList cells;
    return sheet.GetRow(cells, 1) && cells.value(0) == QStringLiteral("Carrier 1 Freq, MHz");
}

bool IsRunMarkRow(const QStringList& cells)
{
    const QString label = cells.value(0).trimmed();
    return label == QLatin1String(kLostReadingsLabel) || label == QLatin1String(kRunBreakLabel);
}

QString DetailExportDiffers(const QString& path, const ShownResult& shown)
{
    CSheetFile sheet(path, kResultSheetName, false);
    QStringList cells;
    std::vector<float> up;
    std::vector<float> down;
    std::vector<float>* pass = nullptr;
    for (qint32 r = 2; sheet.GetRow(cells, r); ++r) {
        if (cells.value(0) == QStringLiteral("Down Sweep Detail"))
            pass = &down;
        else if (cells.value(0) == QStringLiteral("Up Sweep Detail"))
            pass = &up;
        else if (IsRunMarkRow(cells))
            pass = nullptr;  // a broken run's marks close the sheet after its points
        else if (pass && cells.size() >= kDetailColumns)
            pass->push_back(cells[kDetailLevelColumn].toFloat());
    }
    const auto asWritten = [&shown](std::vector<float> levels) {
        for (float& level : levels)
            level -= shown.dbc ? shown.dbcReference : 0.0f;
        return Sorted(levels);
    };
    for (const auto& [what, mine, theirs] : {std::tuple{"up", &shown.up, &up}, std::tuple{"down", &shown.down, &down}}) {
        const std::vector<float> file = Sorted(*theirs);
        if (!SameLevels(asWritten(*mine), QList<float>(file.begin(), file.end()), false))
            return Text("holds %1 %2 points in its detail rows, %3 were shown").arg(file.size()).arg(Text(what)).arg(mine->size());
    }
    return {};
}

// 4. Saves leave their target alone or write one that reads back; nothing outside the chosen
// folder changes; the files that hold or guard access change only by the administrator's
// own commands.
QString FilesKept(SoakChecks& checks, const StepFacts& facts)
{
    SoakWorld& world = checks.World();
    const FileSnapshot after = world.Snapshot(world.Root());
    const FileSnapshot& before = checks.RootBefore();
    QStringList changed;
    for (const auto& [path, bytes] : after)
        if (!before.count(path) || before.at(path) != bytes)
            changed.append(path);
    for (const auto& [path, bytes] : before)
        if (!after.count(path))
            changed.append(path);
    for (const QString& path : changed) {
        if (AccessFile(path)) {
            if (QString why = AccessChange(world, path); !why.isEmpty())
                return why;
            continue;
        }
        if (path.startsWith(QStringLiteral("ZOL/")) || path.startsWith(QStringLiteral("state/")))
            continue;  // the program's own settings and state
        if (!UnderChosenFolder(world.Root(), path, facts.saveTargets) && !InAutoSaveFolder(world.Root(), path) &&
            !InBatchFolder(world.Root(), path))
            return Text("%1 changed, outside every folder a save chose").arg(path);
    }
    const bool resultSave = std::any_of(world.RanCommands().begin(), world.RanCommands().end(),
                                        [](int id) { return id == ID_STORE_DATA || id == ID_SAVE_XLS; });
    for (qsizetype i = 0; i < facts.resultTargets.size(); ++i) {
        const QString& target = facts.resultTargets[i];
        const QString relative = QDir(world.Root()).relativeFilePath(target);
        if (!changed.contains(relative) || !after.count(relative))
            continue;
        QString error;
        const QByteArray text = ReadResultContent(target, &error);
        if (text.isEmpty())
            return Text("the saved %1 does not read back (%2)").arg(relative, error);
        if (!resultSave || size_t(i) >= facts.shownAtSave.size())
            continue;
        const ShownResult& shown = facts.shownAtSave[size_t(i)];
        const bool detail = !shown.fixed && !ResultFileKindOf(target).text && IsDetailExport(target);
        checks.Reached(detail ? QStringLiteral("checked detail export") : QStringLiteral("checked reload"));
        const QString why = detail ? DetailExportDiffers(target, shown) : ReloadDiffers(target, text, shown);
        if (!why.isEmpty())
            return Text("the saved %1 %2").arg(relative, why);
    }
    return {};
}

// 5. In operator mode no administrator or factory command runs: the menu stays gone, only the
// toolbar (which operator mode keeps), the accelerator keys and the panel's own keys run
// commands, and the factory mode comes only with its code.
bool OperatorMayRun(CMainFrame& frame, QAction* action)
{
    if (!action->shortcuts().isEmpty())
        return true;
    return frame.ToolBar() && frame.ToolBar()->actions().contains(action);
}

QString OperatorKept(SoakChecks& checks, const StepFacts&)
{
    SoakWorld& world = checks.World();
    if (!world.OperatorMode())
        return {};
    CMainFrame& frame = world.Frame();
    for (int id : world.RanCommands()) {
        QAction* action = frame.Actions().Action(id);
        if (!OperatorMayRun(frame, action))
            return Text("command %1 (%2) ran in operator mode").arg(id).arg(action->text());
    }
    if (g_bFactoryMode && !world.FactoryCodeThisStep() && !world.View().FactoryModeOn())
        return Text("factory mode on in operator mode without its code");
    return {};
}

// 6. The event loop is never held beyond the bound while a tone is on; memory stays bounded.
// One external receiver exchange blocks the window's thread for up to the run's exchange bound
// (a receiver answering in 0.6 s must still serve a run); what the program promises then is that
// Stop is taken within a second: twice the bound that holds with the analyzer's own receiver.
qint64 HoldBoundNow(const SoakChecks& checks)
{
    const bool externalExchanges = g_nReceiverPort == RECEIVER_EXTERNAL;
    return externalExchanges ? 2 * checks.HoldBoundMs() : checks.HoldBoundMs();
}

QString LoopNotHeld(SoakChecks& checks, const StepFacts&)
{
    const qint64 held = checks.World().TakeLongestHoldWithTone();
    const qint64 bound = HoldBoundNow(checks);
    if (held <= bound)
        return {};
    if (!checks.StrictHold()) {
        checks.NoteHoldWarning();
        return {};
    }
    return Text("the event loop was held %1 ms while a tone was on (bound %2 ms)").arg(held).arg(bound);
}

QString MemoryBounded(SoakChecks& checks)
{
    const long grown = ResidentKb() - checks.RssAtStartKb();
    return grown > kMemoryGrowthKb ? Text("resident memory grew by %1 kB").arg(grown) : QString();
}

// 7. The edition holds: in the English and German editions no dialog, message box or file
// dialog the step answered showed a Chinese text (file paths aside); in the variant without external receivers
// no external receiver or sensor is ever asked anything.
QString EditionKept(SoakChecks& checks, const StepFacts& facts)
{
    if (!facts.untranslated.isEmpty())
        return Text("shown untranslated: %1").arg(facts.untranslated.first());
    SoakWorld& world = checks.World();
    if (world.WorldEdition().mvk && world.ReceiverAnswers() > 0)
        return Text("the variant without external receivers asked an external receiver or the sensor %1 times")
            .arg(world.ReceiverAnswers());
    return {};
}

const std::vector<Invariant> kInvariants = {
    {"tones", TonesShown, TonesAtEnd},
    {"accepted", RunMatchesAnalyzer, {}},
    {"pass", PassOnlyOverAnsweredRun, {}},
    {"files", FilesKept, {}},
    {"operator", OperatorKept, {}},
    {"loop", LoopNotHeld, MemoryBounded},
    {"edition", EditionKept, {}},
};

}  // namespace

const std::vector<Invariant>& Invariants() { return kInvariants; }

long ResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

SoakChecks::SoakChecks(SoakWorld& world, qint64 holdBoundMs, bool strictHold, QString only, Coverage* coverage)
    : m_world(world), m_holdBoundMs(holdBoundMs), m_strictHold(strictHold), m_only(std::move(only)),
      m_rssStartKb(ResidentKb()), m_coverage(coverage)
{
    m_lastStatus = PassInForce() ? RESULT_PASS : RESULT_NONE;
}

bool SoakChecks::ToneInReach() { return !m_world.Vanished() && !OutOfReach(m_world); }

void SoakChecks::OnTick()
{
    const bool shown = m_world.Live() && m_world.View().RunShown();
    if (shown && !m_runShown) {
        // A run the operator starts while the factory mode is on is a PIM run like any other.
        m_current = RunWindow{m_world.AnsweredLevels().size(), 0, FactorySequenceActive(), g_nMeasMode == MEAS_FIXED};
        Reached(QStringLiteral("run %1%2%3").arg(m_current->factory ? QStringLiteral("factory ") : QString(),
                                                  m_current->fixed ? QStringLiteral("fixed") : QStringLiteral("sweep"),
                                                  g_nReceiverPort == RECEIVER_EXTERNAL ? QStringLiteral(" external %1").arg(g_nReceiverType)
                                                                                       : QString()));
    } else if (!shown && m_runShown && m_current) {
        m_current->endLevel = m_world.AnsweredLevels().size();
        m_current->ended = true;
        m_current->endedAtCheck = m_round;
        m_lastRun = m_current;
        m_current.reset();
    }
    m_runShown = shown;
}

std::optional<RunWindow> SoakChecks::CurrentRun() const
{
    if (!m_current)
        return std::nullopt;
    RunWindow window = *m_current;
    window.endLevel = m_world.AnsweredLevels().size();
    return window;
}

void SoakChecks::BeforeStep()
{
    m_world.PauseHeartbeat();
    m_rootBefore = m_world.Snapshot(m_world.Root());
    m_world.PauseHeartbeat();
}

std::optional<Failure> SoakChecks::Run(bool end, const StepFacts& facts)
{
    m_world.PauseHeartbeat();
    OnTick();
    std::optional<Failure> failure;
    for (const Invariant& invariant : kInvariants) {
        if (!m_only.isEmpty() && m_only != QString::fromLatin1(invariant.name))
            continue;
        QString detail;
        if (end && invariant.atEnd)
            detail = invariant.atEnd(*this);
        else if (!end)
            detail = invariant.afterStep(*this, facts);
        else
            continue;
        ++m_checks;
        if (!detail.isEmpty() && !failure)
            failure = Failure{QString::fromLatin1(invariant.name), detail};
    }
    ++m_round;
    m_world.PauseHeartbeat();
    return failure;
}

std::optional<Failure> SoakChecks::AfterStep(const StepFacts& facts) { return Run(false, facts); }
std::optional<Failure> SoakChecks::AtEnd() { return Run(true, {}); }
