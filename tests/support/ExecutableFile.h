#pragma once
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

// A small executable file at `path`, standing for an installed program that is never run.
inline void PutExecutable(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}
