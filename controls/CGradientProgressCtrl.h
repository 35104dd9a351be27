// A progress bar that paints itself: the filled part in colour bands, the rest in a background
// colour, optionally the percentage. SetPos may be called from a link thread (it is the
// transfer bar the link engine reports to): the position is stored atomically and the bar
// repaints on the user-interface thread.
#pragma once

#include <atomic>

#include "platform/sys/ProgressSink.h"
#include "platform/win/CProgressCtrl.h"

class CGradientProgressCtrl : public CProgressCtrl, public ISendProgress {
public:
    CGradientProgressCtrl();
    ~CGradientProgressCtrl() override;

    int SetPos(int pos);  // any thread
    int GetPos() const { return m_pos.load(); }
    void SetRange(int lower, int upper);  // position := lower
    void SetRange32(int lower, int upper) { SetRange(lower, upper); }
    void GetRange(int& lower, int& upper) const {
        lower = m_lower.load();
        upper = m_upper.load();
    }
    int SetStep(int step);
    void SetStartColor(COLORREF colour) { m_startColour = colour; }
    void SetEndColor(COLORREF colour) { m_endColour = colour; }
    void ShowPercent(bool show = true) { m_showPercent = show ? 1 : 0; }

    void StoreProgress(int position) override { SetPos(position); }

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    HBRUSH CtlColor(CDC* dc, UINT ctlColor) override;

private:
    std::atomic<int> m_lower{0};
    std::atomic<int> m_upper{100};
    int m_step = 10;
    std::atomic<int> m_pos{0};
    COLORREF m_startColour = 0x0000FF;
    COLORREF m_endColour = 0xFF0000;
    COLORREF m_backColour = 0x000000;
    COLORREF m_textColour = 0x373737;
    int m_showPercent = 0;
};
