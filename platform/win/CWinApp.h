// The application object. Run makes the Qt application and the window runtime (UiRuntime),
// then calls InitInstance; when that returns TRUE the event loop runs until PostQuitMessage.
// ExitInstance's result is the program's exit code. One per program, on the user-interface
// thread; a dialog program runs its main window modally inside InitInstance.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/win/CWnd.h"

class CWinApp {
public:
    explicit CWinApp(const char* appName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    int Run(int argc, char** argv);

    HICON LoadIcon(UINT id) const;
    HCURSOR LoadCursor(UINT id) const;
    HCURSOR LoadStandardCursor(UINT id) const;

    CWnd* m_pMainWnd = nullptr;
    const char* m_pszAppName;  // also the caption of message boxes without one
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
void PostQuitMessage(int exitCode);
