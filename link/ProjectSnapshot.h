#pragma once
// Everything of the open project that a Read changes, kept so that a Read that fails part-way
// can give the project back as it was.
#include "M380Doc.h"

#include <QString>
#include <vector>

class CFrameState;

class CProjectSnapshot {
public:
    CProjectSnapshot(const CFrameState& frame, const CM380Doc& document);
    void Restore(CFrameState& frame, CM380Doc& document) const;

private:
    CParamStore m_store;
    std::vector<InitRow> m_initTable;
    FlagTable m_changed;
    bool m_modified;
    int m_projectModel;
    QString m_projectModelName;
};
