#pragma once
// A curve display with a view-like host for the report tests: the records at their initial
// values, scripted message boxes and file dialogs, a sweep of 40 points on the curve.
#include "tests/results/CurveFixture.h"

#include "common/FilesAndPaths.h"
#include "common/ReportTexts.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "results/CurveHost.h"
#include "results/DataShow.h"

class ReportHost : public CurveHost {
public:
    int SelectedBand() const override { return 4; }
    bool RunIdle() const override { return true; }
    QString WorstLevelText() const override { return texts.worstLevel; }
    ReportViewTexts ReportView() const override { return texts; }
    ReportViewTexts texts;
};

class ReportFixture : public CurveFixture {
protected:
    void SetUp() override
    {
        CurveFixture::SetUp();
        ResetFilesAndPaths();
        ResetReportTexts();
        MessageBoxScript::Begin();
        FileDialogScript::Begin();
        m_graph.resize(800, 500);
        m_graph.SetHost(&m_host);
        m_host.texts.worstFreq = QStringLiteral("1810.0");
        m_host.texts.worstLevel = QStringLiteral("-101.5");
    }
    void TearDown() override
    {
        m_graph.SetHost(nullptr);
        FileDialogScript::End();
        MessageBoxScript::End();
        CurveFixture::TearDown();
    }

    // A stored sweep run as the loading leaves it: 40 points, the report texts filled.
    void prepareSweepRun()
    {
        MakeSweepAxis(40, 1790.0f);
        FillUp(0, 39, -120.0f);
        FillUp(10, 12, -101.5f);
        FillDown(0, 39, -125.0f);
        finish_swp_tms = 0;
        g_nMeasMode = 2;
        g_bShowingFile = 1;
        SetReportLabels();
        g_strReport[12] = QStringLiteral("DCS/QX-1300/00042");
        g_strReport[13] = QStringLiteral("IM3");
        g_strReport[14] = QStringLiteral("反射模式");
        g_strReport[15] = QStringLiteral("扫频模式");
        g_strReport[17] = QStringLiteral("43.0dBm        43.0dBm");
        g_strReport[18] = QStringLiteral("1805.0MHz      1880.0MHz");
        g_strReport[19] = QStringLiteral("1805.0MHz      1850.0MHz");
        g_strReport[20] = QStringLiteral("1815.0MHz      1880.0MHz");
        g_strReport[22] = QStringLiteral("2026-12-15 10:30");
        m_graph.LoadSweepIntoCurves();
    }

    ReportHost m_host;
    DataShow m_graph;
};
