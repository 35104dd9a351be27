// The dialog tests run on one QApplication (headless) with the window layer's runtime and
// ZQ4760's resource tables; message boxes go to the recorder.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/sys/MessageBox.h"
#include "platform/win/UiRuntime.h"
#include "res/zq4760/Resources.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen")).toUtf8());
#ifdef ZQ_TEST_PLATFORM
    // An executable that needs the offscreen platform set up its own way (its screens).
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == QStringLiteral("offscreen"))
        qputenv("QT_QPA_PLATFORM", ZQ_TEST_PLATFORM);
#endif
    QApplication app(argc, argv);
    UiRuntime runtime;
    SetMessageBoxHandler(nullptr);
    RegisterZq4760Resources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
