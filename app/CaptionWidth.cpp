#include "CaptionWidth.h"

#include <QFontMetrics>
#include <QWidget>

namespace {
// What a title bar holds beside its caption: the window's icon and its buttons.
constexpr int kTitleBarExtras = 140;
} // namespace

int CaptionWidth(const QWidget& window)
{
    QFont titleFont = window.font();
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(window.windowTitle()) + kTitleBarExtras;
}
