#pragma once
// Settings folders that cannot be written, for tests that may run as root (where permission
// bits do not stop a write): a full disk, and a folder that cannot exist.
#include <QDir>
#include <QFile>
#include <QString>

#include <csignal>
#include <sys/resource.h>

// While it lives no file of the process grows past `bytes`: a write beyond fails (EFBIG), as
// on a full disk, instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool Set() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
    bool m_set = false;
};

// Puts a regular file where the settings folder `folder` should be: nothing can be created in
// it, nothing read from it.
inline bool ReplaceFolderByFile(const QString& folder)
{
    if (!QDir(folder).removeRecursively())
        return false;
    QFile file(folder);
    return file.open(QIODevice::WriteOnly) && file.write("not a folder") > 0;
}
