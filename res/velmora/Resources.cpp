/*
 * Builds Velmora's two dialogs in memory and passes them, with its skins and strings, to the
 * resource layer in one call. Each template function fills a fresh DialogTemplate and returns it
 * by value, so the two share no state. Pictures are tied to controls by number alone: the About
 * box's icon control names 128, an id the skin table also defines.
 */
#include "res/velmora/Resources.h"

#include "platform/res/DialogTemplate.h"
#include "platform/res/Resources.h"
#include "platform/win/Styles.h"
#include "res/velmora/Skins.h"

namespace {

constexpr DWORD kChild = WS_CHILD;
// WS_VISIBLE is left out, so the row texts start hidden until they are shown. kPush has it, so the
// row buttons are visible from the start.
constexpr DWORD kStatic = kChild | SS_LEFT;
constexpr DWORD kPush = kChild | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

// The panel: the address, the connect button and six request rows over bitmap 129, which
// carries the column headings.
DialogTemplate panelTemplate() {
    DialogTemplate t;
    t.id = 102;
    t.caption = "Velmora";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    t.exStyle = WS_EX_APPWINDOW;
    t.cx = 855;
    t.cy = 405;
    t.fontFace = "Arial";
    t.fontPoints = 8;
    t.controls.push_back(
        {1000, CtlClass::IpAddress, "", 655, 40, 100, 13, kChild | WS_VISIBLE | WS_TABSTOP});
    t.controls.push_back({1001, CtlClass::Button, "", 763, 32, 53, 26, kPush});
    // The steps are uneven (45, 43, 44, 43, 43), so the tops are listed rather than computed.
    static const int rowY[6] = {131, 176, 219, 263, 306, 349};
    for (int i = 0; i < 6; ++i) {
        // The id's tens pick the column and its units the row: row 2 gets texts 1402, 1412, 1422
        // and 1432 and button 1442.
        const UINT row = static_cast<UINT>(i);
        t.controls.push_back({1400 + row, CtlClass::Static, "", 38, rowY[i], 135, 26, kStatic});
        t.controls.push_back({1410 + row, CtlClass::Static, "", 194, rowY[i], 140, 26, kStatic});
        t.controls.push_back({1420 + row, CtlClass::Static, "", 351, rowY[i], 140, 26, kStatic});
        t.controls.push_back({1430 + row, CtlClass::Static, "", 515, rowY[i], 140, 26, kStatic});
        t.controls.push_back({1440 + row, CtlClass::Button, "", 677, rowY[i], 137, 26, kPush});
    }
    return t;
}

DialogTemplate aboutTemplate() {
    DialogTemplate t;
    t.id = 100;
    t.caption = "关于 Velmora";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER;
    t.exStyle = WS_EX_DLGMODALFRAME;
    t.cx = 170;
    t.cy = 62;
    t.fontFace = "Arial";
    t.fontPoints = 9;
    t.controls = {
        {0xFFFF, CtlClass::Static, "", 14, 14, 21, 20, kChild | WS_VISIBLE | SS_ICON, 0, 128},
        {0xFFFF, CtlClass::Static, "Velmora 1.0 版", 42, 14, 114, 8,
         kChild | WS_VISIBLE | SS_LEFT | SS_NOPREFIX},
        {1, CtlClass::Button, "确定", 113, 41, 50, 14,
         kChild | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON},
    };
    return t;
}

const StringResource kStrings[] = {
    {101, "关于 Velmora(&A)..."},
    {2451, "KVR604-Velmora_1.03"},
};

}  // namespace

void RegisterVelmoraResources() {
    RegisterVelmoraSkins();
    RegisterDialogTemplate(panelTemplate());
    RegisterDialogTemplate(aboutTemplate());
    RegisterStringTable(kStrings);
}
