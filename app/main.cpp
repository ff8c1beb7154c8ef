/*
 * Sets up Qt, the dialog handlers and the window parts before the application object starts; a
 * failed start and a normal end both leave through ExitInstance.
 */
#include "DialogHandlers.h"
#include "ParamToolApp.h"
#include "WindowParts.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    InstallDialogHandlers();
    InstallWindowParts();
    CParamToolApp theApp;
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    if (!theApp.InitInstance(arguments))
        return theApp.ExitInstance(1);
    return theApp.ExitInstance(application.exec());
}
