// Shared pieces of the camera-link tests: a traffic log in a fresh folder, pumping posted
// messages until something happens, and the fake HID backend over the simulated device.
#pragma once

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "model/TrafficLog.h"
#include "platform/sys/HidDevice.h"
#include "platform/sys/PostCore.h"
#include "sim/CameraHidPeer.h"

namespace camlink_test {

constexpr int kWaitMs = 5000;  // how long a test waits for something that must happen

// Delivers posted messages until done() holds; false when it never did within timeoutMs.
inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs = kWaitMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        PumpPostedMessages();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = kWaitMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Points the traffic log at a new file in a folder of its own, removed afterwards.
class ScopedTrafficLog {
public:
    explicit ScopedTrafficLog(const std::string& name) {
        m_folder = std::filesystem::temp_directory_path() /
                   ("camlink-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        m_file = m_folder / "traffic.log";
        m_previous = GetTrafficLogPath();
        SetTrafficLogPath(CString(m_file.string()));
    }
    ~ScopedTrafficLog() {
        SetTrafficLogPath(m_previous);
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    // The logged texts, time stamp and line end removed.
    std::vector<std::string> Lines() const {
        std::ifstream in(m_file, std::ios::binary);
        std::vector<std::string> out;
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // "YYYY/MM/DD [hh:mm:ss:mmm]  text"
            const auto at = line.find("]  ");
            out.push_back(at == std::string::npos ? line : line.substr(at + 3));
        }
        return out;
    }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_file;
    CString m_previous;
};

// hidapi as far as the adapter sees it, over simulated devices. Counts the library's
// initialisations and ends so tests can see them shared.
class FakeHidBackend : public IHidBackend {
public:
    FakeHidBackend() { m_previous = SetHidBackend(this); }
    ~FakeHidBackend() override { SetHidBackend(m_previous); }

    void Add(devsim::CameraHidPeer* device) { m_devices.push_back(device); }

    bool Init() override {
        std::lock_guard lock(m_mutex);
        ++m_inits;
        return true;
    }
    void Exit() override {
        std::lock_guard lock(m_mutex);
        ++m_exits;
    }
    std::vector<HidDeviceInfo> Enumerate(WORD vendorId, WORD productId) override {
        std::vector<HidDeviceInfo> out;
        for (devsim::CameraHidPeer* d : m_devices) {
            if ((vendorId && vendorId != d->vendorId()) ||
                (productId && productId != d->productId()) || !d->pluggedIn())
                continue;
            HidDeviceInfo info;
            info.vendorId = d->vendorId();
            info.productId = d->productId();
            info.path = "sim";
            out.push_back(info);
        }
        return out;
    }
    std::unique_ptr<IHidConnection> Open(WORD vendorId, WORD productId,
                                         std::string* error) override {
        for (devsim::CameraHidPeer* d : m_devices)
            if (d->vendorId() == vendorId && d->productId() == productId && d->pluggedIn())
                return std::make_unique<Connection>(d);
        if (error) *error = "no such device";
        return nullptr;
    }

    int Inits() {
        std::lock_guard lock(m_mutex);
        return m_inits;
    }
    int Exits() {
        std::lock_guard lock(m_mutex);
        return m_exits;
    }

private:
    class Connection : public IHidConnection {
    public:
        explicit Connection(devsim::CameraHidPeer* device) : m_device(device) {}
        IoResult Read(std::uint8_t* out, std::size_t size, int timeoutMs) override {
            const int n = m_device->read(out, size, timeoutMs);
            if (n < 0) return {IoStatus::Closed, 0};
            if (n == 0) return {IoStatus::Timeout, 0};
            return {IoStatus::Ok, n};
        }
        IoResult Write(const std::uint8_t* report, std::size_t size) override {
            const int n = m_device->write(report, size);
            return n < 0 ? IoResult{IoStatus::Failed, 0} : IoResult{IoStatus::Ok, n};
        }
        std::string Error() const override { return "device unplugged"; }

    private:
        devsim::CameraHidPeer* m_device;
    };

    IHidBackend* m_previous = nullptr;
    std::vector<devsim::CameraHidPeer*> m_devices;
    std::mutex m_mutex;
    int m_inits = 0;
    int m_exits = 0;
};

}  // namespace camlink_test
