/*
 * Passes each message to the installed handler, or prints it and chooses an answer from the button
 * set.
 */
#include "MessageService.h"

#include <QMutex>
#include <QMutexLocker>
#include <cstdio>

namespace {
QMutex g_handlerMutex;
MessageHandler g_handler;

int CautiousAnswer(int buttons)
{
    switch (buttons) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    default:
        return IDOK;
    }
}
} // namespace

int ShowMessage(const QString& text, int buttons, int icon)
{
    // The handler is copied under the lock and called after it is released, so it can show another
    // message or replace itself without deadlocking on the non-recursive mutex.
    MessageHandler handler;
    {
        QMutexLocker lock(&g_handlerMutex);
        handler = g_handler;
    }
    if (handler)
        return handler(text, buttons, icon);
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    return CautiousAnswer(buttons);
}

MessageHandler SetMessageHandler(MessageHandler handler)
{
    QMutexLocker lock(&g_handlerMutex);
    MessageHandler previous = std::move(g_handler);
    g_handler = std::move(handler);
    return previous;
}
