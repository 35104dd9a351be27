/*
 * Picks the item a closed combo face shows and computes its arrow's corners, with no window
 * involved.
 */
#include "controls/ComboFace.h"

int ComboFaceItem(int currentSelection, int itemCount) {
    if (currentSelection < 0 || currentSelection >= itemCount) return -1;
    return currentSelection;
}

std::array<POINT, 3> ComboArrow(int clientRight, int size, int rightMargin, int top) {
    const int x = clientRight - size - rightMargin;
    const int y = top;
    // Size 9 puts the tip 4 across and 5 down.
    return {POINT{x, y}, POINT{x + size, y}, POINT{x + size / 2, y + size / 2 + 1}};
}
