// The "Receiver Calibration" group: the receive detector read at -50 and -80 dBm from a
// signal generator on the IM frequency, and the slope and intercept written into the
// analyzer's table page.
#include <QString>

#include "common/Calibration.h"
#include "common/FactorySequence.h"
#include "common/DeviceCommandQueue.h"
#include "common/FrameSeam.h"
#include "common/InstrumentIdentity.h"
#include "common/InstrumentLinkState.h"
#include "common/MeasurementSetup.h"
#include "common/NumberFormat.h"
#include "common/SettingFiles.h"
#include "common/ShellTypes.h"
#include "factory/CalibrationRules.h"
#include "link/Protocol.h"
#include "measure/CKesmarFormView.h"
#include "platform/MessageBoxes.h"
#include "platform/Translate.h"

namespace {

constexpr char kChooseIm[] = "请选择 IM";
constexpr char kOutsideBand[] = "无效值(已超出频带范围)，重新输入";
constexpr char kNeedVolt50[] = "Please get volt of -50dBm firstly!";
constexpr char kNeedVolt80[] = "Please get volt of -80dBm firstly!";
constexpr char kReselectBand[] = "Please re-select the band or re-connect the device!";
constexpr char kReadingsReversed[] = "-50dBm 的读数必须大于 -80dBm 的读数。\r\n请重新读取这两个读数。";
constexpr char kInterceptTooLarge[] = "检波器读数得出的截距超出 0 到 65535。\r\n请重新读取这两个读数。";
constexpr char kTwoDigitPath[] = "此固件中频带通路 %1 没有检波器地址。";

constexpr int kSpanDb = 30;         // between the two readings
constexpr int kInterceptAboveDb = 50;  // 0 dBm lies 50 dB above the first reading
constexpr int kPathDigitIndex = 4;  // "#SAB" + the path digit
constexpr int kMinSabLength = 5;
constexpr unsigned char kInterceptHighD = 96;  // page "d": one address for every band path
constexpr unsigned char kInterceptFirstN = 154;  // pages "n" and "}": 154 + 2·path

// m and n of fIM = m·f1 − n·f2 for the frame's IM order; nullopt (and the message) without one.
std::optional<std::pair<int, int>> OrderCoefficients()
{
    FrameSeam* frame = Frame();
    const int imType = frame ? frame->Choice().m_imType : IMTYPE_NONE;
    if (imType < IMTYPE_IM3 || imType > IMTYPE_IM11) {
        AfxMessageBox(QString::fromUtf8(kChooseIm));
        return std::nullopt;
    }
    g_nImCoefF1 = imType + 1;
    g_nImCoefF2 = imType;
    return std::pair{g_nImCoefF1, g_nImCoefF2};
}

int Mhz(const QString& text) { return LeadingInt(text.toLatin1()); }

// The generator frequency of the panel's tones, when both tones lie in the carrier range and
// the product in the IM range; DIG-DIV receives the product above its carriers.
std::optional<int> GeneratorFreq(const CKesmarFormView& view, std::pair<int, int> mn)
{
    const int f1 = Mhz(view.m_adcCalF1Text);
    const int f2 = Mhz(view.m_adcCalF2Text);
    FrameSeam* frame = Frame();
    const bool swapped = frame && frame->Choice().m_bandIndex == BAND_DIGDIV;
    const int fim = swapped ? mn.first * f2 - mn.second * f1 : mn.first * f1 - mn.second * f2;
    auto in = [](int v, int low, int high) { return v >= low && v <= high; };
    if (!in(f1, g_nCarrierBandLow, g_nCarrierBandHigh) || !in(f2, g_nCarrierBandLow, g_nCarrierBandHigh)
        || !in(fim, g_nImBandLow, g_nImBandHigh))
        return std::nullopt;
    return fim;
}

void QueueTones(const CKesmarFormView& view)
{
    PushCommand(Protocol::TenthsCommand(Protocol::kFreqA, Mhz(view.m_adcCalF1Text)));
    PushCommand(Protocol::TenthsCommand(Protocol::kFreqB, Mhz(view.m_adcCalF2Text)));
}

QByteArray TableWrite(char page, unsigned char address)
{
    QByteArray text(Protocol::kMemoryWrite);
    text += page;
    text += static_cast<char>(address);
    return text;
}

// The detector's tones and writes wait while a sequence drives the analyzer.
bool RefusedDuringSequence()
{
    if (!FactorySequenceActive())
        return false;
    AfxMessageBox(QString::fromUtf8(FactorySequenceRefusal()));
    return true;
}

}  // namespace

RxCalValues RxCalFromReadings(int volt50, int volt80)
{
    const int d = volt50 - volt80;
    int k = d / kSpanDb;
    if (d % kSpanDb >= kSpanDb / 2)
        ++k;
    const int c = volt50 + kInterceptAboveDb * k;
    return {k, c, {static_cast<unsigned char>(k / 256), static_cast<unsigned char>(k & 0xFF),
                   static_cast<unsigned char>(c / 256), static_cast<unsigned char>(c & 0xFF)}};
}

void CKesmarFormView::UpdateGeneratorFreqText()
{
    if (!Frame())
        return;
    UpdateData(true);
    const std::optional<std::pair<int, int>> mn = OrderCoefficients();
    if (!mn)
        return;
    if (const std::optional<int> fim = GeneratorFreq(*this, *mn)) {
        m_calGenText = QString::fromLatin1(CFormatBytes("Set %.4d in signal generator.", *fim));
        UpdateData(false);
    }
}

void CKesmarFormView::OnUpdateCalGenF1()
{
    UpdateGeneratorFreqText();
    if (FactorySequenceActive())
        return;  // a typed frequency moves no tone of a running sequence
    const std::optional<std::pair<int, int>> mn = OrderCoefficients();
    if (mn && GeneratorFreq(*this, *mn))
        QueueTones(*this);
}

void CKesmarFormView::OnGetVolt(bool volt50)
{
    if (RefusedDuringSequence())
        return;
    UpdateData(true);
    // The tones go where the panel's texts say: both must lie in the band's carrier range.
    auto inBand = [](int mhz) { return mhz >= g_nCarrierBandLow && mhz <= g_nCarrierBandHigh; };
    if (!inBand(Mhz(m_adcCalF1Text)) || !inBand(Mhz(m_adcCalF2Text))) {
        AfxMessageBox(QString::fromUtf8(kOutsideBand));
        return;
    }
    QueueTones(*this);
    (volt50 ? g_nAdcVolt50 : g_nAdcVolt80) = -1;
    PushCommand(Protocol::kAdcQuery, volt50 ? Protocol::Step::kAdcVolt50 : Protocol::Step::kAdcVolt80);
}

void CKesmarFormView::OnWriteAdcCal()
{
    if (RefusedDuringSequence())
        return;
    if (g_nAdcVolt50 < 1) {
        AfxMessageBox(QString::fromLatin1(kNeedVolt50));
        return;
    }
    if (g_nAdcVolt80 < 1) {
        AfxMessageBox(QString::fromLatin1(kNeedVolt80));
        return;
    }
    if (g_strSabCommand.size() < kMinSabLength) {
        AfxMessageBox(QString::fromLatin1(kReselectBand));
        return;
    }
    // A detector whose -50 dBm reading is not above its -80 dBm one has no usable slope, and
    // an intercept beyond two bytes would be written cut short.
    if (g_nAdcVolt50 <= g_nAdcVolt80) {
        AfxMessageBox(QString::fromUtf8(kReadingsReversed));
        return;
    }
    const RxCalValues values = RxCalFromReadings(g_nAdcVolt50, g_nAdcVolt80);
    if (values.intercept < 0 || values.intercept > 65535) {
        AfxMessageBox(QString::fromUtf8(kInterceptTooLarge));
        return;
    }
    const char page = Protocol::HwInitPageLetter(FirmVersion);
    unsigned char high = kInterceptHighD;
    if (page != Protocol::kPageD) {
        const QByteArray digits = g_strSabCommand.mid(kPathDigitIndex);
        if (digits.size() != 1 || digits[0] < '0' || digits[0] > '9') {
            AfxMessageBox(Tr(kTwoDigitPath).arg(QString::fromLatin1(g_strSabCommand)));
            return;
        }
        high = static_cast<unsigned char>(kInterceptFirstN + 2 * (digits[0] - '0'));
    }
    for (int i = 0; i < kRxCalBytes; ++i)
        g_byRxCal[i] = values.bytes[i];
    PushCommand(Protocol::kWaitBinary);
    PushCommand(TableWrite(page, 'b'), Protocol::Step::kRxCalB);
    PushCommand(TableWrite(page, 'c'), Protocol::Step::kRxCalC);
    PushCommand(TableWrite(page, high), Protocol::Step::kRxCalHigh);
    PushCommand(TableWrite(page, static_cast<unsigned char>(high + 1)), Protocol::Step::kRxCalLow);
    PushCommand(Protocol::kWaitText);
}
