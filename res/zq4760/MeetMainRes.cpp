// The conference window, its status panel and its current-mode page: dialog templates (in
// pixels: the pages are placed by pixel position and sized by their skins), the drawn skins
// with the labels the pages expect on them, and the window's caption string.
#include <set>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/res/DialogTemplate.h"
#include "platform/res/Resources.h"
#include "platform/res/SkinTable.h"
#include "platform/win/Styles.h"
#include "res/zq4760/MeetMainIds.h"
#include "res/zq4760/Resources.h"

namespace {

// Builds the tables that give the conference window and its two child pages their look and layout,
// then hands them to the platform's registries. RegisterMeetMainResources() is the entry point;
// the rest is private to this translation unit. skins() describes a picture per bitmap id,
// labels() adds texts on top of some of those pictures, and three template functions place the
// controls. They agree through the ids from MeetMainIds.h and the size constants below, so a
// picture and the control that shows it have to change together.
constexpr COLORREF kFace = RGB(46, 84, 140);
constexpr COLORREF kChecked = RGB(203, 96, 27);  // the selected view's colour
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kWindow = RGB(32, 52, 82);
constexpr COLORREF kPanel = RGB(206, 220, 236);  // light: the panel's texts are black
constexpr COLORREF kPanelText = RGB(20, 40, 80);
constexpr COLORREF kModePage = RGB(40, 62, 96);

// Pictures and controls take their sizes from the same constants, so both follow a change here.
// Positions are literals that assume these sizes: the frame buttons' column step 156 is
// kFrameButtonW + 8 and their row step 68 is kFrameButtonH + 8.
constexpr int kMainWidth = 1362;
constexpr int kMainHeight = 762;
constexpr int kFrameButtonW = 148;
constexpr int kFrameButtonH = 60;
constexpr int kTabW = 130;
constexpr int kTabH = 36;
constexpr int kPanelW = 422;
constexpr int kPanelH = 268;
constexpr int kPanelButtonW = 128;
constexpr int kPanelButtonH = 40;
constexpr int kModePageW = 735;
constexpr int kModePageH = 208;
constexpr int kModeButtonW = 133;
constexpr int kModeButtonH = 150;

// Indexed by meeting mode 0..4, the same number that selects the button id and the block of six
// bitmaps, so the order matters.
const char* const kModeNames[5] = {"报告模式", "先进先出模式", "排队发言模式", "申请发言模式",
                                   "讨论模式"};

struct Caption {
    UINT button;
    const char* text;
};
// Searched by control id, so the order of the rows is free.
const Caption kFrameCaptions[] = {
    {IDC_MEET_HOME, "首页"},        {IDC_MEET_HELP, "帮助"}, {IDC_MEET_SPARE1, ""},
    {IDC_MEET_SPARE2, ""},          {IDC_MEET_LOCK, "锁定"}, {IDC_MEET_SETTINGS, "设置"},
    {IDC_MEET_CAMERA, "摄像机"},    {IDC_MEET_DSP, "DSP"},   {IDC_MEET_MODE_TAB, "会议模式"},
    {IDC_MEET_MICID_TAB, "话筒ID"},
};

// A button without a row gets an empty caption, never null; its pictures are still made, just
// without text.
const char* captionOf(UINT button) {
    for (const Caption& c : kFrameCaptions)
        if (c.button == button) return c.text;
    return "";
}

// One face per state: normal, hover, pressed, then the checked three.
constexpr SkinKind kStateKinds[6] = {SkinKind::Button,        SkinKind::ButtonHover,
                                     SkinKind::ButtonPressed, SkinKind::ButtonChecked,
                                     SkinKind::ButtonChecked, SkinKind::ButtonPressed};

// state must be 0..5, as it indexes kStateKinds unchecked. States 0..2 take the unchecked colour
// and 3..5 the checked one, so state 5 is a pressed shape in kChecked.
SkinSpec face(UINT id, int state, int width, int height, const char* caption) {
    return {id, width, height, kStateKinds[state], caption, state < 3 ? kFace : kChecked, kWhite};
}

// A picture shared by two states keeps the look of the first.
void addFaces(std::vector<SkinSpec>& out, std::set<UINT>& done, const UINT (&faces)[6], int width,
              int height, const char* caption) {
    // insert() reports success for a new id only, so each id is described once. The settings
    // button's {12231, 12232, 12232, 12234, 12234, 12234} gives three pictures: 12231 normal,
    // 12232 hover and 12234 checked.
    for (int i = 0; i < 6; ++i)
        if (done.insert(faces[i]).second) out.push_back(face(faces[i], i, width, height, caption));
}

void addSextet(std::vector<SkinSpec>& out, UINT first, int width, int height, const char* caption,
               const char* checkedCaption) {
    // Ids first..first + 5 must be free for this button: unlike addFaces(), nothing here filters
    // out an id that is already in the table.
    for (int i = 0; i < 6; ++i)
        out.push_back(face(first + i, i, width, height, i < 3 ? caption : checkedCaption));
}

std::vector<SkinSpec> skins() {
    std::vector<SkinSpec> t = {
        {IDB_MEET_MAIN_BACK, kMainWidth, kMainHeight, SkinKind::Background, "", kWindow, kWhite},
        {IDB_MEET_BUTTON_DISABLED, kFrameButtonW, kFrameButtonH, SkinKind::ButtonDisabled, "",
         RGB(120, 120, 120), kWhite},
        {IDB_PANEL_BACK, kPanelW, kPanelH, SkinKind::Background, "设备连接", kPanel, kPanelText},
        {IDB_CUR_MODE_BACK, kModePageW, kModePageH, SkinKind::Background, "当前会议模式", kModePage,
         kWhite},
    };
    // Shared by all the buttons in the loop, so a picture used by two of them would keep the size
    // and caption of the earlier row.
    std::set<UINT> done;
    for (const MeetButtonSkin& b : kMeetButtonSkins) {
        // The two tabs sit in the same skin table as the frame buttons but are smaller, and
        // mainTemplate() gives them the same kTabW by kTabH.
        const bool tab = b.button == IDC_MEET_MODE_TAB || b.button == IDC_MEET_MICID_TAB;
        addFaces(t, done, b.faces, tab ? kTabW : kFrameButtonW, tab ? kTabH : kFrameButtonH,
                 captionOf(b.button));
    }
    // Takes 12501..12506, and the next call 12507..12512, directly after it. The caption changes
    // with the checked state, so checking the button is enough to switch its text.
    addSextet(t, IDB_PANEL_LINK_FIRST, kPanelButtonW, kPanelButtonH, "未连接", "连接中");
    addSextet(t, IDB_PANEL_IP_LIST_FIRST, kPanelButtonW, kPanelButtonH, "IP列表", "IP列表");
    // The mode buttons carry their mode's name at the top; the button draws its two labels
    // (microphones, seconds) below it.
    for (int m = 0; m < 5; ++m)
        addSextet(t, IDB_CUR_MODE_FIRST + 6 * m, kModeButtonW, kModeButtonH, "", "");
    return t;
}

std::vector<SkinLabel> labels() {
    // The panel's field names are part of its background picture, not controls. Each row shares
    // its y with the value control in connectTemplate(): the label at y 92 spans x 16..100 and its
    // value starts at x 104. Move both together.
    std::vector<SkinLabel> l = {
        {IDB_PANEL_BACK, 16, 92, 84, 22, "程序号：", kPanelText, 14, DT_LEFT | DT_TOP},
        {IDB_PANEL_BACK, 16, 120, 84, 22, "程序名称：", kPanelText, 14, DT_LEFT | DT_TOP},
        {IDB_PANEL_BACK, 16, 148, 84, 22, "设备地址：", kPanelText, 14, DT_LEFT | DT_TOP},
        {IDB_PANEL_BACK, 16, 176, 84, 22, "连接方式：", kPanelText, 14, DT_LEFT | DT_TOP},
        {IDB_PANEL_BACK, 16, 210, 84, 22, "传输进度：", kPanelText, 14, DT_LEFT | DT_VCENTER},
        {IDB_PANEL_BACK, 296, 42, 110, 22, "温度(°C)", kPanelText, 14, DT_CENTER | DT_VCENTER},
        {IDB_PANEL_BACK, 296, 112, 110, 22, "负载", kPanelText, 14, DT_CENTER | DT_VCENTER},
    };
    // Every face is a separate bitmap, so the mode name is put on all six; otherwise it would
    // vanish when the state changes. Mode 2, state 3 is 12901 + 12 + 3 = 12916. Inside the loop,
    // face is the state number and hides the function face().
    for (int m = 0; m < 5; ++m)
        for (UINT face = 0; face < 6; ++face)
            l.push_back({IDB_CUR_MODE_FIRST + 6 * m + face, 0, 10, kModeButtonW, 30, kModeNames[m],
                         kWhite, 16, DT_CENTER | DT_VCENTER});
    return l;
}

// BS_OWNERDRAW leaves the painting to the owner window, so the control text stays empty and
// captions come from the skins. With visible false the control is still created and can be shown
// later.
DialogControl ownerDrawButton(UINT id, int x, int y, int cx, int cy, bool visible = true) {
    return {id, CtlClass::Button,
            "", x,
            y,  cx,
            cy, (visible ? WS_VISIBLE : 0) | WS_TABSTOP | BS_OWNERDRAW};
}

DialogTemplate mainTemplate() {
    DialogTemplate t{.id = IDD_MEET_MAIN,
                     .caption = "Version:KVR-SV1.03",
                     .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                     .cx = kMainWidth,
                     .cy = kMainHeight,
                     .units = DialogUnits::Pixels,
                     .controls = {}};
    // The frame buttons fill the space between the status panel and the meeting pages, two
    // columns of four.
    const UINT grid[4][2] = {{IDC_MEET_HOME, IDC_MEET_SETTINGS},
                             {IDC_MEET_CAMERA, IDC_MEET_DSP},
                             {IDC_MEET_LOCK, IDC_MEET_HELP},
                             {IDC_MEET_SPARE1, IDC_MEET_SPARE2}};
    // The last column ends at x 436 + 156 + 148 = 740 and the last row at y 14 + 204 + 60 = 278.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 2; ++col)
            t.controls.push_back(ownerDrawButton(grid[row][col], 436 + col * 156, 14 + row * 68,
                                                 kFrameButtonW, kFrameButtonH));
    // The settings tabs, shown with the settings view only.
    t.controls.push_back(ownerDrawButton(IDC_MEET_MODE_TAB, 750, 250, kTabW, kTabH, false));
    t.controls.push_back(ownerDrawButton(IDC_MEET_MICID_TAB, 890, 250, kTabW, kTabH, false));
    return t;
}

DialogTemplate connectTemplate() {
    const DWORD label = WS_VISIBLE | SS_LEFT;
    // The value controls start empty. Going by the label drawn beside it, IDC_PANEL_LINK_STATE is
    // the device address row and IDC_PANEL_LINK_TEXT the connection type row.
    return {.id = IDD_MEET_CONNECT,
            .style = WS_CHILD,
            .cx = kPanelW,
            .cy = kPanelH,
            .units = DialogUnits::Pixels,
            .controls = {
                ownerDrawButton(IDC_PANEL_LINK, 16, 42, kPanelButtonW, kPanelButtonH),
                ownerDrawButton(IDC_PANEL_IP_LIST, 152, 42, kPanelButtonW, kPanelButtonH),
                {IDC_PANEL_PROGRAM_NUMBER, CtlClass::Static, "", 104, 92, 180, 22, label},
                {IDC_PANEL_PROGRAM_NAME, CtlClass::Static, "", 104, 120, 180, 22, label},
                {IDC_PANEL_LINK_STATE, CtlClass::Static, "", 104, 148, 180, 22, label},
                {IDC_PANEL_LINK_TEXT, CtlClass::Static, "", 104, 176, 180, 22, label},
                {IDC_PANEL_PROGRESS, CtlClass::Progress, "", 104, 210, 300, 22, WS_VISIBLE},
                {IDC_PANEL_TEMPERATURE, CtlClass::Static, "", 296, 66, 110, 30, WS_VISIBLE},
                {IDC_PANEL_LOAD, CtlClass::Static, "", 296, 136, 110, 30, WS_VISIBLE},
            }};
}

DialogTemplate curModeTemplate() {
    DialogTemplate t{.id = IDD_MEET_CUR_MODE,
                     .style = WS_CHILD,
                     .cx = kModePageW,
                     .cy = kModePageH,
                     .units = DialogUnits::Pixels,
                     .controls = {}};
    // The step 143 is the button width plus a gap of 10; button 4 starts at x 586 and ends at 719,
    // inside the page's 735.
    for (int m = 0; m < 5; ++m)
        t.controls.push_back(
            ownerDrawButton(IDC_CUR_MODE_FIRST + m, 14 + 143 * m, 46, kModeButtonW, kModeButtonH));
    return t;
}

}  // namespace

// The labels name bitmap ids that skins() describes, so the pictures are registered first.
void RegisterMeetMainResources() {
    const std::vector<SkinSpec> t = skins();
    RegisterSkinTable(t);
    const std::vector<SkinLabel> l = labels();
    RegisterSkinLabels(l);
    RegisterDialogTemplate(mainTemplate());
    RegisterDialogTemplate(connectTemplate());
    RegisterDialogTemplate(curModeTemplate());
    // Static, so the array outlives this call. The text repeats the caption in mainTemplate();
    // change both together.
    static const StringResource strings[] = {{IDS_MEET_CAPTION, "Version:KVR-SV1.03"}};
    RegisterStringTable(strings);
}
