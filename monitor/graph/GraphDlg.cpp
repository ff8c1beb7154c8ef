/*
 * Runs the graph window: a plot control with a toolbar and menu above and around it and a strip of
 * observed values below. exec() loads the curve settings from the main frame into the plot through
 * OnInitDialog; the settings dialog later writes its result to both, so the next opening finds it.
 * The plot takes and holds the samples itself, while this dialog starts and stops it and repaints
 * the strip on a timer of its own. Commands that need a drive are greyed by UpdateCommandStates,
 * and their handlers shown here test the connection again.
 */
#include "GraphDlg.h"

#include "CurveSetDlg.h"
#include "FrameState.h"
#include "GraphEdges.h"
#include "GraphFonts.h"
#include "GraphToolIcons.h"
#include "ModalRunner.h"
#include "ResourceSet.h"
#include "SetTimeDlg.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QFrame>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>
#include <QToolBar>

namespace {
// The dialog's template is 447 x 281 dialog units of its 9-point face, 1.75 pixels each way: the
// value strip's boxes, placed from the plot's top and the window's bottom, then fit its 110 pixels.
constexpr int kDialogWidth = 782;
// The pixel sizes are rounded: 447 * 1.75 = 782.25 gives 782 and 281 * 1.75 = 491.75 gives 492.
constexpr int kDialogHeight = 492;
// The bands above the plot must not overlap: the toolbar covers 4 to 31, the line below it is two
// pixels high from 33, and the plot starts at 37.
constexpr int kPlotTop = 37;
constexpr int kLineLeft = 4;
constexpr int kTopLineY = 2;
constexpr int kToolBarLineY = 33;
constexpr int kToolBarTop = 4;
constexpr int kToolBarHeight = 28;
constexpr int kIdlePeriodMs = 100;

// An id of 0 makes a separator, and its picture is then not used.
struct ToolButton {
    unsigned id;
    GraphTool picture;
};
// The toolbar follows the order of this table. Any id added here or to the menu's table also needs
// a handler in MakeCommands.
const ToolButton kToolButtons[] = {
    {CGraphDlg::ID_GRAPH_START, GraphTool::Start},     {CGraphDlg::ID_GRAPH_PAUSE, GraphTool::Pause},
    {0, GraphTool::Start},                              {CGraphDlg::ID_GRAPH_SAVE_BMP, GraphTool::Save},
    {CGraphDlg::ID_GRAPH_SET, GraphTool::Set},         {CGraphDlg::ID_GRAPH_DIM_TIME, GraphTool::DimTime},
    {CGraphDlg::ID_GRAPH_EXPORT, GraphTool::Export},   {CGraphDlg::ID_GRAPH_IMPORT, GraphTool::Import},
};
// The menu's items; id 0 is a separator. Their texts translate as the dialog's own.
struct MenuItem {
    unsigned id;
    const char* text;
};
// The macro only marks the texts for the translation tools; MakeCommands looks up the translation
// at run time, under the same context name.
const MenuItem kMenuItems[] = {
    {CGraphDlg::ID_GRAPH_SET, QT_TRANSLATE_NOOP("CGraphDlg", "Set")},
    {0, nullptr},
    {CGraphDlg::ID_GRAPH_START, QT_TRANSLATE_NOOP("CGraphDlg", "Start")},
    {0, nullptr},
    {CGraphDlg::ID_GRAPH_STOP, QT_TRANSLATE_NOOP("CGraphDlg", "Stop")},
    {0, nullptr},
    {CGraphDlg::ID_GRAPH_DIM_TIME, QT_TRANSLATE_NOOP("CGraphDlg", "Dim Time...")},
    {0, nullptr},
    {CGraphDlg::ID_GRAPH_EXPORT, QT_TRANSLATE_NOOP("CGraphDlg", "Export...")},
    {CGraphDlg::ID_GRAPH_IMPORT, QT_TRANSLATE_NOOP("CGraphDlg", "Import...")},
};

// A command string holds its prompt, a line break and its tooltip.
QString ToolTipText(unsigned id)
{
    // "Starts sampling\nStart" gives "Start"; a text without a line break is used whole. Either is
    // cut to 79 characters.
    const QString text = LoadString(id);
    const qsizetype lineBreak = text.indexOf(QLatin1Char('\n'));
    return (lineBreak < 0 ? text : text.mid(lineBreak + 1)).left(79);
}

bool NeedsDrive(unsigned id)
{
    // The toolbar's pause and the menu's stop have different ids but share OnStop. The menu's stop
    // is not listed, so it stays enabled without a drive and OnStop itself decides.
    return id == CGraphDlg::ID_GRAPH_START || id == CGraphDlg::ID_GRAPH_PAUSE || id == CGraphDlg::ID_GRAPH_SET
        || id == CGraphDlg::ID_GRAPH_DIM_TIME;
}
} // namespace

// Builds the controls; the settings come later, in OnInitDialog. The widgets made with new belong
// to the dialog as their parent. The plot is a member, so it is destroyed first and leaves the
// child list before Qt deletes the remaining children.
CGraphDlg::CGraphDlg(QWidget* parent)
    : QDialog(parent)
    , m_graph(this)
{
    setWindowTitle(QCoreApplication::translate("CGraphDlg", "Graph"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(kDialogWidth, kDialogHeight);
    m_topLine = new QFrame(this);
    m_toolBarLine = new QFrame(this);
    for (QFrame* line : {m_topLine, m_toolBarLine}) {
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
    }
    m_toolBar = new QToolBar(this);
    m_toolBar->setIconSize(QSize(20, 20));
    m_toolBar->setMovable(false);
    m_toolBar->setContentsMargins(4, 0, 0, 0);
    MakeCommands();
    // LayOut keeps the plot's position and computes only its size, so the position has to be set
    // before the first layout.
    m_graph.move(0, kPlotTop);
    connect(&m_graph, &COscillographCtrl::RightButtonPressed, this, &CGraphDlg::OnContextMenu);
    connect(&m_graph, &COscillographCtrl::KeyPressed, this, &CGraphDlg::OnPlotKey);
    // Called directly because Qt delivers no resize event before the dialog is shown. It uses the
    // lines and the toolbar, which must exist by now.
    LayOut();
}

CGraphDlg::~CGraphDlg() = default;

void CGraphDlg::MakeCommands()
{
    // One handler per id for both the toolbar and the menu. The lookups use at(), which throws for
    // an id that has no entry.
    const std::map<unsigned, void (CGraphDlg::*)()> handlers = {
        {ID_GRAPH_START, &CGraphDlg::OnStart},        {ID_GRAPH_PAUSE, &CGraphDlg::OnStop},
        {ID_GRAPH_STOP, &CGraphDlg::OnStop},          {ID_GRAPH_SAVE_BMP, &CGraphDlg::OnSaveBmp},
        {ID_GRAPH_SET, &CGraphDlg::OnCurveSettings},  {ID_GRAPH_DIM_TIME, &CGraphDlg::OnDimTime},
        {ID_GRAPH_EXPORT, &CGraphDlg::OnExport},      {ID_GRAPH_IMPORT, &CGraphDlg::OnImport},
    };
    for (const ToolButton& button : kToolButtons) {
        if (button.id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* action = m_toolBar->addAction(GraphToolIcon(button.picture), ToolTipText(button.id));
        action->setToolTip(ToolTipText(button.id));
        connect(action, &QAction::triggered, this, handlers.at(button.id));
        // Only toolbar actions are kept here, so Command() returns null for the menu's stop.
        m_commands[button.id] = action;
    }
    m_menu = new QMenu(this);
    for (const MenuItem& item : kMenuItems) {
        if (item.id == 0) {
            m_menu->addSeparator();
            continue;
        }
        QAction* action = m_menu->addAction(QCoreApplication::translate("CGraphDlg", item.text));
        // The id travels with the action, as UpdateCommandStates walks the menu's actions and has
        // no other way to tell them apart.
        action->setData(item.id);
        connect(action, &QAction::triggered, this, handlers.at(item.id));
    }
    // The menu is brought up to date each time it opens; the toolbar is left to the idle timer.
    connect(m_menu, &QMenu::aboutToShow, this, [this] { UpdateCommandStates(false); });
}

QAction* CGraphDlg::Command(unsigned id) const
{
    const auto found = m_commands.find(id);
    return found == m_commands.end() ? nullptr : found->second;
}

bool CGraphDlg::Connected()
{
    // Without a main frame there is no connection either, so callers need no null test of their
    // own.
    const CFrameState* frame = FrameState();
    return frame && frame->m_bConnected;
}

void CGraphDlg::UpdateCommandStates(bool toolbarToo)
{
    const bool connected = Connected();
    for (QAction* action : m_menu->actions())
        if (!action->isSeparator())
            action->setEnabled(!NeedsDrive(action->data().toUInt()) || connected);
    if (toolbarToo)
        for (const auto& [id, action] : m_commands)
            action->setEnabled(!NeedsDrive(id) || connected);
}

void CGraphDlg::OnInitDialog()
{
    // Run by exec() before its event loop starts. Each run begins with sampling off and a new
    // start time.
    m_openTime = QDateTime::currentDateTime();
    m_graph.m_bSampling = false;
    // Clock time and tick are both taken from the plot's clock, so a clock set through SetClock
    // governs them as well.
    m_graph.m_axisStartClock = m_graph.m_startClock = m_graph.Clock().LocalTime();
    m_graph.m_startTick = m_graph.Clock().TickSeconds();
    if (const CFrameState* frame = FrameState()) {
        m_graph.m_stationIndex = frame->m_graphStationIndex;
        for (int c = 0; c < 4; ++c) {
            m_graph.m_itemName[c] = frame->m_graphName[c];
            m_graph.m_itemIndex[c] = frame->m_graphItem[c];
            m_graph.m_maxText[c] = frame->m_graphMax[c];
            m_graph.m_minText[c] = frame->m_graphMin[c];
        }
    }
    // Must follow the copying of the limits, since the factors, offsets and scale texts are
    // computed from them.
    m_graph.ApplyAllCurveSettings();
    m_graph.SetTimer(CGraphCurves::kRedrawTimerId, CGraphCurves::kRedrawPeriodMs);
    LayOut();
    m_graph.InvalidateAll();
    update();
    m_idleTimer.start(kIdlePeriodMs, this);
}

int CGraphDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CGraphDlg::LayOut()
{
    const int right = width();
    // The plot gets what the strip leaves: at a height of 492 and a strip of 110 that is 492 - 110
    // - 37 = 345. In a very low window the difference turns negative and is held at 0.
    m_graph.setGeometry(m_graph.x(), m_graph.y(), right - m_graph.x(), std::max(0, height() - kStripHeight - m_graph.y()));
    m_topLine->setGeometry(kLineLeft, kTopLineY, right - kLineLeft, 2);
    m_toolBarLine->setGeometry(kLineLeft, kToolBarLineY, right - kLineLeft, 2);
    m_toolBar->setGeometry(0, kToolBarTop, right, kToolBarHeight);
}

void CGraphDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayOut();
    update();
}

QRect CGraphDlg::StripRect() const
{
    return QRect(0, height() - kStripHeight, width(), kStripHeight);
}

void CGraphDlg::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_stripTimer.timerId()) {
        // The rectangle is null until the first paint, and then the window's height serves.
        // QRect's bottom() is the last row inside, so 1 is added: 491 becomes 492, and a strip of
        // 110 begins at 382.
        const int bottom = m_paintRect.isNull() ? height() : m_paintRect.bottom() + 1;
        update(QRect(m_paintRect.left(), bottom - kStripHeight, std::max(m_paintRect.width(), width()), kStripHeight));
    } else if (event->timerId() == m_idleTimer.timerId()) {
        // Only a dialog that runs modally updates its toolbar while idle.
        if (isModal())
            UpdateCommandStates(true);
    } else {
        QDialog::timerEvent(event);
    }
}

void CGraphDlg::mousePressEvent(QMouseEvent* event)
{
    // A right click on the plot does not come this way; it arrives through the plot's own signal,
    // connected in the constructor.
    if (event->button() == Qt::RightButton)
        OnContextMenu();
    QDialog::mousePressEvent(event);
}

void CGraphDlg::OnContextMenu()
{
    m_menu->exec(QCursor::pos());
}

void CGraphDlg::OnStart()
{
    // The buttons are refreshed every 100 ms at best, so the drive may have gone since they were
    // last enabled.
    if (!Connected())
        return;
    m_graph.StartSampling(CGraphCurves::kSampleTimerId);
    m_graph.InvalidateAll();
    // The observed limits live in the plot but are drawn by this dialog, so the strip needs
    // repainting at the pace of the samples.
    m_stripTimer.start(CGraphCurves::kSamplePeriodMs, this);
}

void CGraphDlg::OnStop()
{
    if (!Connected())
        return;
    m_graph.StopSampling(CGraphCurves::kSampleTimerId);
    m_stripTimer.stop();
}

void CGraphDlg::OnPlotKey(int key)
{
    if (key == Qt::Key_Pause)
        m_graph.StopSampling(CGraphCurves::kSampleTimerId);
}

void CGraphDlg::ApplyCurveSettingsToFrame()
{
    // Updates the plot and the window only; writing the settings to the main frame is done by
    // OnCurveSettings before this call.
    m_graph.ApplyAllCurveSettings();
    m_graph.InvalidateAll();
    update();
}

void CGraphDlg::OnCurveSettings()
{
    if (!Connected())
        return;
    // The dialog works on copies, so a cancel leaves the plot and the main frame as they were.
    CCurveSetDlg dialog(this);
    dialog.m_stationIndex = m_graph.m_stationIndex;
    dialog.m_station = m_graph.m_station;
    for (int c = 0; c < 4; ++c) {
        dialog.m_itemName[c] = m_graph.m_itemName[c];
        dialog.m_itemIndex[c] = m_graph.m_itemIndex[c];
        dialog.m_maxText[c] = m_graph.m_maxText[c];
        dialog.m_minText[c] = m_graph.m_minText[c];
    }
    if (RunModal(dialog) != QDialog::Accepted)
        return;
    // Fetched after the dialog has closed, so that no pointer to the frame is held while its event
    // loop runs.
    CFrameState* frame = FrameState();
    m_graph.m_stationIndex = dialog.m_stationIndex;
    m_graph.m_station = dialog.m_station;
    if (frame)
        frame->m_graphStationIndex = dialog.m_stationIndex;
    for (int c = 0; c < 4; ++c) {
        m_graph.m_itemName[c] = dialog.m_itemName[c];
        m_graph.m_itemIndex[c] = dialog.m_itemIndex[c];
        m_graph.m_maxText[c] = dialog.m_maxText[c];
        m_graph.m_minText[c] = dialog.m_minText[c];
        if (frame) {
            // This second copy outlives the window: OnInitDialog reads it at the next opening.
            frame->m_graphName[c] = dialog.m_itemName[c];
            frame->m_graphItem[c] = dialog.m_itemIndex[c];
            frame->m_graphMax[c] = dialog.m_maxText[c];
            frame->m_graphMin[c] = dialog.m_minText[c];
        }
    }
    ApplyCurveSettingsToFrame();
}

void CGraphDlg::OnDimTime()
{
    if (!Connected())
        return;
    // The user sets the whole window, while the plot stores a quarter of it. Until the dialog
    // closes, m_timeSpan holds the whole: a span of 15000 becomes 60000 and is offered as 1 minute
    // 0 seconds.
    m_graph.m_timeSpan *= 4;
    const int window = m_graph.m_timeSpan;
    CSetTimeDlg dialog(this);
    dialog.m_minutes = window / 60000;
    dialog.m_seconds = (window % 60000) / 1000;
    m_graph.m_bFrozen = true;
    if (RunModal(dialog) == QDialog::Accepted) {
        m_graph.m_bFrozen = false;
        // 2 minutes 30 seconds give 150 * 1000 / 4 = 37500. Whole seconds divide by 4 without a
        // remainder, and the product is formed in 64 bits so that it can't overflow an int before
        // the division.
        m_graph.m_timeSpan = int(((long long)dialog.m_seconds + (long long)dialog.m_minutes * 60) * 1000 / 4);
        m_graph.InvalidateAll();
    } else {
        // Brings back the old span exactly, since the window was made by multiplying it by 4.
        m_graph.m_timeSpan = window / 4;
    }
    m_graph.m_bFrozen = false;
}

void CGraphDlg::paintEvent(QPaintEvent*)
{
    const int top = m_graph.y();
    const int right = width();
    const int bottom = height();
    // Kept for timerEvent, which works out the strip's place from it.
    m_paintRect = QRect(QPoint(0, top), QPoint(right - 1, bottom - 1));
    // An image without width or height would be null and could not be painted on.
    if (right <= 0 || bottom <= top)
        return;
    // Drawn off screen and copied in one go, so that the frequent strip updates don't flicker.
    QImage strip(right, bottom - top, QImage::Format_RGB32);
    strip.fill(Qt::black);
    {
        // The inner block ends this painter before the image is drawn to the window; an image
        // should not be read while a painter is still active on it.
        QPainter p(&strip);
        PaintStrip(p);
    }
    QPainter p(this);
    p.drawImage(0, top, strip);
}

void CGraphDlg::PaintStrip(QPainter& p)
{
    // Positions are those of the strip's picture, which is shown from the plot's top down.
    const int top = m_graph.y();
    const int right = width();
    const int bottom = height();
    // At a height of 492 the picture has 455 rows. This fills rows 37 to 454, which includes the
    // visible strip from row 345 on; the rows above lie under the plot.
    p.fillRect(QRect(0, top, right, bottom - top), QColor(34, 34, 37));
    // The box height comes from the dialog's own font, while the labels and numbers use the fixed
    // font chosen below.
    const int h = QFontMetrics(font()).height();
    const QFont labelFont = FixedSysFont();
    p.setFont(labelFont);
    const QFontMetrics metrics(labelFont);
    const QString maxLabel = QStringLiteral("Max:");
    const QString minLabel = QStringLiteral("Min:");
    const int w = metrics.horizontalAdvance(maxLabel);
    const int hMax = metrics.height();
    const int hMin = metrics.height();
    // Curves 0 and 1 share the upper row and 2 and 3 the lower, with the even curves on the left
    // and the odd ones on the right.
    const int anchor[4] = {right / 4, 3 * right / 4, right / 4, 3 * right / 4};
    // The picture is shown 37 pixels further down, so at a height of 492 the tops 357 and 408
    // appear at 394 and 445, which is 12 and 63 pixels below the strip's top edge.
    const int boxTop[4] = {bottom - 135, bottom - 135, bottom - 84, bottom - 84};
    const QRgb colors[4] = {qRgb(255, 230, 40), qRgb(0, 255, 0), qRgb(255, 0, 0), qRgb(0, 255, 255)};
    EdgeRect upper[4];
    EdgeRect lower[4];
    for (int c = 0; c < 4; ++c) {
        const int left = anchor[c] + 15;
        // At a width of 782 the left boxes run from 210 to 293 and the right ones from 601 to 684.
        const int boxRight = (c % 2 == 0 ? 3 * right / 8 : 7 * right / 8);
        upper[c] = {left, boxTop[c], boxRight, boxTop[c] + h + 5};
        // A pair of boxes takes 2 * (h + 5) + 2 pixels. The lower pair has 47 up to the window's
        // bottom, so it fits for a font height of up to 17.
        lower[c] = {left, upper[c].bottom + 2, boxRight, upper[c].bottom + 2 + h + 5};
        DrawSunkenEdge(p, upper[c]);
        DrawSunkenEdge(p, lower[c]);
    }
    const int single = Qt::TextSingleLine | Qt::TextDontClip;
    for (int c = 0; c < 4; ++c) {
        const int x0 = anchor[c];
        const int y = upper[c].top;
        p.setPen(QColor(colors[c]));
        // Both labels end at x0 + 12, three pixels before their box. The width of "Max:" serves
        // for "Min:" too, as the two are equally wide in a fixed font.
        p.drawText(QRect(x0 + 12 - w, y + 1, w, 5 + hMax), Qt::AlignRight | Qt::AlignVCenter | single, maxLabel);
        p.drawText(QRect(x0 + 12 - w, y + 9 + hMax, w, 5 + hMin), Qt::AlignRight | Qt::AlignVCenter | single, minLabel);
        const QString& name = m_graph.m_itemName[c];
        const int n = metrics.horizontalAdvance(name);
        // The name stands halfway between the two labels: with y = 357 and a font height of 16
        // their tops are 358 and 382, so this is 370.
        const int nameTop = ((y + 1) + (y + 9 + hMax)) / 2;
        // Ends five pixels left of the labels and grows to the left, so a long name moves its
        // start and never runs into them.
        p.drawText(QRect(x0 + 7 - w - n, nameTop, n, metrics.height() + 5), Qt::AlignRight | single, name);
        const QRect maxBox = upper[c].ToQRect().adjusted(3, 0, 0, 0);
        const QRect minBox = lower[c].ToQRect().adjusted(3, 0, 0, 0);
        // These are the limits seen in the samples, not the scale limits the user has set. Until a
        // first sample they show 0.00.
        p.drawText(maxBox, Qt::AlignLeft | Qt::AlignVCenter | single,
                   QString::asprintf("%.2f", m_graph.m_observed[c].maximum));
        p.drawText(minBox, Qt::AlignLeft | Qt::AlignVCenter | single,
                   QString::asprintf("%.2f", m_graph.m_observed[c].minimum));
    }
}

QImage CGraphDlg::ClientPicture()
{
    m_graph.Picture();
    // grab() renders the dialog together with its child widgets, so the picture holds the toolbar,
    // the plot and the strip. The return value of Picture() is not used.
    return grab().toImage();
}
