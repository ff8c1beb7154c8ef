// The start-up hand-off: the job another program left in "curfile.ini", and the probe of the
// drive that a connecting job names.
#include "ParamToolApp.h"
#include "StringIds.h"

#include "Document.h"
#include "DocumentTemplate.h"
#include "ProjectPath.h"
#include "HandOffFile.h"
#include "InverterLink.h"
#include "MainFrm.h"
#include "MessageService.h"
#include "ModbusCrc.h"
#include "ModbusFrames.h"
#include "ProgramGlobals.h"
#include "ResourceSet.h"

namespace {
constexpr quint16 kModelAndVersion = 0x0D00;   // 13-00 model code, 13-01 software version
constexpr int kMarkedBy272 = 272;
constexpr int kMarkedBy273 = 273;
} // namespace

void CParamToolApp::TakeHandOffJob()
{
    QByteArray bytes;
    if (!m_pFrame || !TakeHandOffFile(HandOffFilePath(), &bytes))
        return;
    const HandOffJob job = ParseHandOffFile(bytes);
    switch (job.mode) {
    case HandOffJob::OpenProject:
        // The result is ignored on purpose: unlike a project on the command line, one from the
        // hand-off that cannot be opened does not end the start.
        OpenProject(AbsoluteProjectPath(job.projectPath));
        break;
    case HandOffJob::ConnectDrive:
        StartOnline(job);
        break;
    case HandOffJob::NoJob:
        break;
    }
}

// Works in a fixed order: take over and save the settings, check the station, open the port, probe
// the drive, and only then create the project. Each failure returns early, and m_bConnected is set
// only after the new project exists.
void CParamToolApp::StartOnline(const HandOffJob& job)
{
    CMainFrame& frame = *m_pFrame;
    // A negative index leaves the present setting alone; the baud index and the station text are
    // taken over without such a test.
    if (job.portIndex >= 0) {
        g_commPortIndex = job.portIndex;
        g_commPortPath = job.devicePath;
    }
    g_baudIndex = job.baudIndex;
    if (job.dataBitsIndex >= 0)
        g_dataBitsIndex = job.dataBitsIndex;
    if (job.parityIndex >= 0)
        g_parityIndex = job.parityIndex;
    if (job.stopBitsIndex >= 0)
        g_stopBitsIndex = job.stopBitsIndex;
    g_stationText = job.stationText;
    if (job.baseFrequency >= 0)
        frame.m_baseFrequency = job.baseFrequency;
    // The job's settings are kept whatever its station; a station no drive can have is then
    // neither listed nor asked for.
    SaveCommSettings();
    if (job.station < kHandOffLowestStation || job.station > kHandOffHighestStation) {
        ShowMessage(LoadString(IDS_HANDOFF_STATION_RANGE), MB_OK);
        return;
    }
    frame.m_stations.push_back(job.station);

    CInverterLink* link = frame.MakeLink();
    // A port text that names no serial device is not handed to the link.
    if (job.devicePath.isEmpty()
        || !link->InitComm(job.devicePath, job.baud, job.dataBits, job.parity, job.stopBits, 2048, 2048)) {
        ShowMessage(LoadString(IDS_PORT_OPEN_FAILED), MB_OK);
        frame.DeleteLink();
        return;
    }
    // The probe has to succeed before the project is made: it stores the model code and appends
    // the software version that the status panes below read.
    if (!ProbeStation(job.station, QString())) {
        link->Close();
        return;
    }

    // In place of a project the command line may have opened: one project window stays.
    CDocument* previous = m_pDocTemplate->GetFirstDocument();
    frame.m_projectPath.clear();
    frame.m_currentGroup = -1;
    // The empty path asks the template for a new document instead of a file.
    CDocument* document = m_pDocTemplate->OpenDocumentFile(QString());
    if (!document) {
        link->Close();
        return;
    }
    if (previous)
        m_pDocTemplate->CloseDocument(previous);
    document->SetTitle(LoadString(IDS_NEW_PROJECT));
    frame.BuildProjectTree();
    frame.m_bConnected = true;

    // The version register counts thousandths, so 1005 is shown as 1.005.
    frame.SetStatusPane(1, QString::asprintf("%.3f", frame.m_stationVersions.front() * 0.001));
    frame.m_stationText = QString::asprintf("%d", job.station);
    frame.SetStatusPane(2, frame.m_stationText);
    QString capacity;
    frame.m_projectModelName = frame.ModelNameFromCode(frame.m_projectModel, capacity);
    frame.SetStatusPane(3, frame.m_projectModelName);
    frame.SetStatusPane(4, LoadString(IDS_ONLINE));
}

// Makes three exchanges with the drive, each needed for the next. The model and version are stored
// here only after the last reply has been checked.
int CParamToolApp::ProbeStation(int station, const QString& unused)
{
    (void)unused;
    if (!m_pFrame || !m_pFrame->Link())
        return 0;
    CMainFrame& frame = *m_pFrame;
    const quint8 address = quint8(station);
    if (!frame.ReadRunSource(address))
        return 0;
    unsigned mark = 0;
    if (!frame.ReadOne(OneRegister::Probe252F, address, &mark))
        return 0;

    // Asks for two registers from 0x0D00 on, high bytes first: after the address and function code
    // come 0D 00 for the start and 00 02 for the count.
    quint8 request[kReadRequestLength] = {address, kFuncReadHolding, quint8(kModelAndVersion >> 8),
                                          quint8(kModelAndVersion & 0xFF), 0x00, 0x02};
    // The checksum covers the six bytes before it and, as Modbus RTU requires, goes out low byte
    // first: 0x1234 would be sent as 34 12.
    const quint16 crc = ModbusCrc16(6, request);
    request[6] = quint8(crc & 0xFF);
    request[7] = quint8(crc >> 8);
    quint8 reply[ReadReplyLength(2)] = {};
    if (frame.Link()->SendCommandDelayed(request, kReadRequestLength, reply, ReadReplyLength(2)) != ERR_OK
        || reply[1] != kFuncReadHolding) {
        ShowMessage(LoadString(IDS_COMM_ERROR), MB_OK);
        return 0;
    }
    int model = ReplyRegister(reply, 0);
    // The mark goes above the 16 bits of the register: mark 272 with code 5 gives 272 * 65536 + 5
    // = 17825797. With another mark the code stays as read.
    if (mark == kMarkedBy272 || mark == kMarkedBy273)
        model += int(mark) * 65536;
    frame.m_projectModel = model;
    QString capacity;
    frame.m_projectModelName = frame.ModelNameFromCode(model, capacity);
    frame.m_stationVersions.push_back(ReplyRegister(reply, 1));
    return 1;
}
