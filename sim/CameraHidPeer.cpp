/*
 * Plays the device end of a HID link in memory. A written report goes through the peer core on the
 * writer's own thread, and whatever the core answers is cut into input reports on a queue that
 * read() drains. One mutex guards the queue, the plug state and the write count, and one condition
 * variable wakes a blocked reader when a report is queued or the plug state changes.
 */
#include "sim/CameraHidPeer.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace devsim {

int CameraHidPeer::write(const std::uint8_t* report, std::size_t size) {
    {
        std::lock_guard lock(m_mutex);
        if (!m_plugged || !report || size == 0 || report[0] != 0) return -1;
        ++m_written;
    }
    // The core is not called under the queue lock: its answer goes back through queueInput.
    const std::vector<std::uint8_t> answer = m_core.receive({report + 1, size - 1});
    if (!answer.empty()) queueInput(answer);
    return static_cast<int>(size);
}

int CameraHidPeer::read(std::uint8_t* out, std::size_t size, int timeoutMs) {
    std::unique_lock lock(m_mutex);
    // A negative timeout counts as 0; unplugging ends the wait early.
    m_changed.wait_for(lock, std::chrono::milliseconds(std::max(timeoutMs, 0)),
                       [&] { return !m_plugged || !m_in.empty(); });
    if (!m_plugged) return -1;
    if (m_in.empty()) return 0;
    // A report larger than the buffer is cut: with size 10 and a 64-byte report, 10 bytes are
    // returned and the other 54 go with the pop.
    const std::size_t n = std::min(size, m_in.front().size);
    std::memcpy(out, m_in.front().bytes, n);
    m_in.pop_front();
    return static_cast<int>(n);
}

void CameraHidPeer::queueInput(const std::vector<std::uint8_t>& bytes) {
    std::lock_guard lock(m_mutex);
    for (std::size_t at = 0; at < bytes.size(); at += kReportData) {
        // Zeroed first, so the tail is padding: 70 bytes make two reports, the second with 6 bytes
        // of data and 58 zeros.
        Report r{};
        r.size = kReportData;
        std::memcpy(r.bytes, bytes.data() + at, std::min(kReportData, bytes.size() - at));
        m_in.push_back(r);
    }
    m_changed.notify_all();
}

void CameraHidPeer::queueReport(const std::vector<std::uint8_t>& data) {
    std::lock_guard lock(m_mutex);
    Report r{};
    r.size = std::min(kReportData, data.size());
    std::memcpy(r.bytes, data.data(), r.size);
    m_in.push_back(r);
    m_changed.notify_all();
}

std::size_t CameraHidPeer::queuedReports() const {
    std::lock_guard lock(m_mutex);
    return m_in.size();
}

void CameraHidPeer::unplug() {
    std::lock_guard lock(m_mutex);
    m_plugged = false;
    m_in.clear();
    m_changed.notify_all();
}

void CameraHidPeer::plugIn() {
    std::lock_guard lock(m_mutex);
    m_plugged = true;
    m_changed.notify_all();
}

bool CameraHidPeer::pluggedIn() const {
    std::lock_guard lock(m_mutex);
    return m_plugged;
}

std::size_t CameraHidPeer::reportsWritten() const {
    std::lock_guard lock(m_mutex);
    return m_written;
}

}  // namespace devsim
