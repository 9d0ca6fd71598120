// zolsim: the simulated analyzer as a program. It opens a pseudo-terminal, tells where it is
// (--print-path, --path-file, --link) and answers the device command protocol until it is
// interrupted. Start the program with ZOL_SERIAL_PORTS naming that path.
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <unistd.h>

#include "common/NumberFormat.h"
#include "sim/SignalQuit.h"
#include "sim/SimOptions.h"
#include "sim/SimulatedAnalyzer.h"

namespace {

bool WritePathFile(const QString& file, const QString& path)
{
    QSaveFile out(file);  // readers never see half a path
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(path.toLocal8Bit() + '\n');
    return out.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    UseCLocaleForNumbers();
    QStringList arguments = app.arguments().mid(1);
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        std::fputs(qPrintable(SimUsage()), stdout);
        return 0;
    }
    SimOptions options;
    QString error;
    if (!ParseSimOptions(arguments, options, &error)) {
        std::fprintf(stderr, "zolsim: %s\n%s", qPrintable(error), qPrintable(SimUsage()));
        return 2;
    }
    SimulatedAnalyzer sim;
    ApplySimOptions(options, sim);
    QFile log;
    if (!options.logFile.isEmpty()) {
        const bool opened = options.logFile == QLatin1String("-")
                                ? log.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered)
                                : (log.setFileName(options.logFile), log.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        if (!opened) {
            std::fprintf(stderr, "zolsim: cannot write the log %s\n", qPrintable(options.logFile));
            return 1;
        }
        sim.SetLogDevice(&log);
    }
    if (!sim.Start(&error)) {
        std::fprintf(stderr, "zolsim: cannot open a pseudo-terminal: %s\n", qPrintable(error));
        return 1;
    }
    if (!options.linkPath.isEmpty() && !sim.SetLinkPath(options.linkPath)) {
        std::fprintf(stderr, "zolsim: %s exists and is not a link\n", qPrintable(options.linkPath));
        return 1;
    }
    const QString path = options.linkPath.isEmpty() ? sim.SlavePath() : options.linkPath;
    // Whoever reads the path may stop the simulator at once: the signals are handled first.
    QuitOnSignals(app);
    if (!options.pathFile.isEmpty() && !WritePathFile(options.pathFile, path)) {
        std::fprintf(stderr, "zolsim: cannot write %s\n", qPrintable(options.pathFile));
        return 1;
    }
    if (options.printPath) {
        std::printf("%s\n", qPrintable(path));
        std::fflush(stdout);
    }
    const int code = app.exec();
    sim.Stop();
    if (!options.pathFile.isEmpty())
        QFile::remove(options.pathFile);
    return code;
}
