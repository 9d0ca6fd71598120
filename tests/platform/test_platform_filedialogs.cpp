#include <gtest/gtest.h>

#include "platform/FileDialogs.h"

namespace {

class ScriptedDialogs : public testing::Test {
protected:
    void SetUp() override { FileDialogScript::Begin(); }
    void TearDown() override { FileDialogScript::End(); }
};

}  // namespace

TEST_F(ScriptedDialogs, AnswersInOrderAndCancelWhenEmptyOrExhausted)
{
    FileDialogScript::Answer(QStringLiteral("/data/run1.dat"));
    FileDialogScript::Answer(QString());
    const FileDialogRequest open{false, QStringLiteral("导入数据"), QStringLiteral("/data"),
                                 QStringLiteral("Data files (*.dat *.txt)")};
    const FileDialogRequest save{false, QStringLiteral("保存数据文件"), QStringLiteral("/data/r.pdf"),
                                 QStringLiteral("PDF (*.pdf)")};
    EXPECT_EQ(GetOpenFilePath(nullptr, open), QStringLiteral("/data/run1.dat"));
    EXPECT_EQ(GetSaveFilePath(nullptr, save), QString());
    EXPECT_EQ(GetOpenFilePath(nullptr, open), QString()) << "no answer left: Cancel";

    const auto& asked = FileDialogScript::Asked();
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
    FileDialogScript::Answer(QStringLiteral("/x"));
    GetOpenFilePath(nullptr, {});
    FileDialogScript::End();
    EXPECT_FALSE(FileDialogScript::Active());
    FileDialogScript::Begin();
    EXPECT_TRUE(FileDialogScript::Asked().empty());
    EXPECT_EQ(GetOpenFilePath(nullptr, {}), QString());
}

TEST(SaveDialogExtension, TheChosenFilterGivesTheExtension)
{
    EXPECT_EQ(FilterExtension(QStringLiteral("dat File(*.dat)")), QStringLiteral("dat"));
    EXPECT_EQ(FilterExtension(QStringLiteral("Excel File(*.xls)")), QStringLiteral("xls"));
    EXPECT_EQ(FilterExtension(QStringLiteral("Data files (*.dat *.txt)")), QStringLiteral("dat"));
    EXPECT_EQ(FilterExtension(QStringLiteral("All Files(*.*)")), QString());
    EXPECT_EQ(FilterExtension(QString()), QString());
}
