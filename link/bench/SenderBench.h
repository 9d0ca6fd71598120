#pragma once
#include <QByteArray>
#include <QString>

#include <vector>

// The same commands as the serial-layer bench, this time through the program itself: the
// queue, the view's pump on its real 10 ms timer, the sender and the reply parser. Prints the
// commands per second and how each cycle divides into wire time, the wait for the pump's tick
// and the program's own work (the GUI thread's CPU time). Returns the number of commands that
// did not complete.
int BenchSender(const QString& device, int rounds, const std::vector<QByteArray>& commands);
