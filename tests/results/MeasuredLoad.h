#pragma once
// A load measured on its own: run in a child process, whose processor time and peak memory
// are then the load's alone. Processor time, not wall time, so a busy machine does not count.
#include "results/ResultLoad.h"
#include "results/ResultSheetImport.h"

#include <QByteArray>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

inline constexpr unsigned kLoadChildSeconds = 120;  // a load that runs away is ended

struct Measured {
    bool ended = false;  // the child ended by itself
    QByteArray report;
    double cpuSeconds = 0.0;
    long peakKb = 0;
};

inline Measured InChild(const std::function<QByteArray()>& work)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        alarm(kLoadChildSeconds);
        const QByteArray report = work();
        const ssize_t written = write(pipeEnds[1], report.constData(), static_cast<size_t>(report.size()));
        _exit(written == report.size() ? 0 : 1);
    }
    close(pipeEnds[1]);
    Measured m;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        m.report.append(buffer, n);
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid)
        return m;
    m.ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    m.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    m.peakKb = usage.ru_maxrss;
    return m;
}

// What the load command does with the file up to showing it: the result text, or the message.
inline QByteArray LoadOutcome(const QString& path)
{
    QString error;
    const QByteArray text = ReadResultContent(path, &error);
    if (text.isEmpty())
        return "refused: " + error.toUtf8();
    if (text.front() == 'f') {
        if (const std::optional<QString> why = LoadRefusal(ParseResultText(text), path))
            return "refused: " + why->toUtf8();
    }
    return "loaded " + QByteArray::number(text.size());
}

