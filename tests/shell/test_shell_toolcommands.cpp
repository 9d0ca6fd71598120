/*
 * Triggers the calculator command through the frame's action table and follows the program copied
 * from MixCalc.ccz until it is closed and its copy deleted.
 */
#include "tests/shell/FrameFixture.h"

#include <QFile>

#include "common/SettingFiles.h"
#include "platform/ActionTable.h"
#include "shell/CommandIds.h"
#include "tests/support/WaitFor.h"

class ToolCommandsTest : public FrameTestCase {};

TEST_F(ToolCommandsTest, PimCommandStartsTheCalculatorFromItsImageAndExitClosesIt)
{
    // The sleep outlasts the test, so the count can only fall by closing. With exec the sleep
    // replaces the shell, and no child process is left behind.
    putFile("MixCalc.ccz", "#!/bin/sh\nexec sleep 30\n");
    CMainFrame& frame = CreateFrame();
    frame.Actions().Trigger(ID_MIX_CALC);
    EXPECT_TRUE(QFile::exists(SettingPath("MixCalc")));
    // The command holds the window no longer than the copy: the start comes from its events.
    EXPECT_EQ(frame.Calculator().RunningCount(), 0);
    ASSERT_TRUE(WaitFor([&] { return frame.Calculator().RunningCount() == 1; }));
    frame.Calculator().CloseCalculators();
    EXPECT_EQ(frame.Calculator().RunningCount(), 0);
    EXPECT_TRUE(frame.Calculator().DeleteCalculatorCopy());
    EXPECT_FALSE(QFile::exists(SettingPath("MixCalc")));
}

TEST_F(ToolCommandsTest, PimCommandWithoutAnImageStartsNothing)
{
    CMainFrame& frame = CreateFrame();
    frame.Actions().Trigger(ID_MIX_CALC);
    // No wait is needed for the file check: the copy is made within the command.
    EXPECT_EQ(frame.Calculator().RunningCount(), 0);
    EXPECT_FALSE(QFile::exists(SettingPath("MixCalc")));
}
