// Shared set-up of the dynamics, gate, delay and polarity editors' tests: the seven editors as
// children of a stand-in window over a fresh DSP model whose link groups are those of the
// seeded device (inputs 1, 3, 6 and outputs 1, 3, 6 linked; 0 and 5 among the inputs), no
// link open; a handle dragged; a field typed into.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "MouseEvents.h"
#include "controls/CNumSpin.h"
#include "dsp/CDSPInAGCDlg.h"
#include "dsp/CDSPInDelayDlg.h"
#include "dsp/CDSPInNoisegateDlg.h"
#include "dsp/CDSPInPolDlg.h"
#include "dsp/CDSPOutCompDlg.h"
#include "dsp/CDSPOutDelayDlg.h"
#include "dsp/CDSPOutPolDlg.h"
#include "frame/DeviceFrame.h"
#include "frame/LinkGlobals.h"
#include "link/ConferenceGlobals.h"
#include "link/DspSnapshots.h"
#include "model/DSPAudioData.h"
#include "model/DspRecordFields.h"
#include "platform/res/DialogTemplate.h"
#include "platform/win/CDialog.h"
#include "platform/win/CEdit.h"
#include "res/zq4760/Resources.h"
#include "tests/controls/window/ControlsTestSupport.h"

namespace dyntest {

constexpr int kSeededInputGroups[8] = {0, 1, 2, 1, 4, 0, 1, 7};
constexpr int kSeededOutputGroups[8] = {0, 1, 2, 1, 4, 5, 1, 7};

using mousetest::hover;
using mousetest::press;
using mousetest::release;
inline void dragTo(CWnd* w, CPoint at) {
    mousetest::drag(w, at);
}

// Hover onto `from`, press, move to each height in turn (x unchanged), release at the last.
inline void dragHandle(CWnd* w, CPoint from, std::initializer_list<int> ys) {
    hover(w, from);
    press(w, from);
    CPoint at = from;
    for (int y : ys) {
        at.y = y;
        dragTo(w, at);
    }
    release(w, at);
}

// Types text over a field's contents, then Enter: the focus moves to the field's dialog and
// the field commits.
inline void typeInto(CWnd* field, const char* text) {
    field->SetFocus();
    static_cast<CEdit*>(field)->SetSel(0, -1);
    ctltest::type(field, text);
    ctltest::key(field, Qt::Key_Return);
    ctltest::pump();
}

// The text a field shows.
inline CString textOf(CWnd* dialog, UINT id) {
    return dialog->GetDlgItem(id)->GetWindowText();
}

class EditorsAlone : public ::testing::Test {
protected:
    static constexpr UINT IDD_HOST = 63900;

    void SetUp() override {
        RegisterZq4760Resources();
        RegisterDialogTemplate({.id = IDD_HOST,
                                .caption = "host",
                                .style = WS_POPUP,
                                .cx = 900,
                                .cy = 600,
                                .units = DialogUnits::Pixels,
                                .controls = {}});
        {
            LinkLockGuard lock;
            ConferenceLinkType = 0;
            DspDeviceImage.Clear();
            DspDeviceImageMirror.Clear();
        }
        model = std::make_unique<CDSPAudioData>();
        g_pDSPAudioData = model.get();
        ResetDspDefaults();
        for (int c = 0; c < 8; ++c) {
            SetInputLinkGroup(c, kSeededInputGroups[c]);
            SetOutputLinkGroup(c, kSeededOutputGroups[c]);
        }
        ASSERT_TRUE(host.Create(IDD_HOST));
        place(agc, CDSPInAGCDlg::IDD, 0, 0);
        place(comp, CDSPOutCompDlg::IDD, 0, 300);
        place(gate, CDSPInNoisegateDlg::IDD, 450, 0);
        place(inDelay, CDSPInDelayDlg::IDD, 450, 100);
        place(inPolarity, CDSPInPolDlg::IDD, 450, 210);
        place(outDelay, CDSPOutDelayDlg::IDD, 600, 0);
        place(outPolarity, CDSPOutPolDlg::IDD, 600, 110);
        host.ShowWindow(SW_SHOW);
        ctltest::showAndActivate(&host);
    }
    void TearDown() override {
        host.DestroyWindow();
        ctltest::pump();
        g_pDSPAudioData = nullptr;
        model.reset();
        LinkLockGuard lock;
        ConferenceLinkType = 0;
        std::memset(DeviceStatusFrame, 0, sizeof DeviceStatusFrame);
        DspDeviceImage.Clear();
        DspDeviceImageMirror.Clear();
    }
    void place(CDialog& editor, UINT id, int x, int y) {
        ASSERT_TRUE(editor.Create(id, &host));
        CRect r;
        editor.GetWindowRect(&r);
        editor.MoveWindow(x, y, r.Width(), r.Height());
        editor.ShowWindow(SW_SHOW);
    }
    // Every input's (output's) value of a parameter, channel by channel.
    template <class Get>
    std::vector<int> inputs(Get get) {
        std::vector<int> v;
        for (int c = 0; c < 8; ++c) v.push_back(get(*model->GetIn(c)));
        return v;
    }
    template <class Get>
    std::vector<int> outputs(Get get) {
        std::vector<int> v;
        for (int c = 0; c < 8; ++c) v.push_back(get(*model->GetOut(c)));
        return v;
    }

    std::unique_ptr<CDSPAudioData> model;
    CDialog host{IDD_HOST};
    CDSPInAGCDlg agc;
    CDSPOutCompDlg comp;
    CDSPInNoisegateDlg gate;
    CDSPInDelayDlg inDelay;
    CDSPInPolDlg inPolarity;
    CDSPOutDelayDlg outDelay;
    CDSPOutPolDlg outPolarity;
};

}  // namespace dyntest
