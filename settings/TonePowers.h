#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

#include "common/SettingBounds.h"
#include "imsetup/ImSetupPage.h"

// The two tone powers of a band: its power setup file <band>_pow_setup.ccz (two fields of
// "%.5d" tenths of a dBm, tone 1 first) and the one path by which a dialog applies them.

// What the power dialogs read and change of the main frame and its view, beyond what the IM
// pages read.
class PowerDialogHost : public ImPageHost {
public:
    virtual float RxLoss(int slot) const = 0;  // CKesmarFormView::m_rxLoss by RxLossSlot
    // The view's worst-level and result read-outs (those below -0.1 dB) and its alarm level
    // move by delta; the controls show them at the view's next refresh.
    virtual void ShiftViewLevels(float delta) = 0;
    // The display is back in dBm: unit labels, alarm level, controls and curve.
    virtual void ShowDbmView() = 0;
    // The output-power compensation in force for tone 1 or 2 (the view's text in dB, empty for
    // none): the powers go to the analyzer with it.
    virtual QString ToneCompensation(int tone) const = 0;
};

// A band's powers as the dialog shows them: "%.1f" of the powers in force (CheckedTonePowers:
// a stored tone the power dialogs would not take, or a missing one, is 43.0); sync when they
// differ by less than 0.05.
struct StoredTonePowers {
    QString f1;
    QString f2;
    bool sync = false;
};
// nullopt when the file could not be opened (a missing one is created empty).
std::optional<StoredTonePowers> ReadStoredTonePowers(const QString& powerFile);
StoredTonePowers ParseStoredTonePowers(const QByteArray& text);

// A power number in dBm, or in watts converted to dBm and rounded to 0.1 dB. Single
// precision; NaN where watts have no logarithm.
float TonePowerDbm(double number, bool watts);

inline constexpr double kLowTonePowerDbm = 32.99;  // below: the hardware warning
// "%.5d" of the power in tenths of a dBm, rounded half up from the single-precision value.
QByteArray TonePowerField(float dbm);

struct TonePowerTarget {
    QString powerFile;
    QString bandLabel;     // the powers go to the analyzer only while the view shows this band
    float dbcTolerance;    // tones this close count as equal for the dBc reference
};

enum class TonePowerResult {
    OutOfRange,  // "无效值(已超出频带范围)，重新输入"; nothing changed
    NoView,      // no measurement view; nothing changed
    AboveMax,    // with the compensation in force above 46.0 dBm: its message; nothing changed
    FileError,   // "打开文件错误"; nothing sent or changed
    Initialising,  // a start-up dialogue runs: its message; nothing changed
    LimitOutside,  // in dBc, the alarm limit would leave 0 ~ -200: its message; nothing changed
    Stored,      // written; for the selected band also sent, and the dBc reference moved
};

// Checks, stores and applies two tone powers (dBm): the range check and the hardware warning,
// the compensated powers against 46.0 dBm, the power file (replaced whole), then for the
// selected band strpow1/strpow2 and "#SPWA", "#SPWB" with step code 0 carrying each power plus
// the compensation in force (the one power rule, TonePowerOnWireTenths), and in dBc mode the reference moved to the new tone 1 (or, for
// unequal tones, the display back in dBm). Every dialog that sets tone powers goes this way.
TonePowerResult ApplyTonePowers(const TonePowerTarget& target, float p1, float p2, PowerDialogHost& host);

inline constexpr char kPowerInvalidText[] = "无效值(已超出频带范围)，重新输入";
inline constexpr char kPowerHardwareText[] = "请确认你的设置适用于当前硬件设备！";
inline constexpr char kPowerFileErrorText[] = "打开文件错误";
inline constexpr char kPowerDbcUnequalText[] = "Tone 1 和 Tone 2 的功率不同，不能设置 dBc";
