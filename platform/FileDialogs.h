#pragma once
#include <QString>

#include <deque>

class QWidget;

// File open and save dialogs behind one seam: tests queue the answers (a path, or an empty
// text for Cancel) and can read what was asked.
struct FileDialogRequest {
    bool save = false;
    QString caption;
    QString directory;   // initial folder or file
    QString filter;      // Qt filter text, e.g. "Data files (*.dat *.txt)"
};

QString GetOpenFilePath(QWidget* parent, const FileDialogRequest& request);
QString GetSaveFilePath(QWidget* parent, const FileDialogRequest& request);

class FileDialogScript {
public:
    static void Begin();
    static void End();
    static bool Active();
    static void Answer(const QString& path);  // "" answers Cancel
    static const std::deque<FileDialogRequest>& Asked();
    static QString Take(const FileDialogRequest& request);  // used by the seam in test mode
};
