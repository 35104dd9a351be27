// A serial port over termios, opened by name from the machine's port list, with a listener
// thread that posts one registered message per serial event to an owner window.
//
// Events reach the owner as the message "CSerialWnd_DefaultComMsg" (SerialPortDefaultMessage)
// unless Open names another: wParam = MAKEWPARAM(event bits, error code), lParam = the user
// value given to Open. A received-data event is posted once per arrival and re-armed by the
// next Read, so an owner that does not read is not flooded. A line that fails or hangs up
// (the device unplugged, the far end of a pseudo-terminal closed) posts SerialEventLineError
// with the errno of the failure (EIO for a hang-up) and the listener ends; reads and writes
// then fail until the port is opened again.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sys/CString.h"
#include "platform/sys/IoResult.h"
#include "platform/sys/Thread.h"
#include "platform/sys/Types.h"

// Event bits (low word of wParam). Only these two are reported on this platform; a mask may
// still name the other bits of SerialEventAll.
constexpr WORD SerialEventReceived = 0x0001;
constexpr WORD SerialEventLineError = 0x0080;
constexpr DWORD SerialEventAll = 0x01FF;

// Error code (high word of wParam) that the owner shows as a time-out.
constexpr WORD SerialErrorTimeout = 1460;

// The number of "CSerialWnd_DefaultComMsg".
UINT SerialPortDefaultMessage();

// One entry of the machine's port list.
struct SerialPortInfo {
    CString name;          // what Open takes, e.g. "ttyUSB0"
    CString friendlyName;  // description and the name in parentheses: "FT232R USB UART (ttyUSB0)"
    CString description;   // the USB product text, else "Serial port"
    CString devicePath;    // e.g. "/dev/ttyUSB0"
    bool isUsb = false;    // attached through USB
};

class CSerialPort {
public:
    enum class Parity { None, Odd, Even };

    CSerialPort() = default;
    virtual ~CSerialPort();
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // The machine's serial ports (from /sys/class/tty; unused legacy UARTs left out), then
    // the ports added with AddExtraPort, in that order.
    static std::vector<SerialPortInfo> EnumeratePorts();
    // Test seam: lists a port that the system enumeration does not see (a pseudo-terminal).
    // An entry of the same name is replaced. RemoveExtraPort forgets it again.
    static void AddExtraPort(const SerialPortInfo& info);
    static void RemoveExtraPort(const CString& name);

    // Opens the port named `name` in EnumeratePorts(); any other name fails. An open port is
    // closed first. The owner receives the event messages (message 0: the default one); the
    // mask starts as SerialEventAll. The line keeps its settings until Setup.
    bool Open(const CString& name, HWND owner, UINT message = 0, LPARAM userValue = 0);
    bool IsOpen() const { return m_fd >= 0; }
    // FALSE when the port was not open.
    BOOL Close();

    // Raw line, baud rate as a number (9600, 19200, ...); data bits 5..8, stop bits 1 or 2.
    bool Setup(int baud, int dataBits, Parity parity, int stopBits);
    // No hardware or software flow control.
    bool SetupHandshakingNone();
    // Events to post; the others are not reported.
    bool SetMask(DWORD events);

    // Waits up to timeoutMs for the first byte, then takes what has arrived, at most size
    // bytes. Timeout when nothing came; Closed after a hang-up; Failed on a closed port.
    // Re-arms the received-data event. Owner's thread.
    IoResult Read(void* out, std::size_t size, int timeoutMs);
    // Writes all bytes within timeoutMs (Timeout with the count written when it runs out).
    IoResult Write(const void* data, std::size_t size, int timeoutMs);

    const CString& GetName() const { return m_name; }
    // Why the last call failed, for traces and messages.
    const std::string& LastError() const { return m_error; }

private:
    void Listen(std::stop_token stop);
    void WakeListener();
    bool Fail(const char* where);

    int m_fd = -1;
    int m_wake[2] = {-1, -1};  // wakes the listener: re-arm, mask change or stop
    CString m_name;
    HWND m_owner = nullptr;
    UINT m_message = 0;
    LPARAM m_userValue = 0;
    std::atomic<DWORD> m_mask{SerialEventAll};
    std::atomic<bool> m_armed{true};  // the next arrival posts SerialEventReceived
    std::string m_error;
    CWorkerThread m_listener;
};

// The name the design gives the application's port object.
using CSerialMFC = CSerialPort;
