// What a fixed run judged is what its files hold: with the analyzer's own receiver a run keeps
// the reply to its last tick's query as well, and every form saves that reading too, so a
// file loaded back is judged on the same readings as the run was.
#include "tests/shell/ResultFrameFixture.h"

namespace {

const char* const kForms[] = {"run.txt", "run.dat", "run.xls"};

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
