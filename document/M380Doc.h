#pragma once
// The project document: the parameter set of the one open project with its flag tables, the
// motor-parameter list, the model default table, the version of the drive last probed and the
// print titles. The document template makes one per new or opened project (CreateObject).
#include "Document.h"
#include "ParamStore.h"

#include <QString>
#include <vector>

class CFrameState;
struct ProjectFileData;

class CM380Doc : public CDocument, public CParamStore {
public:
    // Fills the store from "PARAM.DAT" and "K740MOTORPARAM.DAT" of the frame's program directory
    // and puts the base-frequency values into both columns. The frame itself is left alone until
    // the document is created or opened. Needs the frame state (FrameState()).
    CM380Doc();
    ~CM380Doc() override;

    // The document template's factory; null while there is no frame state.
    static CM380Doc* CreateObject();

    // Reads "IntialParam.DAT" into m_initTable and applies it; a file that cannot be opened is
    // reported ("Can't open the file!") and leaves the store as it is.
    void LoadInitTable(const QString& path);
    // The project model's table values into the default column (and the set column when
    // m_applyInitToSetValues is 1). A model without columns keeps the definition file's values.
    void ApplyModelDefaults();
    // The base-frequency factory values of the frame's model and flag: default column only
    // (02-06 untouched), or default and set column with 02-06.
    void ApplyBaseFrequencyDefaults();
    void ApplyBaseFrequencyDefaultsAll();

    // Rebuilds the groups from the definition file and applies the model default table; read
    // values and change marks are cleared. The base-frequency values are the caller's to apply.
    void ReloadTables();
    // Takes the project model from the first line of an imported CSV file (the text after its
    // first ':', untrimmed) and rebuilds the groups for it.
    void SetModelFromImport(const QString& line);

    // A new project: the frame's graph channels and display mode start over, the model default
    // table fills both columns, and the status panes show "New Project" and the model.
    bool OnNewDocument() override;
    // Refused while automatic refresh runs. Loads the file (nothing changes when it is refused),
    // applies the model default table to the default column, and sets the project path, the
    // status panes and the project tree.
    bool OnOpenDocument(const QString& path) override;
    void Serialize(CArchive& ar) override;

    // Saves to the project path, asking for one when there is none. True when saved; false when
    // the path choice was cancelled or the save failed (reported, and the path emptied).
    virtual bool Save();
    // Asks for a path and saves there; a cancel changes nothing.
    virtual bool SaveAs();
    // ID_FILE_SAVE and ID_FILE_SAVE_AS.
    void OnFileSave() { Save(); }
    void OnFileSaveAs() { SaveAs(); }

    QString m_errorText;
    int m_applyInitToSetValues = 0;
    std::vector<InitRow> m_initTable;
    float m_driveVersion = 0.0f;
    FlagTable m_changed;

    // The titles of the printed listing; stored in the project file and edited by Print Title.
    QString m_printTitle;
    QString m_printName;
    QString m_printDepartment;

protected:
    QString SaveModifiedPrompt() const override;
    // SaveModified's Yes: to the project path, asking for one when there is none.
    bool DoFileSave() override;

    static CFrameState& Frame();

private:
    // Without parameter definitions a project would be empty, and saving it would overwrite a
    // real project file with nothing: new and open are refused with a message.
    bool CheckDefinitions() const;
    ProjectFileData ProjectData() const;
    void TakeLoadedProject(const ProjectFileData& data);
    // The frame members that every new or opened project starts from.
    static void StartProjectInFrame();
    // Steps after the path is known: write, then the recent list, the title and pane 0.
    bool SaveToPathAndAnnounce();
};

// The document into which the group readers store read values. Read, the compare and the start
// of automatic refresh point it at the active project; a document that goes away clears it.
extern CM380Doc* g_pCurrentDoc;
