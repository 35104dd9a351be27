/*
 * Drives the command-line parser of the device simulator with hand-built argument arrays and
 * checks the public fields it fills. One test covers the defaults, two the accepted options and
 * one the refusals. Each parse runs on a fresh ToolOptions, so no value carries over from one
 * command line to the next.
 */
#include <gtest/gtest.h>

#include "sim/ToolOptions.h"

using devsim::ToolOptions;

TEST(ToolOptions, DefaultsAreTheDevicePortsOnLoopback) {
    ToolOptions o;
    const char* argv[] = {"zq-devsim"};
    // A null error pointer is accepted, at least when the parse succeeds.
    ASSERT_TRUE(o.parse(1, argv, nullptr));
    EXPECT_EQ(o.bindAddress, "127.0.0.1");
    EXPECT_EQ(o.conferencePort, 8899);
    EXPECT_EQ(o.discoveryPort, 8866);
    EXPECT_EQ(o.cameraPort, 5000);
    EXPECT_EQ(o.servicePort, 8888);
    EXPECT_FALSE(o.help);
}

TEST(ToolOptions, EveryOptionIsTaken) {
    ToolOptions o;
    const char* argv[] = {"zq-devsim", "--bind",           "127.0.0.2", "--conference-port",
                          "0",         "--discovery-port", "1",         "--camera-port",
                          "65535",     "--service-port",   "40000",     "--help"};
    std::string error;
    // The count is the program name, five option and value pairs, and --help: 1 + 10 + 1 = 12.
    // Ports 0 and 65535 are the two ends of the accepted range.
    ASSERT_TRUE(o.parse(12, argv, &error)) << error;
    EXPECT_EQ(o.bindAddress, "127.0.0.2");
    EXPECT_EQ(o.conferencePort, 0);
    EXPECT_EQ(o.discoveryPort, 1);
    EXPECT_EQ(o.cameraPort, 65535);
    EXPECT_EQ(o.servicePort, 40000);
    EXPECT_TRUE(o.help);
}

TEST(ToolOptions, BadCommandLinesAreRefused) {
    const struct {
        std::vector<const char*> args;
        const char* inError;
    } cases[] = {
        {{"--port", "1"}, "unknown option"},
        {{"--bind"}, "missing value"},
        {{"--conference-port", "65536"}, "not a port"},
        {{"--conference-port", "-1"}, "not a port"},
        {{"--camera-port", "12x"}, "not a port"},
        {{"--service-port", ""}, "not a port"},
    };
    // The table omits the program name, so it is put in front here. The trace names the failing
    // option, and the message must contain the case's fragment, so a refusal for another reason
    // fails the test.
    for (const auto& c : cases) {
        std::vector<const char*> argv = {"zq-devsim"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.args[0]);
        ToolOptions o;
        std::string error;
        EXPECT_FALSE(o.parse(static_cast<int>(argv.size()), argv.data(), &error));
        EXPECT_NE(error.find(c.inError), std::string::npos) << error;
    }
}

TEST(ToolOptions, DemoIsAFlag) {
    ToolOptions plain;
    const char* none[] = {"zq-devsim"};
    ASSERT_TRUE(plain.parse(1, none, nullptr));
    EXPECT_FALSE(plain.demo);
    ToolOptions o;
    const char* argv[] = {"zq-devsim", "--demo", "--conference-port", "0"};
    std::string error;
    ASSERT_TRUE(o.parse(4, argv, &error)) << error;
    EXPECT_TRUE(o.demo);
    EXPECT_EQ(o.conferencePort, 0);
}
