// The DSP editor's transfer indicator: shown over a range while a program transfer runs, with
// the editor disabled meanwhile, and moved by the transfer's progress. User-interface thread.
#pragma once

#include "platform/sys/Types.h"

class CWnd;

class DspTransferIndicator {
public:
    // Creates the indicator hidden, as a child of owner (the window it disables while shown).
    void Create(CWnd* owner);
    // Range 0..range, position 0; disables the owner.
    void Show(int range);
    // Position 0; enables the owner again.
    void Hide();
    void SetProgress(int position);

    BOOL IsShown() const { return m_shown; }
    int GetRange() const { return m_range; }
    int GetPos() const { return m_position; }

private:
    CWnd* m_owner = nullptr;
    BOOL m_shown = FALSE;
    int m_range = 0;
    int m_position = 0;
};
