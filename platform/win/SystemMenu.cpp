// CMenu, the system menu of top-level windows and its default commands.
#include <QMenu>
#include <QPointer>

#include "platform/gdi/private/QtConvert.h"
#include "platform/win/CMenu.h"
#include "platform/win/private/WndBridge.h"

// ---- CMenu ----

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const char* text) {
    // A separator ignores the id and text passed in and keeps the defaults of Item. Any other
    // entry needs a non-empty text; without one nothing is added and the result is FALSE.
    Item item;
    item.flags = flags;
    if (!(flags & MF_SEPARATOR)) {
        if (!text || !*text) return FALSE;
        item.id = id;
        item.text = text;
    }
    m_items.push_back(item);
    return TRUE;
}

// A position outside the list gives 0xFFFFFFFF, so callers must compare with static_cast<UINT>(-1)
// and not with 0.
UINT CMenu::GetMenuItemID(int pos) const {
    if (pos < 0 || pos >= static_cast<int>(m_items.size())) return static_cast<UINT>(-1);
    return static_cast<UINT>(m_items[static_cast<size_t>(pos)].id);
}

// item is a position with MF_BYPOSITION, otherwise a command id. Searching by id skips separators
// and takes the first match if an id occurs twice. The text is cleared first, so a miss leaves it
// empty and returns 0.
int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
    text.Empty();
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Item& it = m_items[i];
        const bool hit =
            (flags & MF_BYPOSITION) ? i == item : !(it.flags & MF_SEPARATOR) && it.id == item;
        if (hit) {
            text = it.text;
            return text.GetLength();
        }
    }
    return 0;
}

// ---- the system menu ----

CMenu* CWnd::GetSystemMenu(BOOL revert) {
    WndPeer* p = peer();
    if (!p || !p->topLevel || !(p->style & WS_SYSMENU)) return nullptr;
    // Reverting destroys the menu, so pointers from earlier calls are invalid afterwards. The next
    // call without revert builds a fresh standard menu.
    if (revert) {
        p->systemMenu.reset();
        return nullptr;
    }
    // The menu is made on the first request and then kept, so entries a program appends stay in
    // it. The peer owns it; callers must not delete the pointer.
    if (!p->systemMenu) {
        auto menu = std::make_unique<CMenu>();
        const bool minBox = p->style & WS_MINIMIZEBOX;
        const bool maxBox = p->style & WS_MAXIMIZEBOX;
        // Restore makes sense with either box. A window that has neither gets just the close
        // entry, without a separator.
        if (minBox || maxBox) menu->AppendMenu(MF_STRING, SC_RESTORE, "还原(&R)");
        if (minBox) menu->AppendMenu(MF_STRING, SC_MINIMIZE, "最小化(&N)");
        if (maxBox) menu->AppendMenu(MF_STRING, SC_MAXIMIZE, "最大化(&X)");
        if (minBox || maxBox) menu->AppendMenu(MF_SEPARATOR);
        menu->AppendMenu(MF_STRING, SC_CLOSE, "关闭(&C)");
        p->systemMenu = std::move(menu);
    }
    return p->systemMenu.get();
}

LRESULT defaultSysCommand(CWnd* wnd, UINT command) {
    WndPeer* p = wnd->peer();
    if (!p || !p->topLevel) return 0;
    // The low four bits are masked off before comparing, so 0xF063 is treated as 0xF060.
    switch (command & 0xFFF0) {
        case SC_MINIMIZE:
            wnd->ShowWindow(SW_MINIMIZE);
            break;
        case SC_MAXIMIZE:
            wnd->ShowWindow(SW_SHOWMAXIMIZED);
            break;
        case SC_RESTORE:
            wnd->ShowWindow(SW_RESTORE);
            break;
        case SC_CLOSE:
            // Closing goes through WM_CLOSE, so the window's own handler can still refuse it.
            wnd->SendMessage(WM_CLOSE);
            break;
        default:
            break;
    }
    return 0;
}

namespace bridge {

// The menu is shown only if GetSystemMenu has built it before. False tells the caller that the
// event was not used here.
bool contextMenuEvent(WndPeer* peer, QContextMenuEvent* e) {
    if (!live(peer) || !peer->topLevel || !peer->systemMenu || !(peer->style & WS_SYSMENU))
        return false;
    e->accept();
    if (!peer->ownEnabled) return true;  // a disabled window takes no input
    QWidget* w = peer->widget;
    QMenu menu(w);
    for (const CMenu::Item& item : peer->systemMenu->Items()) {
        if (item.flags & MF_SEPARATOR) {
            menu.addSeparator();
            continue;
        }
        QAction* a = menu.addAction(qtconv::toQ(item.text));
        // The action carries the command id, which is read back after the menu closes.
        a->setData(QVariant::fromValue(static_cast<qulonglong>(item.id)));
        bool enabled = !(item.flags & (MF_GRAYED | MF_DISABLED));
        // The standard entries follow the window's state, as the system keeps them.
        if (item.id == SC_RESTORE) enabled = enabled && (w->isMaximized() || w->isMinimized());
        if (item.id == SC_MAXIMIZE) enabled = enabled && !w->isMaximized();
        if (item.id == SC_MINIMIZE) enabled = enabled && !w->isMinimized();
        a->setEnabled(enabled);
    }
    const QPoint at = e->globalPos();
    // exec runs a nested event loop in which handlers can destroy the window, so widget and peer
    // are checked again before the command is sent.
    QPointer<QWidget> guard = w;
    QAction* chosen = menu.exec(at);
    if (!chosen || !guard || !live(peer)) return true;
    // The position is in screen coordinates, one 16-bit word each.
    dispatchToWindow(peer, WM_SYSCOMMAND, static_cast<WPARAM>(chosen->data().toULongLong()),
                     MAKELPARAM(static_cast<WORD>(at.x()), static_cast<WORD>(at.y())));
    return true;
}

}  // namespace bridge
