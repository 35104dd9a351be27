// The camera window's USB link, simulated as an in-process HID device. It behaves as hidapi
// shows a device without numbered reports: an output report is written with its report id
// (0) in byte 0 followed by 64 bytes; an input report is read as its 64 data bytes alone.
//
// Frames in the output reports are decoded and answered (CameraPeerCore); an answer, or any
// bytes a test queues, is cut into 64-byte input reports, the last one zero-padded. The device
// can be unplugged: reads and writes then fail.
//
// Thread-safe: one thread may block in read() while another writes.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "sim/CameraPeerCore.h"

namespace devsim {

class CameraHidPeer {
public:
    static constexpr std::size_t kReportData = 64;

    CameraHidPeer(std::uint16_t vendorId, std::uint16_t productId)
        : m_vendorId(vendorId), m_productId(productId) {}
    CameraHidPeer(const CameraHidPeer&) = delete;
    CameraHidPeer& operator=(const CameraHidPeer&) = delete;

    std::uint16_t vendorId() const { return m_vendorId; }
    std::uint16_t productId() const { return m_productId; }
    CameraPeerCore& core() { return m_core; }

    // One output report, report id first. Returns size, or -1 when unplugged or the report
    // id is not 0.
    int write(const std::uint8_t* report, std::size_t size);
    // The next input report's data (at most size, normally 64 bytes); 0 when none comes within
    // timeoutMs; -1 when unplugged.
    int read(std::uint8_t* out, std::size_t size, int timeoutMs);

    // Queues bytes for the PC, cut into 64-byte reports.
    void queueInput(const std::vector<std::uint8_t>& bytes);
    // Queues one report exactly as given, at most 64 bytes: a short one reads short.
    void queueReport(const std::vector<std::uint8_t>& data);
    std::size_t queuedReports() const;

    void unplug();
    void plugIn();
    bool pluggedIn() const;
    // Output reports written so far.
    std::size_t reportsWritten() const;

private:
    struct Report {
        std::uint8_t bytes[kReportData];
        std::size_t size;
    };

    std::uint16_t m_vendorId;
    std::uint16_t m_productId;
    CameraPeerCore m_core;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Report> m_in;
    bool m_plugged = true;
    std::size_t m_written = 0;
};

}  // namespace devsim
