/*
 * Fills the project document's parameter store from the definition files in the program directory
 * and lays factory values over it. The model and the base frequency come from the shared frame
 * state, so the frame must hold the wanted model before a rebuild. A rebuild clears the change
 * marks, loads the definitions and then applies the defaults, because the defaults go into entries
 * that the definitions create.
 */
#include "M380Doc.h"

#include "BoundedFile.h"
#include "DefinitionFiles.h"
#include "DriveTables.h"
#include "FrameState.h"
#include "MessageService.h"
#include "ModelDefaults.h"
#include "ParamSetCsv.h"
#include "ProgramGlobals.h"
#include "ResourceSet.h"
#include "StringIds.h"


CM380Doc* g_pCurrentDoc = nullptr;

CM380Doc::CM380Doc()
{
    FillFlags(m_changed, 0);
    CFrameState& frame = Frame();
    LoadParamDefinitions(frame.m_programDir + QStringLiteral("PARAM.DAT"));
    LoadMotorParams(frame.m_programDir + QStringLiteral("K740MOTORPARAM.DAT"));
    ApplyBaseFrequencyDefaultsAll();
    // With the flag at 1, the table that OnNewDocument loads reaches the set column as well as the
    // default column.
    m_applyInitToSetValues = 1;
    m_printTitle = LoadString(IDS_LISTING_TITLE);
}

CM380Doc::~CM380Doc()
{
    // Another document may be the current one by now, and its pointer must survive.
    if (g_pCurrentDoc == this)
        g_pCurrentDoc = nullptr;
}

CM380Doc* CM380Doc::CreateObject()
{
    return FrameState() ? new CM380Doc : nullptr;
}

CFrameState& CM380Doc::Frame()
{
    return *FrameState();
}

void CM380Doc::LoadInitTable(const QString& path)
{
    // Emptied before the read, so after a failure a later ApplyModelDefaults finds no rows and
    // changes nothing.
    m_initTable.clear();
    QByteArray bytes;
    if (ReadBoundedFile(path, kMaxDefinitionFileBytes, &bytes) != BoundedRead::Ok) {
        ShowMessage(LoadString(IDS_CAN_T_OPEN_THE_FILE), MB_OK);
        return;
    }
    m_initTable = ParseInitTable(bytes);
    ApplyModelDefaults();
}

void CM380Doc::ApplyModelDefaults()
{
    ::ApplyModelDefaults(*this, m_initTable, Frame().m_projectModel, m_applyInitToSetValues != 0);
}

void CM380Doc::ApplyBaseFrequencyDefaults()
{
    const CFrameState& frame = Frame();
    ::ApplyBaseFrequencyDefaults(*this, frame.m_projectModel, frame.m_projectModelName, frame.m_baseFrequency, false);
}

void CM380Doc::ApplyBaseFrequencyDefaultsAll()
{
    const CFrameState& frame = Frame();
    ::ApplyBaseFrequencyDefaults(*this, frame.m_projectModel, frame.m_projectModelName, frame.m_baseFrequency, true);
}

void CM380Doc::ReloadTables()
{
    FillFlags(m_changed, 0);
    LoadParamDefinitions(Frame().m_programDir + QStringLiteral("PARAM.DAT"));
    LoadInitTable(g_programDir + QStringLiteral("IntialParam.DAT"));
}

void CM380Doc::SetModelFromImport(const QString& line)
{
    CFrameState& frame = Frame();
    frame.m_projectModelName = CsvModelName(line);
    // The code must be in the frame before LoadInitTable, which picks the table columns by it.
    ModelCodeFromName(frame.m_projectModelName, &frame.m_projectModel, nullptr);
    FillFlags(m_changed, 0);
    LoadParamDefinitions(frame.m_programDir + QStringLiteral("PARAM.DAT"));
    LoadInitTable(g_programDir + QStringLiteral("IntialParam.DAT"));
    frame.SetStatusPane(3, frame.m_projectModelName);
}
