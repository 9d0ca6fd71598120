// Every skin load and removal leaves the panel as its first layout made it: each control keeps
// its font and its place, after the print preview, after the report-language dialog and after
// a skin command, whichever skin is on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>

#include "common/FilesAndPaths.h"
#include "common/ShellSettings.h"
#include "common/ShellTypes.h"
#include "platform/ActionTable.h"
#include "platform/Skin.h"
#include "results/CPrintPreviewDlg.h"
#include "results/CReportLangDlg.h"
#include "shell/CommandIds.h"
#include "tests/shell/FrameFixture.h"
#include "tests/support/WaitFor.h"

namespace {

struct ControlLook {
    QFont font;
    QRect geometry;
    bool operator==(const ControlLook&) const = default;
};

using PanelLook = std::map<QString, ControlLook>;

// Every control of the panel, by its class and its id (Qt's inner parts of them aside).
PanelLook LookOf(QWidget& view)
{
    PanelLook look;
    for (QWidget* child : view.findChildren<QWidget*>()) {
        bool isId = false;
        child->objectName().toInt(&isId);
        if (isId)
            look[QStringLiteral("%1 %2").arg(QString::fromLatin1(child->metaObject()->className()),
                                             child->objectName())] = {child->font(), child->geometry()};
    }
    return look;
}

std::vector<std::string> Differences(const PanelLook& first, const PanelLook& now)
{
    std::vector<std::string> out;
    for (const auto& [name, look] : first) {
        const auto found = now.find(name);
        if (found == now.end())
            out.push_back(name.toStdString() + " is gone");
        else if (!(found->second == look))
            out.push_back(QStringLiteral("%1: %2 at %3 px, %4 wide; was %5 at %6 px, %7 wide")
                              .arg(name, found->second.font.family())
                              .arg(found->second.font.pixelSize())
                              .arg(found->second.geometry.width())
                              .arg(look.font.family())
                              .arg(look.font.pixelSize())
                              .arg(look.geometry.width())
                              .toStdString());
    }
    return out;
}

// Ends the next modal dialog of type `Dialog` from inside its loop.
template <typename Dialog>
void EndNextModal(const std::function<void(Dialog&)>& end)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, end] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            end(*dialog);
        }
    });
    poll->start();
}

class SkinFontsTest : public FrameTestCase {
protected:
    void SetUp() override
    {
        FrameTestCase::SetUp();
        // The installation's skins, loaded as the start-up loads them: before the frame.
        for (const char* name : {"XPCorona.ssk", "Minimized.ssk", "SoftCrystal.ssk"})
            QFile::copy(QStringLiteral(ZOL_SKINS_DIR "/") + QString::fromLatin1(name),
                        SettingPath(QString::fromLatin1(name)));
        ASSERT_TRUE(InitializeSkin(SkinPath(SKIN_START)));
        CreateFrame().show();
        // The first layout is the layout timer's: the curve has its width once it ran.
        ASSERT_TRUE(WaitFor([this] { return m_frame->GetActiveView()->Control(IDC_GRAPH)->width() != 0; }));
        Settle();
    }
    void TearDown() override
    {
        ExitSkin();
        FrameTestCase::TearDown();
    }
    QWidget& View() { return *m_frame->GetActiveView(); }
    void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
};

}  // namespace

TEST_F(SkinFontsTest, EveryReloadAndRemovalKeepsTheFirstLayoutsFontsAndPlaces)
{
    const PanelLook first = LookOf(View());
    ASSERT_GT(first.size(), 100u);
    const struct {
        const char* name;
        std::function<void(CMainFrame&)> act;
    } paths[] = {
        {"print preview cancelled",
         [](CMainFrame& frame) {
             EndNextModal<CPrintPreviewDlg>([](CPrintPreviewDlg& d) { d.OnCancel(); });
             frame.Actions().Trigger(ID_PRINT_PREVIEW);
         }},
        {"report language OK",
         [](CMainFrame& frame) {
             EndNextModal<CReportLangDlg>([](CReportLangDlg& d) { d.OnOK(); });
             frame.Actions().Trigger(ID_REPORT_LANGUAGE);
         }},
        {"skin removed, then reloaded", [](CMainFrame& frame) { RemoveSkin(); LoadSkin(SkinPath(frame.m_skin)); }},
        {"vivid", [](CMainFrame& frame) { frame.Actions().Trigger(ID_SKIN_VIVID); }},
        {"blue-grey", [](CMainFrame& frame) { frame.Actions().Trigger(ID_SKIN_BLUEGRAY); }},
        {"dynamic", [](CMainFrame& frame) { frame.Actions().Trigger(ID_SKIN_DYNAMIC); }},
    };
    // Each skin command switches skins; the dialogs then reload whichever is on.
    for (int round = 0; round < 2; ++round) {
        for (const auto& path : paths) {
            path.act(*m_frame);
            Settle();
            for (const std::string& fault : Differences(first, LookOf(View())))
                ADD_FAILURE() << path.name << " (round " << round << ", skin " << m_frame->m_skin << "): " << fault;
        }
    }
}
