// CCommand: the camera window's link engine. It keeps the window's queue of outgoing frames,
// drives the serial port, assembles and checks the device's replies over HID, and logs every
// received byte sequence. It has no timer: the camera window decides when the head is
// written, resent or dropped.
//
// Threads: the HID reader thread calls OnHidData; everything else runs on the user-interface
// thread. Every operation takes the engine's lock, which is recursive: a window that keeps the
// Head() pointer across several calls holds GetLock() meanwhile, since a reply on the HID
// reader may retire the head.
//
// A reply retires only a head that was written and awaits its answer (pending 0); a frame
// still to be written is never removed by a reply, however late the reply comes.
#pragma once

#include <array>
#include <atomic>
#include <vector>

#include "frame/SendData.h"
#include "model/TrafficLogStream.h"
#include "platform/sys/CString.h"
#include "platform/sys/SerialPort.h"
#include "platform/sys/Sync.h"
#include "platform/sys/Types.h"

// Resends made for the head of the camera window's queue; PopHead sets it to 0.
extern std::atomic<BYTE> CameraRetryCount;

// Time-outs of the serial link; tests shorten them.
struct CommandTiming {
    int serialReadMs = 2000;
    int serialWriteMs = 2000;
};

// Fields of the last complete reply accepted over HID.
struct CameraReply {
    BYTE command = 0;
    BYTE device = 0;    // frame byte 9
    BYTE indexLow = 0;  // frame byte 10
    BYTE dataClass = 0;
    BYTE block = 0;
    BYTE sub = 0;
    BYTE group = 0;
};

class CCommand {
public:
    static constexpr int kReceiveBufferSize = 4096;
    static constexpr int kFrameCopySize = 420;  // largest reply frame kept
    static constexpr int kSerialReadSize = 400;

    // The serial port object stays the caller's; it may be null until SetSerialPort.
    explicit CCommand(CSerialMFC* serialPort = nullptr);
    virtual ~CCommand();
    CCommand(const CCommand&) = delete;
    CCommand& operator=(const CCommand&) = delete;

    // Queue. Add takes ownership (null is ignored).
    void Add(CSendData* data);
    CSendData* Head();
    int Count();
    // Deletes the head, resets the receive state and CameraRetryCount; on an empty queue it
    // only resets the receive state.
    void PopHead();
    void ClearQueue();

    // Receive counts 0, owner window cleared, current frame and reply cleared, buffers blanked.
    void Reset();
    // HID receive count 0; both receive buffers blanked (0x20).
    void ResetReceive();

    // Serial link: 9600 baud, 8N1, no handshaking, every event reported to owner as
    // "CSerialWnd_DefaultComMsg". 1 on success; on any failing step the port is closed again
    // and 0 returned (the reason is in the port's LastError).
    int OpenPort(const CString& portName, HWND owner);
    // Closes the port (also when it is not open) and clears the owner; 1 when it was open.
    int ClosePort();
    // Writes the head's bytes to the serial port; the head stays queued. 1 when all bytes
    // went out, 0 without a head, on a closed port, a failure or a time-out.
    int WriteHead();
    // Takes up to 400 received bytes, logs them and, when any came, retires a written head.
    // Returns the count, 0 when nothing came in time, -1 when the port is closed or failed.
    int OnSerialData();

    // One HID input report (byte 0 the report id, then the data); HID reader thread.
    // Returns 0.
    int OnHidData(const BYTE* report, int length);
    // Data received on the wired TCP and the WiFi link: logged only. Return 0.
    int OnNetData(const BYTE* data, int count);
    int OnWifiData(const BYTE* data, int count);

    void SetSerialPort(CSerialMFC* port);
    CSerialMFC* GetSerialPort();
    HWND GetOwnerWindow();
    CameraReply GetCurrentReply();
    // The bytes of the last complete HID reply frame (empty after Reset).
    std::vector<BYTE> GetReplyFrame();
    int GetHidReceiveCount();
    // Copies of the receive buffers, kReceiveBufferSize bytes each.
    std::vector<BYTE> GetHidReceiveBuffer();
    std::vector<BYTE> GetSerialReceiveBuffer();

    void SetTiming(const CommandTiming& timing);
    CRITICAL_SECTION& GetLock() { return m_lock; }

private:
    // A reply came: pop a written head, or else just drop what was assembled.
    void RetireWrittenHead();
    // One traffic-log line for received bytes: prefix, the count, then the bytes, the first
    // reportIdBytes of them outside the stream (a HID report id).
    void LogReceived(const char* prefix, const char* countFormat, TrafficLogStream& stream,
                     const BYTE* bytes, int count, int reportIdBytes = 0);

    CRITICAL_SECTION m_lock;
    CSendDataQueue m_queue;
    CSerialMFC* m_serial = nullptr;
    HWND m_owner = nullptr;
    CommandTiming m_timing;

    std::array<BYTE, kReceiveBufferSize> m_hidBuffer{};
    int m_hidCount = 0;
    std::array<BYTE, kReceiveBufferSize> m_serialBuffer{};
    std::array<BYTE, kFrameCopySize> m_frameCopy{};
    int m_frameCopyLength = 0;
    CameraReply m_reply;
    std::vector<BYTE> m_currentFrame;  // the frame last handed to the serial port
    // Received bytes per link, for the log: a frame cut across chunks keeps its password
    // masked.
    TrafficLogStream m_serialLog;
    TrafficLogStream m_hidLog;
    TrafficLogStream m_netLog;
    TrafficLogStream m_wifiLog;
};
