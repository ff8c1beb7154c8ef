/*
 * Shows one parameter group as tabbed pages and either stores their values in the project or
 * writes them to a station. exec() builds the pages for m_group, with one slot in m_pages per page
 * entry of the set, so that a tab index also finds its page. OK and Transmit Group share
 * RunChecks; after it CommitGroup lets the pages store their rows, while TransmitGroup collects
 * the row texts and hands them to the group's writer. OK and Cancel both end in done(), which
 * tells the pages about a cancel and removes the number pad.
 */
#include "ParamGroupDlg.h"

#include "CommandHooks.h"
#include "GroupPageSets.h"
#include "GroupTransfer.h"
#include "M380Doc.h"
#include "FrameState.h"
#include "MessageService.h"
#include "ModalRunner.h"
#include "ParamListRows.h"
#include "ParamPage.h"
#include "ResourceSet.h"
#include "SmallKeyboardDlg.h"
#include "pump/PumpPages.h"
#include "StringIds.h"
#include "WindowServices.h"

#include "ui_ParamGroupDlg.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>

namespace {
// The page area inside the tab control: below the strip, 4 pixels in from the other edges.
constexpr int kPageInset = 4;
constexpr int kPageTop = 30;
constexpr int kPadGap = 8;

bool IsGroup(int group)
{
    return group >= 0 && group < kGroupCount;
}

} // namespace

CParamGroupDlg::CParamGroupDlg(QWidget* parent)
    : QDialog(parent)
    , m_pumpPages(std::make_unique<PumpPages>())
{
    // The form object is needed only during construction; the widgets it creates belong to the
    // dialog, and the ones used later are kept in members.
    Ui::CParamGroupDlg ui;
    ui.setupUi(this);
    m_tabControl = ui.tab1004;
    m_transmitButton = ui.button1045;
    // Made before the tab strip, so that the strip stacks above it where the two overlap; the
    // pages are added later still and lie above both.
    m_tabPanel = new QFrame(m_tabControl);
    static_cast<QFrame*>(m_tabPanel)->setFrameShape(QFrame::StyledPanel);
    m_tab = new QTabBar(m_tabControl);
    m_tab->setObjectName(QStringLiteral("tabStrip"));
    m_tab->setDrawBase(false);
    m_tab->setExpanding(false);
    connect(m_tab, &QTabBar::currentChanged, this, &CParamGroupDlg::OnSelchangeTab);
    connect(ui.button1045, &QPushButton::clicked, this, &CParamGroupDlg::OnTransmitGroup);
    connect(ui.button1044, &QPushButton::clicked, this, &CParamGroupDlg::OnSmallKeyboard);
    connect(ui.buttonOk, &QPushButton::clicked, this, &CParamGroupDlg::OnOK);
    connect(ui.buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because the header only declares PumpPages, and the unique_ptr needs the complete
// type to delete it.
CParamGroupDlg::~CParamGroupDlg() = default;

// m_group and m_focusParam must be set before this call. Each call appends tabs and pages, so a
// dialog object is meant for a single run.
int CParamGroupDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CParamGroupDlg::OnInitDialog()
{
    setWindowTitle(LoadString(IDS_DIALOG_CAPTION));
    const CFrameState* frame = FrameState();
    m_transmitButton->setEnabled(frame && frame->m_bConnected);
    if (IsGroup(m_group))
        CreateGroup(m_group);
}

CParamPage* CParamGroupDlg::Page(int tab) const
{
    return tab >= 0 && tab < PageCount() ? m_pages[size_t(tab)] : nullptr;
}

// isVisibleTo asks whether the page would show if the tab control did, so the answer also holds
// before the dialog itself is on the screen.
int CParamGroupDlg::ShownTab() const
{
    for (int tab = 0; tab < PageCount(); ++tab) {
        if (m_pages[size_t(tab)] && m_pages[size_t(tab)]->isVisibleTo(m_tabControl))
            return tab;
    }
    return -1;
}

void CParamGroupDlg::ShowTab(int tab)
{
    for (int i = 0; i < PageCount(); ++i) {
        if (m_pages[size_t(i)])
            m_pages[size_t(i)]->setVisible(i == tab);
    }
}

void CParamGroupDlg::CreateGroup(int group)
{
    const GroupPageSet* set = PageSetOf(group);
    const CM380Doc* doc = ActiveProject();
    if (!set || !doc)
        return;
    {
        // The first added tab becomes current and would emit currentChanged while m_pages is still
        // empty.
        const QSignalBlocker quiet(m_tab);
        const QString name = group < int(doc->m_groups.size()) ? doc->m_groups[size_t(group)].name : QString();
        m_tab->addTab(name + QString::fromLatin1(set->tab0Text));
        for (const char* label : set->tabLabels)
            m_tab->addTab(QString::fromLatin1(label));
    }
    for (PageMaker maker : set->pages) {
        CParamPage* page = maker ? maker() : nullptr;
        if (page)
            page->Create(m_tabControl);
        // A missing page is stored as null, so that the pages after it keep the index of their
        // tab.
        m_pages.push_back(page);
    }
    // A group whose rows need more room than the dialog's template gives widens the dialog.
    int pageWidth = 0;
    for (const CParamPage* page : m_pages)
        pageWidth = qMax(pageWidth, page ? page->width() : 0);
    // A page 600 wide in a tab control of 580 gives 600 + 8 - 580 = 28 more pixels; zero or less
    // leaves the dialog at its template size.
    const int grow = pageWidth + 2 * kPageInset - m_tabControl->width();
    if (grow > 0) {
        // Taken before the resize, since the button positions below are scaled from the old width
        // to the new one.
        const int narrow = width();
        m_tabControl->resize(m_tabControl->width() + grow, m_tabControl->height());
        resize(width() + grow, height());
        // The buttons keep their places in proportion, spread along the wide dialog as along the narrow one.
        for (QPushButton* button : findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
            // The centre is scaled, not the left edge, and the button keeps its size: a centre at
            // 100 in a dialog grown from 400 to 428 moves to 107.
            const int centre = button->x() + button->width() / 2;
            button->move(centre * width() / narrow - button->width() / 2, button->y());
        }
    }
    const int stripHeight = m_tab->sizeHint().height();
    m_tab->setGeometry(0, 0, m_tabControl->width(), stripHeight);
    // Starts one pixel up, under the strip's lower edge, and is one pixel taller in return, so its
    // bottom still meets that of the tab control.
    m_tabPanel->setGeometry(0, stripHeight - 1, m_tabControl->width(), m_tabControl->height() - stripHeight + 1);
    // The top is at least kPageTop, and lower under a tall strip: a strip of 24 gives 30, one of
    // 28 gives 32.
    const QRect area = m_tabControl->rect().adjusted(kPageInset, qMax(kPageTop, stripHeight + kPageInset),
                                                     -kPageInset, -kPageInset);
    for (CParamPage* page : m_pages) {
        if (page)
            page->setGeometry(area);
    }

    // The list position becomes the parameter: the tab is the page that shows it, else the band.
    const std::vector<int> listed = ListedNumbers(*doc, group);
    // A position outside the list gives -1; the search below then looks at no page, and BandTab
    // decides from the position alone.
    const int param = m_focusParam >= 0 && m_focusParam < int(listed.size()) ? listed[size_t(m_focusParam)] : -1;
    int tab = -1;
    for (int i = 0; i < PageCount() && param >= 0; ++i) {
        if (m_pages[size_t(i)] && m_pages[size_t(i)]->RowOfParam(param) >= 0) {
            tab = i;
            break;
        }
    }
    if (tab < 0)
        tab = BandTab(*set, m_focusParam);
    // No tab fits, and the pages stay hidden as Create left them.
    if (tab < 0)
        return;
    {
        // Blocked because OnSelchangeTab would show the page and focus it; ShowTab below runs in
        // any case, even when the index was current already.
        const QSignalBlocker quiet(m_tab);
        m_tab->setCurrentIndex(tab);
    }
    if (CParamPage* page = Page(tab))
        page->SetFocusParam(param);
    ShowTab(tab);
}

void CParamGroupDlg::OnSelchangeTab(int index)
{
    if (index < 0 || index >= PageCount())
        return;
    ShowTab(index);
    if (CParamPage* page = Page(index))
        page->setFocus();
}

// The steps run in the order of the set, with separate lists for commit and transmit. An exchange
// reads the edits into the page's members and a validation tests them, so a page's exchange has to
// come before its validation. Steps of a tab without a page are skipped, and the first failure
// ends the run.
bool CParamGroupDlg::RunChecks(int group, bool transmit)
{
    const GroupPageSet* set = PageSetOf(group);
    if (!set)
        return false;
    for (const PageStep& step : transmit ? set->transmit : set->commit) {
        CParamPage* page = Page(step.tab);
        if (!page)
            continue;
        const bool ok = step.kind == PageStep::Exchange ? page->UpdateData(true) : page->ValidatePage();
        if (!ok) {
            {
                // The failing check has put the focus on its edit, and OnSelchangeTab would move
                // it to the page.
                const QSignalBlocker quiet(m_tab);
                m_tab->setCurrentIndex(step.tab);
            }
            ShowTab(step.tab);
            return false;
        }
    }
    return true;
}

// The checks of the group finish before the first page stores a row, so a failed check leaves the
// project's values as they were. The list is refreshed only once the pages have stored theirs.
bool CParamGroupDlg::CommitGroup(int group)
{
    if (!RunChecks(group, false))
        return false;
    for (CParamPage* page : m_pages) {
        if (page)
            page->OnOK();
    }
    RefreshListGroupValues(group);
    DestroyKeyboard();
    return true;
}

bool CParamGroupDlg::TransmitGroup(int group, int station)
{
    const GroupPageSet* set = PageSetOf(group);
    if (!set || !RunChecks(group, true))
        return false;
    GroupValues values;
    for (CParamPage* page : m_pages) {
        if (!page)
            continue;
        // Rows the page does not commit are not collected either, so their places in values keep
        // the initial content.
        for (int r = 0; r < int(page->Rows().size()); ++r) {
            if (!page->CommitsRow(r))
                continue;
            const QString text = page->TransmitText(r);
            const int param = page->Rows()[size_t(r)].param;
            if (param >= 0 && param < kGroupValueCount)
                values[size_t(param)] = text;
            page->m_writtenText[size_t(r)] = text;
        }
    }
    if (!g_pGroupTransfer)
        return false;
    // The writer is a member function pointer from the group's page set, called on the shared
    // transfer object; on failure the text to show is taken from the frame.
    if (!(g_pGroupTransfer->*(set->writer))(values, station)) {
        const CFrameState* frame = FrameState();
        ShowMessage(frame ? frame->m_lastError : QString());
        return false;
    }
    ShowMessage(LoadString(IDS_WRITE_SUCCESSFUL));
    return true;
}

// Without a valid group there is nothing to commit and the dialog just closes; a failed commit
// keeps it open.
void CParamGroupDlg::OnOK()
{
    if (!IsGroup(m_group) || CommitGroup(m_group))
        accept();
}

// The drive is asked before the pages are checked: the station is chosen, then it must be unlocked
// and stopped, then its version is read. A cancelled choice or a failed read ends the command at
// that step, before anything is written.
void CParamGroupDlg::OnTransmitGroup()
{
    CM380Doc* doc = ActiveProject();
    CFrameState* frame = FrameState();
    if (!doc || !frame)
        return;
    int chosen = 0;
    if (!ChooseSelectStation(&chosen))
        return;
    const quint8 station = quint8(chosen);
    bool locked = false;
    if (!frame->ReadPasswordState(station, &locked))
        return;
    if (locked) {
        ShowMessage(LoadString(IDS_STATION_LOCKED).replace(QLatin1String("%d"), QString::number(station)));
        return;
    }
    bool running = false;
    if (!frame->IsDriveRunning(station, &running))
        return;
    if (running) {
        ShowMessage(LoadString(IDS_DRIVE_RUNNING));
        return;
    }
    float version = 0.0f;
    if (!frame->ReadSoftwareVersion(station, &version))
        return;
    // Stored before the group is written, so that the document holds the version of the chosen
    // station while TransmitGroup runs.
    doc->m_driveVersion = version;
    if (!IsGroup(m_group) || !TransmitGroup(m_group, station))
        return;
    // Reached only after a successful write; a failed one keeps the change marks.
    for (int param = 0; param < kParamsPerGroup; ++param)
        doc->m_changed[m_group][param] = 0;
    RepaintParamList();
}

void CParamGroupDlg::OnSmallKeyboard()
{
    CNumberPadState* view = ActiveNumberPad();
    // One pad at a time: the view's pointer is the sign that one is open.
    if (!view || view->m_pSmallKeyboard)
        return;
    auto* pad = new CSmallKeyboardDlg(this);
    view->m_pSmallKeyboard = pad;
    // The pad is shown without exec(), so its setup is called by hand.
    pad->OnInitDialog();
    // Beside the dialog, so that it covers none of the page it types into.
    pad->move(frameGeometry().topRight() + QPoint(kPadGap, 0));
    pad->show();
    // The pad takes over the edit and the selection that the view remembers; without a remembered
    // edit it opens with no target from here.
    if (QLineEdit* target = view->m_pKeyboardTarget) {
        target->setFocus();
        pad->m_pTarget = target;
        pad->m_selStart = view->m_keyboardSelStart;
        pad->m_selEnd = view->m_keyboardSelEnd;
    }
}

// May be called when no pad is open, as done() does after a commit that has already removed it:
// deleting a null pointer does nothing.
void CParamGroupDlg::DestroyKeyboard()
{
    if (CNumberPadState* view = ActiveNumberPad()) {
        delete view->m_pSmallKeyboard.data();
        view->m_pSmallKeyboard = nullptr;
    }
}

// accept() and reject() both arrive here. For any result but Accepted the pages first undo what
// they changed on their own, while they and their controls still exist.
void CParamGroupDlg::done(int result)
{
    if (result != QDialog::Accepted) {
        for (CParamPage* page : m_pages) {
            if (page)
                page->OnGroupCancel();
        }
    }
    DestroyKeyboard();
    if (CNumberPadState* view = ActiveNumberPad()) {
        view->m_pKeyboardTarget = nullptr;
        view->m_keyboardSelStart = view->m_keyboardSelEnd = 0;
    }
    QDialog::done(result);
}


void RegisterGroupDialog()
{
    // A new dialog is built on the stack for each run, so no page, tab or value carries over from
    // an earlier opening.
    SetGroupDialogRunner([](int group, int focusParam) {
        CParamGroupDlg dialog(FrameWindow());
        dialog.m_group = group;
        dialog.m_focusParam = focusParam;
        return RunModal(dialog);
    });
}
