// The English and German translations: every Chinese text the program's sources hold has a
// finished translation in both Linguist files, each keeps its source's placeholders, line ends
// and shortcut, and the compiled files give the texts where they reach the screen.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QFile>
#include <QMap>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <utility>

#include "platform/ActionTable.h"
#include "platform/FileDialogs.h"
#include "platform/Translate.h"
#include "tests/platform/PromptCases.h"

namespace {

const char* const kSourceFolders[] = {"common", "platform", "link",  "measure", "results",
                                      "settings", "imsetup", "factory", "shell", "mixcalc"};

struct Translation {
    QString text;
    bool finished = false;
};

QString Decode(const QString& body)
{
    QString out;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        if (c != QLatin1Char('\\') || i + 1 == body.size()) {
            out += c;
            continue;
        }
        const QChar n = body.at(++i);
        switch (n.unicode()) {
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 't': out += QLatin1Char('\t'); break;
        case '0': out += QChar(0); break;
        default: out += n; break;
        }
    }
    return out;
}

bool IsChinese(const QString& text)
{
    for (QChar c : text) {
        const ushort u = c.unicode();
        if ((u >= 0x2e80 && u <= 0x9fff) || (u >= 0xff00 && u <= 0xffef) || (u >= 0x3000 && u <= 0x303f)
            || u == 0x201c || u == 0x201d || u == 0x2018 || u == 0x2019 || u == 0x2026)
            return true;
    }
    return false;
}

// The string literals of a C++ text, adjacent ones joined as the compiler joins them.
QStringList Literals(const QString& source)
{
    static const QRegularExpression token(QStringLiteral(
        R"re((//[^\n]*)|(/\*.*?\*/)|(?:u8|u|U|L)?R"([^(\s]*)\((.*?)\)\3"|(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"|('(?:[^'\\\n]|\\.)*')|(\s+)|(.))re"),
        QRegularExpression::DotMatchesEverythingOption);
    QStringList found;
    QString current;
    bool open = false;
    auto it = token.globalMatch(source);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart(4) >= 0 || m.capturedStart(5) >= 0) {
            current += m.capturedStart(4) >= 0 ? m.captured(4) : Decode(m.captured(5));
            open = true;
        } else if (m.capturedStart(1) >= 0 || m.capturedStart(2) >= 0 || m.capturedStart(7) >= 0) {
            continue;
        } else {
            if (open)
                found << current;
            current.clear();
            open = false;
        }
    }
    if (open)
        found << current;
    return found;
}

QMap<QString, QString> ChineseTexts()
{
    QMap<QString, QString> texts;  // text -> first file holding it
    const QDir top(QStringLiteral(ZOL_SOURCE_DIR));
    for (const char* folder : kSourceFolders) {
        QDirIterator files(top.filePath(QLatin1String(folder)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            for (const QString& text : Literals(QString::fromUtf8(file.readAll())))
                if (IsChinese(text) && !texts.contains(text))
                    texts.insert(text, top.relativeFilePath(path));
        }
    }
    return texts;
}

QMap<QString, Translation> ReadTs(const QString& name)
{
    QMap<QString, Translation> entries;
    QFile file(QDir(QStringLiteral(ZOL_SOURCE_DIR)).filePath(QStringLiteral("resources/") + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    QXmlStreamReader xml(&file);
    QString source;
    int sources = 0;  // of the message being read: Linguist keeps one, the others are lost
    bool numerus = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("message")) {
            EXPECT_EQ(std::exchange(sources, 0), 1) << name.toStdString() << ": a message ending after " << source.toStdString();
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("message"))
            numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
            ++sources;
            EXPECT_FALSE(entries.contains(source)) << name.toStdString() << " holds twice: " << source.toStdString();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            Translation t;
            // A text that counts holds one form per plural: each is read, joined by a blank.
            t.text = numerus ? xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified()
                             : xml.readElementText();
            t.finished = type.isEmpty() && !t.text.isEmpty();
            entries.insert(source, t);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return entries;
}

// What a translation must keep of its source: placeholders, printf conversions, the shortcut
// after a tab, and leading and trailing line ends.
QString Skeleton(const QString& text)
{
    static const QRegularExpression marks(QStringLiteral("%\\d|%[.\\d]*[dfs]"));
    QStringList kept;
    auto it = marks.globalMatch(text);
    while (it.hasNext())
        kept << it.next().captured();
    kept.sort();
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    static const QRegularExpression leading(QStringLiteral("^[\\r\\n]*"));
    static const QRegularExpression trailing(QStringLiteral("[\\r\\n]*$"));
    return kept.join(QLatin1Char(',')) + QLatin1Char('|') + (tab < 0 ? QString() : text.mid(tab)) + QLatin1Char('|')
           + leading.match(text).captured().toUtf8().toHex() + QLatin1Char('|')
           + trailing.match(text).captured().toUtf8().toHex();
}

}  // namespace

TEST(Translations, TheScannerFindsJoinedAndEscapedTexts)
{
    const QStringList found = Literals(QStringLiteral(
        "// \"注释\"\nf(\"甲\\r\\n\" \"乙\"); g('\"'); /* \"丙\" */ h(u8\"丁\\\"\", \"x\");"));
    EXPECT_EQ(found, (QStringList{QStringLiteral("甲\r\n乙"), QStringLiteral("丁\""), QStringLiteral("x")}));
}

TEST(Translations, EveryChineseTextHasAFinishedTranslationInBothFiles)
{
    const QMap<QString, QString> texts = ChineseTexts();
    ASSERT_GT(texts.size(), 200);
    for (const char* file : {"ZOL_en.ts", "ZOL_de.ts"}) {
        const QMap<QString, Translation> entries = ReadTs(QLatin1String(file));
        QStringList missing;
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            const auto found = entries.find(it.key());
            if (found == entries.end() || !found->finished)
                missing << QStringLiteral("%1 (%2)").arg(it.key(), it.value());
            else
                EXPECT_EQ(Skeleton(found->text), Skeleton(it.key()))
                    << file << ": " << it.key().toStdString() << " -> " << found->text.toStdString();
        }
        EXPECT_TRUE(missing.isEmpty()) << file << " has no finished translation for (run "
                                       << "scripts/update-translations.py, then translate):\n"
                                       << missing.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(Translations, TheEnglishEditionShowsItsTextsWhereTheyReachTheScreen)
{
    EXPECT_EQ(Tr("启动测量"), QStringLiteral("启动测量"));  // no translation loaded yet
    ASSERT_TRUE(LoadEditionTranslations(QStringLiteral("en"), QStringLiteral("en")));
    EXPECT_EQ(Tr("启动测量"), QStringLiteral("Start"));
    EXPECT_EQ(Tr("\n请先停止测量！"), QStringLiteral("\nPlease stop the measurement first!"));
    EXPECT_EQ(Tr("1. 登录操作员模式不需要密码。\r\n2. 管理员密码仍是默认密码，必须修改：请在“旧密码”处输入安装时给出的默认密码，再输入新密码。"),
              QStringLiteral("1. The operator mode needs no password to log in.\r\n2. The administrator password is still the "
                             "default password and must be changed: enter the default password given with the installation "
                             "as the \"Old password\", then the new password."));
    // Texts joined from pieces at their line ends: each piece on its own.
    EXPECT_EQ(Tr(QStringLiteral("你想退出 ZOL 并断开与所有设备的连接吗？\n请先停止测量！")),
              QStringLiteral("Do you want to quit ZOL and disconnect from all devices?\nPlease stop the measurement first!"));
    EXPECT_EQ(Tr("没有翻译的文字"), QStringLiteral("没有翻译的文字"));
    // A text of several lines joined with other lines (a file's path after it, another text
    // before it): the longest run of lines that has a translation of its own is translated whole.
    const QString layout = QStringLiteral("扫频结果没有保存：没有选择 xls 模板。\n请在“自动存储”中选择“xls(上下扫频分开模板)”或"
                                          "“xls(扫频明细模板)”，或用“保存xls文件”命令保存。");
    const QString layoutEnglish = QStringLiteral(
        "The sweep results were not saved: no xls template is chosen.\nPlease choose \"xls (up and down sweeps apart)\" "
        "or \"xls (sweep details)\" in \"Automatic Saving\", or save them with the \"Save xls File\" command.");
    const struct {
        QString source;
        QString shown;
    } joined[] = {
        {layout + QStringLiteral("\n\n/tmp/data/result.xls"), layoutEnglish + QStringLiteral("\n\n/tmp/data/result.xls")},
        {QStringLiteral("你想退出 ZOL 并断开与所有设备的连接吗？\n") + layout,
         QStringLiteral("Do you want to quit ZOL and disconnect from all devices?\n") + layoutEnglish},
        {layout + QStringLiteral("\n没有翻译的文字"), layoutEnglish + QStringLiteral("\n没有翻译的文字")},
    };
    for (const auto& c : joined)
        EXPECT_EQ(Tr(c.source).toStdString(), c.shown.toStdString());
    // The names of a file dialog's filter.
    EXPECT_EQ(FilterFromWindows(QStringLiteral("pdf 文件 (*.pdf)|*.pdf|所有文件 (*.*)|*.*||")),
              QStringLiteral("pdf files (*.pdf);;All files (*.*)"));
    EXPECT_EQ(Tr("IM3"), QStringLiteral("IM3"));

    // Menus and their prompts are translated; the button keeps the program's caption and draws
    // it translated.
    QWidget owner;
    ActionTable actions(&owner);
    actions.SetText(32949, QStringLiteral("开始/停止 测量(&M)\tCtrl+M"));
    EXPECT_EQ(actions.Action(32949)->text(), QStringLiteral("Start/Stop &Measurement\tCtrl+M"));
    QPushButton button(QStringLiteral("停止测量"));
    button.resize(200, 40);
    EXPECT_EQ(button.text(), QStringLiteral("停止测量"));
    QImage drawn(button.size(), QImage::Format_RGB32);
    button.render(&drawn);
    QPushButton english(QStringLiteral("Stop"));
    english.resize(200, 40);
    QImage expected(english.size(), QImage::Format_RGB32);
    english.render(&expected);
    EXPECT_EQ(drawn, expected);
}

// What a file dialog shows follows the edition as the drawn dialog does: the program's caption
// and type names translated, Qt's own caption, labels and buttons in Qt's translation, and the
// name the program proposes; the test mode's answerers see these texts.
TEST(Translations, AFileDialogShowsItsTextsInTheEditionsLanguage)
{
    ASSERT_TRUE(LoadEditionTranslations(LANG_GERMAN));
    FileDialogScript::Begin();
    FileDialogRequest request;
    request.caption = QStringLiteral("保存数据文件");
    request.directory = QDir::tempPath() + QStringLiteral("/no-such-folder/report.pdf");
    request.filter = FilterFromWindows(QStringLiteral("pdf 文件 (*.pdf)|*.pdf|所有文件 (*.*)|*.*||"));
    GetSaveFilePath(nullptr, request);
    GetOpenFilePath(nullptr, {});
    ASSERT_EQ(FileDialogScript::Asked().size(), 2u);
    const FileDialogShown save = FileDialogScript::Asked()[0].shown;
    const FileDialogShown open = FileDialogScript::Asked()[1].shown;
    FileDialogScript::End();

    EXPECT_EQ(save.caption, QStringLiteral("Datendatei speichern"));
    EXPECT_EQ(save.types, (QStringList{QStringLiteral("pdf-Dateien (*.pdf)"), QStringLiteral("Alle Dateien (*.*)")}));
    EXPECT_EQ(save.proposedName, QStringLiteral("report.pdf"));
    EXPECT_EQ(open.caption, QStringLiteral("Öffnen"));
    EXPECT_TRUE(open.proposedName.isEmpty());
    // The texts are those Qt's own dialog draws in the edition.
    QStandardPaths::setTestModeEnabled(true);
    QFileDialog drawn(nullptr, Tr(request.caption), request.directory, request.filter);
    drawn.setOption(QFileDialog::DontUseNativeDialog, true);
    drawn.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_EQ(drawn.windowTitle(), save.caption);
    EXPECT_EQ(save.labels, (QStringList{drawn.labelText(QFileDialog::LookIn), drawn.labelText(QFileDialog::FileName),
                                        drawn.labelText(QFileDialog::FileType), drawn.labelText(QFileDialog::Accept),
                                        drawn.labelText(QFileDialog::Reject)}));
    UnloadEditionTranslations();
}

// The standard prompts of the number fields follow the edition like every other text.
TEST(Translations, TheEnglishEditionsNumberPromptsAreEnglish)
{
    ASSERT_TRUE(LoadEditionTranslations(QStringLiteral("en"), QStringLiteral("en")));
    MessageBoxScript::Begin();
    PromptFields members;
    for (const PromptCase& c : StandardPromptCases(members))
        EXPECT_EQ(PromptOf(c), QString::fromUtf8(c.english)) << c.text;
    MessageBoxScript::End();
}

// The edition can change while the program runs: a load takes away what the one before it
// installed, and the unload leaves the program's own texts, drawn as they are.
TEST(Translations, AnEditionsLoadReplacesTheOneBeforeAndTheUnloadLeavesNone)
{
    UnloadEditionTranslations();
    const auto drawn = [](const QString& caption) {
        QPushButton button(caption);
        button.resize(200, 40);
        QImage image(button.size(), QImage::Format_RGB32);
        button.render(&image);
        return image;
    };
    const QImage chinese = drawn(QStringLiteral("停止测量"));
    ASSERT_TRUE(LoadEditionTranslations(LANG_ENGLISH));
    EXPECT_EQ(Tr("停止测量"), QStringLiteral("Stop"));
    ASSERT_TRUE(LoadEditionTranslations(LANG_GERMAN));
    EXPECT_EQ(Tr("停止测量"), QStringLiteral("Stopp"));
    EXPECT_EQ(drawn(QStringLiteral("停止测量")), drawn(QStringLiteral("Stopp")));
    ASSERT_TRUE(LoadEditionTranslations(LANG_CHINESE));
    EXPECT_EQ(Tr("停止测量"), QStringLiteral("停止测量"));
    UnloadEditionTranslations();
    EXPECT_EQ(Tr("停止测量"), QStringLiteral("停止测量"));
    EXPECT_EQ(drawn(QStringLiteral("停止测量")), chinese);
}
