#pragma once
// The view of the open project inside its project window. It takes the commands that act on the
// shown project; the parameter list it shows is built on this class.
#include "CmdTarget.h"

#include <QWidget>

class CM380Doc;

class CM380View : public QWidget, public CCmdTarget {
    Q_OBJECT
public:
    explicit CM380View(CM380Doc* document, QWidget* parent = nullptr);

    CM380Doc* GetDocument() const { return m_pDocument; }

    // Ends automatic refresh before the project or the program closes.
    void StopAutoRefresh();

private:
    void RegisterCommands();

    CM380Doc* m_pDocument;
};
