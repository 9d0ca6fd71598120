/*
 * Provides a pseudo-terminal pair and moves bytes through its master end. Open creates the master,
 * unlocks the slave, opens it and sets raw mode, in that order, and a failed step undoes the
 * earlier ones. Reading drains what is there without blocking, while writing may wait briefly for
 * room. Both descriptors use -1 for closed, which lets Close run at any stage.
 */
#include "sim/PseudoTerminal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int kReadChunk = 4096;
constexpr int kWritePollMs = 100;  // a full terminal buffer drains within this

QString ErrnoText(const char* what) { return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno))); }

bool MakeRaw(int fd)
{
    termios tio{};
    if (tcgetattr(fd, &tio) != 0)
        return false;
    cfmakeraw(&tio);
    return tcsetattr(fd, TCSANOW, &tio) == 0;
}

}  // namespace

PseudoTerminal::~PseudoTerminal() { Close(); }

bool PseudoTerminal::Open(QString* error)
{
    Close();
    auto fail = [&](const char* what) {
        // The text is taken before Close, whose own calls may change errno.
        if (error)
            *error = ErrnoText(what);
        Close();
        return false;
    };
    // O_NOCTTY keeps the terminal from becoming the process's controlling one; O_NONBLOCK lets
    // ReadAvailable end with EAGAIN.
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_master < 0)
        return fail("posix_openpt");
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0)
        return fail("unlockpt");
    char name[256];
    if (ptsname_r(m_master, name, sizeof name) != 0)
        return fail("ptsname");
    m_slavePath = QString::fromLocal8Bit(name);
    m_heldSlave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_heldSlave < 0)
        return fail("open slave");
    if (!MakeRaw(m_heldSlave))
        return fail("raw mode");
    return true;
}

void PseudoTerminal::Close()
{
    if (m_heldSlave >= 0)
        ::close(m_heldSlave);
    if (m_master >= 0)
        ::close(m_master);
    m_heldSlave = -1;
    m_master = -1;
    m_slavePath.clear();
}

QByteArray PseudoTerminal::ReadAvailable()
{
    QByteArray bytes;
    if (m_master < 0)
        return bytes;
    char chunk[kReadChunk];
    for (;;) {
        const ssize_t n = ::read(m_master, chunk, sizeof chunk);
        if (n > 0) {
            bytes.append(chunk, static_cast<int>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;  // EAGAIN: nothing more now; EIO: no slave open (cannot happen while held)
    }
    return bytes;
}

bool PseudoTerminal::Write(const QByteArray& bytes)
{
    qsizetype done = 0;
    // A write may take only part of the bytes; the next pass continues at `done`.
    while (m_master >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd p{m_master, POLLOUT, 0};
            // The limit applies to each wait, not to the whole write. When it runs out the result
            // is false, though earlier bytes may already have gone.
            if (::poll(&p, 1, kWritePollMs) > 0)
                continue;
        }
        return false;
    }
    return m_master >= 0;
}
