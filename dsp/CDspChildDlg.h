// What every dialog of the DSP editor shares: a skin bitmap painted at (0, 0) as the whole
// background, whose size the dialog takes when it is created, and the editor's key handling.
#pragma once

#include "platform/gdi/CBitmap.h"
#include "platform/win/CDialogEx.h"

class CBitmapSlider;
class CDC;
class CFont;
class CNumEdit;
class CNumSpin;

// Key-downs of the DSP windows skip the dialog manager (no Tab moves, no default or cancel
// button); Enter and Esc only move the focus to `dialog`, which makes an edit commit its
// value. TRUE when the message was used up.
BOOL FilterDspKeys(CWnd* dialog, const MSG* msg);
// The Arial of the DSP dialogs' small lists and fields, height in pixels.
void CreateDspListFont(CFont& font, int height);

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
    // A numeric field (template control editId) with its spin (spinId) as the DSP dialogs use
    // them: index range 0..max, value = index x step - offset shown by display type, at most
    // eight characters; the spin is hidden (the arrow keys in the field still step it).
    void SetUpNumberField(CNumEdit& edit, UINT editId, CNumSpin& spin, UINT spinId, int max,
                          double step, double offset, int type);
    // A vertical fader on template control id: the channel picture (also the active one), the
    // thumb and its active picture, opaque, no margins, no focus rectangle, range 0..max.
    void SetUpFader(CBitmapSlider& fader, UINT id, UINT channel, UINT thumb, UINT activeThumb,
                    int max);

    // Loads another background (the same size) and repaints.
    void SetBackground(UINT backgroundId);
    // The picture OnPaint copies; a dialog with two backgrounds overrides it.
    virtual CBitmap& BackgroundToPaint() { return m_background; }

    CBitmap m_background;

private:
    UINT m_backgroundId;
};
