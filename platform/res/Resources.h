// Resources by numeric id: bitmaps (drawn skins or PNG files), icons, cursors and strings.
//
// The resource folder holds the pictures that replace drawn skins, one "<id>.png" each. It is
// "./res" in the working folder unless SetResourceFolder chose another. Pictures are loaded
// once and kept; changing the folder or a table forgets them.
#pragma once

#include <span>

#include "platform/gdi/GdiTypes.h"
#include "platform/sys/CString.h"

void SetResourceFolder(const CString& folder);
CString GetResourceFolder();

struct StringResource {
    UINT id = 0;
    const char* text = "";
};
void RegisterStringTable(std::span<const StringResource> strings);
// Empty (FALSE) when the id has no string.
CString LoadResString(UINT id);
BOOL LoadResString(UINT id, CString& out);

// Standard cursors, usable wherever a cursor id is.
constexpr UINT IDC_ARROW = 32512;
constexpr UINT IDC_IBEAM = 32513;
constexpr UINT IDC_WAIT = 32514;
constexpr UINT IDC_CROSS = 32515;
constexpr UINT IDC_SIZENWSE = 32642;
constexpr UINT IDC_SIZENESW = 32643;
constexpr UINT IDC_SIZEWE = 32644;
constexpr UINT IDC_SIZENS = 32645;
constexpr UINT IDC_SIZEALL = 32646;
constexpr UINT IDC_HAND = 32649;

// Null when the id names nothing. Icons come from the skin table (kind Icon) or a PNG;
// cursor ids are the standard ones above or HandCursor entries of the skin table.
HICON LoadIcon(UINT id);
HCURSOR LoadCursor(UINT id);

// Forgets every loaded picture (tests, or after the resource folder's files changed).
void ClearResourceCache();
