// The player page (2450), the volume page (2500) and the two lock dialogs (143, 2900): dialog
// templates (the pages in pixels, placed and sized by their skins; the dialogs in dialog
// units) and the drawn skins with the labels the pages expect on them.
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/res/DialogTemplate.h"
#include "platform/res/SkinTable.h"
#include "platform/sys/MessageBox.h"
#include "platform/win/Styles.h"
#include "res/zq4760/MeetMediaIds.h"
#include "res/zq4760/Resources.h"

namespace {

// Describes the pictures, drawn texts and control layouts of the player page, the volume page and
// the two lock dialogs, and registers them through RegisterMeetMediaResources(). skins() and
// labels() cover the two pages, while the lock dialogs use standard controls without pictures. The
// volume page is laid out by column: columnX() places the name, edit, spin, fader and switch of a
// row, so they move as one. Sizes shared by a picture and its control are constants; most
// positions are literals worked out from them.
constexpr COLORREF kPage = RGB(40, 62, 96);
constexpr COLORREF kFace = RGB(46, 84, 140);
// The colour of an "on" face. MeetMainRes.cpp has its own constant with the same value for checked
// buttons, so a change of colour scheme has to be made in both places.
constexpr COLORREF kOn = RGB(203, 96, 27);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGold = RGB(255, 214, 120);

// ---- geometry ----
constexpr int kPlayerW = 472;
constexpr int kPlayerH = 423;
constexpr int kSourceW = 140;
constexpr int kSourceH = 36;
constexpr int kTransportW = 56;
constexpr int kTransportH = 56;
constexpr int kTransportY = 336;
constexpr int kLabelW = 56;
constexpr int kLabelH = 28;
constexpr int kTimeY = 258;

// Thirteen columns fit exactly once: the last starts at 10 + 12 * 103 = 1246 and its 94 pixels end
// at 1340, 10 short of the right edge.
constexpr int kVolumeW = 1350;
constexpr int kVolumeH = 256;
constexpr int kColumnPitch = 103;
constexpr int kColumnW = 94;
constexpr int kFaderW = 40;
constexpr int kFaderH = 166;
constexpr int kFaderY = 58;
constexpr int kSwitchW = 60;
constexpr int kSwitchH = 24;

// Left edge of a volume column, for row 0..kVolumeRowCount - 1; row 10 starts at 1040.
int columnX(int row) {
    return 10 + row * kColumnPitch;
}

// Indexed by row, the same index that is added to the fader, edit and spin ids. volumeTemplate()
// refers to rows 10, 11 and 12 by number for its switches, so reordering the names means changing
// those too.
const char* const kRowNames[kVolumeRowCount] = {"InA", "InB",  "InC",  "InD", "InE",  "InF", "InG",
                                                "InH", "MIC1", "MIC2", "AUX", "播放", "录音"};

// ---- skins ----

constexpr SkinKind kStateKinds[6] = {SkinKind::Button,        SkinKind::ButtonHover,
                                     SkinKind::ButtonPressed, SkinKind::ButtonChecked,
                                     SkinKind::ButtonChecked, SkinKind::ButtonPressed};

// Six faces from first: normal, hover, pressed, then the on state's three.
void addSextet(std::vector<SkinSpec>& out, UINT first, int width, int height, const char* off,
               const char* on) {
    // The ids must be six in a row. A button whose two captions are equal, such as previous or
    // next, shows its on state by colour and shape alone.
    for (UINT i = 0; i < 6; ++i)
        out.push_back({first + i, width, height, kStateKinds[i], i < 3 ? off : on,
                       i < 3 ? kFace : kOn, kWhite});
}

std::vector<SkinSpec> skins() {
    // The channel picture has the size of the fader control in volumeTemplate(), kFaderW by
    // kFaderH, and both thumbs share its width.
    std::vector<SkinSpec> t = {
        {IDB_PLAYER_BACK, kPlayerW, kPlayerH, SkinKind::Background, "播放器", kPage, kWhite},
        {IDB_PLAYER_PLAY_LABEL, kLabelW, kLabelH, SkinKind::Picture, "播放", kPage, kWhite},
        {IDB_PLAYER_RECORD_LABEL, kLabelW, kLabelH, SkinKind::Picture, "录音", kPage, kWhite},
        {IDB_VOLUME_BACK, kVolumeW, kVolumeH, SkinKind::Background, "", kPage, kWhite},
        {IDB_VOLUME_CHANNEL, kFaderW, kFaderH, SkinKind::SliderChannel, "", kPage,
         RGB(200, 200, 200)},
        {IDB_VOLUME_THUMB, kFaderW, 16, SkinKind::SliderThumb, "", RGB(220, 220, 220),
         RGB(60, 60, 60)},
        {IDB_VOLUME_THUMB_ACTIVE, kFaderW, 16, SkinKind::SliderThumbActive, "", RGB(250, 200, 60),
         RGB(60, 60, 60)},
    };
    // The size 72 by 24 is written out again in playerTemplate(); keep the two equal.
    addSextet(t, IDB_PLAYER_BADGE_FIRST, 72, 24, "MUSIC", "MUSIC");
    // Play modes 0..4 each have one face for all six states; the sixth id only shows until
    // the first refresh.
    const char* const modes[6] = {"模式1", "模式2", "模式3", "模式4", "模式5", "模式"};
    // Mode m has id 13007 + m, so the block ends at 13012 and the record button's faces follow at
    // 13013. There is no free id for a seventh face.
    for (UINT m = 0; m < 6; ++m)
        t.push_back({IDB_PLAYER_MODE_FIRST + m, kTransportW, kTransportH, SkinKind::Button,
                     modes[m], kFace, kWhite});
    // The record and play buttons change their caption in the on state: faces 13025..13027 of play
    // read "播放" and 13028..13030 read "暂停".
    addSextet(t, IDB_PLAYER_RECORD_FIRST, kTransportW, kTransportH, "录音", "录音中");
    addSextet(t, IDB_PLAYER_PREVIOUS_FIRST, kTransportW, kTransportH, "上一曲", "上一曲");
    addSextet(t, IDB_PLAYER_PLAY_FIRST, kTransportW, kTransportH, "播放", "暂停");
    addSextet(t, IDB_PLAYER_NEXT_FIRST, kTransportW, kTransportH, "下一曲", "下一曲");
    // The source buttons: normal, hover, checked.
    const struct {
        UINT first;
        const char* caption;
    } sources[] = {{IDB_PLAYER_UDISK_FIRST, "U盘"},
                   {IDB_PLAYER_USB_AUDIO_FIRST, "USB Audio"},
                   {IDB_PLAYER_BLUETOOTH_FIRST, "蓝牙"}};
    // These buttons have three faces and not six, so the checked face is first + 2. For the USB
    // audio source that is 13067.
    for (const auto& s : sources) {
        t.push_back({s.first, kSourceW, kSourceH, SkinKind::Button, s.caption, kFace, kWhite});
        t.push_back(
            {s.first + 1, kSourceW, kSourceH, SkinKind::ButtonHover, s.caption, kFace, kWhite});
        t.push_back(
            {s.first + 2, kSourceW, kSourceH, SkinKind::ButtonChecked, s.caption, kOn, kWhite});
    }
    // The volume page's switches: three "off" faces, three "on" faces.
    const SkinKind switchKinds[3] = {SkinKind::Button, SkinKind::ButtonHover,
                                     SkinKind::ButtonPressed};
    // One pass adds a face to each block: i = 1 gives 13849 (off, hover) and 13852 (on, hover).
    // Only the normal "on" face has the checked shape; its hover and pressed faces differ from the
    // "off" ones by colour and caption.
    for (UINT i = 0; i < 3; ++i) {
        t.push_back(
            {IDB_VOLUME_SWITCH_OFF + i, kSwitchW, kSwitchH, switchKinds[i], "关", kFace, kWhite});
        t.push_back({IDB_VOLUME_SWITCH_ON + i, kSwitchW, kSwitchH,
                     i == 0 ? SkinKind::ButtonChecked : switchKinds[i], "开", kOn, kWhite});
    }
    return t;
}

// Headings painted into the backgrounds. The player's three use the x and width of the time fields
// in playerTemplate() and end 2 pixels above them: from kTimeY - 20, 18 high.
std::vector<SkinLabel> labels() {
    constexpr UINT kTop = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    std::vector<SkinLabel> l = {
        {IDB_PLAYER_BACK, 70, kTimeY - 20, 96, 18, "已播放", kWhite, 13, kTop},
        {IDB_PLAYER_BACK, 188, kTimeY - 20, 96, 18, "剩余", kWhite, 13, kTop},
        {IDB_PLAYER_BACK, 306, kTimeY - 20, 96, 18, "总时长", kWhite, 13, kTop},
    };
    // The name is centred over kColumnW, the width the controls below are centred on too. Rows
    // 0..7, the "In" inputs, are white; the microphones, AUX, playback and recording are gold.
    for (int row = 0; row < kVolumeRowCount; ++row)
        l.push_back({IDB_VOLUME_BACK, columnX(row), 6, kColumnW, 20, kRowNames[row],
                     row < 8 ? kWhite : kGold, 15, kTop});
    return l;
}

// ---- templates ----

DialogControl ownerDrawButton(UINT id, int x, int y, int cx, int cy) {
    // Painted by the owner window from the skins, hence the empty text.
    return {id, CtlClass::Button, "", x, y, cx, cy, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW};
}

DialogControl plainStatic(UINT id, int x, int y, int cx, int cy) {
    return {id, CtlClass::Static, "", x, y, cx, cy, WS_VISIBLE};
}

DialogTemplate playerTemplate() {
    DialogTemplate t{.id = IDD_MEET_PLAYER,
                     .style = WS_CHILD,
                     .cx = kPlayerW,
                     .cy = kPlayerH,
                     .units = DialogUnits::Pixels,
                     .controls = {}};
    // A reference into t, so each push_back below fills the template that is returned.
    auto& c = t.controls;
    c.push_back(ownerDrawButton(IDC_PLAYER_BADGE, 392, 4, 72, 24));
    c.push_back(ownerDrawButton(IDC_PLAYER_SOURCE_UDISK, 16, 42, kSourceW, kSourceH));
    c.push_back(ownerDrawButton(IDC_PLAYER_SOURCE_USB_AUDIO, 166, 42, kSourceW, kSourceH));
    c.push_back(ownerDrawButton(IDC_PLAYER_SOURCE_BLUETOOTH, 316, 42, kSourceW, kSourceH));
    c.push_back(plainStatic(IDC_PLAYER_TRACK, 16, 88, 440, 50));
    // Meters: playback on the left, recording on the right, each with its label below.
    c.push_back(plainStatic(IDC_PLAYER_PLAYBACK_LEFT, 20, 150, 14, 160));
    // Each pair of meters is centred over its label: the left pair spans x 20..52 and the label
    // 8..64, both around x 36. The meters end at y 310, 4 above the labels.
    c.push_back(plainStatic(IDC_PLAYER_PLAYBACK_RIGHT, 38, 150, 14, 160));
    c.push_back(plainStatic(IDC_PLAYER_RECORD_LEFT, 420, 150, 14, 160));
    c.push_back(plainStatic(IDC_PLAYER_RECORD_RIGHT, 438, 150, 14, 160));
    c.push_back(ownerDrawButton(IDC_PLAYER_PLAY_LABEL, 8, 314, kLabelW, kLabelH));
    c.push_back(ownerDrawButton(IDC_PLAYER_RECORD_LABEL, 408, 314, kLabelW, kLabelH));
    // Times and the position in the track, below the disc.
    c.push_back(plainStatic(IDC_PLAYER_ELAPSED, 70, kTimeY, 96, 24));
    c.push_back(plainStatic(IDC_PLAYER_REMAINING, 188, kTimeY, 96, 24));
    c.push_back(plainStatic(IDC_PLAYER_TOTAL, 306, kTimeY, 96, 24));
    // Runs from x 70 to 402, the full span of the three time fields above it.
    c.push_back({IDC_PLAYER_POSITION, CtlClass::Progress, "", 70, 292, 332, 10, WS_VISIBLE});
    // Transport: play mode, previous, play/pause, next, record.
    const UINT transport[5] = {IDC_PLAYER_MODE, IDC_PLAYER_PREVIOUS, IDC_PLAYER_PLAY,
                               IDC_PLAYER_NEXT, IDC_PLAYER_RECORD};
    // The array gives the order on screen, which is not the order of the ids. The step 68 is the
    // button width plus 12, so the five buttons cover x 72..400.
    for (int i = 0; i < 5; ++i)
        c.push_back(
            ownerDrawButton(transport[i], 72 + i * 68, kTransportY, kTransportW, kTransportH));
    return t;
}

DialogTemplate volumeTemplate() {
    DialogTemplate t{.id = IDD_MEET_VOLUME,
                     .style = WS_CHILD,
                     .cx = kVolumeW,
                     .cy = kVolumeH,
                     .units = DialogUnits::Pixels,
                     .controls = {}};
    auto& c = t.controls;
    // The id blocks 2501, 2514 and 2527 lie exactly kVolumeRowCount apart. A fourteenth row would
    // give its fader the id of the first edit, so the blocks have to be moved before the count
    // grows.
    for (int row = 0; row < kVolumeRowCount; ++row) {
        const int x = columnX(row);
        const UINT r = static_cast<UINT>(row);
        // Edit, fader and switch are all centred on x + 47, the middle of the column: the edit
        // covers x + 7..x + 87, the fader x + 27..x + 67.
        c.push_back({IDC_VOLUME_EDIT_FIRST + r, CtlClass::Edit, "", x + 7, 30, 80, 22,
                     WS_VISIBLE | WS_TABSTOP | ES_CENTER | ES_AUTOHSCROLL});
        // Style 0 leaves out WS_VISIBLE, so the spin starts hidden. It adjoins the edit's right
        // edge and fills the rest of the column pitch, 87 + 16 = 103.
        c.push_back({IDC_VOLUME_SPIN_FIRST + r, CtlClass::Spin, "", x + 87, 30, 16, 22, 0});
        // SS_NOTIFY is what lets a static control receive the mouse; without it, clicks on the
        // fader would pass through to the page.
        c.push_back({IDC_VOLUME_FADER_FIRST + r, CtlClass::Static, "", x + 27, kFaderY, kFaderW,
                     kFaderH, WS_VISIBLE | SS_NOTIFY});
    }
    // The switches belong to the AUX, playback and recording rows. They start at y 228, 4 below
    // the fader's end at 58 + 166 = 224.
    const struct {
        UINT id;
        int row;
    } switches[] = {{IDC_VOLUME_AUX_ON, 10}, {IDC_VOLUME_MUTE, 11}, {IDC_VOLUME_RECORD_ON, 12}};
    for (const auto& s : switches)
        c.push_back(ownerDrawButton(s.id, columnX(s.row) + 17, 228, kSwitchW, kSwitchH));
    return t;
}

// IDOK is the default button, so Enter confirms and Esc cancels in the usual dialog manner.
// ES_PASSWORD masks the input; the six-character rule appears here as prompt text, not as a limit
// set by the template.
DialogTemplate lockPasswordTemplate() {
    return {.id = IDD_LOCK_PASSWORD,
            .caption = "请输入锁定密码：",
            .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
            .cx = 180,
            .cy = 72,
            .fontFace = "Arial",
            .fontPoints = 9,
            .controls = {
                {IDC_LOCK_PASSWORD_PROMPT, CtlClass::Static, "请输入6位“锁定\"密码", 12, 10, 156,
                 10, WS_VISIBLE | SS_LEFT},
                {IDC_LOCK_PASSWORD_EDIT, CtlClass::Edit, "", 12, 24, 156, 14,
                 WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL},
                {IDOK, CtlClass::Button, "确定", 40, 48, 50, 14,
                 WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
                {IDCANCEL, CtlClass::Button, "取消", 100, 48, 50, 14,
                 WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
            }};
}

// The dialog holds two separate actions, applying the lock items and changing the password, so
// each has a button id of its own and there is no IDOK.
DialogTemplate lockSettingsTemplate() {
    constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
    constexpr DWORD kPassword = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL;
    DialogTemplate t{.id = IDD_MEET_LOCK,
                     .caption = "锁定",
                     .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
                     .cx = 300,
                     .cy = 196,
                     .fontFace = "Arial",
                     .fontPoints = 9,
                     .controls = {}};
    auto& c = t.controls;
    // The frame is added before the check boxes it surrounds. Item i sits in column i % 4 and row
    // i / 4, so item 5 is at x 86, y 38. The sixteen ids 2910..2925 stay below the group's 2930,
    // and the last row ends at y 84, inside the frame's bottom at 91.
    c.push_back({IDC_LOCK_ITEMS_GROUP, CtlClass::Button, "锁定项", 7, 7, 286, 84,
                 WS_VISIBLE | BS_GROUPBOX});
    // Four rows of four items; the texts come from LockItemNames.
    for (int i = 0; i < 16; ++i)
        c.push_back({IDC_LOCK_ITEM_FIRST + static_cast<UINT>(i), CtlClass::Button, "",
                     17 + (i % 4) * 69, 21 + (i / 4) * 17, 66, 12,
                     WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX});
    // A push button and not a check box, so it holds no checked state that would have to follow
    // the items.
    c.push_back({IDC_LOCK_SELECT_ALL, CtlClass::Button, "全选", 7, 98, 50, 14, kPush});
    c.push_back({IDC_LOCK_APPLY, CtlClass::Button, "锁定", 185, 98, 50, 14, kPush});
    c.push_back({IDCANCEL, CtlClass::Button, "取消", 243, 98, 50, 14, kPush});
    c.push_back({IDC_LOCK_PASSWORD_GROUP, CtlClass::Button, "修改锁定密码", 7, 122, 286, 66,
                 WS_VISIBLE | BS_GROUPBOX});
    // Labels sit 2 units lower than their edits, which centres their 10 units of height against
    // the edit's 14.
    c.push_back({IDC_LOCK_NEW_LABEL, CtlClass::Static, "6新密码", 17, 139, 40, 10, kLabel});
    c.push_back({IDC_LOCK_NEW_EDIT, CtlClass::Edit, "", 60, 137, 80, 14, kPassword});
    c.push_back({IDC_LOCK_CONFIRM_LABEL, CtlClass::Static, "确认密码", 152, 139, 40, 10, kLabel});
    c.push_back({IDC_LOCK_CONFIRM_EDIT, CtlClass::Edit, "", 196, 137, 80, 14, kPassword});
    c.push_back(
        {IDC_LOCK_RULE_LABEL, CtlClass::Static, "6位英文字母或数字", 17, 163, 120, 10, kLabel});
    c.push_back({IDC_LOCK_CHANGE, CtlClass::Button, "修改", 226, 161, 50, 14, kPush});
    return t;
}

}  // namespace

// Pictures come before the labels that refer to them by bitmap id; the four templates are
// independent of each other.
void RegisterMeetMediaResources() {
    const std::vector<SkinSpec> t = skins();
    RegisterSkinTable(t);
    const std::vector<SkinLabel> l = labels();
    RegisterSkinLabels(l);
    RegisterDialogTemplate(playerTemplate());
    RegisterDialogTemplate(volumeTemplate());
    RegisterDialogTemplate(lockPasswordTemplate());
    RegisterDialogTemplate(lockSettingsTemplate());
}
