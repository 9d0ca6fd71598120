// The edition program itself, started on a prepared settings folder as the installation lays
// it out: it comes up, makes the installed edition's image its program file and keeps running.
#include "tests/support/ZolTestCase.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include "common/SettingFiles.h"
#include "tests/support/WaitFor.h"

#ifndef ZOL_PROGRAM
#error "ZOL_PROGRAM names the edition program under test"
#endif

class EditionProgramTest : public ZolTestCase {};

TEST_F(EditionProgramTest, StartsAndMakesTheInstalledImageItsProgramFile)
{
    putFile("Install_info.ccz", "1000001");
    putFile("ZOLch.ccz", "chinese image");
    putFile("ZOLen.ccz", "english image");
    putFile("ZOLen", "english image");  // the copy an earlier edition switch started
    putFile("ZOLgm", "a program of its own");
    putFile("testmode.ccz", "2");

    QProcess program;
    program.setWorkingDirectory(SettingFolder());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ZOL_ROOT", m_root.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ZOL_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(kEventBoundMs));

    const QString programFile = SettingPath("ZOL");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(programFile); }, kEventBoundMs));
    EXPECT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().constData();
    EXPECT_EQ(fileBytes("ZOL"), "chinese image");
    EXPECT_FALSE(fileExists("ZOLen"));
    EXPECT_EQ(fileBytes("ZOLgm"), "a program of its own");
    EXPECT_TRUE(fileBytes("testmode.ccz").isEmpty()) << "a normal start deletes the one-run files";

    program.kill();
    program.waitForFinished(kEventBoundMs);
}
