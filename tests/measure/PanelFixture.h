#pragma once
// The form view with every record its panel handlers read back at the program-start values,
// and helpers that lay out a sweep axis and store curves in the curve control.
#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "common/Calibration.h"
#include "common/ExternalReceiver.h"
#include "common/MeasurementSetup.h"
#include "common/RunResults.h"
#include "measure/PanelState.h"
#include "tests/measure/FormViewFixture.h"

class PanelTest : public FormViewTest {
protected:
    void SetUp() override
    {
        FormViewTest::SetUp();
        ResetPanelState();
        ResetRunResults();
        ResetExternalReceiver();
        ResetMeasurementSetup();
        ResetCalibration();
    }

    static QAbstractButton* Button(CKesmarFormView& view, int id)
    {
        return qobject_cast<QAbstractButton*>(view.Control(id));
    }
    static QString Label(CKesmarFormView& view, int id)
    {
        auto* label = qobject_cast<QLabel*>(view.Control(id));
        return label ? label->text() : QString();
    }
    static void SetRunning(CKesmarFormView& view, bool running)
    {
        view.m_btnStartStop->setText(running ? QStringLiteral("停止测量")
                                             : QStringLiteral("启动测量"));
    }

    // A sweep axis of n IM frequencies from `first` MHz; the down sweep runs the other way,
    // so down point j lies at axis entry n - 1 - j.
    static void MakeSweepAxis(int n, float first = 1800.0f, float stepMHz = 1.0f)
    {
        ClearSweepTables();
        for (int i = 0; i < n; ++i) {
            fimStd[i] = first + float(i) * stepMHz;
            fimSWeepStdPoint[i] = i;
            g_nSweepStdPointDown[i] = n - 1 - i;
        }
        step = stepMHz;
        fimSize = 2.0f;  // above 0.9: sweep data
    }

    static float* StoredRow(CKesmarFormView& view, CurveStore::Table table, int group)
    {
        return view.m_graph.Store().Row(table, group);
    }
};
