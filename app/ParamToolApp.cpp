#include "ParamToolApp.h"

#include "DialogHandlers.h"
#include "MainFrm.h"
#include "Profile.h"
#include "ProgramGlobals.h"
#include "ResourceSet.h"

#include <QCoreApplication>
#include <QDir>

CParamToolApp::~CParamToolApp()
{
    delete m_pFrame;
}

QString CParamToolApp::ProgramDirectory()
{
    QString dir = QCoreApplication::applicationDirPath();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

int CParamToolApp::LoadResourceDll()
{
    return ResourceSet::Load(ProgramDirectory() + QStringLiteral("ResDll.rcc")) ? 1 : 0;
}

bool CParamToolApp::InitInstance()
{
    Profile::SetApplicationTitle(QStringLiteral("K740-Tandrel"));
    if (!LoadResourceDll())
        return false;
    InstallDialogHandlers();

    m_pFrame = new CMainFrame;
    g_programDir = ProgramDirectory();
    m_pFrame->m_programDir = g_programDir;

    m_pFrame->showMaximized();
    return true;
}

int CParamToolApp::ExitInstance(int code)
{
    delete m_pFrame;
    m_pFrame = nullptr;
    ResourceSet::Unload();
    return code;
}
