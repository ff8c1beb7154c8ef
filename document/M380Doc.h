#pragma once
// The project document: the parameter set of the one open project with its flag tables, the
// motor-parameter list, the model default table and the version of the drive last probed.
#include "ParamStore.h"

#include <QString>
#include <vector>

class CFrameState;

class CM380Doc : public CParamStore {
public:
    // Fills the store from "PARAM.DAT" and "K740MOTORPARAM.DAT" of the frame's program directory
    // and puts the base-frequency values into both columns. Needs the frame state (FrameState()).
    CM380Doc();
    virtual ~CM380Doc();
    CM380Doc(const CM380Doc&) = delete;
    CM380Doc& operator=(const CM380Doc&) = delete;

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

    QString m_errorText;
    int m_applyInitToSetValues = 0;
    std::vector<InitRow> m_initTable;
    float m_driveVersion = 0.0f;
    FlagTable m_changed;

protected:
    static CFrameState& Frame();
};

// The document into which the group readers store read values. Read, the compare and the start
// of automatic refresh point it at the active project; a document that goes away clears it.
extern CM380Doc* g_pCurrentDoc;
