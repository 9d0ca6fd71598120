/*
 * Gives form view tests a common start and end, plus two helpers that reach a view's line edits by
 * control id; the test creates the view itself and passes it in.
 */
#pragma once
#include <QLineEdit>

#include "common/AccessModes.h"
#include "common/AutoSave.h"
#include "common/Compensation.h"
#include "common/CurveMarkers.h"
#include "common/DisplaySettings.h"
#include "common/FilesAndPaths.h"
#include "common/InstrumentLinkState.h"
#include "common/RunSettings.h"
#include "measure/CKesmarFormView.h"
#include "platform/MessageBoxes.h"
#include "platform/TimerHub.h"
#include "tests/support/ZolTestCase.h"

// A fresh settings folder, the records at their program-start values, deterministic timers
// and scripted message boxes.
class FormViewTest : public ZolTestCase {
protected:
    void SetUp() override
    {
        // The base set-up runs first, and a derived fixture such as PanelTest calls this one
        // before resetting further records.
        ZolTestCase::SetUp();
        ResetFormViewCounters();
        ResetDisplaySettings();
        ResetRunSettings();
        ResetCompensation();
        ResetFilesAndPaths();
        ResetAutoSave();
        ResetCurveMarkers();
        ResetInstrumentLinkState();
        ResetAccessModes();
        TimerHub::SetDeterministic(true);
        MessageBoxScript::Begin();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order, with the base class last.
        MessageBoxScript::End();
        TimerHub::SetDeterministic(false);
        ZolTestCase::TearDown();
    }

    QString EditText(CKesmarFormView& view, int id)
    {
        // A missing control and one of another type both give an empty string, just like an empty
        // edit, so an expectation of empty text can't tell them apart.
        auto* edit = qobject_cast<QLineEdit*>(view.Control(id));
        return edit ? edit->text() : QString();
    }
    void SetEditText(CKesmarFormView& view, int id, const QString& text)
    {
        auto* edit = qobject_cast<QLineEdit*>(view.Control(id));
        // A fatal failure here leaves only this helper; the calling test runs on.
        ASSERT_NE(edit, nullptr) << id;
        edit->setText(text);
    }
};
