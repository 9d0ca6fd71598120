#pragma once
#include "tests/support/ZolTestCase.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>

#include "common/AutoSave.h"
#include "common/Compensation.h"
#include "common/CurveMarkers.h"
#include "common/DisplaySettings.h"
#include "common/MeasurementSetup.h"
#include "common/ReportTexts.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "platform/DataExchange.h"
#include "platform/MessageBoxes.h"
#include "platform/WinTypes.h"
#include "settings/SmallDialog.h"

// The settings dialogs against a fresh settings folder and records at their initial values,
// with message boxes recorded instead of shown.
class SettingsDialogTest : public ZolTestCase {
protected:
    void SetUp() override
    {
        ZolTestCase::SetUp();
        ResetAutoSave();
        ResetCompensation();
        ResetCurveMarkers();
        ResetDisplaySettings();
        ResetMeasurementSetup();
        ResetReportTexts();
        ResetRunResults();
        ResetRunSettings();
        MessageBoxScript::Begin();
    }
    void TearDown() override
    {
        MessageBoxScript::End();
        ZolTestCase::TearDown();
    }

    static QLineEdit* Edit(const SmallDialog& dialog, int id)
    {
        return qobject_cast<QLineEdit*>(dialog.Control(id));
    }
    static QString Text(const SmallDialog& dialog, int id) { return Edit(dialog, id)->text(); }
    // As typed: the edit's change notification runs.
    static void Type(SmallDialog& dialog, int id, const QString& text) { Edit(dialog, id)->setText(text); }
    static void Click(SmallDialog& dialog, int id)
    {
        qobject_cast<QAbstractButton*>(dialog.Control(id))->click();
    }
    static bool Checked(const SmallDialog& dialog, int id)
    {
        return qobject_cast<QCheckBox*>(dialog.Control(id))->isChecked();
    }
    static bool Enabled(const SmallDialog& dialog, int id) { return dialog.Control(id)->isEnabled(); }
    // The dialog closed with OK (result 1); 0 while it stays open.
    static bool ClosedWithOk(const SmallDialog& dialog) { return dialog.result() == IDOK; }

    // The prompt the data exchange gives a field that reads as no number (integer: as no
    // whole number), in whatever words the exchange uses; the record of shown boxes is cleared.
    static QString NoNumberPrompt(bool integer = false)
    {
        QLineEdit edit(QStringLiteral("zz"));
        int whole = 0;
        double number = 0.0;
        UpdateData([&edit](int) { return &edit; }, true, [&](DataExchange& dx) {
            if (integer)
                dx.Int(1, whole);
            else
                dx.Double(1, number);
        });
        const QString prompt = MessageBoxScript::LastText();
        MessageBoxScript::Clear();
        return prompt;
    }

    static size_t Shown() { return MessageBoxScript::Shown().size(); }
    static QString LastMessage() { return MessageBoxScript::LastText(); }
};
