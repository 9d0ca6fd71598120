// The automatic-saving set-up dialog: its formats, folder, file and first names.
#include "tests/support/ZolTestCase.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

#include "common/AutoSave.h"
#include "common/CodePage.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "results/CAutoSaveDlg.h"

// Runs the set-up dialog with nobody at the screen and checks what it leaves behind. The fixture
// resets the saving globals and scripts the message boxes and file dialogs, then a test calls
// OnInitDialog, ticks boxes, types a folder and calls OnOK directly. Outcomes are read from the
// dialog's result, the globals, AutoSavePath.ccz and the last message shown. OnInitDialog comes
// before the ticks because it fills the controls from the stored set-up. The globals outlive a
// dialog, so a test that opens several has to mind what the one before stored.
class AutoSaveDlgTest : public ZolTestCase {
protected:
    void SetUp() override
    {
        ZolTestCase::SetUp();
        ResetAutoSave();
        MessageBoxScript::Begin();
        FileDialogScript::Begin();
        g_AutoSaveOn = 1;  // the command switches it on before the dialog shows
        // Just a path so far: SetUp does not create the folder, so a test that finds it after OnOK
        // knows the dialog made it.
        m_folder = m_root.path() + QStringLiteral("/saved");
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, with the base class last.
        FileDialogScript::End();
        MessageBoxScript::End();
        ZolTestCase::TearDown();
    }
    static void tick(CAutoSaveDlg& dialog, int id, bool on = true)
    {
        // The id must belong to a check box, as the cast gives null for another kind of widget.
        qobject_cast<QCheckBox*>(dialog.Control(id))->setChecked(on);
    }
    static void typeFolder(CAutoSaveDlg& dialog, const QString& text)
    {
        qobject_cast<QLineEdit*>(dialog.Control(CAutoSaveDlg::IDC_FOLDER))->setText(text);
    }

    QString m_folder;
};

TEST_F(AutoSaveDlgTest, OkStoresFormatsAndTheTrimmedFolder)
{
    CAutoSaveDlg dialog(QString{});
    dialog.OnInitDialog();
    tick(dialog, CAutoSaveDlg::IDC_DAT);
    tick(dialog, CAutoSaveDlg::IDC_XLS_SPLIT);
    tick(dialog, CAutoSaveDlg::IDC_XLS_DETAIL);
    // Two blanks on each side must be gone from the global, the file and the names built from the
    // folder.
    typeFolder(dialog, "  " + m_folder + "  ");
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(g_AutoSaveDir, m_folder);
    // The file holds the bare path, with no blanks around it and no line end.
    EXPECT_EQ(fileBytes("AutoSavePath.ccz"), m_folder.toUtf8());
    EXPECT_TRUE(QDir(m_folder).exists());
    EXPECT_EQ(g_bAutoSaveDat, 1);
    EXPECT_EQ(g_bAutoSaveXlsSplit, 1);
    EXPECT_EQ(g_bAutoSaveXlsDetail, 1);
    EXPECT_EQ(g_bAutoSaveTxt, 0);
    EXPECT_EQ(TagAutoSaveReport, 0);
    EXPECT_EQ(g_AutoSaveOn, 1);
    // With an empty serial the base name is "0". Both workbook formats get the same 0.xls, in
    // slots 0 and 1, while slot 2, the text format's, stays empty because its box was not ticked.
    EXPECT_EQ(g_strAutoSaveName[4], m_folder + QStringLiteral("/0.dat"));
    EXPECT_EQ(g_strAutoSaveName[1], m_folder + QStringLiteral("/0.xls"));
    EXPECT_EQ(g_strAutoSaveName[0], m_folder + QStringLiteral("/0.xls"));
    EXPECT_EQ(g_nAutoSaveSeq[0], 0);
    EXPECT_TRUE(g_strAutoSaveName[2].isEmpty());
}

TEST_F(AutoSaveDlgTest, NamesFollowTheDutSerial)
{
    struct Case {
        const char* serial;
        int checkId;
        // Names and running numbers are indexed differently: the text format uses slot 2 in both
        // arrays, but PDF has name 3 and number 1, and DAT has name 4 and number 0.
        int nameSlot;
        int seqSlot;
        const char* name;
        int number;
    };
    // Final digits are kept and read as the number, so ABC007 gives 7; a serial without them gets
    // a 0 appended. "../up12" is dropped as a whole, its 12 included, and gives the same name as
    // an empty serial.
    const Case cases[] = {
        {"ABC007", CAutoSaveDlg::IDC_TXT, 2, 2, "ABC007.txt", 7},
        {"ABC", CAutoSaveDlg::IDC_PDF, 3, 1, "ABC0.pdf", 0},
        {"", CAutoSaveDlg::IDC_DAT, 4, 0, "0.dat", 0},
        {"../up12", CAutoSaveDlg::IDC_DAT, 4, 0, "0.dat", 0},  // no name out of the folder
    };
    for (const Case& c : cases) {
        // OnOK leaves its formats in the globals and the next dialog opens with them, so without
        // the reset the text box of the first case would still be ticked in the second.
        ResetAutoSave();
        g_AutoSaveOn = 1;
        CAutoSaveDlg dialog(QString::fromUtf8(c.serial));
        dialog.OnInitDialog();
        tick(dialog, c.checkId);
        typeFolder(dialog, m_folder);
        dialog.OnOK();
        EXPECT_EQ(g_strAutoSaveName[c.nameSlot], m_folder + QLatin1Char('/') + QString::fromUtf8(c.name)) << c.serial;
        EXPECT_EQ(g_nAutoSaveSeq[c.seqSlot], c.number) << c.serial;
    }
}

TEST_F(AutoSaveDlgTest, OkLeavesExistingResultFilesAlone)
{
    QDir().mkpath(m_folder);
    // The very name the dialog will work out for serial ABC007 with the text format.
    QFile existing(m_folder + QStringLiteral("/ABC007.txt"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("an earlier result");
    existing.close();
    CAutoSaveDlg dialog(QStringLiteral("ABC007"));
    dialog.OnInitDialog();
    tick(dialog, CAutoSaveDlg::IDC_TXT);
    typeFolder(dialog, m_folder);
    dialog.OnOK();
    // Read back after OnOK: choosing a name at set-up must neither truncate nor rewrite a file
    // that already has it.
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), "an earlier result");
}

TEST_F(AutoSaveDlgTest, NoFormatSwitchesAutomaticSavingOff)
{
    CAutoSaveDlg dialog(QString{});
    dialog.OnInitDialog();
    // An empty folder is accepted here without a message, since with no format ticked there is
    // nothing to save into it.
    typeFolder(dialog, QString());
    dialog.OnOK();
    EXPECT_EQ(g_AutoSaveOn, 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(AutoSaveDlgTest, EmptyFolderIsRefusedWhileSavingIsOn)
{
    CAutoSaveDlg dialog(QString{});
    dialog.OnInitDialog();
    tick(dialog, CAutoSaveDlg::IDC_TXT);
    typeFolder(dialog, QStringLiteral("   "));
    // The blanks trim to nothing. OnOK stores the formats before it checks the folder and writes
    // the path file after, so a refusal leaves the flag set but no file.
    dialog.OnOK();
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("请选择正确的保存目录！"));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(g_bAutoSaveTxt, 1) << "the formats are already stored";
    EXPECT_FALSE(fileExists("AutoSavePath.ccz"));
}

TEST_F(AutoSaveDlgTest, OpensWithTheStoredSetUp)
{
    g_bAutoSaveTxt = 1;
    // This flag is the one behind the PDF box.
    TagAutoSaveReport = 1;
    g_AutoSaveDir = m_folder;
    CAutoSaveDlg dialog(QString{});
    dialog.OnInitDialog();
    EXPECT_TRUE(qobject_cast<QCheckBox*>(dialog.Control(CAutoSaveDlg::IDC_TXT))->isChecked());
    EXPECT_TRUE(qobject_cast<QCheckBox*>(dialog.Control(CAutoSaveDlg::IDC_PDF))->isChecked());
    EXPECT_FALSE(qobject_cast<QCheckBox*>(dialog.Control(CAutoSaveDlg::IDC_DAT))->isChecked());
    EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.Control(CAutoSaveDlg::IDC_FOLDER))->text(), m_folder);
}

TEST_F(AutoSaveDlgTest, BrowseTakesTheChosenPath)
{
    CAutoSaveDlg dialog(QString{});
    dialog.OnInitDialog();
    // One answer for two OnBrowse calls: the second finds none left and counts as cancelled, which
    // must keep the first pick.
    FileDialogScript::Answer(m_folder + QStringLiteral("/picked"));
    dialog.OnBrowse();
    ASSERT_EQ(FileDialogScript::Asked().size(), 1u);
    EXPECT_EQ(FileDialogScript::Asked()[0].directory, QStringLiteral("0"));
    EXPECT_EQ(FileDialogScript::Asked()[0].filter, QStringLiteral("All Files(*.*)"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(dialog.Control(CAutoSaveDlg::IDC_FOLDER))->text(),
              m_folder + QStringLiteral("/picked"));
    dialog.OnBrowse();  // Cancel
    EXPECT_EQ(dialog.m_strFolder, m_folder + QStringLiteral("/picked"));
}

TEST_F(AutoSaveDlgTest, EscapeEndsWithoutStoring)
{
    g_AutoSaveDir = m_folder;
    CAutoSaveDlg dialog(QString{});
    // DoModal blocks until the dialog ends, so the tick and the reject are queued first and run
    // inside its event loop.
    QTimer::singleShot(0, [&] {
        tick(dialog, CAutoSaveDlg::IDC_DAT);
        dialog.reject();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The box was ticked, but reject() does not carry it into the flag; nor does it switch
    // automatic saving off again.
    EXPECT_EQ(g_bAutoSaveDat, 0);
    EXPECT_EQ(g_AutoSaveOn, 1);
}

// A folder the code page cannot hold would come back at the next start with "?" for its
// characters, another folder: it is refused, and the folder before stays.
TEST_F(AutoSaveDlgTest, AFolderTheCodePageCannotHoldIsRefused)
{
    g_AutoSaveDir = m_folder;
    // Global and file both start with the earlier folder, so overwriting either one would show.
    putFile("AutoSavePath.ccz", ToCodePage(m_folder));
    CAutoSaveDlg dialog(QString{});
    dialog.OnInitDialog();
    tick(dialog, CAutoSaveDlg::IDC_DAT);
    typeFolder(dialog, m_folder + QStringLiteral("/결과"));
    dialog.OnOK();
    // The message names the first of the two Korean characters.
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("保存目录含有字符“결”，设置文件无法保存它，请选择其他目录！"));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(g_AutoSaveDir, m_folder);
    EXPECT_EQ(fileBytes("AutoSavePath.ccz"), ToCodePage(m_folder));
    // The refusal comes before the folder is created on disk.
    EXPECT_FALSE(QFileInfo::exists(m_folder + QStringLiteral("/결과")));
}

// A folder of more than 200 characters comes back whole at the next start; one longer than
// its file can hold is refused, and nothing of it is kept.
TEST_F(AutoSaveDlgTest, ALongFolderIsKeptWholeOrRefused)
{
    // Two names of 120 characters and two separators add 242 to the length of m_folder.
    const QString deep = m_folder + QLatin1Char('/') + QString(120, QLatin1Char('d')) + QLatin1Char('/')
        + QString(120, QLatin1Char('e'));
    ASSERT_GT(deep.size(), 200);
    {
        CAutoSaveDlg dialog(QString{});
        dialog.OnInitDialog();
        tick(dialog, CAutoSaveDlg::IDC_DAT);
        typeFolder(dialog, deep);
        // Creates the parent, which leaves the last level, the 120 e's, to OnOK.
        ASSERT_TRUE(QDir().mkpath(m_folder + QLatin1Char('/') + QString(120, QLatin1Char('d'))));
        dialog.OnOK();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // Cleared so that the value compared below can come from the file alone, not from what OnOK
    // left in memory.
    g_AutoSaveDir.clear();
    ReadAutoSaveDir();  // as the next start reads it
    EXPECT_EQ(g_AutoSaveDir, deep);

    CAutoSaveDlg tooLong(QString{});
    tooLong.OnInitDialog();
    tick(tooLong, CAutoSaveDlg::IDC_DAT);
    // 5000 one-byte characters exceed the 4096 bytes by themselves, whatever the length of
    // m_folder.
    typeFolder(tooLong, m_folder + QLatin1Char('/') + QString(5000, QLatin1Char('x')));
    tooLong.OnOK();
    EXPECT_EQ(MessageBoxScript::LastText(), QStringLiteral("保存目录的路径太长，最多 4096 个字节！"));
    EXPECT_NE(tooLong.result(), QDialog::Accepted);
    // The folder accepted before survives in memory and on disk.
    EXPECT_EQ(g_AutoSaveDir, deep);
    EXPECT_EQ(fileBytes("AutoSavePath.ccz"), deep.toUtf8());
}
