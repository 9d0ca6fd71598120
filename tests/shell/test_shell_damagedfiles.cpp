// Loading damaged result files through the frame: each one is refused with the loader's
// message, within a second, and changes no setting file.
#include "tests/shell/ResultFrameFixture.h"

#include <QDir>
#include <QMap>

#include "common/SettingFiles.h"
#include "tests/support/ProcessorTime.h"

class DamagedFilesLoadTest : public ResultFrameTest {
protected:
    // Every file of the settings folder with its bytes.
    static QMap<QString, QByteArray> SettingFiles()
    {
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(SettingPath(QString())).entryList(QDir::Files))
            files.insert(name, bytesOf(SettingPath(name)));
        return files;
    }
};

TEST_F(DamagedFilesLoadTest, EveryDamagedFileIsRefusedWithItsMessage)
{
    const QString folder = QStringLiteral(ZOL_FIXTURES "/damaged/");
    QStringList files =
        QDir(folder).entryList({QStringLiteral("*.xls"), QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    // Those named "xls-..." are sound workbooks that are hard to load: they are loaded or
    // refused within bounds (test_results_boundedload).
    files.removeIf([](const QString& name) { return name.startsWith(QStringLiteral("xls-")); });
    ASSERT_GE(files.size(), 8);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const QString path = resultPath(name);
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(folder + name, path));
        const QByteArray before = bytesOf(path);
        const QMap<QString, QByteArray> settingsBefore = SettingFiles();
        MessageBoxScript::Clear();
        const double startMs = ProcessorMs();
        frame().CurrentShow(path);
        EXPECT_LT(ProcessorMs() - startMs, 1000);  // processor time: a busy machine does not count
        ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
        EXPECT_TRUE(MessageBoxScript::LastText().startsWith(QStringLiteral("无法读取 ") + path))
            << MessageBoxScript::LastText().toStdString();
        EXPECT_EQ(g_bShowingFile, 0);
        EXPECT_EQ(StoreData[0], 0.0f);
        EXPECT_EQ(bytesOf(path), before);
        EXPECT_EQ(SettingFiles(), settingsBefore)
            << "no setting file is written";
    }
}
