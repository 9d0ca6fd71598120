/*
 * Shows the report picture with a button row below it, redraws it when the language choice
 * changes, and hands printing to a callback. The graph control writes the picture to a file, which
 * is read back and scaled into m_shown; painting then copies that image to the dialog. The picture
 * has to be drawn before the first layout, because the button row is placed by the height of
 * m_shown. The global g_nPreviewScreenHeight remembers the screen height last laid out for and
 * turns repeated layouts into a quick return.
 */
#include "results/CPrintPreviewDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

#include "common/DisplaySettings.h"
#include "common/SettingFiles.h"
#include "platform/MessageBoxes.h"
#include "platform/Skin.h"
#include "platform/WinTypes.h"
#include "results/CReportLangDlg.h"
#include "results/DataShow.h"
#include "results/BmpFile.h"
#include "results/ReportPicture.h"
#include "results/ReportPrinting.h"

int g_nPreviewScreenHeight = 0;

namespace {

constexpr int kMaxLayoutHeight = 1024;
constexpr int kMinLayoutHeight = 768;
constexpr int kSmallScreenExtra = 50;
constexpr const char* kNoBitmapResources = "没有足够的资源显示BMP图像，请裁切图像尺寸";

constexpr int kRowGap = 10;         // between the picture and the button row
constexpr int kButtonHeight = 30;   // the row's buttons, as the layout spans them
constexpr int kBottomMargin = 20;   // below the row
constexpr int kFrameAllowance = 40;  // title bar and frame of the dialog's window

QString PreviewPicturePath() { return SettingPath(QString::fromLatin1(kPrintPictureFile)); }

bool LargeFonts() { return QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize) >= kLargeFontIconWidth; }

}  // namespace

// The screen height is first brought into the layout's range: 1080 counts as 1024 and 700 as 750,
// while 768 to 1024 stay as they are. The row's three edges then lie 130, 100 and 50 pixels above
// that height, so 1080 gives 894, 924 and 974.
PreviewRows PreviewControlRows(int screenHeight, int pictureHeight)
{
    int h = screenHeight;
    if (h > kMaxLayoutHeight)
        h = kMaxLayoutHeight;
    else if (h < kMinLayoutHeight)
        h += kSmallScreenExtra;
    // This is how far the whole row must move down to stay 10 pixels under the picture. At h =
    // 1024 a picture 950 high gives 950 + 10 - 894 = 66, so the top becomes 960; a picture up to
    // 884 high moves nothing.
    const int below = std::max(0, pictureHeight + kRowGap - (h - 130));
    return {h - 130 + below, h - 100 + below, h - 50 + below};
}

CPrintPreviewDlg::CPrintPreviewDlg(DataShow* graph, std::function<void()> print, QWidget* parent)
    : QDialog(parent), m_graph(graph), m_print(std::move(print))
{
    setWindowTitle(QStringLiteral("打印"));
    auto* ok = new QPushButton(QStringLiteral("打印"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    // Without auto-default this button does not become the default when it gets the focus, so
    // Enter keeps meaning print.
    cancel->setAutoDefault(false);
    m_comboLang = new QComboBox(this);
    m_comboLang->addItems({QStringLiteral("中文"), QStringLiteral("English")});
    m_controls[IDOK] = ok;
    m_controls[IDCANCEL] = cancel;
    m_controls[IDC_LANG] = m_comboLang;
    // The x positions and widths set here are kept by LayOutControls; y = 0 is only a placeholder
    // until it runs.
    ok->setGeometry(20, 0, 100, 30);
    cancel->setGeometry(140, 0, 100, 30);
    m_comboLang->setGeometry(260, 0, 120, 30);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    // The activated signal comes from the operator's choice alone, so setCurrentIndex in
    // OnInitDialog does not start a redraw.
    connect(m_comboLang, &QComboBox::activated, this, [this] { OnSelchangeLang(); });
    resize(660, 760);
}

QWidget* CPrintPreviewDlg::Control(int id) const
{
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

int CPrintPreviewDlg::DoModal()
{
    if (!OnInitDialog())
        return IDCANCEL;
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

bool CPrintPreviewDlg::OnInitDialog()
{
    m_comboLang->setCurrentIndex(g_nReportLang == 1 ? 1 : 0);
    // The height is global and outlives the dialog. Without this reset a second preview on the
    // same screen would find it unchanged, skip the layout and leave the buttons at the top.
    g_nPreviewScreenHeight = 0;
    if (!DrawReportBitmap(PreviewPicturePath()))
        return false;
    LayOutControls();
    return true;
}

void CPrintPreviewDlg::OnSelchangeLang()
{
    const int selection = m_comboLang->currentIndex();
    const int wanted = selection != 0 ? 1 : 0;
    // A flag value other than 1 counts as Chinese, so both sides are reduced to 0 or 1 before they
    // are compared.
    const bool changed = wanted != (g_nReportLang == 1 ? 1 : 0);
    if (changed)
        g_nReportLang = wanted;
    WriteReportLanguage();  // the choice is kept, also when the preview is then cancelled
    if (!changed)
        return;
    if (DrawReportBitmap(PreviewPicturePath()))
        update();
    else
        OnCancel();  // its message has been shown; an old picture would be in the other language
}

void CPrintPreviewDlg::OnOK()
{
    // Printing runs while the dialog is still open. An empty callback is skipped, since calling
    // one would throw.
    if (m_print)
        m_print();
    accept();
    RemoveSkin();
}

void CPrintPreviewDlg::OnCancel()
{
    // The base class is named on purpose: a plain reject() would reach the override below, which
    // calls this method again without end.
    QDialog::reject();
    RemoveSkin();
}

// Qt sends Esc and the close box here, so these ways out also remove the skin.
void CPrintPreviewDlg::reject() { OnCancel(); }

void CPrintPreviewDlg::LayOutControls()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int h = screen ? screen->geometry().height() : 0;
    if (h == g_nPreviewScreenHeight)
        return;
    g_nPreviewScreenHeight = h;
    const PreviewRows rows = PreviewControlRows(h, m_shown.height());
    for (int id : {int(IDOK), int(IDCANCEL)}) {
        QWidget* w = Control(id);
        w->setGeometry(w->x(), rows.top, w->width(), rows.buttonBottom - rows.top);
    }
    // A combo's height is that of its edit; the rest of its span is the drop-down list.
    m_comboLang->move(m_comboLang->x(), rows.top);
    m_comboLang->setMaxVisibleItems(2);
    // The dialog widens to fit the picture but is not made narrower than it already is.
    resize(std::max(width(), m_shown.width()), rows.buttonBottom + kBottomMargin);
}

void CPrintPreviewDlg::paintEvent(QPaintEvent*)
{
    ++m_paints;
    QPainter p(this);
    if (!m_shown.isNull())
        p.drawImage(0, 0, m_shown);
    // Painting must be finished before the layout, which may move the buttons and resize this same
    // widget. After the first layout the call mostly returns at once; it works again when the
    // dialog is on a screen of another height.
    p.end();
    LayOutControls();
}

bool CPrintPreviewDlg::DrawReportBitmap(const QString& path)
{
    // Clearing first means that an early return leaves a null image, which paintEvent skips and
    // the layout counts as height 0.
    m_shown = QImage();
    if (!m_graph)
        return true;  // nothing to show, nothing to refuse
    if (!m_graph->MakeReportPicture(path))
        return false;
    const QImage picture = LoadPicture(path);
    if (picture.isNull()) {
        AfxMessageBox(QString::fromUtf8(kNoBitmapResources));
        return false;
    }
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    PreviewScreen s;
    if (screen) {
        s.widthMm = int(screen->physicalSize().width());
        s.heightPx = screen->geometry().height();
    }
    s.dpiX = logicalDpiX();
    s.dpiY = logicalDpiY();
    // The width is worked out from pixels and logical resolution instead: 1920 pixels at 96 dpi
    // give 508 mm. The lower bound of 1 prevents a division by zero.
    if (s.widthMm <= 0 && screen)  // a screen that does not tell its size
        s.widthMm = int(screen->geometry().width() * 25.4 / std::max(s.dpiX, 1));
    s.largeFonts = LargeFonts();
    const StretchCopy copy = PreviewGeometry(s, picture.size());
    // The room the screen leaves for the picture above the button row, window frame counted.
    const int room = screen ? screen->availableGeometry().height() - kFrameAllowance - kRowGap
                                  - kButtonHeight - kBottomMargin
                            : copy.target.height();
    // With 1040 usable screen pixels the room is 1040 - 40 - 10 - 30 - 20 = 940. No room at all
    // gives an empty size, and the preview then opens without a picture instead of being refused.
    const QSize size = FittedPreviewSize(copy.target.size(), room);
    if (size.isEmpty())
        return true;
    // A shrink by 1.5 or more drops whole rows and columns of pixels without smoothing: the
    // one-pixel grid and alarm lines would vanish.
    m_shown = picture.copy(copy.source).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return true;
}

QSize FittedPreviewSize(QSize drawn, int maxHeight)
{
    // A zero or negative height also leaves here, which keeps the division below from dividing by
    // zero.
    if (drawn.height() <= maxHeight || drawn.height() <= 0)
        return drawn;
    if (maxHeight <= 0)
        return {};
    // A 1200 x 1600 picture with 940 pixels of room becomes 705 x 940. The product is formed in 64
    // bits so that large sizes do not overflow.
    return {int(qint64(drawn.width()) * maxHeight / drawn.height()), maxHeight};
}
