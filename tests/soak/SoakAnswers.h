#pragma once
// How the explorer answers whatever the program asks while a step runs: every modal dialog
// (its fields filled from the table of field values, then one of its buttons or Esc), every
// message box (one of the buttons its style offers) and every file dialog (a name from the
// table of file names). Each step seeds its own answers, so a step that stays in a shrunk
// script answers as it did.
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <map>
#include <random>
#include <vector>

#include "platform/FileDialogs.h"
#include "tests/soak/SoakWorld.h"
class QDialog;

// One kind of value for an entry field; `make` gives the text from the world's names.
struct FieldValue {
    const char* kind;
    std::function<QString(const SoakWorld&)> make;
};
const std::vector<FieldValue>& FieldValues();

// One kind of name for a file dialog's answer.
struct FileName {
    const char* kind;
    std::function<QString(const SoakWorld&, bool save)> make;
};
const std::vector<FileName>& FileNames();

// What was reached, for the coverage table: "dialog <title>", "box <button>", "file <kind>"...
using Coverage = std::map<QString, long>;

class SoakAnswers {
public:
    SoakAnswers(SoakWorld& world, Coverage& coverage);
    ~SoakAnswers();

    void BeginStep(std::uint32_t seed);  // the answers of the next step come from `seed`
    void SetTrace(bool trace) { m_trace = trace; }  // print each box and dialog as it is answered
    // A dialog a step answers on purpose is left alone by the random answers while it is held.
    static void HoldForDirectedAnswer(QDialog& dialog, bool held);
    void EndStep();
    // Files the step's file dialogs named for saving, in order (invariant 4 looks at them).
    const QStringList& SaveTargets() const { return m_saveTargets; }
    // Those of them a result save offered in the name's own form (.dat, .txt, .xls).
    const QStringList& ResultTargets() const { return m_resultTargets; }
    // What the program showed when each of those was named (the save writes it next).
    const std::vector<ShownResult>& ShownAtSave() const { return m_shownAtSave; }
    bool LoadChosen() const { return m_loadChosen; }
    // In the English and German editions: the texts with Chinese in them that the step's
    // dialogs, message boxes and file dialogs showed ("<where>: <text>").
    const QStringList& Untranslated() const { return m_untranslated; }
    QString LastOpened() const { return m_lastOpened; }

private:
    void Poll();
    void Answer(QDialog& dialog);
    int AnswerBox(unsigned style, const QString& text, const QString& caption);
    QString AnswerFile(const FileDialogRequest& request);
    void NoteUntranslated(const QString& where, const QString& shown);
    void NoteUntranslated(QDialog& dialog);
    void NoteUntranslated(const FileDialogShown& shown);
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    SoakWorld& m_world;
    Coverage& m_coverage;
    std::mt19937 m_random;
    QTimer m_poll;
    std::map<QDialog*, int> m_tries;  // answers given to each open dialog
    QStringList m_saveTargets;
    QStringList m_resultTargets;
    std::vector<ShownResult> m_shownAtSave;
    bool m_loadChosen = false;
    QString m_lastOpened;
    QStringList m_untranslated;
    bool m_trace = false;
};
