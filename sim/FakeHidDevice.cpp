/*
 * Feeds each written report to the decoder, has the simulator answer a completed request, and cuts
 * the reply into reports that wait in a queue with due times until read() takes them. write()
 * holds m_writeMutex throughout but takes m_mutex for the queue only once the answer is ready, so
 * a reader can go on draining earlier reports meanwhile. Where both locks are needed, m_writeMutex
 * comes first; keep that order or the two can deadlock. The condition variable wakes a blocked
 * reader when the queue, the babble or the connection changes.
 */
#include "sim/FakeHidDevice.h"

#include <algorithm>
#include <cstring>

namespace devsim {

FakeHidDevice::FakeHidDevice(DeviceSim& sim) : m_sim(sim) {}

// A write whose request makes the device close still returns 65; the writes after it return -1
// until reconnect().
int FakeHidDevice::write(const std::uint8_t* report65) {
    // Writes are taken one at a time; the queue lock is not held while the device answers.
    std::lock_guard writing(m_writeMutex);
    if (!connected() || report65 == nullptr || report65[0] != 0) return -1;
    m_decoder.push({report65 + 1, kReportSize - 1});
    for (;;) {
        // skippedBytes() is a running total, so the difference is what this one call skipped.
        // Padding never counts, because the decoder is cleared before it could be searched.
        const std::uint64_t skippedBefore = m_decoder.skippedBytes();
        SimFrame request;
        const DecodeStatus st = m_decoder.next(request);
        if (m_decoder.skippedBytes() != skippedBefore)
            m_sim.noteStrayBytes(m_decoder.skippedBytes() - skippedBefore);
        if (st == DecodeStatus::NeedMore) break;
        if (st != DecodeStatus::Ok) {
            m_sim.noteBadFrame();
            continue;
        }
        m_decoder.clear();  // the rest of this report is padding
        const Reply reply = m_sim.answer(request, Transport::Hid);
        std::lock_guard lock(m_mutex);
        // Notifying before the changes is enough: m_mutex stays held to the end of this pass, so a
        // woken reader sees them finished.
        m_changed.notify_all();
        m_babble.clear();
        if (reply.close) {
            m_connected = false;
            m_in.clear();
            m_held.clear();
            m_decoder.clear();
            break;
        }
        if (!m_held.empty()) {
            // The reply held back from the previous request comes first, whole and at once.
            Reply late;
            late.bytes = std::move(m_held);
            m_held.clear();
            queueReply(late);
        }
        if (reply.held)
            m_held = reply.bytes;
        else if (!reply.silent)
            queueReply(reply);
        if (reply.babbleGapMs >= 0) {
            // At most 64 bytes, so that babble fits one report behind its id byte.
            m_babble.assign(
                reply.babble.begin(),
                reply.babble.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(
                                           reply.babble.size(), kReportSize - 1)));
            m_babbleGap = std::chrono::milliseconds(std::max(reply.babbleGapMs, 1));
            m_nextBabble = Clock::now();
        }
    }
    return kReportSize;
}

// Expects m_mutex to be held. A 70-byte reply becomes two reports, with 64 bytes and then 6 bytes
// plus 58 zeros; with a split gap it becomes 70 reports of one byte each, due one gap apart.
void FakeHidDevice::queueReply(const Reply& reply) {
    const std::size_t perReport = reply.splitGapMs >= 0 ? 1 : kReportSize - 1;
    const auto gap = std::chrono::milliseconds(std::max(reply.splitGapMs, 0));
    Clock::time_point due = Clock::now() + std::chrono::milliseconds(reply.delayMs);
    for (std::size_t at = 0; at < reply.bytes.size(); at += perReport) {
        Report r{};
        r.due = due;
        const std::size_t n = std::min(perReport, reply.bytes.size() - at);
        std::memcpy(r.bytes + 1, reply.bytes.data() + at, n);
        m_in.push_back(r);
        due += gap;
    }
}

int FakeHidDevice::read(std::uint8_t* out65, int timeoutMs) {
    std::unique_lock lock(m_mutex);
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        if (!m_connected) return -1;
        const auto now = Clock::now();
        // Only the front is looked at, so replies keep their order: one that is due earlier still
        // waits behind a delayed one.
        if (!m_in.empty() && m_in.front().due <= now) {
            std::memcpy(out65, m_in.front().bytes, kReportSize);
            m_in.pop_front();
            return kReportSize;
        }
        // A queued report holds babble back even before it is due.
        if (m_in.empty() && !m_babble.empty() && m_nextBabble <= now) {
            std::memset(out65, 0, kReportSize);
            std::memcpy(out65 + 1, m_babble.data(), m_babble.size());
            m_nextBabble = now + m_babbleGap;
            return kReportSize;
        }
        // Tested after the data, so a timeout of 0 still collects a report that is already due.
        if (timeoutMs >= 0 && now >= deadline) return 0;
        auto wakeAt = timeoutMs >= 0 ? deadline : Clock::time_point::max();
        if (!m_in.empty()) wakeAt = std::min(wakeAt, m_in.front().due);
        if (m_in.empty() && !m_babble.empty()) wakeAt = std::min(wakeAt, m_nextBabble);
        // With no deadline and nothing scheduled, only a notification can end the wait.
        if (wakeAt == Clock::time_point::max())
            m_changed.wait(lock);
        else
            m_changed.wait_until(lock, wakeAt);
    }
}

// Taking both locks keeps a write from being halfway between decoding and queueing while the state
// is wiped.
void FakeHidDevice::reconnect() {
    std::lock_guard writing(m_writeMutex);
    std::lock_guard lock(m_mutex);
    m_connected = true;
    m_in.clear();
    m_held.clear();
    m_babble.clear();
    m_decoder.clear();
    m_changed.notify_all();
}

bool FakeHidDevice::connected() const {
    std::lock_guard lock(m_mutex);
    return m_connected;
}

std::size_t FakeHidDevice::queuedReports() const {
    std::lock_guard lock(m_mutex);
    return m_in.size();
}

}  // namespace devsim
