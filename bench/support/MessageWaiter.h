// A stand-in for the conference window in benchmarks: it receives the engine's posted
// messages through the posting core and pumps them until the one awaited has come.
#pragma once

#include <chrono>
#include <thread>

#include "platform/sys/PostCore.h"

class MessageWaiter : public IMessageTarget {
public:
    MessageWaiter() : m_hwnd(RegisterMessageTarget(this)) {}
    ~MessageWaiter() override { UnregisterMessageTarget(m_hwnd); }
    MessageWaiter(const MessageWaiter&) = delete;
    MessageWaiter& operator=(const MessageWaiter&) = delete;

    LRESULT OnPostedMessage(UINT msg, WPARAM wParam, LPARAM) override {
        last = msg;
        lastWParam = wParam;
        return 0;
    }
    // Pumps until done() holds; false after limitSeconds.
    template <class Done>
    bool awaitUntil(Done done, int limitSeconds = 120) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
        while (std::chrono::steady_clock::now() < deadline) {
            PumpPostedMessages();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Forgets the last message, then pumps until msg arrives.
    bool await(UINT msg, int limitSeconds = 60) {
        last = 0;
        return awaitUntil([this, msg] { return last == msg; }, limitSeconds);
    }
    HWND hwnd() const { return m_hwnd; }

    UINT last = 0;
    WPARAM lastWParam = 0;

private:
    HWND m_hwnd;
};
