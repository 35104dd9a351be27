#include <string>
#include <vector>

#include "link/HidTransport.h"
#include "link/LinkTrace.h"
#include "platform/sys/HidDevice.h"

namespace {

// The conference device through the shared HID adapter, which also keeps hidapi's
// initialisation counted with the camera window's link.
class HidapiTransport final : public IHidTransport {
public:
    bool Open(WORD vendorId, WORD productId, WORD releaseNumber) override {
        Close();
        std::vector<HidDeviceInfo> devices;
        std::string error;
        if (!HidEnumerate(vendorId, productId, &devices, &error)) {
            LinkTrace(CString("HID enumeration failed: ") + error.c_str());
            return false;
        }
        for (const HidDeviceInfo& d : devices) {
            if (d.vendorId != vendorId || d.productId != productId || d.release != releaseNumber)
                continue;
            if (m_device.OpenPath(d.path)) return true;
            LinkTrace(CString("cannot open HID device: ") + m_device.LastError().c_str());
            return false;
        }
        return false;
    }

    void Close() override { m_device.Close(); }

    bool IsOpen() const override { return m_device.IsOpen(); }

    IoStatus Write(const BYTE* report) override {
        if (!m_device.IsOpen()) return IoStatus::Closed;
        return m_device.Write(report, kReportSize).status;
    }

    IoResult Read(BYTE* out, int timeoutMs) override {
        if (!m_device.IsOpen()) return {IoStatus::Closed, 0};
        // hidapi gives the data bytes without the report id; the engine expects it in front.
        const IoResult r = m_device.Read(out + 1, kReportSize - 1, timeoutMs);
        if (r.status != IoStatus::Ok) return {r.status, 0};
        out[0] = 0;
        return {IoStatus::Ok, r.count + 1};
    }

private:
    HidDevice m_device;
};

}  // namespace

std::unique_ptr<IHidTransport> MakeHidapiTransport() {
    return std::make_unique<HidapiTransport>();
}
