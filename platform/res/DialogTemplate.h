// Declarative dialog templates, registered by id and looked up by CDialog.
//
// A template gives the caption, the window style, the font and the size, and each control's
// id, class, text, rectangle and style. Sizes and positions are in dialog units when units is
// DialogUnits::Dlu (converted with the template font's base units: x * baseX / 4,
// y * baseY / 8) or in pixels when units is DialogUnits::Pixels. A WS_CHILD template makes a
// child page; any other style makes a top-level window. Controls get WS_CHILD implicitly;
// WS_VISIBLE, WS_TABSTOP and WS_GROUP are as given.
//
//   RegisterDialogTemplate({.id = 100, .caption = "关于", .style = WS_POPUP | WS_CAPTION,
//       .cx = 180, .cy = 60, .controls = {
//           {1, CtlClass::Button, "确定", 120, 40, 50, 14, WS_VISIBLE | WS_TABSTOP |
//           BS_DEFPUSHBUTTON},
//       }});
#pragma once

#include <vector>

#include "platform/sys/Types.h"

enum class CtlClass {
    Button,     // push button, check box, radio button, group box (by BS_ style)
    Static,     // text, picture (SS_BITMAP with image), frame
    Edit,       // single-line edit
    ComboBox,   // CBS_DROPDOWNLIST or CBS_DROPDOWN; cy is the height with the list open
    ListView,   // report-view list
    Spin,       // up-down arrows
    Progress,   // progress bar
    IpAddress,  // dotted IPv4 address field
    Custom      // a plain window for a program class to subclass (a grid, a plot)
};

enum class DialogUnits { Dlu, Pixels };

struct DialogControl {
    UINT id = 0;
    CtlClass cls = CtlClass::Static;
    const char* text = "";
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT image = 0;  // bitmap or icon id of an SS_BITMAP / SS_ICON static
};

struct DialogTemplate {
    UINT id = 0;
    const char* caption = "";
    DWORD style = 0;
    DWORD exStyle = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    const char* fontFace = "Arial";
    int fontPoints = 9;
    DialogUnits units = DialogUnits::Dlu;
    std::vector<DialogControl> controls;
};

// Replaces a template registered with the same id.
void RegisterDialogTemplate(DialogTemplate tmpl);
// Null when no template has that id.
const DialogTemplate* FindDialogTemplate(UINT id);
