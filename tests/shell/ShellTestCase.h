#pragma once
#include "tests/support/ZolTestCase.h"

#include "common/DisplaySettings.h"
#include "common/RunSettings.h"
#include "common/ShellSettings.h"
#include "measure/CKesmarFormView.h"

// A fresh settings folder, and the records the shell reads and writes at their initial values.
class ShellTestCase : public ZolTestCase {
protected:
    void SetUp() override
    {
        ZolTestCase::SetUp();
        ResetRunSettings();
        ResetDisplaySettings();
        ResetShellSettings();
        ResetFormViewCounters();  // each test's frame is the program's first
    }
};
