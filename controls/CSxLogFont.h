// A LOGFONT from a point size in tenths, a weight, italics and a face name; the rest is zero
// but stroke precisions and proof quality. For CFont::CreatePointFontIndirect.
#pragma once

#include "platform/gdi/GdiTypes.h"

struct CSxLogFont : public LOGFONT {
    CSxLogFont(LONG pointSizeTenths, LONG weight = FW_NORMAL, BYTE italic = FALSE,
               const char* faceName = "Arial");
};
