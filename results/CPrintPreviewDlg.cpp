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

bool LargeFonts() { return QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize) >= kLargeFontIconWidth; }

}  // namespace

PreviewRows PreviewControlRows(int screenHeight)
{
    int h = screenHeight;
    if (h > kMaxLayoutHeight)
        h = kMaxLayoutHeight;
    else if (h < kMinLayoutHeight)
        h += kSmallScreenExtra;
    return {h - 130, h - 100, h - 50};
}

CPrintPreviewDlg::CPrintPreviewDlg(DataShow* graph, std::function<void()> print, QWidget* parent)
    : QDialog(parent), m_graph(graph), m_print(std::move(print))
{
    setWindowTitle(QStringLiteral("打印"));
    auto* ok = new QPushButton(QStringLiteral("打印"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setAutoDefault(false);
    m_comboLang = new QComboBox(this);
    m_comboLang->addItems({QStringLiteral("中文"), QStringLiteral("English")});
    m_controls[IDOK] = ok;
    m_controls[IDCANCEL] = cancel;
    m_controls[IDC_LANG] = m_comboLang;
    ok->setGeometry(20, 0, 100, 30);
    cancel->setGeometry(140, 0, 100, 30);
    m_comboLang->setGeometry(260, 0, 120, 30);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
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
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CPrintPreviewDlg::OnInitDialog()
{
    m_comboLang->setCurrentIndex(g_nReportLang == 1 ? 1 : 0);
    g_nPreviewScreenHeight = 0;
    LayOutControls();
}

void CPrintPreviewDlg::OnSelchangeLang()
{
    const int selection = m_comboLang->currentIndex();
    if (selection != 0 && g_nReportLang == 0) {
        g_nReportLang = 1;
        update();
    } else if (selection == 0 && g_nReportLang == 1) {
        g_nReportLang = 0;
        update();
    }
    WriteReportLanguage();  // the choice is kept, also when the preview is then cancelled
}

void CPrintPreviewDlg::OnOK()
{
    if (m_print)
        m_print();
    accept();
    RemoveSkin();
}

void CPrintPreviewDlg::OnCancel()
{
    QDialog::reject();
    RemoveSkin();
}

void CPrintPreviewDlg::reject() { OnCancel(); }

void CPrintPreviewDlg::LayOutControls()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int h = screen ? screen->geometry().height() : 0;
    if (h == g_nPreviewScreenHeight)
        return;
    g_nPreviewScreenHeight = h;
    const PreviewRows rows = PreviewControlRows(h);
    for (int id : {int(IDOK), int(IDCANCEL)}) {
        QWidget* w = Control(id);
        w->setGeometry(w->x(), rows.top, w->width(), rows.buttonBottom - rows.top);
    }
    // A combo's height is that of its edit; the rest of its span is the drop-down list.
    m_comboLang->move(m_comboLang->x(), rows.top);
    m_comboLang->setMaxVisibleItems(2);
    resize(width(), rows.buttonBottom + 20);
}

void CPrintPreviewDlg::paintEvent(QPaintEvent*)
{
    ++m_paints;
    QPainter p(this);
    DrawReportBitmap(p, SettingPath(QString::fromLatin1(kPrintPictureFile)));
    p.end();
    LayOutControls();
}

void CPrintPreviewDlg::DrawReportBitmap(QPainter& p, const QString& path)
{
    if (!m_graph || !m_graph->MakeReportPicture(path))
        return;
    const QImage picture = LoadPicture(path);
    if (picture.isNull()) {
        AfxMessageBox(QString::fromUtf8(kNoBitmapResources));
        return;
    }
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    PreviewScreen s;
    if (screen) {
        s.widthMm = int(screen->physicalSize().width());
        s.heightPx = screen->geometry().height();
    }
    s.dpiX = logicalDpiX();
    s.dpiY = logicalDpiY();
    if (s.widthMm <= 0 && screen)  // a screen that does not tell its size
        s.widthMm = int(screen->geometry().width() * 25.4 / std::max(s.dpiX, 1));
    s.largeFonts = LargeFonts();
    DrawStretchCopy(p, picture, PreviewGeometry(s, picture.size()));
}
