#pragma once
// Numbers in the graph's texts read as C's atof reads them, whatever the user's locale: the
// leading number of the text, 0 when there is none.
#include <QString>

double CAtof(const QString& text);
