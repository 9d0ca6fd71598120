// The dialog's data exchange, in the order of its fields.
#include "mixcalc/CMixCalcDlg.h"
#include "mixcalc/FieldExchange.h"

namespace {

constexpr float kLowestRangeMhz = 0.0f;
constexpr float kHighestRangeMhz = 100000.0f;
// Carriers c1, c10, c11 and c12 come first, then c2 to c9; c13 to c15 follow the result boxes.
constexpr int kLeadingCarriers[] = {0, 9, 10, 11, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr int kTrailingCarriers[] = {12, 13, 14};

}  // namespace

bool CMixCalcDlg::UpdateData(bool saveAndValidate)
{
    FieldExchange dx([this](int id) { return Control(id); }, saveAndValidate, this);
    DoDataExchange(dx);
    return !dx.Failed();
}

void CMixCalcDlg::DoDataExchange(FieldExchange& dx)
{
    for (int k : kLeadingCarriers)
        dx.Float(kCarrierIds[k], m_fCarrier[k]);
    dx.Float(IDC_TARGET_IM, m_fTargetIm);
    dx.Text(IDC_COMBOS, m_strCombos);
    dx.Text(IDC_IM_LIST, m_strImList);
    for (int k : kTrailingCarriers)
        dx.Float(kCarrierIds[k], m_fCarrier[k]);
    dx.Float(IDC_IM_FROM, m_fImFrom);
    dx.FloatRange(IDC_IM_FROM, m_fImFrom, kLowestRangeMhz, kHighestRangeMhz);
    dx.Float(IDC_IM_TO, m_fImTo);
    dx.FloatRange(IDC_IM_TO, m_fImTo, kLowestRangeMhz, kHighestRangeMhz);
    dx.Text(IDC_HIST_FROM, m_strHistFrom);
    dx.Text(IDC_HIST_TO, m_strHistTo);
}
