// Bitmap ids of ZQ4760 with the sizes the windows rely on (fixed where the design gives them,
// chosen to fit the layout elsewhere) and the captions the windows expect to find painted.
// Button states come in sixes: normal, hover, pressed, checked normal, checked hover, checked
// pressed.
#include "res/zq4760/Skins.h"

namespace {

constexpr COLORREF kFace = RGB(46, 84, 140);
constexpr COLORREF kChecked = RGB(203, 96, 27);  // the selected page's colour
constexpr COLORREF kText = RGB(255, 255, 255);
constexpr COLORREF kPage = RGB(32, 52, 82);

struct ButtonRow {
    UINT first;  // the normal face; the five other states follow
    const char* caption;
    int width;
    int height;
};

// The camera window: connect buttons, page buttons, the camera A pad, focus and zoom.
const ButtonRow kCameraButtons[] = {
    {10001, "USB", 90, 36},       {10007, "网络", 90, 36},        {10019, "视频矩阵", 120, 40},
    {10025, "图像设置", 120, 40}, {10031, "↖", 48, 48},           {10037, "↑", 48, 48},
    {10043, "↗", 48, 48},         {10049, "←", 48, 48},           {10055, "■", 48, 48},
    {10061, "→", 48, 48},         {10067, "↙", 48, 48},           {10073, "↓", 48, 48},
    {10079, "↘", 48, 48},         {10094, "保存预置位", 100, 30}, {10106, "近", 60, 40},
    {10112, "远", 60, 40},        {10118, "放大", 60, 40},        {10124, "缩小", 60, 40},
    {10130, "视频矩阵", 120, 40}, {10136, "摄像机测试", 120, 40}, {10142, "预置位", 120, 40},
    {10148, "程序管理", 120, 40}, {10154, "系统", 120, 40},
};

void addSextet(std::vector<SkinSpec>& out, const ButtonRow& b) {
    const SkinKind kinds[6] = {SkinKind::Button,        SkinKind::ButtonHover,
                               SkinKind::ButtonPressed, SkinKind::ButtonChecked,
                               SkinKind::ButtonChecked, SkinKind::ButtonPressed};
    for (UINT i = 0; i < 6; ++i) {
        out.push_back(
            {b.first + i, b.width, b.height, kinds[i], b.caption, i < 3 ? kFace : kChecked, kText});
    }
}

}  // namespace

std::vector<SkinSpec> Zq4760SkinTable() {
    std::vector<SkinSpec> t = {
        {14300, 1366, 768, SkinKind::Background, "DSP", kPage, kText},  // DSP editor
        {14301, 48, 28, SkinKind::Button, "关闭", kFace, kText},
        {14302, 48, 28, SkinKind::ButtonHover, "关闭", kFace, kText},
        {14303, 48, 28, SkinKind::Button, "程序", kFace, kText},
        {14304, 48, 28, SkinKind::ButtonHover, "程序", kFace, kText},
        {14305, 48, 28, SkinKind::Button, "管理", kFace, kText},
        {14306, 48, 28, SkinKind::ButtonHover, "管理", kFace, kText},
        {10000, 1366, 768, SkinKind::Background, "ZQ4760", kPage, kText},  // camera window
        {10100, 64, 64, SkinKind::Picture, "USB", RGB(90, 90, 90), kText},
        {10101, 64, 64, SkinKind::Picture, "485", RGB(90, 90, 90), kText},
        {10102, 64, 64, SkinKind::Picture, "WiFi", RGB(90, 90, 90), kText},
        {153, 32, 32, SkinKind::Icon, "ZQ", kFace, kText},
        {130, 32, 32, SkinKind::HandCursor, "", 0, 0},
    };
    for (const ButtonRow& b : kCameraButtons) addSextet(t, b);
    return t;
}

void RegisterZq4760Skins() {
    const std::vector<SkinSpec> t = Zq4760SkinTable();
    RegisterSkinTable(t);
}
