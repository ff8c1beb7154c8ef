#pragma once
// The commands that the open project's document carries out (Save, Save As), as the second
// target on the frame's command route.
#include "CmdTarget.h"

class CM380Doc;

class CDocCommands : public CCmdTarget {
public:
    explicit CDocCommands(CM380Doc* document);

    CM380Doc* GetDocument() const { return m_pDocument; }

private:
    CM380Doc* m_pDocument;
};
