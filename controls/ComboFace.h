// The closed face of the colour combo box: which item it names and where its arrow goes.
#pragma once

#include <array>

#include "platform/sys/Types.h"

// Index of the item record the face shows, or -1 for an empty face (no selection, or a
// selection beyond the item records).
int ComboFaceItem(int currentSelection, int itemCount);

// The drop-down triangle: (x, y), (x + s, y), (x + s/2, y + s/2 + 1) with x measured from the
// client's right edge.
std::array<POINT, 3> ComboArrow(int clientRight, int size, int rightMargin, int top);
