// The application-wide message hook (what the in-place editors watch): after a window has
// handled a message, every installed hook is called with the window, the message and its
// result. It sees sent, posted and input messages alike, among them WM_SETFOCUS of each window
// that gains the focus, WM_KILLFOCUS (wParam: the window that gains it, null when no window of
// this program does), keys, mouse buttons, WM_COMMAND, WM_NOTIFY and WM_DESTROY.
// User-interface thread only. A hook may install or remove hooks and send messages.
#pragma once

#include <functional>

#include "platform/sys/Types.h"

struct CWPRETSTRUCT {
    LRESULT lResult = 0;
    LPARAM lParam = 0;
    WPARAM wParam = 0;
    UINT message = 0;
    HWND hwnd = nullptr;
};

using CallWndRetProc = std::function<void(const CWPRETSTRUCT&)>;

// Returns the hook's id (> 0). Hooks run in the order they were installed.
int InstallCallWndRetHook(CallWndRetProc proc);
// FALSE when no hook has that id.
BOOL RemoveCallWndRetHook(int id);
