// A menu the programs fill and the layer shows. The one use is the system menu of a top-level
// window (CWnd::GetSystemMenu): the window manager's own title-bar menu is out of reach, so the
// layer shows the system menu as the window's context menu (a right click on the window or on
// a control that has no menu of its own). Choosing an entry sends WM_SYSCOMMAND with its id;
// the default handling minimises, maximises, restores or closes the window.
#pragma once

#include <vector>

#include "platform/sys/CString.h"
#include "platform/sys/Types.h"

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

// System commands (WM_SYSCOMMAND's wParam; the system uses the low four bits itself, so
// handlers compare wParam & 0xFFF0).
constexpr UINT SC_MINIMIZE = 0xF020;
constexpr UINT SC_MAXIMIZE = 0xF030;
constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT SC_RESTORE = 0xF120;

class CMenu {
public:
    struct Item {
        UINT flags = MF_STRING;
        UINT_PTR id = 0;
        CString text;  // '&' marks the access key
    };

    // A separator needs neither id nor text; a string entry without text is refused.
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const char* text = nullptr);
    UINT GetMenuItemCount() const { return static_cast<UINT>(m_items.size()); }
    // The id of the entry at a position: 0 for a separator, (UINT)-1 outside the menu.
    UINT GetMenuItemID(int pos) const;
    // The text of an entry by id (MF_BYCOMMAND) or position (MF_BYPOSITION); its length, 0
    // when there is no such entry.
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    const std::vector<Item>& Items() const { return m_items; }

private:
    std::vector<Item> m_items;
};
