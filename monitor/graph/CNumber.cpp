/*
 * Parses a text's leading number with a fixed "C" locale, so the decimal sign is always a point.
 */
#include "CNumber.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>

double CAtof(const QString& text)
{
    // Created on the first call and kept for later ones; "12.5 Hz" gives 12.5 and "1,5" gives 1.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const QByteArray bytes = text.toLatin1();
    return strtod_l(bytes.constData(), nullptr, cLocale);
}
