// A numeric parameter field: holds an index code in a range and shows it as text by its
// display type (NumEditType). Text the operator typed is read back when the field loses the
// focus: clamped, shown again and reported to the parent with WM_COMMAND (own id, code 0).
// Always paired with a CNumSpin; the parent reads and writes the value through the spin.
#pragma once

#include <array>

#include "controls/NumEditText.h"
#include "platform/gdi/CBrush.h"
#include "platform/win/CEdit.h"

class CNumEdit : public CEdit {
public:
    CNumEdit();
    ~CNumEdit() override;

    void SetType(int type);  // then Refresh
    void SetStep(double step) { m_step = step; }
    void SetOffset(double offset) { m_offset = offset; }
    void SetUnit(const CString& unit) { m_unit = unit; }
    // Type 101 with one decimal (the default) or as whole numbers; shown from the next
    // refresh on (SetType refreshes).
    void SetOneDecimal(BOOL on) { m_oneDecimal = on; }
    BOOL GetOneDecimal() const { return m_oneDecimal; }
    // Copies the display values of indices 0..max (set the range first); never more than the
    // table holds (kNumEditTableSize values).
    void SetTable(const double* values);
    void SetIndexRange(int min, int max);
    void SetIndex(int index);  // ignored outside [min, max]; else shows it
    int GetIndex();            // a typed text is read first (quietly) and the flag cleared
    BOOL IsModified() const { return m_modified; }
    int GetType() const { return m_type; }
    void SetLocked(BOOL locked);  // "锁定" and disabled
    // Shows the index (or "锁定"); 0 when locked, else 1.
    virtual int Refresh();
    // Nearest table index; shows "错误的Freq值" and gives -1 when no entry is reached.
    int FindNearestTableIndex(double x);
    void RedrawParentArea();

    void OnKillFocus(CWnd* newWnd) override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    HBRUSH CtlColor(CDC* dc, UINT ctlColor) override;
    void OnPaint() override;

private:
    NumEditParams params() const;
    void applyParsed(const NumEditParsed& parsed);
    void notifyParent();

    COLORREF m_textColour = 0x000000;
    COLORREF m_backColour = 0xFACDB6;
    CBrush m_brush;
    int m_index = 0;
    int m_type = NUM_EDIT_NONE;
    int m_min = 0;
    int m_max = 0;
    double m_step = 0.0;
    double m_offset = 0.0;
    CString m_unit;
    BOOL m_oneDecimal = TRUE;
    BOOL m_modified = FALSE;
    std::array<double, kNumEditTableSize> m_table{};
    BOOL m_locked = FALSE;
};
