// Shared fixtures of the link tests: a clean engine state, reply frames worked out from the
// frame table (the test's own encoder, not the engine's), a pump that waits for a posted
// message, short link timings, and an HID transport over the simulated device.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "link/HidTransport.h"
#include "link/LinkTiming.h"
#include "sim/FakeHidDevice.h"
#include "tests/support/MessageRecorder.h"

namespace linktest {

using Bytes = std::vector<std::uint8_t>;

// 6A 6A 6A 6B, cmd, link, 0, 0 0, 0, index lo hi, class, block, sub, group, L lo hi, payload,
// XOR of bytes 3..17+L, CC.
Bytes frameBytes(std::uint8_t command, std::uint8_t link, std::uint16_t index,
                 std::uint8_t dataClass, std::uint8_t block, const Bytes& payload,
                 std::uint8_t sub = 0, std::uint8_t group = 0);

// Time-outs and pauses short enough for tests, long enough for a loaded machine.
ConferenceLinkTiming shortTiming();
// For window tests: the same pauses, but a reply wait long enough that a machine running
// several sanitizer-built suites at once never turns a slow reply into a lost link; a silent
// device is still given up within a quarter of a minute.
ConferenceLinkTiming windowTiming();

// Every global the engine touches back to a fresh start (no link, no model, no window).
void resetEngineState();

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    MessageRecorder recorder;
};

// Pumps posted messages until one with msg has arrived (or timeoutMs passed); returns a
// pointer into recorder.messages, null when it never came.
const RecordedMessage* pumpUntil(MessageRecorder& recorder, unsigned msg, int timeoutMs = 10000,
                                 std::size_t from = 0);
// Pumps for ms milliseconds.
void pumpFor(int ms);
int countOf(const MessageRecorder& recorder, unsigned msg);

// The engine's IHidTransport over the simulated device's HID interface.
class SimHidTransport : public IHidTransport {
public:
    explicit SimHidTransport(devsim::FakeHidDevice& device) : m_device(device) {}

    bool Open(WORD vendorId, WORD productId, WORD releaseNumber) override;
    void Close() override { m_open = false; }
    bool IsOpen() const override { return m_open; }
    IoStatus Write(const BYTE* report) override;
    IoResult Read(BYTE* out, int timeoutMs) override;

    std::atomic<bool> present{true};  // false: the device is not there to be opened
    std::atomic<int> opens{0};
    std::atomic<int> reportsWritten{0};
    // The next n reads give 64 bytes instead of 65 (the last data byte is lost).
    std::atomic<int> shortReads{0};
    // While set, reads find nothing: what the device answered waits in its queue. Reads made
    // meanwhile are counted.
    std::atomic<bool> holdReads{false};
    std::atomic<int> heldReads{0};

private:
    devsim::FakeHidDevice& m_device;
    std::atomic<bool> m_open{false};
};

}  // namespace linktest
