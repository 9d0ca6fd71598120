#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "sim/ReplyFaults.h"

// A power sensor on a device file that behaves like the kernel's USB test-and-measurement
// driver: a pseudo-terminal in raw mode whose slave path the program opens. It answers on a
// thread of its own, since the sensor calls block their caller: "*IDN?" with its identity,
// "FETC?" with the power it measures in watts; every other line is taken as a setting.
class SimulatedUsbtmcSensor {
public:
    SimulatedUsbtmcSensor();
    ~SimulatedUsbtmcSensor();
    SimulatedUsbtmcSensor(const SimulatedUsbtmcSensor&) = delete;
    SimulatedUsbtmcSensor& operator=(const SimulatedUsbtmcSensor&) = delete;

    bool Start(QString* error = nullptr);
    void Stop();
    QString DevicePath() const { return m_slavePath; }

    void SetWatts(double watts);
    void SetReply(const QByteArray& fetchReply);  // the FETC? reply as it stands ("" = silent)
    void SetIdentity(const QByteArray& identity);
    QList<QByteArray> Commands() const;  // every line received, without its line end
    // Silence, garbage, lateness beyond the reader's wait (no real wait): see ReplyFaults.
    void SetReplyFaults(const ReplyFaults& faults);
    // Every reply that went out, with the line that asked for it, in order.
    QList<ReplyFaults::Sent> Answers() const;
    // Also writes every line received ("< " + line) and every reply sent ("> " + reply) to this
    // callback, in order, from the sensor's thread (as ScpiInstrument's log sink does).
    void SetLogSink(std::function<void(const QByteArray& line)> sink);

private:
    void serve();
    void answer(const QByteArray& line);

    int m_master = -1;
    int m_slave = -1;  // held open so the program can close and reopen the file
    QString m_slavePath;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_lock;
    QByteArray m_fetchReply = "1e-09";
    QByteArray m_identity = "SIM,USB POWER SENSOR,100001,1.0";
    QList<QByteArray> m_commands;
    ReplyFaults m_faults;
    QList<ReplyFaults::Sent> m_answers;
    std::function<void(const QByteArray&)> m_sink;
};
