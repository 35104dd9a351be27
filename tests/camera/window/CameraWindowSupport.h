// What the camera window tests share: a modal run with a deadline, and a fixture with the
// application's camera objects, a seeded camera database made by the project's script, and
// link ticks driven by the test.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/CConnectDlg.h"
#include "camera/CZQ4760Dlg.h"
#include "camera/ConfigDb.h"
#include "frame/LinkGlobals.h"
#include "link/ConferenceGlobals.h"
#include "model/AudioData.h"
#include "model/CameraSelection.h"
#include "model/DSPAudioData.h"
#include "model/MeetingBlock.h"
#include "model/MicTables.h"
#include "platform/sys/MessageBox.h"
#include "tests/camlink/CamlinkSupport.h"
#include "tests/controls/window/ControlsTestSupport.h"
#include "tests/support/TempFolder.h"

namespace camwin_test {

// Runs the window modally; `act` runs inside its loop, then the window is closed. A window
// that does not end is ended after a generous deadline, so a failing test cannot hang.
inline INT_PTR runWindow(CZQ4760Dlg& dlg, const std::function<void()>& act) {
    auto open = std::make_shared<bool>(true);
    QTimer::singleShot(0, [&dlg, open, act] {
        if (!*open) return;
        act();
        if (*open && dlg.GetSafeHwnd()) dlg.SendMessage(WM_CLOSE);
    });
    QTimer::singleShot(30000, [&dlg, open] {
        if (*open && dlg.GetSafeHwnd()) dlg.EndDialog(-2);
    });
    const INT_PTR result = dlg.DoModal();
    *open = false;
    return result;
}

using Table = std::vector<std::vector<std::string>>;

class CameraWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        MessageBoxLog::Take();
        ResetCurrentMicSelection();
        SetMicConfigDefaults();
        CameraLinkConnected = 0;
        HidLinkOpen = 0;
        ConferenceLinkType = 0;
        DspDeviceImage.Clear();
        model.PackImage(DspDeviceImage);
        DspDeviceImageMirror = DspDeviceImage;
        SetMeetingDefaults();
        producer.m_pDSPAudioData = &model;
        objects.producer = &producer;
        objects.command = &command;
        dbPath = folder / "config.db";
        const std::string cmd =
            std::string("bash '") + ZQ_CONFIG_DB_SCRIPT + "' --force '" + dbPath + "' >/dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        ConfigDb::SetFileName(CString(dbPath));
        ConfigDb::ForgetFirstRead();
    }
    void TearDown() override {
        CZQ4760Dlg::SetConnectDialogRunner(nullptr);
        ConfigDb::SetFileName("config.db");
        ConfigDb::ForgetFirstRead();
        ::unsetenv("ZQ4760_CAMERA_PORT");
        ResetCurrentMicSelection();
        CameraLinkType = 0;
        CameraLinkConnected = 0;
        HidLinkOpen = 0;
        MessageBoxLog::Take();
    }

    // The connection dialog, answered by clicking one of its Connect buttons.
    static void AnswerConnectDialogWith(UINT button, const char* wifiAddress = nullptr) {
        CZQ4760Dlg::SetConnectDialogRunner([button, wifiAddress](CConnectDlg& d) {
            QTimer::singleShot(0, [&d, button, wifiAddress] {
                if (wifiAddress) d.GetDlgItem(IDC_CONNECT_WIFI_ADDRESS)->SetWindowText(wifiAddress);
                ctltest::click(d.GetDlgItem(static_cast<int>(button)));
            });
            return d.DoModal();
        });
    }

    void Tick(CZQ4760Dlg& dlg, UINT timer, int times = 1) {
        for (int i = 0; i < times; ++i) dlg.SendMessage(WM_TIMER, timer);
    }
    // Ticks until a producing tick finds nothing to send.
    void Drain(CZQ4760Dlg& dlg, UINT timer) {
        for (int i = 0; i < 400; ++i) {
            const bool producing = command.Count() == 0;
            Tick(dlg, timer);
            if (producing && command.Count() == 0) return;
        }
    }

    // Plain SQL on the test's database.
    void Exec(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
    // Every cell of `config` as text, rows in table order.
    Table Rows() {
        Table out;
        sqlite3* db = nullptr;
        if (sqlite3_open(dbPath.c_str(), &db) != SQLITE_OK) return out;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM config", -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const unsigned char* t = sqlite3_column_text(st, c);
                row.emplace_back(t ? reinterpret_cast<const char*>(t) : "NULL");
            }
            out.push_back(row);
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }

    camlink_test::ScopedTrafficLog log{"camerawindow"};
    TempFolder folder;
    std::string dbPath;
    CDSPAudioData model;
    CAudioData producer;
    CCommand command;
    CameraLinkObjects objects;
};

}  // namespace camwin_test
