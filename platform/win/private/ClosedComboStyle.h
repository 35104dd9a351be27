// The style the layer's combo boxes wear: the application's own, except for the closed box's
// inner margins. The desktop style keeps a wide margin on the left and a broad arrow button on
// the right, so a box laid out in dialog units for a dialog font leaves too little room for
// its text (four Chinese characters in a 37-unit box lost their last glyph). Here the text
// starts just inside the frame and the arrow takes no more room than it draws.
#pragma once

class QStyle;

// One style for every combo box, made on first use and kept for the run.
QStyle* closedComboStyle();
