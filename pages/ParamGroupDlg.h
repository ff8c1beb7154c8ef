#pragma once
// The group parameter dialog: the pages of one parameter group (00 to 13, 14 for the simple
// group F) as tabs, with OK (validate and commit the group into the project), Cancel, Transmit
// Group (validate and write the group to one station) and Small Keyboard (the number pad).
// Its opener sets m_group and, for a double-click in the list, m_focusParam, then runs it.
#include <QDialog>
#include <array>
#include <memory>
#include <vector>

class CParamPage;
struct PumpPages;
class QPushButton;
class QTabBar;
class QWidget;

class CParamGroupDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTabControl = 1004;

    explicit CParamGroupDlg(QWidget* parent = nullptr);
    ~CParamGroupDlg() override;

    // The caption, the Transmit Group button by the connection, and the group's pages.
    void OnInitDialog();
    int exec() override;

    void OnSelchangeTab(int index);
    // The commit of the group; the dialog ends with OK when it passes.
    void OnOK();
    void OnTransmitGroup();
    void OnSmallKeyboard();

    // The page of a tab of the shown group; null for a tab whose page is not built.
    CParamPage* Page(int tab) const;
    int PageCount() const { return int(m_pages.size()); }
    // The tab whose page is shown, -1 when none is.
    int ShownTab() const;

    int m_group = -1;
    // List position of the parameter to highlight, -1 for none.
    int m_focusParam = -1;
    QTabBar* m_tab = nullptr;
    QPushButton* m_transmitButton = nullptr;
    // The pump-control pages, held with the dialog and never created as windows.
    std::unique_ptr<PumpPages> m_pumpPages;

protected:
    // Every way of closing: the number pad goes, and its target with it.
    void done(int result) override;

private:
    // The operations of a group's entry in the page sets (GroupPageSets.h): build its tabs and
    // pages; validate and commit them (false leaves the failing page in front); validate and
    // write them to a station (true when the group was written, which alone clears the group's
    // change marks).
    void CreateGroup(int group);
    bool CommitGroup(int group);
    bool TransmitGroup(int group, int station);
    // Runs the exchanges and validations of a group's steps; false after bringing the failing
    // page to front.
    bool RunChecks(int group, bool transmit);
    void ShowTab(int tab);
    void DestroyKeyboard();

    QWidget* m_tabControl = nullptr;
    QWidget* m_tabPanel = nullptr;
    std::vector<CParamPage*> m_pages;
};

// The Edit menu's group commands and the list's double-click run the dialog through this.
void RegisterGroupDialog();
