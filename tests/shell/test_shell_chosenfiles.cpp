// Files the operator chooses that are no regular file within their format's bound: a named
// pipe, a folder, a link to a device, an oversized file. Each is refused, named with the
// reason, before anything is opened that could hold the window.
#include "tests/shell/ResultFrameFixture.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ActionTable.h"
#include "shell/CommandIds.h"

namespace {

enum class Special { Pipe, Folder, Device, Oversized };

struct Chooser {
    const char* name;
    int command;
    const char* extension;
    qint64 bound;  // the largest file of its format that is read
};

const Chooser kChoosers[] = {
    {"load a data file", ID_LOAD_DATA, ".dat", 1 << 20},
    {"load a result text", ID_LOAD_DATA, ".txt", 1 << 20},
    {"load a workbook", ID_LOAD_DATA, ".xls", 32 << 20},
    {"import a logo", ID_IMPORT_LOGO, ".bmp", 64 << 20},
};

struct SpecialCase {
    Special kind;
    const char* reason;
};

const SpecialCase kSpecials[] = {
    {Special::Pipe, "不是普通文件"},
    {Special::Folder, "不是普通文件"},
    {Special::Device, "不是普通文件"},
    {Special::Oversized, "文件太大"},
};

}  // namespace

class ChosenFilesTest : public ResultFrameTest {
protected:
    void TearDown() override
    {
        for (int fd : m_held)
            ::close(fd);
        ResultFrameTest::TearDown();
    }

    // The special file at `path`. A pipe is held open for reading and writing by the test, so
    // that code opening it without a check finds it (empty, never ending) instead of waiting.
    void make(Special kind, const QString& path, qint64 bound)
    {
        const QByteArray name = QFile::encodeName(path);
        switch (kind) {
        case Special::Pipe:
            ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
            m_held.push_back(::open(name.constData(), O_RDWR | O_NONBLOCK));
            break;
        case Special::Folder:
            ASSERT_TRUE(QDir().mkpath(path));
            break;
        case Special::Device:
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
            break;
        case Special::Oversized: {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_TRUE(file.resize(bound + 1));  // sparse: no disk is filled
            break;
        }
        }
    }

    std::vector<int> m_held;
};

TEST_F(ChosenFilesTest, SpecialFilesAreRefusedByNameAndReasonInEveryChooser)
{
    prepareFixedRun();
    const QString shown = resultPath("shown.dat");
    frame().DataSave(shown);
    const QByteArray logo = fileBytes(QStringLiteral("bitmap3.bmp"));
    int n = 0;
    for (const Chooser& chooser : kChoosers) {
        for (const SpecialCase& special : kSpecials) {
            const QString path = resultPath(QStringLiteral("special%1%2").arg(n++).arg(QLatin1String(chooser.extension)));
            SCOPED_TRACE(std::string(chooser.name) + " " + path.toStdString());
            make(special.kind, path, chooser.bound);
            ASSERT_TRUE(frame().CurrentShow(shown));
            MessageBoxScript::Clear();
            FileDialogScript::Answer(path);
            frame().Actions().Trigger(chooser.command);
            ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
            EXPECT_EQ(MessageBoxScript::LastText(),
                      QStringLiteral("无法读取 %1：%2").arg(path, QString::fromUtf8(special.reason)));
            EXPECT_EQ(fileBytes(QStringLiteral("bitmap3.bmp")), logo) << "the old logo stays";
        }
    }
}
