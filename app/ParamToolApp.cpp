#include "ParamToolApp.h"

#include "DialogHandlers.h"
#include "MainFrm.h"
#include "Profile.h"
#include "ProgramGlobals.h"
#include "ResourceSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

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

    // Without a window manager a maximize request is not honoured; start at the screen's size.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        m_pFrame->setGeometry(screen->availableGeometry());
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
