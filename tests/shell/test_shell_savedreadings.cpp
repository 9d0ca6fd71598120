// What a run judged is what its files hold: with the analyzer's own receiver a fixed run keeps
// the reply to its last tick's query as well, and every form saves that reading too, so a
// file loaded back is judged on the same readings as the run was. The empty places of a run
// cut short stay empty in every form, in dBc as in dBm.
#include "tests/shell/ResultFrameFixture.h"

#include "results/CurveMath.h"
#include "results/ResultLoad.h"
#include "results/ResultSheetImport.h"
#include "results/Workbook.h"
#include "tests/results/WorkbookRows.h"

#include <algorithm>
#include <utility>

namespace {

const char* const kForms[] = {"run.txt", "run.dat", "run.xls"};

// The readings shown, place by place (fixed: the place; sweep: the IM frequency), in dBm.
using Readings = QList<std::pair<float, float>>;

Readings FixedReadings()
{
    Readings readings;
    for (int i = 0; i < kStoreDataSize; ++i)
        if (IsCurvePoint(StoreData[i]))
            readings.append({float(i), StoreData[i]});
    return readings;
}

Readings SweepReadings(const int* pointSlots, const float* levels)
{
    Readings readings;
    for (int slot = 0; slot < kSweepPoints && pointSlots[slot] >= 0; ++slot)
        if (IsCurvePoint(levels[slot]))
            readings.append({fimStd[pointSlots[slot]], levels[slot]});
    return readings;
}

void ExpectSameReadings(const Readings& loaded, const Readings& shown)
{
    ASSERT_EQ(loaded.size(), shown.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        EXPECT_FLOAT_EQ(loaded[i].first, shown[i].first) << i;
        EXPECT_NEAR(loaded[i].second, shown[i].second, 0.011f) << i;  // written to 0.01 dB
    }
}

class SavedReadingsTest : public ResultFrameTest {
protected:
    // A run of 500 ms at 100 ms ticks with the analyzer's own receiver: seven readings, the
    // last of them at `lastLevel`; the line at -87 dBm lies above the six others.
    void prepareRunEndingAt(float lastLevel)
    {
        prepareFixedRun();
        StoreData[6] = lastLevel;
        view().SetAlarmLevel(-87.0f);
        g_AlarmLimit = -87.0f;
    }

    // The display in dBc against the tone power the band's power file holds (43 dBm).
    void showDbc()
    {
        g_DbcMode = 1;
        g_DbcReference = 43.0f;
        view().SetAlarmLevel(-90.0f - g_DbcReference);
        g_AlarmLimit = -90.0f - g_DbcReference;
    }

    void saveAndShowAgain(const QString& path)
    {
        g_bXlsSplitWritten = 0;
        ASSERT_EQ(frame().DataSave(path), SaveOutcome::Written);
        forgetRun();
        ASSERT_TRUE(frame().CurrentShow(path)) << MessageBoxScript::LastText().toStdString();
    }
};

}  // namespace

TEST_F(SavedReadingsTest, EveryFormHoldsTheLastReadingAndIsJudgedOnItWhenLoaded)
{
    const struct {
        float last;
        int status;
    } cases[] = {{-80.0f, RESULT_FAIL_FINAL}, {-99.0f, RESULT_PASS}};
    for (const auto& c : cases) {
        for (const char* name : kForms) {
            SCOPED_TRACE(std::string(name) + " last " + std::to_string(c.last));
            prepareRunEndingAt(c.last);
            g_bXlsSplitWritten = 0;
            const QString path = resultPath(QString::fromLatin1(name));
            ASSERT_EQ(frame().DataSave(path), SaveOutcome::Written);
            forgetRun();
            g_nResultStatus = RESULT_NONE;
            ASSERT_TRUE(frame().CurrentShow(path)) << MessageBoxScript::LastText().toStdString();
            for (int i = 0; i < 6; ++i)
                EXPECT_FLOAT_EQ(StoreData[i], kFixedLevels[i]) << i;
            EXPECT_NEAR(StoreData[6], c.last, 0.005);
            EXPECT_EQ(StoreData[7], 0.0f);
            EXPECT_EQ(g_nTwoToneTimeMs, 600) << "the axis reaches the last reading";
            EXPECT_EQ(g_nResultStatus, c.status);
        }
    }
}

// A fixed run stopped after three of its six places, saved in either unit: every form holds
// the three readings and nothing more, and loads back with them alone.
TEST_F(SavedReadingsTest, AFixedRunCutShortLoadsBackWithItsReadingsAloneInEitherUnit)
{
    for (const bool dbc : {false, true}) {
        for (const char* name : kForms) {
            SCOPED_TRACE(std::string(name) + (dbc ? " dBc" : " dBm"));
            prepareFixedRun();
            std::fill(StoreData + 3, StoreData + 6, 0.0f);
            if (dbc)
                showDbc();
            const Readings shown = FixedReadings();
            ASSERT_EQ(shown.size(), 3);
            const QString path = resultPath(QString::fromLatin1(name));
            saveAndShowAgain(path);
            ExpectSameReadings(FixedReadings(), shown);
            // The file itself, whatever reference it is shown against later, holds no more:
            // its places after them read as empty (0.00), as in dBm.
            const QList<float> levels = ParseResultText(ReadResultContent(path)).upLevels;
            EXPECT_EQ(std::count_if(levels.begin(), levels.end(), IsCurvePoint), 3);
            EXPECT_EQ(g_DbcMode, dbc ? 1 : 0);
        }
    }
}

// A sweep with places its passes left without a reading, in either unit: the text forms and the split workbook
// load back with the readings shown alone, the detail workbook has a row for each of them.
TEST_F(SavedReadingsTest, ASweepCutShortKeepsItsReadingsAloneInEveryForm)
{
    g_bAutoSaveXlsSplit = 1;
    for (const bool dbc : {false, true}) {
        for (const char* name : {"sweep.txt", "sweep.dat", "sweep.xls"}) {
            SCOPED_TRACE(std::string(name) + (dbc ? " dBc" : " dBm"));
            prepareSweepRun();
            StoreData[1] = 0.0f;
            g_fStoreDataDown[2] = 0.0f;
            if (dbc)
                showDbc();
            const Readings up = SweepReadings(fimSWeepStdPoint, StoreData);
            const Readings down = SweepReadings(g_nSweepStdPointDown, g_fStoreDataDown);
            ASSERT_EQ(up.size(), 4);
            ASSERT_EQ(down.size(), 4);
            saveAndShowAgain(resultPath(QString::fromLatin1(name)));
            ExpectSameReadings(SweepReadings(fimSWeepStdPoint, StoreData), up);
            ExpectSameReadings(SweepReadings(g_nSweepStdPointDown, g_fStoreDataDown), down);
            EXPECT_EQ(g_DbcMode, dbc ? 1 : 0);
        }

        SCOPED_TRACE(dbc ? "detail dBc" : "detail dBm");
        prepareSweepRun();
        StoreData[1] = 0.0f;
        g_fStoreDataDown[2] = 0.0f;
        if (dbc)
            showDbc();
        g_bAutoSaveXlsSplit = 0;
        g_bAutoSaveXlsDetail = 1;
        const QString path = resultPath(QStringLiteral("detail.xls"));
        g_bXlsSplitWritten = 1;
        ASSERT_EQ(frame().DataSave(path), SaveOutcome::Written);
        g_bAutoSaveXlsSplit = 1;
        g_bAutoSaveXlsDetail = 0;
        const std::optional<Workbook> book = ReadWorkbookFile(path, nullptr);
        ASSERT_TRUE(book);
        ASSERT_EQ(book->sheets.size(), 1);
        const QList<WorkbookRow> rows = RowsOf(book->sheets[0]);
        QList<float> levels;
        for (const WorkbookRow& row : rows) {
            bool isLevel = false;
            const float level = row.size() == 9 ? row[7].text.toFloat(&isLevel) : 0.0f;
            if (isLevel)
                levels.append(level);
        }
        const float reference = dbc ? 43.0f : 0.0f;
        QList<float> expected;
        for (const int i : {0, 1, 3, 4})
            expected.append(kDownLevels[i] - reference);
        for (const int i : {0, 2, 3, 4})
            expected.append(kUpLevels[i] - reference);
        ASSERT_EQ(levels.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(levels[i], expected[i], 0.011f) << i;
    }
}
