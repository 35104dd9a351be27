// Connects the posting core and the message boxes to Qt, for as long as the object lives.
// Make one after the QApplication and before any window (CWinApp::Run does; window tests make
// their own in main):
// - posts are delivered by Qt's event loop on the user-interface thread, after the current
//   handler, in order, also inside nested loops (modal dialogs, message boxes);
// - MessageBox shows a real box (MB_OK, MB_OKCANCEL, MB_YESNO, ...; caption "" = the
//   application's title) unless a test installs its own handler afterwards; a box or file
//   dialog without an owner belongs to the innermost modal window running, else the main
//   window;
// - a top-level window disabled with EnableWindow(FALSE) receives no mouse or key input.
#pragma once

#include <functional>

#include "platform/sys/CString.h"

class UiRuntime {
public:
    UiRuntime();
    ~UiRuntime();
    UiRuntime(const UiRuntime&) = delete;
    UiRuntime& operator=(const UiRuntime&) = delete;

private:
    struct Impl;
    Impl* m_impl;
};

// The Qt application and a runtime together, for code that does not include Qt (programs'
// main, benchmarks). argc must outlive the object.
class UiApplication {
public:
    UiApplication(int& argc, char** argv);
    ~UiApplication();
    UiApplication(const UiApplication&) = delete;
    UiApplication& operator=(const UiApplication&) = delete;
    int Exec();                   // runs the event loop until PostQuitMessage
    static void ProcessEvents();  // handles what is queued now (posts, timers, repaints)

private:
    struct Impl;
    Impl* m_impl;
};

// The real (Qt) message box, for code that replaced the handler and wants it back.
#include "platform/sys/MessageBox.h"
MessageBoxHandler QtMessageBoxHandler();

// The caption of message boxes that have none.
void SetAppTitle(const CString& title);
CString GetAppTitle();

// The language of the texts the standard dialogs bring themselves (the file dialogs, the
// buttons of message boxes, the edit menus): 0 Chinese, 1 English, as a program's language
// flag says. The source is asked each time a box or file dialog is shown, so a change of the
// flag shows in the next one. Without a source (or a null one) the texts are Chinese.
void SetStandardTextLanguage(std::function<int()> source);
int StandardTextLanguage();  // what the source says now
