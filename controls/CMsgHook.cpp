/*
 * Ends in-place edits by watching the messages that a process-wide hook reports after their
 * windows have handled them. Attach files an object under its editor's HWND in one shared map;
 * CallWndRetProc looks the message's window up there, climbing the parent chain where a child may
 * be concerned, and calls endEdit or Detach on the object found. The owner's answer may detach or
 * delete objects, so the map, not a held pointer, tells whether one still counts. An open
 * drop-down suspends ending by focus loss or outside clicks.
 */
#include "controls/CMsgHook.h"

#include <map>
#include <vector>

#include "platform/win/CComboBox.h"
#include "platform/win/CWnd.h"

namespace {

int g_hookId = 0;
int g_objectCount = 0;

std::map<HWND, CMsgHook*>& editorMap() {
    static std::map<HWND, CMsgHook*> m;
    return m;
}

HWND parentOf(HWND hwnd) {
    CWnd* w = CWnd::FromHandle(hwnd);
    CWnd* parent = w ? w->GetParent() : nullptr;
    return parent ? parent->GetSafeHwnd() : nullptr;
}

// The object registered for the window or, with walk, for its nearest registered ancestor.
CMsgHook* findEditor(HWND hwnd, bool walk) {
    auto& map = editorMap();
    for (HWND h = hwnd; h; h = parentOf(h)) {
        auto it = map.find(h);
        if (it != map.end()) return it->second;
        if (!walk) break;
    }
    return nullptr;
}

bool reaches(HWND from, HWND target) {
    for (HWND h = from; h; h = parentOf(h))
        if (h == target) return true;
    return false;
}

// Compares addresses only and never dereferences hook, so it may be asked about an object that has
// been deleted meanwhile.
bool isRegistered(const CMsgHook* hook) {
    for (const auto& [hwnd, object] : editorMap())
        if (object == hook) return true;
    return false;
}

}  // namespace

CMsgHook::CMsgHook() {
    if (g_objectCount == 0)
        g_hookId = InstallCallWndRetHook([](const CWPRETSTRUCT& r) { CallWndRetProc(&r); });
    ++g_objectCount;
}

CMsgHook::~CMsgHook() {
    Detach();
    if (--g_objectCount == 0 && g_hookId > 0) {
        RemoveCallWndRetHook(g_hookId);
        g_hookId = 0;
    }
}

bool CMsgHook::IsHookInstalled() {
    return g_hookId > 0;
}

BOOL CMsgHook::Attach(HWND editor, HWND owner, HWND notify) {
    if (!IsWindow(editor) || !IsWindow(owner)) return FALSE;
    // Must come before the fields change, because Detach finds the old entry through m_editor.
    Detach();
    m_editor = editor;
    m_owner = owner;
    m_notify = notify;
    editorMap()[editor] = this;
    m_dropDownOpen = FALSE;
    return TRUE;
}

BOOL CMsgHook::Detach() {
    auto& map = editorMap();
    auto it = map.find(m_editor);
    // If another object has since attached to the same editor, it has overwritten the entry, which
    // then belongs to it and stays.
    if (m_editor == nullptr || it == map.end() || it->second != this) return FALSE;
    map.erase(it);
    m_editor = m_owner = m_notify = nullptr;
    m_dropDownOpen = FALSE;
    return TRUE;
}

BOOL CMsgHook::IsAttached() const {
    return isRegistered(this);
}

// SendMessage returns only after the target has acted, and the target may destroy this object, so
// callers touch no member afterwards.
void CMsgHook::endEdit(BOOL commit) {
    const HWND target = m_notify ? m_notify : m_owner;
    ::SendMessage(target, WM_LISTEX_END_EDIT, commit ? 1 : 0, 0);
}

void CMsgHook::CallWndRetProc(const CWPRETSTRUCT* r) {
    if (!r || editorMap().empty()) return;
    switch (r->message) {
        case WM_DESTROY: {
            // Exact match only: the destruction of a child inside the editor must not detach the
            // editor.
            if (CMsgHook* h = findEditor(r->hwnd, false)) h->Detach();
            break;
        }
        case WM_KILLFOCUS: {
            CMsgHook* h = findEditor(r->hwnd, true);
            if (!h || h->m_dropDownOpen) break;
            // wParam is the window gaining the focus. Moving from the editor to its own child
            // keeps the edit open; null, when no window gains it, ends the edit.
            if (!reaches(reinterpret_cast<HWND>(r->wParam), h->m_editor)) h->endEdit(TRUE);
            break;
        }
        case WM_NOTIFY: {
            const auto* hdr = reinterpret_cast<const NMHDR*>(r->lParam);
            if (!hdr || (hdr->code != DTN_DROPDOWN && hdr->code != DTN_CLOSEUP)) break;
            if (CMsgHook* h = findEditor(hdr->hwndFrom, true))
                h->m_dropDownOpen = hdr->code == DTN_DROPDOWN;
            break;
        }
        case WM_COMMAND: {
            const WORD code = HIWORD(r->wParam);
            if (code != CBN_DROPDOWN && code != CBN_CLOSEUP) break;
            if (CMsgHook* h = findEditor(reinterpret_cast<HWND>(r->lParam), true))
                h->m_dropDownOpen = code == CBN_DROPDOWN;
            break;
        }
        case WM_KEYDOWN: {
            if (r->wParam != VK_RETURN && r->wParam != VK_ESCAPE) break;
            if (CMsgHook* h = findEditor(r->hwnd, true)) h->endEdit(r->wParam == VK_RETURN);
            break;
        }
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_MENUSELECT:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_MOUSEWHEEL: {
            if (findEditor(r->hwnd, true)) break;  // inside an editor
            // Outside every editor: each open edit ends with commit. The owners' handling
            // unregisters objects while this runs, so the set is taken first and re-checked.
            std::vector<CMsgHook*> hooks;
            for (const auto& [hwnd, object] : editorMap()) hooks.push_back(object);
            for (CMsgHook* h : hooks) {
                if (!isRegistered(h)) continue;
                if (!IsWindow(h->m_editor) || h->m_dropDownOpen) continue;
                // A combo's list is a separate window outside the editor's parent chain, so a
                // click in it arrives here and must not end the edit.
                if (auto* combo = dynamic_cast<CComboBox*>(CWnd::FromHandle(h->m_editor));
                    combo && combo->GetDroppedState())
                    continue;
                h->endEdit(TRUE);
            }
            break;
        }
        default:
            break;
    }
}
