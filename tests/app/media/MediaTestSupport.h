// Fixtures of the player, volume and lock tests: a stand-in for the conference window that
// hosts a page as a child (and records whether a key reached its OK or Cancel), a fresh model
// and meeting block, and a status area laid out by hand.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/DeviceStatus.h"
#include "app/MeetKeys.h"
#include "frame/DeviceFrame.h"
#include "frame/LinkGlobals.h"
#include "link/ConferenceGlobals.h"
#include "link/DspSnapshots.h"
#include "model/DSPAudioData.h"
#include "model/MeetingBlock.h"
#include "platform/res/DialogTemplate.h"
#include "platform/sys/MessageBox.h"
#include "platform/win/CDialog.h"
#include "platform/win/WindowImage.h"
#include "tests/controls/window/ControlsTestSupport.h"

namespace mediatest {

using Bytes = std::vector<unsigned char>;

constexpr UINT IDD_STAND_IN = 62990;

// A top-level window as large as the conference window that takes keys as the conference
// window does; its pages are children placed by pixel. It notes when anything reached its OK
// or Cancel.
class StandInParent : public CDialog {
public:
    StandInParent() : CDialog(IDD_STAND_IN) {
        RegisterDialogTemplate({.id = IDD_STAND_IN,
                                .caption = "stand-in",
                                .style = WS_POPUP | WS_CAPTION,
                                .cx = 1362,
                                .cy = 762,
                                .units = DialogUnits::Pixels,
                                .controls = {}});
    }
    BOOL PreTranslateMessage(MSG* msg) override { return PreTranslateMeetKeys(*this, msg); }
    void OnOK() override { ++okCount; }
    void OnCancel() override { ++cancelCount; }
    int okCount = 0;
    int cancelCount = 0;
};

// Hosts page in a fresh stand-in parent at (x, y), shown and active.
template <class Page>
void hostPage(StandInParent& parent, Page& page, int x, int y) {
    ASSERT_TRUE(parent.Create(IDD_STAND_IN));
    ASSERT_TRUE(page.Create(Page::IDD, &parent));
    CRect r;
    page.GetWindowRect(&r);
    page.MoveWindow(x, y, r.Width(), r.Height());
    page.ShowWindow(SW_SHOW);
    ctltest::showAndActivate(&parent);
    ctltest::pump();
}

// A status area laid out by hand from the device's table.
struct StatusArea {
    std::array<BYTE, kDeviceStatusSize> b{};
    StatusArea& at(int offset, int value) {
        b[offset] = static_cast<BYTE>(value);
        return *this;
    }
    StatusArea& flags(int bits) { return at(26, bits & 0xFF).at(27, bits >> 8); }
    StatusArea& name(int coding, const Bytes& bytes, int length) {
        at(23, coding).at(28, length);
        for (size_t i = 0; i < 64; ++i) b[29 + i] = i < bytes.size() ? bytes[i] : 0;
        return *this;
    }
    StatusArea& track(int number) { return at(24, number & 0xFF).at(25, number >> 8); }
    DeviceStatus status() const { return DeviceStatus{b}; }
};

// The engine's globals as a fresh start with one model: meeting defaults (mute set), link
// groups 0..7, no link, no status, no message recorded.
class MediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConferenceLinkType = 0;
        ClearDeviceStatus();
        model = std::make_unique<CDSPAudioData>();
        g_pDSPAudioData = model.get();
        ResetDspDefaults();
        {
            LinkLockGuard lock;
            DspDeviceImageMirror = DspDeviceImage;
        }
        MessageBoxLog::Take();
    }
    void TearDown() override {
        ConferenceLinkType = 0;
        ClearDeviceStatus();
        g_pDSPAudioData = nullptr;
        model.reset();
        MessageBoxLog::Take();
    }
    static std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (const MessageBoxRequest& r : MessageBoxLog::Take()) out.push_back(r.text.str());
        return out;
    }
    static void render(CWnd* wnd, const char* file) {
        const CString path = CString(ZQ_TEST_OUTPUT_DIR) + "/" + file;
        EXPECT_TRUE(RenderWindowToPng(wnd, path));
    }

    std::unique_ptr<CDSPAudioData> model;
};

}  // namespace mediatest
