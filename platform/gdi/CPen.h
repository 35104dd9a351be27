// A pen: style (PS_SOLID, PS_DASH, PS_DOT, PS_NULL; PS_GEOMETRIC with end cap and join
// flags), width in pixels (0 and 1 both draw one pixel) and colour.
#pragma once

#include "platform/gdi/CGdiObject.h"

struct PenData;

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF colour);
    CPen(int style, int width, const LOGBRUSH* brush);
    ~CPen() override;

    BOOL CreatePen(int style, int width, COLORREF colour);
    BOOL CreatePen(int style, int width, const LOGBRUSH* brush);
    BOOL CreateStockObject(int object);
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }

    std::shared_ptr<PenData> data() const { return m_data; }  // layer internal

protected:
    void release() override;

private:
    std::shared_ptr<PenData> m_data;
};
