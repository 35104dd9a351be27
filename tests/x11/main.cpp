// The main of the tests that read back a real X server: each run starts its own Xvfb and runs
// Qt's X11 platform on it. Where no server can be started the tests still run, on the
// offscreen platform, and fail saying why (ServerPixels.h).
#include <QByteArray>
#include <cstring>

#include "ServerPixels.h"
#include "XServer.h"
#include "res/zq4760/Resources.h"
#include "tests/support/WindowTestMain.h"

int main(int argc, char** argv) {
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0) listing = true;
    // Listing the tests needs no server.
    const bool onServer = !listing && x11test::StartXServer(&x11test::g_serverError);
    if (listing) x11test::g_serverError = "only listing";
    qputenv("QT_QPA_PLATFORM", onServer ? "xcb" : "offscreen");
    const int status = RunWindowTests(argc, argv, RegisterZq4760Resources);
    x11test::StopXServer();
    return status;
}
