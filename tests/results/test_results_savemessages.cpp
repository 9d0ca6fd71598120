// One box per failed command: a save's message at once, or held while a command saves more
// than once and then told in one box that names every file not saved.
#include <gtest/gtest.h>

#include "common/SettingFiles.h"
#include "platform/MessageBoxes.h"
#include "results/SaveMessages.h"
#include "tests/support/ZolTestCase.h"

namespace {

// Each test sends save messages and reads back, through Told(), the texts that MessageBoxScript
// recorded. Recording begins after the base SetUp and ends before the base TearDown, so it stays
// within the base fixture's life. Holds are scope objects that share one store: what is told
// inside them waits until the outermost is destroyed or TellHeldSaveMessages empties it.
class SaveMessagesTest : public ZolTestCase {
protected:
    void SetUp() override
    {
        ZolTestCase::SetUp();
        MessageBoxScript::Begin();
    }
    void TearDown() override
    {
        MessageBoxScript::End();
        ZolTestCase::TearDown();
    }
    static QStringList Told()
    {
        QStringList texts;
        for (const ShownMessage& shown : MessageBoxScript::Shown())
            texts.append(shown.text);
        return texts;
    }
};

}  // namespace

TEST_F(SaveMessagesTest, AFailureOutsideAHoldIsToldAtOnce)
{
    TellSaveFailed(QStringLiteral("/d/0.dat"), QStringLiteral("No space left on device"));
    // The box names the file only; the reason passed in does not appear.
    EXPECT_EQ(Told(), QStringList{QStringLiteral("文件保存失败\n\n/d/0.dat")});
    TellSaveProblem(QStringLiteral("Does not support the current selection!"));
    EXPECT_EQ(Told().size(), 2);
    EXPECT_EQ(Told().last(), QStringLiteral("Does not support the current selection!"));
}

TEST_F(SaveMessagesTest, HeldFailuresAreToldOnceWhenTheLastHoldEnds)
{
    {
        // The hold needs a name: an unnamed one would be destroyed at the end of its own
        // statement.
        const SaveMessagesHeld outer;
        TellSaveFailed(QStringLiteral("/d/0.dat"));
        {
            const SaveMessagesHeld inner;
            TellSaveFailed(QStringLiteral("/d/SN 00000.dat"));
            TellSaveFailed(QStringLiteral("/d/0.dat"));  // the same file twice is named once
        }
        EXPECT_TRUE(Told().isEmpty()) << "an inner hold tells nothing";
        NoteUnwritableSetting(QStringLiteral("LastPdfPath.ccz"));
    }
    EXPECT_EQ(Told(), QStringList{QStringLiteral("文件保存失败\n\n/d/0.dat\n/d/SN 00000.dat\n\n"
                                                 "以下设置也无法保存：LastPdfPath.ccz")});
}

TEST_F(SaveMessagesTest, TellingTheHeldMessagesEmptiesTheHold)
{
    const SaveMessagesHeld held;
    TellSaveProblem(QStringLiteral("Does not support the current selection!"));
    TellSaveProblem(QStringLiteral("Does not support the current selection!"));
    TellSaveFailed(QStringLiteral("/d/0.dat"));
    TellHeldSaveMessages();
    // Files come first although the problem was told before them, and the repeated problem appears
    // once.
    EXPECT_EQ(Told(), QStringList{QStringLiteral("文件保存失败\n\n/d/0.dat\n\nDoes not support the current selection!")});
    TellHeldSaveMessages();
    EXPECT_EQ(Told().size(), 1) << "nothing waits any more";
}
