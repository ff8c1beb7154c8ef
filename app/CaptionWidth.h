#pragma once
// Room for a window's caption in its title bar.
class QWidget;

// The width a window needs for the title bar to show its caption whole: the caption in the
// title bar's bold face, beside the window's icon and its buttons.
int CaptionWidth(const QWidget& window);
