#pragma once
// The factory panels on the program's working view (main frame, simulated analyzer, scripted
// boxes and deterministic timers), with the panel captions and message texts at hand.
#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/AccessModes.h"
#include "common/Calibration.h"
#include "factory/FactoryView.h"
#include "platform/FileDialogs.h"
#include "tests/measure/RunFixture.h"

// The stored value of a reported firmware version ("5.6" -> 5.599997).
inline float Stepped(const char* version) { return *Protocol::SteppedFirmVersion(version); }

class FactoryFixture : public RunFixture {
protected:
    void SetUp() override
    {
        RunFixture::SetUp();
        FileDialogScript::Begin();
    }
    void TearDown() override
    {
        FileDialogScript::End();
        RunFixture::TearDown();
    }

    QString Caption(int id) { return View().ControlCaption(id); }
    bool Shown(int id) { return !View().Control(id)->isHidden(); }
    void SetEdit(int id, const QString& text)
    {
        auto* edit = qobject_cast<QLineEdit*>(View().Control(id));
        ASSERT_NE(edit, nullptr) << id;
        edit->setText(text);
    }
    QString Edit(int id)
    {
        if (auto* edit = qobject_cast<QLineEdit*>(View().Control(id)))
            return edit->text();
        if (auto* edit = qobject_cast<QPlainTextEdit*>(View().Control(id)))
            return edit->toPlainText();
        return {};
    }
    void SetCaption(int id, const char* text) { FactoryView::SetCaption(View(), id, text); }
    // The fatigue test's on and off periods (seconds) and its repeat count.
    void EnterFatigue(const char* on, const char* off, const char* repeats)
    {
        SetEdit(IDC_FATIGUE_ON, QString::fromLatin1(on));
        SetEdit(IDC_FATIGUE_OFF, QString::fromLatin1(off));
        SetEdit(IDC_FATIGUE_REPEAT, QString::fromLatin1(repeats));
    }
    // Home in factory mode, answered Yes: the technician leaves factory mode.
    void PressHomeYes()
    {
        g_bFactoryMode = 1;
        MessageBoxScript::Answer(IDYES);
        QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
        View().PreTranslateMessage(&View(), &home);
    }

    // The commands received since the log was last cleared that start with `prefix`.
    QList<QByteArray> CommandsStarting(const QByteArray& prefix) const
    {
        QList<QByteArray> found;
        for (const QByteArray& c : Commands())
            if (c.startsWith(prefix))
                found.append(c);
        return found;
    }
    // Every frame the analyzer received, with its CR.
    QList<QByteArray> Frames() const
    {
        QList<QByteArray> frames;
        for (const WireFrame& f : m_sim.Log())
            if (f.direction == WireFrame::Received)
                frames.append(f.bytes);
        return frames;
    }
};
