// CUSBHid: the camera window's USB link. A thin layer over the HID adapter: open by vendor and
// product id, a reader thread that hands every input report to CCommand::OnHidData, and
// 65-byte output reports written by the camera window.
#pragma once

#include <atomic>
#include <stop_token>

#include "platform/sys/HidDevice.h"
#include "platform/sys/Thread.h"
#include "platform/sys/Types.h"

class CCommand;

class CUSBHid {
public:
    static constexpr int kReportSize = 65;  // report id 0 and 64 bytes

    CUSBHid() = default;
    virtual ~CUSBHid();
    CUSBHid(const CUSBHid&) = delete;
    CUSBHid& operator=(const CUSBHid&) = delete;

    // The engine the reader hands its reports to; not owned. Set it before StartReader.
    void SetCommand(CCommand* command) { m_command = command; }

    // 1 when any HID device is present (each one is listed in the link trace); 0 when there
    // is none or the HID library cannot be initialised.
    int EnumerateDevices();
    // Opens the first device with these ids (an open device is closed first); TRUE when open.
    // The serial number is not used: the first match is taken.
    BOOL Open(WORD vendorId, WORD productId, const wchar_t* serialNumber = nullptr);
    // Starts the reader (a running one is stopped first); without an open device it ends at
    // once. Each read of up to 64 bytes reaches CCommand::OnHidData as a 65-byte report, byte
    // 0 = 0 and the rest zero-filled; the reader ends when the device goes away.
    void StartReader();
    // One output report; the count written or -1.
    int Write(const BYTE* report, int length);
    // Stops and joins the reader, then closes the device and releases the HID library.
    void Close();

    int IsOpen() const { return m_open.load(); }
    int IsRunning() const { return m_running.load(); }
    // How long each read waits for a report (the reader's polling period); tests may change
    // it before StartReader.
    void SetReadIntervalMs(int ms) { m_readIntervalMs = ms; }

private:
    void ReadDataThreadProc(std::stop_token stop);

    HidDevice m_device;
    CCommand* m_command = nullptr;
    std::atomic<int> m_running{0};
    std::atomic<int> m_open{0};
    int m_readIntervalMs = 1;
    CWorkerThread m_reader;
};
