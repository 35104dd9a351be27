// CWnd: a window, addressed by a handle (HWND) of the posting core. The handle stays safe to
// use after the window is gone: it then resolves to nothing, and posts to it are dropped.
//
// Contract (user-interface thread only, except PostMessage):
// - Messages. SendMessage calls WindowProc at once. PostMessage (any thread) queues the message
//   in the posting core: first in, first out, delivered on the user-interface thread after the
//   current handler returns, also inside nested modal loops (dialogs, message boxes).
// - Handlers. WindowProc hands each message to OnWndMsg, which calls the virtual handler
//   (OnPaint, OnTimer, OnLButtonDown, OnCommand, ...). A program class overrides the handlers
//   it needs; private messages (WM_USER + n, registered ones) are handled by overriding
//   WindowProc and passing the rest to the base. A base handler runs the default processing
//   (Default): calling it, or not, decides whether the standard control sees the event.
// - Input. Keys and mouse buttons first go through PreTranslateMessage of the window and of
//   each parent up to the top-level window; TRUE there swallows the message. A key that makes a
//   character is followed by WM_CHAR, which a control may filter.
// - Notifications. A control reports to its parent with WM_COMMAND or WM_NOTIFY (sent). The
//   parent first reflects them to the control (OnChildNotify, CtlColor); only when the control
//   does not handle them does the parent's OnCommand / OnNotify / OnCtlColor see them.
// - Focus changes are synchronous: WM_KILLFOCUS reaches the window that loses the focus before
//   the click that moved it is handled.
// - Timers are per window and numbered: SetTimer replaces a running timer of the same id,
//   KillTimer ends it, and all end with the window. They arrive as OnTimer(id).
// - Drawing happens in the paint step only (OnPaint with a CPaintDC). Invalidate asks for one;
//   invalidating a window from inside its own paint step changes nothing (the step validates).
// - Destruction. DestroyWindow sends WM_DESTROY to the window and then to its children, and
//   releases their handles; the C++ objects stay. Destroying a CWnd object destroys its window.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/sys/CString.h"
#include "platform/sys/MessageBox.h"
#include "platform/sys/PostCore.h"
#include "platform/sys/Types.h"
#include "platform/win/Messages.h"
#include "platform/win/Styles.h"

class CDC;
class CFont;
class CMenu;
class WndPeer;

class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }
    // The window a handle names, or null when it is gone (user-interface thread).
    static CWnd* FromHandle(HWND hwnd);

    // A plain child or top-level window for a program class that paints itself.
    BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect,
                CWnd* parent, UINT id);
    // Takes over a window of a dialog template; the handle stays the same. Fails when the id is
    // unknown or the control already belongs to a program object.
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    BOOL SubclassWindow(HWND hwnd);
    virtual void PreSubclassWindow();
    virtual BOOL DestroyWindow();

    // ---- state and geometry ----
    BOOL ShowWindow(int cmdShow);           // returns whether it was visible
    BOOL IsWindowVisible() const;           // visible with all its parents
    BOOL EnableWindow(BOOL enable = TRUE);  // returns whether it was disabled
    BOOL IsWindowEnabled() const;           // the window's own state
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    // insertAfter: &wndTop raises, others keep the order. Flags SWP_*.
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    void CenterWindow(CWnd* alternateOwner = nullptr);
    // Client rectangle: (0, 0, width, height).
    void GetClientRect(LPRECT rect) const;
    // Screen coordinates. A top-level window with a caption includes a fixed frame of 8 pixels
    // on the sides and bottom and 30 at the top (the frame the layout of the programs expects).
    void GetWindowRect(LPRECT rect) const;
    void ClientToScreen(LPPOINT point) const;
    void ClientToScreen(LPRECT rect) const;
    void ScreenToClient(LPPOINT point) const;
    void ScreenToClient(LPRECT rect) const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);

    void SetWindowText(const char* text);
    void GetWindowText(CString& text) const;
    CString GetWindowText() const;
    int GetWindowTextLength() const;
    void SetFont(CFont* font, BOOL redraw = TRUE);  // the font must outlive its use
    CFont* GetFont() const;                         // the dialog's font when none was set
    HICON SetIcon(HICON icon, BOOL bigIcon);
    // The system menu of a top-level window with WS_SYSMENU (see CMenu.h), made on first use
    // with the standard entries; the window owns it. revert TRUE drops the program's changes
    // and returns null. Null for other windows.
    CMenu* GetSystemMenu(BOOL revert);

    // ---- relations ----
    CWnd* GetParent() const;  // the parent, or the owner of a top-level window
    CWnd* SetParent(CWnd* newParent);
    CWnd* GetTopLevelParent() const;  // the top-level window itself for a top-level window
    CWnd* GetDlgItem(int id) const;   // a direct child by control id
    int GetDlgCtrlID() const;
    CWnd* GetWindow(UINT cmd) const;  // GW_CHILD, GW_HWNDNEXT, GW_HWNDPREV, GW_OWNER
    BOOL IsChild(const CWnd* wnd) const;
    static CWnd wndTop;  // SetWindowPos: raise to the top

    void SetDlgItemText(int id, const char* text);
    int GetDlgItemText(int id, CString& text) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int firstId, int lastId, int checkId);
    int GetCheckedRadioButton(int firstId, int lastId) const;

    // ---- focus, capture, cursor ----
    CWnd* SetFocus();  // returns the window that had it
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();

    // ---- painting ----
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);  // null: the whole client area
    // For a window whose paint covers its whole client area: what lies under it is not
    // painted first when it alone is repainted.
    void SetPaintsWholeClient();
    void UpdateWindow();  // what is invalid is painted in the paint step that follows
    BOOL RedrawWindow(LPCRECT rect = nullptr, void* region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    CDC* GetDC();  // a CClientDC; give it back with ReleaseDC
    int ReleaseDC(CDC* dc);

    // ---- timers and messages ----
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, void* unusedProc = nullptr);
    BOOL KillTimer(UINT_PTR id);
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    int MessageBox(const char* text, const char* caption = nullptr, UINT type = 0);

    // ---- message handling ----
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Default();  // the default processing of the message being handled
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Reflected notifications: WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR*, WM_DRAWITEM sent by this
    // control to its parent come here first. TRUE: handled, the parent does not see it.
    virtual BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Reflected colour request; a null brush means "not handled".
    virtual HBRUSH CtlColor(CDC* dc, UINT ctlColor);
    virtual HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    virtual void PostNcDestroy();

    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(CDC* dc);
    virtual void OnTimer(UINT_PTR id);
    virtual void OnMouseMove(UINT flags, CPoint point);
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    virtual void OnRButtonUp(UINT flags, CPoint point);
    virtual BOOL OnMouseWheel(UINT flags, short delta, CPoint screenPoint);
    virtual void OnMouseHover(UINT flags, CPoint point);
    virtual void OnMouseLeave();
    virtual BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    virtual void OnKeyDown(UINT key, UINT repeat, UINT flags);
    virtual void OnKeyUp(UINT key, UINT repeat, UINT flags);
    virtual void OnChar(UINT ch, UINT repeat, UINT flags);
    virtual UINT OnGetDlgCode();
    virtual void OnSetFocus(CWnd* oldWnd);
    virtual void OnKillFocus(CWnd* newWnd);
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnSysCommand(UINT id, LPARAM lParam);
    virtual void OnClose();
    virtual void OnDestroy();

    HWND m_hWnd = nullptr;

    WndPeer* peer() const { return m_peer; }  // layer internal
    void attachPeer(WndPeer* peer);           // layer internal
    void detachPeer();                        // layer internal

private:
    WndPeer* m_peer = nullptr;
};

// Handle-based calls.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL IsWindow(HWND hwnd);
BOOL ReleaseCapture();
// Sets the cursor of the window whose WM_SETCURSOR is being handled (or under the mouse).
HCURSOR SetCursor(HCURSOR cursor);
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track);
// High bit set (negative) while the key is down.
short GetKeyState(int virtualKey);

// Thread-safe repaint request: any thread may ask; the window repaints on the user-interface
// thread; a request for a window that is gone is dropped.
void RequestRepaint(HWND hwnd);
