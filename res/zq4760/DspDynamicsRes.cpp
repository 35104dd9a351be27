// The templates and pictures of the DSP editor's dynamics, gate, delay and polarity editors:
// AGC (3900) and compressor (4600) with their transfer plots, noise gate (3300), delays (3400,
// 4100) and polarities (3500, 4200). Laid out in pixels at the sizes the editor window places
// them at; the backgrounds carry the labels and units of the fields.
#include "res/zq4760/Resources.h"

#include <vector>

#include "platform/res/DialogTemplate.h"
#include "platform/res/SkinTable.h"
#include "platform/win/Styles.h"

namespace {

constexpr COLORREF kPanel = RGB(52, 60, 74);
constexpr COLORREF kText = RGB(255, 255, 255);
constexpr COLORREF kLabel = RGB(230, 230, 230);
constexpr COLORREF kUnit = RGB(170, 190, 210);
constexpr COLORREF kOff = RGB(70, 76, 90);
constexpr COLORREF kOn = RGB(40, 170, 80);
constexpr COLORREF kInverted = RGB(203, 96, 27);
constexpr COLORREF kNormal = RGB(46, 84, 140);
constexpr COLORREF kActive = RGB(255, 190, 0);
constexpr COLORREF kPassing = RGB(30, 150, 60);
constexpr COLORREF kBlocking = RGB(190, 40, 40);

constexpr UINT kLeft = 0x24;  // DT_LEFT | DT_VCENTER | DT_SINGLELINE

// ---- the AGC and compressor editors (442 x 283) ----

// Field rows: label, field, spin and unit; row k at y = kRowTop + kRowStep * k.
constexpr int kRowTop = 36, kRowStep = 32, kRowH = 20;
constexpr int kLabelX = 4, kLabelW = 52;
constexpr int kFieldX = 56, kFieldW = 44;
constexpr int kSpinX = 100, kSpinW = 14;
constexpr int kUnitX = 116, kUnitW = 26;
// Meters, the on/off button with the indicator, the plot.
constexpr int kMeterTop = 36, kMeterH = 196, kMeterW = 12;
constexpr int kInMeterX = 146, kOutMeterX = 164;
constexpr int kButtonX = 10, kButtonY = 204, kButtonW = 64, kButtonH = 26;
constexpr int kLampX = 84, kLampY = 209, kLampSize = 16;
constexpr int kPlotX = 186, kPlotY = 26, kPlotSize = 250;

int rowY(int k) {
    return kRowTop + kRowStep * k;
}

struct Row {
    UINT field;  // offset from the template id; the spin is 5 further on
    int row;
    const char* label;
    const char* unit;
};

constexpr Row kAgcRows[] = {
    {1, 0, "阈值", "dBu"},    {2, 1, "目标电平", "dBu"}, {3, 2, "压缩比", ""},
    {4, 3, "响应时间", "ms"}, {5, 4, "释放时间", "ms"},
};
constexpr Row kCompRows[] = {
    {1, 0, "阈值", "dBu"},
    {3, 1, "压缩比", ""},
    {4, 2, "响应时间", "ms"},
    {5, 3, "释放时间", "ms"},
};

DialogTemplate dynamicsTemplate(UINT id, const Row* rows, int count) {
    DialogTemplate t{.id = id,
                     .style = WS_CHILD,
                     .cx = 442,
                     .cy = 283,
                     .units = DialogUnits::Pixels,
                     .controls = {}};
    for (int k = 0; k < count; ++k) {
        const Row& r = rows[k];
        const int y = rowY(r.row);
        t.controls.push_back({id + r.field, CtlClass::Edit, "", kFieldX, y, kFieldW, kRowH,
                              WS_VISIBLE | WS_TABSTOP | ES_CENTER});
        t.controls.push_back(
            {id + r.field + 5, CtlClass::Spin, "", kSpinX, y, kSpinW, kRowH, UDS_ARROWKEYS});
    }
    t.controls.push_back({id + 11, CtlClass::Static, "", kPlotX, kPlotY, kPlotSize, kPlotSize,
                          WS_VISIBLE | SS_NOTIFY});
    t.controls.push_back({id + 12, CtlClass::Button, "", kButtonX, kButtonY, kButtonW, kButtonH,
                          WS_VISIBLE | BS_OWNERDRAW});
    t.controls.push_back(
        {id + 13, CtlClass::Static, "", kInMeterX, kMeterTop, kMeterW, kMeterH, WS_VISIBLE});
    t.controls.push_back(
        {id + 14, CtlClass::Static, "", kOutMeterX, kMeterTop, kMeterW, kMeterH, WS_VISIBLE});
    t.controls.push_back({id + 15, CtlClass::Static, "", kLampX, kLampY, kLampSize, kLampSize,
                          WS_VISIBLE | SS_BITMAP});
    return t;
}

void dynamicsLabels(std::vector<SkinLabel>& l, UINT background, const Row* rows, int count) {
    for (int k = 0; k < count; ++k) {
        const Row& r = rows[k];
        const int y = rowY(r.row);
        l.push_back({background, kLabelX, y, kLabelW, kRowH, r.label, kLabel, 12, kLeft});
        if (*r.unit) l.push_back({background, kUnitX, y, kUnitW, kRowH, r.unit, kUnit, 12, kLeft});
    }
    // Centred under their meters.
    const int under = kMeterTop + kMeterH + 2;
    l.push_back({background, kInMeterX - 6, under, kMeterW + 12, 16, "In", kLabel, 11});
    l.push_back({background, kOutMeterX - 6, under, kMeterW + 12, 16, "Out", kLabel, 11});
    l.push_back(
        {background, kLampX + kLampSize + 4, kLampY - 2, 40, 20, "激活", kLabel, 12, kLeft});
}

// ---- the small editors (126 px wide) ----

// Gate: the threshold row, the on/off button and the state picture.
constexpr int kGateRowY = 28;
constexpr int kGateButtonY = 62;
// Delay: three rows (ms, m, ft) just under the title, a pixel apart, and the button under
// them clear of the panel's bottom edge.
constexpr int kDelayRowY[3] = {23, 43, 63};
constexpr int kDelayButtonY = 84;

DialogTemplate smallTemplate(UINT id, int cy) {
    return {.id = id,
            .style = WS_CHILD,
            .cx = 126,
            .cy = cy,
            .units = DialogUnits::Pixels,
            .controls = {}};
}

DialogTemplate gateTemplate() {
    DialogTemplate t = smallTemplate(3300, 96);
    t.controls = {
        {3301, CtlClass::Static, "", 72, kGateButtonY + 2, 46, 22, WS_VISIBLE | SS_BITMAP},
        {3302, CtlClass::Edit, "", 40, kGateRowY, 48, 20, WS_VISIBLE | WS_TABSTOP | ES_CENTER},
        {3303, CtlClass::Spin, "", 88, kGateRowY, 12, 20, UDS_ARROWKEYS},
        {3304, CtlClass::Button, "", 8, kGateButtonY, 56, 26, WS_VISIBLE | BS_OWNERDRAW},
    };
    return t;
}

DialogTemplate delayTemplate(UINT id) {
    DialogTemplate t = smallTemplate(id, 107);
    for (UINT f = 0; f < 3; ++f) {
        const int y = kDelayRowY[f];
        t.controls.push_back(
            {id + 1 + f, CtlClass::Edit, "", 10, y, 72, 19, WS_VISIBLE | WS_TABSTOP | ES_CENTER});
        t.controls.push_back({id + 4 + f, CtlClass::Spin, "", 82, y, 12, 19, UDS_ARROWKEYS});
    }
    t.controls.push_back(
        {id + 7, CtlClass::Button, "", 10, kDelayButtonY, 56, 19, WS_VISIBLE | BS_OWNERDRAW});
    return t;
}

DialogTemplate polarityTemplate(UINT id) {
    DialogTemplate t = smallTemplate(id, 74);
    t.controls.push_back({id + 1, CtlClass::Button, "", 23, 28, 80, 32, WS_VISIBLE | BS_OWNERDRAW});
    return t;
}

// ---- pictures ----

// Six faces: normal, hover, pressed with the unchecked face and caption, then the same three
// checked.
void faces(std::vector<SkinSpec>& t, const UINT ids[6], int w, int h, const char* caption,
           COLORREF face, const char* checkedCaption, COLORREF checkedFace) {
    const SkinKind unchecked[3] = {SkinKind::Button, SkinKind::ButtonHover,
                                   SkinKind::ButtonPressed};
    const SkinKind checked[3] = {SkinKind::ButtonChecked, SkinKind::ButtonHover,
                                 SkinKind::ButtonPressed};
    for (int k = 0; k < 3; ++k) {
        t.push_back({ids[k], w, h, unchecked[k], caption, face, kText});
        t.push_back({ids[k + 3], w, h, checked[k], checkedCaption, checkedFace, kText});
    }
}

std::vector<SkinSpec> skins() {
    std::vector<SkinSpec> t;
    const struct {
        UINT id;
        int w, h;
        const char* caption;
    } backgrounds[] = {
        {14400, 126, 96, "噪声门"},    {14500, 126, 107, "延时"}, {14600, 126, 74, "极性"},
        {14900, 442, 283, "自动增益"}, {15500, 126, 107, "延时"}, {15600, 126, 74, "极性"},
        {15900, 442, 283, "压缩器"},
    };
    for (const auto& b : backgrounds)
        t.push_back({b.id, b.w, b.h, SkinKind::Panel, b.caption, kPanel, kText});

    // On/off buttons, in the order normal, hover, pressed, checked normal, hover, pressed.
    const UINT gate[6] = {14406, 14407, 14408, 14403, 14404, 14405};
    const UINT inDelay[6] = {14504, 14505, 14506, 14501, 14502, 14503};
    const UINT outDelay[6] = {15504, 15505, 15506, 15501, 15502, 15503};
    const UINT agc[6] = {14904, 14905, 14906, 14901, 14902, 14903};
    const UINT comp[6] = {15904, 15905, 15906, 15901, 15902, 15903};
    faces(t, gate, 56, 26, "开启", kOff, "开启", kOn);
    faces(t, inDelay, 56, 19, "开启", kOff, "开启", kOn);
    faces(t, outDelay, 56, 19, "开启", kOff, "开启", kOn);
    faces(t, agc, kButtonW, kButtonH, "开启", kOff, "开启", kOn);
    faces(t, comp, kButtonW, kButtonH, "开启", kOff, "开启", kOn);
    // Polarity: checked while inverted.
    const UINT inPolarity[6] = {14601, 14602, 14603, 14604, 14605, 14606};
    const UINT outPolarity[6] = {15601, 15602, 15603, 15604, 15605, 15606};
    faces(t, inPolarity, 80, 32, "正相", kNormal, "反相", kInverted);
    faces(t, outPolarity, 80, 32, "正相", kNormal, "反相", kInverted);

    // The active indicator (lit, unlit) and the gate's state (passing, blocking).
    t.push_back({14908, kLampSize, kLampSize, SkinKind::LampOn, "", kActive, kText});
    t.push_back({14909, kLampSize, kLampSize, SkinKind::LampOff, "", kActive, kText});
    t.push_back({14401, 46, 22, SkinKind::Picture, "通过", kPassing, kText});
    t.push_back({14402, 46, 22, SkinKind::Picture, "阻断", kBlocking, kText});
    return t;
}

std::vector<SkinLabel> labels() {
    std::vector<SkinLabel> l;
    dynamicsLabels(l, 14900, kAgcRows, 5);
    dynamicsLabels(l, 15900, kCompRows, 4);
    l.push_back({14400, 6, kGateRowY, 32, 20, "阈值", kLabel, 12, kLeft});
    l.push_back({14400, 92, kGateRowY, 28, 20, "dB", kUnit, 12, kLeft});
    for (UINT background : {14500u, 15500u}) {
        const char* units[3] = {"ms", "m", "ft"};
        for (int f = 0; f < 3; ++f)
            l.push_back({background, 86, kDelayRowY[f], 34, 19, units[f], kUnit, 12, kLeft});
    }
    return l;
}

}  // namespace

void RegisterDspDynamicsResources() {
    const std::vector<SkinSpec> t = skins();
    RegisterSkinTable(t);
    const std::vector<SkinLabel> l = labels();
    RegisterSkinLabels(l);
    RegisterDialogTemplate(dynamicsTemplate(3900, kAgcRows, 5));
    RegisterDialogTemplate(dynamicsTemplate(4600, kCompRows, 4));
    RegisterDialogTemplate(gateTemplate());
    RegisterDialogTemplate(delayTemplate(3400));
    RegisterDialogTemplate(delayTemplate(4100));
    RegisterDialogTemplate(polarityTemplate(3500));
    RegisterDialogTemplate(polarityTemplate(4200));
}
