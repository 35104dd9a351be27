// The main of the tests that read back a real X server: each run starts its own Xvfb and runs
// Qt's X11 platform on it. Where no server can be started the tests still run, on the
// offscreen platform, and fail saying why (ServerPixels.h).
#include <gtest/gtest.h>

#include <QApplication>
#include <cstring>

#include "ServerPixels.h"
#include "XServer.h"
#include "platform/sys/MessageBox.h"
#include "platform/sys/Sound.h"
#include "platform/win/UiRuntime.h"
#include "res/zq4760/Resources.h"

int main(int argc, char** argv) {
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0) listing = true;
    // Listing the tests needs no server.
    const bool onServer = !listing && x11test::StartXServer(&x11test::g_serverError);
    if (listing) x11test::g_serverError = "only listing";
    qputenv("QT_QPA_PLATFORM", onServer ? "xcb" : "offscreen");
    int status;
    {
        QApplication app(argc, argv);
        UiRuntime runtime;
        SetMessageBoxHandler(nullptr);
        SetSoundHandler(nullptr);
        RegisterZq4760Resources();
        ::testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
    x11test::StopXServer();
    return status;
}
