#include "platform/FileDialogs.h"

#include <QFileDialog>

namespace {

struct ScriptState {
    bool active = false;
    std::deque<QString> answers;
    std::deque<FileDialogRequest> asked;
};

ScriptState& Script()
{
    static ScriptState state;
    return state;
}

QString Ask(QWidget* parent, FileDialogRequest request, bool save)
{
    request.save = save;
    if (FileDialogScript::Active())
        return FileDialogScript::Take(request);
    return save ? QFileDialog::getSaveFileName(parent, request.caption, request.directory, request.filter)
                : QFileDialog::getOpenFileName(parent, request.caption, request.directory, request.filter);
}

}  // namespace

QString GetOpenFilePath(QWidget* parent, const FileDialogRequest& request)
{
    return Ask(parent, request, false);
}

QString GetSaveFilePath(QWidget* parent, const FileDialogRequest& request)
{
    return Ask(parent, request, true);
}

void FileDialogScript::Begin()
{
    Script() = ScriptState{};
    Script().active = true;
}

void FileDialogScript::End() { Script() = ScriptState{}; }

bool FileDialogScript::Active() { return Script().active; }

void FileDialogScript::Answer(const QString& path) { Script().answers.push_back(path); }

const std::deque<FileDialogRequest>& FileDialogScript::Asked() { return Script().asked; }

QString FileDialogScript::Take(const FileDialogRequest& request)
{
    ScriptState& state = Script();
    state.asked.push_back(request);
    if (state.answers.empty())
        return QString();  // no answer left: the dialog was cancelled
    QString answer = state.answers.front();
    state.answers.pop_front();
    return answer;
}
