#pragma once
// The page set of each parameter group: its pages in tab order, the tab labels, the bands of
// list positions that select a tab, the order of the exchanges and validations of the commit and
// of the transmit, and the group writer. A page not built yet has no maker: its tab shows empty.
#include "GroupBlocks.h"

#include <QString>
#include <vector>

class CGroupTransfer;
class CParamPage;

using PageMaker = CParamPage* (*)();
template <class Page>
CParamPage* MakePage()
{
    return new Page;
}

// One exchange (UpdateData) or validation (ValidatePage) of the page of a tab.
struct PageStep {
    enum Kind { Exchange, Validate };
    Kind kind;
    int tab;
};

// A group's entry: all that the group dialog's create, commit and transmit of the group take.
struct GroupPageSet {
    // Create: the tabs, their pages and the tab that a list position selects.
    std::vector<PageMaker> pages;       // per tab; null: the page is not built
    const char* tab0Text;               // after the group's name on tab 0
    std::vector<const char*> tabLabels; // tabs 1 and up
    std::vector<int> bandLast;          // last list position of each tab's band (tab 0 takes -1 too)
    // Commit: the steps before the pages store their rows.
    std::vector<PageStep> commit;
    // Transmit: the steps before the rows' texts go to the group writer.
    std::vector<PageStep> transmit;
    bool (CGroupTransfer::*writer)(const GroupValues&, int);
};

// The set of group 0 to 13, or 14 for the simple group; null for any other number.
const GroupPageSet* PageSetOf(int group);

// The tab of a list position by the bands, -1 outside every band.
int BandTab(const GroupPageSet& set, int position);
