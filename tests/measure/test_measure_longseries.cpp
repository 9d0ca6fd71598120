// A production line's long day in a few seconds: counted series of short fixed runs and of
// sweeps, one after another, with the automatic saving in every format, against the simulated
// analyzer with one level reply in a hundred altered (a level above the line in a run's last
// place, a garbled reply, a reply that never comes). Every file the day saved is compared with
// the wire: the levels the analyzer answered during its run, the readings it lost, and the
// verdict the program's own loader gives it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>

#include "common/AutoSave.h"
#include "common/RunSettings.h"
#include "link/Protocol.h"
#include "measure/RunRules.h"
#include "results/CurveMath.h"
#include "results/ResultLoad.h"
#include "results/ResultSheetImport.h"
#include "results/Workbook.h"
#include "tests/results/WorkbookRows.h"
#include "tests/measure/RunFixture.h"

namespace {

constexpr float kLimitDbm = -90.0f;
constexpr double kAboveLimitDbm = -70.0;
constexpr int kRepliesPerFault = 100;
constexpr int kRunsPerSeries = 5;
constexpr int kSeriesPairs = 10;  // a fixed series and a sweep series each
constexpr float kFileResolutionDb = 0.011f;  // files hold levels to 0.01 dB

// What the analyzer did with one level query of a run.
struct Reply {
    enum Kind { Level, Garbled, Dropped } kind = Dropped;
    float dbm = 0.0f;
};

// One run as the wire shows it: from its tones on to its tones off.
struct WireRun {
    bool fixed = false;
    QList<Reply> replies;
    int staleQueries = 0;  // level queries sent while its tones were off
};

std::optional<float> LevelOf(const QByteArray& reply)
{
    if (!reply.startsWith("IMP") || !reply.endsWith("dBm\r"))
        return std::nullopt;
    bool ok = false;
    const float dbm = reply.mid(3, reply.size() - 7).trimmed().toFloat(&ok);
    return ok ? std::optional<float>(dbm) : std::nullopt;
}

// The runs of a series on the wire: a fixed run begins with "#M2T1", a sweep run with "#SPA1"
// after its tones were off; "#M2T0" and "#SPA0" switch them off. A query's reply is what the
// analyzer sent before the next command came.
QList<WireRun> RunsOnWire(const QList<WireFrame>& log)
{
    QList<WireRun> runs;
    bool tonesOn = false;
    bool queryPending = false;
    QByteArray reply;
    const auto closeQuery = [&] {
        if (!queryPending)
            return;
        queryPending = false;
        Reply r;
        if (reply.isEmpty())
            r.kind = Reply::Dropped;
        else if (const std::optional<float> dbm = LevelOf(reply))
            r = {Reply::Level, *dbm};
        else
            r.kind = Reply::Garbled;
        runs.last().replies.append(r);
    };
    for (const WireFrame& frame : log) {
        if (frame.direction == WireFrame::Sent) {
            reply += frame.bytes;
            continue;
        }
        closeQuery();
        reply.clear();
        const QByteArray command = frame.bytes.trimmed();
        if (command == "#M2T1" || (command == "#SPA1" && !tonesOn)) {
            runs.append(WireRun{command == "#M2T1", {}, 0});
            tonesOn = true;
        } else if (command == "#M2T0" || command == "#SPA0") {
            tonesOn = false;
        } else if (command == Protocol::kLevelQuery && !runs.isEmpty()) {
            if (tonesOn)
                queryPending = true;
            else
                ++runs.last().staleQueries;
        }
    }
    closeQuery();
    return runs;
}

// What a run's file must hold: the levels answered after the fixed run's warm-up reading, at
// most as many as the run has places, and the replies it lost.
struct Expected {
    QList<float> levels;
    int lost = 0;
    bool above = false;
};

Expected ExpectedOf(const WireRun& run, int places)
{
    Expected e;
    for (qsizetype i = run.fixed ? 1 : 0; i < run.replies.size(); ++i) {
        const Reply& r = run.replies[i];
        if (r.kind != Reply::Level) {
            ++e.lost;
        } else if (e.levels.size() < places) {
            e.levels.append(r.dbm);
            e.above = e.above || r.dbm > kLimitDbm;
        }
    }
    e.lost += std::max<qsizetype>(0, places - e.levels.size() - e.lost);
    return e;
}

// The levels of a file in the order they were measured, its lost count and its limit.
struct FileHeld {
    QList<float> levels;
    int lost = 0;
    std::optional<float> limit;
};

FileHeld HeldBy(const QString& path)
{
    std::optional<qsizetype> upPoints;
    QString error;
    const QByteArray text = ReadResultContent(path, &error, &upPoints);
    const LoadedResult loaded = ParseResultText(text, upPoints);
    FileHeld held;
    for (const QList<float>* list : {&loaded.upLevels, &loaded.downLevels})
        for (float level : *list)
            if (IsCurvePoint(level))
                held.levels.append(level);
    held.lost = loaded.lostReadings.value_or(0);
    held.limit = loaded.limit;
    return held;
}

// A sweep's detail workbook, which no loader reads: a row per point with its level in the
// eighth cell, the down sweep's rows first; its lost count in a row of its own.
FileHeld HeldByDetail(const QString& path)
{
    FileHeld held;
    const std::optional<Workbook> book = ReadWorkbookFile(path, nullptr);
    if (!book || book->sheets.isEmpty())
        return held;
    for (const WorkbookRow& row : RowsOf(book->sheets[0])) {
        bool isLevel = false;
        const float level = row.size() == 9 ? row[7].text.toFloat(&isLevel) : 0.0f;
        if (isLevel)
            held.levels.append(level);
        if (row.size() == 2 && row[0].text.startsWith(QLatin1String("Lost Readings")))
            held.lost = row[1].text.toInt();
    }
    return held;
}

class LongSeriesTest : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        Connect();
        m_sim.Rf().SetNoiseSigma(2.0);  // levels that differ from query to query
        g_AlarmLimit = kLimitDbm;
        View().SetAlarmLevel(kLimitDbm);
        g_AutoSaveOn = 1;
        for (unsigned char* chosen : {&g_bAutoSaveDat, &g_bAutoSaveTxt, &g_bAutoSaveXlsSplit,
                                      &g_bAutoSaveXlsDetail, &TagAutoSaveReport})
            *chosen = 1;
    }

    // Runs one counted series of `mode` to its end, altering replies on the way. A reply that
    // never comes breaks the series off as a lost analyzer does; the port scan finds it again.
    void PlaySeries(int mode)
    {
        // The files looked at after the last series set the view's timing as they load.
        g_nTwoToneTimeMs = 1000;
        g_nSweepTimes = 1;
        g_nMeasMode = mode;
        tagEndless = 1;
        EndlessTimes = kRunsPerSeries;
        g_nEndlessIntervalSet = 0;
        g_bReplaceData = 0;
        m_sim.ClearLog();
        MessageBoxScript::Clear();
        m_logSeen = 0;
        View().OnStartStopMeas();
        ASSERT_TRUE(View().RunShown());
        const bool ended = Drive([this] {
            AlterWhenDue();
            return !View().RunShown() && Idle();
        }, 60000);
        ASSERT_TRUE(ended);
        m_runs = RunsOnWire(m_sim.Log());
        m_brokenOff = Running(TimerId::scanCommtimer);
        if (m_brokenOff)
            FoundAgain();
    }

    // The port scan finds the analyzer again, as its timer would, and the runs take it for one
    // of firmware 3.0 again, as at the first connection.
    void FoundAgain()
    {
        ASSERT_TRUE(Drive([this] {
            if (Running(TimerId::scanCommtimer))
                Timers().Fire(TimerId::scanCommtimer);
            return !View().Control(IDC_LAMP_GREEN)->isHidden() && g_init >= 5 && Idle() &&
                   Running(TimerId::commsendTimer);
        }));
        FirmVersion = 3.0f;
        Timers().KillTimer(TimerId::SettingCheck);
        SetOwnSweep(false);
    }

    // One reply in a hundred: the next level query after the hundredth gets the next fault. A
    // level above the line waits for a fixed run's last place (or any sweep point), the others
    // for any place after a fixed run's warm-up reading.
    void AlterWhenDue()
    {
        const QList<WireFrame>& log = m_sim.Log();
        for (; m_logSeen < log.size(); ++m_logSeen)
            if (log[m_logSeen].direction == WireFrame::Received &&
                log[m_logSeen].bytes.startsWith(Protocol::kLevelQuery))
                ++m_queries;
        if (m_queries < m_nextFaultAt || !Idle() || !View().RunShown() || LevelQueryQueued())
            return;
        const int kind = m_faults % 3;
        const bool fixed = g_nMeasMode == MEAS_FIXED;
        const int places = RunRules::FixedValueTarget(g_nTwoToneTimeMs, tone2SetTimes, g_nReceiverPort);
        if (fixed && (kind == 0 ? StoreDataPot != places - 1 : StoreDataPot < 1 || StoreDataPot >= places - 1))
            return;
        Fault fault = kind == 0 ? LevelOnce(kAboveLimitDbm)
                                : SimFault(kind == 1 ? FaultKind::Garbage : FaultKind::Silence,
                                           Protocol::kLevelQuery, 0, 1);
        m_sim.AddFault(fault);
        ++m_faults;
        m_nextFaultAt = m_queries + kRepliesPerFault;
    }

    static bool LevelQueryQueued()
    {
        for (int i = 0; i < CommSendPoint; ++i)
            if (CommSendCmd[i].startsWith(Protocol::kLevelQuery))
                return true;
        return false;
    }

    // Every file of the series against its run on the wire, and what the loader judges.
    void ExpectFile(const QString& path, const WireRun& run, int places)
    {
        SCOPED_TRACE(QFileInfo(path).fileName().toStdString());
        ASSERT_TRUE(QFileInfo::exists(path));
        Expected expected = ExpectedOf(run, places);
        const bool detail = !run.fixed && path.endsWith(QLatin1String("_detail.xls"));
        FileHeld held = detail ? HeldByDetail(path) : HeldBy(path);
        if (detail) {  // its rows stand in another order: the same levels, each once
            std::sort(held.levels.begin(), held.levels.end());
            std::sort(expected.levels.begin(), expected.levels.end());
        }
        ASSERT_EQ(held.levels.size(), expected.levels.size());
        for (qsizetype i = 0; i < expected.levels.size(); ++i)
            EXPECT_NEAR(held.levels[i], expected.levels[i], kFileResolutionDb) << i;
        EXPECT_EQ(held.lost, expected.lost);
        if (detail)
            return;
        ASSERT_TRUE(held.limit.has_value());
        EXPECT_FLOAT_EQ(*held.limit, kLimitDbm);
        g_nResultStatus = RESULT_NONE;
        ASSERT_TRUE(m_frame->CurrentShow(path)) << MessageBoxScript::LastText().toStdString();
        if (run.fixed && !expected.above && expected.lost == 0)
            ++m_fixedPassFiles;
        m_failFiles += expected.above ? 1 : 0;
        m_unjudgedFiles += !expected.above && expected.lost > 0 ? 1 : 0;
        if (expected.above)
            EXPECT_EQ(g_nResultStatus, RESULT_FAIL_FINAL);
        else if (expected.lost > 0)
            EXPECT_TRUE(g_nResultStatus != RESULT_PASS && g_nResultStatus != RESULT_FAIL_FINAL)
                << g_nResultStatus;
        else
            EXPECT_EQ(g_nResultStatus, RESULT_PASS);
    }

    QList<WireRun> m_runs;  // the last series' runs on the wire
    bool m_brokenOff = false;
    qsizetype m_logSeen = 0;
    int m_queries = 0;
    int m_faults = 0;
    int m_failFiles = 0;  // files compared, by the verdict their run's wire gives
    int m_unjudgedFiles = 0;
    int m_fixedPassFiles = 0;
    int m_nextFaultAt = kRepliesPerFault;
};

}  // namespace

TEST_F(LongSeriesTest, EverySavedFileHoldsWhatItsRunAnsweredLostAndWasJudgedOn)
{
    const QDir folder(g_AutoSaveDir);
    int brokenOff = 0;
    for (int pair = 0; pair < kSeriesPairs; ++pair) {
        for (int mode : {MEAS_FIXED, MEAS_SWEEP}) {
            const std::string what = "series " + std::to_string(pair * 2 + (mode == MEAS_SWEEP)) +
                                     (mode == MEAS_FIXED ? " fixed" : " sweep");
            SCOPED_TRACE(what);
            PlaySeries(mode);
            ASSERT_FALSE(HasFatalFailure());
            const QString serial = View().m_dutSerial.trimmed();
            const int places = mode == MEAS_FIXED ? 12 : 9;  // 1 s at 100 ms ticks; AMPS IM3 3 up, 6 down
            const int completed = FinishedEndlessTimes;
            brokenOff += m_brokenOff ? 1 : 0;
            // Every run of the series on the wire: those completed, and the one broken off.
            ASSERT_EQ(m_runs.size(), m_brokenOff ? completed + 1 : kRunsPerSeries);
            EXPECT_EQ(completed == kRunsPerSeries, !m_brokenOff);
            for (const WireRun& run : m_runs) {
                EXPECT_EQ(run.fixed, mode == MEAS_FIXED);
                EXPECT_EQ(run.staleQueries, 0) << "a level query while the tones were off";
            }
            // The numbered file of each completed run holds that run; the next series writes
            // its own over them.
            for (int k = 0; k < completed; ++k)
                ExpectFile(folder.filePath(RunRules::SeriesFileName(k)), m_runs[k], places);
            // The automatic saving after the series holds its last run, in every form.
            for (const char* form : {".dat", ".txt", "_sweep.xls", "_detail.xls"})
                ExpectFile(folder.filePath(serial + QLatin1String(form)), m_runs.last(), places);
            EXPECT_TRUE(QFileInfo::exists(folder.filePath(serial + QStringLiteral(".pdf"))));
        }
    }
    EXPECT_GE(m_faults, 3 * 3);  // every kind of fault at least three times
    EXPECT_GE(brokenOff, 3);
    EXPECT_GT(m_failFiles, 0);
    EXPECT_GT(m_unjudgedFiles, 0);
    EXPECT_GT(m_fixedPassFiles, 0);
}
