// The curve display's picture files: the curve picture and the report picture.
#include "results/DataShow.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include "common/CodePage.h"
#include "common/DisplaySettings.h"
#include "common/FilesAndPaths.h"
#include "common/ReportTexts.h"
#include "common/RunResults.h"
#include "common/SettingFiles.h"
#include "common/TraceOut.h"
#include "platform/MessageBoxes.h"
#include "results/BmpFile.h"
#include "results/CurveHost.h"
#include "results/CurveMath.h"
#include "results/CurveTexts.h"
#include "results/GdiPaint.h"
#include "results/ReportFiles.h"
#include "results/ReportPicture.h"

namespace {

constexpr const char* kPictureFilter = "bmp 文件 (*.bmp)|*.bmp|所有文件 (*.*)|*.*||";
constexpr const char* kCurveDefaultName = "数据";
constexpr const char* kNoBitmapResources = "没有足够的资源显示BMP图像，请裁切图像尺寸";
const QColor kReportTextColour(5, 0, 0);

QString AskPicturePath(QWidget* parent, const QString& proposed)
{
    return AskReportSavePath(parent, proposed, kPictureFilter, "bmp");
}

QFont ReportFont(bool english, bool title)
{
    if (title)
        return english ? LogicalFont(40, 16, ArialFamilies()) : LogicalFont(32, 16, SongtiFamilies());
    return english ? LogicalFont(21, 8, ArialFamilies()) : LogicalFont(16, 8, SongtiFamilies());
}

}  // namespace

bool DataShow::WritePicture(const QString& path, const QImage& picture)
{
    QString error;
    if (WriteBmp16(path, picture, &error))
        return true;
    TellSaveFailed(path, error);
    return false;
}

QImage DataShow::CurvePicture()
{
    QImage picture(kPictureWidth, kCurvePictureHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const GdiRect client = m_renderer.ClientRect();
    {
        QPainter p(&picture);
        m_renderer.Render(p, picture.rect(), true);
    }
    // The control's own time base keeps to its window, not to the picture.
    m_renderer.SetClientRect(client);
    return picture;
}

bool DataShow::SaveGraphBmp(const QString& path)
{
    const QString target = path.isEmpty() ? AskPicturePath(this, QString::fromUtf8(kCurveDefaultName)) : path;
    if (target.isEmpty())
        return false;
    return WritePicture(target, CurvePicture());
}

QImage DataShow::ReportPicture()
{
    if (!m_host)
        return {};
    m_host->PrepareReportView();
    QImage picture;
    {
        // A report holds the texts of its report language only, whatever the edition, the
        // curve's power line included (made here in the report language, not left to the next
        // tick of its timer).
        const ReportLanguageTexts inReportLanguage(g_nReportLang);
        RefreshPowerText();
        picture = DrawReportPicture();
    }
    RefreshPowerText();  // the screen's line again
    return picture;
}

QImage DataShow::DrawReportPicture()
{
    const int lang = g_nReportLang == 1 ? 1 : 0;
    const bool english = lang == 1;
    const ReportViewTexts view = m_host->ReportView();

    // The embedded curve carries the report language's title and x label; the control's
    // own drawing goes back to its Chinese texts.
    // The label the drawing itself takes for what is shown (the one of the last drawing may
    // belong to the result shown before).
    const QString xLabel = IsSweepScale(fimSize) ? kXLabelSweep : kXLabelFixed;
    m_renderer.SetTitle(ReportCurveTitle(lang));
    m_renderer.SetXLabel(ReportCurveXLabel(lang, xLabel));
    const QImage curve = CurvePicture();
    // The curve picture file goes with every report; when it cannot be saved the report is not
    // made either, so that the command tells of one failed file only.
    const bool curveSaved = WritePicture(SettingPath(QString::fromLatin1(kCurvePictureFile)), curve);
    m_renderer.SetXLabel(ReportCurveXLabel(0, xLabel));
    m_renderer.SetTitle(kCurveTitle);
    if (!curveSaved)
        return {};

    ReportLanguageInput in;
    in.lang = lang;
    in.worstFreq = view.worstFreq;
    in.worstLevel = view.worstLevel;
    in.dbc = g_DbcMode == 1;
    in.showingFile = g_bShowingFile != 0;
    in.now = QDateTime::currentDateTime();
    TranslateReportTexts(g_strReport, in);

    QImage picture(kPictureWidth, kReportPictureHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setPen(kReportTextColour);

    p.setFont(ReportFont(english, true));
    TextOut(p, 200, 90, g_strReport[0]);
    p.setFont(ReportFont(english, false));
    for (int i = 1; i <= 11; ++i)
        TextOut(p, 15, 225 + 25 * i, g_strReport[i]);
    for (int i = 12; i <= 22; ++i)
        TextOut(p, 225, 225 + 25 * (i - 11), g_strReport[i]);

    const ReportComment comment = ReadReportComment(SettingPath(QStringLiteral("Add_comments.ccz")));
    if (comment.changed)
        g_strComment = comment.comment;
    const QStringList pieces = CommentPieces(g_strComment);
    for (int j = 0; j < pieces.size(); ++j)
        TextOut(p, 550, 250 + 25 * j, pieces[j]);

    for (const ReportLine& line : ReportSideLines(view, g_bShowSerialNo != 0, g_bWarningOn == 0, lang))
        TextOut(p, 550, line.y, line.text);

    p.drawImage(QPoint(0, kCurvePictureHeight), curve);

    // Without a logo (none imported yet) the report is drawn without one; a logo file that
    // cannot be read is named in the message and left out as well.
    const QString logoPath = SettingPath(QString::fromLatin1(kLogoFile));
    if (QFile::exists(logoPath)) {
        const QImage logo = LoadPicture(logoPath);
        if (logo.isNull()) {
            AfxMessageBox(QString::fromUtf8(kNoBitmapResources) + QStringLiteral("\n\n") + logoPath);
        } else {
            const QRect place = LogoPlacement(logo.width(), logo.height());
            p.drawImage(place, logo);
        }
    } else {
        TraceOut("report picture: no logo %s", logoPath.toLocal8Bit().constData());
    }
    p.end();
    return picture;
}

bool DataShow::MakeReportPicture(const QString& path)
{
    QString target = path;
    if (target.isEmpty()) {
        target = AskPicturePath(this, g_strLastBmpPath);
        if (target.isEmpty())
            return false;
        g_strLastBmpPath = QFileInfo(target).fileName();
        WriteLastPath(kLastBmpPathFile, g_strLastBmpPath);
    }
    const QImage picture = ReportPicture();
    if (picture.isNull())
        return false;
    return WritePicture(target, picture);
}
