// The result windows' monitor tests run on an offscreen platform with two screens, which the
// platform takes from its configuration file (ZQ_TWO_SCREENS). Another platform chosen
// outside the test is left alone.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/sys/MessageBox.h"
#include "platform/win/UiRuntime.h"
#include "res/zq4760/Resources.h"

int main(int argc, char** argv) {
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen"));
    if (platform == QStringLiteral("offscreen"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + ZQ_TWO_SCREENS);
    QApplication app(argc, argv);
    UiRuntime runtime;
    SetMessageBoxHandler(nullptr);
    RegisterZq4760Resources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
