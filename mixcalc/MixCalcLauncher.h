#pragma once
#include <QString>

#include <memory>
#include <vector>

class QProcess;

// The main program's side of the calculator: its Help menu command starts the calculator
// from the stored image "MixCalc.ccz" of the settings folder, and its exit closes exactly the
// calculators it started and deletes the started copy. Nothing else passes between the two.
class MixCalcLauncher {
public:
    enum class StartResult {
        Started,
        ImageMissing,  // no "MixCalc.ccz": nothing was copied or started
        CopyFailed,    // the copy could not be written; nothing was started
        StartFailed,   // the copy did not start
    };

    MixCalcLauncher();
    ~MixCalcLauncher();  // closes what is still running
    MixCalcLauncher(const MixCalcLauncher&) = delete;
    MixCalcLauncher& operator=(const MixCalcLauncher&) = delete;

    // The calculator command: copies the image over the program copy "MixCalc" of the
    // settings folder (executable, with the image's other permissions; Linux has no hidden
    // attribute for it), waits half a second as the original did, and starts the copy without
    // arguments. A second command starts a second calculator. The copy is written beside the
    // name and renamed over it, so the name never goes missing under a calculator still
    // starting; an image that is no regular file (a pipe) is not read: CopyFailed.
    StartResult StartCalculator();

    // At the program's exit: asks every calculator it started and that still runs to close
    // (SIGTERM, which the calculator treats as its close box), kills any that has not ended
    // after a short wait, and forgets them.
    void CloseCalculators();

    // At the end of the exit: deletes the started copy when it exists; false when it could not.
    bool DeleteCalculatorCopy();

    int RunningCount() const;

    static QString ImagePath();  // SettingPath("MixCalc.ccz")
    static QString CopyPath();   // SettingPath("MixCalc")

private:
    std::vector<std::unique_ptr<QProcess>> m_started;
};
