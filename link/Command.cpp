/*
 * Keeps the camera window's outgoing frames in a queue and matches them with what the device sends
 * back. WriteHead sends a copy of the head over the serial port and leaves it queued; OnSerialData
 * and OnHidData later remove it through RetireWrittenHead. Network and WiFi data is only logged
 * and never touches the queue. The methods share m_lock and call one another while holding it,
 * which works because it is recursive. Serial transfers and the log write run outside the methods'
 * own locking.
 */
#include "link/Command.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "frame/DeviceFrame.h"
#include "frame/FixedField.h"
#include "model/TrafficLog.h"

std::atomic<BYTE> CameraRetryCount{0};

namespace {

constexpr BYTE kBlank = 0x20;

}  // namespace

void CCommand::LogReceived(const char* prefix, const char* countFormat, TrafficLogStream& stream,
                           const BYTE* bytes, int count, int reportIdBytes) {
    CString line(prefix);
    line.AppendFormat(countFormat, count);
    {
        // The stream keeps state between chunks, so the lock covers the conversion but not the log
        // write. For a 65-byte HID report, 1 byte is formatted apart and 64 go through the stream.
        CriticalSectionGuard guard(m_lock);
        for (int i = 0; i < reportIdBytes && i < count; ++i) line += ByteToHex(bytes[i]) + " ";
        if (count > reportIdBytes) line += stream.Hex(bytes + reportIdBytes, count - reportIdBytes);
    }
    WriteTrafficLog(line);
}

CCommand::CCommand(CSerialMFC* serialPort) : m_serial(serialPort) {
    m_hidBuffer.fill(kBlank);
    m_serialBuffer.fill(kBlank);
}

CCommand::~CCommand() = default;

void CCommand::Add(CSendData* data) {
    if (!data) return;
    CriticalSectionGuard guard(m_lock);
    m_queue.Add(std::unique_ptr<CSendData>(data));
}

CSendData* CCommand::Head() {
    CriticalSectionGuard guard(m_lock);
    return m_queue.Head();
}

int CCommand::Count() {
    CriticalSectionGuard guard(m_lock);
    return m_queue.GetSize();
}

void CCommand::PopHead() {
    CriticalSectionGuard guard(m_lock);
    if (!m_queue.IsEmpty()) {
        m_queue.PopHead();
        CameraRetryCount = 0;
    }
    ResetReceive();
}

// Unlike PopHead, this leaves CameraRetryCount and a partly assembled reply as they are.
void CCommand::ClearQueue() {
    CriticalSectionGuard guard(m_lock);
    m_queue.RemoveAll();
}

// The queue, the serial port and the time-outs are kept.
void CCommand::Reset() {
    CriticalSectionGuard guard(m_lock);
    ResetReceive();
    m_owner = nullptr;
    m_currentFrame.clear();
    m_reply = CameraReply{};
    m_frameCopy.fill(0);
    m_frameCopyLength = 0;
    for (TrafficLogStream* log : {&m_serialLog, &m_hidLog, &m_netLog, &m_wifiLog}) log->Reset();
}

// The last accepted reply and its frame copy stay readable; only Reset clears them.
void CCommand::ResetReceive() {
    CriticalSectionGuard guard(m_lock);
    m_hidCount = 0;
    m_hidBuffer.fill(kBlank);
    m_serialBuffer.fill(kBlank);
}

// The caller holds m_lock. Both branches end in ResetReceive, so anything needed from the receive
// buffers must be copied out first.
void CCommand::RetireWrittenHead() {
    const CSendData* head = m_queue.Head();
    if (head && head->GetPending() == 0)
        PopHead();
    else
        ResetReceive();
}

int CCommand::OpenPort(const CString& portName, HWND owner) {
    CriticalSectionGuard guard(m_lock);
    if (!m_serial) return 0;
    if (m_serial->IsOpen()) m_serial->Close();
    // The chain stops at the first failing step, and the port is then closed so that it is not
    // left half configured.
    const bool ok = m_serial->Open(portName, owner) &&
                    m_serial->Setup(9600, 8, CSerialPort::Parity::None, 1) &&
                    m_serial->SetupHandshakingNone() && m_serial->SetMask(SerialEventAll);
    if (!ok) {
        m_serial->Close();
        return 0;
    }
    m_owner = owner;
    return 1;
}

int CCommand::ClosePort() {
    CriticalSectionGuard guard(m_lock);
    int wasOpen = 0;
    if (m_serial) wasOpen = m_serial->Close() ? 1 : 0;
    m_owner = nullptr;
    return wasOpen;
}

int CCommand::WriteHead() {
    CSerialMFC* port;
    int timeoutMs;
    std::vector<BYTE> bytes;  // a copy goes out, so the lock is not held while the port waits
    {
        CriticalSectionGuard guard(m_lock);
        const CSendData* head = m_queue.Head();
        if (!head || !head->GetData() || head->GetLength() <= 0) return 0;
        m_currentFrame.assign(head->GetData(), head->GetData() + head->GetLength());
        bytes = m_currentFrame;
        port = m_serial;
        timeoutMs = m_timing.serialWriteMs;
    }
    if (!port || !port->IsOpen()) return 0;
    const IoResult r = port->Write(bytes.data(), bytes.size(), timeoutMs);
    // A partial write counts as a failure, the same as a time-out.
    return r.status == IoStatus::Ok && r.count == static_cast<int>(bytes.size()) ? 1 : 0;
}

int CCommand::OnSerialData() {
    CSerialMFC* port;
    int timeoutMs;
    {
        CriticalSectionGuard guard(m_lock);
        // Port and time-out are copied so that the read, which may wait for serialReadMs, does not
        // block the HID reader on the lock.
        port = m_serial;
        timeoutMs = m_timing.serialReadMs;
    }
    if (!port || !port->IsOpen()) return -1;
    BYTE bytes[kSerialReadSize];
    const IoResult r = port->Read(bytes, sizeof bytes, timeoutMs);
    if (r.status == IoStatus::Timeout) return 0;
    if (r.status != IoStatus::Ok) return -1;
    if (r.count <= 0) return 0;

    LogReceived("(MCU TO PC:)", "(%dByte)", m_serialLog, bytes, r.count);
    CriticalSectionGuard guard(m_lock);
    std::memcpy(m_serialBuffer.data(), bytes, static_cast<size_t>(r.count));
    // Any bytes at all count as the answer on the serial link; no frame or checksum is examined.
    RetireWrittenHead();
    return r.count;
}

int CCommand::OnHidData(const BYTE* report, int length) {
    if (!report || length <= 0) return 0;
    // The report id is no part of the device's byte stream.
    LogReceived("(Hid -- MCU TO PC:)", "(%dByte)", m_hidLog, report, length, 1);

    CriticalSectionGuard guard(m_lock);
    // The frame is kept from offset 0: the report id is not part of it.
    const int n = length - 1;
    // Reports with 64 data bytes fill the 4096-byte buffer after 64 of them. One more drops
    // everything assembled, itself included.
    if (m_hidCount + n > kReceiveBufferSize) {
        ResetReceive();
        return 0;
    }
    if (n > 0) std::memcpy(m_hidBuffer.data() + m_hidCount, report + 1, static_cast<size_t>(n));
    m_hidCount += n;
    // The length field can be read only once the whole header is there; until then the bytes wait
    // for the next report.
    if (m_hidCount < FRAME_HEADER_SIZE) return 0;

    const BYTE* frame = m_hidBuffer.data();
    if (frame[0] != FRAME_MAGIC_LEAD || frame[1] != FRAME_MAGIC_LEAD ||
        frame[2] != FRAME_MAGIC_LEAD || frame[3] != FRAME_MAGIC_LAST) {
        // Input without the frame's leading bytes retires a written head, whereas an oversized or
        // damaged frame only drops the assembled bytes.
        RetireWrittenHead();
        return 0;
    }
    const int payload = FramePayloadLength(frame);
    const int total = payload + FRAME_OVERHEAD;
    // Tested before waiting for the rest, so an oversized length cannot keep the buffer filling.
    // It also bounds the copy into m_frameCopy.
    if (total > kFrameCopySize) {
        ResetReceive();
        return 0;
    }
    if (m_hidCount < total) return 0;

    // The checksum is next to last: in a 20-byte frame it sits at index 18 and the end mark at 19.
    // Padding after the frame in the last report is ignored.
    if (frame[total - 1] != FRAME_END || DeviceFrameChecksum(frame, payload) != frame[total - 2]) {
        ResetReceive();
        return 0;
    }
    // Copied before the switch, because retiring the head blanks m_hidBuffer.
    std::memcpy(m_frameCopy.data(), frame, static_cast<size_t>(total));
    m_frameCopyLength = total;
    m_reply.command = frame[FO_COMMAND];
    m_reply.device = frame[FO_DEVICE];
    m_reply.indexLow = frame[FO_INDEX];
    m_reply.dataClass = frame[FO_CLASS];
    m_reply.block = frame[FO_BLOCK];
    m_reply.sub = frame[FO_SUB];
    m_reply.group = frame[FO_GROUP];

    switch (m_reply.command) {
        case REPLY_ACCEPTED:
        case REPLY_REFUSED:
        case REPLY_ACCEPTED_D:
            RetireWrittenHead();
            break;
        default:
            // 'c' (and anything else) stays until the window's retry clears it.
            break;
    }
    return 0;
}

int CCommand::OnNetData(const BYTE* data, int count) {
    if (data && count > 0)
        LogReceived("Net -- (MCU TO PC) - ", " (%dByte): ", m_netLog, data, count);
    return 0;
}

int CCommand::OnWifiData(const BYTE* data, int count) {
    if (data && count > 0)
        LogReceived("Wifi -- (MCU TO PC) - ", " (%dByte): ", m_wifiLog, data, count);
    return 0;
}

void CCommand::SetSerialPort(CSerialMFC* port) {
    CriticalSectionGuard guard(m_lock);
    // Only the pointer changes; the previous port is neither closed nor deleted.
    m_serial = port;
}

CSerialMFC* CCommand::GetSerialPort() {
    CriticalSectionGuard guard(m_lock);
    return m_serial;
}

HWND CCommand::GetOwnerWindow() {
    CriticalSectionGuard guard(m_lock);
    return m_owner;
}

CameraReply CCommand::GetCurrentReply() {
    CriticalSectionGuard guard(m_lock);
    return m_reply;
}

std::vector<BYTE> CCommand::GetReplyFrame() {
    CriticalSectionGuard guard(m_lock);
    return std::vector<BYTE>(m_frameCopy.begin(), m_frameCopy.begin() + m_frameCopyLength);
}

int CCommand::GetHidReceiveCount() {
    CriticalSectionGuard guard(m_lock);
    return m_hidCount;
}

std::vector<BYTE> CCommand::GetHidReceiveBuffer() {
    CriticalSectionGuard guard(m_lock);
    // Includes the blanks beyond the received bytes. GetHidReceiveCount locks separately, so a
    // caller that needs a matching pair holds GetLock() across both calls.
    return std::vector<BYTE>(m_hidBuffer.begin(), m_hidBuffer.end());
}

std::vector<BYTE> CCommand::GetSerialReceiveBuffer() {
    CriticalSectionGuard guard(m_lock);
    return std::vector<BYTE>(m_serialBuffer.begin(), m_serialBuffer.end());
}

void CCommand::SetTiming(const CommandTiming& timing) {
    CriticalSectionGuard guard(m_lock);
    // A serial read or write already under way keeps the time-out it copied at its start.
    m_timing = timing;
}
