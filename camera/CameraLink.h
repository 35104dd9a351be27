// The camera window's link engine: it opens the link chosen in the connection dialog (USB
// HID, serial or WiFi), and on each tick of the window's timer for that link either refills
// the empty send queue of CCommand with one frame of the command producer or hands the head
// to the link's sender. Every frame written is logged in the traffic log.
//
// The engine has no timer of its own: the window starts the timers it asks for and calls Tick
// with their ids (HID 50 ms, serial and WiFi 200 ms); tests call Tick directly. Everything
// runs on the user-interface thread; the HID reader thread only reaches CCommand, whose lock a
// sender holds from taking the head until it pops or marks it.
//
// Rules of the senders:
// - Serial: Pelco frames and direct frames are written once and removed; a VISCA frame stays
//   at the head until any byte is received, is written again after three further ticks, at
//   most three times, and then the link is closed. Raw frames (type 0) go as direct frames.
// - HID: every frame is copied and removed, then written as one 65-byte report (frames over
//   64 bytes are dropped). WiFi: every frame is sent and removed.
// - A failed write, a hang-up, a vanished HID device or a closed socket closes the link, so
//   no frame that did not go out is logged as sent.
#pragma once

#include <memory>

#include "link/ClientSocket.h"
#include "link/Command.h"
#include "link/USBHid.h"
#include "platform/sys/CString.h"
#include "platform/sys/SerialPort.h"
#include "platform/sys/Types.h"

class CAudioData;

// Timers of the camera window, one per link type, and their periods.
constexpr UINT kHidLinkTimer = 1;
constexpr UINT kSerialLinkTimer = 2;
constexpr UINT kWifiLinkTimer = 3;
constexpr UINT kHidTickMs = 50;
constexpr UINT kSerialTickMs = 200;
constexpr UINT kWifiTickMs = 200;

// A VISCA frame waits this many ticks for its answer after each write, and is written again
// at most this many times.
constexpr int kViscaWaitTicks = 3;
constexpr int kViscaResends = 2;

// 1 while a link of the camera window is open; the connect buttons then close it.
extern int CameraLinkConnected;
// 1 from the first successful HID open on, for the rest of the run; a program transfer is
// queued only then.
extern int HidLinkOpen;

// The port of the camera window's TCP links: ZQ4760_CAMERA_PORT when it holds a port number
// 1..65535, else `configured`.
int CameraPort(int configured);

// What the engine needs of the camera window.
class ICameraLinkView {
public:
    virtual ~ICameraLinkView() = default;
    // Owner of the serial port's event messages and of the engine's message boxes.
    virtual HWND GetLinkWindow() = 0;
    virtual void StartLinkTimer(UINT id, UINT periodMs) = 0;
    virtual void StopLinkTimer(UINT id) = 0;
    // The connect button 1005 shows whether a link is open.
    virtual void SetConnectChecked(bool checked) = 0;
    // Progress bar 1002.
    virtual void SetLinkBar(int position) = 0;
    virtual void EnableLinkWindow(bool enable) = 0;
    // The window's own transfer indicator: false while it does not exist.
    virtual bool HasTransferIndicator() = 0;
    virtual void SetTransferProgress(int position) = 0;
    // Hides the indicator (which enables the window again) and activates the window.
    virtual void HideTransferIndicator() = 0;
};

// The link objects kept by the application object for the whole run. A close replaces the
// closed link's transport with a fresh object here.
struct CameraLinkObjects {
    CAudioData* producer = nullptr;
    CCommand* command = nullptr;
    std::unique_ptr<CSerialMFC> serialPort = std::make_unique<CSerialMFC>();
    std::unique_ptr<CUSBHid> hid = std::make_unique<CUSBHid>();
    std::unique_ptr<CClientSocket> socket = std::make_unique<CClientSocket>();
};

// Where the connection dialog's choice leads.
struct CameraEndpoints {
    WORD vendorId = 0;
    WORD productId = 0;
    CString serialPortName;
    CString wifiAddress;
    int wifiPort = 5000;
};

class CameraLink {
public:
    CameraLink(CameraLinkObjects& objects, ICameraLinkView& view);
    CameraLink(const CameraLink&) = delete;
    CameraLink& operator=(const CameraLink&) = delete;

    // After the connection dialog ended with OK: opens the link of `linkType` (1 after the box
    // "usb连接", 2, 3); any other type opens nothing. TRUE when a link opened.
    BOOL OpenChosenLink(int linkType, const CameraEndpoints& endpoints);
    BOOL OpenHid(WORD vendorId, WORD productId);
    // Failure: "串口不能打开!".
    BOOL OpenSerial(const CString& portName);
    // Success: "网络端口打开"; failure: nothing shown.
    BOOL OpenWifi(const CString& address, int port);
    // Closes the open link, if any (the connect buttons while connected, closing the window).
    void CloseOpenLink();
    // The link type open now, 0 for none.
    int OpenLinkType() const { return m_openLink; }

    // One tick of the window's timer `id`; ticks of a link that is not open do nothing.
    void Tick(UINT id);

    // The camera window's link messages: the serial port's registered message, WM_ENABLE_MAIN,
    // the program manager's messages. TRUE with *result set when msg is one of them.
    BOOL HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A serial event, wParam = MAKEWPARAM(event bits, error code).
    void OnSerialEvent(WPARAM wParam);
    // Queues the program transfer of row 0..29 (its name row and the 96 microphone parameter
    // frames) when a HID link was ever opened; returns the number of frames queued.
    int SaveProgramToDevice(int row);
    int GetTransferTotal() const { return m_transferTotal; }

private:
    // Before a link starts sending: with the conference link closed, the mirrors := the packed
    // model and the meeting block, so that nothing but real edits is sent.
    void syncMirrors();
    // An empty queue takes the producer's next frame (as a direct frame when `direct`); true
    // when the queue was empty, which makes this a producing tick.
    bool refill(bool direct);
    void serialSender();
    void hidSender();
    void wifiSender();
    void reportProgress(int position, bool hide);
    void closeSerial();
    void closeHid();
    void closeWifi();
    // The steps the HID and WiFi closes share, before each replaces its transport.
    void closeTransport(UINT timer);
    void linkClosed();

    CameraLinkObjects& m_objects;
    ICameraLinkView& m_view;
    int m_openLink = 0;
    int m_transferTotal = 0;
};
