#pragma once
#include <QByteArray>
#include <QString>

// The master side of a pseudo-terminal whose slave stands in for the analyzer's serial port.
// The slave is put in raw mode (no echo, no CR/LF translation) and one slave descriptor is
// held open for the terminal's whole life, so the program can close and reopen the port
// without the master seeing a hang-up. The master is non-blocking.
class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool Open(QString* error = nullptr);
    void Close();
    bool IsOpen() const { return m_master >= 0; }

    int MasterFd() const { return m_master; }
    QString SlavePath() const { return m_slavePath; }

    // Everything the program has written so far (empty when nothing is waiting).
    QByteArray ReadAvailable();
    // Writes all bytes towards the program; false when the terminal is gone.
    bool Write(const QByteArray& bytes);

private:
    int m_master = -1;
    int m_heldSlave = -1;
    QString m_slavePath;
};
