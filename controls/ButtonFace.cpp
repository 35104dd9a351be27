/*
 * Turns a button's state into a bitmap id and its texts into positioned draw items.
 * ChooseButtonFace builds on ChooseButtonBitmap and adds the greyed fallback, while
 * LayoutButtonText works independently of both. Nothing is drawn or stored here, so equal inputs
 * give equal results.
 */
#include "controls/ButtonFace.h"

#include "platform/gdi/GdiTypes.h"

UINT ChooseButtonBitmap(const ButtonBitmaps& ids, const ButtonState& s) {
    if (!s.enabled) return s.checked ? ids.checkedDisabled : ids.uncheckedDisabled;
    if (s.checked) {
        if (!s.hovered) return ids.checkedNormal;
        return s.pressed ? ids.checkedPressed : ids.checkedHover;
    }
    if (!s.hovered) return ids.normal;
    return s.pressed ? ids.pressed : ids.hover;
}

ButtonFaceChoice ChooseButtonFace(const ButtonBitmaps& ids, const ButtonState& s) {
    const UINT id = ChooseButtonBitmap(ids, s);
    // Id 0 means that no picture is set. An enabled button passes it on unchanged, and only a
    // disabled one falls back to a normal picture.
    if (id != 0 || s.enabled) return {id, false};
    return {s.checked ? ids.checkedNormal : ids.normal, true};
}

std::vector<ButtonTextItem> LayoutButtonText(const ButtonTextSource& src, int width, int height) {
    std::vector<ButtonTextItem> out;
    // The label mode only counts with a text layout; the window text until own text is set.
    const bool twoLabels = src.ownText && src.textLayout != 0 && src.labelMode != 0;
    if (twoLabels) {
        // Both labels are required: if either is empty, neither is drawn.
        if (src.label1.IsEmpty() || src.label2.IsEmpty()) return out;
    }
    const CString single = src.ownText ? src.buttonText : src.windowText;
    if (!twoLabels && single.IsEmpty()) return out;

    // This layout uses the whole face and ignores offsetY and align.
    if (src.textLayout == 0) {
        out.push_back({single, CRect(0, 0, width, height),
                       DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS});
        return out;
    }
    if (!twoLabels) {
        // With a height of 60 and offsetY 0 the text box covers y 30 to 60, with one pixel left
        // free on each side.
        const int half = height / 2;
        out.push_back({single, CRect(CPoint(1, half + src.offsetY), CSize(width - 2, half)),
                       src.align | DT_VCENTER});
        return out;
    }
    // The two-label rectangles are fixed: they belong to the mode buttons' skin.
    out.push_back(
        {src.label1, CRect(CPoint(22, src.offsetY + 42), CSize(88, 34)), src.align | DT_VCENTER});
    // The second box starts where the first ends: with offsetY 0 they cover y 42 to 76 and 76 to
    // 110. offsetY moves both together.
    out.push_back(
        {src.label2, CRect(CPoint(22, src.offsetY + 76), CSize(88, 34)), src.align | DT_VCENTER});
    return out;
}
