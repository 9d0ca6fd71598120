#pragma once
// What a round trip compares: the readings an instrument answered, as a run files them, against
// what the program shows live and after loading each file it saved of the run back.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <deque>
#include <string>
#include <cmath>
#include <iterator>
#include <map>
#include <sstream>
#include <vector>

#include "common/AutoSave.h"
#include "common/FilesAndPaths.h"
#include "common/RunResults.h"
#include "common/SettingFiles.h"
#include "measure/CKesmarFormView.h"
#include "platform/MessageBoxes.h"
#include "shell/CMainFrame.h"
#include "tests/measure/RecordReadings.h"

namespace roundtrip {

// One level an instrument answered, with the tones the analyzer had taken when it was read.
struct WireReading {
    int run;    // a series' run, counted from 0
    bool down;  // tone 2 moved last
    float f1;
    float f2;
    float level;
};

// A sweep's readings, slot by slot the highest of every pass, as the run saves them: up and
// down in the order of their IM frequencies' first reading.
inline SweepReadings WireSweep(const std::vector<WireReading>& wire, int m, int n)
{
    SweepReadings expected;
    for (const WireReading& w : wire) {
        const float fim = float(m) * w.f1 - float(n) * w.f2;
        std::vector<SweepReading>& list = w.down ? expected.down : expected.up;
        const auto at = std::find_if(list.begin(), list.end(),
                                     [fim](const SweepReading& r) { return std::abs(r.mhz - fim) < 0.05f; });
        if (at == list.end())
            list.push_back({fim, w.level});
        else
            at->level = std::max(at->level, w.level);
    }
    return expected;
}

// A fixed run's values: each run's readings after the first `warmUp` of them, slot by slot the
// highest of the runs of a series.
inline std::vector<float> WireFixed(const std::vector<WireReading>& wire, int warmUp)
{
    std::map<int, std::vector<float>> runs;
    for (const WireReading& w : wire)
        runs[w.run].push_back(w.level);
    std::vector<float> values;
    for (auto& [run, levels] : runs) {
        levels.erase(levels.begin(), levels.begin() + std::min<std::ptrdiff_t>(warmUp, std::ssize(levels)));
        for (size_t k = 0; k < levels.size(); ++k) {
            if (k < values.size())
                values[k] = std::max(values[k], levels[k]);
            else
                values.push_back(levels[k]);
        }
    }
    return values;
}

// Levels as a file gives them back: written to the hundredth (in dBc below the reference and
// read back above it), so a level may differ from the instrument's in its last digit.
constexpr float kLevelTolerance = 0.005f;

inline bool SameLevel(float a, float b) { return std::abs(a - b) <= kLevelTolerance; }

inline testing::AssertionResult SameFixed(const std::vector<float>& shown, const std::vector<float>& wire)
{
    if (std::equal(shown.begin(), shown.end(), wire.begin(), wire.end(), SameLevel))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(shown) << " against the wire's "
                                       << testing::PrintToString(wire);
}

inline testing::AssertionResult SameSweep(const std::vector<SweepReading>& shown,
                                          const std::vector<SweepReading>& wire)
{
    const auto same = [](const SweepReading& a, const SweepReading& b) {
        return a.mhz == b.mhz && SameLevel(a.level, b.level);
    };
    if (std::equal(shown.begin(), shown.end(), wire.begin(), wire.end(), same))
        return testing::AssertionSuccess();
    std::ostringstream text;
    text << shown << "against the wire's " << wire;
    return testing::AssertionFailure() << text.str();
}

// A verdict as the stamp shows it: a FAIL the run's end kept and the FAIL the curve shows
// again are one; an error reply's status is a run that may not pass.
enum class Verdict { Pass, Fail, Unjudged };
inline Verdict VerdictOf(int status)
{
    if (status == RESULT_PASS)
        return Verdict::Pass;
    return status == RESULT_FAIL || status == RESULT_FAIL_FINAL ? Verdict::Fail : Verdict::Unjudged;
}

// What a result shown leaves in the records: its points, its limit, its verdict and why.
struct Shown {
    std::vector<float> fixed;  // a fixed result's values, tick by tick (empty places left out)
    SweepReadings sweep;
    float limit = 0.0f;
    Verdict verdict = Verdict::Unjudged;
    int lost = 0;
    RunBreak why = RunBreak::None;
};

inline Shown ShownNow(const CKesmarFormView& view, bool fixed)
{
    Shown s;
    if (fixed)
        std::copy_if(StoreData, StoreData + kStoreDataSize, std::back_inserter(s.fixed),
                     [](float v) { return v != 0.0f; });
    else
        s.sweep = ReadingsOfTheRecords();
    s.limit = view.AlarmLevel();
    s.verdict = VerdictOf(g_nResultStatus);
    s.lost = g_nRunLostReadings;
    s.why = g_nRunBreak;
    return s;
}

// What the run's instruments answered, as the run files it.
struct WireResult {
    std::vector<float> fixed;
    SweepReadings sweep;
};

// Saves the result shown by hand in every form, beside the `autoSaved` forms the automatic
// saving wrote, and loads each back: every one shows the wire's points and the run's limit,
// verdict, lost readings and reason. A sweep's detail workbook has no header to load from: it
// is refused and leaves the result shown as it was.
inline void ExpectEveryFileReloadsTheRun(CMainFrame& frame, CKesmarFormView& view, bool fixed,
                                         const WireResult& wire, const Shown& live, int autoSaved)
{
    g_bXlsSplitRequest = 1;
    QStringList saved;
    for (const char* name : {"run.txt", "run.dat", "run.xls"}) {
        SCOPED_TRACE(name);
        const QString path = SettingPath(QString::fromLatin1(name));
        g_bXlsSplitWritten = 0;
        ASSERT_EQ(frame.DataSave(path), SaveOutcome::Written);
        saved.append(path);
    }
    // The automatic saving writes into the data folder when one is set; a series' numbered
    // files beside its files are the series' own.
    const QString autoFolder = g_strDataFolder.isEmpty() ? g_AutoSaveDir : g_strDataFolder;
    static const QRegularExpression numbered(QStringLiteral("^[0-9]+\\.dat$"));
    QStringList autoNames = QDir(autoFolder).entryList(QDir::Files);
    autoNames.removeIf([](const QString& name) { return numbered.match(name).hasMatch(); });
    EXPECT_EQ(autoNames.size(), autoSaved) << autoNames.join(u' ').toStdString();
    for (const QString& name : autoNames)
        saved.append(autoFolder + QLatin1Char('/') + name);

    for (const QString& path : saved) {
        SCOPED_TRACE(path.toStdString());
        const Shown before = ShownNow(view, fixed);
        MessageBoxScript::Clear();
        if (!fixed && path.endsWith(QLatin1String("_detail.xls"))) {
            EXPECT_FALSE(frame.CurrentShow(path));
            EXPECT_FALSE(MessageBoxScript::LastText().isEmpty());
            const Shown after = ShownNow(view, fixed);
            EXPECT_EQ(after.sweep.up, before.sweep.up);
            EXPECT_EQ(after.verdict, before.verdict);
            continue;
        }
        ASSERT_TRUE(frame.CurrentShow(path)) << MessageBoxScript::LastText().toStdString();
        const Shown loaded = ShownNow(view, fixed);
        if (fixed) {
            EXPECT_TRUE(SameFixed(loaded.fixed, wire.fixed));
        } else {
            EXPECT_TRUE(SameSweep(loaded.sweep.up, wire.sweep.up));
            EXPECT_TRUE(SameSweep(loaded.sweep.down, wire.sweep.down));
        }
        EXPECT_FLOAT_EQ(loaded.limit, live.limit);
        EXPECT_EQ(loaded.verdict, live.verdict);
        EXPECT_EQ(loaded.lost, live.lost);
        EXPECT_EQ(loaded.why, live.why);
    }
}

// A row's name for the test's listing, kept while the program runs.
inline const char* CaseName(std::string name)
{
    static std::deque<std::string> names;  // a deque keeps its strings where they are
    return names.emplace_back(std::move(name)).c_str();
}

}  // namespace roundtrip
