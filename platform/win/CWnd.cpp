/*
 * Gives a Qt widget the calls and messages of a Windows window. A CWnd and its WndPeer point at
 * each other, and while m_peer is null most calls do nothing and return a neutral value.
 * WindowProc offers a message to OnWndMsg, which lets the child concerned answer first for
 * notifications and colours and otherwise calls a virtual handler. The base handlers call Default,
 * which passes the message held in the peer's pending record to DefWindowProc. Geometry calls use
 * screen coordinates for a top-level window and the parent's client coordinates for a control.
 */
#include "platform/win/CWnd.h"

#include <QApplication>
#include <QScreen>
#include <cstring>

#include "platform/gdi/CClientDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/private/DcPrivate.h"
#include "platform/gdi/private/QtConvert.h"
#include "platform/sys/MessageBox.h"
#include "platform/win/CButton.h"
#include "platform/win/CMenu.h"
#include "platform/win/private/ControlWidgets.h"

using qtconv::fromQ;
using qtconv::toQ;

// Only its address counts: SetWindowPos compares insertAfter with it to recognise a request to
// raise the window.
CWnd CWnd::wndTop;

LRESULT defaultSysCommand(CWnd* wnd, UINT command);  // SystemMenu.cpp

CWnd::CWnd() = default;

// An object that still has a window takes it down with it. Derived parts are already gone here, so
// a virtual call on this object during DestroyWindow reaches CWnd's version. A detached object has
// no peer and leaves the widget alone.
CWnd::~CWnd() {
    if (m_peer) DestroyWindow();
}

// The result is the object that owns the peer now, so the same handle gives a different object
// after SubclassWindow.
CWnd* CWnd::FromHandle(HWND hwnd) {
    WndPeer* p = peerFromHandle(hwnd);
    return p ? p->owner : nullptr;
}

// Sets both directions of the link together. A previous owner is not told, so SubclassWindow
// detaches it beforehand.
void CWnd::attachPeer(WndPeer* peer) {
    m_peer = peer;
    m_hWnd = peer ? peer->hwnd : nullptr;
    if (peer) peer->owner = this;
}

// Clears this side only; the peer's owner pointer stays until attachPeer overwrites it.
void CWnd::detachPeer() {
    m_peer = nullptr;
    m_hWnd = nullptr;
}

namespace {
// A static without SS_NOTIFY lets the mouse through to its parent only while it still has its
// standard object; a program class that took it over (a plot, a fader) gets the mouse.
void updateStaticMouse(WndPeer* p) {
    // The answer depends on both style and owner, so SubclassWindow and ModifyStyle call this
    // again after changing either.
    if (p->kind != WndKind::Static) return;
    p->widget->setAttribute(
        Qt::WA_TransparentForMouseEvents,
        !(p->style & SS_NOTIFY) && p->defaultOwner && p->owner == p->defaultOwner.get());
}
}  // namespace

// The class name is ignored: each window made here is of kind Window. The call fails if this
// object already has a window.
BOOL CWnd::Create(const char*, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id) {
    if (m_peer) return FALSE;
    WindowSpec desc;
    desc.kind = WndKind::Window;
    desc.style = style;
    desc.id = id;
    desc.text = toQ(windowName);
    desc.geometry = qtconv::toQRect(rect);
    // A child needs a parent that has a window; any other style may go without one and then gets
    // no parent widget.
    if ((style & WS_CHILD) && !(parent && parent->m_peer)) return FALSE;
    WndPeer* p = createWindow(desc, parent && parent->m_peer ? parent->m_peer->widget : nullptr);
    attachPeer(p);
    // The peer is attached before the hook, so the hook can already use the window, and the window
    // is shown after it, so set-up is finished before anything is visible.
    PreSubclassWindow();  // the hook a program class has for its own set-up
    if (style & WS_VISIBLE) p->widget->show();
    return TRUE;
}

// Puts this object in the place of the standard one on an existing control; the widget, its id and
// its style stay as they are.
BOOL CWnd::SubclassWindow(HWND hwnd) {
    WndPeer* p = peerFromHandle(hwnd);
    if (!p || m_peer) return FALSE;
    // Only a control that still has its standard object can be taken over.
    if (!p->defaultOwner || p->owner != p->defaultOwner.get()) return FALSE;
    // The order matters. The old object must lose its peer before it is deleted, or its destructor
    // would destroy the control being taken over. This object becomes the owner in between, so the
    // peer never points at a deleted one.
    std::unique_ptr<CWnd> old = std::move(p->defaultOwner);
    old->detachPeer();
    attachPeer(p);
    old.reset();
    // The default owner is empty from here on, so a static starts to receive the mouse.
    updateStaticMouse(p);
    PreSubclassWindow();
    return TRUE;
}

// On success the object found by GetDlgItem is deleted, so pointers to it obtained earlier must
// not be used again.
BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    if (!parent) return FALSE;
    CWnd* item = parent->GetDlgItem(static_cast<int>(id));
    return item ? SubclassWindow(item->m_hWnd) : FALSE;
}

void CWnd::PreSubclassWindow() {}

BOOL CWnd::DestroyWindow() {
    if (!m_peer) return FALSE;
    // Peer and widget are copied to locals, so nothing after notifyDestroyed depends on this
    // object's members.
    WndPeer* p = m_peer;
    QWidget* w = p->widget;
    p->notifyDestroyed();
    w->hide();
    // Deleted when control returns to the event loop: the window may be in its own handler.
    w->deleteLater();
    return TRUE;
}

void CWnd::PostNcDestroy() {}

// ---- state and geometry ----

BOOL CWnd::ShowWindow(int cmdShow) {
    if (!m_peer) return FALSE;
    QWidget* w = m_peer->widget;
    // isHidden is the window's own state, so a shown control in a hidden parent counts as shown
    // here. IsWindowVisible differs: it needs the ancestors to be visible too.
    const BOOL was = !w->isHidden();
    switch (cmdShow) {
        case SW_HIDE:
            w->hide();
            break;
        case SW_SHOWMAXIMIZED:
            w->showMaximized();
            break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
            w->showMinimized();
            break;
        case SW_RESTORE:
            w->showNormal();
            break;
        default:
            // Only SW_SHOWNORMAL brings a minimised or maximised window back to normal size; other
            // values that land here, such as SW_SHOW, keep that state.
            if (w->isWindow() && (w->isMinimized() || w->isMaximized()) && cmdShow == SW_SHOWNORMAL)
                w->showNormal();
            else
                w->show();
            break;
    }
    return was;
}

BOOL CWnd::IsWindowVisible() const {
    return m_peer && m_peer->widget->isVisible();
}

// The result is the earlier state, TRUE if the window was disabled, and not a sign of success.
BOOL CWnd::EnableWindow(BOOL enable) {
    if (!m_peer) return FALSE;
    const BOOL wasDisabled = !m_peer->ownEnabled;
    // The window's own setting is stored apart from the widget, because Qt also reports a control
    // as disabled when its parent is.
    m_peer->ownEnabled = enable != FALSE;
    // A top-level window keeps its look and only refuses input (see UiRuntime); a control
    // shows its disabled state.
    if (!m_peer->topLevel) m_peer->widget->setEnabled(enable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
    return m_peer && m_peer->ownEnabled;
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    if (!m_peer) return;
    QWidget* w = m_peer->widget;
    if (m_peer->topLevel) {
        // The size given includes the frame while the widget's size does not, so the margins come
        // off first. With margins of 4 left, right and bottom and 30 on top, 400 x 300 leaves a
        // client area of 392 x 266.
        const QMargins f = topLevelFrame(m_peer->style);
        // A window moved onto another monitor belongs to that screen from then on.
        if (QScreen* s = QGuiApplication::screenAt(QPoint(x, y)); s && s != w->screen())
            w->setScreen(s);
        w->move(x, y);
        sizeTopLevel(m_peer, width - f.left() - f.right(), height - f.top() - f.bottom());
    } else {
        // A control's position is relative to its parent and has no frame correction; a negative
        // width or height becomes 0.
        w->setGeometry(x, y, std::max(0, width), std::max(0, height));
    }
    if (repaint) w->update();
}

void CWnd::MoveWindow(LPCRECT r, BOOL repaint) {
    if (r) MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
    if (!m_peer) return FALSE;
    // Starts from the present rectangle, in the coordinates MoveWindow expects, so whatever a flag
    // excludes keeps its value. A control's screen rectangle is therefore converted to its
    // parent's client area.
    CRect r;
    GetWindowRect(&r);
    if (!m_peer->topLevel && GetParent()) GetParent()->ScreenToClient(&r);
    // Moves the rectangle without changing its size, and has to come before the size step, which
    // measures from the new corner. (10, 20, 110, 70) moved to (0, 0) with SWP_NOSIZE becomes (0,
    // 0, 100, 50).
    if (!(flags & SWP_NOMOVE)) r.MoveToXY(x, y);
    if (!(flags & SWP_NOSIZE)) {
        r.right = r.left + cx;
        r.bottom = r.top + cy;
    }
    // With both flags set there is nothing to move, so MoveWindow and its repaint are skipped.
    if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
        MoveWindow(&r, !(flags & SWP_NOREDRAW));
    // The stacking order changes for wndTop alone; any other insertAfter has no effect.
    if (!(flags & SWP_NOZORDER) && insertAfter == &wndTop) m_peer->widget->raise();
    if (flags & SWP_SHOWWINDOW) ShowWindow(SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ShowWindow(SW_HIDE);
    return TRUE;
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
    if (!m_peer) return;
    CRect area;
    CWnd* over = alternateOwner ? alternateOwner : GetParent();
    // A hidden or windowless owner gives no useful place, so the window is then centred in the
    // primary screen's available area, or in 800 x 600 if there is no screen.
    if (over && over->m_peer && over->IsWindowVisible()) {
        over->GetWindowRect(&area);
        if (!m_peer->topLevel && GetParent()) GetParent()->ScreenToClient(&area);
    } else {
        QScreen* s = QGuiApplication::primaryScreen();
        area = s ? qtconv::fromQRect(s->availableGeometry()) : CRect(0, 0, 800, 600);
    }
    CRect me;
    GetWindowRect(&me);
    // An area from 100 to 900 and a window 300 wide give x = 100 + (800 - 300) / 2 = 350. A window
    // larger than the area starts before its left or top edge.
    const int x = area.left + (area.Width() - me.Width()) / 2;
    const int y = area.top + (area.Height() - me.Height()) / 2;
    MoveWindow(x, y, me.Width(), me.Height());
}

void CWnd::GetClientRect(LPRECT rect) const {
    if (!rect) return;
    *rect = m_peer ? CRect(0, 0, m_peer->widget->width(), m_peer->widget->height()) : CRect();
}

void CWnd::GetWindowRect(LPRECT rect) const {
    if (!rect) return;
    if (!m_peer) {
        *rect = CRect();
        return;
    }
    QWidget* w = m_peer->widget;
    if (m_peer->topLevel) {
        // Qt's x and y of a window include the frame but its width and height do not, so the
        // margins are added on the right and bottom only. This mirrors MoveWindow, which takes
        // them off.
        const QMargins f = topLevelFrame(m_peer->style);
        *rect = CRect(w->x(), w->y(), w->x() + w->width() + f.left() + f.right(),
                      w->y() + w->height() + f.top() + f.bottom());
    } else {
        const QPoint g = w->mapToGlobal(QPoint(0, 0));
        *rect = CRect(g.x(), g.y(), g.x() + w->width(), g.y() + w->height());
    }
}

// Without a window the point is left unchanged, so the caller cannot tell from it that nothing was
// converted.
void CWnd::ClientToScreen(LPPOINT p) const {
    if (!p || !m_peer) return;
    const QPoint g = m_peer->widget->mapToGlobal(QPoint(p->x, p->y));
    p->x = g.x();
    p->y = g.y();
}

void CWnd::ClientToScreen(LPRECT r) const {
    if (!r) return;
    POINT a{r->left, r->top}, b{r->right, r->bottom};
    ClientToScreen(&a);
    ClientToScreen(&b);
    *r = CRect(a.x, a.y, b.x, b.y);
}

void CWnd::ScreenToClient(LPPOINT p) const {
    if (!p || !m_peer) return;
    const QPoint c = m_peer->widget->mapFromGlobal(QPoint(p->x, p->y));
    p->x = c.x();
    p->y = c.y();
}

void CWnd::ScreenToClient(LPRECT r) const {
    if (!r) return;
    POINT a{r->left, r->top}, b{r->right, r->bottom};
    ScreenToClient(&a);
    ScreenToClient(&b);
    *r = CRect(a.x, a.y, b.x, b.y);
}

DWORD CWnd::GetStyle() const {
    if (!m_peer) return 0;
    // ShowWindow and EnableWindow do not touch the stored style, so its visible and disabled bits
    // may be stale. They are dropped and worked out again from the widget and ownEnabled.
    DWORD s = m_peer->style & ~(WS_VISIBLE | WS_DISABLED);
    if (!m_peer->widget->isHidden()) s |= WS_VISIBLE;
    if (!m_peer->ownEnabled) s |= WS_DISABLED;
    return s;
}

DWORD CWnd::GetExStyle() const {
    return m_peer ? m_peer->exStyle : 0;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
    if (!m_peer) return FALSE;
    // Bits are removed before others are added, so a bit named in both ends up set.
    m_peer->style = (m_peer->style & ~remove) | add;
    // SS_NOTIFY may have changed, and it decides whether a static takes the mouse.
    updateStaticMouse(m_peer);
    m_peer->widget->update();
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT) {
    if (!m_peer) return FALSE;
    m_peer->exStyle = (m_peer->exStyle & ~remove) | add;
    m_peer->widget->update();
    return TRUE;
}

void CWnd::SetWindowText(const char* text) {
    // Goes through the message so that a derived class can handle WM_SETTEXT; DefWindowProc does
    // the actual change. A null text is sent as an empty one.
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

// Reads the widget directly and sends no WM_GETTEXT, so a class that handles that message does not
// affect the result.
void CWnd::GetWindowText(CString& text) const {
    text = m_peer ? fromQ(widgetText(m_peer)) : CString();
}

CString CWnd::GetWindowText() const {
    CString s;
    GetWindowText(s);
    return s;
}

int CWnd::GetWindowTextLength() const {
    return GetWindowText().GetLength();
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
    if (!m_peer || !font || !font->data()) return;
    m_peer->font = font->data();
    // GetFont returns this very object, so the font must stay alive as long as someone may ask the
    // window for it.
    m_peer->fontObj = font;
    m_peer->widget->setFont(font->data()->font());
    if (redraw) m_peer->widget->update();
}

// Searches from this window up through its parents and returns the first font set with SetFont.
// Null means that none of them had one set.
CFont* CWnd::GetFont() const {
    for (QWidget* w = m_peer ? m_peer->widget : nullptr; w; w = w->parentWidget()) {
        WndPeer* p = peerOf(w);
        // A peer counts only at its own widget, so other widgets on the way up are passed over.
        if (p && p->widget == w && p->fontObj) return p->fontObj;
    }
    return nullptr;
}

// Returns the icon passed in and not the earlier one, even when it has no image data and the
// window's icon stays as it was.
HICON CWnd::SetIcon(HICON icon, BOOL) {
    if (!m_peer) return nullptr;
    if (IconData* d = gdi::iconOf(icon))
        m_peer->widget->setWindowIcon(QIcon(QPixmap::fromImage(d->image)));
    return icon;
}

// ---- relations ----

CWnd* CWnd::GetParent() const {
    if (!m_peer) return nullptr;
    // For a top-level window the parent widget is its owner; GetWindow relies on this for
    // GW_OWNER.
    return wndOf(m_peer->widget->parentWidget());
}

CWnd* CWnd::SetParent(CWnd* newParent) {
    if (!m_peer) return nullptr;
    CWnd* old = GetParent();
    QWidget* w = m_peer->widget;
    // Qt hides a widget when its parent changes, so the state is noted before the move and the
    // widget is shown again afterwards.
    const bool visible = !w->isHidden();
    w->setParent(newParent && newParent->m_peer ? newParent->m_peer->widget : nullptr,
                 w->windowFlags());
    // A null parent turns a control into a top-level window. The flag must follow at once, because
    // MoveWindow and GetWindowRect choose their coordinates by it.
    m_peer->topLevel = w->isWindow();
    if (visible) w->show();
    return old;
}

CWnd* CWnd::GetTopLevelParent() const {
    if (!m_peer) return nullptr;
    return wndOf(m_peer->widget->window());
}

// Looks at direct children only and returns the first match, so with duplicate ids the later
// controls are not found.
CWnd* CWnd::GetDlgItem(int id) const {
    if (!m_peer) return nullptr;
    for (QObject* o : m_peer->widget->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) continue;
        WndPeer* p = peerOf(w);
        // DestroyWindow leaves the widget in the child list until the event loop deletes it, so a
        // peer marked as destroyed has to be skipped.
        if (p && p->widget == w && !p->destroyed && static_cast<int>(p->id) == id) return p->owner;
    }
    return nullptr;
}

int CWnd::GetDlgCtrlID() const {
    return m_peer ? static_cast<int>(m_peer->id) : 0;
}

namespace {
// Lists the living controls directly inside a widget, in Qt's child order. Owned windows such as
// dialogs are also Qt children and are left out. Qt moves a raised widget to the end of that
// order, so SetWindowPos with wndTop affects it.
std::vector<WndPeer*> childPeers(QWidget* parent) {
    std::vector<WndPeer*> out;
    if (!parent) return out;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        WndPeer* p = w ? peerOf(w) : nullptr;
        if (p && p->widget == w && !p->destroyed && !w->isWindow()) out.push_back(p);
    }
    return out;
}
}  // namespace

CWnd* CWnd::GetWindow(UINT cmd) const {
    if (!m_peer) return nullptr;
    if (cmd == GW_CHILD) {
        auto kids = childPeers(m_peer->widget);
        return kids.empty() ? nullptr : kids.front()->owner;
    }
    if (cmd == GW_OWNER) return m_peer->topLevel ? GetParent() : nullptr;
    auto siblings = childPeers(m_peer->widget->parentWidget());
    for (size_t i = 0; i < siblings.size(); ++i) {
        // A top-level window is not in this list, so for it next and previous fall through to
        // null.
        if (siblings[i] != m_peer) continue;
        // The ends do not wrap: with siblings A, B and C the next of B is C and the next of C is
        // null.
        if (cmd == GW_HWNDNEXT) return i + 1 < siblings.size() ? siblings[i + 1]->owner : nullptr;
        if (cmd == GW_HWNDPREV) return i > 0 ? siblings[i - 1]->owner : nullptr;
    }
    if (cmd == GW_HWNDFIRST && !siblings.empty()) return siblings.front()->owner;
    if (cmd == GW_HWNDLAST && !siblings.empty()) return siblings.back()->owner;
    return nullptr;
}

BOOL CWnd::IsChild(const CWnd* wnd) const {
    if (!m_peer || !wnd || !wnd->m_peer) return FALSE;
    // True at any depth below this window, but not for the window itself, nor for an owned window,
    // since Qt stops at the window boundary.
    return m_peer->widget->isAncestorOf(wnd->m_peer->widget);
}

void CWnd::SetDlgItemText(int id, const char* text) {
    if (CWnd* w = GetDlgItem(id)) w->SetWindowText(text);
}

int CWnd::GetDlgItemText(int id, CString& text) const {
    text.Empty();
    if (CWnd* w = GetDlgItem(id)) w->GetWindowText(text);
    return text.GetLength();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
    CString s;
    // The same 32 bits are read in two ways: 0xFFFFFFFF is written as "-1" when signed and as
    // "4294967295" otherwise.
    if (isSigned)
        s.Format("%d", static_cast<int>(value));
    else
        s.Format("%u", value);
    SetDlgItemText(id, s);
}

// Zero is returned both for the text "0" and for text that is empty or no number; only translated
// tells them apart.
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
    CString s;
    GetDlgItemText(id, s);
    s.Trim();
    bool ok = false;
    const QString q = toQ(s);
    // A signed negative comes back as its unsigned bit pattern: "-5" returns 4294967291, which the
    // caller casts to int.
    const long long v = isSigned ? q.toLongLong(&ok) : static_cast<long long>(q.toULongLong(&ok));
    if (translated) *translated = ok;
    return ok ? static_cast<UINT>(v) : 0;
}

void CWnd::CheckDlgButton(int id, UINT check) {
    // The cast gives null for a missing id and for an object that is not a CButton, so both are
    // ignored.
    if (auto* b = dynamic_cast<CButton*>(GetDlgItem(id))) b->SetCheck(static_cast<int>(check));
}

UINT CWnd::IsDlgButtonChecked(int id) const {
    auto* b = dynamic_cast<CButton*>(GetDlgItem(id));
    return b ? static_cast<UINT>(b->GetCheck()) : 0;
}

// Sets each id in the range, so exactly the chosen one stays checked: for 10 to 12 with 11, the
// states become off, on, off. A checkId outside the range clears the whole group.
void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
    for (int id = firstId; id <= lastId; ++id)
        CheckDlgButton(id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
}

// Returns the first checked id. Zero stands for none, so a group should not use 0 as an id.
int CWnd::GetCheckedRadioButton(int firstId, int lastId) const {
    for (int id = firstId; id <= lastId; ++id)
        if (IsDlgButtonChecked(id)) return id;
    return 0;
}

// ---- focus, capture ----

CWnd* CWnd::SetFocus() {
    // Read before the change, as the caller gets the window that had the focus until now, or null.
    CWnd* old = GetFocus();
    if (m_peer) m_peer->widget->setFocus(Qt::OtherFocusReason);
    return old;
}

CWnd* CWnd::GetFocus() {
    return wndOf(QApplication::focusWidget());
}

CWnd* CWnd::SetCapture() {
    CWnd* old = GetCapture();
    if (m_peer) m_peer->widget->grabMouse();
    return old;
}

CWnd* CWnd::GetCapture() {
    return wndOf(QWidget::mouseGrabber());
}

// ---- painting ----

void CWnd::Invalidate(BOOL erase) {
    InvalidateRect(nullptr, erase);
}

// Tells Qt not to prepare the background before a paint. The window must then cover its whole area
// itself, or old pixels remain.
void CWnd::SetPaintsWholeClient() {
    if (m_peer) m_peer->widget->setAttribute(Qt::WA_OpaquePaintEvent);
}

// Only queues a repaint, for the whole widget when rect is null. The erase argument has no effect.
void CWnd::InvalidateRect(LPCRECT rect, BOOL) {
    if (!m_peer) return;
    // The paint step validates what it paints: asking again from inside it would loop.
    if (m_peer->inPaint()) return;
    if (rect)
        m_peer->widget->update(qtconv::toQRect(*rect));
    else
        m_peer->widget->update();
}

void CWnd::UpdateWindow() {
    // What is invalid is painted by the paint step that follows as soon as the event loop
    // runs. A synchronous repaint here would paint every pending part of the whole top-level
    // window at once, in the middle of the caller's changes (a page switch flushed its half-
    // shown page from the first plot that redrew).
}

BOOL CWnd::RedrawWindow(LPCRECT rect, void*, UINT flags) {
    if (!m_peer) return FALSE;
    if (flags & RDW_INVALIDATE) InvalidateRect(rect, flags & RDW_ERASE);
    // UpdateWindow is empty, so RDW_UPDATENOW does not paint before the call returns.
    if (flags & RDW_UPDATENOW) UpdateWindow();
    return TRUE;
}

CDC* CWnd::GetDC() {
    // The caller owns the new object and must give it to ReleaseDC, which deletes it; otherwise it
    // leaks.
    return new CClientDC(this);
}

int CWnd::ReleaseDC(CDC* dc) {
    delete dc;
    return 1;
}

// ---- timers and messages ----

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, void*) {
    if (!m_peer) return 0;
    auto it = m_peer->timers.find(id);
    // Setting a timer with an id in use restarts it. The old Qt timer must be stopped first, since
    // its number is about to be overwritten and KillTimer could no longer reach it.
    if (it != m_peer->timers.end()) m_peer->widget->killTimer(it->second);
    // An interval of 0 is raised to 1 ms, because a Qt timer of 0 fires on each pass of the event
    // loop and would keep it busy.
    const int qtId =
        m_peer->widget->startTimer(static_cast<int>(std::max<UINT>(elapseMs, 1)), Qt::PreciseTimer);
    m_peer->timers[id] = qtId;
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id) {
    if (!m_peer) return FALSE;
    auto it = m_peer->timers.find(id);
    if (it == m_peer->timers.end()) return FALSE;
    m_peer->widget->killTimer(it->second);
    m_peer->timers.erase(it);
    return TRUE;
}

// The message is handled before the call returns, so lParam may point to a local variable of the
// caller. PostMessage returns earlier, so what its lParam points to must live longer.
LRESULT CWnd::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    return m_peer ? dispatchToWindow(m_peer, msg, wParam, lParam) : 0;
}

BOOL CWnd::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    return ::PostMessage(m_hWnd, msg, wParam, lParam);
}

int CWnd::MessageBox(const char* text, const char* caption, UINT type) {
    return ::MessageBox(m_hWnd, CString(text), CString(caption), type);
}

// ---- message handling ----

LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // The default runs only when OnWndMsg returns FALSE. A message that has a handler is finished
    // with the handler's result, even if that is 0, so the handler must call Default itself if it
    // wants the default too.
    if (!OnWndMsg(msg, wParam, lParam, &result)) result = DefWindowProc(msg, wParam, lParam);
    return result;
}

LRESULT CWnd::Default() {
    // Works only while a message is being handled. The default gets the message as it arrived, so
    // values changed by a handler do not reach it.
    if (!m_peer || !m_peer->pending) return 0;
    const WndPeer::Pending* p = m_peer->pending;
    return DefWindowProc(p->msg, p->wParam, p->lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}
BOOL CWnd::OnCommand(WPARAM, LPARAM) {
    return FALSE;
}
BOOL CWnd::OnNotify(WPARAM, LPARAM, LRESULT*) {
    return FALSE;
}

// Called on the control for messages its parent received. TRUE ends the handling in the parent;
// the base version claims only colour requests for which CtlColor returns a brush.
BOOL CWnd::OnChildNotify(UINT msg, WPARAM wParam, LPARAM, LRESULT* result) {
    if (IsCtlColorMessage(msg)) {
        // The colour messages are numbered in the order of the CTLCOLOR values, so subtracting the
        // first gives the control type: WM_CTLCOLOREDIT yields 1, CTLCOLOR_EDIT.
        HBRUSH b =
            CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), msg - WM_CTLCOLORMSGBOX);
        if (b) {
            if (result) *result = reinterpret_cast<LRESULT>(b);
            return TRUE;
        }
    }
    return FALSE;
}

HBRUSH CWnd::CtlColor(CDC*, UINT) {
    return nullptr;
}

// Edits and list boxes get the window colour and all other types the button face. Text background
// and brush use the same colour, so no box shows behind the text.
HBRUSH CWnd::OnCtlColor(CDC* dc, CWnd*, UINT ctlColor) {
    if (dc) dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    const bool window = ctlColor == CTLCOLOR_EDIT || ctlColor == CTLCOLOR_LISTBOX;
    if (dc) dc->SetBkColor(GetSysColor(window ? COLOR_WINDOW : COLOR_BTNFACE));
    return GetSysColorBrush(window ? COLOR_WINDOW : COLOR_BTNFACE);
}

// TRUE means the message was handled here and result is set; FALSE sends it on to DefWindowProc
// with result untouched.
BOOL CWnd::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // Decoded for every message but used by the mouse cases only. The coordinates are signed, as a
    // captured mouse can be left of or above the window: a low word of 0xFFFB is x = -5.
    const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    LRESULT r = 0;
    switch (msg) {
        case WM_COMMAND: {
            CWnd* child = FromHandle(reinterpret_cast<HWND>(lParam));
            // The control that sent the command is asked first, and if it claims it, OnCommand is
            // not called. Comparing with this keeps a window from reflecting a message to itself.
            if (child && child != this && child->OnChildNotify(msg, wParam, lParam, &r)) break;
            if (!OnCommand(wParam, lParam)) return FALSE;
            r = 0;
            break;
        }
        case WM_NOTIFY: {
            auto* hdr = reinterpret_cast<NMHDR*>(lParam);
            CWnd* child = hdr ? FromHandle(hdr->hwndFrom) : nullptr;
            if (child && child != this && child->OnChildNotify(msg, wParam, lParam, &r)) break;
            // Reached also when the header is null or names no known window, so an override of
            // OnNotify must be ready for that.
            if (!OnNotify(wParam, lParam, &r)) return FALSE;
            break;
        }
        case WM_DRAWITEM: {
            auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            CWnd* child = d ? FromHandle(d->hwndItem) : nullptr;
            // The window itself has no handler for drawing items: either the control draws itself,
            // or the message goes to the default processing.
            if (!(child && child->OnChildNotify(msg, wParam, lParam, &r))) return FALSE;
            r = TRUE;
            break;
        }
        case WM_PAINT:
            OnPaint();
            break;
        case WM_ERASEBKGND:
            r = OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
            break;
        case WM_TIMER:
            OnTimer(wParam);
            break;
        case WM_MOUSEMOVE:
            OnMouseMove(static_cast<UINT>(wParam), pt);
            break;
        case WM_LBUTTONDOWN:
            OnLButtonDown(static_cast<UINT>(wParam), pt);
            break;
        case WM_LBUTTONUP:
            OnLButtonUp(static_cast<UINT>(wParam), pt);
            break;
        case WM_LBUTTONDBLCLK:
            OnLButtonDblClk(static_cast<UINT>(wParam), pt);
            break;
        case WM_RBUTTONDOWN:
            OnRButtonDown(static_cast<UINT>(wParam), pt);
            break;
        case WM_RBUTTONUP:
            OnRButtonUp(static_cast<UINT>(wParam), pt);
            break;
        case WM_MOUSEWHEEL:
            // Key flags are in the low word and the signed wheel distance in the high word: one
            // notch towards the user is -120.
            r = OnMouseWheel(LOWORD(wParam), GET_WHEEL_DELTA_WPARAM(wParam), pt);
            break;
        case WM_MOUSEHOVER:
            OnMouseHover(static_cast<UINT>(wParam), pt);
            break;
        case WM_MOUSELEAVE:
            OnMouseLeave();
            break;
        case WM_SETCURSOR:
            r = OnSetCursor(FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam),
                            HIWORD(lParam));
            break;
        case WM_KEYDOWN:
            OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
            break;
        case WM_KEYUP:
            OnKeyUp(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
            break;
        case WM_CHAR:
            OnChar(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
            break;
        case WM_GETDLGCODE:
            r = OnGetDlgCode();
            break;
        case WM_SETFOCUS:
            OnSetFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
            break;
        case WM_KILLFOCUS:
            OnKillFocus(FromHandle(reinterpret_cast<HWND>(wParam)));
            break;
        case WM_SIZE:
            OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
            break;
        case WM_SYSCOMMAND:
            OnSysCommand(static_cast<UINT>(wParam), lParam);
            break;
        case WM_CLOSE:
            OnClose();
            break;
        case WM_DESTROY:
            OnDestroy();
            break;
        default:
            // The colour messages are tested as a group. The control may choose its own brush
            // through CtlColor; if it returns none, this window's OnCtlColor decides, and child
            // can be null there.
            if (IsCtlColorMessage(msg)) {
                CWnd* child = FromHandle(reinterpret_cast<HWND>(lParam));
                if (child && child != this && child->OnChildNotify(msg, wParam, lParam, &r)) break;
                r = reinterpret_cast<LRESULT>(
                    OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), child,
                               msg - WM_CTLCOLORMSGBOX));
                break;
            }
            return FALSE;
    }
    if (result) *result = r;
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!m_peer) return 0;
    WndPeer::Pending* p = m_peer->pending;
    // The pending action is the default step for the message being handled. It applies only if the
    // number matches, so a different message sent from within a handler goes to the switch below.
    if (p && p->msg == msg && p->action) {
        if (!p->ran) {
            // Marked before the call, so the step runs at most once per message, even if a handler
            // calls Default twice or the action leads back here.
            p->ran = true;
            p->action();
        }
        return 0;
    }
    switch (msg) {
        case WM_SETTEXT:
            setWidgetText(m_peer, toQ(reinterpret_cast<const char*>(lParam)));
            return TRUE;
        case WM_GETTEXT: {
            auto* buf = reinterpret_cast<char*>(lParam);
            // A size of 0 must stop here, because wParam - 1 is unsigned and would become a huge
            // limit.
            if (!buf || wParam == 0) return 0;
            const QByteArray t = widgetText(m_peer).toUtf8();
            // One byte is kept for the closing zero: "abcdef" with a size of 4 copies "abc" and
            // returns 3.
            const size_t n = std::min<size_t>(t.size(), wParam - 1);
            std::memcpy(buf, t.constData(), n);
            buf[n] = '\0';
            return static_cast<LRESULT>(n);
        }
        case WM_GETTEXTLENGTH:
            return widgetText(m_peer).toUtf8().size();
        case WM_CLEAR:
            clearWidgetSelection(m_peer);
            return 0;
        case WM_CHAR:
            // Sent by the program, with no key behind it: an edit types the character.
            typeIntoWidget(m_peer, static_cast<char32_t>(wParam));
            return 0;
        case WM_ERASEBKGND:
            // Only a dialog has its background filled here. FALSE tells the sender that nothing
            // was erased.
            if (m_peer->kind == WndKind::Dialog) {
                CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
                CRect r;
                GetClientRect(&r);
                if (dc) dc->FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
                return TRUE;
            }
            return FALSE;
        case WM_CLOSE:
            // Closing a dialog becomes a press of Cancel, so the dialog's own command handling
            // decides what happens. Another top-level window is destroyed, and a control ignores
            // the message.
            if (m_peer->kind == WndKind::Dialog)
                SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            else if (m_peer->topLevel)
                DestroyWindow();
            return 0;
        case WM_SYSCOMMAND:
            return defaultSysCommand(this, static_cast<UINT>(wParam));
        // Each control hands the request to its parent, so it climbs until a handler answers it or
        // a top-level window returns FALSE.
        case WM_SETCURSOR:
            // The parent gets the first say, as the system asks it before the window.
            if (CWnd* parent = GetParent(); parent && !m_peer->topLevel)
                return parent->SendMessage(msg, wParam, lParam);
            return FALSE;
        case WM_GETDLGCODE:
            // The answer says which keys a control wants for itself and what kind of button it is.
            switch (m_peer->kind) {
                case WndKind::Edit:
                case WndKind::IpAddress:
                    return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
                case WndKind::ComboBox:
                case WndKind::ListView:
                    return DLGC_WANTARROWS | DLGC_WANTCHARS;
                case WndKind::Static:
                    return DLGC_STATIC;
                case WndKind::Button: {
                    // The button type is a number in the low bits and not a set of flags, so it is
                    // masked out and compared as a whole.
                    const DWORD type = m_peer->style & BS_TYPEMASK;
                    if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON)
                        return DLGC_RADIOBUTTON | DLGC_BUTTON;
                    if (type == BS_DEFPUSHBUTTON) return DLGC_DEFPUSHBUTTON | DLGC_BUTTON;
                    if (type == BS_PUSHBUTTON || type == BS_OWNERDRAW)
                        return DLGC_UNDEFPUSHBUTTON | DLGC_BUTTON;
                    // The remaining types, check boxes among them, count as buttons but never as a
                    // default button.
                    return DLGC_BUTTON;
                }
                default:
                    return 0;
            }
        default:
            // Asks this window's OnCtlColor directly, without offering the message to the control
            // first.
            if (IsCtlColorMessage(msg))
                return reinterpret_cast<LRESULT>(OnCtlColor(
                    CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
                    FromHandle(reinterpret_cast<HWND>(lParam)), msg - WM_CTLCOLORMSGBOX));
            return 0;
    }
}

// Base handlers: the default processing.
void CWnd::OnPaint() {
    // The base handlers ignore their arguments, since Default takes the message from the pending
    // record. An override that does not call its base version, or Default, leaves the default step
    // out.
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*) {
    // Handlers with a result pass on the one from the default; for a dialog this is where its
    // background gets filled.
    return static_cast<BOOL>(Default());
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnMouseHover(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseLeave() {
    Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    // For a control this leads to the parent's answer, so an override that wants its own cursor
    // returns TRUE without calling the base.
    return static_cast<BOOL>(Default());
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}
UINT CWnd::OnGetDlgCode() {
    // Gives the key codes for the control's kind; an override can add flags to this value.
    return static_cast<UINT>(Default());
}
void CWnd::OnSetFocus(CWnd*) {
    Default();
}
void CWnd::OnKillFocus(CWnd*) {
    Default();
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
void CWnd::OnSysCommand(UINT, LPARAM) {
    // Minimising, restoring and closing from the system menu happen in this call, so an override
    // must pass on commands it does not know.
    Default();
}
void CWnd::OnClose() {
    // An override that leaves this out keeps the window open.
    Default();
}
void CWnd::OnDestroy() {
    Default();
}
