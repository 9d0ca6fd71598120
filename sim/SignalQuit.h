#pragma once

class QCoreApplication;

// SIGINT and SIGTERM end the application's event loop (through a socket pair, so that the
// handler only writes a byte), so a simulator program can clean up after itself.
bool QuitOnSignals(QCoreApplication& app);
