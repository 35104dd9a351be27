// The DSP editor opened over a loaded link to the seeded device, as a test starts it.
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
#include "res/zq4760/Resources.h"
#include "tests/controls/window/ControlsTestSupport.h"

namespace dsptest {

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterZq4760Resources();
        InputCurveShown.fill(0);
        OutputCurveShown.fill(0);
        link = std::make_unique<SeededLink>();
        ASSERT_TRUE(link->open());
        CDSPBlockDlg::CallObserver = [this](UINT id, const char* call, int arg) {
            calls.push_back(std::to_string(id) + ":" + call + ":" + std::to_string(arg));
        };
    }
    void TearDown() override {
        CDSPBlockDlg::CallObserver = nullptr;
        closeEditor();
        link.reset();
        InputCurveShown.fill(0);
        OutputCurveShown.fill(0);
    }

    // Opens the editor as a window of its own (the conference window would run it modally).
    void openEditor() {
        editor = std::make_unique<CDSPMainDlg>();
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

    std::unique_ptr<SeededLink> link;
    std::unique_ptr<CDSPMainDlg> editor;
    std::vector<std::string> calls;
};

}  // namespace dsptest
