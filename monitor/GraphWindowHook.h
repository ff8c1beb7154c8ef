#pragma once
// The control panel's Graph button opens the graph watch through this seam, so that the panel
// does not depend on the graph watch's own code. The graph watch registers its maker once.
#include <QDialog>
#include <functional>

// Makes a modeless graph watch window owned by parent (not yet shown).
using GraphWindowMaker = std::function<QDialog*(QWidget* parent)>;

void SetGraphWindowMaker(GraphWindowMaker maker);
// Null when no maker is registered.
QDialog* MakeGraphWindow(QWidget* parent);
bool HasGraphWindowMaker();
