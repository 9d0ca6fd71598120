#pragma once
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

// Base fixture: every test gets its own empty settings folder under a temporary $ZOL_ROOT.
class ZolTestCase : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Reads or writes a file of the settings folder directly, bypassing the program's rules.
    QByteArray fileBytes(const QString& name) const;
    void putFile(const QString& name, const QByteArray& bytes) const;
    bool fileExists(const QString& name) const;

    QTemporaryDir m_root;
};
