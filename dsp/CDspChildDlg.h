// What every dialog of the DSP editor shares: a skin bitmap painted at (0, 0) as the whole
// background, whose size the dialog takes when it is created, and the editor's key handling.
#pragma once

#include "platform/gdi/CBitmap.h"
#include "platform/win/CDialogEx.h"

class CDC;

// Key-downs of the DSP windows skip the dialog manager (no Tab moves, no default or cancel
// button); Enter and Esc only move the focus to `dialog`, which makes an edit commit its
// value. TRUE when the message was used up.
BOOL FilterDspKeys(CWnd* dialog, const MSG* msg);
// Copies bitmap to dc at (0, 0) in its own size.
void PaintDspBackground(CDC& dc, CBitmap& bitmap);

class CDspChildDlg : public CDialogEx {
public:
    CDspChildDlg(UINT templateId, UINT backgroundId);

    // Base initialisation, then the background is loaded and the dialog takes its size (the
    // position stays; the owner places the dialog afterwards).
    BOOL OnInitDialog() override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    UINT GetBackgroundId() const { return m_backgroundId; }

protected:
    // Loads another background (the same size) and repaints.
    void SetBackground(UINT backgroundId);
    // The picture OnPaint copies; a dialog with two backgrounds overrides it.
    virtual CBitmap& BackgroundToPaint() { return m_background; }

    CBitmap m_background;

private:
    UINT m_backgroundId;
};
