// The main of a window test executable: one QApplication, headless unless the environment
// names a platform, with the window layer's runtime; message boxes and sounds go to their
// recorders, so a test sees what would have been shown and heard. registerResources puts a
// program's resource tables in place (null: the tests register what they need).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include "platform/sys/MessageBox.h"
#include "platform/sys/Sound.h"
#include "platform/win/UiRuntime.h"

inline int RunWindowTests(int argc, char** argv, void (*registerResources)() = nullptr) {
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
    SetSoundHandler(nullptr);
    if (registerResources) registerResources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
