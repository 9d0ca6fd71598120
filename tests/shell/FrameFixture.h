#pragma once
#include "tests/shell/ShellTestCase.h"

#include <memory>

#include "shell/CMainFrame.h"

// A main frame created as the start-up creates it, in a fresh settings folder.
class FrameTestCase : public ShellTestCase {
protected:
    void TearDown() override
    {
        m_frame.reset();
        ShellTestCase::TearDown();
    }
    CMainFrame& CreateFrame()
    {
        m_frame = std::make_unique<CMainFrame>();
        EXPECT_TRUE(m_frame->LoadFrame());
        return *m_frame;
    }
    std::unique_ptr<CMainFrame> m_frame;
};
