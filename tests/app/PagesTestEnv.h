#pragma once
// The program's own frame with a project and a connected simulated drive, for the tests of the
// parameter pages: open a group dialog, script the station choice, and read what the drive got.
#include "DocumentTemplate.h"
#include "DriveRegisters.h"
#include "DriveSimulator.h"
#include "InverterLink.h"
#include "M380Doc.h"
#include "MainFrm.h"
#include "MessageRecorder.h"
#include "ModalRunner.h"
#include "ModbusCrc.h"
#include "ParamGroupDlg.h"
#include "ParamPage.h"
#include "ParamToolApp.h"
#include "ProgramGlobals.h"
#include "RowLabel.h"
#include "SimPtyServer.h"
#include "TestEnv.h"
#include "dialogs/StationChoiceDlg.h"

#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

namespace pagestest {

constexpr quint8 kRead = 0x03;
constexpr quint8 kWrite = 0x06;

// The lit labels of a page, by row.
inline QList<int> LitRows(const CParamPage& page)
{
    QList<int> rows;
    for (int r = 0; r < int(page.Rows().size()); ++r) {
        if (page.Label(r) && page.Label(r)->IsHighlighted())
            rows.append(r);
    }
    return rows;
}

// A group dialog opened at a list position shows that tab, with those rows lit.
inline void CompareShownTab(const CParamGroupDlg& dialog, int tab, const QList<int>& lit)
{
    QCOMPARE(dialog.ShownTab(), tab);
    QCOMPARE(LitRows(*dialog.Page(tab)), lit);
}

// Answers the station choice with the first listed station.
class ScriptedStations {
public:
    ScriptedStations()
    {
        SetModalHandler([](QDialog& dialog) {
            if (auto* stations = dynamic_cast<CStationChoiceDlg*>(&dialog)) {
                stations->OnInitDialog();
                stations->OnOK();
            }
            return dialog.result();
        });
    }
    ~ScriptedStations() { SetModalHandler(nullptr); }
    ScriptedStations(const ScriptedStations&) = delete;
    ScriptedStations& operator=(const ScriptedStations&) = delete;
};

inline std::vector<quint8> Request(quint8 station, quint8 function, quint16 reg, quint16 value)
{
    std::vector<quint8> frame = {station, function, quint8(reg >> 8), quint8(reg), quint8(value >> 8), quint8(value)};
    const quint16 crc = ModbusCrc16(6, frame.data());
    frame.push_back(quint8(crc & 0xFF));
    frame.push_back(quint8(crc >> 8));
    return frame;
}

inline std::vector<quint8> Bytes(std::initializer_list<int> bytes)
{
    std::vector<quint8> out;
    for (int b : bytes)
        out.push_back(quint8(b));
    return out;
}

// The application with a new project of a model and simulated drives (station 1 by default),
// the frame connected to station 1.
class PagesEnv {
public:
    void InitCase()
    {
        QVERIFY(m_profileDir.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_profileDir.path());
        qputenv("XDG_CONFIG_HOME", (m_profileDir.path() + QStringLiteral("/config")).toLocal8Bit());
        QVERIFY(LoadTestResources());
    }

    void Start(int model = 1205, std::vector<int> stations = {1})
    {
        m_sim = std::make_unique<DriveSimulator>(std::move(stations), model, 1234);
        m_pty = std::make_unique<SimPtyServer>(*m_sim);
        QVERIFY(m_pty->Open());
        QVERIFY(m_pty->Start());
        m_app = std::make_unique<CParamToolApp>();
        QVERIFY(m_app->InitInstance({}));
        NewProject(model);
        CMainFrame* frame = m_app->Frame();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        g_commPortIndex = 0;
        g_commPortPath = QString::fromStdString(m_pty->DevicePath());
        frame->MakeLink();
        frame->Link()->SetReplyAllowance(150);
        QVERIFY(frame->Link()->InitComm(g_commPortPath, 9600, 8, 0, 1.0f, 2048, 2048));
        frame->m_bConnected = true;
        frame->m_stations = {1};
    }

    // A new project of the model replaces the open one.
    void NewProject(int model)
    {
        CMainFrame* frame = m_app->Frame();
        frame->m_projectModel = model;
        QString capacity;
        frame->m_projectModelName = frame->ModelNameFromCode(model, capacity);
        QVERIFY(m_app->DocTemplate()->OpenDocumentFile(QString()));
    }

    void Stop()
    {
        m_app->ExitInstance(0);
        m_app.reset();
        m_pty.reset();
        m_sim.reset();
        g_commPortPath.clear();
    }

    CParamToolApp& App() const { return *m_app; }
    CMainFrame* Frame() const { return m_app->Frame(); }
    CM380Doc* Doc() const { return Frame()->GetActiveDocument(); }
    DriveSimulator& Sim() const { return *m_sim; }
    SimPtyServer& Pty() const { return *m_pty; }

    std::unique_ptr<CParamGroupDlg> Open(int group, int position = -1) const
    {
        auto dialog = std::make_unique<CParamGroupDlg>(Frame());
        dialog->m_group = group;
        dialog->m_focusParam = position;
        dialog->OnInitDialog();
        dialog->show();
        return dialog;
    }

    // Every request the drive got since the log was cleared.
    std::vector<std::vector<quint8>> Requests() const
    {
        std::vector<std::vector<quint8>> out;
        for (const SimLogEntry& entry : m_sim->Log())
            out.emplace_back(entry.request.begin(), entry.request.end());
        return out;
    }

    // The registers read since the log was cleared, in order.
    QList<int> ReadRegisters() const
    {
        QList<int> regs;
        for (const SimLogEntry& entry : m_sim->Log()) {
            if (entry.request.size() == 8 && entry.request[1] == kRead)
                regs.append(entry.request[2] * 256 + entry.request[3]);
        }
        return regs;
    }

    // The last single-register write, empty for none.
    std::vector<quint8> LastWrite() const
    {
        const std::vector<SimLogEntry> log = m_sim->Log();
        for (auto it = log.rbegin(); it != log.rend(); ++it) {
            if (it->request.size() == 8 && it->request[1] == kWrite)
                return {it->request.begin(), it->request.end()};
        }
        return {};
    }

    void SetRunning(bool running) const { m_sim->SetRegister(1, REG_STATUS_WORD, running ? 0x0005 : 0x0000); }

private:
    QTemporaryDir m_profileDir;
    std::unique_ptr<DriveSimulator> m_sim;
    std::unique_ptr<SimPtyServer> m_pty;
    std::unique_ptr<CParamToolApp> m_app;
};

} // namespace pagestest
