// The camera window (dialog 102) laid out over its background bitmap 10000 (1366 x 768), its
// skins 10001..10159, and the About box (dialog 100).
#include <vector>

#include "platform/res/DialogTemplate.h"
#include "platform/res/Resources.h"
#include "platform/res/SkinTable.h"
#include "platform/sys/MessageBox.h"
#include "platform/win/Styles.h"
#include "res/zq4760/CameraWindowIds.h"
#include "res/zq4760/Resources.h"

namespace {

constexpr COLORREF kBack = RGB(28, 46, 74);
constexpr COLORREF kLabel = RGB(230, 236, 245);
constexpr COLORREF kFace = RGB(46, 84, 140);
constexpr COLORREF kLight = RGB(214, 224, 238);  // faces that carry the button's own black text
constexpr COLORREF kChecked = RGB(203, 96, 27);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// BS_OWNERDRAW leaves the painting of the face to the owner. The template does not name a skin for
// any button, so a size changed here must also be matched in kButtons.
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
constexpr DWORD kText = WS_VISIBLE | SS_LEFT;
constexpr DWORD kField = WS_VISIBLE | WS_TABSTOP | WS_BORDER;
// Without WS_VISIBLE the arrows are not shown, while UDS_ARROWKEYS still lets the up and down keys
// step the buddy field. UDS_AUTOBUDDY is not set, so the style does not ask for pairing with the
// edit listed before it.
constexpr DWORD kHiddenSpin = UDS_ARROWKEYS;
constexpr DWORD kCombo = WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL;

// Camera groups: camera B lies 350 pixels right of camera A.
constexpr int kGroupDx = 350;
// The 48-pixel buttons at a step of 52 leave gaps of 4. The pad ends at x = 40 + 2 * 52 + 48 =
// 192, clear of the lens buttons at 214.
constexpr int kPadX = 40, kPadY = 160, kPadStep = 52, kPadSize = 48;
// Two 60-pixel buttons at a step of 68 span 128 pixels, the width of the headings above them. They
// end at 342, before camera B's pad begins at 390.
constexpr int kLensX = 214, kLensStep = 68;

struct ButtonSkin {
    // An entry takes the ids first to first + 5, so the next one must start at least 6 higher:
    // 10001 uses 10001..10006 and 10007 follows directly.
    UINT first;  // six faces from here
    int width;
    int height;
    // Painted into all six faces. It is empty where the control brings its own text, as the page
    // buttons do; the pad buttons have no text and rely on the arrow here.
    const char* caption;
    // Changes the first three faces only, because the checked ones use kChecked either way.
    bool light;  // a light face for the button's own text
};

// clang-format off
const ButtonSkin kButtons[] = {
    {10001, 90, 36, "连接", false},       {10007, 90, 36, "联机", false},
    {10019, 120, 40, "", true},            {10025, 120, 40, "", true},
    {10031, kPadSize, kPadSize, "↖", false}, {10037, kPadSize, kPadSize, "↑", false},
    {10043, kPadSize, kPadSize, "↗", false}, {10049, kPadSize, kPadSize, "←", false},
    {10055, kPadSize, kPadSize, "●", false}, {10061, kPadSize, kPadSize, "→", false},
    {10067, kPadSize, kPadSize, "↙", false}, {10073, kPadSize, kPadSize, "↓", false},
    {10079, kPadSize, kPadSize, "↘", false}, {10094, 110, 30, "", true},
    {10106, 60, 40, "", true},             {10112, 60, 40, "", true},
    {10118, 60, 40, "", true},             {10124, 60, 40, "", true},
    {10130, 120, 40, "", true},            {10136, 120, 40, "", true},
    {10142, 120, 40, "", true},            {10148, 120, 40, "", true},
    {10154, 120, 40, "", true},
};
// clang-format on

void registerSkins() {
    std::vector<SkinSpec> t;
    t.push_back({IDB_CAMERA_BACKGROUND, 1366, 768, SkinKind::Background, "", kBack, kLabel});
    // The position in this array is the offset from the skin's first id. Faces 3 and 4 are both
    // checked faces, and face 5 is the pressed look in the checked colour.
    const SkinKind kinds[6] = {SkinKind::Button,        SkinKind::ButtonHover,
                               SkinKind::ButtonPressed, SkinKind::ButtonChecked,
                               SkinKind::ButtonChecked, SkinKind::ButtonPressed};
    for (const ButtonSkin& b : kButtons) {
        for (UINT i = 0; i < 6; ++i) {
            // For 10019, a light entry, 10019..10021 get kLight and 10022..10024 get kChecked; for
            // 10001 the first three get kFace. Captions are always white, which stays readable
            // because every light entry in the table has an empty caption.
            const COLORREF face = i >= 3 ? kChecked : (b.light ? kLight : kFace);
            t.push_back({b.first + i, b.width, b.height, kinds[i], b.caption, face, kWhite});
        }
    }
    RegisterSkinTable(t);

    // The headings the background carries.
    std::vector<SkinLabel> labels = {
        {IDB_CAMERA_BACKGROUND, 1060, 44, 80, 14, "负载", kLabel, 12},
        {IDB_CAMERA_BACKGROUND, 1150, 44, 80, 14, "内存", kLabel, 12},
        {IDB_CAMERA_BACKGROUND, 1240, 44, 100, 14, "温度", kLabel, 12},
        {IDB_CAMERA_BACKGROUND, 740, 140, 56, 28, "话筒", kLabel, 16, 0x24},
        {IDB_CAMERA_BACKGROUND, 930, 140, 56, 28, "速度", kLabel, 16, 0x24},
    };
    // These headings are part of the background picture, not controls, so they do not move with
    // the controls. Their positions repeat those in addCameraGroup and must be changed together
    // with them: the address, protocol and preset headings share y = 330, 365 and 400 with their
    // fields and end at 98 + dx, 2 pixels before the fields start.
    for (int g = 0; g < 2; ++g) {
        const int dx = g * kGroupDx;
        labels.push_back({IDB_CAMERA_BACKGROUND, 20 + dx, 125, 320, 26,
                          g == 0 ? "摄像机 A" : "摄像机 B", kLabel, 18, 0x24});
        // The heading ends at y = 160, just above the zoom buttons at 162; the focus heading below
        // likewise ends at 232, above the buttons at 234.
        labels.push_back({IDB_CAMERA_BACKGROUND, kLensX + dx, 142, 128, 18, "变倍", kLabel, 14});
        labels.push_back({IDB_CAMERA_BACKGROUND, kLensX + dx, 214, 128, 18, "聚焦", kLabel, 14});
        labels.push_back({IDB_CAMERA_BACKGROUND, 40 + dx, 330, 58, 26, "地址", kLabel, 15, 0x24});
        labels.push_back({IDB_CAMERA_BACKGROUND, 40 + dx, 365, 58, 26, "协议", kLabel, 15, 0x24});
        labels.push_back({IDB_CAMERA_BACKGROUND, 40 + dx, 400, 58, 26, "预置位", kLabel, 15, 0x24});
    }
    RegisterSkinLabels(labels);
}

// One camera group's controls, camera A's ids plus `idOffset`, shifted right by `dx`.
void addCameraGroup(std::vector<DialogControl>& c, UINT idOffset, int dx) {
    // Ids run row by row, so i % 3 is the column and i / 3 the row. For i = 4 this gives id 1022,
    // the centre, at (92, 212); camera B's centre is 1066 at (442, 212). The order must also match
    // the arrows in kButtons.
    for (int i = 0; i < 9; ++i) {
        c.push_back({IDC_CAM_A_PAD_FIRST + idOffset + static_cast<UINT>(i), CtlClass::Button, "",
                     kPadX + dx + (i % 3) * kPadStep, kPadY + (i / 3) * kPadStep, kPadSize,
                     kPadSize, kButton});
    }
    // Zoom is placed above focus although its ids come after the focus ids, so positions here
    // cannot be derived from the id order.
    c.push_back(
        {IDC_CAM_A_ZOOM_TELE + idOffset, CtlClass::Button, "+", kLensX + dx, 162, 60, 40, kButton});
    c.push_back({IDC_CAM_A_ZOOM_WIDE + idOffset, CtlClass::Button, "-", kLensX + kLensStep + dx,
                 162, 60, 40, kButton});
    c.push_back({IDC_CAM_A_FOCUS_NEAR + idOffset, CtlClass::Button, "+", kLensX + dx, 234, 60, 40,
                 kButton});
    c.push_back({IDC_CAM_A_FOCUS_FAR + idOffset, CtlClass::Button, "-", kLensX + kLensStep + dx,
                 234, 60, 40, kButton});
    // The height of a drop-down combo box includes its opened list. The 220 here and the 120 below
    // therefore do not cover the rows beneath while the lists are closed.
    c.push_back(
        {IDC_CAM_A_ADDRESS + idOffset, CtlClass::ComboBox, "", 100 + dx, 330, 90, 220, kCombo});
    c.push_back(
        {IDC_CAM_A_PROTOCOL + idOffset, CtlClass::ComboBox, "", 100 + dx, 365, 110, 120, kCombo});
    c.push_back({IDC_CAM_A_PRESET + idOffset, CtlClass::Edit, "", 100 + dx, 400, 64, 26, kField});
    // Starts at 164 = 100 + 64, right against the edit's edge.
    c.push_back(
        {IDC_CAM_A_PRESET_SPIN + idOffset, CtlClass::Spin, "", 164 + dx, 400, 16, 26, kHiddenSpin});
    // 30 high from y = 398, so it is centred on the 26-high preset field at 400: both have their
    // middle at 413.
    c.push_back({IDC_CAM_A_SAVE + idOffset, CtlClass::Button, "保存预置位", kLensX + dx, 398, 110,
                 30, kButton});
}

void registerCameraWindow() {
    // Coordinates are pixels of the 1366 x 768 background. The three figures at y = 12 share x and
    // width with the headings drawn below them at y = 44. The lower page buttons end at y = 492,
    // just above the picture settings panel placed at 495. The connect buttons have no text
    // because their skins carry it.
    std::vector<DialogControl> c = {
        {IDC_CAM_CONNECT, CtlClass::Button, "", 20, 12, 90, 36, kButton},
        {IDC_CAM_CONNECT2, CtlClass::Button, "", 120, 12, 90, 36, kButton},
        {IDC_CAM_STATUS_P1, CtlClass::Static, "P00", 240, 20, 50, 20, kText},
        {IDC_CAM_STATUS_P2, CtlClass::Static, "P00", 300, 20, 50, 20, kText},
        {IDC_CAM_STATUS_ID, CtlClass::Static, "1", 360, 20, 30, 20, kText},
        {IDC_CAM_STATUS_IP, CtlClass::Static, "192.168.1.1", 400, 20, 120, 20, kText},
        {IDC_CAM_LINK_BAR, CtlClass::Progress, "", 540, 22, 220, 16, WS_VISIBLE},
        {IDC_CAM_FIGURE_1, CtlClass::Static, "79%", 1060, 12, 80, 30,
         WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE},
        {IDC_CAM_FIGURE_2, CtlClass::Static, "65%", 1150, 12, 80, 30,
         WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE},
        {IDC_CAM_FIGURE_3, CtlClass::Static, "42℃", 1240, 12, 100, 30,
         WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE},
        {IDC_CAM_PAGE_MATRIX, CtlClass::Button, "视频矩阵", 20, 70, 120, 40, kButton},
        {IDC_CAM_PAGE_1008, CtlClass::Button, "摄像机", 150, 70, 120, 40, kButton},
        {IDC_CAM_PAGE_1009, CtlClass::Button, "预置位", 280, 70, 120, 40, kButton},
        {IDC_CAM_PROGRAMS, CtlClass::Button, "程序管理", 410, 70, 120, 40, kButton},
        {IDC_CAM_PAGE_1011, CtlClass::Button, "系统", 540, 70, 120, 40, kButton},
        {IDC_CAM_PAGE_MATRIX2, CtlClass::Button, "视频矩阵", 50, 452, 120, 40, kButton},
        {IDC_CAM_PAGE_PICTURE, CtlClass::Button, "图像设置", 180, 452, 120, 40, kButton},
        {IDC_CAM_PAGE_PICTURE2, CtlClass::Button, "图像调节", 310, 452, 120, 40, kButton},
        {IDC_CAM_MIC, CtlClass::Edit, "", 800, 140, 80, 28, kField},
        {IDC_CAM_MIC_SPIN, CtlClass::Spin, "", 880, 140, 16, 28, kHiddenSpin},
        {IDC_CAM_SPEED, CtlClass::Edit, "", 990, 140, 64, 28, kField},
        {IDC_CAM_SPEED_SPIN, CtlClass::Spin, "", 1054, 140, 16, 28, kHiddenSpin},
    };
    addCameraGroup(c, 0, 0);
    // A single offset works because camera B's ids keep camera A's order and spacing: the save
    // button 1035 becomes 1079. An id inserted in one group of the enum needs its counterpart in
    // the other.
    addCameraGroup(c, kCameraBOffset, kGroupDx);
    // The size equals the background's and the units are pixels, so controls and painted headings
    // line up one to one. The style has neither a sizing border nor a maximise box, the case in
    // which sizeTopLevel holds a window at its size.
    RegisterDialogTemplate({
        .id = IDD_ZQ4760_DIALOG,
        .caption = "ZQ4760",
        .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
        .cx = 1366,
        .cy = 768,
        .fontFace = "Arial",
        .fontPoints = 9,
        .units = DialogUnits::Pixels,
        .controls = c,
    });
}

// Unlike the camera window, this template sets no units and so takes the DialogTemplate default;
// its numbers are not on the pixel scale used above. The icon control refers to its picture by
// IDR_MAINFRAME in its last value.
void registerAboutBox() {
    RegisterDialogTemplate({
        .id = IDD_ABOUTBOX,
        .caption = "关于 ZQ4760",
        .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
        .cx = 170,
        .cy = 62,
        .fontFace = "Arial",
        .fontPoints = 9,
        .controls =
            {
                {IDC_ABOUT_ICON, CtlClass::Static, "", 14, 14, 21, 20, WS_VISIBLE | SS_ICON, 0,
                 IDR_MAINFRAME},
                {IDC_ABOUT_TEXT, CtlClass::Static, "ZQ4760，1.0 版", 42, 14, 114, 8,
                 WS_VISIBLE | SS_LEFT | SS_NOPREFIX},
                {IDOK, CtlClass::Button, "确定", 113, 41, 50, 14,
                 WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
            },
    });
}

}  // namespace

void RegisterCameraWindowResources() {
    registerSkins();
    registerCameraWindow();
    registerAboutBox();
    // Static storage keeps the array alive after this function returns, so a reference kept to it
    // would stay valid.
    static const StringResource strings[] = {{IDS_ABOUTBOX, "关于 ZQ4760(&A)..."}};
    RegisterStringTable(strings);
}
