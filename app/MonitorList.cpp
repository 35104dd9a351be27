/*
 * Keeps a copy of the monitor rectangles that Count and GetRect fill on demand through fill().
 */
#include "app/MonitorList.h"

#include "platform/win/Monitors.h"

MonitorList g_MonitorList;

void MonitorList::Refresh() {
    m_rects = GetMonitorRects();
    m_filled = true;
}

void MonitorList::Assign(std::vector<CRect> rects) {
    m_rects = std::move(rects);
    m_filled = true;
}

int MonitorList::Count() {
    fill();
    return static_cast<int>(m_rects.size());
}

BOOL MonitorList::GetRect(int index, CRect& out) {
    fill();
    if (index < 0 || index >= static_cast<int>(m_rects.size())) return FALSE;
    out = m_rects[static_cast<std::size_t>(index)];
    return TRUE;
}

void MonitorList::fill() {
    // Tests the flag and not the size, so an assigned empty list stays empty instead of being
    // replaced.
    if (!m_filled) Refresh();
}
