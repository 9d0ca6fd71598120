// The marker panel's buttons and edits, and the dragging of a marker with the mouse on the
// view (the curve control turns the dragged place into the marker's frequency or time).
#include <QAbstractButton>
#include <QLineEdit>

#include <algorithm>

#include "common/DisplaySettings.h"
#include "measure/CKesmarFormView.h"
#include "measure/FormPictures.h"
#include "measure/MarkerPanel.h"
#include "measure/PanelState.h"

namespace {

constexpr int kPictureMarkerOn = 209;
constexpr int kPictureMarkerOff = 210;
constexpr int kMarkerHitSize = 20;  // a marker's label catches the mouse over 20 x 20 pixels

struct MarkerControls {
    int boxes[3];  // worst, up, down
    int freq;
    int level;
};
constexpr MarkerControls kMarkerControls[kMarkerCount] = {
    {{IDC_MARKER1_WORST, IDC_MARKER1_UP, IDC_MARKER1_DOWN}, IDC_MARKER1_FREQ, IDC_MARKER1_LEVEL},
    {{IDC_MARKER2_WORST, IDC_MARKER2_UP, IDC_MARKER2_DOWN}, IDC_MARKER2_FREQ, IDC_MARKER2_LEVEL},
    {{IDC_MARKER3_WORST, IDC_MARKER3_UP, IDC_MARKER3_DOWN}, IDC_MARKER3_FREQ, IDC_MARKER3_LEVEL},
};

void ShowSwitchPicture(CKesmarFormView& view, const PanelMarker& pm)
{
    if (auto* button = dynamic_cast<PictureButton*>(view.Control(pm.onOffId)))
        button->SetPicture(pm.record.mode != 0 ? kPictureMarkerOn : kPictureMarkerOff);
}

// A source box or the frequency edit changed: the marker's levels are found anew.
void RestartMarker(CKesmarFormView& view, int marker)
{
    view.UpdateData(true);
    PanelMarker pm = PanelMarkerOf(view, marker);
    pm.clear = 1;
    pm.levelText.clear();
    pm.record.upLevelText.clear();
    pm.record.downLevelText.clear();
    view.UpdateData(false);
    g_nMarkerRefresh = kMarkerRefreshNow;
}

bool Hits(const MarkerPosition& pos, QPoint p)
{
    return p.x() >= pos.x && p.x() <= pos.x + kMarkerHitSize && p.y() >= pos.y &&
           p.y() <= pos.y + kMarkerHitSize;
}

}  // namespace

void CKesmarFormView::ConnectMarkerHandlers()
{
    for (int k = 0; k < kMarkerCount; ++k) {
        const MarkerControls& c = kMarkerControls[k];
        for (int id : c.boxes) {
            if (auto* box = qobject_cast<QAbstractButton*>(Control(id)))
                connect(box, &QAbstractButton::clicked, this, [this, k] { OnMarkerSource(k); });
        }
        if (auto* edit = qobject_cast<QLineEdit*>(Control(c.freq)))
            connect(edit, &QLineEdit::textChanged, this, [this, k] { OnUpdateMarkerFreq(k); });
        if (auto* edit = qobject_cast<QLineEdit*>(Control(c.level)))
            connect(edit, &QLineEdit::textChanged, this, [this] { OnMarkerEditChanged(); });
        const PanelMarker pm = PanelMarkerOf(*this, k);
        if (auto* button = qobject_cast<QAbstractButton*>(Control(pm.onOffId)))
            connect(button, &QAbstractButton::clicked, this, [this, k] { OnMarkerOnOff(k); });
        ShowSwitchPicture(*this, pm);
    }
}

void CKesmarFormView::OnMarkerSource(int marker) { RestartMarker(*this, marker); }

// The frequency edit's update; its text change (which only asks for a refresh) comes with it.
void CKesmarFormView::OnUpdateMarkerFreq(int marker) { RestartMarker(*this, marker); }

void CKesmarFormView::OnMarkerOnOff(int marker)
{
    PanelMarker pm = PanelMarkerOf(*this, marker);
    if (pm.record.mode != 0) {
        pm.record.mode = 0;
    } else {
        pm.record.mode = 1;
        pm.clear = 1;
        pm.levelText.clear();
        pm.record.upLevelText.clear();
        pm.record.downLevelText.clear();
        UpdateData(false);
    }
    ShowSwitchPicture(*this, pm);
    g_nMarkerRefresh = kMarkerRefreshNow;
}

void CKesmarFormView::OnMarkerEditChanged() { g_nMarkerRefresh = kMarkerRefreshNow; }

// ---- dragging ----

void CKesmarFormView::OnLButtonDown(QPoint point)
{
    if (g_nYRangeRepeat != YREPEAT_NONE) {
        g_nYRangeRepeat = YREPEAT_NONE;
        m_timers.KillTimer(TimerId::YRangeRepeatTimer);
    }
    // The labels are placed in the curve control's pixels.
    const QPoint p = m_graph.mapFrom(this, point);
    int hit = -1;
    for (int k = 0; k < kMarkerCount && hit < 0; ++k) {
        const CurveMarker& m = Marker(k);
        if (m.mode != 0 && Hits(m.pos, p))
            hit = k;
    }
    for (int k = 0; k < kMarkerCount; ++k)
        Marker(k).drag = k == hit ? 1 : 0;
    if (hit >= 0) {
        PanelMarker pm = PanelMarkerOf(*this, hit);
        pm.worst = 0;
        if (pm.curve == MARKER_CURVE_DOWN) {
            pm.up = 0;
            pm.down = 1;
        } else if (pm.curve == MARKER_CURVE_UP) {
            pm.up = 1;
            pm.down = 0;
        }
    }
    UpdateData(false);
}

void CKesmarFormView::OnMouseMove(QPoint point)
{
    for (int k = 0; k < kMarkerCount; ++k) {
        CurveMarker& m = Marker(k);
        if (m.drag == 0)
            continue;
        // Kept on the plot, so that the dragged place always names a point of the axis.
        QPoint p = m_graph.mapFrom(this, point);
        const GdiRect& plot = m_graph.Renderer().PlotRect();
        if (plot.width() > 0 && plot.height() > 0) {
            p.setX(std::clamp(p.x(), plot.left, plot.right - 1));
            p.setY(std::clamp(p.y(), plot.top, plot.bottom - 1));
        }
        m.pos.x = p.x();
        m.pos.y = p.y();
        break;
    }
    m_graph.update();
}

void CKesmarFormView::OnLButtonUp()
{
    for (int k = 0; k < kMarkerCount; ++k) {
        if (Marker(k).drag != 0) {
            Marker(k).drag = 0;
            break;
        }
    }
}
