#pragma once
#include <QString>

#include <deque>
#include <functional>
#include <vector>

#include "platform/WinTypes.h"

class QWidget;

// The one message-box service. A box without a caption of its own shows the application
// title "Kesmar". Boxes are modal and run a nested event loop, so timers and serial events
// keep arriving while one is open. Returns the IDOK/IDYES/... code of the button pressed.
int AfxMessageBox(const QString& text, unsigned style = MB_OK);
int MessageBoxWithCaption(QWidget* parent, const QString& text, const QString& caption,
                          unsigned style = MB_OK);

inline constexpr const char* kAppTitle = "Kesmar";

// Test mode: no box is shown; each box takes the next scripted answer (or, when none is
// left, its default button: the second with MB_DEFBUTTON2, else the first) and is recorded.
struct ShownMessage {
    QString text;
    QString caption;
    unsigned style = 0;
    int answer = 0;
};

class MessageBoxScript {
public:
    static void Begin();                 // enter test mode, clear answers and record
    static void End();                   // back to real boxes
    static bool Active();
    static void Answer(int result);      // queue one answer (IDYES, IDNO, ...)
    static const std::vector<ShownMessage>& Shown();
    static QString LastText();           // empty when none was shown
    static void Clear();                 // clear the record, keep test mode
    // Runs while each box is "open", where a shown box runs its nested event loop (empty:
    // nothing); for what must happen while a question waits.
    static void WhileShown(std::function<void(const ShownMessage&)> hook);

    // Called by the service in test mode; returns the answer given.
    static int Take(const ShownMessage& shown);
};
