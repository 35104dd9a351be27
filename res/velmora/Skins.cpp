// Velmora's pictures: the panel background carries the column headings (the rows' controls
// lie over it at the template's places), the connect button has three faces.
#include "res/velmora/Skins.h"

namespace {
constexpr COLORREF kPanel = RGB(28, 60, 96);
constexpr COLORREF kHeading = RGB(255, 255, 255);
}  // namespace

std::vector<SkinSpec> VelmoraSkinTable() {
    return {
        {129, 1279, 706, SkinKind::Background, "服务呼叫", kPanel, kHeading},
        {2310, 79, 45, SkinKind::Button, "", RGB(120, 120, 120), kHeading},
        {2312, 79, 45, SkinKind::ButtonHover, "", RGB(40, 120, 200), kHeading},
        {2313, 79, 45, SkinKind::ButtonChecked, "", RGB(30, 150, 60), kHeading},
        {128, 32, 32, SkinKind::Icon, "服务", kPanel, kHeading},
        {132, 32, 32, SkinKind::HandCursor, "", 0, 0},
    };
}

std::vector<SkinLabel> VelmoraSkinLabels() {
    // Headings over the four columns (template x of each column, rows from y 131 DLU).
    return {
        {129, 60, 150, 200, 40, "话筒", kHeading, 24},
        {129, 290, 150, 200, 40, "茶水", kHeading, 24},
        {129, 525, 150, 200, 40, "笔纸", kHeading, 24},
        {129, 770, 150, 200, 40, "其他", kHeading, 24},
        {129, 1010, 150, 200, 40, "操作", kHeading, 24},
        {129, 980, 40, 120, 30, "设备地址", kHeading, 18},
    };
}

void RegisterVelmoraSkins() {
    const std::vector<SkinSpec> t = VelmoraSkinTable();
    const std::vector<SkinLabel> l = VelmoraSkinLabels();
    RegisterSkinTable(t);
    RegisterSkinLabels(l);
}
