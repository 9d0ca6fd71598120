/*
 * Checks the file dialog functions in two ways. While FileDialogScript is active, they take queued
 * answers and log each request; the RealDialogs test instead opens actual QFileDialog windows,
 * which a timer inspects and cancels from inside their modal loop. An empty result means Cancel
 * either way. FilterExtension is tested separately, as plain text handling.
 */
#include <gtest/gtest.h>

#include "platform/FileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>

#include <functional>

namespace {

class ScriptedDialogs : public testing::Test {
protected:
    // The script is reached through static functions and outlives the fixture object. End must
    // follow every test, or the real dialog test would get scripted answers and no window to look
    // at.
    void SetUp() override { FileDialogScript::Begin(); }
    void TearDown() override { FileDialogScript::End(); }
};

}  // namespace

TEST_F(ScriptedDialogs, AnswersInOrderAndCancelWhenEmptyOrExhausted)
{
    // Two answers serve three calls: a path, an explicit Cancel, then an empty queue.
    FileDialogScript::Answer(QStringLiteral("/data/run1.dat"));
    FileDialogScript::Answer(QString());
    const FileDialogRequest open{false, QStringLiteral("导入数据"), QStringLiteral("/data"),
                                 QStringLiteral("Data files (*.dat *.txt)")};
    // save is left false here on purpose, so that the check on asked[1] shows who sets it.
    const FileDialogRequest save{false, QStringLiteral("保存数据文件"), QStringLiteral("/data/r.pdf"),
                                 QStringLiteral("PDF (*.pdf)")};
    EXPECT_EQ(GetOpenFilePath(nullptr, open), QStringLiteral("/data/run1.dat"));
    EXPECT_EQ(GetSaveFilePath(nullptr, save), QString());
    EXPECT_EQ(GetOpenFilePath(nullptr, open), QString()) << "no answer left: Cancel";

    const auto& asked = FileDialogScript::Asked();
    // Cancelled requests are logged too, hence three entries. The check is fatal because the lines
    // below index them.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_FALSE(asked[0].save);
    EXPECT_EQ(asked[0].caption, QStringLiteral("导入数据"));
    EXPECT_EQ(asked[0].directory, QStringLiteral("/data"));
    EXPECT_EQ(asked[0].filter, QStringLiteral("Data files (*.dat *.txt)"));
    EXPECT_TRUE(asked[1].save) << "the seam marks save requests whatever the caller set";
    EXPECT_EQ(asked[1].directory, QStringLiteral("/data/r.pdf"));
}

TEST_F(ScriptedDialogs, EndLeavesTestModeAndBeginStartsClean)
{
    // One request is made first, so that the new Begin has a log entry to drop.
    FileDialogScript::Answer(QStringLiteral("/x"));
    GetOpenFilePath(nullptr, {});
    FileDialogScript::End();
    EXPECT_FALSE(FileDialogScript::Active());
    FileDialogScript::Begin();
    EXPECT_TRUE(FileDialogScript::Asked().empty());
    EXPECT_EQ(GetOpenFilePath(nullptr, {}), QString());
}

// The first pattern in the parentheses decides: "(*.dat *.txt)" gives "dat". A wildcard extension
// or an empty filter gives an empty string.
TEST(SaveDialogExtension, TheChosenFilterGivesTheExtension)
{
    EXPECT_EQ(FilterExtension(QStringLiteral("dat File(*.dat)")), QStringLiteral("dat"));
    EXPECT_EQ(FilterExtension(QStringLiteral("Excel File(*.xls)")), QStringLiteral("xls"));
    EXPECT_EQ(FilterExtension(QStringLiteral("Data files (*.dat *.txt)")), QStringLiteral("dat"));
    EXPECT_EQ(FilterExtension(QStringLiteral("All Files(*.*)")), QString());
    EXPECT_EQ(FilterExtension(QString()), QString());
}

namespace {

// seen tells a dialog that was inspected from one that never appeared, since the other defaults
// could pass for real settings.
struct ShownDialog {
    bool seen = false;
    bool readOnly = false;
    bool ownDialog = false;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
};

// Runs `ask` with the real dialog and notes the options of the dialog it shows, then cancels it.
ShownDialog LookAtTheDialog(const std::function<void()>& ask)
{
    ShownDialog shown;
    // ask() blocks in the dialog's modal loop, so the inspection has to come from a timer which
    // that loop serves.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // The dialog may not be up at the first ticks; the timer simply tries again.
        if (!dialog)
            return;
        poll.stop();
        shown = {true, dialog->testOption(QFileDialog::ReadOnly),
                 dialog->testOption(QFileDialog::DontUseNativeDialog), dialog->acceptMode()};
        // Rejecting the dialog is what lets ask() return, and the caller then sees a Cancel.
        // Without it the test would hang.
        dialog->reject();
    });
    poll.start();
    ask();
    return shown;
}

}  // namespace

// An operator without menus must not delete, rename or make files through a dialog.
TEST(RealDialogs, OpenAndSaveDialogsOnlyChooseAFile)
{
    const FileDialogRequest request{false, QStringLiteral("打开"), QDir::tempPath(), QStringLiteral("All Files (*)")};
    const ShownDialog open = LookAtTheDialog([&] { EXPECT_EQ(GetOpenFilePath(nullptr, request), QString()); });
    // The same request with save false is used, yet the dialog must open in AcceptSave mode: the
    // function called decides, not the field.
    const ShownDialog save = LookAtTheDialog([&] { EXPECT_EQ(GetSaveFilePath(nullptr, request), QString()); });
    const ShownDialog many = LookAtTheDialog([&] { EXPECT_TRUE(GetOpenFilePaths(nullptr, request).isEmpty()); });
    for (const ShownDialog* shown : {&open, &save, &many}) {
        ASSERT_TRUE(shown->seen);
        EXPECT_TRUE(shown->readOnly);
        EXPECT_TRUE(shown->ownDialog);
    }
    EXPECT_EQ(open.mode, QFileDialog::AcceptOpen);
    EXPECT_EQ(save.mode, QFileDialog::AcceptSave);
}
