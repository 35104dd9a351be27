// Windows on an X11 display take the screen's default colormap.
#pragma once

class QWindow;

namespace screencolormap {

// Gives the window the screen's default colormap when it is drawn with the screen's default
// visual. Nothing on other displays, for other visuals, or when the X server says no.
void UseDefault(QWindow* window);

}  // namespace screencolormap
