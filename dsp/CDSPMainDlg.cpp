/*
 * Builds and runs the main DSP window: it creates the child dialogs once, then changes pages by
 * showing, hiding and reloading them. Selections and source changes arrive as messages through
 * WindowProc, while the conference window calls the refresh methods directly. DspPage,
 * SelectedInput and SelectedOutput hold the current view and decide which editors are loaded or
 * receive status. The children must exist before the first ShowPage, and OnDestroy unregisters the
 * window before doing anything else. Progress from the link threads crosses over through atomics
 * and a posted message.
 */
#include "dsp/CDSPMainDlg.h"

#include "controls/SkinBackground.h"
#include "dsp/CDspChildDlg.h"
#include "dsp/CDsp_Sys_Dlg.h"
#include "dsp/DSP_PR_Dlg.h"
#include "dsp/DspEditorGlobals.h"
#include "dsp/DspEditorMessages.h"
#include "dsp/DspEditorPage.h"
#include "frame/LinkGlobals.h"
#include "link/DspSnapshots.h"
#include "model/DSPAudioData.h"
#include "model/DspChannelRecords.h"
#include "model/DspRecordFields.h"

namespace {

// Left edges of the gain-matrix columns (one per output); rows line up with the input strips.
constexpr int kCellX[8] = {165, 315, 464, 613, 761, 910, 1059, 1208};

// Guards strip and link-group indexes that arrive as arguments: 0 to 7 pass, -1 and 8 do not.
bool validChannel(long ch) {
    return ch >= 0 && ch < 8;
}

}  // namespace

// The cast gives null both when no editor is registered and when the registered one is of another
// class, so callers need a single test.
CDSPMainDlg* OpenDspEditor() {
    return dynamic_cast<CDSPMainDlg*>(g_pDSPMainDlg.load());
}

CDSPMainDlg::CDSPMainDlg(CWnd* parent) : CDialogEx(IDD, parent), m_indicator(this) {}

CDSPMainDlg::~CDSPMainDlg() {
    // OnDestroy must run as this class's, while the children still exist.
    if (GetSafeHwnd()) DestroyWindow();
    // Clears the registration only if it still points here, so another editor's entry survives the
    // end of this object.
    if (g_pDSPMainDlg.load() == this) SetDspEditor(nullptr);
}

BOOL CDSPMainDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();

    // The client area is the whole background.
    m_background.LoadBitmap(14300);
    // SetWindowPos takes the outer size, so the frame (window minus client) is added to the
    // picture. With a frame 6 wider and 29 taller than the client, a 1000 by 700 picture gives a
    // 1006 by 729 window.
    const CSize size = m_background.GetSize();
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    SetWindowPos(nullptr, 0, 0, size.cx + window.Width() - client.Width(),
                 size.cy + window.Height() - client.Height(), SWP_NOMOVE | SWP_NOZORDER);

    // The handle is stored before the editor is registered, so a link thread that finds the editor
    // can post to it at once.
    m_self = GetSafeHwnd();
    SetDspEditor(this);
    m_display.SubclassDlgItem(IDC_DISPLAY, this);
    g_pDrawCurve = &m_display;
    m_model = g_pDSPAudioData;
    if (m_model) m_model->SetAllDirty(0);

    m_display.SetModel(m_model);
    m_display.Init();
    m_display.SetKind(CDrawCurve::InputCurves);
    m_display.SetNotifyWnd(this);
    m_display.SelectInput(0);

    m_close.SubclassDlgItem(4766, this);
    m_closeTop.SubclassDlgItem(4767, this);
    m_programs.SubclassDlgItem(4768, this);
    m_manager.SubclassDlgItem(4769, this);
    m_close.SetBitmaps(14301, 14302, 14302, 14302, 14302, 14302);
    m_closeTop.SetBitmaps(14301, 14302, 14302, 14302, 14302, 14302);
    m_programs.SetBitmaps(14303, 14304, 14304, 14304, 14304, 14304);
    m_manager.SetBitmaps(14305, 14306, 14306, 14305, 14305, 14305);

    // Has to precede RefreshStrips and ShowPage, which load and show these windows.
    CreateChildren();
    m_indicator.Create(CConnectIndicatorDlg::IDD, this);
    m_indicator.ShowWindow(SW_HIDE);

    // From the output page, so that the first ShowPage moves the highlight to input strip 0.
    DspPage = DSP_PAGE_OUTPUT;
    // ShowPage uses the old selection as a strip index when it removes the highlight, so both must
    // be valid first; here it clears output strip 0.
    SelectedInput = 0;
    SelectedOutput = 0;
    RefreshStrips();
    ShowPage(DSP_PAGE_INPUT, 0);
    return TRUE;
}

// Creates a child from its template and moves it to client coordinates of this window. The last
// call sets the visibility either way, so a template marked visible still ends up hidden when show
// is false.
void CDSPMainDlg::placeChild(CDialog& child, UINT templateId, int x, int y, int width, int height,
                             bool show) {
    child.Create(templateId, this);
    child.MoveWindow(x, y, width, height);
    child.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CDSPMainDlg::CreateChildren() {
    // Strips are 75 high at a pitch of 77, which leaves a gap of 2; strip 7 starts at 10 + 77 * 7
    // = 549. Each one stays hidden until SetChannel has told it its channel.
    for (int i = 0; i < 8; ++i) {
        CDSPInCHDlg& strip = InputStrip(i);
        placeChild(strip, 3100, 10, 10 + 77 * i, 148, 75, false);
        strip.SetChannel(i);
        strip.ShowWindow(SW_SHOW);
    }
    // The delay, polarity, EQ, crossover and dynamics editors of inputs and outputs occupy the
    // same rectangles, so only one set may be visible at a time. The gate has no output
    // counterpart; its place stays empty on the output page.
    placeChild(m_inGate, 3300, 168, 340, 126, 96, false);
    placeChild(m_inDelay, 3400, 168, 439, 126, 107, false);
    placeChild(m_inPolarity, 3500, 168, 549, 126, 74, false);
    placeChild(m_inEq, 3600, 299, 340, 462, 283, false);
    placeChild(m_inXover, 3800, 763, 340, 146, 283, false);
    placeChild(m_inAgc, 3900, 912, 340, 442, 283, false);
    for (int o = 0; o < 8; ++o) {
        CDSPOutCHDlg& strip = OutputStrip(o);
        placeChild(strip, 4000, 165 + 149 * o, 631, 145, 127, false);
        strip.SetChannel(o);
        strip.ShowWindow(SW_SHOW);
    }
    placeChild(m_outDelay, 4100, 168, 439, 126, 107, false);
    placeChild(m_outPolarity, 4200, 168, 549, 126, 74, false);
    placeChild(m_outEq, 4300, 299, 340, 462, 283, false);
    placeChild(m_outXover, 4500, 763, 340, 146, 283, false);
    placeChild(m_outComp, 4600, 912, 340, 442, 283, false);
    placeChild(m_routing, 4700, 1029, 55, 321, 282, false);
    showDisplay(FALSE);
    // The cells cover the area of the editors, the display and the routing matrix, which is why
    // ShowPage hides those on the matrix page. Cell (output 3, input 2) lands at x = 613, y = 10 +
    // 77 * 2 = 164.
    for (int o = 0; o < 8; ++o) {
        for (int i = 0; i < 8; ++i) {
            CDSPBMatrixDlg& cell = GainCell(o, i);
            placeChild(cell, 4800, kCellX[o], 10 + 77 * i, 145, 75, false);
            cell.SetCell(o, i);
            cell.ShowWindow(SW_SHOW);
        }
    }
}

void CDSPMainDlg::showInputEditors(int show) {
    const int cmd = show ? SW_SHOW : SW_HIDE;
    // The element type is spelled out because the addresses have different class types, from which
    // a plain braced list could not deduce one.
    for (CDialog* d : std::initializer_list<CDialog*>{&m_inGate, &m_inDelay, &m_inPolarity, &m_inEq,
                                                      &m_inXover, &m_inAgc})
        d->ShowWindow(cmd);
}

void CDSPMainDlg::showOutputEditors(int show) {
    const int cmd = show ? SW_SHOW : SW_HIDE;
    for (CDialog* d : std::initializer_list<CDialog*>{&m_outDelay, &m_outPolarity, &m_outEq,
                                                      &m_outXover, &m_outComp})
        d->ShowWindow(cmd);
}

void CDSPMainDlg::showButtons(int show) {
    const int cmd = show ? SW_SHOW : SW_HIDE;
    for (CXPButton* b : {&m_close, &m_closeTop, &m_programs, &m_manager}) b->ShowWindow(cmd);
}

void CDSPMainDlg::showCells(int show) {
    const int cmd = show ? SW_SHOW : SW_HIDE;
    for (auto& row : m_cells)
        for (CDSPBMatrixDlg& cell : row) cell.ShowWindow(cmd);
}

void CDSPMainDlg::showDisplay(int show) {
    m_display.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// Returns m_close for 4766 and also for an id that belongs to none of the four buttons, so the
// result is a valid reference in either case.
CXPButton& CDSPMainDlg::Button(UINT id) {
    switch (id) {
        case 4767:
            return m_closeTop;
        case 4768:
            return m_programs;
        case 4769:
            return m_manager;
        default:
            return m_close;
    }
}

// Expects ch in 0 to 7 and does not test it: callers pass a checked channel or the stored
// selection.
void CDSPMainDlg::loadInputEditors(int ch) {
    m_inEq.LoadChannel(ch);
    m_inDelay.LoadChannel(ch);
    m_inXover.LoadChannel(ch);
    m_inAgc.LoadChannel(ch);
    m_inPolarity.LoadChannel(ch);
    m_inGate.LoadChannel(ch);
}

void CDSPMainDlg::loadOutputEditors(int ch) {
    m_outDelay.LoadChannel(ch);
    m_outPolarity.LoadChannel(ch);
    m_outEq.LoadChannel(ch);
    m_outXover.LoadChannel(ch);
    m_outComp.LoadChannel(ch);
}

void CDSPMainDlg::refreshCells() {
    for (auto& row : m_cells)
        for (CDSPBMatrixDlg& cell : row) cell.Refresh();
}

// Both arguments are checked before anything changes, so a bad request leaves the current page
// intact. The matrix page ignores ch and keeps both stored selections.
void CDSPMainDlg::ShowPage(int page, int ch) {
    if (page != DSP_PAGE_MATRIX && !validChannel(ch)) return;
    if (page < DSP_PAGE_INPUT || page > DSP_PAGE_MATRIX) return;
    m_routing.Refresh();

    // The highlight leaves the strip of the page shown so far and goes to the new one.
    if (DspPage == DSP_PAGE_INPUT) InputStrip(SelectedInput).SetSelected(FALSE);
    // These tests need the old page and selection, so they must run before the branches below
    // overwrite them. Going from input 2 to output 5 clears input strip 2 and marks output strip
    // 5; coming from the matrix page there is nothing to clear.
    if (DspPage == DSP_PAGE_OUTPUT) OutputStrip(SelectedOutput).SetSelected(FALSE);
    if (page == DSP_PAGE_INPUT) InputStrip(ch).SetSelected(TRUE);
    if (page == DSP_PAGE_OUTPUT) OutputStrip(ch).SetSelected(TRUE);

    if (page == DSP_PAGE_INPUT) {
        showInputEditors(TRUE);
        showDisplay(TRUE);
        m_routing.ShowWindow(SW_SHOW);
        showButtons(TRUE);
        showOutputEditors(FALSE);
        showCells(FALSE);
        // DspPage and SelectedInput still name the previous view during this load, so an editor
        // has to take its channel from the argument.
        loadInputEditors(ch);
        DspPage = DSP_PAGE_INPUT;
        SelectedInput = ch;
    } else if (page == DSP_PAGE_OUTPUT) {
        // Between two outputs the right windows are already visible, so only the editors are
        // reloaded.
        if (DspPage != DSP_PAGE_OUTPUT) {
            showInputEditors(FALSE);
            showButtons(TRUE);
            showOutputEditors(TRUE);
            showDisplay(TRUE);
            m_routing.ShowWindow(SW_SHOW);
            showCells(FALSE);
        }
        loadOutputEditors(ch);
        DspPage = DSP_PAGE_OUTPUT;
        SelectedOutput = ch;
    } else {
        showButtons(FALSE);
        showInputEditors(FALSE);
        showOutputEditors(FALSE);
        showDisplay(FALSE);
        m_routing.ShowWindow(SW_HIDE);
        showCells(TRUE);
        refreshCells();
        DspPage = DSP_PAGE_MATRIX;
    }
}

void CDSPMainDlg::RefreshStrips() {
    for (int i = 0; i < 8; ++i) {
        InputStrip(i).LoadChannel(i);
        OutputStrip(i).LoadChannel(i);
    }
}

// The device image is unpacked into the model first, because the children then load from the
// model; the other order would show the old values. Only the editors of the current page are
// reloaded, as ShowPage loads those of a channel page when it opens.
void CDSPMainDlg::RefreshAll() {
    if (m_model) m_model->UnpackImage(DspDeviceImage);
    RefreshStrips();
    // The routes may have changed with the rest (a recall, a loaded program, a device read).
    m_routing.Refresh();
    if (DspPage == DSP_PAGE_INPUT)
        loadInputEditors(SelectedInput);
    else if (DspPage == DSP_PAGE_OUTPUT)
        loadOutputEditors(SelectedOutput);
    else
        refreshCells();
}

// All sixteen strip meters are updated on each call, but the dynamics and gate displays only on
// the page that shows them.
void CDSPMainDlg::RefreshStatus() {
    for (int i = 0; i < 8; ++i) {
        InputStrip(i).RefreshLevel();
        OutputStrip(i).RefreshLevel();
    }
    if (DspPage == DSP_PAGE_INPUT) {
        m_inAgc.RefreshStatus();
        m_inGate.RefreshStatus();
    } else if (DspPage == DSP_PAGE_OUTPUT) {
        m_outComp.RefreshStatus();
    }
    // With the link closed no status refreshes the meters and lamps of a page shown later:
    // they go dark now.
    if (ConferenceLinkType == 0) {
        // On the input page only the compressor is cleared here, since the AGC and the gate were
        // refreshed just above; on the matrix page all three are cleared.
        if (DspPage != DSP_PAGE_INPUT) {
            m_inAgc.ClearMeters();
            m_inGate.ClearState();
        }
        if (DspPage != DSP_PAGE_OUTPUT) m_outComp.ClearMeters();
    }
}

// Mode 5 shows the indicator with the given range and mode 0 hides it; other modes leave it as it
// is.
void CDSPMainDlg::ShowTransfer(int mode, int range) {
    if (mode == 5)
        m_indicator.Show(range);
    else if (mode == 0)
        m_indicator.Hide();
}

// The position is stored before the flag is tested, so a message already waiting picks up the
// newest value. If 10, 11 and 12 arrive before the window handles the message, one message is
// posted and the bar goes straight to 12.
void CDSPMainDlg::SetProgress(int position) {
    m_progress = position;
    // One post at a time carries the latest position; the bar is moved on the UI thread.
    if (!m_progressPosted.exchange(true) && !::PostMessage(m_self.load(), WM_DSP_APPLY_PROGRESS))
        m_progressPosted = false;  // no window (yet): the next position tries again
}

// Returns either kind of strip as their common base, which lets linkGain and takeSource refresh
// both through one call.
CDSPChannelStripDlg& CDSPMainDlg::strip(bool input, int n) {
    if (input) return InputStrip(n);
    return OutputStrip(n);
}

void CDSPMainDlg::LinkInputGain(int c) {
    linkGain(true, c);
}

// The output strip's traits table holds a pointer to this member, so its signature must match the
// one expected there.
void CDSPMainDlg::LinkOutputGain(int c) {
    linkGain(false, c);
}

// Reads the gain from the device image, not from the model or the strip, so the edited channel's
// new value must be in the image before the call. With groups {0, 1, 0, 0, 4, 5, 6, 7} and c = 0,
// the gain goes to channels 2 and 3.
void CDSPMainDlg::linkGain(bool input, int c) {
    if (!m_model || !validChannel(c)) return;
    int gain = 0;
    {
        // The lock covers just this read; the setters and strip refreshes below run after it is
        // released.
        LinkLockGuard lock;
        gain = input ? DspDeviceImage.Input(c).GetGain() : DspDeviceImage.Output(c).GetGain();
    }
    const int* groups = input ? InputLinkGroups : OutputLinkGroups;
    for (int k = 0; k < 8; ++k) {
        // Outputs have no lock.
        if (k == c || groups[k] != groups[c] || (input && IsInputLocked(k))) continue;
        if (input)
            m_model->GetIn(k)->SetGain(gain);
        else
            m_model->GetOut(k)->SetGain(gain);
        strip(input, k).RefreshGain();
    }
}

void CDSPMainDlg::OnInputSource(int ch, int src) {
    takeSource(true, ch, src);
}

void CDSPMainDlg::OnOutputSource(int ch, int src) {
    takeSource(false, ch, src);
}

void CDSPMainDlg::takeSource(bool input, int ch, int src) {
    if (!validChannel(ch) || !validChannel(src)) return;
    // The link threads read the image and its mirror under the lock while they look for
    // changes: the new group, the copy, the send and the reload go as one.
    LinkLockGuard lock;
    (input ? SetInputLinkGroup : SetOutputLinkGroup)(ch, src);
    // Here src is a group number: channel src is copied only if it is itself in that group. If ch
    // joins group 2 and channels 2 and 3 are its members, ch is overwritten from 2 and then from
    // 3. With no other member, ch keeps its own settings and is still sent.
    const int* groups = input ? InputLinkGroups : OutputLinkGroups;
    for (int k = 0; k < 8; ++k) {
        if (k == ch || groups[k] != src) continue;
        // With several members the highest-numbered one's settings remain.
        (input ? CopyInputChannel : CopyOutputChannel)(k, ch);
    }
    // Without a conference window only the send is skipped; the copy and the reload still take
    // place.
    if (IDspConferenceWindow* window = g_pDspConferenceWindow) {
        if (input)
            window->SendInputChannel(ch);
        else
            window->SendOutputChannel(ch);
    }
    strip(input, ch).RefreshGain();
    // The strip is always visible on its own, but the editors are reloaded only if they are
    // showing ch; otherwise ShowPage loads them later.
    if (input && DspPage == DSP_PAGE_INPUT && SelectedInput == ch) loadInputEditors(ch);
    if (!input && DspPage == DSP_PAGE_OUTPUT && SelectedOutput == ch) loadOutputEditors(ch);
}

// Points 0 to 6 go to the EQ editor as band numbers, 7 and 8 to the crossover editor. Kinds other
// than 0 and 2 change nothing, and the result is 1 in every case.
LRESULT CDSPMainDlg::OnCurvePoint(int point, int kind) {
    if (point < 0 || point > 8) return 1;
    if (kind == 0) {
        if (point >= 7)
            m_inXover.ReloadAfterDrag(point);
        else
            m_inEq.ReloadBand(point);
    } else if (kind == 2) {
        if (point >= 7)
            m_outXover.ReloadAfterDrag(point);
        else
            m_outEq.ReloadBand(point);
    }
    return 1;
}

void CDSPMainDlg::OnPaint() {
    PaintSkinBackground(*this, m_background);
}

// Reports the background as erased so that Windows does not fill it first, which would flicker;
// OnPaint draws the picture, and OnInitDialog sized the client area to it.
BOOL CDSPMainDlg::OnEraseBkgnd(CDC*) {
    return TRUE;
}

BOOL CDSPMainDlg::PreTranslateMessage(MSG* msg) {
    return FilterDspKeys(this, msg);
}

BOOL CDSPMainDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        if (id == 4766 || id == 4767) {
            // Either close button ends the modal dialog with IDOK.
            CDialogEx::OnOK();
            return TRUE;
        }
        if (id == 4768) {
            CDsp_Sys_Dlg selector(this);
            selector.DoModal();
            return TRUE;
        }
        if (id == 4769) {
            DSP_PR_Dlg manager(this);
            manager.DoModal();
            // A transfer started there shows the indicator, which disabled this window; the
            // manager's end enabled it again.
            if (m_indicator.GetSafeHwnd() && m_indicator.IsWindowVisible()) EnableWindow(FALSE);
            return TRUE;
        }
    }
    return CDialogEx::OnCommand(wParam, lParam);
}

LRESULT CDSPMainDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_DSP_SELECT_INPUT:
        case WM_DSP_SELECT_OUTPUT:
        case WM_DSP_SELECT_MATRIX:
            // The page comes from wParam, not from the message number, so the three messages share
            // this code; lParam is the channel. ShowPage rejects values out of range.
            ShowPage(static_cast<int>(wParam), static_cast<int>(lParam));
            return 0;
        case WM_DSP_OUTPUT_SOURCE:
            OnOutputSource(static_cast<int>(wParam), static_cast<int>(lParam));
            return 0;
        case WM_DSP_INPUT_SOURCE:
            OnInputSource(static_cast<int>(wParam), static_cast<int>(lParam));
            return 0;
        case WM_DSP_CURVE_POINT:
            return OnCurvePoint(static_cast<int>(wParam), static_cast<int>(lParam));
        case WM_DSP_APPLY_PROGRESS:
            // The flag is cleared before the position is read. In the other order, a position
            // stored between the two steps would neither be read nor post a new message, and the
            // bar could stop short of the last value.
            m_progressPosted = false;
            m_indicator.SetProgress(m_progress.load());
            return 0;
        default:
            return CDialogEx::WindowProc(msg, wParam, lParam);
    }
}

void CDSPMainDlg::OnDestroy() {
    // First of all: from here on no link thread reaches this window.
    if (g_pDSPMainDlg.load() == this) SetDspEditor(nullptr);
    m_self = nullptr;
    // The comparison keeps a display that another window has registered in the meantime.
    if (g_pDrawCurve == &m_display) g_pDrawCurve = nullptr;
    CDialogEx::OnDestroy();
}
