/*
 * Keeps one replaceable maker in a function-local static, which is built on first use and so is
 * ready for early registration.
 */
#include "GraphWindowHook.h"

namespace {
GraphWindowMaker& Maker()
{
    static GraphWindowMaker maker;
    return maker;
}
} // namespace

void SetGraphWindowMaker(GraphWindowMaker maker)
{
    Maker() = std::move(maker);
}

QDialog* MakeGraphWindow(QWidget* parent)
{
    return Maker() ? Maker()(parent) : nullptr;
}

bool HasGraphWindowMaker()
{
    return bool(Maker());
}
