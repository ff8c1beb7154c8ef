#pragma once
// The docking project window: a dock bar with a gripper band of two raised lines and a small close
// button, which rises under the cursor and sinks while pressed but never closes the bar (the frame's
// Project window command shows and hides it). Docked at the left or right the band runs along the
// top, docked at the top or bottom along the left side; a floating bar has the window's own caption.
#include <QDockWidget>

class QMainWindow;

class CCoolBar : public QDockWidget {
    Q_OBJECT
public:
    explicit CCoolBar(QWidget* parent = nullptr);

    // Takes the title, docks into frame (on the left) at the default size, with or without the
    // gripper band; id names the bar.
    bool Create(const QString& title, QMainWindow* frame, const QSize& defaultSize, bool gripper, int id);

    static constexpr int kGripperBand = 12;
    static constexpr int kCloseButtonSize = 13;

    // The close button's state and place, in the gripper band's coordinates.
    bool IsCloseButtonPushed() const;
    bool IsCloseButtonRaised() const;
    QRect CloseButtonRect() const;
    // The band, while the bar is docked with a gripper; null otherwise.
    QWidget* GripperBand() const;

private:
    void UpdateGripper();

    bool m_bGripper = true;
};
