// The whole main window drawn with a loaded sweep run, switched to dBc from its menu: the
// unit labels, the alarm field and the read-out change, the curve's scale is drawn again
// while the alarm line keeps its place (the limit keeps its dBm value). With
// ZOL_DBC_SCREENSHOT=<prefix> the two pictures are saved as <prefix>-dbm.png / -dbc.png.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <cstdlib>

#include "common/Compensation.h"
#include "common/NumberFormat.h"
#include "measure/FormLayout.h"
#include "measure/TimerId.h"
#include "platform/ActionTable.h"
#include "shell/CommandIds.h"
#include "tests/shell/ResultFrameFixture.h"

namespace {

const QColor kAlarmRed(255, 0, 0);

// The row of the curve area holding most of the alarm line's red; -1 when there is none.
int AlarmRow(const QImage& image, const QRect& area)
{
    int best = -1;
    int bestCount = area.width() / 2;  // a line across at least half the plot
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int count = 0;
        for (int x = area.left(); x <= area.right(); ++x)
            count += QColor(image.pixel(x, y)) == kAlarmRed ? 1 : 0;
        if (count > bestCount) {
            bestCount = count;
            best = y;
        }
    }
    return best;
}

// The menu item of a command as the menu bar holds it, searched through every popup.
QAction* MenuItem(QMenuBar* bar, QAction* command)
{
    QList<QMenu*> menus;
    for (QAction* top : bar->actions())
        if (top->menu())
            menus.append(top->menu());
    while (!menus.isEmpty()) {
        QMenu* menu = menus.takeFirst();
        for (QAction* item : menu->actions()) {
            if (item == command)
                return item;
            if (item->menu())
                menus.append(item->menu());
        }
    }
    return nullptr;
}

class DbcShotTest : public ResultFrameTest {
protected:
    QImage Shot()
    {
        CKesmarFormView& v = view();
        v.m_graph.repaint();
        frame().repaint();
        QApplication::processEvents();
        return frame().grab().toImage();
    }
    QRect CurveArea() const
    {
        return {m_view->m_graph.mapTo(m_frame.get(), QPoint(0, 0)), m_view->m_graph.size()};
    }
    QString LabelText(int id) const
    {
        auto* label = qobject_cast<QLabel*>(m_view->Control(id));
        return label ? label->text() : QString();
    }
};

}  // namespace

TEST_F(DbcShotTest, DbcFromTheMenuWithALoadedRun)
{
    putFile("Resolution.ccz", QByteArray::number(LAYOUT_1280X1024));
    putFile("amps_pow_setup.ccz", "0043000430");
    // The file measured with it holds its tone power less it: shown, it stands against 42.5 dBm.
    g_PathLoss = 0.5f;
    g_AlarmLimit = -100.0f;
    view().SetAlarmLevel(g_AlarmLimit);
    frame().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame()));
    view().Timers().Fire(TimerId::LayoutTimer);  // the first layout
    QApplication::processEvents();

    prepareSweepRun();
    const QString path = resultPath("sweep.dat");
    frame().DataSave(path);
    forgetRun();
    frame().CurrentShow(path);
    view().ShowAlarmLevel();
    ASSERT_EQ(g_DbcMode, 0);
    Shot();  // the drawing finds the file's worst point, the read-outs then show it
    view().Timers().Fire(TimerId::ShowValuesTimer);
    view().UpdateData(false);
    const QString dbmReadout = view().m_resultText;
    const double dbmLevel = LeadingDouble(dbmReadout.toLatin1());
    ASSERT_LT(dbmLevel, -0.1) << dbmReadout.toStdString();

    const QImage dbm = Shot();
    const QRect curve = CurveArea();
    ASSERT_GT(curve.width(), 600);
    const int dbmAlarmRow = AlarmRow(dbm, curve);
    ASSERT_GE(dbmAlarmRow, 0);
    EXPECT_TRUE(LabelText(IDC_RESULT_UNIT).startsWith("dBm"));  // the template's own caption
    EXPECT_EQ(view().ControlCaption(IDC_ALARM_LEVEL), "-100.0");

    QAction* item = MenuItem(frame().menuBar(), frame().Actions().Action(ID_DBM_DBC));
    ASSERT_NE(item, nullptr);
    item->trigger();
    ASSERT_EQ(g_DbcMode, 1);
    const QImage dbc = Shot();
    if (const char* prefix = std::getenv("ZOL_DBC_SCREENSHOT")) {
        dbm.save(QString::fromLocal8Bit(prefix) + QStringLiteral("-dbm.png"));
        dbc.save(QString::fromLocal8Bit(prefix) + QStringLiteral("-dbc.png"));
    }

    for (int id : {IDC_RESULT_UNIT, IDC_MARKER1_DBM, IDC_ALARM_UNIT})
        EXPECT_EQ(LabelText(id), "dBc    ") << id;
    EXPECT_EQ(view().ControlCaption(IDC_ALARM_LEVEL), "-142.5");
    EXPECT_EQ(view().ControlCaption(IDC_RESULT), QString::fromStdString(CFormat("%.1f", dbmLevel - 42.5)));
    EXPECT_EQ(AlarmRow(dbc, curve), dbmAlarmRow);  // the same -100 dBm
    // The scale's labels are drawn in dBc: the curve area is not the same picture.
    EXPECT_NE(dbm.copy(curve), dbc.copy(curve));

    item->trigger();
    EXPECT_EQ(g_DbcMode, 0);
    EXPECT_EQ(view().ControlCaption(IDC_RESULT), QString::fromStdString(CFormat("%.1f", dbmLevel)));
    EXPECT_EQ(view().ControlCaption(IDC_ALARM_LEVEL), "-100.0");
    EXPECT_EQ(LabelText(IDC_ALARM_UNIT), "dBm    ");
}
