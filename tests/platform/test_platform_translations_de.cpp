// The German edition: its texts, and Qt's own dialogs and buttons in German.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include "platform/FileDialogs.h"
#include "platform/Translate.h"
#include "tests/platform/PromptCases.h"

TEST(GermanTranslation, ProgramAndQtTextsAreGerman)
{
    ASSERT_TRUE(LoadEditionTranslations(QStringLiteral("de"), QStringLiteral("de")));
    EXPECT_EQ(Tr("启动测量"), QStringLiteral("Start"));
    EXPECT_EQ(Tr("设置(&S)"), QStringLiteral("&Einstellungen"));
    EXPECT_EQ(Tr("你想退出工厂模式吗？"), QStringLiteral("Möchten Sie den Werksmodus verlassen?"));
    EXPECT_EQ(FilterFromWindows(QStringLiteral("bmp 文件 (*.bmp)|*.bmp|所有文件 (*.*)|*.*||")),
              QStringLiteral("bmp-Dateien (*.bmp);;Alle Dateien (*.*)"));
    // Texts the program keeps English in every edition stay English.
    EXPECT_EQ(Tr("failed to save config file!"), QStringLiteral("failed to save config file!"));
    QDialogButtonBox box(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Ja"));
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
}

// No number prompt of the German edition is left in English.
TEST(GermanTranslation, NumberPromptsAreGerman)
{
    ASSERT_TRUE(LoadEditionTranslations(QStringLiteral("de"), QStringLiteral("de")));
    MessageBoxScript::Begin();
    PromptFields members;
    for (const PromptCase& c : StandardPromptCases(members)) {
        const QString shown = PromptOf(c);
        EXPECT_EQ(shown, QString::fromUtf8(c.german)) << c.text;
        EXPECT_NE(shown, QString::fromUtf8(c.english)) << c.text;
    }
    MessageBoxScript::End();
}
