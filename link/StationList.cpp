#include "FrameState.h"
#include "StringIds.h"

#include "AsciiDigits.h"
#include "LeadingNumber.h"
#include "MessageService.h"
#include "ResourceSet.h"

#include <algorithm>

namespace {
constexpr int kHighestStation = 32;
// Texts longer than this cannot be a station number below 33 and are refused unread.
constexpr int kLongestNumberText = 5;

// Appends one station; 0 when accepted, else the id of the message that refuses it.
unsigned AddStation(std::vector<int>& stations, long long station)
{
    if (station > kHighestStation)
        return IDS_STATION_ABOVE_32;
    if (std::find(stations.begin(), stations.end(), station) != stations.end())
        return IDS_STATION_REPEAT;
    stations.push_back(static_cast<int>(station));
    return 0;
}

unsigned AddItem(std::vector<int>& stations, QStringView item, bool lastItem)
{
    const qsizetype dash = item.indexOf(QLatin1Char('-'));
    if (dash < 0) {
        if (lastItem && item.size() > kLongestNumberText)
            return IDS_STATION_ABOVE_32;
        return AddStation(stations, LeadingInt(item));
    }
    const QStringView after = item.mid(dash + 1);
    if (after.size() > kLongestNumberText)
        return IDS_STATION_ABOVE_32;
    const long long first = LeadingInt(item.left(dash));
    const long long last = LeadingInt(after);
    if (first > last)
        return IDS_STATION_RANGE_ORDER;
    // Every value above 32 is refused, so the walk ends by 33 at the latest.
    for (long long station = first; station <= last; ++station) {
        if (const unsigned refusal = AddStation(stations, station))
            return refusal;
    }
    return 0;
}
} // namespace

bool CFrameState::ParseStationList(std::vector<int>& stations, QString text)
{
    // Read as atoi reads it, a number would end at such a digit: 1 and a fullwidth 5 would
    // connect station 1.
    if (HasForeignDigit(text)) {
        ShowMessage(LoadString(IDS_STATION_DIGITS), MB_OK);
        stations.clear();
        return false;
    }
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype comma = text.indexOf(QLatin1Char(','), start);
        const bool lastItem = comma < 0;
        const QStringView item = QStringView(text).mid(start, lastItem ? -1 : comma - start);
        if (const unsigned refusal = AddItem(stations, item, lastItem)) {
            ShowMessage(LoadString(refusal), MB_OK);
            stations.clear();
            return false;
        }
        if (lastItem)
            break;
        start = comma + 1;
    }
    return true;
}
