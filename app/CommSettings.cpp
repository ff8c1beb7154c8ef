/*
 * Passes the application's settings calls on to the settings file functions.
 */
#include "ParamToolApp.h"

#include "CommSettingsFile.h"

void CParamToolApp::SaveCommSettings()
{
    SaveCommSettingsFile();
}

void CParamToolApp::LoadCommSettings()
{
    LoadCommSettingsFile();
}
