// The segmented level meter: a vertical column of lamps, lit from the bottom. Types 0 to 5
// take the device's raw levels; type 6 (25 lamps, the top six in warning colours) is lit by
// its owner with SetLitCount.
#pragma once

#include <array>

#include "controls/LampLayout.h"
#include "platform/win/CStatic.h"

class CSignalLamp : public CStatic {
public:
    CSignalLamp();
    ~CSignalLamp() override;

    // Lays the segments out over the current client area (call once the window exists).
    void SetType(int type);
    void SetLevel(int level);   // 0..255
    void SetLitCount(int lit);  // draws at once
    void Clear() { SetLitCount(0); }
    int GetSegmentCount() const { return m_segments; }
    int GetLitCount() const { return m_lit; }

    void OnPaint() override;

private:
    void drawSegments();

    CRect m_client;
    std::array<RectF, kLampMaxSegments> m_rects{};
    std::array<Color, kLampMaxSegments> m_colours;
    int m_segments = 8;
    int m_lit = 0;
    int m_type = 0;
};
