/*
 * Settles cell colours, Tab order and scroll distance by plain calculation, each function
 * returning its answer for the caller to apply. None of them keeps state or touches the list.
 */
#include "controls/ListEditRules.h"

ListColourResult ResolveListCellColours(const ListCellColours* cell, const ListCellColours* column,
                                        const ListCellColours& defaults) {
    ListCellColours chosen;
    if (cell) chosen = *cell;
    // A cell with one colour set keeps the column out altogether, even for its unset colour.
    if (chosen.background == CLR_NONE_SET && chosen.text == CLR_NONE_SET && column)
        chosen = *column;
    ListColourResult out;
    out.background = chosen.background != CLR_NONE_SET ? chosen.background : defaults.background;
    out.text = chosen.text != CLR_NONE_SET ? chosen.text : defaults.text;
    out.changed = out.background != CLR_NONE_SET || out.text != CLR_NONE_SET;
    return out;
}

ListTabStep NextListTabCell(ListCell from, int items, int columns, bool backward) {
    ListTabStep step;
    const bool outside =
        from.item < 0 || from.subItem < 0 || from.item >= items || from.subItem >= columns;
    ListCell c = from;
    if (outside) {
        // An empty list also lands here; the bounds test below then reports inside as false.
        c = backward ? ListCell{items - 1, columns - 1} : ListCell{0, 0};
    } else if (!backward) {
        if (++c.subItem >= columns) {
            ++c.item;
            c.subItem = 0;
        }
    } else {
        if (--c.subItem < 0) {
            --c.item;
            c.subItem = columns - 1;
        }
    }
    step.cell = c;
    step.inside = c.item >= 0 && c.item < items && c.subItem >= 0 && c.subItem < columns;
    return step;
}

ListScroll ListScrollToShow(int left, int right, int clientWidth) {
    ListScroll s;
    if (right > clientWidth) {
        // A cell wider than the client is aligned at its left edge so that its start stays
        // visible. Otherwise 150..350 in a width of 300 scrolls by 50.
        s.first = (right - left > clientWidth) ? left : right - clientWidth;
        left -= s.first;
    }
    if (left < 0) s.second = left;
    return s;
}
