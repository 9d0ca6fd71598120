#pragma once
// Test mode's answerers for the boxes and file dialogs no script foresaw: each is asked when no
// queued answer is left (an empty one: the box's default button, the dialog's Cancel). For a
// test that plays the program at random and answers whatever it asks.
#include <QString>

#include <functional>

#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"

void AnswerMessageBoxesWith(std::function<int(const ShownMessage&)> chooser);
void AnswerFileDialogsWith(std::function<QString(const FileDialogRequest&)> chooser);
