#pragma once
#include <QString>
#include <QStringList>

#include <deque>

class QWidget;

// What a file dialog shows, as the edition draws it: its caption (the standard one when the
// request names none), its own labels and buttons, the names of its file types and the name
// it proposes for the file.
struct FileDialogShown {
    QString caption;
    QStringList labels;
    QStringList types;
    QString proposedName;
};

// File open and save dialogs behind one seam: tests queue the answers (a path, or an empty
// text for Cancel) and can read what was asked, with what the dialog would have shown.
struct FileDialogRequest {
    bool save = false;
    QString caption;
    QString directory;   // initial folder or file
    QString filter;      // Qt filter text, e.g. "Data files (*.dat *.txt)"
    FileDialogShown shown = {};  // filled in by the seam in test mode
};

// The texts the dialog for `request` shows in the edition's language.
FileDialogShown ShownTexts(const FileDialogRequest& request);

// A filter in the Windows form, "text(*.a)|*.a|text(*.b)|*.b||", as the dialog's filter
// ("text(*.a);;text(*.b)") in the edition's language.
QString FilterFromWindows(const QString& windowsFilter);

// The extension of a filter's first pattern ("dat File(*.dat)" gives "dat"), empty for one
// without ("*.*"). The save dialog gives a name typed without an extension the one of the
// chosen filter, before it asks about overwriting, as the system's save dialog does.
QString FilterExtension(const QString& filter);

QString GetOpenFilePath(QWidget* parent, const FileDialogRequest& request);
QString GetSaveFilePath(QWidget* parent, const FileDialogRequest& request);
// The open dialog with multiple selection: the chosen files in the dialog's order; empty for
// Cancel. A scripted answer lists them with AnswerFiles.
QStringList GetOpenFilePaths(QWidget* parent, const FileDialogRequest& request);

class FileDialogScript {
public:
    static void Begin();
    static void End();
    static bool Active();
    static void Answer(const QString& path);  // "" answers Cancel
    static void AnswerFiles(const QStringList& paths);  // one multiple-selection answer
    static const std::deque<FileDialogRequest>& Asked();
    static QString Take(const FileDialogRequest& request);  // used by the seam in test mode
};
