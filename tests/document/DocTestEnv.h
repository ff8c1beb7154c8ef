#pragma once
// Shared helpers of the document tests: the small installation under fixtures/, files written on
// the fly, and a registered frame state whose program directory the tests choose.
#include "FrameState.h"
#include "ProgramGlobals.h"
#include "TestEnv.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

inline QString FixtureDir()
{
    return QStringLiteral(K740_DOC_FIXTURES "/");
}

inline QByteArray ReadFixture(const QString& name)
{
    QFile file(FixtureDir() + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A frame state registered for the test's length, with program directory dir (ending in '/').
class ScopedFrame {
public:
    explicit ScopedFrame(const QString& dir = FixtureDir())
        : m_previousDir(g_programDir)
    {
        frame.m_programDir = dir;
        g_programDir = dir;
        SetFrameState(&frame);
    }
    ~ScopedFrame()
    {
        SetFrameState(nullptr);
        g_programDir = m_previousDir;
    }
    ScopedFrame(const ScopedFrame&) = delete;
    ScopedFrame& operator=(const ScopedFrame&) = delete;

    CFrameState frame;

private:
    QString m_previousDir;
};
