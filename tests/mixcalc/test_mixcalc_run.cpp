/*
 * Drives the calculator dialog through whole runs and checks texts, timers, message boxes and the
 * drawn histogram. A button handler validates the fields and starts a run timer, whose ticks start
 * a worker and later notice its end marker. A list run then goes on to the histogram pass, which
 * counts the combinations of each listed value, while a combination search ends by itself. The g_
 * variables carry the run's state, and g_bBusy blocks a second start until the run and its pass
 * are over. Timers are fired by hand, except in the last test.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <vector>

#include "mixcalc/CMixCalcDlg.h"
#include "mixcalc/CalcData.h"
#include "mixcalc/ImProducts.h"
#include "platform/MessageBoxes.h"
#include "platform/TimerHub.h"
#include "tests/mixcalc/MixCalcDialogCase.h"
#include "tests/support/WaitFor.h"

namespace {

using Dlg = CMixCalcDlg;
// Bounds RunWhile, so a run that never ends fails its test instead of hanging it.
constexpr int kMaxTicks = 100000;

// Adds typing and ticking helpers to the dialog fixture. Since Tick waits for the worker, a test
// decides at which tick a result can be seen and does not depend on thread speed.
class MixCalcRun : public MixCalcDialogCase {
protected:
    bool running(int id) { return dlg->Timers().IsRunning(id); }
    std::vector<QString> shown()
    {
        std::vector<QString> texts;
        for (const ShownMessage& m : MessageBoxScript::Shown())
            texts.push_back(m.text);
        return texts;
    }

    // Types the carriers, the carrier count (their number unless given) and the order.
    void Type(std::vector<const char*> carriers, const char* order = "IM 3", const char* count = nullptr)
    {
        // The temporary from std::to_string lives to the end of the full expression, long enough
        // for fromLatin1 to copy it. The count is typed as free text so that bad counts can be
        // tried too. Carrier fields beyond the given ones keep their content.
        combo(Dlg::IDC_CARRIER_COUNT)->setEditText(QString::fromLatin1(count ? count : std::to_string(carriers.size()).c_str()));
        combo(Dlg::IDC_ORDER)->setEditText(QString::fromLatin1(order));
        for (size_t k = 0; k < carriers.size(); ++k)
            edit(Dlg::kCarrierIds[k])->setText(QString::fromLatin1(carriers[k]));
    }
    void Range(const char* from, const char* to)
    {
        edit(Dlg::IDC_IM_FROM)->setText(QString::fromLatin1(from));
        edit(Dlg::IDC_IM_TO)->setText(QString::fromLatin1(to));
    }
    // One tick of a timer, then the worker it may have started is let finish.
    void Tick(int id)
    {
        dlg->Timers().Fire(id);
        dlg->WaitForWorker();
    }
    // Returns at once if the timer is not running. A failed ASSERT leaves only this helper, so the
    // calling test goes on after it.
    void RunWhile(int id)
    {
        for (int i = 0; i < kMaxTicks && running(id); ++i)
            Tick(id);
        ASSERT_FALSE(running(id));
    }
    // An IM list run, then its histogram pass to the end, then one drawing tick.
    void ListAndPass()
    {
        // The order follows the dialog's own: the end of the list run starts the pass, and the
        // pass starts the drawing timer. With an empty list that last timer is not running, hence
        // the check before its tick.
        dlg->OnCalcImOfCarriers();
        RunWhile(Dlg::ForwardRunTimer);
        RunWhile(Dlg::HistogramRunTimer);
        if (running(Dlg::HistogramDrawTimer))
            Tick(Dlg::HistogramDrawTimer);
    }
};

// imList picks the button: true for the IM list, false for the combination search. expected is the
// complete text of the single box, in UTF-8.
struct CheckCase {
    const char* name;
    std::vector<const char*> carriers;
    const char* count;
    const char* order;
    bool imList;
    const char* expected;
};

class MixCalcChecks : public MixCalcRun, public testing::WithParamInterface<CheckCase> {};

// A rejected input must leave no trace of a run: no timer, no busy flag and no status text.
TEST_P(MixCalcChecks, ShowAllMessagesInOneBoxAndStartNothing)
{
    const CheckCase& c = GetParam();
    Type(c.carriers, c.order, c.count);
    c.imList ? dlg->OnCalcImOfCarriers() : dlg->OnCalcCarriersFromIm();
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::Shown()[0].text, QString::fromUtf8(c.expected));
    EXPECT_EQ(MessageBoxScript::Shown()[0].caption, QStringLiteral("MixCalc"));
    EXPECT_TRUE(dlg->Timers().Running().empty());
    EXPECT_FALSE(g_bBusy);
    EXPECT_TRUE(Status().isEmpty());
}

// Carriers are compared in tenths, so 925.01 and 925.04 both count as 925.0 and are reported as
// equal. Errors about single carriers come before the one about equal values. With nothing typed,
// both carriers are wrong and also equal, which gives three lines in one box.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MixCalcChecks,
    testing::Values(
        CheckCase{"same", {"925", "925"}, "2", "IM 3", true, "错误：相同值：载波 1，载波 2\r\n"},
        CheckCase{"sameInTenths", {"925.01", "925.04"}, "2", "IM 3", false, "错误：相同值：载波 1，载波 2\r\n"},
        CheckCase{"outOfBandBeforeSame", {"925", "925", "970"}, "3", "IM 3", true,
                  "错误：载波 3\r\n错误：相同值：载波 1，载波 2\r\n"},
        CheckCase{"count16", {"925", "925"}, "16", "IM 3", true, "没有选择载波\r\n"},
        CheckCase{"countEmpty", {"925", "925"}, "", "IM 3", false, "没有选择载波\r\n"},
        // 2^32 + 2 is no count of 2.
        CheckCase{"countBeyondInt", {"930", "950"}, "4294967298", "IM 3", true, "没有选择载波\r\n"},
        CheckCase{"orderIm9", {"930", "950"}, "2", "IM 9", true, "没有选择阶数\r\n"},
        CheckCase{"orderIm9Search", {"930", "950"}, "2", "IM 9", false, "没有选择阶数\r\n"},
        CheckCase{"freshStart", {}, "2", "IM 3", true, "错误：载波 1\r\n错误：载波 2\r\n错误：相同值：载波 1，载波 2\r\n"}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

// In the default range of 880.0 to 915.0 only 2·930 − 950 = 910.0 fits; the other third-order
// product, 970.0, lies outside. So one value is listed, one is counted, and one bar is drawn.
TEST_F(MixCalcRun, ListRunShowsTheListThenThePassDrawsOneBar)
{
    Type({"930", "950"});
    dlg->OnCalcImOfCarriers();
    EXPECT_TRUE(g_bBusy);
    EXPECT_TRUE(running(Dlg::ForwardRunTimer));
    EXPECT_EQ(dlg->m_strImList, QStringLiteral("等待..."));
    Tick(Dlg::ForwardRunTimer);  // starts the worker
    // The worker may already be seen as finished in the first tick, so both outcomes are accepted;
    // the checks below hold either way.
    if (running(Dlg::ForwardRunTimer))
        Tick(Dlg::ForwardRunTimer);  // sees its end marker
    EXPECT_FALSE(running(Dlg::ForwardRunTimer));
    EXPECT_EQ(dlg->m_strImList, QStringLiteral("总数：1\r\n\r\n910.0\r\n"));
    EXPECT_EQ(dlg->m_strCombos, QStringLiteral("等待..."));
    EXPECT_EQ(dlg->m_strHistFrom, QStringLiteral("880.0"));
    EXPECT_EQ(dlg->m_strHistTo, QStringLiteral("915.0"));
    EXPECT_EQ(qobject_cast<QLabel*>(dlg->Control(Dlg::IDC_HIST_TO))->text(), QStringLiteral("915.0"));
    EXPECT_TRUE(g_bBusy);
    EXPECT_TRUE(running(Dlg::HistogramRunTimer));
    EXPECT_EQ(g_nHistTotal, 1);
    // The pass works in tenths: 910.0 MHz is 9100.
    EXPECT_EQ(g_nTargetIm, 9100);

    Tick(Dlg::HistogramRunTimer);  // starts timer 3 and the search
    EXPECT_TRUE(running(Dlg::HistogramDrawTimer));
    // g_nHistNext is the value being searched, counted from 1. It is still 1 if the tick has not
    // yet seen the end of the search, and 2 once the only value is done.
    if (g_nHistNext == 1) {
        Tick(Dlg::HistogramDrawTimer);
        EXPECT_TRUE(dlg->HistogramLines().empty());  // nothing is drawn before every count is in
        Tick(Dlg::HistogramRunTimer);  // sees the search's end marker
    }
    EXPECT_EQ(g_nHistNext, 2);
    EXPECT_EQ(g_nHistIm[1], 9100);
    EXPECT_EQ(g_nHistCount[1], 1);
    // With g_nHistNext past g_nHistTotal, this tick finds nothing left to search, stops the pass
    // and releases the busy flag.
    Tick(Dlg::HistogramRunTimer);
    EXPECT_FALSE(running(Dlg::HistogramRunTimer));
    EXPECT_FALSE(g_bBusy);
    EXPECT_TRUE(dlg->m_strCombos.isEmpty());
    EXPECT_TRUE(MessageBoxScript::Shown().empty());

    Tick(Dlg::HistogramDrawTimer);
    // The first line is the axis, 317 pixels long from x = 450. The bar's place matches 910.0
    // lying 30 of 35 MHz into the range: 317 · 30 / 35 = 271.7, cut to 271, and 450 + 271 = 721.
    const std::vector<HistLine> expected = {{450, 490, 767, 490}, {721, 490, 721, 313}};
    EXPECT_EQ(dlg->HistogramLines(), expected);
    EXPECT_TRUE(running(Dlg::HistogramDrawTimer));  // keeps redrawing

    // Compares the painted pixels with those lines. The bar is one pixel wide, so columns 720 and
    // 722 must not be black.
    const QImage picture = dlg->grab().toImage();
    auto black = [&](int x, int y) { return picture.pixel(x, y) == qRgb(0, 0, 0); };
    EXPECT_TRUE(black(450, 490));
    EXPECT_TRUE(black(766, 490));
    EXPECT_FALSE(black(767, 490));  // a line's end point is not drawn
    EXPECT_TRUE(black(721, 489));
    EXPECT_TRUE(black(721, 400));
    EXPECT_FALSE(black(720, 400));
    EXPECT_FALSE(black(722, 400));
}

// Holding the end marker back keeps the run alive for 60 ticks, long enough to see the waiting
// text go round.
TEST_F(MixCalcRun, WaitingTextRunsWhileTheWorkerHasNotEnded)
{
    Type({"930", "950"});
    dlg->OnCalcCarriersFromIm();
    Tick(Dlg::ReverseRunTimer);
    SetStatus(QString());  // hold the finished worker's end marker back: a long search
    edit(Dlg::kCarrierIds[0])->setText(QStringLiteral("999"));
    // The text changes on each tenth tick and repeats after five steps: one, two, three dots,
    // blank, then the word without dots. Tick 9 proves that nothing changes early, and tick 60
    // shows the same text as tick 10.
    const struct { int tick; const char* text; } expected[] = {
        {9, "等待..."}, {10, "等待."}, {20, "等待.."}, {30, "等待..."}, {40, ""}, {50, "等待"}, {60, "等待."}};
    int tick = 1;
    for (const auto& e : expected) {
        while (tick < e.tick) {
            Tick(Dlg::ReverseRunTimer);
            ++tick;
        }
        EXPECT_EQ(dlg->m_strCombos, QString::fromUtf8(e.text)) << e.tick;
    }
    EXPECT_EQ(edit(Dlg::kCarrierIds[0])->text(), QStringLiteral("930"));  // set back at the refresh
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(dlg->Control(Dlg::IDC_COMBOS))->toPlainText(), QStringLiteral("等待."));
    // Putting the marker back lets the next tick end the run, which also resets g_nTick for the
    // run after it.
    SetStatus(QStringLiteral("!!!"));
    Tick(Dlg::ReverseRunTimer);
    EXPECT_FALSE(running(Dlg::ReverseRunTimer));
    EXPECT_FALSE(g_bBusy);
    EXPECT_EQ(g_nTick, 0);
}

// 910.0 is 930 + 930 − 950, the only combination. No third-order combination of the two carriers
// gives 911.0, so the second search ends with the text for no result.
TEST_F(MixCalcRun, CombinationRunListsTheRowsAndStartsNoHistogram)
{
    Type({"930", "950"});
    edit(Dlg::IDC_TARGET_IM)->setText(QStringLiteral("910"));
    dlg->OnCalcCarriersFromIm();
    EXPECT_EQ(dlg->m_strCombos, QStringLiteral("等待..."));
    RunWhile(Dlg::ReverseRunTimer);
    EXPECT_EQ(dlg->m_strCombos, QStringLiteral("总数：1\r\n\r\n930.0+930.0-950.0\r\n"));
    // The control returns its lines separated by a bare line feed, while the member keeps carriage
    // return and line feed.
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(dlg->Control(Dlg::IDC_COMBOS))->toPlainText(),
              QStringLiteral("总数：1\n\n930.0+930.0-950.0\n"));
    EXPECT_FALSE(running(Dlg::HistogramRunTimer));
    EXPECT_FALSE(g_bBusy);

    edit(Dlg::IDC_TARGET_IM)->setText(QStringLiteral("911"));
    dlg->OnCalcCarriersFromIm();
    RunWhile(Dlg::ReverseRunTimer);
    EXPECT_EQ(dlg->m_strCombos, QStringLiteral("无此 IM！"));
}

// From 915 to 880 no value can lie, and this is no input error: the run ends normally with the
// text for an empty list, and no drawing timer is left.
TEST_F(MixCalcRun, ReversedRangeGivesNoImAndAnEmptyPass)
{
    Type({"930", "950"});
    Range("915", "880");
    ListAndPass();
    EXPECT_EQ(dlg->m_strImList, QStringLiteral("无 IM！"));
    EXPECT_TRUE(dlg->m_strCombos.isEmpty());
    EXPECT_FALSE(running(Dlg::HistogramDrawTimer));
    EXPECT_TRUE(dlg->HistogramLines().empty());
    EXPECT_FALSE(g_bBusy);
}

// Each press during a run adds one wait box. m_fTargetIm stays 0 although 910 has been typed,
// which shows that the busy check comes before the fields are taken over. Only after the pass has
// ended does a press start the search.
TEST_F(MixCalcRun, BusyButtonsShowTheWaitBoxAndChangeNothing)
{
    Type({"930", "950"});
    dlg->OnCalcImOfCarriers();
    Tick(Dlg::ForwardRunTimer);
    edit(Dlg::IDC_TARGET_IM)->setText(QStringLiteral("910"));
    dlg->OnCalcCarriersFromIm();
    dlg->OnCalcImOfCarriers();
    EXPECT_EQ(shown(), (std::vector<QString>{QStringLiteral("\r\n等待..."), QStringLiteral("\r\n等待...")}));
    EXPECT_EQ(dlg->m_fTargetIm, 0.0f);
    EXPECT_FALSE(running(Dlg::ReverseRunTimer));
    RunWhile(Dlg::ForwardRunTimer);
    EXPECT_TRUE(running(Dlg::HistogramRunTimer));
    dlg->OnCalcCarriersFromIm();  // the histogram pass is busy too
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("\r\n等待..."));
    RunWhile(Dlg::HistogramRunTimer);
    MessageBoxScript::Clear();
    dlg->OnCalcCarriersFromIm();
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    EXPECT_TRUE(running(Dlg::ReverseRunTimer));
}

// Fields are taken over before a run begins, and the first one that fails stops the press. The
// 200000 is still in its field at the second press, yet only the carrier that is not a number is
// reported.
TEST_F(MixCalcRun, AFieldThatFailsTheTakeOverStartsNoRun)
{
    Type({"930", "950"});
    Range("200000", "915");
    dlg->OnCalcImOfCarriers();
    EXPECT_EQ(shown(), (std::vector<QString>{QStringLiteral("请输入一个介于 0 和 100000 之间的数字。")}));
    EXPECT_FALSE(g_bBusy);
    EXPECT_TRUE(dlg->Timers().Running().empty());
    MessageBoxScript::Clear();
    edit(Dlg::kCarrierIds[1])->setText(QStringLiteral("abc"));
    dlg->OnCalcCarriersFromIm();
    EXPECT_EQ(shown(), (std::vector<QString>{QStringLiteral("请输入一个数字。")}));
    EXPECT_FALSE(g_bBusy);
}

// The pass must count with the carriers its list was made from. Had it read m_fCarrier again, 930
// and 940 would give only 920 and 950, and the count for 910.0 would be 0.
TEST_F(MixCalcRun, ThePassUsesTheRunsCarriers)
{
    Type({"930", "950"});
    dlg->OnCalcImOfCarriers();
    RunWhile(Dlg::ForwardRunTimer);
    // During the pass c2 becomes 940 and a count change takes it over into the members.
    edit(Dlg::kCarrierIds[1])->setText(QStringLiteral("940"));
    choose(Dlg::IDC_CARRIER_COUNT, QStringLiteral("2"));
    EXPECT_EQ(dlg->m_fCarrier[1], 940.0f);
    RunWhile(Dlg::HistogramRunTimer);
    EXPECT_EQ(g_nHistCount[1], 1);  // 910.0 = 2·930 − 950, which 930 and 940 do not give
}

// Over the wide range the seventh order exceeds the list's cap: the run ends with one box, no
// partial list and no pass. A narrower range must then work without reopening the dialog.
TEST_F(MixCalcRun, ListLimitEndsTheRunAndLeavesTheDialogUsable)
{
    choose(Dlg::IDC_BAND, QStringLiteral("WiMax 3500"));
    std::vector<const char*> carriers = {"3510", "3515.5", "3522.3", "3528", "3531.1", "3539.9", "3544.4",
                                         "3550.7", "3557.2", "3563.8", "3569.5", "3575.1", "3581.6", "3588.3", "3594"};
    Type(carriers, "IM 7");
    Range("0", "100000");
    dlg->OnCalcImOfCarriers();
    RunWhile(Dlg::ForwardRunTimer);
    EXPECT_EQ(shown(), (std::vector<QString>{QStringLiteral("没有足够的资源，无法执行运算。")}));
    EXPECT_FALSE(g_bBusy);
    EXPECT_TRUE(dlg->m_strImList.isEmpty());
    EXPECT_TRUE(dlg->Timers().Running().empty());
    MessageBoxScript::Clear();
    Range("3410", "3484");
    ListAndPass();
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
    // 3410.0 to 3484.0 in steps of 0.1 holds 741 values, so each step is reached. The 742 lines
    // are one bar for each value plus the axis.
    EXPECT_TRUE(dlg->m_strImList.startsWith(QStringLiteral("总数：741\r\n")));
    EXPECT_EQ(dlg->HistogramLines().size(), 742u);
}

TEST_F(MixCalcRun, SearchLimitEndsTheRunAndThePass)
{
    std::vector<std::string> texts;
    // std::to_string writes six decimals, so the first five characters are the value with one
    // decimal: 925.0 up to 926.4.
    for (int k = 0; k < 15; ++k)
        texts.push_back(std::to_string(925 + k * 0.1).substr(0, 5));
    // The pointers are taken only once texts is complete, because a growing vector moves its
    // strings and would leave earlier pointers dangling.
    std::vector<const char*> carriers;
    for (const std::string& t : texts)
        carriers.push_back(t.c_str());
    Type(carriers, "IM 7");
    edit(Dlg::IDC_TARGET_IM)->setText(QStringLiteral("925.7"));
    dlg->OnCalcCarriersFromIm();
    RunWhile(Dlg::ReverseRunTimer);
    EXPECT_EQ(shown(), (std::vector<QString>{QStringLiteral("没有足够的资源，无法执行运算。")}));
    EXPECT_TRUE(dlg->m_strCombos.isEmpty());
    EXPECT_FALSE(g_bBusy);

    // The same carriers over the uplink: the pass meets a value with too many combinations.
    MessageBoxScript::Clear();
    // The range spans 4·925.0 − 3·926.4 = 920.8 to 4·926.4 − 3·925.0 = 930.6, which is 99 steps.
    // The list therefore fits and stays shown, although the pass over it breaks off.
    Range("920.8", "930.6");
    dlg->OnCalcImOfCarriers();
    RunWhile(Dlg::ForwardRunTimer);
    RunWhile(Dlg::HistogramRunTimer);
    EXPECT_EQ(shown(), (std::vector<QString>{QStringLiteral("没有足够的资源，无法执行运算。")}));
    EXPECT_FALSE(running(Dlg::HistogramDrawTimer));
    EXPECT_FALSE(g_bBusy);
    EXPECT_TRUE(dlg->m_strCombos.isEmpty());
    EXPECT_TRUE(dlg->m_strImList.startsWith(QStringLiteral("总数：99\r\n")));
}

// Fire is used in place of Tick, because Tick would wait for the worker and leave nothing to
// interrupt.
TEST_F(MixCalcRun, ClosingDuringARunEndsTheWorkerCleanly)
{
    choose(Dlg::IDC_BAND, QStringLiteral("WiMax 3500"));
    Type({"3510", "3522.3", "3531.1", "3544.4", "3557.2", "3569.5", "3581.6", "3594", "3515.5", "3528",
          "3539.9", "3550.7", "3563.8", "3575.1", "3588.3"},
         "IM 7");
    Range("0", "100000");
    dlg->OnCalcImOfCarriers();
    dlg->Timers().Fire(Dlg::ForwardRunTimer);  // the worker is running now
    dlg->reject();
    EXPECT_TRUE(dlg->Timers().Running().empty());
    EXPECT_FALSE(g_bBusy);
    dlg.reset();  // nothing left running that could touch the dialog
}

// Real 50 ms timers: the dialog closes while the list's worker and the pass are under way.
TEST_F(MixCalcRun, ExitWhileBusyWithRealTimers)
{
    // The run is made in a second dialog, built after the switch to real timers; the fixture's own
    // dialog stays idle. The g_ variables are shared by both, so they still tell the state of this
    // run.
    TimerHub::SetDeterministic(false);
    auto live = std::make_unique<Dlg>();
    live->show();
    const std::vector<double> carriers = {947.0, 938.0, 951.8, 953.5, 950.0, 944.4, 953.0, 959.1,
                                          935.6, 938.7, 935.3, 934.0, 934.4, 954.5, 935.5};
    qobject_cast<QComboBox*>(live->Control(Dlg::IDC_CARRIER_COUNT))->setEditText(QStringLiteral("15"));
    qobject_cast<QComboBox*>(live->Control(Dlg::IDC_ORDER))->setEditText(QStringLiteral("IM 7"));
    for (int k = 0; k < 15; ++k)
        qobject_cast<QLineEdit*>(live->Control(Dlg::kCarrierIds[k]))->setText(QString::number(carriers[k]));
    live->OnCalcImOfCarriers();
    ASSERT_TRUE(WaitFor([] { return g_nTick >= 1; }));  // the run's first tick started its worker
    EXPECT_TRUE(g_bBusy);
    // By now the list may be finished and its pass begun, so either timer will do.
    EXPECT_TRUE(live->Timers().IsRunning(Dlg::ForwardRunTimer) || live->Timers().IsRunning(Dlg::HistogramRunTimer));
    live->close();
    EXPECT_FALSE(g_bBusy);
    EXPECT_TRUE(live->Timers().Running().empty());
    live.reset();
    WaitPastTimersDue(2 * Dlg::kRunTickMs + 10);  // past any tick that could still have been due
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

}  // namespace
