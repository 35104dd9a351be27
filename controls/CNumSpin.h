// The up-down control of a numeric field: steps the buddy CNumEdit's index and tells the
// parent with WM_COMMAND (own id, code 0). A keyboard step is reported at once; while an arrow
// is held, at most one report per repeat period and one at release.
#pragma once

#include "platform/win/CSpinButtonCtrl.h"

class CNumEdit;

class CNumSpin : public CSpinButtonCtrl {
public:
    static constexpr UINT_PTR kRepeatTimer = 550;

    CNumSpin();
    ~CNumSpin() override;

    virtual CWnd* SetBuddy(CWnd* buddy);
    virtual CNumEdit* GetBuddy() const;  // fetched from the control each time
    virtual void GetRange(int& lower, int& upper) const;
    virtual void SetRange(int min, int max);  // also the buddy's range; the index stays
    virtual int GetPos();                     // the buddy's index (typed text read first)
    virtual void SetPos(int pos);             // clamped, shown in the buddy, not reported
    virtual BOOL IsBuddyModified() const;
    void SetLocked(BOOL locked);

    void SetRepeatPeriod(UINT ms) { m_repeatPeriod = ms; }

    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;

private:
    void onDeltaPos(int delta);
    void notifyParent();

    CNumEdit* m_buddy = nullptr;
    int m_position = 0;
    int m_min = 0;
    int m_max = 0;
    UINT m_repeatPeriod = 400;
    BOOL m_buttonDown = FALSE;
    BOOL m_changePending = FALSE;
    BOOL m_locked = FALSE;
};
