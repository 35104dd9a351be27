// The camera picture settings: the container (dialog 8000), its five pages built from their
// row tables (PictureSettingsIds.h) and the skins 23000..23008.
#include <vector>

#include "platform/res/DialogTemplate.h"
#include "platform/res/SkinTable.h"
#include "platform/win/Styles.h"
#include "res/zq4760/PictureSettingsIds.h"
#include "res/zq4760/Resources.h"

namespace {

using namespace picture_layout;

constexpr COLORREF kPanelFace = RGB(226, 233, 243);
constexpr COLORREF kPageFace = RGB(240, 244, 250);
constexpr COLORREF kButtonFace = RGB(214, 224, 238);
constexpr COLORREF kButtonOn = RGB(250, 228, 206);
constexpr COLORREF kToggleFace = RGB(84, 110, 150);  // under the button's white text
constexpr COLORREF kToggleOn = RGB(203, 96, 27);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kTrack = RGB(120, 132, 150);
constexpr COLORREF kThumb = RGB(236, 236, 236);

// Faces that stand in for each other share one size, so a change of state leaves a control's
// extent alone: 80 x 30 for both page buttons, 170 x 23 for both slider channels and 60 x 25 for
// both two-state faces.
void registerSkins() {
    const SkinSpec skins[] = {
        {IDB_VS_BACKGROUND, 536, 255, SkinKind::Background, "", kPanelFace, kBlack},
        {IDB_VS_PAGE_BUTTON, 80, 30, SkinKind::Button, "", kButtonFace, kBlack},
        {IDB_VS_PAGE_BUTTON_ON, 80, 30, SkinKind::ButtonChecked, "", kButtonOn, kBlack},
        {IDB_VS_PAGE_BACKGROUND, 440, 220, SkinKind::Background, "", kPageFace, kBlack},
        {IDB_VS_SLIDER_CHANNEL, 170, 23, SkinKind::SliderChannel, "", kTrack, kBlack},
        {IDB_VS_SLIDER_ACTIVE, 170, 23, SkinKind::SliderChannel, "", RGB(60, 120, 200), kBlack},
        {IDB_VS_SLIDER_THUMB, 12, 23, SkinKind::SliderThumb, "", kThumb, RGB(60, 60, 60)},
        {IDB_VS_TOGGLE, 60, 25, SkinKind::Button, "", kToggleFace, kBlack},
        {IDB_VS_TOGGLE_ON, 60, 25, SkinKind::ButtonChecked, "", kToggleOn, kBlack},
    };
    RegisterSkinTable(skins);
}

void registerContainer() {
    std::vector<DialogControl> c;
    // Entry k captions button 8001 + k, so the order must match kPicturePages. A surplus caption
    // fails to compile, but a missing one leaves a null pointer in the array.
    const char* const captions[kPictureSettingsPageCount] = {"色彩", "图像", "曝光", "降噪",
                                                             "风格"};
    for (int k = 0; k < kPictureSettingsPageCount; ++k) {
        // A step of 47 with a width of 44 leaves 3 units between buttons. Button 4 gets id 8005
        // and spans x 225 to 269, inside the container's 317.
        c.push_back({IDC_VS_PAGE_FIRST + static_cast<UINT>(k), CtlClass::Button, captions[k],
                     37 + 47 * k, 2, 44, 18, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW});
    }
    RegisterDialogTemplate({
        .id = IDD_VIDEO_SETTINGS_MAIN,
        .style = WS_CHILD,
        .cx = 317,
        .cy = 220,
        .fontFace = "Arial",
        .fontPoints = 9,
        .controls = c,
    });
}

// One row's controls in template order: the label, then the list, slider row or button.
void addRow(std::vector<DialogControl>& c, const PicturePage& page, const PicturePanel& panel,
            const PictureRow& row) {
    // The column indexes two-element arrays, so it must be 0 or 1. Column 1 holds real positions
    // only in the Image panel; elsewhere it is 0, which would put the control at the left edge.
    const int labelX = panel.labelX[row.column];
    const int x = panel.controlX[row.column];
    const int y = row.y;
    // A non-zero width in the row overrides the page's: "Low-Light Mode" gets 50 where the other
    // Image labels get 48. SS_NOPREFIX keeps the ampersand of "B&W Mode" from becoming an
    // underline.
    c.push_back({row.label, CtlClass::Static, row.text, labelX, y,
                 row.labelWidth ? row.labelWidth : page.labelWidth, kLabelHeight,
                 WS_VISIBLE | SS_LEFT | SS_NOPREFIX});
    switch (row.kind) {
        case PictureRowKind::List:
            // A combo box's template height includes its opened list, so kListDrop sets the room
            // for the items, not the height of the closed field.
            c.push_back({row.control, CtlClass::ComboBox, "", x, y + kListDy, kListWidth, kListDrop,
                         WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST});
            if (row.extraButton) {
                c.push_back({row.extraButton, CtlClass::Button, row.buttonText, row.extraX,
                             y + kToggleDy, kSmallToggleWidth, kSmallToggleHeight,
                             WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW});
            }
            break;
        case PictureRowKind::Slider:
            // A static control reports clicks to its parent only with SS_NOTIFY.
            c.push_back({row.control, CtlClass::Static, "", x, y + kSliderDy, kSliderSize,
                         kSliderSize, WS_VISIBLE | SS_NOTIFY | SS_BLACKFRAME});
            c.push_back({row.control + 1, CtlClass::Edit, "", panel.fieldX, y + kFieldDy,
                         kFieldWidth, kFieldHeight,
                         WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL});
            // No buddy style is set, so the template itself does not link the spin to its field.
            // For "RG Tuning" at y 28, slider 8104 sits at y 25, field 8105 at 26 and spin 8106 at
            // 25; the next label starts at 8107.
            c.push_back({row.control + 2, CtlClass::Spin, "", panel.spinX, y + kSpinDy, kSpinWidth,
                         kSpinHeight, WS_VISIBLE | UDS_ARROWKEYS});
            break;
        case PictureRowKind::Toggle:
            c.push_back({row.control, CtlClass::Button, row.buttonText, x, y + kToggleDy,
                         kToggleWidth, kToggleHeight, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW});
            break;
    }
}

void registerPage(const PicturePage& page) {
    std::vector<DialogControl> c;
    // The panels are flattened into one list of visible controls. Nothing in the template records
    // which panel a control came from, so ids must be unique across the whole page.
    for (const PicturePanel& panel : page.panels)
        for (const PictureRow& row : panel.rows) addRow(c, page, panel, row);
    RegisterDialogTemplate({
        .id = page.id,
        .style = WS_CHILD,
        .cx = page.cx,
        .cy = page.cy,
        .fontFace = "Arial",
        .fontPoints = 9,
        .controls = c,
    });
}

}  // namespace

void RegisterPictureSettingsResources() {
    registerSkins();
    registerContainer();
    for (const PicturePage& page : kPicturePages) registerPage(page);
}
