// The view's side of showing a loaded result: its unit labels, read-outs and serial line.
#include "shell/ShownResult.h"

#include <QLabel>

#include "common/DisplaySettings.h"
#include "common/NumberFormat.h"
#include "common/RunResults.h"
#include "common/SettingFiles.h"
#include "measure/CKesmarFormView.h"

void ShowUnitLabels(CKesmarFormView& view, bool dbc)
{
    const QString text = dbc ? QStringLiteral("dBc    ") : QStringLiteral("dBm    ");
    for (int id : {IDC_RESULT_UNIT, IDC_MARKER1_DBM, IDC_MARKER2_DBM, IDC_MARKER3_DBM, IDC_ALARM_UNIT})
        if (auto* label = qobject_cast<QLabel*>(view.Control(id)))
            label->setText(text);
}

void ShowSerialField(CKesmarFormView& view, bool shown)
{
    g_bShowSerialNo = shown ? 1 : 0;
    for (int id : {IDC_DUT_SERIAL_LABEL, IDC_DUT_SERIAL})
        if (QWidget* control = view.Control(id))
            control->setHidden(!shown);
}

void ShiftReadout(QString& text, float delta)
{
    const double value = LeadingDouble(text.toLatin1());
    if (value < -0.1)
        text = QString::fromStdString(CFormat("%.1f", value + double(delta)));
}

void ShiftViewReadouts(CKesmarFormView& view, float delta)
{
    ShiftReadout(view.m_worstLevelText, delta);
    ShiftReadout(view.m_resultText, delta);
    // The curve's worst-value line, when it holds a level (a shown file's name stays).
    bool level = false;
    g_strWorstValue.toDouble(&level);
    if (level)
        ShiftReadout(g_strWorstValue, delta);
    view.UpdateData(false);
}
