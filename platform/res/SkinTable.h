// Skin tables: what each bitmap id looks like when no artwork exists. A program registers its
// table (res/<program>/) at start-up; the skin painter draws an id on first use. A PNG file
// named "<id>.png" in the resource folder (Resources.h) replaces the drawn picture.
//
// Each entry gives the size in pixels, the kind (which shapes are drawn), a caption painted
// into the picture, and two colours: the face and the caption colour. Every state of a button
// is its own entry, so each state's colours are the table's choice. Labels add further texts
// to a picture (the headings a page background carries).
#pragma once

#include <span>

#include "platform/sys/Types.h"

enum class SkinKind {
    Background,      // page or window background: gradient face, caption as a title band
    Panel,           // flat face with a frame, caption centred at the top
    Button,          // raised button face, caption centred
    ButtonHover,     // as Button, lit
    ButtonPressed,   // sunken, caption moved down one pixel
    ButtonChecked,   // latched-on face with an inner glow
    ButtonDisabled,  // flat, caption greyed
    SliderChannel,   // fader track along the longer side, with ticks
    SliderThumb,     // fader knob with grip lines
    SliderThumbActive,
    LampOn,
    LampOff,
    Icon,       // rounded square with the caption's first characters
    Picture,    // filled rectangle with the caption centred
    HandCursor  // not a picture: the pointing-hand cursor
};

struct SkinSpec {
    UINT id = 0;
    int width = 0;
    int height = 0;
    SkinKind kind = SkinKind::Picture;
    const char* caption = "";
    COLORREF face = RGB(200, 200, 200);
    COLORREF text = RGB(0, 0, 0);
};

// A further text painted into a picture: rectangle, colour, pixel height, DrawText flags.
struct SkinLabel {
    UINT id = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    const char* text = "";
    COLORREF colour = RGB(0, 0, 0);
    int fontPx = 14;
    UINT align = 0x25;  // DT_CENTER | DT_VCENTER | DT_SINGLELINE
};

// Entries are copied; a later entry with the same id replaces an earlier one.
void RegisterSkinTable(std::span<const SkinSpec> skins);
void RegisterSkinLabels(std::span<const SkinLabel> labels);
// Null when the id has no entry.
const SkinSpec* FindSkin(UINT id);
// Forgets every table (tests).
void ClearSkinTables();
