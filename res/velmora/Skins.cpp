// Velmora's pictures: the panel background carries the column headings (the rows' controls
// lie over it at the template's places), the connect button has three faces.
#include "res/velmora/Skins.h"

namespace {
// A light face: the rows' texts are black.
constexpr COLORREF kPanel = RGB(214, 228, 240);
constexpr COLORREF kHeading = RGB(20, 50, 90);
constexpr COLORREF kButtonText = RGB(255, 255, 255);
constexpr UINT kLeft = 0x24;  // DT_LEFT | DT_VCENTER | DT_SINGLELINE
}  // namespace

std::vector<SkinSpec> VelmoraSkinTable() {
    return {
        {129, 1279, 706, SkinKind::Background, "服务呼叫", kPanel, kHeading},
        {2310, 79, 45, SkinKind::Button, "", RGB(120, 120, 120), kButtonText},
        {2312, 79, 45, SkinKind::ButtonHover, "", RGB(40, 120, 200), kButtonText},
        {2313, 79, 45, SkinKind::ButtonChecked, "", RGB(30, 150, 60), kButtonText},
        {128, 32, 32, SkinKind::Icon, "服务", RGB(40, 110, 190), kButtonText},
        {132, 32, 32, SkinKind::HandCursor, "", 0, 0},
    };
}

std::vector<SkinLabel> VelmoraSkinLabels() {
    // Headings over the columns, in picture pixels (the picture is stretched over the client
    // area, about as wide as it): left-aligned with the row texts of the template's columns,
    // the last one over the delete buttons.
    return {
        {129, 57, 128, 200, 40, "话筒", kHeading, 24, kLeft},
        {129, 291, 128, 200, 40, "茶水", kHeading, 24, kLeft},
        {129, 527, 128, 200, 40, "笔纸", kHeading, 24, kLeft},
        {129, 773, 128, 200, 40, "其他", kHeading, 24, kLeft},
        {129, 1015, 128, 205, 40, "操作", kHeading, 24},
        {129, 980, 36, 120, 30, "设备地址", kHeading, 18},
    };
}

void RegisterVelmoraSkins() {
    const std::vector<SkinSpec> t = VelmoraSkinTable();
    const std::vector<SkinLabel> l = VelmoraSkinLabels();
    RegisterSkinTable(t);
    RegisterSkinLabels(l);
}
