/*
 * Runs a dialog through one replaceable, program-wide handler when it is set, and through exec()
 * otherwise.
 */
#include "ModalRunner.h"

namespace {
ModalHandler g_handler;
} // namespace

int RunModal(QDialog& dialog)
{
    if (g_handler)
        return g_handler(dialog);
    return dialog.exec();
}

ModalHandler SetModalHandler(ModalHandler handler)
{
    ModalHandler previous = std::move(g_handler);
    g_handler = std::move(handler);
    return previous;
}
