/*
 * Checks RunModalDialog, which runs a QDialog modally, calls an init callback and returns
 * Windows-style codes. RunAndEnd queues the ending action before the blocking call, so that it
 * fires inside the dialog's own loop. A dialog that is already running and a failure queued
 * through ModalDialogScript both give 0.
 */
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "platform/ModalDialog.h"
#include "platform/WinTypes.h"

namespace {

// Runs a dialog modally and ends it from inside its own loop by `end`; the init count and
// the result.
struct ModalRun {
    int result = -99;
    int inits = 0;
};

ModalRun RunAndEnd(QDialog& dialog, const std::function<void(QDialog&)>& end)
{
    ModalRun run;
    // Must be queued before the next line blocks. With the dialog as context object, the call is
    // dropped if the dialog is destroyed first.
    QTimer::singleShot(0, &dialog, [&dialog, end] { end(dialog); });
    run.result = RunModalDialog(dialog, [&run] { ++run.inits; });
    return run;
}

struct EndCase {
    const char* name;
    std::function<void(QDialog&)> end;
    int expected;
};

TEST(ModalDialog, ResultsTakeTheWindowsCodes)
{
    // reject() ends a QDialog with 0, which here would mean that it never ran, so it has to come
    // back as IDCANCEL. Other codes, such as IDYES, pass through unchanged.
    const EndCase cases[] = {
        {"accept", [](QDialog& d) { d.accept(); }, IDOK},
        {"reject", [](QDialog& d) { d.reject(); }, IDCANCEL},
        {"done(IDOK)", [](QDialog& d) { d.done(IDOK); }, IDOK},
        {"done(IDCANCEL)", [](QDialog& d) { d.done(IDCANCEL); }, IDCANCEL},
        {"Esc", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, IDCANCEL},
        {"close box", [](QDialog& d) { d.close(); }, IDCANCEL},
        {"own code", [](QDialog& d) { d.done(IDYES); }, IDYES},
    };
    for (const EndCase& c : cases) {
        QDialog dialog;
        const ModalRun run = RunAndEnd(dialog, c.end);
        EXPECT_EQ(run.result, c.expected) << c.name;
        EXPECT_EQ(run.inits, 1) << c.name;
    }
}

TEST(ModalDialog, ARunningDialogCannotBeShownAgain)
{
    QDialog dialog;
    int inner = -99;
    // The inner call passes no init callback and returns at once. The outer run is undisturbed and
    // still ends with IDOK.
    const ModalRun run = RunAndEnd(dialog, [&inner](QDialog& d) {
        inner = RunModalDialog(d);
        d.accept();
    });
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(run.result, IDOK);
}

TEST(ModalDialog, ScriptedFailuresShowAndInitialiseNothing)
{
    // Each failing call uses up one of the two, so the third run below works normally.
    ModalDialogScript::FailNext(2);
    QDialog dialog;
    int inits = 0;
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(RunModalDialog(dialog, [&inits] { ++inits; }), 0);
    EXPECT_EQ(inits, 0);
    EXPECT_EQ(ModalDialogScript::Pending(), 0);
    const ModalRun run = RunAndEnd(dialog, [](QDialog& d) { d.reject(); });
    EXPECT_EQ(run.result, IDCANCEL);
    ModalDialogScript::FailNext(3);
    ModalDialogScript::Clear();
    EXPECT_EQ(ModalDialogScript::Pending(), 0);
}

}  // namespace
