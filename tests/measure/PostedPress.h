#pragma once
// A press of Start/Stop (or another key) as the window system delivers it, made at `stamp` on
// the run's clock (the stamps' clock in these tests). The events are posted, so they come when
// the window takes events again: after a call that held it, when the press was made during one.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include <cstdint>

#include "common/RunClock.h"
#include "measure/CKesmarFormView.h"
#include "measure/StartPress.h"

enum class Press { Button, Space, F4, Shortcut };

inline std::uint64_t NowStamp() { return std::uint64_t(RunClock::NowMs()); }

// A key pressed where the focus is (the view when nothing has it).
inline void PostKey(CKesmarFormView& view, QEvent::Type type, int code, Qt::KeyboardModifiers modifiers,
                    std::uint64_t stamp)
{
    QWidget* keys = QApplication::focusWidget() ? QApplication::focusWidget() : &view;
    auto* event = new QKeyEvent(type, code, modifiers);
    event->setTimestamp(stamp);
    QCoreApplication::postEvent(keys, event);
}

inline void PostPress(CKesmarFormView& view, Press press, std::uint64_t stamp)
{
    switch (press) {
    case Press::Button: {
        QPushButton* button = view.m_btnStartStop;
        if (button->size().isEmpty())
            button->resize(80, 24);  // a view never laid out: a press needs a place
        const QPointF at = QRectF(button->rect()).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            auto* event = new QMouseEvent(type, at, button->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
            event->setTimestamp(stamp);
            QCoreApplication::postEvent(button, event);
        }
        break;
    }
    case Press::Space:
        PostKey(view, QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, stamp);
        break;
    case Press::F4:
        PostKey(view, QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier, stamp);
        break;
    case Press::Shortcut:
        // Ctrl+M: the override the shortcut map sends first, then the frame's command.
        PostKey(view, QEvent::ShortcutOverride, Qt::Key_M, Qt::ControlModifier, stamp);
        QMetaObject::invokeMethod(
            &view, [&view] { view.OnStartStopPressed(StartPress::TakeCommandPress()); }, Qt::QueuedConnection);
        break;
    }
}
