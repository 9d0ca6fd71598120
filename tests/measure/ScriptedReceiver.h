#pragma once
// An external receiver that answers from a script: every write is recorded, every reading
// takes the next scripted level (the last one repeats), a level of NaN is a failed reading.
#include <QStringList>

#include <cmath>
#include <deque>
#include <functional>

#include "common/ExternalReceiver.h"
#include "common/RunClock.h"
#include "measure/RunReceiver.h"
#include "platform/Beep.h"

class ScriptedReceiver : public RunReceiver {
public:
    void Write(const QString& command) override { writes.append(command); }

    std::optional<ReceiverReading> Read(AnalyzerReadOrder order) override
    {
        orders.push_back(order);
        ++reads;
        if (whileReading)
            whileReading();
        RunClock::AdvanceForTests(readMs);
        double level = levels.empty() ? -100.0 : levels.front();
        if (levels.size() > 1)
            levels.pop_front();
        if (std::isnan(level)) {
            g_bVisaError = 1;
            return std::nullopt;
        }
        if (sensor && level <= kSensorFloorDbm)  // what the USB sensor's text is at its floor
            return ReceiverReading{QString::fromLatin1(kSensorFloorText), kSensorFloorDbm};
        return ReceiverReading{QString::number(level, 'f', 3), level};
    }

    Reconnect AskedReconnect() override
    {
        ++reconnects;
        g_bVisaError = 0;  // the question clears it before it is shown
        if (whileAsked)
            whileAsked();
        return reconnect;
    }

    static constexpr double kSensorFloorDbm = -80.0;
    QStringList writes;
    bool sensor = false;  // levels at or below -80 dBm read as the sensor's floor text
    std::deque<double> levels;
    std::vector<AnalyzerReadOrder> orders;
    int reads = 0;
    int readMs = 0;  // how long each reading takes on the run's clock
    int reconnects = 0;
    Reconnect reconnect = Reconnect::Reconnected;
    std::function<void()> whileAsked;  // what happens while the question is open
    std::function<void()> whileReading;  // what happens while a reading holds the window
};
