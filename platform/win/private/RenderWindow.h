// The window's picture as a Qt image (tests read pixels from it).
#pragma once

#include <QImage>

class CWnd;
QImage renderWindowImage(CWnd* wnd);
