// Panel tests run on one QApplication (headless) with the window layer's runtime; message
// boxes and sounds go to their recorders, so a test sees what would have been shown and heard.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/sys/MessageBox.h"
#include "platform/sys/Sound.h"
#include "platform/win/UiRuntime.h"
#include "res/velmora/Resources.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen")).toUtf8());
    QApplication app(argc, argv);
    UiRuntime runtime;
    SetMessageBoxHandler(nullptr);
    SetSoundHandler(nullptr);
    RegisterVelmoraResources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
