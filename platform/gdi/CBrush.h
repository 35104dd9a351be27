// A solid brush of one colour, or the hollow (null) brush that paints nothing. Its handle is
// what WM_CTLCOLOR handlers return; the caller reads it at once, so the brush only has to
// live until the next colour request.
#pragma once

#include "platform/gdi/CGdiObject.h"

struct BrushData;

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF colour);
    ~CBrush() override;

    BOOL CreateSolidBrush(COLORREF colour);
    BOOL CreateStockObject(int object);  // WHITE_BRUSH .. NULL_BRUSH
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }

    std::shared_ptr<BrushData> data() const { return m_data; }  // layer internal

protected:
    void release() override;

private:
    std::shared_ptr<BrushData> m_data;
};
