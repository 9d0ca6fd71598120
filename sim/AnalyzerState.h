#pragma once
#include <QByteArray>

#include <array>
#include <cstdint>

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

    // The output power of a tone in dBm as the level-control value ("#RBSAL") sets it: rising
    // from 30 dBm at 0.0 to 50 dBm at 5.0, a little lower toward higher frequencies, so that
    // a receiver behind the output lets the factory calibration find a value per point.
    static constexpr double kOutputAtZeroDbm = 30.0;
    static constexpr double kOutputDbPerUnit = 4.0;
    static constexpr double kOutputDbPerGhz = -0.5;
    double OutputPowerDbm(bool toneA) const;

    // Writes the identity into memory (other bytes stay).
    void SeedMemory();
    // The identity reply without its line end.
    QByteArray IdentityReply() const;
};
