// Control tests run on one QApplication (headless) with the window layer's runtime; message
// boxes go to the recorder, so a test sees what would have been shown.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/sys/MessageBox.h"
#include "platform/win/UiRuntime.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen")).toUtf8());
    QApplication app(argc, argv);
    UiRuntime runtime;
    SetMessageBoxHandler(nullptr);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
