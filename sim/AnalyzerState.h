#pragma once
#include <QByteArray>

#include <array>
#include <cstdint>
#include <optional>

#include "sim/RfModel.h"

// Who the simulated analyzer says it is. SeedMemory() writes it into the memory pages the
// program reads at start-up: the model-type byte, serial and description characters on
// page 125, and tables x, y (serial number) and t (hardware variant) on pages d, n and }.
struct AnalyzerIdentity {
    QByteArray firmware = "6.2";       // "%.1f" text the identity reply carries after "v"
    bool extendedVersion = false;      // "ev" before the version (the program adds 10)
    QByteArray modelCode = "QX-1300";
    QByteArray description = "QX-1300 PIM";  // eleven characters, page 125 addresses 211..221
    QByteArray serialText = "SN000300";      // up to eleven characters, addresses 200..210
    int serialNumber = 300;            // tables x and y: high and low byte
    int hwVariant = 0;                 // bit 0 of table t
    QByteArray identityText;           // whole identity reply; empty: built from the fields
};

// Everything the analyzer remembers between commands.
struct AnalyzerState {
    static constexpr int kPageCount = 256;
    static constexpr int kPageSize = 256;
    static constexpr std::uint8_t kStartStatus = 0x64;

    AnalyzerIdentity identity;
    std::array<std::array<std::uint8_t, kPageSize>, kPageCount> memory{};
    RfState rf;
    int bandPath = 0;
    std::uint8_t status = kStartStatus;
    bool transmission = false;
    bool externalReceiver = false;
    bool twoToneRunning = false;
    double sweepStartA = 0.0, sweepStartB = 0.0, sweepStopA = 0.0, sweepStopB = 0.0, sweepStep = 0.0;
    double levelControl = 0.0;
    int twoToneSeconds = 0;

    // Limits outside which settings are answered "OUT OF RANGE".
    double minFreqMhz = 10.0;
    double maxFreqMhz = 6000.0;
    double minPowerDbm = 0.0;
    double maxPowerDbm = 50.0;

    // The output power of a tone in dBm. The level-control value ("#RBSAL") sets it directly:
    // rising from 30 dBm at 0.0 to 50 dBm at 5.0, a little lower toward higher frequencies, so
    // that a receiver behind the output lets the factory calibration find a value per point.
    // A power command ("#SPWA", "#SPWB") hands the tone back to the calibration in memory:
    // the value stored for its level and frequency, read where the calibration writes it
    // (link/CalibrationLayout.h); a point without a stored value puts out the level set plus
    // kUncalibratedErrorDb.
    static constexpr double kOutputAtZeroDbm = 30.0;
    static constexpr double kOutputDbPerUnit = 4.0;
    static constexpr double kOutputDbPerGhz = -0.5;
    static constexpr double kUncalibratedErrorDb = 1.5;
    // A step in the output: from the level-control value outputStepAt on, the output lies
    // outputStepDb higher (an amplifier stage switching in), so that some levels no setting gives.
    double outputStepAt = kNoOutputStep;
    double outputStepDb = 0.0;
    static constexpr double kNoOutputStep = 1e9;
    bool rawLevelA = false;  // tone 1 follows levelControl, not its calibration
    bool rawLevelB = false;
    double OutputPowerDbm(bool toneA) const;
    static double LevelControlOutputDbm(double setting, double freqMhz);
    // The same with this analyzer's output step.
    double StepOutputDbm(double setting, double freqMhz) const;
    // The level-control value stored for the tone's level and frequency; nullopt when the
    // band, the page or the address has no place or nothing was stored there.
    std::optional<double> CalibratedSetting(bool toneA) const;

    // Writes the identity into memory (other bytes stay).
    void SeedMemory();
    // The identity reply without its line end.
    QByteArray IdentityReply() const;
};
