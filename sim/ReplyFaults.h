#pragma once
#include <QByteArray>
#include <QList>

#include <optional>

// Faults of a simulated receiver's replies, one rule for the SCPI instrument and the USB
// sensor. None waits in real time: on a busy machine a wait would land a reply on either side
// of the reader's time-out by chance, so lateness is told by the side it falls on.
//   - silent: a query is taken and never answered;
//   - garbage: a reply's bytes are replaced by as many that hold no number (the line end kept);
//   - late beyond the reader's wait: the reply is held and goes out just before whatever the
//     next line gets, where a reader that gave up on it finds it (a reply late but inside the
//     reader's wait is, as far as the reader can tell, one answered at once).
struct ReplyFaults {
    bool silent = false;
    bool garbage = false;
    bool lateBeyond = false;

    // One reply on the wire and the line that asked for it.
    struct Sent {
        QByteArray asked;
        QByteArray bytes;
    };
    // What goes on the wire now after `asked`, whose own reply is `reply` (empty when it asks
    // nothing): a reply held before it first.
    QList<Sent> Out(const QByteArray& asked, const QByteArray& reply);
    // The switches of `to`; a reply already held still goes out with the next line.
    void Switch(const ReplyFaults& to)
    {
        silent = to.silent;
        garbage = to.garbage;
        lateBeyond = to.lateBeyond;
    }
    void Drop() { m_held.reset(); }  // the connection that was to carry the held reply is gone

private:
    std::optional<Sent> m_held;
};
