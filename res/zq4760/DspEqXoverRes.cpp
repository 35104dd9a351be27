// The EQ editors (dialogs 3600, 4300) and the high/low-pass and crossover editors (3800,
// 4500): their templates, laid out in dialog units of the Arial 9-point font (7/4 pixel per
// unit both ways), and the pictures of their bitmap ids. The backgrounds carry the row and
// column labels and the units; a fader's channel carries its scale left of the thumb's track.
// Registered after the editor window's resources, whose block-editor shells these replace.
#include <vector>

#include "platform/res/DialogTemplate.h"
#include "platform/res/SkinTable.h"
#include "platform/win/Styles.h"
#include "res/zq4760/Resources.h"

namespace {

constexpr COLORREF kFace = RGB(46, 84, 140);
constexpr COLORREF kOn = RGB(203, 96, 27);
constexpr COLORREF kText = RGB(255, 255, 255);
constexpr COLORREF kPanel = RGB(52, 60, 74);
constexpr COLORREF kTrack = RGB(30, 30, 36);
constexpr COLORREF kThumb = RGB(210, 210, 215);
constexpr COLORREF kLabel = RGB(230, 230, 230);
constexpr COLORREF kUnit = RGB(170, 190, 215);

constexpr UINT kLeft = 0x24;   // DT_LEFT | DT_VCENTER | DT_SINGLELINE
constexpr UINT kRight = 0x26;  // DT_RIGHT | DT_VCENTER | DT_SINGLELINE

// Left edges of the seven band columns, 30 units wide.
constexpr int kBandX[7] = {36, 68, 100, 133, 166, 198, 231};
// Sizes in pixels of what the templates place.
constexpr int kFaderW = 44, kFaderH = 96, kThumbH = 10;
constexpr int kFaderMargin = 25;  // the editors' left margin of the thumb
constexpr int kBandOnW = 52, kBandOnH = 21;
constexpr int kEqOnW = 45, kEqOnH = 24;

const char* const kBandNames[7] = {"1", "2", "3", "4", "5", "6", "7"};

// A skinned button's six faces: normal, hover, pressed, then the three checked ones.
void buttonFaces(std::vector<SkinSpec>& t, UINT first, int w, int h, const char* caption) {
    const SkinKind kinds[6] = {SkinKind::Button,        SkinKind::ButtonHover,
                               SkinKind::ButtonPressed, SkinKind::ButtonChecked,
                               SkinKind::ButtonHover,   SkinKind::ButtonPressed};
    for (UINT k = 0; k < 6; ++k)
        t.push_back({first + k, w, h, kinds[k], caption, k < 3 ? kFace : kOn, kText});
}

std::vector<SkinSpec> skins() {
    std::vector<SkinSpec> t;
    // EQ: backgrounds of both twins, the band-on faces (shared by the twins), EQ-on, faders.
    t.push_back({14700, 462, 283, SkinKind::Panel, "", kPanel, kText});
    t.push_back({15700, 462, 283, SkinKind::Panel, "", kPanel, kText});
    for (UINT b = 0; b < 7; ++b) buttonFaces(t, 14701 + 6 * b, kBandOnW, kBandOnH, kBandNames[b]);
    buttonFaces(t, 14743, kEqOnW, kEqOnH, "EQ");
    for (UINT fader : {14749u, 15749u}) {
        t.push_back({fader, kFaderW, kFaderH, SkinKind::SliderChannel, "", kTrack, kLabel});
        t.push_back({fader + 1, kFaderW - kFaderMargin, kThumbH, SkinKind::SliderThumb, "", kThumb,
                     kTrack});
        t.push_back({fader + 2, kFaderW - kFaderMargin, kThumbH, SkinKind::SliderThumbActive, "",
                     kThumb, kTrack});
    }
    // High/low-pass and crossover backgrounds, their titles at the top.
    t.push_back({14800, 146, 283, SkinKind::Panel, "高低通", kPanel, kText});
    t.push_back({15800, 146, 283, SkinKind::Panel, "分频器", kPanel, kText});
    return t;
}

// Pixels of a dialog-unit coordinate.
constexpr int px(int dlu) {
    return dlu * 7 / 4;
}

std::vector<SkinLabel> labels() {
    std::vector<SkinLabel> l;
    for (UINT bg : {14700u, 15700u}) {
        // Row names with their units, left of the band columns.
        const struct {
            int y;
            const char* text;
        } rows[] = {{3, "类型"}, {16, "频率 Hz"}, {27, "Q值"}, {39, "带宽 oct"}, {50, "增益 dB"}};
        for (const auto& r : rows)
            l.push_back({bg, 4, px(r.y), px(35) - 6, px(10), r.text, kLabel, 12, kLeft});
        // The faders' scale, beside the first fader.
        l.push_back({bg, 4, px(65), px(35) - 6, 14, "+20dB", kUnit, 11, kRight});
        l.push_back({bg, 4, px(65) + kFaderH / 2 - 7, px(35) - 6, 14, "0dB", kUnit, 11, kRight});
        l.push_back({bg, 4, px(65) + kFaderH - 14, px(35) - 6, 14, "-20dB", kUnit, 11, kRight});
        l.push_back({bg, 4, px(136), px(35) - 4, 16, "频段", kLabel, 12, kLeft});
    }
    // Side headings and row names of the high/low-pass and crossover editors.
    const struct {
        UINT bg;
        int y;
        const char* text;
    } xover[] = {
        {14800, 44, "斜率"}, {14800, 79, "频率 Hz"},  {15800, 40, "类型"},
        {15800, 77, "斜率"}, {15800, 112, "频率 Hz"},
    };
    for (const auto& r : xover) l.push_back({r.bg, px(7), px(r.y), px(70), 16, r.text, kUnit, 12});
    for (UINT bg : {14800u, 15800u}) {
        l.push_back({bg, px(7), px(bg == 14800 ? 30 : 26), px(35), 18, "高通", kLabel, 13});
        l.push_back({bg, px(43), px(bg == 14800 ? 30 : 26), px(37), 18, "低通", kLabel, 13});
    }
    return l;
}

constexpr DWORD kChild = WS_CHILD;
constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kSkinned = WS_VISIBLE | BS_OWNERDRAW;
constexpr DWORD kList = WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL;

// An EQ editor: per band, type list, frequency, Q (or the shelf slope list in its place),
// bandwidth, gain, fader and band-on button; the EQ-on button bottom left. Each field's
// spin lies at its right; the Q and bandwidth spins show on a peaking band.
DialogTemplate eqTemplate(UINT id) {
    DialogTemplate d{.id = id, .style = kChild, .cx = 264, .cy = 162, .controls = {}};
    auto add = [&](UINT offset, int b, CtlClass cls, int x, int y, int cx, int cy, DWORD style) {
        d.controls.push_back({id + offset + static_cast<UINT>(b), cls, "", x, y, cx, cy, style});
    };
    for (int b = 0; b < 7; ++b) {
        const int x = kBandX[b];
        add(1, b, CtlClass::ComboBox, x, 3, 30, 60, WS_VISIBLE | kList);
        add(8, b, CtlClass::Edit, x, 16, 30, 10, kTab | ES_CENTER);
        add(36, b, CtlClass::Edit, x, 27, 20, 10, kTab | ES_CENTER);
        add(29, b, CtlClass::ComboBox, x, 27, 30, 40, kList);
        add(22, b, CtlClass::Edit, x, 39, 20, 10, kTab | ES_CENTER);
        add(15, b, CtlClass::Edit, x, 50, 30, 10, kTab | ES_CENTER);
        add(43, b, CtlClass::Spin, x + 20, 16, 10, 10, UDS_ARROWKEYS);
        add(64, b, CtlClass::Spin, x + 20, 27, 10, 10, WS_VISIBLE | UDS_ARROWKEYS);
        add(57, b, CtlClass::Spin, x + 20, 39, 10, 10, UDS_ARROWKEYS);
        add(50, b, CtlClass::Spin, x + 20, 50, 10, 10, UDS_ARROWKEYS);
        add(71, b, CtlClass::Static, x + 2, 65, 25, 55, WS_VISIBLE | SS_NOTIFY);
        add(78, b, CtlClass::Button, x, 134, 30, 12, kSkinned);
    }
    add(85, 0, CtlClass::Button, 8, 122, 26, 14, kSkinned);
    return d;
}

// A crossover editor: the high-pass column at x 7, the low-pass column at x 43, each as wide
// as the template leaves it; rows at the given y (family lists first on the output editor).
// ids: family lists (if any), slope lists, frequency fields, their spins, high-pass first.
DialogTemplate xoverTemplate(UINT id, UINT firstList, bool families, int familyY, int slopeY,
                             int freqY) {
    DialogTemplate d{.id = id, .style = kChild, .cx = 83, .cy = 162, .controls = {}};
    UINT next = firstList;
    const int colX[2] = {7, 43}, colW[2] = {35, 37};
    auto row = [&](CtlClass cls, int y, int cy, DWORD style) {
        for (int s = 0; s < 2; ++s)
            d.controls.push_back({next++, cls, "", colX[s], y, colW[s], cy, style});
    };
    if (families) row(CtlClass::ComboBox, familyY, 50, WS_VISIBLE | kList);
    row(CtlClass::ComboBox, slopeY, 90, WS_VISIBLE | kList);
    row(CtlClass::Edit, freqY, 10, kTab | ES_CENTER);
    for (int s = 0; s < 2; ++s)
        d.controls.push_back(
            {next++, CtlClass::Spin, "", colX[s] + colW[s] - 10, freqY, 10, 10, UDS_ARROWKEYS});
    return d;
}

}  // namespace

void RegisterDspEqResources() {
    const std::vector<SkinSpec> t = skins();
    RegisterSkinTable(t);
    const std::vector<SkinLabel> l = labels();
    RegisterSkinLabels(l);
    RegisterDialogTemplate(eqTemplate(3600));
    RegisterDialogTemplate(eqTemplate(4300));
    RegisterDialogTemplate(xoverTemplate(3800, 3801, false, 0, 55, 90));
    RegisterDialogTemplate(xoverTemplate(4500, 4501, true, 51, 88, 123));
}
