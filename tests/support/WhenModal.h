#pragma once
#include <QApplication>
#include <QString>
#include <QTimer>

#include <functional>

#include "settings/SmallDialog.h"

// Works on the next modal settings dialog from inside its own loop; `act` must end it.
class WhenModal {
public:
    explicit WhenModal(std::function<void(SmallDialog&)> act) : m_act(std::move(act))
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto* dialog = dynamic_cast<SmallDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            m_poll.stop();
            m_seen = dialog->windowTitle();
            m_act(*dialog);
        });
        m_poll.start();
    }
    QString Seen() const { return m_seen; }

private:
    std::function<void(SmallDialog&)> m_act;
    QTimer m_poll;
    QString m_seen;
};
