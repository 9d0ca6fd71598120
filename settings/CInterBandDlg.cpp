#include "settings/CInterBandDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

#include "common/Compensation.h"
#include "common/InterBandSetup.h"
#include "common/MeasurementSetup.h"
#include "common/ShellTypes.h"
#include "platform/DataExchange.h"
#include "platform/MessageBoxes.h"
#include "platform/Translate.h"
#include "platform/WinTypes.h"

namespace {

constexpr char kCaption[] = "频带间互调测量";
constexpr char kNoRxBandText[] = "没有选择频带";
constexpr char kInvalidText[] = "无效值(已超出频带范围)，重新输入";
constexpr char kNoOrderText[] = "请选择 IM";
constexpr char kConfirmText[] = "请确认你的设置适用于当前硬件设备！";
// Only these bands have inter-band rules; the run start refuses every other band, so the
// dialog says so instead of storing a set-up that cannot run.
constexpr char kNoRulesText[] = "频带间互调测试只适用于 AMPS、EGSM 和 DCS 频带";
// The IM order field's texts, one per order: each a whole text with its own translation.
constexpr const char* kInterBandLabels[] = {"频带间 IM2", "频带间 IM3", "频带间 IM4", "频带间 IM5"};
constexpr char kDcs1800[] = "DCS 1800";
constexpr char kPcs1900[] = "PCS 1900";
constexpr char kUmts2100[] = "UMTS 2100";
constexpr float kMinStepMhz = 0.1f;
constexpr int kOrderIds[] = {CInterBandDlg::IDC_IM2, CInterBandDlg::IDC_IM3, CInterBandDlg::IDC_IM4,
                             CInterBandDlg::IDC_IM5};

// The bands with inter-band rules: the carrier band their tones must lie in (limits
// inclusive), their receive band (EGSM's may be chosen, its other one being "UMTS 2100") and
// the two orders they measure; the other two order boxes are cleared and not offered.
struct BandRule {
    int band;
    float low, high;
    const char* rxBand;
    bool rxChoosable;
    int firstOrder, secondOrder;
};
constexpr BandRule kBandRules[] = {
    {BAND_AMPS, 869.0f, 894.0f, kDcs1800, false, 2, 4},
    {BAND_EGSM, 925.0f, 960.0f, kPcs1900, true, 2, 4},
    {BAND_DCS, 1805.0f, 1880.0f, kUmts2100, false, 3, 5},
};

const BandRule* FindBandRule(int band)
{
    for (const BandRule& row : kBandRules)
        if (row.band == band)
            return &row;
    return nullptr;
}

// The defaults by band, receive band and order. A row applies to its band when its receive
// band is the one chosen (nullptr: any other) and its first order is ticked or not. The fixed
// pair is replaced when m·f1 - n·f2 of the current pair falls outside [low, high] (always
// when `always`); the sweep fields are set in every case, the step never.
struct DefaultRow {
    int band;
    const char* rxBand;  // nullptr: any receive band not named by an earlier row of the band
    bool firstOrder;     // the band's first order ticked (IM2, or IM3 on DCS); false: otherwise
    bool always;         // no test: the fixed pair is always replaced
    int m, n;            // the tested product m·f1 - n·f2
    float low, high;
    float fixF1, fixF2;
    float startF1, stopF1, swpFixF2;  // f1 sweeps with f2 held
    float startF2, stopF2, swpFixF1;  // f2 sweeps downward with f1 held
};
constexpr DefaultRow kDefaultRows[] = {
    {BAND_AMPS, nullptr, true, false, 1, -1, 1710, 1785, 869, 894, 869, 891, 894, 894, 869, 869},
    {BAND_AMPS, nullptr, false, false, 3, 1, 1710, 1785, 869, 894, 869, 893, 894, 894, 869, 869},
    {BAND_EGSM, kPcs1900, true, false, 1, -1, 1850, 1880, 925, 940, 925, 940, 940, 935, 925, 945},
    {BAND_EGSM, kPcs1900, false, false, 3, 1, 1850, 1880, 940, 960, 937, 946, 960, 960, 940, 940},
    {BAND_EGSM, nullptr, true, true, 1, -1, 0, 0, 960, 960, 960, 960, 960, 960, 960, 960},
    {BAND_EGSM, nullptr, false, false, 3, 1, 1920, 2060, 960, 925, 949, 960, 925, 960, 925, 960},
    {BAND_DCS, nullptr, true, false, 2, 1, 1920, 2060, 1880, 1805, 1863, 1880, 1805, 1840, 1805,
     1880},
    {BAND_DCS, nullptr, false, false, 3, 2, 1920, 2060, 1880, 1805, 1844, 1880, 1805, 1860, 1805,
     1880},
};

const DefaultRow* FindDefaultRow(int band, const QString& rxBand, bool firstOrder)
{
    for (const DefaultRow& row : kDefaultRows) {
        if (row.band != band || row.firstOrder != firstOrder)
            continue;
        if (!row.rxBand || rxBand == QLatin1String(row.rxBand))
            return &row;
    }
    return nullptr;
}

// Rounded to 0.1 MHz: the tenths cut, one more when the part cut off is half a tenth or
// more. Worked in single precision, as the value was typed, so that 880.05 gives 880.1.
float RoundToTenth(float value)
{
    const float tenths = value * 10.0f;
    int whole = static_cast<int>(tenths);
    if (tenths - static_cast<float>(whole) >= 0.5f)
        ++whole;
    return static_cast<float>(whole) / 10.0f;
}

// The frame's IM order of an order label: "IM3" 1 .. "IM11" 5, anything else none.
int ImTypeOfLabel(const QString& label)
{
    const struct {
        const char* label;
        int imType;
    } labels[] = {{"IM3", IMTYPE_IM3},
                  {"IM5", IMTYPE_IM5},
                  {"IM7", IMTYPE_IM7},
                  {"IM9", IMTYPE_IM9},
                  {"IM11", IMTYPE_IM11}};
    for (const auto& row : labels)
        if (label == QLatin1String(row.label))
            return row.imType;
    return IMTYPE_NONE;
}

QString Message(const char* text) { return QString::fromUtf8(text); }

// Room for the text as the edition shows it, which may be wider than the Chinese one.
void MakeRoomForShownText(QWidget* widget, const QString& text, int margin = 0)
{
    const int shown = widget->fontMetrics().horizontalAdvance(Tr(text)) + margin;
    widget->setMinimumWidth(std::max(widget->minimumSizeHint().width(), shown));
}

}  // namespace

CInterBandDlg::CInterBandDlg(InterBandDialogHost host, QWidget* parent)
    : SmallDialog(kCaption, parent),
      m_strImLabel(host.imLabelBefore),
      m_bIm2(g_bInterIm2),
      m_bIm3(g_bInterIm3),
      m_bIm4(g_bInterIm4),
      m_bIm5(g_bInterIm5),
      m_strRxBand(g_strInterBandRx),
      m_host(std::move(host))
{
    auto* top = static_cast<QVBoxLayout*>(layout());

    auto* orders = new QHBoxLayout;
    for (int order = 2; order <= 5; ++order) {
        auto* box = new QCheckBox(QStringLiteral("IM%1").arg(order), this);
        Register(kOrderIds[order - 2], box);
        orders->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this, order] { OnImClicked(order); });
    }
    orders->addStretch(1);
    top->addLayout(orders);

    auto* rxRow = new QHBoxLayout;
    auto* combo = new QComboBox(this);
    combo->addItems({QString::fromLatin1(kPcs1900), QString::fromLatin1(kUmts2100)});
    Register(IDC_RX_BAND, combo);
    auto* rxLabel = new QLabel(QStringLiteral("接收频带："), this);
    MakeRoomForShownText(rxLabel, rxLabel->text());
    rxLabel->setBuddy(combo);
    rxRow->addWidget(rxLabel);
    rxRow->addWidget(combo, 1);
    top->addLayout(rxRow);
    connect(combo, &QComboBox::currentIndexChanged, this, [this] { OnSelchangeRxBand(); });

    // A group of edits in columns of label, edit and "MHz".
    const auto addGroup = [this, top](const QString& title) {
        auto* group = new QGroupBox(title, this);
        auto* grid = new QGridLayout(group);
        grid->setColumnMinimumWidth(3, 16);  // between the f1 and the f2 column
        top->addWidget(group);
        return grid;
    };
    const auto addEdit = [this](QGridLayout* grid, int row, int column, int id,
                                const QString& label) {
        auto* edit = new QLineEdit(this);
        Register(id, edit);
        auto* text = new QLabel(label, this);
        MakeRoomForShownText(text, label);
        text->setBuddy(edit);
        const int first = 4 * column;  // label, edit, unit, and a gap before the next column
        grid->addWidget(text, row, first);
        grid->addWidget(edit, row, first + 1);
        grid->addWidget(new QLabel(QStringLiteral("MHz"), this), row, first + 2);
    };
    QGridLayout* fixed = addGroup(QStringLiteral("点频模式设置"));
    addEdit(fixed, 0, 0, IDC_FIX_F1, QStringLiteral("固定 f1:"));
    addEdit(fixed, 0, 1, IDC_FIX_F2, QStringLiteral("固定 f2:"));
    QGridLayout* sweep = addGroup(QStringLiteral("扫描模式"));
    addEdit(sweep, 0, 0, IDC_START_F1, QStringLiteral("起始 f1:"));
    addEdit(sweep, 1, 0, IDC_STOP_F1, QStringLiteral("终止 f1:"));
    addEdit(sweep, 2, 0, IDC_SWP_FIX_F2, QStringLiteral("固定 f2:"));
    addEdit(sweep, 0, 1, IDC_START_F2, QStringLiteral("起始 f2:"));
    addEdit(sweep, 1, 1, IDC_STOP_F2, QStringLiteral("终止 f2:"));
    addEdit(sweep, 2, 1, IDC_SWP_FIX_F1, QStringLiteral("固定 f1:"));
    addEdit(sweep, 3, 0, IDC_STEP, QStringLiteral("频率步进："));

    constexpr int kButtonMargin = 24;
    for (QPushButton* button :
         {AddButton(IDOK, QStringLiteral("开启频带间互调测试"), [this] { OnOK(); }, true),
          AddButton(IDC_CLOSE_INTER_BAND, QStringLiteral("关闭频带间互调测试"),
                    [this] { OnCloseInterBand(); })})
        MakeRoomForShownText(button, button->text(), kButtonMargin);
}

QComboBox* CInterBandDlg::RxCombo() const { return qobject_cast<QComboBox*>(Control(IDC_RX_BAND)); }

int* CInterBandDlg::OrderBox(int order)
{
    switch (order) {
    case 2:
        return &m_bIm2;
    case 3:
        return &m_bIm3;
    case 4:
        return &m_bIm4;
    default:
        return &m_bIm5;
    }
}

void CInterBandDlg::DoDataExchange(DataExchange& dx)
{
    dx.Check(IDC_IM2, m_bIm2);
    dx.Check(IDC_IM3, m_bIm3);
    dx.Check(IDC_IM4, m_bIm4);
    dx.Check(IDC_IM5, m_bIm5);
    if (QComboBox* combo = RxCombo()) {
        if (dx.Saving()) {
            m_strRxBand = combo->currentText();
        } else {
            // A receive band not in the list shows as none chosen.
            const QSignalBlocker quiet(combo);
            combo->setCurrentIndex(combo->findText(m_strRxBand));
        }
    }
    dx.Float(IDC_FIX_F1, m_fFixF1);
    dx.Float(IDC_FIX_F2, m_fFixF2);
    dx.Float(IDC_START_F1, m_fStartF1);
    dx.Float(IDC_START_F2, m_fStartF2);
    dx.Float(IDC_STEP, m_fStep);
    dx.Float(IDC_STOP_F1, m_fStopF1);
    dx.Float(IDC_STOP_F2, m_fStopF2);
    dx.Float(IDC_SWP_FIX_F1, m_fSwpFixF1);
    dx.Float(IDC_SWP_FIX_F2, m_fSwpFixF2);
}

void CInterBandDlg::OnInitDialog()
{
    if (const BandRule* rule = FindBandRule(m_host.band)) {
        QComboBox* combo = RxCombo();
        const QString rxBand = QString::fromLatin1(rule->rxBand);
        if (combo->findText(rxBand) < 0) {
            // AMPS's receive band is not in the list the other bands choose from.
            const QSignalBlocker quiet(combo);
            combo->insertItem(0, rxBand);
        }
        if (!rule->rxChoosable || combo->findText(m_strRxBand) < 0)
            m_strRxBand = rxBand;
        EnableControl(IDC_RX_BAND, rule->rxChoosable);
        for (int order = 2; order <= 5; ++order) {
            if (order == rule->firstOrder || order == rule->secondOrder)
                continue;
            *OrderBox(order) = 0;
            EnableControl(kOrderIds[order - 2], false);
        }
        if (!*OrderBox(rule->firstOrder) && !*OrderBox(rule->secondOrder))
            *OrderBox(rule->firstOrder) = 1;
    } else {
        // No inter-band rules: IM5 is measured on DCS carriers only, so it is not offered here.
        m_bIm5 = 0;
        EnableControl(IDC_IM5, false);
    }
    UpdateData(false);
    SetDefaultFrequencies();
}

void CInterBandDlg::SetDefaultFrequencies()
{
    if (!UpdateData(true))
        return;  // a field that does not read keeps its prompt and gets no defaults
    const BandRule* rule = FindBandRule(m_host.band);
    if (!rule)
        return;
    const DefaultRow* row = FindDefaultRow(m_host.band, m_strRxBand, *OrderBox(rule->firstOrder) != 0);
    if (!row)
        return;
    const float product = static_cast<float>(row->m) * m_fFixF1 - static_cast<float>(row->n) * m_fFixF2;
    if (row->always || product < row->low || product > row->high) {
        m_fFixF1 = row->fixF1;
        m_fFixF2 = row->fixF2;
    }
    m_fStartF1 = row->startF1;
    m_fStopF1 = row->stopF1;
    m_fSwpFixF2 = row->swpFixF2;
    m_fStartF2 = row->startF2;
    m_fStopF2 = row->stopF2;
    m_fSwpFixF1 = row->swpFixF1;
    UpdateData(false);
}

void CInterBandDlg::OnImClicked(int order)
{
    UpdateData(true);
    if (!*OrderBox(order))
        return;  // unticked: all four may end unticked
    for (int other = 2; other <= 5; ++other)
        if (other != order)
            *OrderBox(other) = 0;
    UpdateData(false);
    SetDefaultFrequencies();
}

void CInterBandDlg::OnSelchangeRxBand()
{
    // The selection is the combo's text already; the defaults follow it.
    SetDefaultFrequencies();
}

bool CInterBandDlg::WithinBandLimits() const
{
    const BandRule* rule = FindBandRule(m_host.band);
    if (!rule)
        return false;
    const float low = rule->low;
    const float high = rule->high;
    const auto inside = [low, high](float f) { return f >= low && f <= high; };
    return inside(m_fFixF1) && inside(m_fFixF2) && inside(m_fSwpFixF1) && inside(m_fSwpFixF2) &&
           low <= m_fStartF1 && m_fStartF1 <= m_fStopF1 && m_fStopF1 <= high &&
           low <= m_fStopF2 && m_fStopF2 <= m_fStartF2 && m_fStartF2 <= high;
}

void CInterBandDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    if (m_strRxBand.isEmpty()) {
        AfxMessageBox(Message(kNoRxBandText));
        return;
    }
    if (m_fStep < kMinStepMhz) {
        AfxMessageBox(Message(kInvalidText));
        return;
    }
    if (!FindBandRule(m_host.band)) {
        AfxMessageBox(Message(kNoRulesText));
        return;
    }
    if (!WithinBandLimits()) {
        AfxMessageBox(Message(kInvalidText));
        return;
    }
    if (!m_bIm2 && !m_bIm3 && !m_bIm4 && !m_bIm5) {
        AfxMessageBox(Message(kNoOrderText));
        return;
    }
    int shown = 2;  // the first ticked order
    while (shown < 5 && !*OrderBox(shown))
        ++shown;
    // The step is the one the sweep start then takes: refused here by the same rule.
    if (m_host.stepRefusal) {
        const QString refusal = m_host.stepRefusal(shown, m_strRxBand, RoundToTenth(m_fStep));
        if (!refusal.isEmpty()) {
            AfxMessageBox(refusal);
            return;
        }
    }
    if (m_host.setImType)
        m_host.setImType(IMTYPE_INTERBAND);
    if (m_host.setImText)
        m_host.setImText(QString::fromUtf8(kInterBandLabels[shown - 2]));
    // The next inter-band run steps by it (its start takes it); the shared step stays the shown
    // result's, whose curve it scales.
    g_fInterBandStep = RoundToTenth(m_fStep);
    fix_f1 = RoundToTenth(m_fFixF1);
    g_fFixF2 = RoundToTenth(m_fFixF2);
    g_fSweepStartF1 = RoundToTenth(m_fStartF1);
    g_fSweepStartF2 = RoundToTenth(m_fStartF2);
    g_fSweepStopF1 = RoundToTenth(m_fStopF1);
    g_fSweepStopF2 = RoundToTenth(m_fStopF2);
    g_fSwpFixF1 = RoundToTenth(m_fSwpFixF1);
    swpfixf2 = RoundToTenth(m_fSwpFixF2);
    g_strInterBandRx = m_strRxBand;
    g_bInterIm2 = m_bIm2;
    g_bInterIm3 = m_bIm3;
    g_bInterIm4 = m_bIm4;
    g_bInterIm5 = m_bIm5;
    AfxMessageBox(Message(kConfirmText));
    g_bInterBand = 1;
    g_SettingsChanged = 1;
    done(IDOK);
}

void CInterBandDlg::OnCloseInterBand()
{
    if (m_host.setImType)
        m_host.setImType(ImTypeOfLabel(m_strImLabel));
    if (m_host.setImText)
        m_host.setImText(m_strImLabel);
    g_bInterBand = 0;
    g_SettingsChanged = 1;
    done(IDOK);
}
