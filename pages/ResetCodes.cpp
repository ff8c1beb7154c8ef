/*
 * Converts both ways through one table whose order defines the positions. The search starts at 1,
 * since "0000" and unknown text both give 0.
 */
#include "ResetCodes.h"

#include <array>

namespace {
const std::array<const char*, kResetCodeCount> kCodes = {"0000", "1150", "1160", "1250", "1260", "1350", "1360"};
} // namespace

int ResetCodePosition(const QString& text)
{
    for (int position = 1; position < kResetCodeCount; ++position) {
        if (text == QLatin1String(kCodes[size_t(position)]))
            return position;
    }
    return 0;
}

QString ResetCodeText(int position)
{
    return QLatin1String(position > 0 && position < kResetCodeCount ? kCodes[size_t(position)] : kCodes[0]);
}
