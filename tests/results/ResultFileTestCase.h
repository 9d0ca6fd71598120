#pragma once
// A fixture for tests of result files: files in the test's own temporary folder.
#include "tests/support/ZolTestCase.h"

#include <QFile>

class ResultFileTestCase : public ZolTestCase {
protected:
    QString path(const QString& name) const { return m_root.path() + QLatin1Char('/') + name; }

    static QByteArray readAll(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void write(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
};
