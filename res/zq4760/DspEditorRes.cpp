// The DSP editor's resources: the templates of its window, channel strips, routing matrix,
// gain-matrix cells and block editors, and the drawn pictures of their bitmap ids. Sizes are
// those the windows are placed at; a button's picture has the size of its template rectangle
// (7/4 pixel per dialog unit both ways with the template font, Arial 9). The output strip's
// name field and source list, and the input strip's name field, are widened by 3 units so
// that a six-letter name and "OUT1" fit.
#include "res/zq4760/Resources.h"

#include <vector>

#include "platform/res/DialogTemplate.h"
#include "platform/res/SkinTable.h"
#include "platform/win/Styles.h"

namespace {

constexpr COLORREF kFace = RGB(46, 84, 140);
constexpr COLORREF kChecked = RGB(203, 96, 27);
constexpr COLORREF kText = RGB(255, 255, 255);
constexpr COLORREF kPage = RGB(32, 52, 82);
constexpr COLORREF kStrip = RGB(52, 60, 74);
constexpr COLORREF kStripSelected = RGB(96, 70, 40);
constexpr COLORREF kMuteOn = RGB(200, 40, 40);
constexpr COLORREF kRouteOn = RGB(40, 170, 80);
constexpr COLORREF kTrack = RGB(30, 30, 36);
constexpr COLORREF kThumb = RGB(210, 210, 215);
constexpr COLORREF kLabel = RGB(230, 230, 230);

const char* const kInputNames[8] = {"IN1", "IN2", "IN3", "IN4", "IN5", "IN6", "IN7", "IN8"};
const char* const kOutputNames[8] = {"OUT1", "OUT2", "OUT3", "OUT4",
                                     "OUT5", "OUT6", "OUT7", "OUT8"};
const char* const kInputLabels[8] = {"输入1", "输入2", "输入3", "输入4",
                                     "输入5", "输入6", "输入7", "输入8"};
const char* const kOutputLabels[8] = {"输出1", "输出2", "输出3", "输出4",
                                      "输出5", "输出6", "输出7", "输出8"};
const char* const kDigits[8] = {"1", "2", "3", "4", "5", "6", "7", "8"};

// The curve colours of the channels (as the DSP model draws them), shown by the checked curve
// toggles.
constexpr COLORREF kInputCurveColours[8] = {0xFFFF00, 0x7B12DF, 0xFA32FF, 0x00FFFF,
                                            0xC385E3, 0xFF8000, 0xF2D00D, 0xC8C880};
constexpr COLORREF kOutputCurveColours[8] = {0x0000FF, 0x80FF80, 0xC08080, 0xFF40FF,
                                             0xC0C000, 0x00A8C0, 0x0080FF, 0xFF0000};

void button(std::vector<SkinSpec>& t, UINT id, int w, int h, SkinKind kind, const char* caption,
            COLORREF face, COLORREF text = kText) {
    t.push_back({id, w, h, kind, caption, face, text});
}

// Normal, hover, pressed faces unchecked; the three checked faces follow.
void sextet(std::vector<SkinSpec>& t, UINT first, int w, int h, const char* caption, COLORREF face,
            COLORREF checkedFace) {
    button(t, first, w, h, SkinKind::Button, caption, face);
    button(t, first + 1, w, h, SkinKind::ButtonHover, caption, face);
    button(t, first + 2, w, h, SkinKind::ButtonPressed, caption, face);
    button(t, first + 3, w, h, SkinKind::ButtonChecked, caption, checkedFace);
    button(t, first + 4, w, h, SkinKind::ButtonHover, caption, checkedFace);
    button(t, first + 5, w, h, SkinKind::ButtonPressed, caption, checkedFace);
}

// The faces of one direction's strips. ids: select buttons from selectFirst (six per channel),
// mute checked/unchecked triples at muteFirst (checked first), curve toggle at curveFirst,
// its checked faces at curveFirst + 6 + n, + 16 + n, + 26 + n; fader and backgrounds.
struct StripSkins {
    UINT selectFirst;
    int selectW, selectH;
    const char* const* names;
    UINT muteFirst;
    int muteW, muteH;
    UINT curveFirst;
    const COLORREF* curveColours;
    UINT faderFirst;  // channel; thumb and active thumb follow
    int faderW, faderH;
    UINT background;  // unselected; selected follows
    int stripW, stripH;
};

void addStrips(std::vector<SkinSpec>& t, const StripSkins& s) {
    for (UINT n = 0; n < 8; ++n)
        sextet(t, s.selectFirst + 6 * n, s.selectW, s.selectH, s.names[n], kFace, kChecked);
    // Checked (muted) faces come first in the id order.
    button(t, s.muteFirst, s.muteW, s.muteH, SkinKind::ButtonChecked, "静音", kMuteOn);
    button(t, s.muteFirst + 1, s.muteW, s.muteH, SkinKind::ButtonHover, "静音", kMuteOn);
    button(t, s.muteFirst + 2, s.muteW, s.muteH, SkinKind::ButtonPressed, "静音", kMuteOn);
    button(t, s.muteFirst + 3, s.muteW, s.muteH, SkinKind::Button, "静音", kFace);
    button(t, s.muteFirst + 4, s.muteW, s.muteH, SkinKind::ButtonHover, "静音", kFace);
    button(t, s.muteFirst + 5, s.muteW, s.muteH, SkinKind::ButtonPressed, "静音", kFace);
    const int cw = 37, ch = 16;
    button(t, s.curveFirst, cw, ch, SkinKind::Button, "曲线", kFace);
    button(t, s.curveFirst + 1, cw, ch, SkinKind::ButtonHover, "曲线", kFace);
    button(t, s.curveFirst + 2, cw, ch, SkinKind::ButtonPressed, "曲线", kFace);
    for (UINT n = 0; n < 8; ++n) {
        const COLORREF c = s.curveColours[n];
        button(t, s.curveFirst + 6 + n, cw, ch, SkinKind::ButtonChecked, "曲线", kPage, c);
        button(t, s.curveFirst + 16 + n, cw, ch, SkinKind::ButtonHover, "曲线", kPage, c);
        button(t, s.curveFirst + 26 + n, cw, ch, SkinKind::ButtonPressed, "曲线", kPage, c);
    }
    t.push_back({s.faderFirst, s.faderW, s.faderH, SkinKind::SliderChannel, "", kTrack, kLabel});
    t.push_back({s.faderFirst + 1, s.faderW, 10, SkinKind::SliderThumb, "", kThumb, kTrack});
    t.push_back({s.faderFirst + 2, s.faderW, 10, SkinKind::SliderThumbActive, "", kThumb, kTrack});
    t.push_back({s.background, s.stripW, s.stripH, SkinKind::Panel, "", kStrip, kText});
    t.push_back({s.background + 1, s.stripW, s.stripH, SkinKind::Panel, "", kStripSelected, kText});
}

std::vector<SkinSpec> skins() {
    std::vector<SkinSpec> t;
    // The window: background and its four buttons (close twice, program selector, manager).
    t.push_back({14300, 1366, 768, SkinKind::Background, "", kPage, kText});
    button(t, 14301, 84, 36, SkinKind::Button, "关闭", kFace);
    button(t, 14302, 84, 36, SkinKind::ButtonHover, "关闭", kFace);
    button(t, 14303, 84, 36, SkinKind::Button, "程序选择", kFace);
    button(t, 14304, 84, 36, SkinKind::ButtonHover, "程序选择", kFace);
    button(t, 14305, 84, 36, SkinKind::Button, "程序管理", kFace);
    button(t, 14306, 84, 36, SkinKind::ButtonHover, "程序管理", kFace);

    addStrips(t, {13800, 44, 23, kInputNames, 13848, 37, 16, 13854, kInputCurveColours, 13903, 12,
                  64, 13910, 148, 75});
    addStrips(t, {15000, 47, 30, kOutputNames, 15048, 28, 40, 15054, kOutputCurveColours, 15103, 14,
                  80, 15100, 145, 127});

    // Routing matrix: background, gain-page button, the route buttons.
    t.push_back({16000, 321, 282, SkinKind::Panel, "", kStrip, kText});
    sextet(t, 16001, 245, 65, "增益矩阵", kFace, kChecked);
    sextet(t, 16007, 30, 19, "", RGB(70, 76, 90), kRouteOn);

    // Gain-matrix cells: 64 pictures, the on/off button and the fader.
    for (UINT k = 0; k < 64; ++k)
        t.push_back({16200 + k, 145, 75, SkinKind::Panel, "", kStrip, kText});
    sextet(t, 16264, 35, 31, "ON", RGB(70, 76, 90), kRouteOn);
    t.push_back({16270, 16, 62, SkinKind::SliderChannel, "", kTrack, kLabel});
    t.push_back({16271, 16, 10, SkinKind::SliderThumb, "", kThumb, kTrack});
    t.push_back({16272, 16, 10, SkinKind::SliderThumbActive, "", kThumb, kTrack});

    // Backgrounds of the block editors.
    const struct {
        UINT id;
        int w, h;
        const char* caption;
    } blocks[] = {
        {14400, 126, 96, "噪声门"},  {14500, 126, 107, "延时"},   {14600, 126, 74, "极性"},
        {14700, 462, 283, "均衡器"}, {14800, 146, 283, "高低通"}, {14900, 442, 283, "自动增益"},
        {15500, 126, 107, "延时"},   {15600, 126, 74, "极性"},    {15700, 462, 283, "均衡器"},
        {15800, 146, 283, "分频器"}, {15900, 442, 283, "压缩器"},
    };
    for (const auto& b : blocks)
        t.push_back({b.id, b.w, b.h, SkinKind::Panel, b.caption, kStrip, kText});
    return t;
}

std::vector<SkinLabel> labels() {
    std::vector<SkinLabel> l;
    // Routing matrix: one row per input, one column per output.
    const int rowY[8] = {87, 108, 129, 150, 170, 191, 212, 233};
    const int colX[8] = {51, 80, 112, 142, 171, 201, 231, 261};
    for (int n = 0; n < 8; ++n) {
        l.push_back({16000, 6, rowY[n], 42, 19, kInputNames[n], kLabel, 12, 0x24});
        l.push_back({16000, colX[n], 255, 30, 16, kDigits[n], kLabel, 12});
    }
    l.push_back({16000, 51, 268, 240, 14, "输出", kLabel, 12});
    // Gain-matrix cells: input above, output below, on the left of the controls.
    for (int o = 0; o < 8; ++o) {
        for (int i = 0; i < 8; ++i) {
            const UINT id = static_cast<UINT>(16200 + 8 * o + i);
            l.push_back({id, 6, 10, 66, 18, kInputLabels[i], kLabel, 14, 0x24});
            l.push_back({id, 6, 30, 66, 18, kOutputLabels[o], kLabel, 14, 0x24});
        }
    }
    return l;
}

constexpr DWORD kChild = WS_CHILD;
constexpr DWORD kVis = WS_VISIBLE;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kSkinned = WS_VISIBLE | BS_OWNERDRAW;

// A block editor's template: the place a later issue fills with its controls.
DialogTemplate blockTemplate(UINT id, int cx, int cy) {
    return {.id = id, .style = kChild, .cx = cx, .cy = cy, .controls = {}};
}

void registerTemplates() {
    RegisterDialogTemplate({.id = 3215,
                            .caption = "DSP",
                            .style = WS_POPUP | WS_CAPTION | WS_SYSMENU,
                            .cx = 758,
                            .cy = 410,
                            .controls = {
                                {3214, CtlClass::Static, "", 103, 11, 478, 162, SS_NOTIFY},
                                {4766, CtlClass::Button, "", 9, 361, 48, 21, kSkinned},
                                {4767, CtlClass::Button, "", 699, 4, 48, 21, kSkinned},
                                {4768, CtlClass::Button, "", 599, 4, 48, 21, kSkinned},
                                {4769, CtlClass::Button, "", 651, 4, 48, 21, kSkinned},
                            }});

    // Channel strips: one template per direction.
    RegisterDialogTemplate(
        {.id = 3100,
         .style = kChild,
         .cx = 214,
         .cy = 108,
         .controls = {
             {3101, CtlClass::Button, "", 5, 2, 25, 13, kSkinned},
             {3102, CtlClass::Button, "", 38, 16, 21, 9, kSkinned},
             {3103, CtlClass::Button, "", 38, 3, 21, 9, kSkinned},
             {3104, CtlClass::Static, "", 65, 3, 6, 9, kVis | SS_NOTIFY},
             {3105, CtlClass::Static, "", 72, 4, 8, 31, kVis},
             {3106, CtlClass::Edit, "", 38, 29, 22, 8, kTab | ES_CENTER},
             {3107, CtlClass::Spin, "", 57, 46, 10, 10, UDS_ARROWKEYS},
             {3108, CtlClass::Edit, "", 6, 18, 29, 8, kTab | ES_CENTER},
             {3109, CtlClass::ComboBox, "", 6, 26, 26, 101, kTab | CBS_DROPDOWNLIST | WS_VSCROLL},
         }});
    RegisterDialogTemplate(
        {.id = 4000,
         .style = kChild,
         .cx = 214,
         .cy = 108,
         .controls = {
             {4001, CtlClass::Button, "", 5, 4, 27, 17, kSkinned},
             {4002, CtlClass::Button, "", 50, 6, 21, 9, kSkinned},
             {4003, CtlClass::Button, "", 5, 32, 16, 23, kSkinned},
             {4004, CtlClass::Static, "", 58, 22, 6, 9, kVis | SS_NOTIFY},
             {4005, CtlClass::Static, "", 68, 22, 8, 33, kVis},
             {4006, CtlClass::Edit, "", 26, 54, 23, 8, kTab | ES_CENTER},
             {4007, CtlClass::Spin, "", 120, 72, 10, 10, UDS_ARROWKEYS},
             {4008, CtlClass::Edit, "", 26, 30, 31, 10, kTab | ES_CENTER},
             {4009, CtlClass::ComboBox, "", 26, 42, 31, 101, kTab | CBS_DROPDOWN | WS_VSCROLL},
         }});

    // Routing matrix: the gain-page button and 64 route buttons, one column per output.
    DialogTemplate matrix{.id = 4700, .style = kChild, .cx = 309, .cy = 208, .controls = {}};
    matrix.controls.push_back({4701, CtlClass::Button, "", 28, 8, 140, 37, kSkinned});
    const int colX[8] = {29, 46, 64, 81, 98, 115, 132, 149};
    const int rowY[8] = {50, 62, 74, 86, 97, 109, 121, 133};
    for (int o = 0; o < 8; ++o)
        for (int i = 0; i < 8; ++i)
            matrix.controls.push_back({static_cast<UINT>(4702 + 8 * o + i), CtlClass::Button, "",
                                       colX[o], rowY[i], 17, 11, kSkinned});
    RegisterDialogTemplate(matrix);

    RegisterDialogTemplate({.id = 4800,
                            .style = kChild,
                            .cx = 135,
                            .cy = 92,
                            .controls = {
                                {4801, CtlClass::Button, "", 47, 4, 20, 18, kSkinned},
                                {4802, CtlClass::Edit, "", 41, 28, 25, 9, kTab | ES_CENTER},
                                {4803, CtlClass::Spin, "", 68, 29, 10, 14, UDS_ARROWKEYS},
                                {4804, CtlClass::Static, "", 70, 4, 20, 20, kVis | SS_NOTIFY},
                            }});

    // Block editors (input: gate, delay, polarity, EQ, high/low-pass, AGC; output: delay,
    // polarity, EQ, crossover, compressor).
    for (const DialogTemplate& b : {
             blockTemplate(3300, 72, 55),
             blockTemplate(3400, 72, 61),
             blockTemplate(3500, 72, 42),
             blockTemplate(3600, 264, 162),
             blockTemplate(3800, 83, 162),
             blockTemplate(3900, 253, 162),
             blockTemplate(4100, 72, 61),
             blockTemplate(4200, 72, 42),
             blockTemplate(4300, 264, 162),
             blockTemplate(4500, 83, 162),
             blockTemplate(4600, 253, 162),
         })
        RegisterDialogTemplate(b);
}

}  // namespace

void RegisterDspEditorResources() {
    const std::vector<SkinSpec> t = skins();
    RegisterSkinTable(t);
    const std::vector<SkinLabel> l = labels();
    RegisterSkinLabels(l);
    registerTemplates();
}
