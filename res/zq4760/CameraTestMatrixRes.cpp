// The camera test panel (dialog 1600 over bitmap 10600, button skins 10609..10612) and the
// video matrix panel (dialog 1300 over bitmap 10300, cell skins 10307 / 10311, save 10301..10306,
// delete 10313..10318).
//
// Both layouts were drawn in dialog units of their 9-point Arial at base units 7 x 15. They
// are converted here with those units, not with this machine's font metrics, so that the
// buttons sit inside the grid the test panel paints in pixels and the cells under the labels
// of the matrix background.
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/res/DialogTemplate.h"
#include "platform/res/SkinTable.h"
#include "platform/win/Styles.h"
#include "res/zq4760/CameraTestMatrixIds.h"
#include "res/zq4760/Resources.h"

namespace {

constexpr int dluX(int x) {
    return (x * 7 + 2) / 4;
}
constexpr int dluY(int y) {
    return (y * 15 + 4) / 8;
}

constexpr COLORREF kBack = RGB(28, 46, 74);
constexpr COLORREF kLabel = RGB(230, 236, 245);
constexpr COLORREF kLight = RGB(214, 224, 238);  // faces that carry the button's own black text
constexpr COLORREF kChecked = RGB(203, 96, 27);

constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW;
constexpr DWORD kText = WS_VISIBLE | SS_LEFT;

// Camera test panel: units are columns, positions rows (dialog units).
constexpr int kUnitX[8] = {28, 67, 106, 145, 184, 223, 262, 301};
constexpr int kPositionY[12] = {33, 52, 72, 92, 111, 131, 151, 170, 190, 209, 229, 249};
constexpr int kMicButtonW = 30, kMicButtonH = 18;

// Video matrix panel: the cells' columns (inputs 1..8) and the rows of outputs A and B.
constexpr int kInputX[8] = {68, 103, 139, 175, 211, 247, 283, 318};
constexpr int kRowAY = 42, kRowBY = 56;
constexpr int kCellW = 34, kCellH = 12;
constexpr int kCellSkinW = 49, kCellSkinH = 20;

const char* const kInputLabels[8] = {"IN 1", "IN 2", "IN 3", "IN 4",
                                     "IN 5", "IN 6", "IN 7", "IN 8"};

void addSextet(std::vector<SkinSpec>& t, UINT first, int width, int height, COLORREF face) {
    const SkinKind kinds[6] = {SkinKind::Button,        SkinKind::ButtonHover,
                               SkinKind::ButtonPressed, SkinKind::ButtonChecked,
                               SkinKind::ButtonChecked, SkinKind::ButtonPressed};
    for (UINT i = 0; i < 6; ++i)
        t.push_back({first + i, width, height, kinds[i], "", i < 3 ? face : kChecked, kLabel});
}

void registerSkins() {
    std::vector<SkinSpec> t = {
        {IDB_CAMERA_TEST_BACK, 633, 534, SkinKind::Background, "摄像机预置位及视频矩阵测试", kBack,
         kLabel},
        // One face per camera pair; the MIC text goes in the lower half, the cameras above.
        {IDB_MIC_NO_CAMERA, 60, 32, SkinKind::Button, "", RGB(70, 74, 82), kLabel},
        {IDB_MIC_CAMERA_A, 60, 32, SkinKind::Button, "", RGB(28, 92, 170), kLabel},
        {IDB_MIC_CAMERA_B, 60, 32, SkinKind::Button, "", RGB(150, 78, 20), kLabel},
        {IDB_MIC_CAMERA_AB, 60, 32, SkinKind::Button, "", RGB(118, 40, 130), kLabel},
        {IDB_VIDEO_MATRIX_BACK, 628, 185, SkinKind::Background, "视频矩阵设置", kBack, kLabel},
        {IDB_MATRIX_CELL_OFF, kCellSkinW, kCellSkinH, SkinKind::Button, "", RGB(62, 68, 80),
         kLabel},
        {IDB_MATRIX_CELL_ON, kCellSkinW, kCellSkinH, SkinKind::ButtonChecked, "", RGB(40, 170, 70),
         kLabel},
    };
    addSextet(t, IDB_MATRIX_SAVE_FIRST, 89, 32, kLight);
    addSextet(t, IDB_MATRIX_DELETE_FIRST, 89, 32, kLight);
    RegisterSkinTable(t);

    std::vector<SkinLabel> labels = {
        {IDB_MIC_CAMERA_A, 0, 1, 60, 15, "A", kLabel, 11},
        {IDB_MIC_CAMERA_B, 0, 1, 60, 15, "B", kLabel, 11},
        {IDB_MIC_CAMERA_AB, 0, 1, 60, 15, "A  B", kLabel, 11},
        {IDB_VIDEO_MATRIX_BACK, 20, dluY(kRowAY), 88, kCellSkinH, "OUTA", kLabel, 14,
         DT_RIGHT | DT_VCENTER | DT_SINGLELINE},
        {IDB_VIDEO_MATRIX_BACK, 20, dluY(kRowBY), 88, kCellSkinH, "OUTB", kLabel, 14,
         DT_RIGHT | DT_VCENTER | DT_SINGLELINE},
    };
    for (int n = 0; n < 8; ++n)
        labels.push_back({IDB_VIDEO_MATRIX_BACK, dluX(kInputX[n]) - 6, 52, kCellSkinW + 12, 22,
                          kInputLabels[n], kLabel, 14});
    RegisterSkinLabels(labels);
}

void registerCameraTestPanel() {
    std::vector<DialogControl> c = {
        {IDC_CAMERA_TEST_CAPTION, CtlClass::Static, "摄像机预置位及视频矩阵测试", 10, 4, 600, 30,
         kText},
    };
    for (UINT i = 0; i < 96; ++i) {
        c.push_back({IDC_MIC_BUTTON_FIRST + i, CtlClass::Button, "", dluX(kUnitX[i / 12]),
                     dluY(kPositionY[i % 12]), dluX(kMicButtonW), dluY(kMicButtonH), kButton});
    }
    RegisterDialogTemplate({
        .id = IDD_CAMERA_TEST,
        .style = WS_CHILD,
        .cx = dluX(369),
        .cy = dluY(316),
        .fontFace = "Arial",
        .fontPoints = 9,
        .units = DialogUnits::Pixels,
        .controls = c,
    });
}

void registerVideoMatrixPanel() {
    std::vector<DialogControl> c;
    // The template's numeric fields, combo box, caption and labels: kept, never shown.
    for (UINT f = 0; f < 3; ++f) {
        const int x = 460 + static_cast<int>(f) * 50;
        c.push_back({IDC_MATRIX_FIELD_FIRST + 2 * f, CtlClass::Edit, "", x, 4, 36, 20,
                     WS_VISIBLE | WS_BORDER});
        c.push_back({IDC_MATRIX_FIELD_FIRST + 2 * f + 1, CtlClass::Spin, "", x + 36, 4, 12, 20,
                     WS_VISIBLE | UDS_ARROWKEYS});
    }
    c.push_back({IDC_MATRIX_CAPTION, CtlClass::Static, "视频矩阵设置", 10, 4, 200, 24, kText});
    const char* const outputs[4] = {"OUTA", "OUTB", "", ""};
    for (int l = 0; l < 12; ++l) {
        const bool input = l < 8;
        c.push_back({IDC_MATRIX_LABEL_FIRST + static_cast<UINT>(l), CtlClass::Static,
                     input ? kInputLabels[l] : outputs[l - 8], input ? dluX(kInputX[l]) : 20,
                     input ? 54 : dluY(kRowAY) + 26 * (l - 8), 49, 18, kText});
    }
    for (UINT n = 0; n < 8; ++n) {
        for (UINT k = 0; k < 4; ++k) {
            // Outputs 1 and 3 follow 0 and 2 unseen.
            const bool shown = k % 2 == 0;
            c.push_back({IDC_MATRIX_CELL_FIRST + 4 * n + k, CtlClass::Button, "", dluX(kInputX[n]),
                         dluY(k < 2 ? kRowAY : kRowBY), dluX(kCellW), dluY(kCellH),
                         shown ? kButton : static_cast<DWORD>(WS_TABSTOP | BS_OWNERDRAW)});
        }
    }
    c.push_back({IDC_MATRIX_COMBO, CtlClass::ComboBox, "", 460, 30, 120, 120,
                 WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL});
    c.push_back({IDC_MATRIX_SAVE, CtlClass::Button, "保存", dluX(160), dluY(81), dluX(52), dluY(16),
                 kButton});
    c.push_back({IDC_MATRIX_DELETE, CtlClass::Button, "删除", dluX(226), dluY(81), dluX(52),
                 dluY(16), kButton});
    RegisterDialogTemplate({
        .id = IDD_VIDEO_MATRIX,
        .style = WS_CHILD,
        .cx = dluX(438),
        .cy = dluY(212),
        .fontFace = "Arial",
        .fontPoints = 9,
        .units = DialogUnits::Pixels,
        .controls = c,
    });
}

}  // namespace

void RegisterCameraTestMatrixResources() {
    registerSkins();
    registerCameraTestPanel();
    registerVideoMatrixPanel();
}
