#include "platform/sys/Thread.h"

#include <chrono>

namespace {

// The worker object whose body runs on this thread. Only compared, never dereferenced: it
// tells a self-join without reading m_thread, which the owner may be changing.
thread_local const CWorkerThread* t_current = nullptr;

}  // namespace

CWorkerThread::~CWorkerThread() {
    RequestStop();
    // Destroyed from its own body: waiting would deadlock, so let the thread finish alone.
    if (t_current == this) m_thread.detach();
}

BOOL CWorkerThread::Start(Body body) {
    if (m_thread.joinable() || !body) return FALSE;
    m_thread = std::jthread([this, body = std::move(body)](std::stop_token stop) {
        t_current = this;
        body(std::move(stop));
    });
    return TRUE;
}

void CWorkerThread::RequestStop() {
    if (m_thread.joinable()) m_thread.request_stop();
}

BOOL CWorkerThread::Join() {
    if (t_current == this) return FALSE;
    if (!m_thread.joinable()) return TRUE;
    m_thread.join();
    return TRUE;
}

void Sleep(DWORD ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

DWORD GetTickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}
