/*
 * Runs one camera link at a time, with m_openLink deciding which timer ids and serial events are
 * acted on. An open routine readies its transport, brings the mirrors up to date, sets the link
 * state and only then asks the window for its timer. From there Tick alternates between refill,
 * which puts one producer frame into an empty queue, and the sender of the open link, which takes
 * the head out again. Each close routine empties the queue, resets the shared state through
 * linkClosed and leaves a fresh transport object for the next open.
 */
#include "camera/CameraLink.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "camera/CameraMessages.h"
#include "frame/DeviceFrame.h"
#include "frame/FixedField.h"
#include "frame/LinkGlobals.h"
#include "frame/SendData.h"
#include "link/LinkTrace.h"
#include "model/AudioData.h"
#include "model/CameraSelection.h"
#include "model/DSPAudioData.h"
#include "model/DspChannelRecords.h"
#include "model/MeetingBlock.h"
#include "model/TrafficLog.h"
#include "platform/sys/MessageBox.h"
#include "platform/sys/PostCore.h"
#include "platform/sys/Sync.h"

int CameraLinkConnected = 0;
int HidLinkOpen = 0;

namespace {

// The first byte of a report stays 0 ahead of the frame, so a 65-byte report carries at most 64
// frame bytes.
constexpr int kHidFrameMax = CUSBHid::kReportSize - 1;

// The send types with a rule and a log tag of their own; every other frame goes as a direct
// frame.
int senderType(int type) {
    // Type 0 and other types without a rule of their own fall through to ST_DIRECTSEND, so the
    // serial sender has four cases to handle.
    return type == ST_PELCOP || type == ST_PELCOD || type == ST_VISCA ? type : ST_DIRECTSEND;
}

const char* typedTag(int type) {
    switch (type) {
        case ST_PELCOP:
            return "ST_PELCOP - (PC To MCU) - ";
        case ST_PELCOD:
            return "ST_PELCOD - (PC To MCU) - ";
        case ST_VISCA:
            return "ST_VISCA - (PC To MCU) - ";
        default:
            return "ST_DIRECTSEND - (PC To MCU) - ";
    }
}

// A 7-byte ST_PELCOD frame gives its tag, then " (7Byte): ", then the bytes in hex.
void logTyped(int type, const BYTE* data, int length) {
    CString line(typedTag(type));
    line.AppendFormat(" (%dByte): ", length);
    line += TrafficLogHex(data, length);
    WriteTrafficLog(line);
}

void logWifi(const BYTE* data, int length) {
    CString line("(Wifi -- PC To MCU:)");
    line.AppendFormat("(%dByte)", length);
    line += TrafficLogHex(data, length);
    WriteTrafficLog(line);
}

void traceQueue(const char* link, int count) {
    CString line;
    line.Format("%s -- 剩余发送队列:%d", link, count);
    LinkTrace(line);
}

}  // namespace

// The whole variable has to be a number: "6000" is taken, while "6000x", "0" and "70000" fall back
// to the configured port. The end pointer catches trailing text, and the range check also catches
// values too large for strtol, which it returns as the limits of long.
int CameraPort(int configured) {
    const char* env = std::getenv("ZQ4760_CAMERA_PORT");
    if (env && *env) {
        char* end = nullptr;
        const long port = std::strtol(env, &end, 10);
        if (end && *end == '\0' && port >= 1 && port <= 65535) return static_cast<int>(port);
    }
    return configured;
}

CameraLink::CameraLink(CameraLinkObjects& objects, ICameraLinkView& view)
    : m_objects(objects), m_view(view) {}

BOOL CameraLink::OpenChosenLink(int linkType, const CameraEndpoints& endpoints) {
    switch (linkType) {
        case LINK_USB:
            // The box is modal, so the device is opened only after the user has dismissed it.
            MessageBox(m_view.GetLinkWindow(), "usb连接", "提示", MB_OK);
            return OpenHid(endpoints.vendorId, endpoints.productId);
        case LINK_SERIAL:
            return OpenSerial(endpoints.serialPortName);
        case LINK_WIFI:
            return OpenWifi(endpoints.wifiAddress, endpoints.wifiPort);
        default:
            return FALSE;
    }
}

// With a conference link open this does nothing and leaves the mirrors as they are. Otherwise the
// lock is held across packing and copying, so the mirror matches the image it was taken from.
// Without a DSP model the image is copied as it stands.
void CameraLink::syncMirrors() {
    if (ConferenceLinkType.load() != 0) return;
    LinkLockGuard lock;
    if (m_objects.producer->m_pDSPAudioData)
        m_objects.producer->m_pDSPAudioData->PackImage(DspDeviceImage);
    DspDeviceImageMirror = DspDeviceImage;
    SyncMeetingMirror(1);
}

// A failed open returns before any link state changes or a timer starts.
BOOL CameraLink::OpenHid(WORD vendorId, WORD productId) {
    CUSBHid& hid = *m_objects.hid;
    hid.EnumerateDevices();
    if (!hid.Open(vendorId, productId)) {
        LinkTrace("Hid不能打开");
        return FALSE;
    }
    LinkTrace("Hid可以打开");
    // The reader thread hands its input to CCommand, so the engine must be set before the reader
    // starts.
    hid.SetCommand(m_objects.command);
    hid.StartReader();
    syncMirrors();
    // Requests raised while no link was open are dropped here, so they do not go out in a burst on
    // the first ticks.
    m_objects.producer->ClearRequests(0);
    m_openLink = LINK_USB;
    HidLinkOpen = 1;
    CameraLinkConnected = 1;
    m_view.StartLinkTimer(kHidLinkTimer, kHidTickMs);
    m_view.SetConnectChecked(true);
    return TRUE;
}

BOOL CameraLink::OpenSerial(const CString& portName) {
    CCommand& command = *m_objects.command;
    // The engine opens whatever port object it was last given, so the current one is handed over
    // before OpenPort.
    command.SetSerialPort(m_objects.serialPort.get());
    if (command.OpenPort(portName, m_view.GetLinkWindow()) != 1) {
        // The English twin: "A serial port cannot be opened!"
        MessageBox(m_view.GetLinkWindow(), "串口不能打开!", CString(), MB_OK);
        return FALSE;
    }
    syncMirrors();
    m_objects.producer->ClearRequests(0);
    m_openLink = LINK_SERIAL;
    CameraLinkConnected = 1;
    m_view.StartLinkTimer(kSerialLinkTimer, kSerialTickMs);
    m_view.SetConnectChecked(true);
    return TRUE;
}

BOOL CameraLink::OpenWifi(const CString& address, int port) {
    CClientSocket& socket = *m_objects.socket;
    socket.SetCommand(m_objects.command);
    socket.Create();
    if (!socket.Connect(address, CameraPort(port))) {
        // The socket object is kept after a failed connect, so it is closed here to let the next
        // attempt call Create on it again.
        socket.Close();
        return FALSE;
    }
    MessageBox(m_view.GetLinkWindow(), "网络端口打开", CString(), MB_OK);
    syncMirrors();
    m_openLink = LINK_WIFI;
    CameraLinkConnected = 1;
    m_view.StartLinkTimer(kWifiLinkTimer, kWifiTickMs);
    m_view.SetConnectChecked(true);
    return TRUE;
}

void CameraLink::CloseOpenLink() {
    switch (m_openLink) {
        case LINK_USB:
            closeHid();
            break;
        case LINK_SERIAL:
            closeSerial();
            break;
        case LINK_WIFI:
            closeWifi();
            break;
        default:
            break;
    }
}

// A tick either fills the queue or sends from it, not both. A frame fetched on one tick goes out
// on the next at the earliest, so single frames leave every second tick: about 100 ms apart on HID
// and 400 ms on serial and WiFi. Frames already queued together go out one per tick.
void CameraLink::Tick(UINT id) {
    CCommand& command = *m_objects.command;
    if (id == kSerialLinkTimer && m_openLink == LINK_SERIAL) {
        if (refill(false)) return;
        traceQueue("485", command.Count());
        serialSender();
    } else if (id == kHidLinkTimer && m_openLink == LINK_USB) {
        // The reader ends when the device goes away.
        if (!m_objects.hid->IsRunning()) {
            closeHid();
            return;
        }
        if (refill(true)) return;
        traceQueue("Hid", command.Count());
        hidSender();
    } else if (id == kWifiLinkTimer && m_openLink == LINK_WIFI) {
        // The socket's receive notification: what arrived is logged by the engine.
        if (!m_objects.socket->IsConnected() || m_objects.socket->Poll() < 0) {
            closeWifi();
            return;
        }
        if (refill(true)) return;
        traceQueue("Wifi", command.Count());
        wifiSender();
    }
}

bool CameraLink::refill(bool direct) {
    CCommand& command = *m_objects.command;
    if (command.Count() != 0) return false;
    // Only this thread adds to the queue, so it is still empty here.
    std::unique_ptr<CSendData> frame = m_objects.producer->NextSendData();
    if (frame) {
        // The type is changed before the frame enters the queue; the serial link passes false
        // because its sender depends on the real type.
        if (direct) frame->SetType(ST_DIRECTSEND);
        command.Add(frame.release());
    }
    // True is returned even when the producer had nothing to send, so the caller also skips the
    // sender on an idle tick.
    return true;
}

// Pending separates the two states of the head: set means still to be written, clear means a VISCA
// frame that was written and awaits its answer. The type is read once at the start, because the
// head is gone after PopHead or closeSerial.
void CameraLink::serialSender() {
    CCommand& command = *m_objects.command;
    CriticalSectionGuard guard(command.GetLock());
    CSendData* head = command.Head();
    if (!head) return;
    const int type = senderType(head->GetType());

    if (head->GetPending()) {
        if (command.WriteHead() != 1) {
            // Closing clears the queue, so head must not be touched afterwards.
            closeSerial();
            return;
        }
        // Logging comes before PopHead because the bytes belong to the queued frame.
        logTyped(type, head->GetData(), head->GetLength());
        if (type == ST_VISCA) {
            reportProgress(head->GetProgress(), false);
            head->SetPending(0);  // waits at the head for its answer
            return;
        }
        if (type != ST_DIRECTSEND) reportProgress(head->GetProgress(), false);
        command.PopHead();
        return;
    }

    // A written VISCA frame still unanswered.
    head->SetTicks(head->GetTicks() + 1);
    // After a resend resets the ticks to 0, ticks 1 to 3 only wait and tick 4 acts. With
    // CameraRetryCount at 0, the frame is marked for writing again twice, and the third expiry
    // closes the link.
    if (head->GetTicks() <= kViscaWaitTicks) return;
    if (CameraRetryCount < kViscaResends) {
        CameraRetryCount = static_cast<BYTE>(CameraRetryCount + 1);
        head->SetTicks(0);
        // Any partial input is discarded, so the answer to the repeated frame starts on an empty
        // receive state.
        command.ResetReceive();
        head->SetPending(1);
        return;
    }
    CameraRetryCount = 0;
    closeSerial();
}

// The frame is copied and popped under the lock, and the device write happens after the lock is
// released, so the reader thread is not held up by a slow write. A failed write can therefore
// close the link without the lock held.
void CameraLink::hidSender() {
    CCommand& command = *m_objects.command;
    std::vector<BYTE> frame;
    int progress = 0;
    {
        CriticalSectionGuard guard(command.GetLock());
        CSendData* head = command.Head();
        if (!head || !head->GetPending()) return;
        if (head->GetData() && head->GetLength() > 0)
            frame.assign(head->GetData(), head->GetData() + head->GetLength());
        progress = head->GetProgress();
        command.PopHead();
    }
    if (frame.empty()) return;
    if (static_cast<int>(frame.size()) > kHidFrameMax) {
        LinkTrace("Hid -- frame longer than one report dropped");
        return;
    }
    // The report is zeroed first: a 10-byte frame fills bytes 1 to 10, and the remaining bytes go
    // out as 0.
    BYTE report[CUSBHid::kReportSize] = {};
    std::memcpy(report + 1, frame.data(), frame.size());
    if (m_objects.hid->Write(report, CUSBHid::kReportSize) != CUSBHid::kReportSize) {
        closeHid();
        return;
    }
    logTyped(ST_DIRECTSEND, frame.data(), static_cast<int>(frame.size()));
    reportProgress(progress, true);
}

void CameraLink::wifiSender() {
    CCommand& command = *m_objects.command;
    CriticalSectionGuard guard(command.GetLock());
    CSendData* head = command.Head();
    if (!head || !head->GetPending()) return;
    const int length = head->GetLength();
    // A partial send counts as a failure and closes the link. A frame without data skips the send
    // and is simply removed.
    if (head->GetData() && length > 0 &&
        m_objects.socket->Send(head->GetData(), length) != length) {
        closeWifi();
        return;
    }
    logWifi(head->GetData(), length);
    command.PopHead();
}

// Positions count from 0: with a total of 97, positions 0 to 95 are shown as they are, and 96 or
// more shows 96 and, when asked, hides the indicator. A total of 0 means no transfer was queued,
// and nothing is shown.
void CameraLink::reportProgress(int position, bool hide) {
    if (m_transferTotal <= 0 || !m_view.HasTransferIndicator()) return;
    const int last = m_transferTotal - 1;
    if (position < last) {
        m_view.SetTransferProgress(position);
        return;
    }
    m_view.SetTransferProgress(last);
    if (hide) m_view.HideTransferIndicator();
}

void CameraLink::linkClosed() {
    CameraRetryCount = 0;
    CameraLinkConnected = 0;
    m_openLink = 0;
    m_view.SetConnectChecked(false);
}

void CameraLink::closeSerial() {
    CCommand& command = *m_objects.command;
    LinkTrace("OnCloseComConnect");
    m_view.EnableLinkWindow(true);
    command.ClosePort();
    command.ResetReceive();
    command.ClearQueue();
    command.Reset();
    linkClosed();
    m_view.StopLinkTimer(kSerialLinkTimer);
    // A fresh port object, known to the engine before the old one goes.
    auto fresh = std::make_unique<CSerialMFC>();
    command.SetSerialPort(fresh.get());
    m_objects.serialPort = std::move(fresh);
}

// The timer is stopped last, after linkClosed has set m_openLink to 0; a tick already on its way
// then matches no link in Tick and does nothing.
void CameraLink::closeTransport(UINT timer) {
    CCommand& command = *m_objects.command;
    m_view.SetLinkBar(0);
    command.ClosePort();
    command.ResetReceive();
    command.ClearQueue();
    m_objects.producer->ClearRequests(0);
    linkClosed();
    m_view.StopLinkTimer(timer);
}

void CameraLink::closeHid() {
    closeTransport(kHidLinkTimer);
    if (m_objects.hid) m_objects.hid->Close();
    m_objects.hid = std::make_unique<CUSBHid>();
}

void CameraLink::closeWifi() {
    closeTransport(kWifiLinkTimer);
    if (m_objects.socket) m_objects.socket->Close();
    m_objects.socket = std::make_unique<CClientSocket>();
}

void CameraLink::OnSerialEvent(WPARAM wParam) {
    const WORD event = LOWORD(wParam);
    const WORD error = HIWORD(wParam);
    if (error == SerialErrorTimeout)
        MessageBox(m_view.GetLinkWindow(), "Time out", CString(), MB_OK);
    // An event that arrives after the serial link has closed gets no further than the timeout box.
    if (m_openLink != LINK_SERIAL) return;
    if (event & SerialEventReceived) {
        LinkTrace("串口有数据");
        if (m_objects.command->OnSerialData() < 0) {
            closeSerial();
            // Returning here keeps a line error in the same event from closing the link a second
            // time.
            return;
        }
    }
    // A hang-up or a failed line: the port's listener has ended.
    if (event & SerialEventLineError) closeSerial();
}

int CameraLink::SaveProgramToDevice(int row) {
    if (!HidLinkOpen || row < 0 || row >= kCameraProgramCount) return 0;
    const int number = row + 1;
    m_transferTotal = 0;
    int counter = 0;
    // The name table is indexed by program number, so row 0 reads entry 1.
    CopyToFixedField(CameraProgramNames[static_cast<size_t>(number)].data(),
                     kCameraProgramNameWidth, CameraProgramName);
    // Frames that could not be made use up no position, so progress runs without gaps. With all of
    // them made, the name row is 0, the 96 microphones are 1 to 96, and the total is 97.
    auto queue = [&](std::unique_ptr<CSendData> frame) {
        if (!frame) return;
        frame->SetType(ST_DIRECTSEND);
        frame->SetProgress(counter++);
        m_objects.command->Add(frame.release());
    };
    queue(m_objects.producer->MakeTableFrame(number));
    for (int m = 0; m < kMicCount; ++m)
        queue(m_objects.producer->MakeMicParamFrame(kMicParamValue, m));
    m_transferTotal = counter;
    return counter;
}

BOOL CameraLink::HandleMessage(UINT msg, WPARAM wParam, LPARAM /*lParam*/, LRESULT* result) {
    LRESULT r = 0;
    if (msg == SerialPortDefaultMessage()) {
        OnSerialEvent(wParam);
    } else if (msg == WM_ENABLE_MAIN) {
        m_view.EnableLinkWindow(wParam != 0);
    } else if (msg == WM_SAVE_PROGRAM_TO_DEVICE) {
        SaveProgramToDevice(static_cast<int>(wParam));
    } else if (msg == WM_CAMERA_RESERVED_115) {
        // The program manager's messages in the next branch count as handled too, but answer 0 and
        // start nothing here.
        r = 1;
    } else if (msg != WM_PROGRAM_FILE_LOADED && msg != WM_PROGRAM_SAVE_ALL &&
               msg != WM_PROGRAM_LIBRARY_LOADED && msg != WM_RECALL_PROGRAM) {
        return FALSE;
    }
    if (result) *result = r;
    return TRUE;
}
