#pragma once
// The faces the graph draws with, or the metric-compatible stand-ins that the program's fonts
// bring where those are missing.
#include <QFont>
#include <QStringList>

QFont MakeGraphFont(const QStringList& families, int pixelSize, QFont::StyleHint hint);
// A face "cellHeight pixels high" as the graph's sizes mean it: the whole character cell, ascent and
// descent, and not the em, so that texts stacked closely (the four curves' scale texts, 10 pixels
// apart) stay clear of each other.
QFont CellHeightFont(const QStringList& families, int cellHeight, QFont::StyleHint hint);
// FixedSys at 12 points: a face of 8-pixel character cells. A stand-in is made as small as it
// needs to be to keep to them, so that the value boxes hold their texts.
QFont FixedSysFont();
