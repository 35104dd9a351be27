// Helpers of the panel tests: a panel window made modeless, the rows as an operator sees them,
// pictures, and waiting on the event loop with a generous deadline.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/private/QtConvert.h"
#include "platform/sys/MessageBox.h"
#include "platform/sys/PostCore.h"
#include "platform/sys/Sound.h"
#include "platform/win/WindowImage.h"
#include "platform/win/private/RenderWindow.h"
#include "platform/win/private/WndPeer.h"
#include "tests/platform/ui/UiTestSupport.h"
#include "tests/velmora/FastServiceTiming.h"
#include "velmora/RequestList.h"
#include "velmora/ServiceFrame.h"
#include "velmora/VelmoraDlg.h"

namespace paneltest {

using uitest::pump;
using uitest::widgetOf;

// Waits on the event loop for a state; the deadline is generous, since a link given up
// takes three reply waits.
inline bool pumpUntil(const std::function<bool()>& pred, int limitMs = 30000) {
    return uitest::pumpUntil(pred, limitMs);
}

inline bool shown(CWnd* w) {
    return w && (w->GetStyle() & WS_VISIBLE);
}

using velmoratest::fastTiming;

// A record as "mic:tea pen other/valid marks", e.g. "5:100/110".
inline std::string recordText(const Public_Server_Data& r) {
    return std::to_string(r.MicID) + ":" + std::to_string(r.Tea) + std::to_string(r.PenPaper) +
           std::to_string(r.Other) + "/" + std::to_string(r.TeaValid) +
           std::to_string(r.PenPaperValid) + std::to_string(r.OtherValid);
}

inline std::vector<std::string> listText() {
    std::vector<std::string> out;
    for (const Public_Server_Data& r : ServiceRequestList) out.push_back(recordText(r));
    return out;
}

// What the six rows show: "MIC105 T-O x" (label, the indicators shown, the delete button), ""
// for a hidden row. Indicators or buttons shown without a label are shown too ("? T-- x").
inline std::vector<std::string> rowsText(VelmoraDlg& dlg) {
    std::vector<std::string> out;
    for (int i = 0; i < kRequestRows; ++i) {
        CWnd* label = dlg.GetDlgItem(IDC_MIC_LABEL + i);
        const bool t = shown(dlg.GetDlgItem(IDC_TEA + i));
        const bool p = shown(dlg.GetDlgItem(IDC_PEN_PAPER + i));
        const bool o = shown(dlg.GetDlgItem(IDC_OTHER + i));
        const bool x = shown(dlg.GetDlgItem(IDC_DELETE + i));
        if (!shown(label) && !t && !p && !o && !x) {
            out.emplace_back();
            continue;
        }
        std::string s = shown(label) ? label->GetWindowText().str() : "?";
        s += std::string(" ") + (t ? "T" : "-") + (p ? "P" : "-") + (o ? "O" : "-");
        if (x) s += " x";
        out.push_back(s);
    }
    return out;
}

inline QImage render(CWnd* w) {
    return renderWindowImage(w);
}

// A panel made modeless and shown, with the request list and the recorders emptied.
class PanelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ServiceRequestList.clear();
        ServiceIp = "127.0.0.1";
        MessageBoxLog::Take();
        SoundLog::Take();
        dlg = std::make_unique<VelmoraDlg>();
        dlg->NetPort().SetTiming(fastTiming());
        ASSERT_TRUE(dlg->Create(IDD_VELMORA_DIALOG));
        dlg->ShowWindow(SW_SHOW);
        pump();
    }
    void TearDown() override {
        if (dlg) {
            if (ServiceConnectionState != 0) dlg->NetPort().Close();
            dlg->DestroyWindow();
            dlg.reset();
        }
        ServiceConnectionState = 0;
        ServiceRequestList.clear();
        ServicePort = SERVICE_DEFAULT_PORT;
        pump();
        DiscardPostedMessages();
    }

    void report(int mic, int flags) {
        dlg->SendMessage(WM_SERVICE_REQUEST, static_cast<WPARAM>(mic), flags);
    }
    void clickDelete(int row) {
        CWnd* b = dlg->GetDlgItem(IDC_DELETE + row);
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DELETE + row, BN_CLICKED),
                         reinterpret_cast<LPARAM>(b ? b->m_hWnd : nullptr));
    }
    void clickConnect() {
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CONNECT, BN_CLICKED),
                         reinterpret_cast<LPARAM>(dlg->ConnectButton().m_hWnd));
    }

    std::unique_ptr<VelmoraDlg> dlg;
};

}  // namespace paneltest
