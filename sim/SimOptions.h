#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

#include "sim/AnalyzerState.h"
#include "sim/Faults.h"

class SimulatedAnalyzer;

// The command line of the zolsim program (see sim/README.md for the list).
struct SimOptions {
    bool printPath = false;
    QString pathFile;
    QString linkPath;
    QString logFile;
    AnalyzerIdentity identity;
    int bandPath = 0;
    int status = AnalyzerState::kStartStatus;
    int baud = 9600;
    int delayMs = 0;
    QList<std::pair<int, double>> imLevels;  // order, dBm at 43 dBm tones
    std::optional<double> noiseFloor;
    std::optional<double> noiseSigma;
    std::optional<unsigned> seed;
    QList<Fault> faults;
    bool descriptionGiven = false;
};

// Parses the arguments after the program name; false with a message on a bad option.
bool ParseSimOptions(const QStringList& arguments, SimOptions& options, QString* error);

// KIND[=AMOUNT][@COMMAND][*TIMES], e.g. "late=3000@#IDN?*1", "split=1", "out-of-range@#SFA".
std::optional<Fault> ParseFault(const QString& faultText, QString* error);

// Sets identity, levels, pacing and faults on a simulator (before or after Start).
void ApplySimOptions(const SimOptions& options, SimulatedAnalyzer& sim);

QString SimUsage();
