// The decisions behind a skinned button's face: which bitmap a state shows and where its text
// goes. CXPButton only loads, copies and draws what these return.
#pragma once

#include <vector>

#include "platform/sys/CString.h"
#include "platform/sys/Types.h"

struct ButtonBitmaps {
    UINT normal = 0;
    UINT hover = 0;
    UINT pressed = 0;
    UINT checkedNormal = 0;
    UINT checkedHover = 0;
    UINT checkedPressed = 0;
    UINT uncheckedDisabled = 0;
    UINT checkedDisabled = 0;
};

struct ButtonState {
    bool checked = false;
    bool hovered = false;
    bool pressed = false;
    bool enabled = true;
};

// A press without hover shows the normal bitmap; a disabled button shows its disabled bitmap
// whatever the mouse does.
UINT ChooseButtonBitmap(const ButtonBitmaps& ids, const ButtonState& state);

// The picture a face is drawn from: a disabled button without a disabled picture keeps the
// normal picture of its checked state, greyed, so it neither vanishes nor changes size.
struct ButtonFaceChoice {
    UINT id = 0;
    bool greyed = false;
};
ButtonFaceChoice ChooseButtonFace(const ButtonBitmaps& ids, const ButtonState& state);

struct ButtonTextSource {
    bool ownText = false;  // SetButtonText, SetLabel1 or SetLabel2 was called
    int textLayout = 0;    // 0: one text centred on the whole face
    int labelMode = 0;     // with a text layout: 0 one text in the lower half, 1 two labels
    int offsetY = 0;
    UINT align = 0x1;  // DT_CENTER
    CString windowText;
    CString buttonText;
    CString label1;
    CString label2;
};

struct ButtonTextItem {
    CString text;
    CRect rect;
    UINT format = 0;
};

// The texts to draw on a face of the given client size; empty when nothing is drawn.
std::vector<ButtonTextItem> LayoutButtonText(const ButtonTextSource& src, int width, int height);
