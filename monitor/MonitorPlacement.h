#pragma once
// Where an owned monitoring window opens: its left edge at the opener's right edge, its top at
// the opener's top, keeping its own size.
class QWidget;

void PlaceBeside(QWidget* window, const QWidget* opener);
