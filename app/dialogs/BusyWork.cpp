#include "BusyWork.h"

#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <thread>

void RunBusy(const std::function<void()>& work)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QEventLoop loop;
    // The quit is queued, so it reaches the loop even when the work ends before the loop runs.
    std::thread worker([&work, &loop] {
        work();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    QApplication::restoreOverrideCursor();
}
