#pragma once
#include <QByteArray>

#include <deque>
#include <functional>

#include "sim/RfModel.h"

// The SCPI side of the simulated external receivers: what a spectrum analyzer, an NRV or an
// NRP power meter remembers and answers. Pure: a line in, the reply out.
enum class ScpiKind { SpectrumAnalyzer, NrvMeter, NrpMeter };

struct ScpiState {
    ScpiKind kind = ScpiKind::SpectrumAnalyzer;
    QByteArray identity;  // "*IDN?" without its line end; empty: the kind's own

    // Spectrum analyzer settings.
    double centerHz = 1.0e9;
    double spanHz = 1.0e6;
    double refLevelDbm = -20.0;
    double scaleDb = 100.0;
    double attenuationDb = 10.0;
    bool preamp = false;
    double rbwHz = 3.0e3;
    double vbwHz = 3.0e3;
    bool logScale = true;
    bool markerOn = false;
    int markerTrace = 1;
    bool markerPeak = false;
    bool continuous = true;
    int sweeps = 0;  // single sweeps started

    std::deque<QByteArray> errors;  // "-113,\"Undefined header\"", oldest first

    QByteArray IdentityReply() const;
    void Reset();  // "*RST": settings back, kind and identity kept
};

// What the receiver's measurement sees: the model and the tones feeding the device.
struct ScpiRf {
    RfModel model;
    RfState tones;
    // When set, a meter reads this level (dBm) instead of the model's product: a power meter
    // behind an attenuator on the output of another simulated device. Called on the
    // instrument's thread.
    std::function<double()> meterSource;
    ScpiRf();
};

// One line of program messages (commands separated by ";"), without its line end. Returns
// the reply with its line end, or empty when no query asked for one. Errors go to the
// state's error queue, as an instrument keeps them.
QByteArray AnswerScpiLine(ScpiState& state, ScpiRf& rf, const QByteArray& line);

// Level texts the meters and the marker answer: "%.2f".
QByteArray ScpiLevelText(double dbm);
