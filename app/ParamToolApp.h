#pragma once
// The application object: start-up and shut-down of the program.
#include <QString>

class CMainFrame;

class CParamToolApp {
public:
    CParamToolApp() = default;
    ~CParamToolApp();
    CParamToolApp(const CParamToolApp&) = delete;
    CParamToolApp& operator=(const CParamToolApp&) = delete;

    // The start-up sequence; false ends the program.
    bool InitInstance();
    // The shut-down steps; returns the exit code.
    int ExitInstance(int code);

    // Registers the resource set "ResDll.rcc" from the program directory; 1 on success, 0 when it
    // is missing or unreadable.
    int LoadResourceDll();

    // The directory of the program file, ending in '/'.
    static QString ProgramDirectory();

    CMainFrame* Frame() const { return m_pFrame; }

private:
    CMainFrame* m_pFrame = nullptr;
};
