#pragma once
// The graph watch: a toolbar and a right-button menu of its commands above the graph plot, and
// below the plot a strip with each curve's name and the maximum and minimum observed since the
// last start. It takes the curve settings from the main frame's graph channels and gives them
// back when they change; the picture and the curve data files are saved and read from here.
#include "OscillographCtrl.h"

#include <QBasicTimer>
#include <QDateTime>
#include <QDialog>
#include <QImage>
#include <map>

class QAction;
class QFrame;
class QMenu;
class QToolBar;

class CGraphDlg : public QDialog {
    Q_OBJECT
public:
    // Command ids of the toolbar and the menu.
    static constexpr unsigned ID_GRAPH_STOP = 32800;
    static constexpr unsigned ID_GRAPH_DIM_TIME = 32801;
    static constexpr unsigned ID_GRAPH_EXPORT = 32802;
    static constexpr unsigned ID_GRAPH_IMPORT = 32803;
    static constexpr unsigned ID_GRAPH_SAVE_BMP = 32815;
    static constexpr unsigned ID_GRAPH_PAUSE = 32819;
    static constexpr unsigned ID_GRAPH_START = 32820;
    static constexpr unsigned ID_GRAPH_SET = 32822;
    // The value strip's height below the plot.
    static constexpr int kStripHeight = 110;
    static constexpr int kStripTimerId = 1;

    explicit CGraphDlg(QWidget* parent = nullptr);
    ~CGraphDlg() override;

    // Loads the curve settings from the main frame, arms the plot's redraw and lays it out.
    void OnInitDialog();
    int exec() override;

    void OnStart();
    void OnStop();
    void OnCurveSettings();
    void OnDimTime();
    void OnExport();
    void OnImport();
    void OnSaveBmp();
    void ExportCsv();
    void ExportExcel();
    void ImportCsv(const QString& path);
    void ImportExcel(const QString& path);
    // The key forwarded by the plot: Pause stops the sampling only.
    void OnPlotKey(int key);
    // The right-button menu at the mouse.
    void OnContextMenu();
    // Enables the commands by their rules: Start, Pause, Set and Dim Time need a drive.
    void UpdateCommandStates(bool toolbarToo);

    COscillographCtrl& Graph() { return m_graph; }
    QAction* Command(unsigned id) const;
    QMenu* PopupMenu() const { return m_menu; }
    bool StripTimerActive() const { return m_stripTimer.isActive(); }
    // The value strip's rectangle: full width, the last kStripHeight pixels of the client area.
    QRect StripRect() const;
    // The client area as the screen shows it: toolbar, plot and strip.
    QImage ClientPicture();

    QDateTime m_openTime;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void MakeCommands();
    void LayOut();
    void ApplyCurveSettingsToFrame();
    void PaintStrip(QPainter& p);
    static bool Connected();

    COscillographCtrl m_graph;
    QToolBar* m_toolBar = nullptr;
    QFrame* m_topLine = nullptr;
    QFrame* m_toolBarLine = nullptr;
    QMenu* m_menu = nullptr;
    std::map<unsigned, QAction*> m_commands;
    QRect m_paintRect;
    QBasicTimer m_stripTimer;
    QBasicTimer m_idleTimer;
};

// Registers INV > Graph Watch and the control panel's maker of a modeless graph watch.
void RegisterGraphCommands();
void OnGraphWatch();
