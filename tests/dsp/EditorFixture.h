// The DSP editor over the seeded device: the conference window opens its link over loopback
// TCP and loads the device (apptest::LoadedLinkTest), then the test opens the editor.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DspTestSupport.h"
#include "dsp/CDSPBlockDlg.h"
#include "dsp/CDSPMainDlg.h"
#include "dsp/DspEditorGlobals.h"
#include "dsp/DspEditorPage.h"
#include "model/DSPAudioData.h"
#include "sim/SeededDevice.h"
#include "tests/app/AppTestSupport.h"
#include "tests/controls/window/ControlsTestSupport.h"

namespace dsptest {

using apptest::pumpUntil;

class EditorTest : public apptest::LoadedLinkTest {
protected:
    void SetUp() override {
        InputCurveShown.fill(0);
        OutputCurveShown.fill(0);
        LoadedLinkTest::SetUp();
        record.attach(sim);
        CDSPBlockDlg::CallObserver = [this](UINT id, const char* call, int arg) {
            calls.push_back(std::to_string(id) + ":" + call + ":" + std::to_string(arg));
        };
    }
    void TearDown() override {
        CDSPBlockDlg::CallObserver = nullptr;
        closeEditor();
        LoadedLinkTest::TearDown();
        InputCurveShown.fill(0);
        OutputCurveShown.fill(0);
    }
    void PrepareDevice(devsim::DeviceState& state) override { devsim::seedDistinct(state); }

    CDSPAudioData& model() { return *g_pDSPAudioData; }
    bool waitForStatus(int n = 1) { return statusesHandled(n); }
    std::size_t mark() const { return dsptest::mark(record); }
    bool waitQuiet(std::size_t from) { return dsptest::waitQuiet(record, from); }
    std::vector<Write> writesSince(std::size_t from) const {
        return dsptest::writesSince(record, from);
    }

    // Opens the editor as a window of its own, as the conference window does before its modal
    // loop runs (tests that need the loop run it through button 1908).
    void openEditor() {
        editor = std::make_unique<CDSPMainDlg>();
        SetDspEditor(editor.get());
        ASSERT_TRUE(editor->Create(CDSPMainDlg::IDD, nullptr));
        editor->ShowWindow(SW_SHOW);
        ctltest::pump();
    }
    void closeEditor() {
        if (editor) editor->DestroyWindow();
        editor.reset();
        ctltest::pump();
    }
    // The calls the editor window made on its block editors since the last take, as
    // "<template>:<call>:<argument>": only those of one kind, or all but the status refreshes
    // (which follow the device's status polls at any time).
    std::string takeCalls(const std::string& only = "") {
        std::string s;
        for (const std::string& c : calls) {
            const std::string kind = c.substr(c.find(':') + 1, c.rfind(':') - c.find(':') - 1);
            if (only.empty() ? kind == "status" : kind != only) continue;
            s += (s.empty() ? "" : " ") + c;
        }
        calls.clear();
        return s;
    }

    std::unique_ptr<CDSPMainDlg> editor;
    std::vector<std::string> calls;
    // What the device was asked since the load: its own log keeps too few requests for a long
    // test on a busy machine.
    RequestRecord record;
};

}  // namespace dsptest
