// The meeting pages of the conference window: templates (in pixels: each page is placed by
// pixel position and sized by its skin) and the drawn skins with the labels the pages expect
// to find painted in them.
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/res/DialogTemplate.h"
#include "platform/res/SkinTable.h"
#include "platform/win/Styles.h"
#include "res/zq4760/MeetSessionIds.h"
#include "res/zq4760/Resources.h"

namespace {

// Button faces use this colour while unchecked and kChecked once checked. The sextets of the
// start, stop and tab buttons keep one caption in both states, so this colour change is what tells
// the two apart.
constexpr COLORREF kFace = RGB(46, 84, 140);
constexpr COLORREF kChecked = RGB(203, 96, 27);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kPage = RGB(214, 226, 240);  // light: the pages' figures are black
constexpr COLORREF kInk = RGB(20, 40, 80);
constexpr COLORREF kScreen = RGB(236, 242, 250);
// Only disabled faces use grey, so a button that cannot be pressed never looks like an unchecked
// or checked one.
constexpr COLORREF kGrey = RGB(120, 120, 120);

// Start/stop and cast pages: a column of 129 pixels beside the frame buttons.
constexpr int kSmallPageW = 129;
// The height holds two stacked buttons: the first spans 30 to 60, the second 62 to 92, which
// leaves 4 pixels at the bottom. The skin's title is painted on this background too, so taller
// buttons need a taller page.
constexpr int kSmallPageH = 96;
// 8 pixels of margin on each side of the button make up the page width: 8 + 113 + 8 = 129.
constexpr int kSmallButtonW = 113;
constexpr int kSmallButtonH = 30;
// Tabs are placed 172 pixels apart, so this width leaves a gap of 8 between neighbours.
constexpr int kTabW = 164;
constexpr int kTabH = 44;
constexpr int kMicIdButtonW = 140;
constexpr int kMicIdButtonH = 44;

// Indexed by mode number, like kModeExplanations, the mode backgrounds and the tab ids. Reordering
// one of them without the others would put the wrong name or explanation on a mode.
const char* const kModeNames[5] = {"报告模式", "先进先出模式", "排队发言模式", "申请发言模式",
                                   "讨论模式"};
// Each text is painted as a single line in a box 1300 pixels wide at the top of its mode's
// background, so a longer explanation has to fit that width.
const char* const kModeExplanations[5] = {
    "报告模式：只有主席话筒和主持话筒可以发言，代表话筒不能开启。",
    "先进先出模式：代表话筒开启数达到上限时，再开启一支话筒将关闭最早开启的代表话筒。",
    "排队发言模式：代表话筒开启数达到上限时，新开启的话筒排队等候，有话筒关闭后依次开启。",
    "申请发言模式：代表按键申请发言，经主席同意后话筒开启。",
    "讨论模式：代表话筒可以自由开启，同时开启的数量不超过上限。",
};

// The default style of edit() and combo(). A caller that passes its own style replaces this one
// completely, so passing 0 gives a control that is hidden and also out of the tab order.
constexpr DWORD kShown = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kFigure = WS_VISIBLE | SS_CENTERIMAGE;  // figures centred on their label's line
constexpr UINT kLeft = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
constexpr UINT kRight = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
constexpr UINT kCentre = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

// The order is fixed by the picture ids: normal, hover, pressed, then the same three for the
// checked state. Checked hover reuses the checked kind, so faces 3 and 4 of a sextet look the same
// and differ only in id.
constexpr SkinKind kStateKinds[6] = {SkinKind::Button,        SkinKind::ButtonHover,
                                     SkinKind::ButtonPressed, SkinKind::ButtonChecked,
                                     SkinKind::ButtonChecked, SkinKind::ButtonPressed};

// Fills six consecutive ids starting at first, so the caller must keep first to first + 5 free.
// The start button of the sign-in page takes 12701 to 12706, and its disabled face follows at
// 12707.
void addSextet(std::vector<SkinSpec>& out, UINT first, int w, int h, const char* caption,
               const char* checkedCaption) {
    // Faces 0 to 2 get the plain caption and colour, faces 3 to 5 the checked ones. The checked
    // caption matters only where the wording changes with the state, as on the show switch of the
    // running pages.
    for (int i = 0; i < 6; ++i)
        out.push_back({first + static_cast<UINT>(i), w, h, kStateKinds[i],
                       i < 3 ? caption : checkedCaption, i < 3 ? kFace : kChecked, kWhite});
}

// The pictures of a toggle that shares its pressed faces with its hover faces: normal, hover,
// checked, checked hover, then the disabled face.
void addToggle(std::vector<SkinSpec>& out, UINT first, int w, int h, const char* caption) {
    // Five consecutive ids are used, not six, because pressed has no picture of its own. The first
    // cast button takes 12731 to 12735 and the second starts right after it at 12736.
    out.push_back({first, w, h, SkinKind::Button, caption, kFace, kWhite});
    out.push_back({first + 1, w, h, SkinKind::ButtonHover, caption, kFace, kWhite});
    out.push_back({first + 2, w, h, SkinKind::ButtonChecked, caption, kChecked, kWhite});
    // Checked hover is the hover kind in the checked colour, unlike in addSextet, where it repeats
    // the checked face.
    out.push_back({first + 3, w, h, SkinKind::ButtonHover, caption, kChecked, kWhite});
    out.push_back({first + 4, w, h, SkinKind::ButtonDisabled, caption, kGrey, kWhite});
}

// A plain button: normal and hover.
void addPair(std::vector<SkinSpec>& out, UINT first, int w, int h, const char* caption) {
    // Uses two ids, which is why the ids of the microphone-ID buttons go up in steps of two.
    out.push_back({first, w, h, SkinKind::Button, caption, kFace, kWhite});
    out.push_back({first + 1, w, h, SkinKind::ButtonHover, caption, kFace, kWhite});
}

// The pictures of a sign-in or a vote: start/stop page, running page, result window.
struct SessionSkins {
    // The instances are filled by position and all eight ids have the same type, so two swapped
    // ids still compile and only show up as wrong pictures. Keep the order here and in the two
    // calls in skins() the same.
    UINT page, start, startDisabled, stop, stopDisabled, running, show, screen;
    const char *title, *startCaption, *stopCaption, *runningTitle;
};

// Adds 23 pictures per session: three backgrounds, three sextets and two disabled faces. Start and
// stop need separate disabled faces because a sextet has none.
void addSessionSkins(std::vector<SkinSpec>& t, const SessionSkins& s) {
    t.push_back({s.page, kSmallPageW, kSmallPageH, SkinKind::Background, s.title, kPage, kInk});
    addSextet(t, s.start, kSmallButtonW, kSmallButtonH, s.startCaption, s.startCaption);
    t.push_back({s.startDisabled, kSmallButtonW, kSmallButtonH, SkinKind::ButtonDisabled,
                 s.startCaption, kGrey, kWhite});
    addSextet(t, s.stop, kSmallButtonW, kSmallButtonH, s.stopCaption, s.stopCaption);
    t.push_back({s.stopDisabled, kSmallButtonW, kSmallButtonH, SkinKind::ButtonDisabled,
                 s.stopCaption, kGrey, kWhite});
    t.push_back({s.running, kSessionRunningWidth, kSessionRunningHeight, SkinKind::Background,
                 s.runningTitle, kPage, kInk});
    // The one sextet here whose caption changes: it reads as an offer to show the result while
    // unchecked and as a running display once checked.
    addSextet(t, s.show, kSmallButtonW, kSmallButtonH, "显示结果", "结果显示中");
    // The background has no caption of its own. The large heading comes from labels(), which can
    // set its position and font size.
    t.push_back({s.screen, kResultScreenWidth, kResultScreenHeight, SkinKind::Background, "",
                 kScreen, kInk});
}

// Builds the whole picture table by value. The ids must match the ones in MeetSessionIds.h, and
// the ranges written by the helpers must not overlap.
std::vector<SkinSpec> skins() {
    std::vector<SkinSpec> t;
    // Meeting-mode settings: one background per mode, a tab per mode.
    for (UINT m = 0; m < 5; ++m) {
        // The five backgrounds take 13200 to 13204, directly before the first tab picture at
        // 13205, so a sixth mode would not fit without moving the tab ids.
        t.push_back({IDB_MODE_SET_BACK_FIRST + m, kMeetSetWidth, kMeetSetHeight,
                     SkinKind::Background, "", kPage, kInk});
        // Each mode owns six ids: mode 1 gets 13211 to 13216 and mode 4 gets 13229 to 13234, which
        // ends just before the unused button's pictures at 13235.
        addSextet(t, IDB_MODE_TAB_FIRST + 6 * m, kTabW, kTabH, kModeNames[m], kModeNames[m]);
    }
    addSextet(t, IDB_MODE_UNUSED_BUTTON, 100, 36, "", "");

    // Microphone-ID password page.
    t.push_back({IDB_MICID_BACK_SET, kMeetSetWidth, kMeetSetHeight, SkinKind::Background,
                 "话筒ID设置", kPage, kInk});
    t.push_back({IDB_MICID_BACK_ENTER, kMeetSetWidth, kMeetSetHeight, SkinKind::Background,
                 "话筒ID设置", kPage, kInk});
    t.push_back({IDB_MICID_BACK_CHANGE, kMeetSetWidth, kMeetSetHeight, SkinKind::Background,
                 "话筒ID设置 — 修改密码", kPage, kInk});
    addPair(t, IDB_MICID_MODIFY, kMicIdButtonW, kMicIdButtonH, "修改密码");
    addPair(t, IDB_MICID_SPARE1, kMicIdButtonW, kMicIdButtonH, "");
    addPair(t, IDB_MICID_SAVE_RETURN, kMicIdButtonW, kMicIdButtonH, "保存并返回");
    addPair(t, IDB_MICID_OK, kMicIdButtonW, kMicIdButtonH, "确定");
    addPair(t, IDB_MICID_CANCEL, kMicIdButtonW, kMicIdButtonH, "取消");
    addPair(t, IDB_MICID_SPARE2, kMicIdButtonW, kMicIdButtonH, "");

    addSessionSkins(t,
                    {IDB_SIGNIN_BACK, IDB_SIGNIN_START, IDB_SIGNIN_START_DISABLED, IDB_SIGNIN_STOP,
                     IDB_SIGNIN_STOP_DISABLED, IDB_SIGNIN_ING_BACK, IDB_SIGNIN_ING_SHOW,
                     IDB_SIGNIN_SCREEN_BACK, "会议签到", "开始签到", "结束签到", "签到中"});
    addSessionSkins(t, {IDB_VOTE_BACK, IDB_VOTE_START, IDB_VOTE_START_DISABLED, IDB_VOTE_STOP,
                        IDB_VOTE_STOP_DISABLED, IDB_VOTE_ING_BACK, IDB_VOTE_ING_SHOW,
                        IDB_VOTE_SCREEN_BACK, "会议表决", "开始表决", "结束表决", "表决中"});

    // Screen cast.
    t.push_back(
        {IDB_HDMI_BACK, kSmallPageW, kSmallPageH, SkinKind::Background, "投屏", kPage, kInk});
    addToggle(t, IDB_HDMI_CAST1, kSmallButtonW, kSmallButtonH, "投屏1");
    addToggle(t, IDB_HDMI_CAST2, kSmallButtonW, kSmallButtonH, "投屏2");
    return t;
}

// Rows of the mode settings: label, field, unit.
constexpr int kRowH = 28;
// Shared by labels() and modeSetTemplate(), so the painted names and units stay level with their
// fields. Move a row here and both follow.
constexpr int kDuckRows[3] = {160, 210, 260};

// Positions are pixels on the named background. Each background has the size of its page, so they
// are page positions as well and must be kept in step with the control positions in the templates
// below.
std::vector<SkinLabel> labels() {
    std::vector<SkinLabel> l;
    for (UINT m = 0; m < 5; ++m) {
        const UINT id = IDB_MODE_SET_BACK_FIRST + m;
        // Labels common to all five modes. The unit at x 288 lies within the place of the delegate
        // count's spin, 282 to 300. That spin is created hidden, and showing it would cover the
        // unit.
        const SkinLabel modeLabels[] = {
            {id, 24, 66, 1300, 40, kModeExplanations[m], kInk, 17, kLeft},
            {id, 40, 118, 320, 30, "话筒开启数量", kInk, 18, kLeft},
            {id, 60, 160, 100, kRowH, "代表话筒", kInk, 15, kLeft},
            {id, 288, 160, 40, kRowH, "个", kInk, 15, kLeft},
            {id, 40, 238, 320, 30, "参会人数", kInk, 18, kLeft},
            {id, 60, 280, 100, kRowH, "人数", kInk, 15, kLeft},
            {id, 420, 118, 340, 30, "话筒闪避衰减", kInk, 18, kLeft},
            {id, 800, 118, 340, 30, "发言时间", kInk, 18, kLeft},
        };
        l.insert(l.end(), std::begin(modeLabels), std::end(modeLabels));
        // The report mode has no time-limit mode.
        if (m != 0) l.push_back({id, 820, 310, 100, kRowH, "超时处理", kInk, 15, kLeft});
        const char* const rows[3] = {"主席话筒", "主持话筒", "代表话筒"};
        // Each row gets two names and two units: the ducking combo spans 550 to 660 with its unit
        // at 668, and the time field spans 930 to 1050 with its unit at 1058. The names must
        // follow the order of the id arrays in modeSetTemplate().
        for (int r = 0; r < 3; ++r) {
            l.push_back({id, 440, kDuckRows[r], 100, kRowH, rows[r], kInk, 15, kLeft});
            l.push_back({id, 668, kDuckRows[r], 40, kRowH, "dB", kInk, 15, kLeft});
            l.push_back({id, 820, kDuckRows[r], 100, kRowH, rows[r], kInk, 15, kLeft});
            l.push_back({id, 1058, kDuckRows[r], 40, kRowH, "秒", kInk, 15, kLeft});
        }
    }

    // Labels that stand beside a control share its y. The password prompts end at 590, before the
    // fields at 600; on the result windows the names end at 640, before the figures at 660. The
    // entry background has one prompt and the change background two, because only the change asks
    // for the password twice.
    const SkinLabel fixed[] = {
        {IDB_MICID_BACK_ENTER, 380, 150, 210, 32, "请输入密码：", kInk, 18, kRight},
        {IDB_MICID_BACK_CHANGE, 380, 150, 210, 32, "请输入新密码：", kInk, 18, kRight},
        {IDB_MICID_BACK_CHANGE, 380, 200, 210, 32, "请再次输入密码：", kInk, 18, kRight},
        {IDB_MICID_BACK_SET, 0, 150, kMeetSetWidth, 40, "命令已发送，请在话筒上设置话筒类型和ID。",
         kInk, 20, kCentre},

        {IDB_SIGNIN_ING_BACK, 20, 48, 100, 30, "应到人数：", kInk, 16, kLeft},
        {IDB_SIGNIN_ING_BACK, 20, 86, 100, 30, "实到人数：", kInk, 16, kLeft},
        {IDB_SIGNIN_ING_BACK, 20, 124, 100, 30, "出席率：", kInk, 16, kLeft},
        {IDB_SIGNIN_ING_BACK, 228, 48, 80, 30, "参会人数", kInk, 16, kLeft},

        {IDB_VOTE_ING_BACK, 20, 44, 90, 30, "同意：", kInk, 16, kLeft},
        {IDB_VOTE_ING_BACK, 20, 78, 90, 30, "弃权：", kInk, 16, kLeft},
        {IDB_VOTE_ING_BACK, 20, 112, 90, 30, "反对：", kInk, 16, kLeft},
        {IDB_VOTE_ING_BACK, 20, 146, 90, 30, "通过率：", kInk, 16, kLeft},

        {IDB_SIGNIN_SCREEN_BACK, 0, 50, kResultScreenWidth, 100, "会议签到", kInk, 64, kCentre},
        {IDB_SIGNIN_SCREEN_BACK, 200, 210, 440, 90, "应到人数：", kInk, 52, kRight},
        {IDB_SIGNIN_SCREEN_BACK, 200, 330, 440, 90, "实到人数：", kInk, 52, kRight},
        {IDB_SIGNIN_SCREEN_BACK, 200, 450, 440, 90, "出席率：", kInk, 52, kRight},

        {IDB_VOTE_SCREEN_BACK, 0, 40, kResultScreenWidth, 100, "会议表决", kInk, 64, kCentre},
        {IDB_VOTE_SCREEN_BACK, 200, 170, 440, 90, "同意：", kInk, 52, kRight},
        {IDB_VOTE_SCREEN_BACK, 200, 290, 440, 90, "弃权：", kInk, 52, kRight},
        {IDB_VOTE_SCREEN_BACK, 200, 410, 440, 90, "反对：", kInk, 52, kRight},
        {IDB_VOTE_SCREEN_BACK, 200, 530, 440, 90, "通过率：", kInk, 52, kRight},
        {IDB_VOTE_SCREEN_BACK, 870, 170, 120, 90, "票", kInk, 52, kLeft},
        {IDB_VOTE_SCREEN_BACK, 870, 290, 120, 90, "票", kInk, 52, kLeft},
        {IDB_VOTE_SCREEN_BACK, 870, 410, 120, 90, "票", kInk, 52, kLeft},
    };
    l.insert(l.end(), std::begin(fixed), std::end(fixed));
    return l;
}

// The control's text stays empty because an owner-drawn button is painted by its parent, and the
// captions are part of the skins. A hidden button keeps its tab stop, which takes effect only once
// it is shown.
DialogControl button(UINT id, int x, int y, int cx, int cy, bool visible = true) {
    return {id, CtlClass::Button,
            "", x,
            y,  cx,
            cy, (visible ? WS_VISIBLE : 0) | WS_TABSTOP | BS_OWNERDRAW};
}

// The style replaces the default instead of adding to it, so callers that want a visible,
// reachable field must include kShown or its flags.
DialogControl edit(UINT id, int x, int y, int cx, int cy, DWORD style = kShown) {
    return {id, CtlClass::Edit, "", x, y, cx, cy, style | ES_AUTOHSCROLL};
}

// Hidden unless the caller passes WS_VISIBLE. No UDS_AUTOBUDDY or UDS_SETBUDDYINT is set, so the
// styles alone neither pair the spin with an edit nor make it write numbers there.
DialogControl spin(UINT id, int x, int y, DWORD style = 0) {
    return {id, CtlClass::Spin, "", x, y, 18, kRowH, style | UDS_ARROWKEYS};
}

// The height of 160 includes the dropped-down list, not just the closed field. With
// CBS_DROPDOWNLIST the user can pick an entry but not type one.
DialogControl combo(UINT id, int x, int y, int cx, DWORD style = kShown) {
    return {id, CtlClass::ComboBox, "", x, y, cx, 160, style | CBS_DROPDOWNLIST};
}

DialogControl label(UINT id, const char* text, int x, int y, int cx, int cy,
                    DWORD style = WS_VISIBLE) {
    return {id, CtlClass::Static, text, x, y, cx, cy, style | SS_LEFT};
}

// The style lacks WS_VISIBLE, so the template itself does not ask for the page to be shown. The
// control list is taken by value and moved on, which is why callers with a local vector pass it
// with std::move.
DialogTemplate childPage(UINT id, int cx, int cy, std::vector<DialogControl> controls,
                         int fontPoints = 9) {
    return {.id = id,
            .style = WS_CHILD,
            .cx = cx,
            .cy = cy,
            .fontPoints = fontPoints,
            .units = DialogUnits::Pixels,
            .controls = std::move(controls)};
}

// One template serves all five modes; what differs by mode is the background behind it. Every
// control therefore has to suit each mode's painted labels.
DialogTemplate modeSetTemplate() {
    std::vector<DialogControl> c;
    // Tab m starts at 20 + 172 m: mode 0 at 20, mode 4 at 708, ending at 872. Ids run upward with
    // the mode, so the mode is the id minus IDC_MODE_TAB_FIRST.
    for (UINT m = 0; m < 5; ++m)
        c.push_back(
            button(IDC_MODE_TAB_FIRST + m, 20 + 172 * static_cast<int>(m), 12, kTabW, kTabH));
    c.push_back(edit(IDC_MODE_DELEGATE_COUNT, 170, 160, 110, kRowH));
    c.push_back(spin(IDC_MODE_DELEGATE_COUNT_SPIN, 282, 160));
    c.push_back(edit(IDC_MODE_ATTENDEES, 170, 280, 110, kRowH));
    // The only spin on this page created visible. It covers 262 to 280, the right end of its edit,
    // which spans 170 to 280.
    c.push_back(spin(IDC_MODE_ATTENDEES_SPIN, 262, 280, WS_VISIBLE | UDS_ALIGNRIGHT));
    // Chairman, host, delegate: the same order as the row names in labels().
    const UINT ducking[3] = {IDC_MODE_CHAIR_DUCKING, IDC_MODE_HOST_DUCKING,
                             IDC_MODE_DELEGATE_DUCKING};
    const UINT times[3] = {IDC_MODE_CHAIR_TIME, IDC_MODE_HOST_TIME, IDC_MODE_DELEGATE_TIME};
    for (int r = 0; r < 3; ++r) {
        c.push_back(combo(ducking[r], 550, kDuckRows[r], 110));
        // The chairman's and host's times are shown only.
        c.push_back(edit(times[r], 930, kDuckRows[r], 120, kRowH,
                         r < 2 ? WS_VISIBLE | WS_DISABLED : kShown));
        // Relies on each time field's spin having the next id, such as 2564 and 2565. The spins
        // are created hidden, and their place, 1052 to 1070, overlaps the painted unit at 1058.
        c.push_back(spin(times[r] + 1, 1052, kDuckRows[r]));
    }
    // Created visible although the background of mode 0 has no label for it, as the template does
    // not know the mode.
    c.push_back(combo(IDC_MODE_TIME_LIMIT_MODE, 930, 310, 120));
    // Steps by two because edits and spins alternate: edits 2558, 2560 and 2562, spins 2559, 2561
    // and 2563. All three pairs lie on the same spot, which does no harm while they stay hidden.
    for (UINT i = 0; i < 6; i += 2) {
        c.push_back(edit(IDC_MODE_UNUSED_FIRST + i, 60, 400, 60, kRowH, 0));
        c.push_back(spin(IDC_MODE_UNUSED_FIRST + i + 1, 122, 400));
    }
    c.push_back(button(IDC_MODE_UNUSED_BUTTON, 1200, 400, 100, 36, false));
    return childPage(IDD_MEET_MODE_SET, kMeetSetWidth, kMeetSetHeight, std::move(c));
}

// Confirm and modify share one place, cancel and save-and-return another, and all four are created
// visible. The page has to hide one of each pair to suit its state, and likewise the second
// password field when only one prompt is painted.
DialogTemplate micIdTemplate() {
    const DWORD password = kShown | WS_BORDER | ES_PASSWORD;
    return childPage(IDD_MEET_MICID_PW, kMeetSetWidth, kMeetSetHeight,
                     {
                         edit(IDC_MICID_PASSWORD, 600, 150, 200, 32, password),
                         edit(IDC_MICID_PASSWORD_AGAIN, 600, 200, 200, 32, password),
                         button(IDC_MICID_OK, 500, 280, kMicIdButtonW, kMicIdButtonH),
                         button(IDC_MICID_CANCEL, 700, 280, kMicIdButtonW, kMicIdButtonH),
                         button(IDC_MICID_MODIFY, 500, 280, kMicIdButtonW, kMicIdButtonH),
                         button(IDC_MICID_SAVE_RETURN, 700, 280, kMicIdButtonW, kMicIdButtonH),
                         button(IDC_MICID_SPARE1, 300, 380, kMicIdButtonW, kMicIdButtonH, false),
                         button(IDC_MICID_SPARE2, 900, 380, kMicIdButtonW, kMicIdButtonH, false),
                     });
}

// Both pages use the same stop id, since control ids need to be unique only within one dialog. The
// start ids differ, so a handler can tell the pages apart by start but not by stop.
DialogTemplate startStopTemplate(UINT id, UINT startId) {
    return childPage(id, kSmallPageW, kSmallPageH,
                     {
                         button(startId, 8, 30, kSmallButtonW, kSmallButtonH),
                         button(IDC_SESSION_STOP, 8, 62, kSmallButtonW, kSmallButtonH),
                     });
}

// The running pages share their lower part: monitor choice, show toggle, stop.
void addRunningControls(std::vector<DialogControl>& c, UINT stop, UINT show, UINT monitorLabel,
                        UINT monitor, UINT hdmiLabel) {
    // The stop button wears the start/stop page's faces, the show switch the same size.
    c.push_back(label(monitorLabel, "显示屏", 20, 222, 56, 26, WS_VISIBLE | SS_CENTERIMAGE));
    // The lower row runs left to right without overlap: combo 76 to 156, show 172 to 285, stop 295
    // to 408, within a page 422 wide.
    c.push_back(combo(monitor, 76, 222, 80));
    c.push_back(button(show, 172, 220, kSmallButtonW, kSmallButtonH));
    c.push_back(button(stop, 295, 220, kSmallButtonW, kSmallButtonH));
    // The explicit style 0 replaces the default WS_VISIBLE, so this label and the combo beside it
    // exist but stay hidden. The combo's id is the same on both running pages and both result
    // windows.
    c.push_back(label(hdmiLabel, "HDMI", 20, 186, 60, 24, 0));
    c.push_back(combo(IDC_SESSION_HIDDEN_COMBO, 84, 182, 90, 0));
}

// The font of both running pages, in points: their figures and the monitor choice.
constexpr int kRunningPagePoints = 12;

// Created empty, to be filled through its id. The defaults fit the running pages; the sign-in
// result window passes 400 by 90 for its larger font.
DialogControl figure(UINT id, int x, int y, int cx = 90, int cy = 30) {
    return label(id, "", x, y, cx, cy, kFigure);
}

DialogTemplate signInRunningTemplate() {
    // The spin is written out because spin() fixes the height at 28 and this edit is 26 high. It
    // covers 382 to 400, the right end of the edit.
    std::vector<DialogControl> c = {
        figure(IDC_SIGNIN_ING_EXPECTED, 120, 48),
        figure(IDC_SIGNIN_ING_PRESENT, 120, 86),
        figure(IDC_SIGNIN_ING_RATE, 120, 124),
        edit(IDC_SIGNIN_ING_ATTENDEES, 310, 50, 90, 26),
        {IDC_SIGNIN_ING_ATTENDEES_SPIN, CtlClass::Spin, "", 382, 50, 18, 26,
         WS_VISIBLE | UDS_ARROWKEYS | UDS_ALIGNRIGHT},
    };
    // The five ids have the same type and are passed by position, so a swap compiles silently and
    // gives a control the wrong id.
    addRunningControls(c, IDC_SIGNIN_ING_STOP, IDC_SIGNIN_ING_SHOW, IDC_SIGNIN_ING_MONITOR_LABEL,
                       IDC_SIGNIN_ING_MONITOR, IDC_SIGNIN_ING_HDMI_LABEL);
    return childPage(IDD_MEET_SIGNIN_ING, kSessionRunningWidth, kSessionRunningHeight, std::move(c),
                     kRunningPagePoints);
}

DialogTemplate voteRunningTemplate() {
    // Top to bottom the order is agree, abstain, oppose, as painted on the background. The ids do
    // not follow it: oppose is 1102 and abstain 1103, so do not derive a row from its id.
    std::vector<DialogControl> c = {
        figure(IDC_VOTE_ING_AGREE, 110, 44),
        figure(IDC_VOTE_ING_ABSTAIN, 110, 78),
        figure(IDC_VOTE_ING_OPPOSE, 110, 112),
        figure(IDC_VOTE_ING_RATE, 110, 146),
    };
    addRunningControls(c, IDC_VOTE_ING_STOP, IDC_VOTE_ING_SHOW, IDC_VOTE_ING_MONITOR_LABEL,
                       IDC_VOTE_ING_MONITOR, IDC_VOTE_ING_HDMI_LABEL);
    // The sign-in-running page's font: the two running pages show their figures alike.
    return childPage(IDD_MEET_VOTE_ING, kSessionRunningWidth, kSessionRunningHeight, std::move(c),
                     kRunningPagePoints);
}

// A separate captioned popup, not a child page, so it can be placed on its own. Its hidden combo
// is appended here, so callers list only their figures.
DialogTemplate screenTemplate(UINT id, const char* caption, std::vector<DialogControl> fields) {
    fields.push_back(combo(IDC_SESSION_HIDDEN_COMBO, 20, 20, 90, 0));
    return {.id = id,
            .caption = caption,
            .style = WS_POPUP | WS_CAPTION | WS_SYSMENU,
            .cx = kResultScreenWidth,
            .cy = kResultScreenHeight,
            .units = DialogUnits::Pixels,
            .controls = std::move(fields)};
}

// Same layout as startStopTemplate(), but with two ids of its own, since the buttons are two
// independent casts and not a start and a stop.
DialogTemplate hdmiTemplate() {
    return childPage(IDD_MEET_HDMI, kSmallPageW, kSmallPageH,
                     {
                         button(IDC_HDMI_CAST1, 8, 30, kSmallButtonW, kSmallButtonH),
                         button(IDC_HDMI_CAST2, 8, 62, kSmallButtonW, kSmallButtonH),
                     });
}

}  // namespace

// Registers the pictures, the labels painted on them, and a template for each of the ten dialog
// ids. A new page needs an entry in each table it uses, or its id will have nothing behind it.
void RegisterMeetSessionResources() {
    const std::vector<SkinSpec> t = skins();
    RegisterSkinTable(t);
    const std::vector<SkinLabel> l = labels();
    RegisterSkinLabels(l);

    // The container has no controls of its own. It is as large as the mode and microphone-ID
    // pages, so either of them fills it completely.
    RegisterDialogTemplate(childPage(IDD_MEET_SET, kMeetSetWidth, kMeetSetHeight, {}));
    RegisterDialogTemplate(modeSetTemplate());
    RegisterDialogTemplate(micIdTemplate());
    RegisterDialogTemplate(startStopTemplate(IDD_MEET_SIGNIN, IDC_SIGNIN_START));
    RegisterDialogTemplate(startStopTemplate(IDD_MEET_VOTE, IDC_VOTE_START));
    RegisterDialogTemplate(signInRunningTemplate());
    RegisterDialogTemplate(voteRunningTemplate());
    // The figures are emptied at creation; the vote's template texts show the layout.
    RegisterDialogTemplate(screenTemplate(IDD_MEET_SIGNIN_SCREEN, "签到中...",
                                          {
                                              figure(IDC_SIGNIN_SCREEN_EXPECTED, 660, 210, 400, 90),
                                              figure(IDC_SIGNIN_SCREEN_PRESENT, 660, 330, 400, 90),
                                              figure(IDC_SIGNIN_SCREEN_RATE, 660, 450, 400, 90),
                                          }));
    // Uses label() because figure() cannot carry a text. The three counts are 200 wide and end at
    // 860, before the units painted at 870; the rate has no painted unit and may be 330 wide.
    RegisterDialogTemplate(screenTemplate(
        IDD_MEET_VOTE_SCREEN, "表决中...",
        {
            label(IDC_VOTE_SCREEN_AGREE, "同意:    100    票", 660, 170, 200, 90, kFigure),
            label(IDC_VOTE_SCREEN_ABSTAIN, "弃权:    100    票", 660, 290, 200, 90, kFigure),
            label(IDC_VOTE_SCREEN_OPPOSE, "反对:    100    票", 660, 410, 200, 90, kFigure),
            label(IDC_VOTE_SCREEN_RATE, "通过率:    100%", 660, 530, 330, 90, kFigure),
        }));
    RegisterDialogTemplate(hdmiTemplate());
}
