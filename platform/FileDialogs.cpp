#include "platform/FileDialogs.h"
#include "platform/ScriptedAnswers.h"

#include "platform/Translate.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// A multiple-selection answer is kept as one text; no path holds a NUL character.
constexpr QChar kFileListSeparator = QChar(0);

struct ScriptState {
    bool active = false;
    std::deque<QString> answers;
    std::deque<FileDialogRequest> asked;
    std::function<QString(const FileDialogRequest&)> chooser;
};

ScriptState& Script()
{
    static ScriptState state;
    return state;
}

// The dialog only chooses a file: nothing in it deletes, renames or makes anything, whoever
// works the program (an operator without menus reaches no setting file through it). Qt's own
// dialog, which keeps to that, in every desktop.
void OnlyChoose(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::ReadOnly, true);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
}

QStringList Chosen(QFileDialog& dialog)
{
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

QStringList AskOpen(QWidget* parent, const FileDialogRequest& request, QFileDialog::FileMode mode)
{
    QFileDialog dialog(parent, request.caption, request.directory, request.filter);
    OnlyChoose(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(mode);
    return Chosen(dialog);
}

QString Ask(QWidget* parent, FileDialogRequest request, bool save)
{
    request.save = save;
    if (FileDialogScript::Active())
        return FileDialogScript::Take(request);
    if (!save)
        return AskOpen(parent, request, QFileDialog::ExistingFile).value(0);
    QFileDialog dialog(parent, request.caption, request.directory, request.filter);
    OnlyChoose(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const auto takeExtension = [&dialog](const QString& filter) { dialog.setDefaultSuffix(FilterExtension(filter)); };
    takeExtension(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, takeExtension);
    return Chosen(dialog).value(0);
}

// Qt's own texts of its file dialog, in the language of Qt's loaded translation.
QString QtText(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

}  // namespace

FileDialogShown ShownTexts(const FileDialogRequest& request)
{
    FileDialogShown shown;
    // A caption is a program text: the edition's window captions are drawn translated.
    shown.caption = request.caption.isEmpty() ? QtText("QFileDialog", request.save ? "Save As" : "Open") : Tr(request.caption);
    shown.labels = {QtText("QFileDialog", "Look in:"), QtText("QFileDialog", "File &name:"),
                    QtText("QFileDialog", "Files of type:"),
                    QtText("QFileDialog", request.save ? "&Save" : "&Open"), QtText("QPlatformTheme", "Cancel")};
    for (const QString& type : request.filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts))
        shown.types.append(Tr(type));
    // A directory that names no folder proposes its last part as the file's name.
    if (!request.directory.isEmpty() && !QFileInfo(request.directory).isDir())
        shown.proposedName = QFileInfo(request.directory).fileName();
    return shown;
}

QString FilterFromWindows(const QString& windowsFilter)
{
    // The filter's names are program texts: the edition shows them in its language.
    const QStringList parts = Tr(windowsFilter).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList names;
    for (qsizetype i = 0; i < parts.size(); i += 2)
        names.append(parts[i]);
    return names.join(QStringLiteral(";;"));
}

QString FilterExtension(const QString& filter)
{
    static const QRegularExpression firstPattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    const QRegularExpressionMatch match = firstPattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString GetOpenFilePath(QWidget* parent, const FileDialogRequest& request)
{
    return Ask(parent, request, false);
}

QString GetSaveFilePath(QWidget* parent, const FileDialogRequest& request)
{
    return Ask(parent, request, true);
}

QStringList GetOpenFilePaths(QWidget* parent, const FileDialogRequest& request)
{
    if (FileDialogScript::Active())
        return FileDialogScript::Take(request).split(kFileListSeparator, Qt::SkipEmptyParts);
    return AskOpen(parent, request, QFileDialog::ExistingFiles);
}

void FileDialogScript::Begin()
{
    Script() = ScriptState{};
    Script().active = true;
}

void FileDialogScript::End() { Script() = ScriptState{}; }

bool FileDialogScript::Active() { return Script().active; }

void FileDialogScript::Answer(const QString& path) { Script().answers.push_back(path); }

void FileDialogScript::AnswerFiles(const QStringList& paths)
{
    Script().answers.push_back(paths.join(kFileListSeparator));
}

const std::deque<FileDialogRequest>& FileDialogScript::Asked() { return Script().asked; }

void AnswerFileDialogsWith(std::function<QString(const FileDialogRequest&)> chooser)
{
    Script().chooser = std::move(chooser);
}

QString FileDialogScript::Take(const FileDialogRequest& asked)
{
    ScriptState& state = Script();
    FileDialogRequest request = asked;
    request.shown = ShownTexts(request);
    state.asked.push_back(request);
    if (state.answers.empty())  // no answer left: the chooser's, else the dialog was cancelled
        return state.chooser ? state.chooser(request) : QString();
    QString answer = state.answers.front();
    state.answers.pop_front();
    return answer;
}
