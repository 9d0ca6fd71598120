// The colours of the panel's edits and, with the PIM read-out, the arming of the alarm beeps.
// They are decided each time an edit is drawn, from the members it shows.
#include <QWidget>

#include "common/DisplaySettings.h"
#include "common/FilesAndPaths.h"
#include "measure/CKesmarFormView.h"

namespace {

const QString kNoBandText = QStringLiteral("没有选择频带");

QString ColourSheet(const QWidget& control, const EditColours& colours)
{
    return QStringLiteral("%1 { color: %2; background-color: %3; }")
        .arg(QString::fromLatin1(control.metaObject()->className()),
             colours.text.name(), colours.background.name());
}

// A control's own style sheet wins over the skin's, as the colours of the original panel did.
void ApplyColours(QWidget* control, const EditColours& colours)
{
    if (!control)
        return;
    const QString sheet = ColourSheet(*control, colours);
    if (control->styleSheet() != sheet)
        control->setStyleSheet(sheet);
}

}  // namespace

PanelColourState CKesmarFormView::ColourState() const
{
    PanelColourState state;
    state.noBandSelected = m_Band_sel == kNoBandText;
    state.readout = ClassifyReadout(TextNumber(m_resultText), AlarmLevel(),
                                    g_bWarningOn == 0, g_DbcMode == 1, g_DbcReference);
    state.stripSelected = g_nStripSelected;
    return state;
}

std::optional<EditColours> CKesmarFormView::OnCtlColor(int id)
{
    const PanelColourState state = ColourState();
    if (id == IDC_RESULT) {
        // Re-armed at every drawing of the read-out: the beeps go on while the value stays.
        const BeepArming beeps = ArmBeeps(state.readout);
        g_nBeepCount16 = beeps.count16;
        g_nBeepCount17 = beeps.count17;
        g_nBeepCount28 = beeps.count28;
    }
    const std::optional<EditColours> colours = PanelEditColours(id, state);
    if (colours)
        ApplyColours(Control(id), *colours);
    return colours;
}

void CKesmarFormView::ApplyPanelColours()
{
    const PanelColourState state = ColourState();
    for (int id : ColouredEditIds()) {
        if (const std::optional<EditColours> colours = PanelEditColours(id, state))
            ApplyColours(Control(id), *colours);
    }
}
