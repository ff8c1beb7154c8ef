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

    // The page sets of the groups: build the tabs and pages; validate and commit them (false
    // leaves the failing page in front); validate and write them to a station (true when the
    // group was written, which alone clears the group's change marks).
    void CreateGroup00();
    void CreateGroup01();
    void CreateGroup02();
    void CreateGroup03();
    void CreateGroup04();
    void CreateGroup05();
    void CreateGroup06();
    void CreateGroup07();
    void CreateGroup08();
    void CreateGroup09();
    void CreateGroup10();
    void CreateGroup11();
    void CreateGroup12();
    void CreateGroup13();
    void CreateGroupF();
    bool CommitGroup00();
    bool CommitGroup01();
    bool CommitGroup02();
    bool CommitGroup03();
    bool CommitGroup04();
    bool CommitGroup05();
    bool CommitGroup06();
    bool CommitGroup07();
    bool CommitGroup08();
    bool CommitGroup09();
    bool CommitGroup10();
    bool CommitGroup11();
    bool CommitGroup12();
    bool CommitGroup13();
    bool CommitGroupF();
    bool TransmitGroup00(int station);
    bool TransmitGroup01(int station);
    bool TransmitGroup02(int station);
    bool TransmitGroup03(int station);
    bool TransmitGroup04(int station);
    bool TransmitGroup05(int station);
    bool TransmitGroup06(int station);
    bool TransmitGroup07(int station);
    bool TransmitGroup08(int station);
    bool TransmitGroup09(int station);
    bool TransmitGroup10(int station);
    bool TransmitGroup11(int station);
    bool TransmitGroup12(int station);
    bool TransmitGroup13(int station);
    bool TransmitGroupF(int station);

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
