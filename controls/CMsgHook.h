// Watches an open in-place editor for what must end its edit (Enter, Escape, the focus leaving
// it, a click elsewhere) and tells the window that owns the edit with WM_LISTEX_END_EDIT
// (wParam 1 commit, 0 cancel), sent, not posted. One application-wide hook serves every
// object; it exists while at least one CMsgHook does. User-interface thread only.
#pragma once

#include "platform/win/MessageHook.h"

constexpr UINT WM_LISTEX_END_EDIT = WM_USER + 10;

class CMsgHook {
public:
    CMsgHook();
    virtual ~CMsgHook();  // also unregisters an editor that is still registered
    CMsgHook(const CMsgHook&) = delete;
    CMsgHook& operator=(const CMsgHook&) = delete;

    // FALSE, changing nothing, unless editor and owner are existing windows. A previous
    // editor of this object is unregistered first. notify, when given, gets the end message
    // instead of the owner.
    BOOL Attach(HWND editor, HWND owner, HWND notify = nullptr);
    // FALSE when nothing was registered.
    BOOL Detach();
    BOOL IsAttached() const;

    // The hook procedure (installed for the whole process while objects exist).
    static void CallWndRetProc(const CWPRETSTRUCT* record);
    static bool IsHookInstalled();

private:
    void endEdit(BOOL commit);

    HWND m_editor = nullptr;
    HWND m_owner = nullptr;
    HWND m_notify = nullptr;
    BOOL m_dropDownOpen = FALSE;
};
