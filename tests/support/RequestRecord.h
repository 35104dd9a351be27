// Every request the simulated device answers, as a test sees it, numbered in order: the status
// polls by their numbers, the others whole. The device's own log keeps only its last
// few thousand requests, which a link polling for as long as a busy machine makes a test last
// runs past; this record drops nothing. The device calls it before its reply goes out, so a
// request is recorded before the link can act on the answer. Header only (users link sim).
#pragma once

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

#include "sim/DeviceSim.h"

class RequestRecord {
public:
    RequestRecord() = default;
    RequestRecord(const RequestRecord&) = delete;
    RequestRecord& operator=(const RequestRecord&) = delete;
    // The device's server must have stopped by now (the fixtures stop it in TearDown).
    ~RequestRecord() {
        if (m_sim) m_sim->setObserver(nullptr);
    }

    // The status read the conference link repeats (system class 4, block 13).
    static bool IsStatusPoll(const devsim::LoggedRequest& r) {
        return r.frame.command == 0xB2 && r.frame.dataClass == 4 && r.frame.block == 13;
    }

    // Starts recording (anew) what the device answers; replaces the device's observer.
    void attach(devsim::DeviceSim& sim) {
        clear();
        m_sim = &sim;
        sim.setObserver([this](const devsim::LoggedRequest& r) {
            std::lock_guard lock(m_mutex);
            if (IsStatusPoll(r))
                m_polls.push_back(m_count);
            else
                m_kept.emplace_back(m_count, r);
            ++m_count;
        });
    }
    void clear() {
        std::lock_guard lock(m_mutex);
        m_count = 0;
        m_polls.clear();
        m_kept.clear();
    }

    // Requests so far: the number the next one gets, to mark where a step begins.
    std::size_t count() const {
        std::lock_guard lock(m_mutex);
        return m_count;
    }
    // Status polls so far, and those numbered `from` or later.
    std::size_t polls() const { return pollsFrom(0); }
    std::size_t pollsFrom(std::size_t from) const {
        std::lock_guard lock(m_mutex);
        return static_cast<std::size_t>(
            m_polls.end() - std::lower_bound(m_polls.begin(), m_polls.end(), from));
    }
    // The requests from number `from` on, oldest first, status polls left out; with their
    // numbers, or without.
    std::vector<std::pair<std::size_t, devsim::LoggedRequest>> numberedSince(
        std::size_t from) const {
        std::lock_guard lock(m_mutex);
        std::vector<std::pair<std::size_t, devsim::LoggedRequest>> out;
        for (const auto& kept : m_kept)
            if (kept.first >= from) out.push_back(kept);
        return out;
    }
    std::vector<devsim::LoggedRequest> since(std::size_t from = 0) const {
        std::vector<devsim::LoggedRequest> out;
        for (auto& kept : numberedSince(from)) out.push_back(std::move(kept.second));
        return out;
    }

private:
    devsim::DeviceSim* m_sim = nullptr;
    mutable std::mutex m_mutex;
    std::size_t m_count = 0;
    std::vector<std::size_t> m_polls;  // their numbers, rising
    std::vector<std::pair<std::size_t, devsim::LoggedRequest>> m_kept;
};
