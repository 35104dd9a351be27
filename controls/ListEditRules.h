// Decisions of the report list with in-place editors that need no window: which colours a
// cell is painted in, which cell Tab moves to, and how far to scroll to show a cell.
#pragma once

#include "platform/sys/Types.h"

struct ListCellColours {
    COLORREF background = CLR_NONE_SET;
    COLORREF text = CLR_NONE_SET;
};

struct ListColourResult {
    COLORREF background = CLR_NONE_SET;  // CLR_NONE_SET: leave the list's own colour
    COLORREF text = CLR_NONE_SET;
    bool changed = false;  // a colour was written (CDRF_NEWFONT)
};

// The first level (cell, then column) that sets either colour supplies both; an unset colour
// then falls back to the default, never to the next level. Null levels are missing records.
ListColourResult ResolveListCellColours(const ListCellColours* cell, const ListCellColours* column,
                                        const ListCellColours& defaults);

struct ListCell {
    int item = -1;
    int subItem = -1;
};

// One Tab step from `from` in a list of items x columns. Outside the list it starts at the
// first (forward) or the last (backward) cell. `inside` is false when the step left the rows.
struct ListTabStep {
    ListCell cell;
    bool inside = false;
};
ListTabStep NextListTabCell(ListCell from, int items, int columns, bool backward);

// Horizontal scroll amounts to bring a label rectangle into a client area of this width:
// first the right edge, then a negative left edge (applied one after the other).
struct ListScroll {
    int first = 0;
    int second = 0;
};
ListScroll ListScrollToShow(int left, int right, int clientWidth);
