#pragma once
// The project window: the frame of the open project's view. It always fills the main frame's
// workspace, and has no system menu and no minimize or maximize boxes.
#include "DocCommands.h"

#include <QWidget>

class CM380Doc;
class CM380View;

class CChildFrame : public QWidget {
    Q_OBJECT
public:
    explicit CChildFrame(CM380Doc* document, QWidget* parent = nullptr);

    CM380View* GetActiveView() const { return m_pView; }
    CM380Doc* GetActiveDocument() const;
    const CCmdTarget* DocumentCommands() const { return &m_docCommands; }

    // The title shown in the main frame's caption.
    void SetWindowText(const QString& title);

private:
    CDocCommands m_docCommands;
    CM380View* m_pView;
};
