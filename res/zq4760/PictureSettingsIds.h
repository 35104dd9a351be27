// The camera picture settings as data: the container (dialog 8000) with its five page buttons,
// the five pages (dialogs 8100..8500) and their skins 23000..23008. A page is a list of panels
// and a panel a list of rows, each row a label with the controls behind it; both the dialog
// templates and the page windows are built from these tables. Positions are dialog units.
#pragma once

#include <span>

#include "platform/sys/Types.h"

constexpr UINT IDD_VIDEO_SETTINGS_MAIN = 8000;
constexpr UINT IDD_VIDEO_SETTINGS_COLOR = 8100;
constexpr UINT IDD_VIDEO_SETTINGS_IMAGE = 8200;
constexpr UINT IDD_VIDEO_SETTINGS_EXPOSURE = 8300;
constexpr UINT IDD_VIDEO_SETTINGS_DENOISE = 8400;
constexpr UINT IDD_VIDEO_SETTINGS_STYLE = 8500;

// Page buttons 8001..8005 show pages 0..4.
constexpr UINT IDC_VS_PAGE_FIRST = 8001;
constexpr int kPictureSettingsPageCount = 5;

enum : UINT {
    IDB_VS_BACKGROUND = 23000,       // the container, 536 x 255
    IDB_VS_PAGE_BUTTON = 23001,      // 80 x 30
    IDB_VS_PAGE_BUTTON_ON = 23002,   // the checked page button
    IDB_VS_PAGE_BACKGROUND = 23003,  // every page, 440 x 220
    IDB_VS_SLIDER_CHANNEL = 23004,   // 170 x 23
    IDB_VS_SLIDER_ACTIVE = 23005,
    IDB_VS_SLIDER_THUMB = 23006,
    IDB_VS_TOGGLE = 23007,  // two-state button, 60 x 25
    IDB_VS_TOGGLE_ON = 23008,
};

// The white-balance mode lists of the Color page's four panels.
enum : UINT {
    IDC_VS_WB_MODE_AUTO = 8149,
    IDC_VS_WB_MODE_MANUAL = 8151,
    IDC_VS_WB_MODE_ONEPUSH = 8153,
    IDC_VS_WB_MODE_VAR = 8155,
};

// The item lists of the pages' lists (the texts: PictureItemTexts).
enum class PictureItems {
    WbModes,
    Saturation,
    AwbSensitivity,
    ColorTemp,
    Gamma,
    DrcLevels,
    ExposureModes,
    BrightModes,
    Flicker,
    Shutter,
    Iris,
    Nr2d,
    Nr3d,
    HotPixel,
    Styles,
};

enum class PictureRowKind {
    List,    // a list
    Slider,  // a slider at `control`, its numeric field at control + 1, its spin at control + 2
    Toggle,  // a two-state button
};

struct PictureRow {
    UINT label = 0;
    const char* text = "";
    PictureRowKind kind = PictureRowKind::List;
    UINT control = 0;
    PictureItems items = PictureItems::WbModes;  // of a list
    const char* buttonText = "";                 // of a two-state button
    int y = 0;                                   // the label's top
    int column = 0;                              // 1: the Image page's second column
    int labelWidth = 0;                          // 0: the page's label width
    UINT extraButton = 0;  // a two-state button beside the list ("adjust"), at extraX
    int extraX = 0;
};

// x of the label, list or slider, numeric field and spin columns; two label and control
// columns for the Image page.
struct PicturePanel {
    int labelX[2];
    int controlX[2];
    int fieldX;
    int spinX;
    std::span<const PictureRow> rows;
};

struct PicturePage {
    UINT id;
    int cx;  // template size
    int cy;
    int labelWidth;
    std::span<const PicturePanel> panels;
};

namespace picture_rows {

constexpr PictureRow list(UINT label, const char* text, UINT control, PictureItems items, int y,
                          int column = 0) {
    PictureRow r;
    r.label = label;
    r.text = text;
    r.kind = PictureRowKind::List;
    r.control = control;
    r.items = items;
    r.y = y;
    r.column = column;
    return r;
}

constexpr PictureRow slider(UINT label, const char* text, UINT control, int y) {
    PictureRow r;
    r.label = label;
    r.text = text;
    r.kind = PictureRowKind::Slider;
    r.control = control;
    r.y = y;
    return r;
}

constexpr PictureRow toggle(UINT label, const char* text, UINT control, const char* buttonText,
                            int y, int column = 0, int labelWidth = 0) {
    PictureRow r;
    r.label = label;
    r.text = text;
    r.kind = PictureRowKind::Toggle;
    r.control = control;
    r.buttonText = buttonText;
    r.y = y;
    r.column = column;
    r.labelWidth = labelWidth;
    return r;
}

constexpr PictureRow withButton(PictureRow r, UINT button, const char* text, int x) {
    r.extraButton = button;
    r.buttonText = text;
    r.extraX = x;
    return r;
}

using enum PictureItems;

// Color page: one panel per white-balance mode.
inline constexpr PictureRow kColorAuto[] = {
    list(8148, "WB Mode", 8149, WbModes, 11),
    slider(8103, "RG Tuning", 8104, 28),
    slider(8107, "BG Tuning", 8108, 45),
    list(8111, "Saturation", 8112, Saturation, 62),
    slider(8113, "Hue", 8114, 79),
    list(8117, "AWB Sensitivity", 8118, AwbSensitivity, 96),
};
inline constexpr PictureRow kColorManual[] = {
    list(8150, "WB Mode", 8151, WbModes, 8), slider(8119, "RG Tuning", 8120, 25),
    slider(8123, "BG Tuning", 8124, 42),     list(8127, "Saturation", 8128, Saturation, 59),
    slider(8129, "Hue", 8130, 76),
};
inline constexpr PictureRow kColorOnePush[] = {
    withButton(list(8152, "WB Mode", 8153, WbModes, 161), 8133, "adjust", 134),
    list(8134, "Saturation", 8135, Saturation, 178),
    slider(8136, "Hue", 8137, 195),
};
inline constexpr PictureRow kColorVar[] = {
    list(8154, "WB Mode", 8155, WbModes, 142),
    list(8140, "Color Temp", 8141, ColorTemp, 159),
    list(8142, "Saturation", 8143, Saturation, 178),
    slider(8144, "Hue", 8145, 195),
};
inline constexpr PicturePanel kColorPanels[] = {
    {{22, 0}, {77, 0}, 177, 219, kColorAuto},
    {{266, 0}, {323, 0}, 423, 467, kColorManual},
    {{22, 0}, {77, 0}, 177, 219, kColorOnePush},
    {{266, 0}, {323, 0}, 423, 467, kColorVar},
};

inline constexpr PictureRow kImage[] = {
    slider(8201, "Bright", 8202, 5),         slider(8205, "Contrast", 8206, 21),
    slider(8209, "Sharpness", 8210, 36),     list(8213, "Gamma", 8214, Gamma, 51),
    list(8215, "DCI", 8216, DrcLevels, 67),  toggle(8217, "B&W Mode", 8218, "Color", 51, 1),
    toggle(8219, "Flip-H", 8220, "OFF", 85), toggle(8221, "Flip-V", 8222, "OFF", 85, 1),
    toggle(8223, "DZoom", 8224, "OFF", 102), toggle(8225, "Low-Light Mode", 8226, "OFF", 67, 1, 50),
};
inline constexpr PicturePanel kImagePanels[] = {{{18, 135}, {81, 194}, 182, 225, kImage}};

// Exposure page: one panel per exposure mode.
inline constexpr PictureRow kExposureAuto[] = {
    list(8356, "Mode", 8357, ExposureModes, 6), toggle(8303, "EV", 8304, "ON", 22),
    slider(8366, "EV Level", 8367, 38),         toggle(8306, "BLC", 8307, "OFF", 54),
    list(8308, "Flicker", 8309, Flicker, 70),   slider(8310, "G.Limit", 8311, 87),
    list(8314, "DRC", 8315, DrcLevels, 102),
};
inline constexpr PictureRow kExposureManual[] = {
    list(8358, "Mode", 8359, ExposureModes, 8), slider(8316, "Gain", 8317, 27),
    list(8320, "Shutter", 8321, Shutter, 46),   list(8322, "Iris", 8323, Iris, 65),
    list(8324, "DRC", 8325, DrcLevels, 84),
};
inline constexpr PictureRow kExposureSae[] = {
    list(8360, "Mode", 8361, ExposureModes, 7),
    slider(8326, "Gain", 8327, 26),
    list(8330, "Shutter", 8331, Shutter, 45),
    list(8332, "DRC", 8333, DrcLevels, 64),
};
inline constexpr PictureRow kExposureAae[] = {
    list(8362, "Mode", 8363, ExposureModes, 156), list(8334, "Flicker", 8335, Flicker, 174),
    slider(8336, "G.Limit", 8337, 192),           list(8340, "Iris", 8341, Iris, 210),
    list(8342, "DRC", 8343, DrcLevels, 228),
};
inline constexpr PictureRow kExposureBright[] = {
    list(8364, "Mode", 8365, BrightModes, 156), slider(8344, "Bright", 8345, 174),
    list(8348, "Flicker", 8349, Flicker, 192),  slider(8350, "G.Limit", 8351, 210),
    list(8354, "DRC", 8355, DrcLevels, 228),
};
inline constexpr PicturePanel kExposurePanels[] = {
    {{15, 0}, {72, 0}, 174, 213, kExposureAuto},
    {{284, 0}, {342, 0}, 445, 478, kExposureManual},
    {{576, 0}, {632, 0}, 733, 764, kExposureSae},
    {{16, 0}, {72, 0}, 174, 213, kExposureAae},
    {{268, 0}, {325, 0}, 426, 458, kExposureBright},
};

inline constexpr PictureRow kDenoise[] = {
    list(8401, "NR-2D", 8402, Nr2d, 12),
    list(8403, "NR-3D", 8404, Nr3d, 30),
    list(8405, "Dynamic Hot Pixel", 8406, HotPixel, 48),
};
inline constexpr PicturePanel kDenoisePanels[] = {{{18, 0}, {80, 0}, 0, 0, kDenoise}};

inline constexpr PictureRow kStyle[] = {list(8501, "Style", 8502, Styles, 13)};
inline constexpr PicturePanel kStylePanels[] = {{{20, 0}, {77, 0}, 0, 0, kStyle}};

}  // namespace picture_rows

// The five pages in page-index order.
inline constexpr PicturePage kPicturePages[kPictureSettingsPageCount] = {
    {IDD_VIDEO_SETTINGS_COLOR, 696, 303, 48, picture_rows::kColorPanels},
    {IDD_VIDEO_SETTINGS_IMAGE, 309, 176, 48, picture_rows::kImagePanels},
    {IDD_VIDEO_SETTINGS_EXPOSURE, 798, 311, 48, picture_rows::kExposurePanels},
    {IDD_VIDEO_SETTINGS_DENOISE, 309, 176, 57, picture_rows::kDenoisePanels},
    {IDD_VIDEO_SETTINGS_STYLE, 309, 176, 48, picture_rows::kStylePanels},
};

// Sizes of the controls (dialog units) and where they sit against their label's top.
namespace picture_layout {
constexpr int kLabelHeight = 8;
constexpr int kListWidth = 48, kListDrop = 100, kListDy = -2;
constexpr int kSliderSize = 11, kSliderDy = -3;
constexpr int kFieldWidth = 30, kFieldHeight = 12, kFieldDy = -2;
constexpr int kSpinWidth = 10, kSpinHeight = 14, kSpinDy = -3;
constexpr int kToggleWidth = 50, kToggleHeight = 14, kToggleDy = -3;
constexpr int kSmallToggleWidth = 32, kSmallToggleHeight = 12;  // "adjust"
}  // namespace picture_layout
