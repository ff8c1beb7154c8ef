#pragma once
// Shared helpers of the document tests: the small installation under fixtures/, files written on
// the fly, and a registered frame state whose program directory the tests choose.
#include "FileDialogService.h"
#include "FrameState.h"
#include "ProgramGlobals.h"
#include "TestEnv.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <deque>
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

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A frame state that counts its project-tree rebuilds.
class TestFrame : public CFrameState {
public:
    void BuildProjectTree() override { ++treeBuilds; }
    int treeBuilds = 0;
};

// The frame members a project open or load may change, as one comparable text.
inline QString FrameSnapshot(const CFrameState& f)
{
    QStringList parts{QString::number(f.m_projectModel), f.m_projectModelName, QString::number(f.m_baseFrequency),
                      QString::number(f.m_displayMode), f.m_projectPath, f.PaneText(0), f.PaneText(3),
                      QString::number(f.m_graphStationIndex)};
    for (int i = 0; i < 4; ++i)
        parts << QString::number(f.m_graphItem[i]) << f.m_graphName[i] << f.m_graphMax[i] << f.m_graphMin[i];
    return parts.join(QLatin1Char('|'));
}

// Answers the file choosers from a script: a path, or an empty text for Cancel (also when the
// script has run out).
class ScriptedFileDialog {
public:
    ScriptedFileDialog()
    {
        m_previous = SetFileDialogHandler([this](const FileDialogRequest& request, QString* path) {
            ++calls;
            lastRequest = request;
            if (answers.empty())
                return false;
            *path = answers.front();
            answers.pop_front();
            return !path->isEmpty();
        });
    }
    ~ScriptedFileDialog() { SetFileDialogHandler(std::move(m_previous)); }
    ScriptedFileDialog(const ScriptedFileDialog&) = delete;
    ScriptedFileDialog& operator=(const ScriptedFileDialog&) = delete;

    std::deque<QString> answers;
    int calls = 0;
    FileDialogRequest lastRequest;

private:
    FileDialogHandler m_previous;
};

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

    TestFrame frame;

private:
    QString m_previousDir;
};
