/*
 * Moves reports between a HID device and the command engine: a reader thread polls the device and
 * passes input on, while Write sends output on the caller's thread. The order is Open,
 * StartReader, Close; Open and the destructor go through Close themselves. The reader's loop ends
 * on m_running, on its stop token or on a read error, and m_open stays 1 after such an error until
 * Close runs.
 */
#include "link/USBHid.h"

#include <cstring>
#include <vector>

#include "link/Command.h"
#include "link/LinkTrace.h"

CUSBHid::~CUSBHid() {
    Close();
}

int CUSBHid::EnumerateDevices() {
    std::vector<HidDeviceInfo> devices;
    std::string error;
    if (!HidEnumerate(0, 0, &devices, &error)) {
        LinkTrace(CString(error));
        return 0;
    }
    for (const HidDeviceInfo& d : devices) {
        CString line;
        line.Format(
            "HID device: vid 0x%04X pid 0x%04X path %s serial %s manufacturer %s "
            "product %s release 0x%04X interface %d",
            d.vendorId, d.productId, d.path.c_str(), d.serialNumber.c_str(), d.manufacturer.c_str(),
            d.product.c_str(), d.release, d.interfaceNumber);
        LinkTrace(line);
    }
    return devices.empty() ? 0 : 1;
}

BOOL CUSBHid::Open(WORD vendorId, WORD productId, const wchar_t* /*serialNumber*/) {
    Close();
    if (!m_device.Open(vendorId, productId)) {
        LinkTrace("unable to open device");
        return FALSE;
    }
    LinkTrace("open device");
    m_open = 1;
    return TRUE;
}

void CUSBHid::StartReader() {
    // The old reader must have ended before m_running is raised again, because it writes 0 there
    // on its way out.
    m_running = 0;
    m_reader.RequestStop();
    m_reader.Join();
    m_running = 1;
    m_reader.Start([this](std::stop_token stop) { ReadDataThreadProc(stop); });
}

void CUSBHid::ReadDataThreadProc(std::stop_token stop) {
    if (!m_device.IsOpen()) {
        m_running = 0;
        return;
    }
    // data has no room for the id byte; the copy below shifts it by one, so data[0] lands in
    // report[1].
    BYTE data[kReportSize - 1];
    BYTE report[kReportSize];
    while (m_running && !stop.stop_requested()) {
        const IoResult r = m_device.Read(data, sizeof data, m_readIntervalMs);
        // A time-out is the normal idle case; it brings the loop back to its stop test every
        // m_readIntervalMs.
        if (r.status == IoStatus::Timeout) continue;
        if (r.status != IoStatus::Ok) {
            LinkTrace(CString("HID device gone: ") + CString(m_device.LastError()));
            break;
        }
        if (r.count <= 0) continue;
        std::memset(report, 0, sizeof report);
        std::memcpy(report + 1, data, static_cast<size_t>(r.count));
        if (m_command) m_command->OnHidData(report, kReportSize);
    }
    m_running = 0;
}

int CUSBHid::Write(const BYTE* report, int length) {
    if (!report || length <= 0 || !m_device.IsOpen()) return -1;
    const IoResult r = m_device.Write(report, static_cast<std::size_t>(length));
    const int res = r.status == IoStatus::Ok ? r.count : -1;
    CString line;
    line.Format("hid_write data res: %d", res);
    LinkTrace(line);
    return res;
}

void CUSBHid::Close() {
    m_running = 0;
    m_open = 0;
    // The reader must be gone before the device closes under it.
    m_reader.RequestStop();
    m_reader.Join();
    m_device.Close();
}
