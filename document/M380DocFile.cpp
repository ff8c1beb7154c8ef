// The project document's new, open, save and close steps and its project file.
#include "DocumentArchive.h"
#include "DocumentTemplate.h"
#include "DriveTables.h"
#include "FrameState.h"
#include "M380Doc.h"
#include "MessageService.h"
#include "ProgramGlobals.h"
#include "ProjectFile.h"
#include "ResourceSet.h"
#include "StringIds.h"

#include <algorithm>

void CM380Doc::StartProjectInFrame()
{
    CFrameState& frame = Frame();
    frame.ResetGraphChannels();
    frame.m_displayMode = 1;
}

bool CM380Doc::CheckDefinitions() const
{
    if (!m_groups.empty())
        return true;
    const QString path = Frame().m_programDir + QStringLiteral("PARAM.DAT");
    ShowMessage(LoadString(IDS_CANNOT_OPEN_DOCUMENT).replace(QLatin1String("%s"), path), MB_OK, MB_ICONERROR);
    return false;
}

bool CM380Doc::OnNewDocument()
{
    // The definitions are checked first, so a refusal comes before the base class starts a new
    // document.
    if (!CheckDefinitions() || !CDocument::OnNewDocument())
        return false;
    StartProjectInFrame();
    LoadInitTable(g_programDir + QStringLiteral("IntialParam.DAT"));
    CFrameState& frame = Frame();
    frame.SetStatusPane(0, LoadString(IDS_NEW_PROJECT));
    frame.SetStatusPane(3, frame.m_projectModelName);
    return true;
}

bool CM380Doc::OnOpenDocument(const QString& path)
{
    CFrameState& frame = Frame();
    if (frame.m_bAutoRefresh) {
        ShowMessage(LoadString(IDS_UNDER_AUTO_REFRESH), MB_OK);
        return false;
    }
    // The base class call reads the file; by the time it succeeds, TakeLoadedProject has filled
    // the store and the frame.
    if (!CheckDefinitions() || !CDocument::OnOpenDocument(path))
        return false;
    // TakeLoadedProject left m_applyInitToSetValues at 0, so the table goes into the default
    // column only and the set values from the file survive. Raising the flag to 1 before this call
    // would overwrite them with factory values.
    LoadInitTable(g_programDir + QStringLiteral("IntialParam.DAT"));
    m_applyInitToSetValues = 1;
    frame.m_projectPath = path;
    frame.SetStatusPane(0, frame.GetProjectFileName());
    frame.SetStatusPane(3, frame.m_projectModelName);
    frame.BuildProjectTree();
    return true;
}

void CM380Doc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        if (!WriteProjectFile(ProjectData(), ar.Writer()))
            ar.Fail(LoadString(IDS_A_TEXT_OF_THE_PROJECT));
        return;
    }
    // The file is read into a local structure and handed on only when the result is Ok, so a
    // refused file leaves the store and the frame as they were.
    ProjectFileData data;
    switch (ReadProjectFile(ar.Reader(), &data)) {
    case ProjectReadResult::Ok:
        TakeLoadedProject(data);
        return;
    case ProjectReadResult::TooNew:
        m_errorText = LoadString(IDS_THE_SOFTWARE_VERSION_IS_TOO);
        ar.Fail(m_errorText);
        return;
    case ProjectReadResult::OverLimits:
        m_errorText = LoadString(IDS_THE_FILE_HOLDS_MORE_THAN).replace(QLatin1String("%s"), ar.FilePath());
        ar.Fail(m_errorText);
        return;
    case ProjectReadResult::Damaged:
        // Fails without a text of its own, and m_errorText keeps what it held.
        ar.Fail();
        return;
    }
}

ProjectFileData CM380Doc::ProjectData() const
{
    const CFrameState& frame = Frame();
    ProjectFileData data;
    data.modelCode = frame.m_projectModel;
    data.modelName = frame.m_projectModelName;
    // The two lists run parallel, one element per entry in store order, and loading matches them
    // by that position. The default column is not saved; it is worked out again from the tables
    // after a load.
    for (const ParamGroup& group : m_groups) {
        std::vector<int> present;
        std::vector<QString> values;
        for (const ParamEntry& entry : group.entries) {
            present.push_back(entry.present);
            values.push_back(entry.setValue);
        }
        data.present.push_back(std::move(present));
        data.values.push_back(std::move(values));
    }
    for (int i = 0; i < 4; ++i)
        data.graph[i] = {frame.m_graphItem[i], frame.m_graphName[i], frame.m_graphMax[i], frame.m_graphMin[i]};
    data.baseFrequency = frame.m_baseFrequency;
    data.printTitle = m_printTitle;
    data.printName = m_printName;
    data.printDepartment = m_printDepartment;
    return data;
}

void CM380Doc::TakeLoadedProject(const ProjectFileData& data)
{
    CFrameState& frame = Frame();

    // The store for the current definitions with the stored set values, built aside; stored
    // entries are matched by position, and only where the file marks a real parameter.
    CParamStore store;
    store.LoadParamDefinitions(frame.m_programDir + QStringLiteral("PARAM.DAT"));
    store.LoadMotorParams(frame.m_programDir + QStringLiteral("K740MOTORPARAM.DAT"));
    // Counts from the file are cut to the store's dimensions before they index m_savedPresent.
    // Surplus groups or entries in the file are ignored, and where the file has fewer, the
    // remaining entries keep the definition file's values.
    const size_t presentGroups = std::min(data.present.size(), static_cast<size_t>(kGroupCount));
    for (size_t g = 0; g < presentGroups; ++g) {
        const size_t count = std::min(data.present[g].size(), static_cast<size_t>(kParamsPerGroup));
        for (size_t i = 0; i < count; ++i)
            store.m_savedPresent[g][i] = data.present[g][i];
    }
    const size_t valueGroups = std::min(data.values.size(), static_cast<size_t>(kGroupCount));
    for (size_t g = 0; g < valueGroups; ++g) {
        const size_t count = std::min(data.values[g].size(), static_cast<size_t>(kParamsPerGroup));
        for (size_t i = 0; i < count; ++i) {
            ParamEntry* entry = store.Entry(static_cast<int>(g), static_cast<int>(i));
            // A stored value needs both a nonzero mark in the file and an entry in the current
            // definitions; otherwise the value from the definitions stays.
            if (store.m_savedPresent[g][i] != 0 && entry)
                entry->setValue = data.values[g][i];
        }
    }

    // Lowered here for the LoadInitTable call that OnOpenDocument makes after the load.
    m_applyInitToSetValues = 0;
    // Assigns only the CParamStore part of the document; the print titles and the default table
    // are members of CM380Doc and are not touched.
    static_cast<CParamStore&>(*this) = std::move(store);
    // The stored code goes in first and stands unless ModelCodeFromName writes one for the stored
    // name.
    frame.m_projectModel = data.modelCode;
    ModelCodeFromName(data.modelName, &frame.m_projectModel, nullptr);
    frame.m_projectModelName = data.modelName;
    // Has to come before the loop below, since it resets the graph channels and would wipe the
    // ones taken from the file.
    StartProjectInFrame();
    for (int i = 0; i < 4; ++i) {
        frame.m_graphItem[i] = data.graph[i].item;
        frame.m_graphName[i] = data.graph[i].name;
        frame.m_graphMax[i] = data.graph[i].max;
        frame.m_graphMin[i] = data.graph[i].min;
    }
    // A file without this part leaves the frame's present base frequency in force.
    if (data.hasTail)
        frame.m_baseFrequency = data.baseFrequency;
    // Reads the model and the base frequency from the frame, so both must be set by now. It writes
    // the default column only, which keeps the loaded set values.
    ApplyBaseFrequencyDefaults();
    if (data.hasTitles) {
        m_printTitle = data.printTitle;
        m_printName = data.printName;
        m_printDepartment = data.printDepartment;
    }
}

bool CM380Doc::Save()
{
    CFrameState& frame = Frame();
    // The path is asked for only when there is none; a cancelled choice ends the save before
    // anything is written.
    if (frame.m_projectPath.isEmpty() && !frame.ChooseSavePath())
        return false;
    return SaveToPathAndAnnounce();
}

bool CM380Doc::SaveAs()
{
    if (!Frame().ChooseSavePath())
        return false;
    return SaveToPathAndAnnounce();
}

bool CM380Doc::SaveToPathAndAnnounce()
{
    CFrameState& frame = Frame();
    const QString path = frame.m_projectPath;
    if (!OnSaveDocument(path)) {
        // The next Save asks for a path again.
        frame.m_projectPath.clear();
        return false;
    }
    if (CDocTemplate* docTemplate = GetDocTemplate())
        docTemplate->AddToRecentFileList(path);
    // The document takes the path only after a successful write, so a failed save does not change
    // its name.
    SetPathName(path);
    frame.SetStatusPane(0, frame.GetProjectFileName());
    return true;
}

QString CM380Doc::SaveModifiedPrompt() const
{
    return LoadString(IDS_FILE_MODIFIED);
}

// Writes the file but, unlike Save, leaves the recent list, the document's path name and the
// status pane alone.
bool CM380Doc::DoFileSave()
{
    CFrameState& frame = Frame();
    if (frame.m_projectPath.isEmpty() && !frame.ChooseSavePath())
        return false;
    return OnSaveDocument(frame.m_projectPath);
}
