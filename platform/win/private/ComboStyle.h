// The style the layer's combo boxes wear: the application's own, but for two things the
// templates were made for. The desktop style keeps a wide margin on the left of a closed box
// and a broad arrow button on the right, so a box laid out in dialog units for a dialog font
// leaves too little room for its text (four Chinese characters in a 37-unit box lost their
// last glyph): here the text starts just inside the frame and the arrow takes no more room
// than it draws. And some desktop styles open the list as a menu over the box, as tall as the
// screen and without a scroll bar: here it always drops as a list that scrolls.
#pragma once

class QStyle;

// One style for every combo box, made on first use and kept for the run.
QStyle* comboStyle();
