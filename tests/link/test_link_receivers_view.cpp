// The view's part: the receiver set-up of its first creation and the closing with the last.
#include <memory>

#include "link/AnalyzerSetup.h"
#include "measure/CKesmarFormView.h"
#include "platform/TimerHub.h"
#include "tests/link/ReceiverFixture.h"

namespace {

class ViewReceiverTest : public ReceiverFixture {
protected:
    void SetUp() override
    {
        ReceiverFixture::SetUp();
        ResetFormViewCounters();
        TimerHub::SetDeterministic(true);
    }
    void TearDown() override
    {
        TimerHub::SetDeterministic(false);
        ReceiverFixture::TearDown();
    }
};

TEST_F(ViewReceiverTest, TheMarkerKeepsTheInternalReceiverAndConnectsNothing)
{
    putFile("internalreceiver.ccz", "");
    AliasAt(kDefaultGpibResource);
    CKesmarFormView view;
    view.Create();
    EXPECT_EQ(g_nReceiverPort, RXPORT_INTERNAL);
    EXPECT_EQ(VisaOpenSessionCount(), 0);
    EXPECT_EQ(m_instrument.Connections(), 0);
}

// Every address of the scan fails at once: none reaches for a host, so nothing could wait out
// a connect or a read time-out before the view is there.
TEST_F(ViewReceiverTest, WithoutAnInstrumentTheViewComesUpAtOnce)
{
    const int attempts = VisaConnectAttempts();
    CKesmarFormView view;
    view.Create();
    EXPECT_EQ(VisaConnectAttempts(), attempts);
    EXPECT_EQ(VisaOpenSessionCount(), 1);  // the resource manager alone: no session to read on
    EXPECT_EQ(g_nVisaStatus, VI_ERROR_RSRC_NFOUND);  // the scan went through to its last address
    EXPECT_EQ(g_nReceiverPort, RXPORT_INTERNAL);  // the start-up never switches to external
    EXPECT_EQ(g_nReceiverType, RX_ANALYZER);      // as it was: nothing was found
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(ViewReceiverTest, WithoutTheMarkerTheExternalReceiverIsConnectedAndSetUp)
{
    putFile("rs_ANALYZER_setup.ccz", "1775#100#-60#100#");
    AliasAt("GPIB0::8::INSTR");
    const int attempts = VisaConnectAttempts();
    {
        auto first = std::make_unique<CKesmarFormView>();
        first->Create();
        EXPECT_EQ(VisaConnectAttempts(), attempts + 1);  // the scan reached for the one address that has a host
        EXPECT_EQ(g_nReceiverType, RX_ANALYZER);
        EXPECT_EQ(g_nReceiverPort, RXPORT_INTERNAL);
        EXPECT_EQ(fileBytes("gpib_addr.ccz"), "GPIB0::8::INSTR");
        EXPECT_EQ(Received(16).mid(2), ExampleSetupCommands());
        auto second = std::make_unique<CKesmarFormView>();
        second->Create();  // the working view: no second connection
        EXPECT_EQ(Connections(1), 1);
        second.reset();
        EXPECT_EQ(VisaOpenSessionCount(), 2);  // one view gone: the sessions stay
    }
    EXPECT_EQ(VisaOpenSessionCount(), 0);  // the last view closed them
}

TEST_F(ViewReceiverTest, TheReceiverCommandConnectsAgainThroughTheView)
{
    putFile("internalreceiver.ccz", "");
    CKesmarFormView view;
    view.Create();
    m_instrument.SetKind(ScpiKind::NrpMeter);
    m_instrument.SetIdentity("SIMULATED,NRP,100003,1.0");
    AliasAt(kDefaultGpibResource);
    view.VisaConnect();
    EXPECT_EQ(g_nReceiverType, RX_NRP);
    view.VisaConnect();
    EXPECT_EQ(VisaOpenSessionCount(), 2);
    g_nReceiverType = RX_ANALYZER;
    m_instrument.ClearLog();
    view.AnalyzerSetup();
    EXPECT_EQ(Received(13), DefaultAnalyzerSetupCommands());
}

}  // namespace
