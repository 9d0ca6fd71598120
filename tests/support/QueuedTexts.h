#pragma once
#include <string>
#include <vector>

#include "common/DeviceCommandQueue.h"
#include "platform/MessageBoxes.h"

// What a handler left behind, as plain strings for a table of cases: the queued command texts
// in order, and the texts of the message boxes shown in test mode.
inline std::vector<std::string> QueuedTexts()
{
    std::vector<std::string> queued;
    for (int i = 0; i < CommSendPoint; ++i)
        queued.push_back(CommSendCmd[i].toStdString());
    return queued;
}

inline std::vector<std::string> ShownTexts()
{
    std::vector<std::string> texts;
    for (const ShownMessage& m : MessageBoxScript::Shown())
        texts.push_back(m.text.toStdString());
    return texts;
}
