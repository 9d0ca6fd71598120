// The explorer proves itself: a fault planted in the test's world (never in the program) makes
// its invariant fail within a bounded number of seeds and steps, the shrinker cuts the script
// down to a few steps, and the shrunk script replays the same failure.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "tests/soak/SoakRun.h"

namespace {

struct Planted {
    const char* name;
    PlantedFaults faults;
    const char* invariant;
    std::uint32_t firstSeed = 1;  // the ten seeds played begin here
};

PlantedFaults With(bool PlantedFaults::*fault)
{
    PlantedFaults faults;
    faults.*fault = true;
    return faults;
}

void PrintTo(const Planted& planted, std::ostream* out) { *out << planted.name; }

constexpr std::uint32_t kSeeds = 10;
constexpr int kSteps = 60;
constexpr qsizetype kShrunkLines = 8;  // the start line and a few steps

class SoakSelfTest : public testing::TestWithParam<Planted> {
protected:
    void SetUp() override
    {
        MessageBoxScript::Begin();
        FileDialogScript::Begin();
    }
    void TearDown() override
    {
        FileDialogScript::End();
        MessageBoxScript::End();
    }
};

class SoakRestartTest : public SoakSelfTest {};

}  // namespace

TEST_P(SoakSelfTest, ThePlantedFaultFailsItsInvariantAndShrinksToAFewSteps)
{
    const Planted& planted = GetParam();
    SoakOptions options;
    options.steps = kSteps;
    options.planted = planted.faults;
    options.strictHold = true;
    options.holdBoundMs = 1000;
    // The program's own faults, which other invariants may find on the way, are not this test's.
    options.onlyInvariant = QString::fromLatin1(planted.invariant);
    std::optional<SoakResult> failed;
    for (std::uint32_t seed = planted.firstSeed; seed < planted.firstSeed + kSeeds && !failed; ++seed) {
        SoakResult result = RunSeed(seed, options);
        ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        if (result.failure) {
            ASSERT_EQ(result.failure->invariant.toStdString(), planted.invariant)
                << result.failure->detail.toStdString() << "\n" << result.script.join('\n').toStdString();
            failed = std::move(result);
        }
    }
    ASSERT_TRUE(failed) << "no seed of " << kSeeds << " found the planted fault";
    const QStringList shrunk = Shrink(failed->script, QString::fromLatin1(planted.invariant), options);
    EXPECT_LE(shrunk.size(), kShrunkLines) << shrunk.join('\n').toStdString();
    const SoakResult replayed = Replay(shrunk, options);
    ASSERT_TRUE(replayed.failure);
    EXPECT_EQ(replayed.failure->invariant.toStdString(), planted.invariant);
}

// The exit confirmed ends the program and the operator starts it again in the same process: its
// login is shown and answered as the first program's was. (The first program's quit, asked of
// the application, once stayed asked of every later loop: each dialog closed at once.)
TEST_F(SoakRestartTest, AProgramStartedAgainShowsAndAnswersItsDialogs)
{
    const QStringList script = {QStringLiteral("start login nrv QX-1100 5.0 en @7"),
                                QStringLiteral("button 1078 @1"),  // the exit, answered Yes
                                QStringLiteral("wait 50 @1")};
    SoakOptions options;
    const SoakResult result = Replay(script, options);
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    const auto count = [&result](const char* key) {
        const auto it = result.coverage.find(QString::fromLatin1(key));
        return it == result.coverage.end() ? 0L : it->second;
    };
    ASSERT_EQ(count("restart"), 1);
    EXPECT_EQ(count("dialog CUserModeDlg"), 2);
    EXPECT_FALSE(result.failure);
}

// A paste into a field takes nothing an earlier seed of the process cut or copied: a seed
// replays alike whatever ran before it. (A compensation pasted from an earlier seed stood in
// its box during a run as if it were in force.)
TEST_F(SoakRestartTest, ASeedStartsWithAnEmptyClipboard)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("-1"));
    const QStringList script = {QStringLiteral("start login nrp QX-2100 6.0 zh @113325493"),
                                QStringLiteral("command 32848 @166252763"),  // print preview
                                QStringLiteral("key 1194 F4 @310483703"),    // a run
                                QStringLiteral("key 1369 Ctrl+V @714211786")};
    SoakOptions options;
    const SoakResult result = Replay(script, options);
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_FALSE(result.failure) << result.failure->detail.toStdString();
}

// Each row also has a test of its own in CMakeLists.txt, by its name.
INSTANTIATE_TEST_SUITE_P(
    Faults, SoakSelfTest,
    testing::Values(Planted{"TonesOffIgnored", With(&PlantedFaults::ignoreOneTonesOff), "tones"},
                    Planted{"FrequencyAcceptedElsewhere", With(&PlantedFaults::acceptOtherFrequency), "accepted"},
                    // Seeds 11 to 20 reach few sweep steps in 60 steps; 21 to 30 reach several.
                    Planted{"SweepStepAcceptedElsewhere", With(&PlantedFaults::sweepStepElsewhere), "accepted", 21},
                    Planted{"LevelAltered", With(&PlantedFaults::alterLevels), "pass"},
                    // Few of seeds 1 to 10 have an external receiver on a model whose start-up
                    // band runs; 31 to 40 have several.
                    Planted{"ReceiverLevelAltered", With(&PlantedFaults::alterReceiverLevels), "pass", 31},
                    Planted{"SavedResultCut", With(&PlantedFaults::cutSavedResult), "files"},
                    Planted{"AccessFileTouched", With(&PlantedFaults::touchAccessFile), "files"},
                    Planted{"AdminBehindOperator", With(&PlantedFaults::adminBehindOperator), "operator"},
                    Planted{"LoopHeldWithTone", With(&PlantedFaults::holdLoopWithTone), "loop"},
                    Planted{"UntranslatedBox", With(&PlantedFaults::untranslatedBox), "edition"},
                    Planted{"UntranslatedFileCaption", With(&PlantedFaults::untranslatedFileCaption), "edition"},
                    Planted{"SensorAskedInMvk", With(&PlantedFaults::sensorAskedInMvk), "edition"}),
    [](const testing::TestParamInfo<Planted>& info) { return std::string(info.param.name); });
