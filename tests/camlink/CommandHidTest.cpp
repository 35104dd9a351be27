// CCommand's HID reply assembly, report by report, and end to end through CUSBHid and the HID
// adapter against the simulated device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "link/Command.h"
#include "link/LinkTrace.h"
#include "link/USBHid.h"
#include "sim/CameraHidPeer.h"
#include "sim/SimFrame.h"
#include "tests/camlink/CamlinkSupport.h"

using camlink_test::WaitUntil;

namespace {

using Bytes = std::vector<BYTE>;

// Replies of the device to a microphone record (link 1, class 1, block 12), worked by hand:
// the checksum is the XOR of bytes 3..17+L.
const Bytes kReplyA = {0x6A, 0x6A, 0x6A, 0x6B, 0x61, 0x01, 0x00, 0x00, 0x00, 0x00,
                       0x00, 0x00, 0x01, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x06, 0xCC};
// The checksum follows from the changed command byte: 6B^62^01^01^0C = 0x05. For 'd' below it is
// 6B^64^01^01^0C = 0x03.
const Bytes kReplyB = {0x6A, 0x6A, 0x6A, 0x6B, 0x62, 0x01, 0x00, 0x00, 0x00, 0x00,
                       0x00, 0x00, 0x01, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x05, 0xCC};
const Bytes kReplyD = {0x6A, 0x6A, 0x6A, 0x6B, 0x64, 0x01, 0x00, 0x00, 0x00, 0x00,
                       0x00, 0x00, 0x01, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x03, 0xCC};
// The one reply here with data: length 4, so the frame has 18 + 4 + 2 = 24 bytes. The header gives
// 6B^63^01^01^0C^04 = 0x00, and the payload 11^22^33^44 = 0x44 leaves 0x44 as the checksum.
const Bytes kReplyC = {0x6A, 0x6A, 0x6A, 0x6B, 0x63, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                       0x01, 0x0C, 0x00, 0x00, 0x04, 0x00, 0x11, 0x22, 0x33, 0x44, 0x44, 0xCC};
// The same as kReplyA but for the checksum, 0x07 where the bytes give 0x06.
const Bytes kReplyABadChecksum = {0x6A, 0x6A, 0x6A, 0x6B, 0x61, 0x01, 0x00, 0x00, 0x00, 0x00,
                                  0x00, 0x00, 0x01, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x07, 0xCC};
// The checksum is right here and only the end byte differs, so this case reaches the end check by
// itself.
const Bytes kReplyABadEnd = {0x6A, 0x6A, 0x6A, 0x6B, 0x61, 0x01, 0x00, 0x00, 0x00, 0x00,
                             0x00, 0x00, 0x01, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x06, 0xCD};
// As long as a header, so a missing magic can be judged from it.
const Bytes kNoMagic(18, 0x55);
// A header whose length (0x0191 = 401) makes a 421-byte frame, one more than is ever kept.
const Bytes kOversize = {0x6A, 0x6A, 0x6A, 0x6B, 0x61, 0x01, 0x00, 0x00, 0x00,
                         0x00, 0x00, 0x00, 0x01, 0x0C, 0x00, 0x00, 0x91, 0x01};

// A 65-byte input report: report id 0, the data, zeros.
Bytes Report(const Bytes& data) {
    Bytes r(CUSBHid::kReportSize, 0);
    // Longer data is cut at 64 bytes. A 20-byte reply fills bytes 1 to 20 and leaves 44 zeros
    // behind it.
    std::memcpy(r.data() + 1, data.data(), std::min<size_t>(data.size(), 64));
    return r;
}

// Builds a queue entry with its own heap copy of the bytes. The tests pass the entry to
// CCommand::Add and do not delete it themselves. A pending value of 1 means not yet written, 0
// means written and awaiting a reply; whether a reply may remove the entry depends on it.
CSendData* NewFrame(Bytes bytes, int pending) {
    auto* d = new CSendData;
    BYTE* buf = new BYTE[bytes.size()];
    std::memcpy(buf, bytes.data(), bytes.size());
    d->SetData(buf);
    d->SetLength(static_cast<int>(bytes.size()));
    d->SetType(ST_DIRECTSEND);
    d->SetPending(pending);
    return d;
}

// A microphone record frame for microphone 101 (payload 14 bytes), as the producer queues it;
// the marker is its last payload byte, frame byte 31.
constexpr int kMarkerAt = 31;
Bytes MicFrame(BYTE marker) {
    devsim::SimFrame f;
    f.command = 0xB1;
    f.link = 1;
    f.dataClass = 1;
    f.block = 12;
    // The marker is payload byte 13, and 18 header bytes lie before it, which gives kMarkerAt =
    // 31. It tells apart frames that are otherwise equal but for their checksum.
    f.payload = {0x65, 0x00, 1, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0, marker};
    return devsim::encodeFrame(f);
}

bool AllBlank(const Bytes& buffer) {
    // A blanked receive buffer holds 0x20, not zero.
    for (BYTE b : buffer)
        if (b != 0x20) return false;
    return true;
}

struct ReplyCase {
    const char* name;
    Bytes data;
    // True when the reply removes the written frame at the head of the queue, which also sets the
    // retry count back to 0.
    bool retiresHead;
    // True when the received bytes are thrown away afterwards. The two flags are independent: a
    // damaged reply clears the buffer but leaves the head waiting.
    bool blanksBuffer;
};

const ReplyCase kReplyCases[] = {
    {"'a' accepts", kReplyA, true, true},
    {"'b' refuses, also an answer", kReplyB, true, true},
    {"'d' accepts", kReplyD, true, true},
    {"'c' data stays for the window", kReplyC, false, false},
    {"no magic counts as an answer", kNoMagic, true, true},
    {"bad checksum", kReplyABadChecksum, false, true},
    {"bad end byte", kReplyABadEnd, false, true},
    {"length beyond the frame copy", kOversize, false, true},
};

class CommandHidTest : public ::testing::Test {
protected:
    camlink_test::ScopedTrafficLog log{"hid"};
    CCommand command;
};

TEST_F(CommandHidTest, OneReportWithAWrittenHead) {
    for (const ReplyCase& c : kReplyCases) {
        SCOPED_TRACE(c.name);
        // Both resets are needed between cases. The 'c' case leaves its 64 bytes in the buffer,
        // and the next reply would otherwise be appended behind them.
        command.ClearQueue();
        command.ResetReceive();
        command.Add(NewFrame(MicFrame(1), 0));  // written, awaiting its reply
        // The second frame is still unwritten. It must survive every case, so the count falls to 1
        // at the lowest, never to 0.
        command.Add(NewFrame(MicFrame(2), 1));
        // Starts away from 0 so that a reset by the reply can be seen.
        CameraRetryCount = 2;

        const Bytes report = Report(c.data);
        EXPECT_EQ(command.OnHidData(report.data(), static_cast<int>(report.size())), 0);

        EXPECT_EQ(command.Count(), c.retiresHead ? 1 : 2);
        EXPECT_EQ(CameraRetryCount.load(), c.retiresHead ? 0 : 2);
        // 64 and not 65: the report id in front is not stored.
        EXPECT_EQ(command.GetHidReceiveCount(), c.blanksBuffer ? 0 : 64);
        EXPECT_EQ(AllBlank(command.GetHidReceiveBuffer()), c.blanksBuffer);
    }
}

TEST_F(CommandHidTest, AnAcceptedReplyIsKept) {
    command.Add(NewFrame(MicFrame(1), 0));
    const Bytes report = Report(kReplyC);
    command.OnHidData(report.data(), 65);
    const CameraReply reply = command.GetCurrentReply();
    EXPECT_EQ(reply.command, 0x63);
    EXPECT_EQ(reply.dataClass, 1);
    EXPECT_EQ(reply.block, 12);
    // The kept frame is the 24 bytes of the reply alone, without the zeros that filled up the
    // report.
    EXPECT_EQ(command.GetReplyFrame(), kReplyC);

    command.Reset();
    EXPECT_EQ(command.GetCurrentReply().command, 0);
    EXPECT_TRUE(command.GetReplyFrame().empty());
    EXPECT_EQ(command.Count(), 1);  // Reset leaves the queue alone
}

TEST_F(CommandHidTest, AReplyOverTwoReportsCompletesOnTheSecond) {
    // 'a' with a 50-byte payload: 70 bytes, so 64 in the first report and 6 in the second.
    devsim::SimFrame f;
    f.command = 0x61;
    f.link = 1;
    f.dataClass = 1;
    f.block = 12;
    for (int i = 1; i <= 50; ++i) f.payload.push_back(static_cast<std::uint8_t>(i));
    const Bytes reply = devsim::encodeFrame(f);
    // 18 header bytes + 50 payload bytes + 2 for the checksum and the end byte.
    ASSERT_EQ(reply.size(), 70u);

    command.Add(NewFrame(MicFrame(1), 0));
    const Bytes first = Report(Bytes(reply.begin(), reply.begin() + 64));
    const Bytes second = Report(Bytes(reply.begin() + 64, reply.end()));
    command.OnHidData(first.data(), 65);
    // The header is complete and asks for 70 bytes, but only 64 are there. Nothing is decided yet,
    // so the head stays and the bytes are kept.
    EXPECT_EQ(command.Count(), 1);
    EXPECT_EQ(command.GetHidReceiveCount(), 64);
    command.OnHidData(second.data(), 65);
    // The second report brings the missing 6 bytes and 58 zeros of padding. The padding must not
    // spoil the reply, and it is cleared away with it.
    EXPECT_EQ(command.Count(), 0);
    EXPECT_EQ(command.GetHidReceiveCount(), 0);
}

TEST_F(CommandHidTest, ShortReportsAreAssembledFromTheEighteenthByteOn) {
    command.Add(NewFrame(MicFrame(1), 0));
    // 9 and then 11 frame bytes, each behind its report id.
    Bytes first = {0x00};
    first.insert(first.end(), kReplyA.begin(), kReplyA.begin() + 9);
    Bytes second = {0x00};
    second.insert(second.end(), kReplyA.begin() + 9, kReplyA.end());
    command.OnHidData(first.data(), static_cast<int>(first.size()));
    // Nine bytes are less than the 18 of a header, so no length can be read and the missing rest
    // must not count as an error.
    EXPECT_EQ(command.GetHidReceiveCount(), 9);
    EXPECT_EQ(command.Count(), 1);
    // 9 + 11 = 20 bytes, a whole frame without payload.
    command.OnHidData(second.data(), static_cast<int>(second.size()));
    EXPECT_EQ(command.Count(), 0);
}

TEST_F(CommandHidTest, AReplyNeverDeletesAFrameNotYetWritten) {
    const Bytes cases[] = {kReplyA, kReplyB, kReplyD, kNoMagic};
    for (const Bytes& data : cases) {
        command.ClearQueue();
        // The only frame is still to be written (pending 1), so none of these answers can be meant
        // for it. Removing it would lose a command that was never sent.
        command.Add(NewFrame(MicFrame(1), 1));
        const Bytes report = Report(data);
        command.OnHidData(report.data(), 65);
        EXPECT_EQ(command.Count(), 1);
        // The answer is consumed all the same, so the next one starts clean.
        EXPECT_EQ(command.GetHidReceiveCount(), 0);
    }
}

TEST_F(CommandHidTest, TheReceiveBufferIsBounded) {
    command.Add(NewFrame(MicFrame(1), 0));
    const Bytes c = Report(kReplyC);
    const Bytes filler = Report(Bytes(64, 0x5A));
    command.OnHidData(c.data(), 65);  // 'c' stays in the buffer
    // The 'c' report and 63 fillers make 64 * 64 = 4096 bytes, exactly the buffer's size. Because
    // the buffer still begins with the valid 'c' reply, the fillers behind it are not judged as a
    // reply without magic.
    for (int i = 1; i < 64; ++i) command.OnHidData(filler.data(), 65);
    EXPECT_EQ(command.GetHidReceiveCount(), 4096);
    command.OnHidData(filler.data(), 65);  // would pass the end: dropped, buffer blanked
    EXPECT_EQ(command.GetHidReceiveCount(), 0);
    EXPECT_TRUE(AllBlank(command.GetHidReceiveBuffer()));
    // Running over is no answer from the device, so the written head goes on waiting.
    EXPECT_EQ(command.Count(), 1);

    // A report longer than the buffer is dropped whole.
    Bytes huge(5000, 0x6A);
    // 4999 bytes remain after the report id, more than the 4096 the buffer holds even when empty.
    command.OnHidData(huge.data(), static_cast<int>(huge.size()));
    EXPECT_EQ(command.GetHidReceiveCount(), 0);
}

TEST_F(CommandHidTest, EmptyReportsDoNothing) {
    command.Add(NewFrame(MicFrame(1), 0));
    const BYTE id = 0;
    // A zero length and a null pointer are both turned away before anything is logged, counted or
    // taken for an answer.
    command.OnHidData(&id, 0);
    command.OnHidData(nullptr, 65);
    EXPECT_EQ(command.Count(), 1);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CommandHidTest, EveryReportIsLogged) {
    const Bytes report = Report(kReplyA);
    // No frame is queued here: logging does not depend on anything waiting for the reply.
    command.OnHidData(report.data(), 65);
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    std::string want =
        "(Hid -- MCU TO PC:)(65Byte)00 6A 6A 6A 6B 61 01 00 00 00 00 00 00 01 0C "
        "00 00 00 00 06 CC ";
    // The log shows the report as it came, with its id and padding: 1 + 20 + 44 = 65 bytes.
    for (int i = 0; i < 44; ++i) want += "00 ";
    EXPECT_EQ(lines[0], want);
}

TEST_F(CommandHidTest, NetAndWifiDataAreLoggedWithTheirPrefixes) {
    const Bytes data = {0x6A, 0x0F, 0xA0};
    command.OnNetData(data.data(), 3);
    command.OnWifiData(data.data(), 3);
    command.OnWifiData(data.data(), 0);
    const std::vector<std::string> lines = log.Lines();
    // Three calls but two lines, as the call with length 0 logs nothing.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Net -- (MCU TO PC) -  (3Byte): 6A 0F A0 ");
    EXPECT_EQ(lines[1], "Wifi -- (MCU TO PC) -  (3Byte): 6A 0F A0 ");
}

TEST_F(CommandHidTest, PopHeadOnAnEmptyQueueOnlyResetsTheReceiveState) {
    CameraRetryCount = 1;
    const Bytes c = Report(kReplyC);
    command.OnHidData(c.data(), 65);
    command.PopHead();
    EXPECT_EQ(command.GetHidReceiveCount(), 0);
    // The retry count belongs to a removed frame. Nothing was removed, so it keeps its value,
    // while the received bytes are cleared in either case.
    EXPECT_EQ(CameraRetryCount.load(), 1);
}

// --- end to end: CUSBHid, the HID adapter and the simulated device -------------------------

constexpr WORD kVendor = 0x1234;
constexpr WORD kProduct = 0x4606;

class UsbHidTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend.Add(&device);
        hid.SetCommand(&command);
        // Trace lines can also come from the reader thread, so the handler and Traced share a
        // mutex. The handler captures this fixture and must not stay installed after the test.
        previousTrace = SetLinkTraceHandler([this](const CString& line) {
            std::lock_guard lock(traceMutex);
            trace.push_back(line.str());
        });
    }
    void TearDown() override {
        // Closing comes first because it stops the reader. After that no reader thread can still
        // call the handler that is taken out next.
        hid.Close();
        SetLinkTraceHandler(previousTrace);
    }
    // The camera window's HID sender: report id 0, the frame, zeros; 65 bytes.
    int WriteFrame(const Bytes& frame) {
        const Bytes report = Report(frame);
        return hid.Write(report.data(), static_cast<int>(report.size()));
    }
    bool Traced(const std::string& text) {
        std::lock_guard lock(traceMutex);
        for (const std::string& t : trace)
            if (t == text) return true;
        return false;
    }

    camlink_test::ScopedTrafficLog log{"usbhid"};
    devsim::CameraHidPeer device{kVendor, kProduct};
    // Its constructor installs the backend and its destructor puts the previous one back. Declared
    // after the device and before hid, it is there for as long as hid lives and goes before the
    // device it points to.
    camlink_test::FakeHidBackend backend;
    CCommand command;
    CUSBHid hid;
    LinkTraceHandler previousTrace;
    std::mutex traceMutex;
    std::vector<std::string> trace;
};

TEST_F(UsbHidTest, OpensTheDeviceByItsIds) {
    EXPECT_EQ(hid.EnumerateDevices(), 1);
    // The vendor matches and the product does not, so the backend finds no device. Both ids have
    // to fit.
    EXPECT_FALSE(hid.Open(kVendor, 0x4607));
    EXPECT_TRUE(Traced("unable to open device"));
    EXPECT_EQ(hid.IsOpen(), 0);
    EXPECT_TRUE(hid.Open(kVendor, kProduct));
    EXPECT_TRUE(Traced("open device"));
    EXPECT_EQ(hid.IsOpen(), 1);

    device.unplug();
    // hid is still open at this point, yet the search counts only devices that are plugged in.
    EXPECT_EQ(hid.EnumerateDevices(), 0);
}

TEST_F(UsbHidTest, FramesArriveAtTheDevice) {
    ASSERT_TRUE(hid.Open(kVendor, kProduct));
    device.core().setFrameAnswer(devsim::CameraPeerCore::FrameAnswer::None);
    // The result counts the whole report with its id, not just the 34 bytes of the frame.
    EXPECT_EQ(WriteFrame(MicFrame(7)), 65);
    ASSERT_TRUE(device.core().waitForFrames(1, camlink_test::kWaitMs));
    const devsim::SimFrame got = device.core().frames()[0];
    EXPECT_EQ(got.command, 0xB1);
    EXPECT_EQ(got.block, 12);
    ASSERT_EQ(got.payload.size(), 14u);
    EXPECT_EQ(got.payload[13], 7);
}

TEST_F(UsbHidTest, AReplyOverTwoReportsCompletesOnTheSecond) {
    ASSERT_TRUE(hid.Open(kVendor, kProduct));
    // Without the reader nothing would take the reports from the device. From here on OnHidData is
    // fed by another thread, so the test has to wait for results.
    hid.StartReader();
    command.Add(NewFrame(MicFrame(1), 0));

    devsim::SimFrame f;
    f.command = 0x61;
    f.link = 1;
    f.dataClass = 1;
    f.block = 12;
    f.payload.assign(50, 0xA5);
    const Bytes reply = devsim::encodeFrame(f);
    device.queueReport(Bytes(reply.begin(), reply.begin() + 64));
    // Waiting for the first half before queueing the second makes the state in between visible.
    // With both queued at once, the head could be gone before the check below.
    ASSERT_TRUE(WaitUntil([&] { return command.GetHidReceiveCount() == 64; }));
    EXPECT_EQ(command.Count(), 1);

    device.queueReport(Bytes(reply.begin() + 64, reply.end()));
    ASSERT_TRUE(WaitUntil([&] { return command.Count() == 0; }));
    EXPECT_EQ(command.GetCurrentReply().command, 0x61);
}

TEST_F(UsbHidTest, ABadChecksumBlanksTheBufferAndKeepsTheHead) {
    ASSERT_TRUE(hid.Open(kVendor, kProduct));
    hid.StartReader();
    command.Add(NewFrame(MicFrame(1), 0));
    // A 'c' after the broken reply is assembled from offset 0 only if the buffer was blanked.
    device.queueInput(kReplyABadChecksum);
    device.queueInput(kReplyC);
    // The 'c' reply is the last input, so once it has been accepted the broken one has been dealt
    // with too.
    ASSERT_TRUE(WaitUntil([&] { return command.GetCurrentReply().command == 0x63; }));
    EXPECT_EQ(command.Count(), 1);
    // Had the broken reply stayed, its 64 bytes would still lie in front and the count would be
    // 128.
    EXPECT_EQ(command.GetHidReceiveCount(), 64);
    EXPECT_EQ(command.GetReplyFrame(), kReplyC);
}

TEST_F(UsbHidTest, ALateReplyDoesNotDeleteAnUnsentFrame) {
    ASSERT_TRUE(hid.Open(kVendor, kProduct));
    hid.StartReader();
    // The window writes the head and pops it at once; the next frame waits its turn.
    command.Add(NewFrame(MicFrame(1), 1));
    command.Add(NewFrame(MicFrame(2), 1));
    {
        // The lock is held from reading the head until it is popped, so no one else who takes it
        // can change the queue in between. The frame's bytes are copied for the write while the
        // head still exists.
        CriticalSectionGuard guard(command.GetLock());
        ASSERT_EQ(WriteFrame(Bytes(command.Head()->GetData(),
                                   command.Head()->GetData() + command.Head()->GetLength())),
                  65);
        command.PopHead();
    }
    // The device's 'a' for the first frame comes now.
    ASSERT_TRUE(WaitUntil([&] { return command.GetCurrentReply().command == 0x61; }));
    ASSERT_EQ(command.Count(), 1);
    EXPECT_EQ(command.Head()->GetPending(), 1);
    // The marker shows that it is the second frame that is left, untouched by the answer to the
    // first.
    EXPECT_EQ(command.Head()->GetData()[kMarkerAt], 2);
}

TEST_F(UsbHidTest, AShortReadIsPaddedToAFullReport) {
    ASSERT_TRUE(hid.Open(kVendor, kProduct));
    hid.StartReader();
    command.Add(NewFrame(MicFrame(1), 0));
    device.queueReport(kReplyA);  // 20 bytes read
    ASSERT_TRUE(WaitUntil([&] { return command.Count() == 0; }));
    const std::vector<std::string> lines = log.Lines();
    // A short read is a single report. If the reader passed on the bare 20 bytes, the log would
    // say 20 and not 65.
    ASSERT_EQ(lines.size(), 1u);
    std::string want =
        "(Hid -- MCU TO PC:)(65Byte)00 6A 6A 6A 6B 61 01 00 00 00 00 00 00 01 0C "
        "00 00 00 00 06 CC ";
    for (int i = 0; i < 44; ++i) want += "00 ";
    EXPECT_EQ(lines[0], want);
}

TEST_F(UsbHidTest, CloseStopsTheReaderAndReopeningStartsAFreshOne) {
    ASSERT_TRUE(hid.Open(kVendor, kProduct));
    hid.StartReader();
    EXPECT_EQ(hid.IsRunning(), 1);
    hid.Close();
    EXPECT_EQ(hid.IsRunning(), 0);
    EXPECT_EQ(hid.IsOpen(), 0);
    // Writing after Close fails with -1. The temporary report lives until the end of the whole
    // expression, so its pointer is valid during the call.
    EXPECT_EQ(hid.Write(Report(MicFrame(1)).data(), 65), -1);

    command.Add(NewFrame(MicFrame(1), 0));
    // The reply is queued while the device is closed and waits there. Only a new reader that
    // really runs can fetch it and remove the head.
    device.queueInput(kReplyA);
    ASSERT_TRUE(hid.Open(kVendor, kProduct));
    hid.StartReader();
    ASSERT_TRUE(WaitUntil([&] { return command.Count() == 0; }));
}

TEST_F(UsbHidTest, TheReaderEndsWhenTheDeviceGoes) {
    ASSERT_TRUE(hid.Open(kVendor, kProduct));
    hid.StartReader();
    device.unplug();
    // The fake connection reports Closed once the device is gone, and the reader ends by itself,
    // without a call to Close.
    ASSERT_TRUE(WaitUntil([&] { return hid.IsRunning() == 0; }));
    EXPECT_EQ(WriteFrame(MicFrame(1)), -1);
}

TEST_F(UsbHidTest, AReaderWithoutADeviceEndsAtOnce) {
    hid.StartReader();
    // The thread has nothing to read from and must not keep spinning. TearDown still calls Close
    // on it, which has to cope with a reader that has already ended.
    ASSERT_TRUE(WaitUntil([&] { return hid.IsRunning() == 0; }));
}

TEST_F(UsbHidTest, TheHidLibraryIsSharedByBothEngines) {
    ASSERT_TRUE(hid.Open(kVendor, kProduct));
    HidDevice other;  // the conference engine's device
    ASSERT_TRUE(other.Open(kVendor, kProduct));
    // Two devices are open, but the library was initialised once: the second Open joins the first.
    EXPECT_EQ(backend.Inits(), 1);

    hid.Close();
    // One user is left, so the library must not be ended yet. The write below shows that the other
    // device still works.
    EXPECT_EQ(backend.Exits(), 0);
    const Bytes report = Report(MicFrame(3));
    EXPECT_EQ(other.Write(report.data(), report.size()).status, IoStatus::Ok);

    other.Close();
    // The last Close ends the library, so initialisations and ends are level at 1 each.
    EXPECT_EQ(backend.Exits(), 1);
    // A search in between initialises and ends it once more.
    EXPECT_EQ(hid.EnumerateDevices(), 1);
    // With no device open, the search has to start the library itself and end it again, which
    // raises both counts to 2.
    EXPECT_EQ(backend.Inits(), 2);
    EXPECT_EQ(backend.Exits(), 2);
}

}  // namespace
