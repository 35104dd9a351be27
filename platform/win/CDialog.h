// A dialog built from a registered template (DialogTemplate.h).
//
// DoModal makes the window, runs OnInitDialog, shows it and runs a nested loop until
// EndDialog; the owner (the parent's top-level window; without a parent, the innermost modal
// window running, else the main window) is disabled meanwhile and every other window is
// blocked, also for a dialog without a parent. Posts and
// timers keep being delivered inside the loop. DoModal returns the EndDialog value, or -1
// when the template does not exist. The window is destroyed before DoModal returns.
//
// Create makes a modeless dialog: a child page (WS_CHILD template) placed by the caller with
// MoveWindow, or a top-level window owned by the parent. EndDialog hides a modeless dialog.
//
// Keys: a top-level dialog's PreTranslateMessage moves the focus on Tab, answers Enter with
// the default button (the focused push button, SetDefID, BS_DEFPUSHBUTTON, else IDOK) and
// Escape with IDCANCEL, unless the focused control asks for the key (WM_GETDLGCODE). A window
// that filters keys overrides PreTranslateMessage without calling this one. Child pages leave
// keys to their top-level dialog.
//
// Commands: override OnCommand and switch on LOWORD(wParam) (control id) and HIWORD(wParam)
// (notification); pass the rest to the base, which turns IDOK and IDCANCEL into OnOK and
// OnCancel. OnOK exchanges data (UpdateData) and ends with IDOK; OnCancel ends with IDCANCEL.
// Closing the window by its frame is IDCANCEL.
#pragma once

#include "platform/gdi/CFont.h"
#include "platform/win/CWnd.h"

class CDataExchange;
class QEventLoop;

class CDialog : public CWnd {
public:
    CDialog();
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    virtual INT_PTR DoModal();
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    void EndDialog(int result);

    virtual BOOL
    OnInitDialog();  // the base exchanges data into the controls; TRUE: focus the first control
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* dx);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    void NextDlgCtrl();
    void PrevDlgCtrl();
    void GotoDlgCtrl(CWnd* control);
    DWORD GetDefID() const { return m_defId; }
    void SetDefID(UINT id) { m_defId = id; }
    // Dialog units of this dialog's template font to pixels.
    void MapDialogRect(LPRECT rect) const;

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    CFont m_font;  // the template font

private:
    BOOL createFromTemplate(UINT templateId, CWnd* parent, bool modal);
    CWnd* modalOwner() const;

    int m_result = -1;
    bool m_ended = false;
    bool m_modal = false;
    QEventLoop* m_loop = nullptr;
    UINT m_defId = 0;
    int m_baseX = 7;
    int m_baseY = 14;
};
