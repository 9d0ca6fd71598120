/*
 * Checks how skin files become the application's one style sheet and how they come off again.
 * Tests write small sheets with putFile, load them by the path SettingPath gives, then compare
 * qApp's style sheet and CurrentSkinPath, which must change together. Syntax is judged by Qt
 * itself: a message handler gathers its complaints into a global list while a small form is shown.
 * The sheet belongs to the application rather than to a test, so the fixture ends each test with
 * ExitSkin.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include "common/SettingFiles.h"
#include "platform/Skin.h"
#include "tests/support/ZolTestCase.h"

namespace {

class Skins : public ZolTestCase {
protected:
    void TearDown() override
    {
        ExitSkin();
        ZolTestCase::TearDown();
    }
};

// Global because a Qt message handler is a plain function pointer and can't capture a local list.
QStringList g_warnings;

// Qt reports a style sheet it cannot read with "Could not parse ...".
void CollectWarnings(QtMsgType, const QMessageLogContext&, const QString& text)
{
    // The match is case-sensitive, and other messages are dropped here, not passed on to the
    // previous handler.
    if (text.contains(QStringLiteral("parse")))
        g_warnings << text;
}

// Qt parses an application sheet when it styles widgets, so the form has to be shown while the
// handler is installed; loading alone could leave a bad sheet unreported.
QStringList WarningsWhileShowing(const QString& skinPath)
{
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(CollectWarnings);
    // EXPECT rather than ASSERT: ASSERT can't be used in a function that returns a value, and an
    // early exit would leave the handler installed.
    EXPECT_TRUE(LoadSkin(skinPath));
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(new QPushButton(QStringLiteral("启动测量")));
    layout->addWidget(new QLineEdit(QStringLiteral("-120.5")));
    form.show();
    QApplication::processEvents();
    qInstallMessageHandler(previous);
    return g_warnings;
}

QByteArray ShippedSkin(const char* name)
{
    QFile file(QDir(QStringLiteral(ZOL_SKIN_DIR)).filePath(QString::fromLatin1(name)));
    // A file that can't be opened and an empty one both give an empty array, which the caller
    // rejects.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST_F(Skins, ApplyRemoveAndReplace)
{
    putFile(QStringLiteral("XPCorona.ssk"), "QPushButton { color: #123456; }");
    putFile(QStringLiteral("Minimized.ssk"), "QLineEdit { border: 1px solid gray; }");
    const QString corona = SettingPath(QStringLiteral("XPCorona.ssk"));
    const QString minimized = SettingPath(QStringLiteral("Minimized.ssk"));

    EXPECT_TRUE(InitializeSkin(corona));
    EXPECT_EQ(qApp->styleSheet(), QStringLiteral("QPushButton { color: #123456; }"));
    EXPECT_EQ(CurrentSkinPath(), corona);

    EXPECT_TRUE(LoadSkin(minimized));
    // Equality shows that the second sheet replaces the first instead of being appended to it.
    EXPECT_EQ(qApp->styleSheet(), QStringLiteral("QLineEdit { border: 1px solid gray; }"));
    EXPECT_EQ(CurrentSkinPath(), minimized);

    RemoveSkin();
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_TRUE(CurrentSkinPath().isEmpty());
}

TEST_F(Skins, AMissingFileLeavesTheNormalLook)
{
    putFile(QStringLiteral("XPCorona.ssk"), "QWidget { color: red; }");
    ASSERT_TRUE(LoadSkin(SettingPath(QStringLiteral("XPCorona.ssk"))));
    // SoftCrystal.ssk is not written in this test, so the load fails, and the failure also takes
    // off the skin loaded just before.
    EXPECT_FALSE(LoadSkin(SettingPath(QStringLiteral("SoftCrystal.ssk"))));
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_TRUE(CurrentSkinPath().isEmpty());
    EXPECT_FALSE(InitializeSkin(QString()));
}

TEST_F(Skins, ExitIsHarmlessWhenRepeated)
{
    putFile(QStringLiteral("SoftCrystal.ssk"), "QWidget { color: blue; }");
    ASSERT_TRUE(LoadSkin(SettingPath(QStringLiteral("SoftCrystal.ssk"))));
    ExitSkin();
    ExitSkin();
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_TRUE(CurrentSkinPath().isEmpty());
}

TEST_F(Skins, ABrokenSheetIsReportedByQt)
{
    // The sheet breaks off before the colour value. LoadSkin still returns true, as the helper
    // expects, so only Qt's warning tells.
    putFile(QStringLiteral("XPCorona.ssk"), "QPushButton { color: ");
    EXPECT_FALSE(WarningsWhileShowing(SettingPath(QStringLiteral("XPCorona.ssk"))).isEmpty());
}

TEST_F(Skins, ShippedSkinsAreDistinctAndParseCleanly)
{
    const char* names[] = {"XPCorona.ssk", "Minimized.ssk", "SoftCrystal.ssk"};
    QList<QByteArray> sheets;
    for (const char* name : names) {
        const QByteArray sheet = ShippedSkin(name);
        ASSERT_FALSE(sheet.isEmpty()) << name;
        // Compares bytes with the sheets already read, so one skin shipped under two names fails.
        EXPECT_FALSE(sheets.contains(sheet)) << name;
        sheets << sheet;
        putFile(QString::fromLatin1(name), sheet);
        const QStringList warnings = WarningsWhileShowing(SettingPath(QString::fromLatin1(name)));
        EXPECT_TRUE(warnings.isEmpty()) << name << ": " << warnings.join('\n').toStdString();
    }
}

// A widget's own font is no skin's to take: a skin whose sheet sets fonts, and its removal,
// leave it as the program set it; a widget without one follows the skin.
TEST_F(Skins, OwnFontsOutlastEverySkinLoadAndRemoval)
{
    putFile(QStringLiteral("Minimized.ssk"), "QWidget { font-size: 7px; font-weight: normal; }");
    const QString skin = SettingPath(QStringLiteral("Minimized.ssk"));
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* own = new QLineEdit(QStringLiteral("2110.0"));
    auto* plain = new QLineEdit(QStringLiteral("-120.5"));
    layout->addWidget(own);
    layout->addWidget(plain);
    QFont font;
    font.setFamily(QStringLiteral("DejaVu Sans Condensed"));
    font.setWeight(QFont::Bold);
    // Bold and 21 pixels both contradict the sheet's normal and 7, so either rule leaking in
    // breaks the equality below.
    font.setPixelSize(21);
    SetOwnFont(own, font);
    form.show();
    QApplication::processEvents();
    // The second round loads again after a removal, so a font kept only through the first cycle is
    // caught.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(LoadSkin(skin));
        QApplication::processEvents();
        EXPECT_EQ(own->font(), font) << "loaded, round " << round;
        // Without this check the test would also pass if the sheet had no effect at all.
        EXPECT_EQ(plain->font().pixelSize(), 7) << "the skin's own font rule applies elsewhere";
        RemoveSkin();
        QApplication::processEvents();
        EXPECT_EQ(own->font(), font) << "removed, round " << round;
    }
}
