/*
 * Holds one constant table that tells, for each parameter group, which pages to make, how to label
 * their tabs, which list positions belong to which tab, and in what order the pages are exchanged
 * and validated. PageSetOf finds a group's row by its number, and BandTab turns a list position
 * into a tab with that row's bands. The pages are stored as maker functions, so building the table
 * creates no widget; a page comes into being when its maker is called.
 */
#include "GroupPageSets.h"

#include "GroupTransfer.h"
#include "group00/Page0000.h"
#include "group00/Page0010.h"
#include "group00/Page0020.h"
#include "group01/Page0100.h"
#include "group01/Page0110.h"
#include "group02/Page0200.h"
#include "group03/Page0300.h"
#include "group03/Page0314.h"
#include "group04/Page0400.h"
#include "group04/Page0415.h"
#include "group05/Page0500.h"
#include "group05/Page0518.h"
#include "group05/Page0528.h"
#include "group06/Page0600.h"
#include "group06/Page0618.h"
#include "group06/Page0636.h"
#include "group07/Page0700.h"
#include "group07/Page0710.h"
#include "group08/Page0800.h"
#include "group08/Page0810.h"
#include "group09/Page0900.h"
#include "group09/Page0910.h"
#include "group10/Page1000.h"
#include "group10/Page1010.h"
#include "group10/Page1020.h"
#include "group11/Page1100.h"
#include "group11/Page1110.h"
#include "group12/Page1200.h"
#include "group13/Page1300.h"
#include "groupF/PageF01.h"
#include "groupF/PageF11.h"
#include "groupF/PageF21.h"
#include "groupF/PageF31.h"

#include <array>
#include <climits>

namespace {
// Short names that keep the step lists in the table readable; the number beside them is the tab.
constexpr PageStep::Kind UD = PageStep::Exchange;
constexpr PageStep::Kind V = PageStep::Validate;

// The place of a row is its group number, so rows must not be reordered; the simple group comes
// last, at 14. The values follow the field order of GroupPageSet: makers, text of tab 0, labels of
// the later tabs, band ends, commit steps, transmit steps, writer. A row has as many band ends as
// makers and one label fewer, and tabs in the steps count from 0.
const std::array<GroupPageSet, 15>& PageSets()
{
    using T = CGroupTransfer;
    // Built at the first call and kept until the program ends. In each row a page is exchanged
    // before it is validated, but the lists differ on purpose of order and extent, so do not merge
    // them: group 8 exchanges both pages before validating on commit, yet finishes page 0 before
    // page 1 on transmit, and group 9 transmits with steps for tab 0 alone. An INT_MAX band end
    // gives the last tab all the remaining positions.
    static const std::array<GroupPageSet, 15> sets = {{
        {{&MakePage<CPage0000>, &MakePage<CPage0010>, &MakePage<CPage0020>}, "-> 00-00 - 00-09 ", {"    00-10 - 00-19    ", "        00-20        "},
         {9, 19, 29}, {{UD, 0}, {UD, 1}, {UD, 2}, {V, 1}, {V, 2}}, {{UD, 0}, {UD, 1}, {UD, 2}, {V, 1}, {V, 2}},
         &T::WriteGroup00},
        {{&MakePage<CPage0100>, &MakePage<CPage0110>}, "-> 01-00 - 01-09 ", {"    01-10 - 01-18    "}, {9, 18},
         {{UD, 0}, {UD, 1}, {V, 0}, {V, 1}}, {{UD, 0}, {UD, 1}, {V, 0}, {V, 1}}, &T::WriteGroup01},
        {{&MakePage<CPage0200>}, "-> 02-00 - 02-15 ", {}, {9}, {{UD, 0}, {V, 0}}, {{UD, 0}, {V, 0}}, &T::WriteGroup02},
        {{&MakePage<CPage0300>, &MakePage<CPage0314>}, "-> 03-00 - 03-13 ", {"    03-14 - 03-21    "}, {9, 20},
         {{UD, 0}, {V, 0}, {UD, 1}, {V, 1}}, {{UD, 0}, {V, 0}, {UD, 1}, {V, 1}}, &T::WriteGroup03},
        {{&MakePage<CPage0400>, &MakePage<CPage0415>}, "-> 04-00 - 04-14 ", {"        04-15         "}, {9, 19},
         {{UD, 0}, {UD, 1}}, {{UD, 0}, {UD, 1}}, &T::WriteGroup04},
        {{&MakePage<CPage0500>, &MakePage<CPage0518>, &MakePage<CPage0528>}, "-> 05-00 - 05-17 ",
         {"    05-18 - 05-27    ", "    05-28 - 05-32    "},
         {9, 19, 24}, {{UD, 0}, {UD, 1}, {UD, 2}, {V, 0}, {V, 1}, {V, 2}},
         {{UD, 0}, {UD, 1}, {UD, 2}, {V, 0}, {V, 1}, {V, 2}}, &T::WriteGroup05},
        {{&MakePage<CPage0600>, &MakePage<CPage0618>, &MakePage<CPage0636>}, "-> 06-00 - 06-17 ",
         {"    06-18 - 06-35    ", "    06-36 - 06-39    "},
         {9, 19, 23}, {{UD, 0}, {UD, 1}, {UD, 2}, {V, 0}, {V, 1}}, {{UD, 0}, {UD, 1}, {UD, 2}, {V, 0}, {V, 1}},
         &T::WriteGroup06},
        {{&MakePage<CPage0700>, &MakePage<CPage0710>}, "-> 07-00 - 07-09 ", {"   07-10 - 07-12 "}, {9, INT_MAX},
         {{UD, 0}, {V, 0}, {UD, 1}, {V, 1}}, {{UD, 0}, {V, 0}, {UD, 1}, {V, 1}}, &T::WriteGroup07},
        {{&MakePage<CPage0800>, &MakePage<CPage0810>}, "-> 08-00 - 08-09 ", {"    08-10 - 08-19    "}, {9, 19},
         {{UD, 0}, {UD, 1}, {V, 0}, {V, 1}}, {{UD, 0}, {V, 0}, {UD, 1}, {V, 1}}, &T::WriteGroup08},
        {{&MakePage<CPage0900>, &MakePage<CPage0910>}, "-> 09-00 - 09-09 ", {"    09-10    "}, {9, 10},
         {{UD, 0}, {UD, 1}, {V, 0}, {V, 1}}, {{UD, 0}, {V, 0}}, &T::WriteGroup09},
        {{&MakePage<CPage1000>, &MakePage<CPage1010>, &MakePage<CPage1020>}, "-> 10-00 - 10-09 ", {"    10-10 - 10-19    ", "    10-20 - 10-22    "},
         {9, 19, 29}, {{UD, 0}, {UD, 1}, {UD, 2}, {V, 0}, {V, 1}, {V, 2}},
         {{UD, 0}, {UD, 1}, {UD, 2}, {V, 0}, {V, 1}, {V, 2}}, &T::WriteGroup10},
        {{&MakePage<CPage1100>, &MakePage<CPage1110>}, "-> 11-00 - 11-09 ", {"    11-10 - 11-21    "}, {9, 19},
         {{UD, 0}, {UD, 1}, {V, 0}, {V, 1}}, {{UD, 0}, {UD, 1}, {V, 0}, {V, 1}}, &T::WriteGroup11},
        {{&MakePage<CPage1200>}, "-> 12-00 - 12-07 ", {}, {7}, {{UD, 0}, {V, 0}}, {{UD, 0}, {V, 0}},
         &T::WriteGroup12},
        {{&MakePage<CPage1300>}, "-> 13-00 - 13-08 ", {}, {8}, {{UD, 0}, {V, 0}}, {{UD, 0}, {V, 0}}, &T::WriteGroup13},
        // CPageF31 exchanges no value member: it is neither exchanged nor validated.
        {{&MakePage<CPageF01>, &MakePage<CPageF11>, &MakePage<CPageF21>, &MakePage<CPageF31>}, "-> F01 - F10 ", {"    F11 - F20    ", "    F21 - F30    ", "    F31 - F33     "},
         {9, 19, 29, INT_MAX}, {{UD, 0}, {UD, 1}, {UD, 2}, {V, 0}, {V, 1}, {V, 2}},
         {{UD, 0}, {UD, 1}, {UD, 2}, {V, 0}, {V, 1}, {V, 2}}, &T::WriteGroupF},
    }};
    return sets;
}
} // namespace

const GroupPageSet* PageSetOf(int group)
{
    // The range is checked before the cast, so -1 and 15 give null. The pointer leads into the
    // static table and must not be deleted.
    return group >= 0 && group < int(PageSets().size()) ? &PageSets()[size_t(group)] : nullptr;
}

// Takes the first band whose end is not below the position, which works because the ends rise from
// tab to tab. With ends 9 and 20, position 9 gives tab 0, 10 and 20 give tab 1, and 21 gives -1.
int BandTab(const GroupPageSet& set, int position)
{
    // Without this test anything below -1 would fall into the first band; -1 itself goes on and
    // selects tab 0.
    if (position < -1)
        return -1;
    for (int tab = 0; tab < int(set.bandLast.size()); ++tab) {
        if (position <= set.bandLast[size_t(tab)])
            return tab;
    }
    return -1;
}
