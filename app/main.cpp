#include "ParamToolApp.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    CParamToolApp theApp;
    if (!theApp.InitInstance())
        return theApp.ExitInstance(1);
    return theApp.ExitInstance(application.exec());
}
