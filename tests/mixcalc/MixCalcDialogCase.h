#pragma once
#include <QComboBox>
#include <QLineEdit>

#include <memory>

#include "mixcalc/CMixCalcDlg.h"
#include "mixcalc/CalcData.h"
#include "platform/MessageBoxes.h"
#include "platform/TimerHub.h"
#include "tests/support/ZolTestCase.h"

// A fresh calculator dialog on reset calculation data, with deterministic timers and scripted
// message boxes.
class MixCalcDialogCase : public ZolTestCase {
protected:
    void SetUp() override
    {
        ZolTestCase::SetUp();
        ResetCalcData();
        TimerHub::SetDeterministic(true);
        MessageBoxScript::Begin();
        dlg = std::make_unique<CMixCalcDlg>();
    }
    void TearDown() override
    {
        dlg.reset();
        MessageBoxScript::End();
        TimerHub::SetDeterministic(false);
        ResetCalcData();
        ZolTestCase::TearDown();
    }

    QLineEdit* edit(int id) { return qobject_cast<QLineEdit*>(dlg->Control(id)); }
    QComboBox* combo(int id) { return qobject_cast<QComboBox*>(dlg->Control(id)); }
    QLineEdit* carrier(int k) { return edit(CMixCalcDlg::kCarrierIds[k]); }
    // Picks a list item of a combo as the user does.
    void choose(int comboId, const QString& text)
    {
        QComboBox* box = combo(comboId);
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    std::unique_ptr<CMixCalcDlg> dlg;  // made after the data is reset
};
