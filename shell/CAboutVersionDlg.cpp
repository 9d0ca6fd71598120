/*
 * Builds the About box and switches its version label between a short and a full text. The
 * constructor puts the full text into the label, and the first DoDataExchange reads it back and
 * derives the short one. After that a click flips m_bFullShown and runs the exchange again, which
 * only rewrites the label.
 */
#include "shell/CAboutVersionDlg.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/Translate.h"
#include "platform/WinTypes.h"

namespace {

constexpr const char* kVersionText = "ZOL 版本 4.7.0.25.2";
constexpr const char* kSecondLine = "无源互调分析仪控制程序";
constexpr int kIconSize = 32;

}  // namespace

QString AboutVersionText() { return Tr(kVersionText); }

CAboutVersionDlg::CAboutVersionDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Tr("关于 ZOL"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* icon = new QLabel(this);
    // Without an application icon the style's computer icon fills the place.
    const QIcon mainIcon = QApplication::windowIcon().isNull()
                               ? style()->standardIcon(QStyle::SP_ComputerIcon)
                               : QApplication::windowIcon();
    icon->setPixmap(mainIcon.pixmap(kIconSize, kIconSize));
    top->addWidget(icon);
    auto* lines = new QVBoxLayout;
    m_versionLabel = new QLabel(AboutVersionText(), this);
    m_versionLabel->setObjectName(QString::number(IDC_VERSION));
    m_versionLabel->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so the dialog watches the label's events itself.
    m_versionLabel->installEventFilter(this);
    lines->addWidget(m_versionLabel);
    lines->addWidget(new QLabel(Tr(kSecondLine), this));
    top->addLayout(lines);
    top->addStretch();
    layout->addLayout(top);
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* ok = new QPushButton(Tr("确定"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(ok);
    layout->addLayout(row);
    // Must come after the label exists: it reads the label's text and replaces it with the short
    // form.
    DoDataExchange();
}

int CAboutVersionDlg::DoModal() { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }

void CAboutVersionDlg::DoDataExchange()
{
    // Read only once, because later the label may hold the short text, which would then be cut
    // again.
    if (m_strVersion.isEmpty()) {
        m_strVersion = m_versionLabel->text();
        if (!m_strVersion.isEmpty()) {
            const qsizetype dot = m_strVersion.lastIndexOf(QLatin1Char('.'));
            m_strShortVersion = dot < 0 ? QString() : m_strVersion.left(dot);
        }
    }
    m_versionLabel->setText(m_bFullShown ? m_strVersion : m_strShortVersion);
}

void CAboutVersionDlg::OnVersionClick()
{
    m_bFullShown = m_bFullShown ? 0 : 1;
    DoDataExchange();
}

bool CAboutVersionDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Any mouse button counts, and the release is consumed here so that the label does not handle
    // it too.
    if (watched == m_versionLabel && event->type() == QEvent::MouseButtonRelease) {
        OnVersionClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
