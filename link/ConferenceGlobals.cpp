#include "link/ConferenceGlobals.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "frame/LinkFrameRecord.h"
#include "frame/LinkGlobals.h"
#include "link/ClientSocket.h"
#include "link/DspEditorLink.h"
#include "link/SendProgress.h"

#ifndef ZQ_USB_VENDOR_ID
#error "ZQ_USB_VENDOR_ID is set by the build (CMake cache variable of the same name)"
#endif

std::atomic<BYTE> LinkReadyFlag{0};
std::atomic<int> StatusHandshakeFlag{0};
std::atomic<int> SignInRunning{0};
std::atomic<int> VoteRunning{0};
std::atomic<int> MessageLanguageFlag{0};
std::atomic<int> UsbOpen{0};
std::atomic<HWND> g_hMeetMainWnd{nullptr};

CString ConferenceIp("192.168.1.100");
std::atomic<int> ConferencePort{ConferencePortFromEnvironment()};
CString TcpIp("192.168.1.100");
CString WifiIp("192.168.1.100");
CString CameraWifiIp("192.168.0.88");
std::atomic<int> WifiPort{CClientSocket::kDefaultPort};
CString CameraTcpIp("192.168.0.88");
std::atomic<int> TcpPort{CClientSocket::kDefaultPort};
CString SerialPortName;

const WORD UsbVendorId = ZQ_USB_VENDOR_ID;

BYTE DeviceStatusFrame[kDeviceStatusSize] = {};
BYTE DeviceIdentity[kDeviceIdentitySize] = {};

std::atomic<IDspEditor*> g_pDSPMainDlg{nullptr};
std::atomic<ISendProgress*> g_pSendProgress{nullptr};

int ConferencePortFromEnvironment() {
    const char* text = std::getenv("ZQ4760_CONFERENCE_PORT");
    if (!text || !*text) return kDefaultConferencePort;
    char* end = nullptr;
    const long port = std::strtol(text, &end, 10);
    if (*end != '\0' || port < 1 || port > 65535) return kDefaultConferencePort;
    return static_cast<int>(port);
}

void StoreDeviceStatus(const BYTE* payload, int length) {
    LinkLockGuard lock;
    const int n = std::clamp(length, 0, kDeviceStatusSize);
    const BYTE pending[2] = {DeviceStatusFrame[kDeviceStatusEventOffset],
                             DeviceStatusFrame[kDeviceStatusEventOffset + 1]};
    std::memcpy(DeviceStatusFrame, payload, static_cast<size_t>(n));
    DeviceStatusFrame[kDeviceStatusEventOffset] |= pending[0];
    DeviceStatusFrame[kDeviceStatusEventOffset + 1] |= pending[1];
}

void TakeDeviceStatus(BYTE out[kDeviceStatusSize]) {
    LinkLockGuard lock;
    std::memcpy(out, DeviceStatusFrame, kDeviceStatusSize);
    DeviceStatusFrame[kDeviceStatusEventOffset] = 0;
    DeviceStatusFrame[kDeviceStatusEventOffset + 1] = 0;
}

void CopyDeviceStatus(BYTE out[kDeviceStatusSize]) {
    LinkLockGuard lock;
    std::memcpy(out, DeviceStatusFrame, kDeviceStatusSize);
}

void ClearDeviceStatus() {
    LinkLockGuard lock;
    std::memset(DeviceStatusFrame, 0, kDeviceStatusSize);
}

void CopyDeviceIdentity(BYTE out[kDeviceIdentitySize]) {
    LinkLockGuard lock;
    std::memcpy(out, DeviceIdentity, kDeviceIdentitySize);
}

void SetDspEditor(IDspEditor* editor) {
    LinkLockGuard lock;
    g_pDSPMainDlg = editor;
}

void SetSendProgress(ISendProgress* progress) {
    LinkLockGuard lock;
    g_pSendProgress = progress;
}

void ReportFrameWritten(const LinkFrameRecord& record) {
    const int position = record.progress();
    if (position) {
        if (ISendProgress* bar = g_pSendProgress.load()) bar->StoreProgress(position);
        if (IDspEditor* editor = g_pDSPMainDlg.load()) editor->SetProgress(position);
    }
    if (record[LR_LAST_OF_BATCH]) TransferActive = 0;
}
