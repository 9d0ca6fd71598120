// The variant without the external receiver: its menus, its receive port and its view's
// first creation, against the standard edition of the same language.
#include "tests/shell/FrameFixture.h"

#include <QMenu>
#include <QMenuBar>

#include <set>

#include "common/DeviceCommandQueue.h"
#include "common/Edition.h"
#include "common/ExternalReceiver.h"
#include "platform/ActionTable.h"
#include "platform/MessageBoxes.h"
#include "shell/CommandIds.h"

namespace {

class MvkEditionTest : public FrameTestCase, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        FrameTestCase::SetUp();
        SetEdition(Edition{LANG_CHINESE, GetParam()});
        ResetExternalReceiver();
        ResetDeviceCommandQueue();
        MessageBoxScript::Begin();
    }
    void TearDown() override
    {
        MessageBoxScript::End();
        FrameTestCase::TearDown();
        ResetExternalReceiver();
        SetEdition(Edition{});
    }
    bool Mvk() const { return GetParam(); }
};

void CollectMenuIds(const QList<QAction*>& actions, std::set<int>& ids)
{
    for (QAction* action : actions) {
        if (action->menu())
            CollectMenuIds(action->menu()->actions(), ids);
        else if (action->data().isValid())
            ids.insert(action->data().toInt());
    }
}

}  // namespace

TEST_P(MvkEditionTest, TheExternalReceiverIsLeftOutOfTheMvkVariant)
{
    // An installation that names an external receiver, and no internal-receiver marker.
    putFile("receivers.ccz", "1");
    putFile("visa_alias.ccz", "GPIB0::20::INSTR=TCPIP0::127.0.0.1::1::SOCKET\n");
    CMainFrame& frame = CreateFrame();
    std::set<int> ids;
    CollectMenuIds(frame.menuBar()->actions(), ids);
    ASSERT_TRUE(ids.count(ID_INTERNAL_RECEIVER));
    EXPECT_EQ(ids.count(ID_EXTERNAL_RECEIVER) == 0, Mvk());
    EXPECT_EQ(ids.count(ID_RS_ANALYZER_SETUP) == 0, Mvk());
    // The standard edition looks for its external receiver at the view's first creation.
    EXPECT_EQ(g_hVisaRM == 0, Mvk());

    ResetDeviceCommandQueue();
    frame.Actions().Trigger(ID_EXTERNAL_RECEIVER);
    EXPECT_EQ(g_nReceiverPort == RECEIVER_INTERNAL, Mvk());
    EXPECT_EQ(CommSendPoint == 0, Mvk());
    MessageBoxScript::Clear();
    g_nReceiverPort = RECEIVER_INTERNAL;  // the standard edition asks for the external port first
    frame.Actions().Trigger(ID_RS_ANALYZER_SETUP);
    EXPECT_EQ(MessageBoxScript::Shown().empty(), Mvk());
}

INSTANTIATE_TEST_SUITE_P(Variants, MvkEditionTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "mvk" : "standard"; });
