/*
 * Replaces the windows a project command would open with callbacks that count their calls or
 * answer from members. SetUp installs them once the base fixture and the document exist, and
 * TearDown removes the file chooser and the transfer progress before the document goes. A test
 * scripts the answers through m_station and m_savePath, then reads the counters, the progress log
 * and the texts that Column and Marks build.
 */
#pragma once
// INV > Read and INV > Write against station 1 of the simulated line, with a new project open,
// scripted station dialogs and a progress window and parameter list that log what they are told.
#include "CommandProgress.h"
#include "FileDialogService.h"
#include "InvCommandWindows.h"
#include "InvrwFixture.h"
#include "M380Doc.h"

#include <memory>

class ProgressLog : public ICommandProgress {
public:
    bool IsVisible() const override { return visible; }
    void ShowPlaced(const QString& text) override
    {
        title = text;
        visible = true;
        steps << QStringLiteral("show ") + text;
    }
    void SetRange(int low, int high) override { steps << QString::asprintf("range %d %d", low, high); }
    // Keeps just the latest position and adds nothing to steps, so a comparison of steps does not
    // depend on how often the progress moves.
    void SetPosition(int position) override { this->position = position; }
    void SetStepLabel(const QString& text) override { labels << text; }
    void ShowTitle() override { steps << QStringLiteral("title"); }
    void Hide() override
    {
        visible = false;
        steps << QStringLiteral("hide");
    }

    bool visible = false;
    QString title;
    // Stays -1 until a position is reported, which tells that case from a reported 0.
    int position = -1;
    QStringList steps;
    QStringList labels;
};

class ProjectCommandTest : public InvrwTest {
protected:
    void SetUp() override
    {
        InvrwTest::SetUp();
        m_doc.reset(CM380Doc::CreateObject());
        ASSERT_TRUE(m_doc);
        ASSERT_TRUE(m_doc->OnNewDocument());
        // Starts from a clear flag, so a modification seen later comes from the test.
        m_doc->SetModifiedFlag(false);
        SetTransferProgress(&m_progress);
        m_windows.chooseReadStation = [this](int* station) { return Choose(station); };
        m_windows.chooseStation = [this](int* station) { return Choose(station); };
        m_windows.showUnwrittenMotorParams = [this] { ++m_motorReports; };
        m_windows.refreshGroupCells = [this](int group) { m_refreshed.push_back(group); };
        m_windows.repaintList = [this] { ++m_repaints; };
        m_windows.progress = &m_progress;
        // The chooser it replaces is kept for TearDown. An empty m_savePath acts as a cancelled
        // dialog.
        m_previousChooser = SetFileDialogHandler([this](const FileDialogRequest&, QString* path) {
            *path = m_savePath;
            return !path->isEmpty();
        });
    }

    void TearDown() override
    {
        SetFileDialogHandler(std::move(m_previousChooser));
        SetTransferProgress(nullptr);
        // Cleared before the document is destroyed, so the global never points at a deleted
        // object.
        g_pCurrentDoc = nullptr;
        m_doc.reset();
        InvrwTest::TearDown();
    }

    // A negative m_station plays a cancelled dialog: it is still counted and -1 is still stored,
    // but the result is false.
    bool Choose(int* station)
    {
        ++m_stationDialogs;
        *station = m_station;
        return m_station >= 0;
    }

    // Every set value, read value or change mark of the project, as one comparable text.
    QString Column(QString ParamEntry::*column) const
    {
        QStringList values;
        for (const ParamGroup& group : m_doc->m_groups)
            for (const ParamEntry& entry : group.entries)
                values << entry.*column;
        // Empty values keep their place: entries 5, empty and 7 give "5,,7".
        return values.join(QLatin1Char(','));
    }
    QString Marks() const
    {
        QString marks;
        // Walks in group order, so changes to 00-03 and 02-11 give "00-03 02-11", and no change
        // gives an empty text.
        for (int g = 0; g < kGroupCount; ++g)
            for (int p = 0; p < kParamsPerGroup; ++p)
                if (m_doc->m_changed[g][p])
                    marks += QString::asprintf("%02d-%02d ", g, p);
        return marks.trimmed();
    }

    std::unique_ptr<CM380Doc> m_doc;
    ProgressLog m_progress;
    InvCommandWindows m_windows;
    int m_station = 1;
    int m_stationDialogs = 0;
    int m_motorReports = 0;
    int m_repaints = 0;
    std::vector<int> m_refreshed;
    QString m_savePath;
    FileDialogHandler m_previousChooser;
};
