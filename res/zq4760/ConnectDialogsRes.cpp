// Templates and pictures of the connection dialog (1036) and the transfer indicator (950).
#include "platform/res/DialogTemplate.h"
#include "platform/res/SkinTable.h"
#include "platform/win/Styles.h"
#include "res/zq4760/ConnectDialogIds.h"
#include "res/zq4760/Resources.h"

namespace {

// Builds two dialog templates and a table of three pictures, and hands them to the platform's
// registries when RegisterConnectDialogsResources is called. A picture control names its bitmap
// only by id, and the row of kSkins with the same id describes what is drawn for it. The style
// constants here all include WS_VISIBLE, so the hidden controls spell out their styles without
// them.
constexpr DWORD kShown = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kPush = kShown | BS_PUSHBUTTON;
constexpr DWORD kGroup = WS_VISIBLE | BS_GROUPBOX;
// A control with this style also needs a bitmap id as its last value. Its 37 x 37 units come to 64
// pixels a side at 7/4 pixel per unit (64.75, cut down), the size given in kSkins, so a change of
// font or rectangle has to be matched there.
constexpr DWORD kPicture = WS_VISIBLE | SS_BITMAP;

// The groups keep a margin of 7 units: the right one ends at 194 + 190 = 384 of 391, the lower
// left one at 124 + 111 = 235 of 242. The serial group has the same rectangle as the WiFi group,
// and their connect and cancel buttons coincide too, so showing one set means hiding the other.
// The serial controls also lack WS_TABSTOP, so making them visible does not put them in the tab
// order.
void registerConnectDialog() {
    RegisterDialogTemplate({
        .id = IDD_CONNECT,
        .caption = "连接",
        .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
        .cx = 391,
        .cy = 242,
        .fontFace = "Arial",
        .fontPoints = 9,
        .controls =
            {
                // USB, top left.
                {IDC_CONNECT_USB_GROUP, CtlClass::Button, " USB连接 ", 7, 7, 180, 108, kGroup},
                {IDC_CONNECT_USB_PICTURE, CtlClass::Static, "", 22, 42, 37, 37, kPicture, 0,
                 IDB_CONNECT_USB},
                {IDC_CONNECT_USB_OK, CtlClass::Button, "连接", 118, 40, 56, 16, kPush},
                {IDC_CONNECT_USB_CANCEL, CtlClass::Button, "取消", 118, 64, 56, 16, kPush},
                // WiFi, bottom left.
                {IDC_CONNECT_WIFI_GROUP, CtlClass::Button, " wifi连接 ", 7, 124, 180, 111, kGroup},
                {IDC_CONNECT_WIFI_PICTURE, CtlClass::Static, "", 22, 161, 37, 37, kPicture, 0,
                 IDB_CONNECT_WIFI},
                {IDC_CONNECT_WIFI_LABEL, CtlClass::Static, "IP地址", 66, 150, 60, 10,
                 WS_VISIBLE | SS_LEFT},
                {IDC_CONNECT_WIFI_ADDRESS, CtlClass::IpAddress, "", 66, 162, 108, 14,
                 kShown | WS_BORDER},
                {IDC_CONNECT_WIFI_OK, CtlClass::Button, "连接", 66, 186, 52, 16, kPush},
                {IDC_CONNECT_WIFI_CANCEL, CtlClass::Button, "取消", 122, 186, 52, 16, kPush},
                // Network search, right.
                {IDC_CONNECT_NET_GROUP, CtlClass::Button, " 网络连接 ", 194, 7, 190, 228, kGroup},
                {IDC_CONNECT_NET_LIST, CtlClass::ListView, "", 204, 22, 170, 180,
                 kShown | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS},
                {IDC_CONNECT_NET_SEARCH, CtlClass::Button, "搜索", 204, 210, 52, 16, kPush},
                {IDC_CONNECT_NET_OK, CtlClass::Button, "连接", 263, 210, 52, 16, kPush},
                {IDC_CONNECT_NET_CANCEL, CtlClass::Button, "取消", 322, 210, 52, 16, kPush},
                // The serial group and the progress bar exist but are never shown.
                {IDC_CONNECT_SERIAL_GROUP, CtlClass::Button, " RS485连接 ", 7, 124, 180, 111,
                 BS_GROUPBOX},
                {IDC_CONNECT_SERIAL_PICTURE, CtlClass::Static, "", 22, 161, 37, 37, SS_BITMAP, 0,
                 IDB_CONNECT_SERIAL},
                {IDC_CONNECT_SERIAL_OK, CtlClass::Button, "连接", 66, 186, 52, 16, BS_PUSHBUTTON},
                {IDC_CONNECT_SERIAL_CANCEL, CtlClass::Button, "取消", 122, 186, 52, 16,
                 BS_PUSHBUTTON},
                {IDC_CONNECT_SERIAL_SEARCH_ID, CtlClass::Button, "搜索ID", 122, 206, 52, 16,
                 BS_PUSHBUTTON},
                {IDC_CONNECT_SERIAL_PORT_LABEL, CtlClass::Static, "端口", 66, 150, 20, 10, SS_LEFT},
                {IDC_CONNECT_SERIAL_ID_LABEL, CtlClass::Static, "ID", 66, 168, 20, 10, SS_LEFT},
                {IDC_CONNECT_SERIAL_PORTS, CtlClass::ComboBox, "", 90, 148, 84, 80,
                 CBS_DROPDOWNLIST},
                {IDC_CONNECT_SERIAL_IDS, CtlClass::ComboBox, "", 90, 166, 84, 80, CBS_DROPDOWNLIST},
                {IDC_CONNECT_PROGRESS, CtlClass::Progress, "", 7, 237, 377, 4, 0},
            },
    });
}

// WS_CAPTION without WS_SYSMENU gives a title bar with no close box, and there is no button
// either, so the user gets no control here to dismiss it. Both controls are centred across the
// width: 10 + 246 + 10 = 266.
void registerIndicator() {
    RegisterDialogTemplate({
        .id = IDD_CONNECT_INDICATOR,
        .caption = "",
        .style = WS_POPUP | WS_CAPTION | DS_CENTER,
        .cx = 266,
        .cy = 51,
        .fontFace = "Arial",
        .fontPoints = 9,
        .controls =
            {
                {IDC_INDICATOR_CAPTION, CtlClass::Static, "连机", 10, 6, 246, 14,
                 WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE},
                {IDC_INDICATOR_PROGRESS, CtlClass::Progress, "", 10, 26, 246, 16, WS_VISIBLE},
            },
    });
}

// The pictures of the three ways to connect.
const SkinSpec kSkins[] = {
    {IDB_CONNECT_USB, 64, 64, SkinKind::Picture, "USB", RGB(46, 84, 140), RGB(255, 255, 255)},
    {IDB_CONNECT_SERIAL, 64, 64, SkinKind::Picture, "RS485", RGB(90, 90, 90), RGB(255, 255, 255)},
    {IDB_CONNECT_WIFI, 64, 64, SkinKind::Picture, "WiFi", RGB(30, 120, 90), RGB(255, 255, 255)},
};

}  // namespace

void RegisterConnectDialogsResources() {
    registerConnectDialog();
    registerIndicator();
    // Covers the serial picture as well, since its hidden control still refers to that id. A new
    // picture control in the templates above needs its own row in this table.
    RegisterSkinTable(kSkins);
}
