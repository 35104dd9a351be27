// Renders a window with its children as they would appear on screen (the paint steps run into
// an image), for tests and for saving a picture. Hidden children are left out.
#pragma once

#include "platform/gdi/CBitmap.h"
#include "platform/sys/CString.h"
#include "platform/win/CWnd.h"

BOOL RenderWindowToBitmap(CWnd* wnd, CBitmap& bitmap);
BOOL RenderWindowToPng(CWnd* wnd, const CString& path);
