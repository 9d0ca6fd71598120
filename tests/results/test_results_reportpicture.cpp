// The curve and report pictures: the 16-bit BMP bytes, the report texts in both languages,
// the comment pieces, the line stack, the logo's place and the files the pictures write.
#include "tests/results/ReportFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTranslator>

#include "common/CodePage.h"
#include "common/Edition.h"
#include "common/MeasurementSetup.h"
#include "common/SettingFiles.h"
#include "results/BmpFile.h"
#include "results/ReportPicture.h"
#include "platform/Translate.h"
#include "results/CurveTexts.h"

namespace {

quint32 U32(const QByteArray& b, int at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16
           | quint32(quint8(b[at + 3])) << 24;
}
quint16 U16(const QByteArray& b, int at) { return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8); }

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(BmpFile, HeaderAndBottomRowFirstInX1R5G5B5)
{
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(0, 0, qRgb(255, 0, 0));   // top row
    image.setPixel(1, 1, qRgb(0, 0, 255));   // bottom row
    image.setPixel(2, 1, qRgb(0, 255, 0));
    const QByteArray b = Bmp16Bytes(image);
    ASSERT_EQ(b.size(), 54 + 4 * 2 * 2);
    EXPECT_EQ(b.left(2), QByteArray("BM"));
    EXPECT_EQ(U32(b, 2), quint32(b.size()));
    EXPECT_EQ(U32(b, 6), 0u);
    EXPECT_EQ(U32(b, 10), 54u);
    EXPECT_EQ(U32(b, 14), 40u);
    EXPECT_EQ(U32(b, 18), 4u);
    EXPECT_EQ(U32(b, 22), 2u);
    EXPECT_EQ(U16(b, 26), 1);
    EXPECT_EQ(U16(b, 28), 16);
    for (int at = 30; at < 54; at += 4)
        EXPECT_EQ(U32(b, at), 0u) << at;
    // The first stored row is the image's bottom row.
    EXPECT_EQ(U16(b, 54 + 0), 0x7FFF);
    EXPECT_EQ(U16(b, 54 + 2), 0x001F);
    EXPECT_EQ(U16(b, 54 + 4), 0x03E0);
    EXPECT_EQ(U16(b, 54 + 8), 0x7C00);  // then the top row
    // Qt reads the file back as the same picture.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.bmp"));
    ASSERT_TRUE(WriteBmp16(path, image));
    const QImage back = LoadPicture(path);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back, image);  // full channels come back full
    EXPECT_EQ(QImage::fromData(b, "BMP").size(), QSize(4, 2));  // other readers read it too
}

TEST(ReportPictureRules, LogoPlacement)
{
    const struct {
        int w, h;
        QRect place;
    } cases[] = {
        {200, 50, QRect(756, 15, 166, 41)},
        {800, 100, QRect(548, 15, 400, 50)},
        {300, 150, QRect(754, 15, 194, 97)},
        {400, 97, QRect(556, 15, 333, 80)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LogoPlacement(c.w, c.h), c.place) << c.w << "x" << c.h;
}

TEST(ReportPictureRules, TextsInBothLanguages)
{
    QString t[23];
    t[13] = QStringLiteral("频带间 IM3");
    t[14] = QStringLiteral("反射模式");
    t[15] = QStringLiteral("扫频模式");
    t[17] = QStringLiteral("43.0dBm        43.0dBm");  // 22 bytes
    t[22] = QStringLiteral("2015-11-20 08:00");
    ReportLanguageInput in;
    in.lang = 1;
    in.worstFreq = QStringLiteral("1810.0");
    in.worstLevel = QStringLiteral("-101.5");
    in.now = QDateTime(QDate(2026, 3, 4), QTime(5, 6));
    TranslateReportTexts(t, in);
    EXPECT_EQ(t[0], QStringLiteral("      PIM Test Results"));
    EXPECT_EQ(t[10], QStringLiteral("Worst Point:"));
    EXPECT_EQ(t[16], QStringLiteral("Signal Gen 1---Signal Gen 2"));
    EXPECT_EQ(t[13], QStringLiteral("Inter-band IM3"));
    EXPECT_EQ(t[14], QStringLiteral("Reflection"));
    EXPECT_EQ(t[15], QStringLiteral("Sweep Mode"));
    EXPECT_EQ(t[17], QStringLiteral("43.0dBm           43.0dBm"));  // three blanks after byte 14
    EXPECT_EQ(t[21], QStringLiteral("1810.0MHz/-101.5dBm"));
    EXPECT_EQ(t[22], QStringLiteral("2026-03-04 05:06"));

    // Back to Chinese: every translated value returns; a shown file keeps its date.
    in.lang = 0;
    in.dbc = true;
    in.showingFile = true;
    TranslateReportTexts(t, in);
    EXPECT_EQ(t[0], QStringLiteral("     PIM 测量结果报告           "));
    EXPECT_EQ(t[13], QStringLiteral("频带间 IM3"));
    EXPECT_EQ(t[14], QStringLiteral("反射模式"));
    EXPECT_EQ(t[15], QStringLiteral("扫频模式"));
    EXPECT_EQ(t[17], QStringLiteral("43.0dBm        43.0dBm"));
    EXPECT_EQ(t[21], QStringLiteral("1810.0MHz/-101.5dBc"));
    EXPECT_EQ(t[22], QStringLiteral("2026-03-04 05:06"));

    const struct {
        const char* in;
        int lang;
        const char* port;
        const char* mode;
    } words[] = {
        {"传输模式", 1, "Transmission", "2 Tone Mode"},
        {"Transmission", 0, "传输模式", "点频模式"},
        {"", 1, "", ""},
    };
    for (const auto& w : words) {
        QString u[23];
        u[14] = QString::fromUtf8(w.in);
        u[15] = QString::fromUtf8(*w.in ? "点频模式" : "");
        ReportLanguageInput li;
        li.lang = w.lang;
        TranslateReportTexts(u, li);
        EXPECT_EQ(u[14], QString::fromUtf8(w.port)) << w.in;
        EXPECT_EQ(u[15], QString::fromUtf8(w.mode)) << w.in;
    }
}

// The inter-band IM line reads alike in every edition's code page, both ways.
TEST(ReportPictureRules, TheInterBandOrderReadsWholeInEveryEdition)
{
    const Edition before = CurrentEdition();
    for (const Language language : {LANG_CHINESE, LANG_ENGLISH, LANG_GERMAN}) {
        SetEdition(Edition{language, false});
        for (const char* order : {" IM2", " IM3", " IM4", " IM5"}) {
            QString t[23];
            t[13] = QStringLiteral("频带间") + QLatin1String(order);
            ReportLanguageInput in;
            in.lang = 1;
            TranslateReportTexts(t, in);
            EXPECT_EQ(t[13], QStringLiteral("Inter-band") + QLatin1String(order)) << language;
            in.lang = 0;
            TranslateReportTexts(t, in);
            EXPECT_EQ(t[13], QStringLiteral("频带间") + QLatin1String(order)) << language;
        }
    }
    SetEdition(before);
}

TEST(ReportPictureRules, CutsKeepWholeCharacters)
{
    if (CodePageLength(QStringLiteral("中")) != 2)
        GTEST_SKIP() << "a single-byte edition";
    EXPECT_EQ(LeftBytes(QStringLiteral("ab中文"), 3), QStringLiteral("ab"));
    EXPECT_EQ(LeftBytes(QStringLiteral("ab中文"), 4), QStringLiteral("ab中"));
    EXPECT_EQ(DropLeftBytes(QStringLiteral("频带间 IM3"), 6), QStringLiteral(" IM3"));
    // 19 Chinese characters and a blank (39 bytes) then one more character: the piece ends
    // before it, and the second piece is incomplete.
    const QString comment = QString(19, QChar(0x4E2D)) + QLatin1Char(' ') + QStringLiteral("文ab");
    EXPECT_EQ(CommentPieces(comment), QStringList{QString(19, QChar(0x4E2D)) + QLatin1Char(' ')});
    ReportViewTexts longSerial;
    longSerial.dutSerial = QString(30, QChar(0x4E2D));
    const std::vector<ReportLine> lines = ReportSideLines(longSerial, true, false, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(CodePageLength(lines[0].text), 38);  // "序列号：" 8 + 4 blanks + 13 characters
}

TEST(ReportPictureRules, CommentPieces)
{
    const QString line = QString(38, QLatin1Char('x')) + QStringLiteral("\r\n");
    EXPECT_EQ(CommentPieces(line + line), (QStringList{QString(38, QLatin1Char('x')), QString(38, QLatin1Char('x'))}));
    EXPECT_EQ(CommentPieces(QString(45, QLatin1Char('a'))).size(), 1);
    EXPECT_TRUE(CommentPieces(QString(39, QLatin1Char('a'))).isEmpty());
    EXPECT_TRUE(CommentPieces(QString()).isEmpty());
}

TEST(ReportPictureRules, SideLinesStackUpwards)
{
    ReportViewTexts v;
    v.dutSerial = QStringLiteral("SN7");
    v.alarmLevel = -110.0f;
    v.alarmUnit = QStringLiteral("dBm    ");
    v.markerFreq[0] = QStringLiteral("1810.0");
    v.markerFreqUnit[0] = QStringLiteral("MHz");
    v.markerLevel[0] = QStringLiteral("-101.5");
    v.markerLevelUnit[0] = QStringLiteral("dBm");
    v.markerFreq[2] = QStringLiteral("2.5");
    v.markerFreqUnit[2] = QStringLiteral("秒");
    v.markerLevel[2] = QStringLiteral("-99.0");
    v.markerLevelUnit[2] = QStringLiteral("dBm");
    const std::vector<ReportLine> lines = ReportSideLines(v, true, true, 1);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].y, 500);
    EXPECT_EQ(lines[0].text, QStringLiteral("Ser No.     SN7"));
    EXPECT_EQ(lines[1].y, 475);
    EXPECT_EQ(lines[1].text, QStringLiteral("Alarm Limit: -110.0dBm    "));
    EXPECT_EQ(lines[2].y, 450);  // the first marker line, marker 3
    EXPECT_EQ(lines[2].text, QStringLiteral("Marker3: 2.5Sec.  -99.0dBm"));
    EXPECT_EQ(lines[3].text, QStringLiteral("Marker1: 1810.0MHz  -101.5dBm"));
    const std::vector<ReportLine> chinese = ReportSideLines(v, false, false, 0);
    ASSERT_EQ(chinese.size(), 2u);
    EXPECT_EQ(chinese[0].y, 500);
    EXPECT_EQ(chinese[0].text, QStringLiteral("Marker3: 2.5秒  -99.0dBm"));
}

TEST(ReportPictureRules, ReadsTheCommentsFileAsTheReportDoes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.ccz"));
    auto put = [&](const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    put(QByteArray(20, '0') + QByteArray(38, 'x') + "\r\r\n");
    ReportComment c = ReadReportComment(path);
    EXPECT_TRUE(c.changed);
    EXPECT_EQ(c.comment, QString(38, QLatin1Char('x')) + QStringLiteral("\r\n"));
    put("0000");  // part of the header: the comment is emptied
    c = ReadReportComment(path);
    EXPECT_TRUE(c.changed);
    EXPECT_TRUE(c.comment.isEmpty());
    put("");
    EXPECT_FALSE(ReadReportComment(path).changed);
    EXPECT_FALSE(ReadReportComment(dir.filePath(QStringLiteral("missing.ccz"))).changed);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("missing.ccz"))));  // created
}

class ReportPictureTest : public ReportFixture {};

TEST_F(ReportPictureTest, CurvePictureIsA16BitBmpOnWhite)
{
    prepareSweepRun();
    const QString path = SettingPath(QStringLiteral("curve.bmp"));
    ASSERT_TRUE(m_graph.SaveGraphBmp(path));
    const QByteArray b = ReadAll(path);
    ASSERT_EQ(b.size(), 1158726);
    EXPECT_EQ(b.left(2), QByteArray("BM"));
    EXPECT_EQ(U32(b, 10), 54u);
    EXPECT_EQ(U32(b, 18), 956u);
    EXPECT_EQ(U32(b, 22), 606u);
    EXPECT_EQ(U16(b, 28), 16);
    EXPECT_EQ(U16(b, 54), 0x7FFF);  // bottom left corner: white background
    // The first stored row is the picture's bottom row.
    const QImage picture = LoadPicture(path);
    ASSERT_EQ(picture.size(), QSize(956, 606));
    EXPECT_EQ(Bmp16Bytes(picture), b);
    EXPECT_EQ(Bmp16Bytes(picture.copy(0, 605, 956, 1)).mid(54), b.mid(54, 1912));
    EXPECT_EQ(picture.pixel(0, 605), qRgb(255, 255, 255));
    EXPECT_EQ(Bmp16Bytes(picture.copy(0, 0, 956, 1)).mid(54), b.right(1912));
    // Something other than the background was drawn: the frame and the curve.
    EXPECT_GT(b.count(QByteArray("\xff\x7f", 2)), 0);
    EXPECT_NE(b.mid(54).count(char(0)), 0);
}

TEST_F(ReportPictureTest, ReportPictureSizeTextsAndSideFile)
{
    prepareSweepRun();
    g_nReportLang = 1;
    g_bShowSerialNo = 1;
    m_host.texts.dutSerial = QStringLiteral("A1");
    putFile(QStringLiteral("Add_comments.ccz"), QByteArray(20, '0') + QByteArray(38, 'c') + "\r\r\n");
    m_graph.Renderer().SetXLabel(kXLabelFixed);  // the last drawing showed a fixed run
    const QString path = SettingPath(QStringLiteral("r.bmp"));
    ASSERT_TRUE(m_graph.MakeReportPicture(path));
    EXPECT_EQ(ReadAll(path).size(), 2317398);
    EXPECT_EQ(g_strReport[0], QStringLiteral("      PIM Test Results"));
    EXPECT_EQ(g_strReport[15], QStringLiteral("Sweep Mode"));
    EXPECT_EQ(g_strReport[21], QStringLiteral("1810.0MHz/-101.5dBm"));
    EXPECT_EQ(g_strReport[22], QStringLiteral("2026-12-15 10:30"));  // the shown file's date
    EXPECT_EQ(g_strComment, QString(38, QLatin1Char('c')) + QStringLiteral("\r\n"));
    // The embedded curve is the English curve picture, kept as datacurve.bmp; the control
    // draws its Chinese texts again.
    EXPECT_EQ(fileBytes(QStringLiteral("datacurve.bmp")).size(), 1158726);
    EXPECT_EQ(m_graph.Renderer().Title(), kCurveTitle);
    EXPECT_EQ(m_graph.Renderer().XLabel(), kXLabelSweep);
    const QImage report = LoadPicture(path);
    const QImage curve = LoadPicture(SettingPath(QStringLiteral("datacurve.bmp")));
    ASSERT_FALSE(report.isNull());
    EXPECT_EQ(report.copy(0, 606, 956, 606), curve);
    // No logo has been imported: the report is written without one and without a message.
    EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST_F(ReportPictureTest, LogoIsDrawnTopRight)
{
    prepareSweepRun();
    QImage logo(200, 50, QImage::Format_RGB32);
    logo.fill(qRgb(0, 0, 255));
    ASSERT_TRUE(logo.save(SettingPath(QStringLiteral("bitmap3.bmp")), "BMP"));
    const QImage report = m_graph.ReportPicture();
    EXPECT_EQ(report.pixel(756, 15), qRgb(0, 0, 255));
    EXPECT_EQ(report.pixel(921, 55), qRgb(0, 0, 255));
    EXPECT_EQ(report.pixel(922, 15), qRgb(255, 255, 255));
    EXPECT_EQ(report.pixel(756, 56), qRgb(255, 255, 255));

    // A logo file that cannot be read is named in the message; the report goes on without it.
    putFile(QStringLiteral("bitmap3.bmp"), "not a bitmap");
    const QImage without = m_graph.ReportPicture();
    ASSERT_FALSE(without.isNull());
    EXPECT_EQ(without.pixel(756, 15), qRgb(255, 255, 255));
    EXPECT_TRUE(MessageBoxScript::LastText().contains(QStringLiteral("bitmap3.bmp")));
}

TEST_F(ReportPictureTest, FailuresReportThemselves)
{
    prepareSweepRun();
    // A folder where the file should go: nothing written, "文件保存失败", result false.
    QDir(m_root.path()).mkpath(QStringLiteral("ZOL/taken.bmp"));
    EXPECT_FALSE(m_graph.SaveGraphBmp(SettingPath(QStringLiteral("taken.bmp"))));
    EXPECT_TRUE(MessageBoxScript::LastText().startsWith(QStringLiteral("文件保存失败")));
    // Without a view there is nothing to report.
    m_graph.SetHost(nullptr);
    EXPECT_FALSE(m_graph.MakeReportPicture(SettingPath(QStringLiteral("r.bmp"))));
    EXPECT_FALSE(fileExists(QStringLiteral("r.bmp")));
}

TEST_F(ReportPictureTest, OwnDialogKeepsTheFileName)
{
    prepareSweepRun();
    g_strLastBmpPath = QStringLiteral("old.bmp");
    FileDialogScript::Answer(QString());
    EXPECT_FALSE(m_graph.MakeReportPicture(QString()));
    const QString chosen = m_root.path() + QStringLiteral("/rep");
    FileDialogScript::Answer(chosen);
    ASSERT_TRUE(m_graph.MakeReportPicture(QString()));
    ASSERT_EQ(FileDialogScript::Asked().size(), 2u);
    EXPECT_EQ(FileDialogScript::Asked()[1].directory, QStringLiteral("old.bmp"));
    EXPECT_EQ(FileDialogScript::Asked()[1].caption, QStringLiteral("保存数据文件"));
    EXPECT_EQ(g_strLastBmpPath, QStringLiteral("rep.bmp"));  // the default extension
    EXPECT_EQ(fileBytes(QStringLiteral("LastBmpPath.ccz")), QByteArray("rep.bmp"));
    EXPECT_EQ(ReadAll(chosen + QStringLiteral(".bmp")).size(), 2317398);
}

// The English (or German) edition draws every report exactly as the Chinese edition does: the
// report language alone chooses its texts, the edition translates none of them, neither the
// header nor the side lines nor the embedded curve's title, x label and power line.
TEST_F(ReportPictureTest, TheEditionNeverTranslatesAReport)
{
    prepareSweepRun();
    strpow1 = strpow2 = QStringLiteral("00430");  // the curve's power line is drawn
    g_bShowSerialNo = 1;
    m_host.texts.dutSerial = QStringLiteral("D-77");
    QImage chinese[2];
    for (int lang : {0, 1}) {
        g_nReportLang = lang;
        chinese[lang] = m_graph.ReportPicture();
    }
    ASSERT_NE(chinese[0], chinese[1]);
    // Made right after the switch, before the power line's timer has ticked, the English
    // report already has its English power line.
    m_graph.OnTimer(DataShow::kPowerTextTimer);
    EXPECT_EQ(m_graph.ReportPicture(), chinese[1]);
    for (const char* edition : {"ZOL_en", "ZOL_de"}) {
        QTranslator translation;
        ASSERT_TRUE(translation.load(QString::fromLatin1(edition), QStringLiteral(":/i18n")));
        QCoreApplication::installTranslator(&translation);
        ASSERT_NE(Tr("频带/型号/序列号："), QStringLiteral("频带/型号/序列号："));  // the edition translates
        for (int lang : {0, 1}) {
            g_nReportLang = lang;
            EXPECT_EQ(m_graph.ReportPicture(), chinese[lang]) << edition << " language " << lang;
            // The curve's power line of the screen is the edition's again afterwards.
            EXPECT_EQ(g_strPowerText.startsWith(QStringLiteral("功率1")), false) << edition << lang;
        }
        QCoreApplication::removeTranslator(&translation);
    }
    strpow1.clear();
    strpow2.clear();
}
