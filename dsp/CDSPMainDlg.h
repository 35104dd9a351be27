// The DSP editor window (dialog 3215): eight input and eight output strips, the response
// display, the block editors of the selected channel, the routing matrix and the 64 gain
// cells, on three pages (input, output, matrix). It applies the linked-channel rule, carries
// out source changes and forwards the conference window's refreshes, status and transfer
// progress to its children.
//
// The conference window runs it modally and reaches it through g_pDSPMainDlg (IDspEditor);
// it reaches the conference window through g_pDspConferenceWindow. Everything runs on the
// user-interface thread except SetProgress, which the link threads call.
#pragma once

#include <array>
#include <atomic>

#include "dialogs/CConnectIndicatorDlg.h"
#include "controls/CXPButton.h"
#include "dsp/CDSPBMatrixDlg.h"
#include "dsp/CDSPInAGCDlg.h"
#include "dsp/CDSPInCHDlg.h"
#include "dsp/CDSPInDelayDlg.h"
#include "dsp/CDSPInEQDlg.h"
#include "dsp/CDSPInNoisegateDlg.h"
#include "dsp/CDSPInPolDlg.h"
#include "dsp/CDSPInXoverDlg.h"
#include "dsp/CDSPOutCHDlg.h"
#include "dsp/CDSPOutCompDlg.h"
#include "dsp/CDSPOutDelayDlg.h"
#include "dsp/CDSPOutEQDlg.h"
#include "dsp/CDSPOutPolDlg.h"
#include "dsp/CDSPOutXoverDlg.h"
#include "dsp/CDSPSMatrixDlg.h"
#include "dsp/DrawCurve.h"
#include "link/DspEditorLink.h"
#include "platform/gdi/CBitmap.h"
#include "platform/win/CDialogEx.h"

class CDSPAudioData;

class CDSPMainDlg : public CDialogEx, public IDspEditor {
public:
    static constexpr UINT IDD = 3215;
    static constexpr UINT IDC_DISPLAY = 3214;

    explicit CDSPMainDlg(CWnd* parent = nullptr);
    ~CDSPMainDlg() override;

    // ---- IDspEditor: the conference window's calls ----
    void RefreshAll() override;
    void RefreshStatus() override;
    void ShowTransfer(int mode, int range) override;
    // Any thread: stores the position; the bar shows it on the user-interface thread.
    void SetProgress(int position) override;

    // ---- what the children call ----
    // Shows page 0 (input), 1 (output) or 2 (matrix) with channel ch selected (not used for
    // the matrix page).
    void ShowPage(int page, int ch);
    // Copies input (output) c's gain to the other channels of its link group, in ascending
    // order; locked inputs are left out.
    void LinkInputGain(int c);
    void LinkOutputGain(int c);
    // Every strip loads its channel.
    void RefreshStrips();

    // ---- message handlers ----
    BOOL OnInitDialog() override;
    void CreateChildren();
    // A strip's new source: the channel joins the link group src, takes over the settings of
    // the group's other members, and its whole record goes to the device.
    void OnInputSource(int ch, int src);
    void OnOutputSource(int ch, int src);
    // The display changed point 0..8 of the selected channel of kind 0 (inputs) or 2
    // (outputs): the editor of that point reloads it.
    LRESULT OnCurvePoint(int point, int kind);
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;

    // ---- the children ----
    CDSPInCHDlg& InputStrip(int i) { return m_inputStrips[static_cast<std::size_t>(i)]; }
    CDSPOutCHDlg& OutputStrip(int o) { return m_outputStrips[static_cast<std::size_t>(o)]; }
    CDSPSMatrixDlg& RoutingMatrix() { return m_routing; }
    CDSPBMatrixDlg& GainCell(int o, int i) {
        return m_cells[static_cast<std::size_t>(o)][static_cast<std::size_t>(i)];
    }
    CXPButton& Button(UINT id);
    CDSPInEQDlg& InputEq() { return m_inEq; }
    CDSPOutEQDlg& OutputEq() { return m_outEq; }
    CDSPInXoverDlg& InputXover() { return m_inXover; }
    CDSPOutXoverDlg& OutputXover() { return m_outXover; }
    CDrawCurve& Display() { return m_display; }
    CDSPInNoisegateDlg& InputGate() { return m_inGate; }
    CDSPInDelayDlg& InputDelay() { return m_inDelay; }
    CDSPInPolDlg& InputPolarity() { return m_inPolarity; }
    CDSPInAGCDlg& InputAgc() { return m_inAgc; }
    CDSPOutDelayDlg& OutputDelay() { return m_outDelay; }
    CDSPOutPolDlg& OutputPolarity() { return m_outPolarity; }
    CDSPOutCompDlg& OutputComp() { return m_outComp; }
    CConnectIndicatorDlg& TransferIndicator() { return m_indicator; }

private:
    // Applies a stored progress position to the indicator (posted by SetProgress).
    static constexpr UINT WM_DSP_APPLY_PROGRESS = WM_USER + 301;

    CDSPChannelStripDlg& strip(bool input, int n);
    void linkGain(bool input, int c);
    void takeSource(bool input, int ch, int src);
    void loadInputEditors(int ch);
    void loadOutputEditors(int ch);
    void refreshCells();
    void showInputEditors(int show);
    void showOutputEditors(int show);
    void showButtons(int show);
    void showCells(int show);
    void showDisplay(int show);
    void placeChild(CDialog& child, UINT templateId, int x, int y, int width, int height,
                    bool show);

    CDSPAudioData* m_model = nullptr;
    CBitmap m_background;
    CDrawCurve m_display;  // control 3214
    CXPButton m_close;     // 4766
    CXPButton m_closeTop;  // 4767
    CXPButton m_programs;  // 4768
    CXPButton m_manager;   // 4769

    std::array<CDSPInCHDlg, 8> m_inputStrips;
    std::array<CDSPOutCHDlg, 8> m_outputStrips;

    CDSPInNoisegateDlg m_inGate;
    CDSPInDelayDlg m_inDelay;
    CDSPInPolDlg m_inPolarity;
    CDSPInEQDlg m_inEq;
    CDSPInXoverDlg m_inXover;
    CDSPInAGCDlg m_inAgc;
    CDSPOutDelayDlg m_outDelay;
    CDSPOutPolDlg m_outPolarity;
    CDSPOutEQDlg m_outEq;
    CDSPOutXoverDlg m_outXover;
    CDSPOutCompDlg m_outComp;

    CDSPSMatrixDlg m_routing;
    std::array<std::array<CDSPBMatrixDlg, 8>, 8> m_cells;  // [output][input]

    CConnectIndicatorDlg m_indicator;
    std::atomic<HWND> m_self{nullptr};  // where SetProgress posts (any thread)
    std::atomic<int> m_progress{0};
    std::atomic<bool> m_progressPosted{false};
};

// The open editor window, or null (from g_pDSPMainDlg).
CDSPMainDlg* OpenDspEditor();
