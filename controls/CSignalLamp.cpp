/*
 * Draws a column of lamps from rectangles computed in SetType, so a resized control needs SetType
 * again. SetLevel turns a level into a lit count, and both a new count and a repaint end in
 * drawSegments, which paints the whole column.
 */
#include "controls/CSignalLamp.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CPaintDC.h"

namespace {

const Color kGreen(250, 0, 200, 0);
const Color kRed(250, 250, 10, 0);
const Color kOrange(250, 255, 127, 39);
const Color kYellow(250, 250, 242, 0);
const Color kUnlit(250, 100, 100, 100);

}  // namespace

CSignalLamp::CSignalLamp() {
    m_colours.fill(kGreen);
}
CSignalLamp::~CSignalLamp() = default;

void CSignalLamp::SetType(int type) {
    m_type = type;
    m_segments = LampSegmentCount(type, m_segments);
    if (type == 6) {
        m_colours[23] = m_colours[24] = kRed;
        m_colours[21] = m_colours[22] = kOrange;
        m_colours[19] = m_colours[20] = kYellow;
    }
    GetClientRect(&m_client);
    const auto rects =
        LampLayoutSegments(m_client.Width(), m_client.bottom, m_client.Height(), m_segments);
    // Indexing m_rects is not bounds-checked, so the layout must return at most kLampMaxSegments
    // rectangles.
    for (size_t i = 0; i < rects.size(); ++i) m_rects[i] = rects[i];
}

void CSignalLamp::SetLevel(int level) {
    SetLitCount(LampLitFromLevel(m_type, level));
}

void CSignalLamp::SetLitCount(int lit) {
    m_lit = lit;
    drawSegments();
}

void CSignalLamp::drawSegments() {
    CDC* dc = GetDC();
    if (!dc) return;
    {
        // The Graphics object must be gone before its DC is released, hence the inner block.
        Graphics g(dc);
        g.SetSmoothingMode(SmoothingMode::AntiAlias);
        g.SetClip(static_cast<const RECT&>(m_client));
        for (int i = 0; i < m_segments && i < kLampMaxSegments; ++i) {
            // With m_lit 3, indices 0 to 2 are lit; a count of zero or less lights none.
            const bool lit = i < m_lit;
            g.FillRectangle(lit ? m_colours[i] : kUnlit, LampSegmentFill(m_rects[i], lit));
        }
    }
    ReleaseDC(dc);
}

void CSignalLamp::OnPaint() {
    CPaintDC dc(this);
    drawSegments();
}
