/*
 * Answers the connected panel's polls and clears from a queue of reports, bending replies with a
 * queue of faults, and logs each request. Received bytes pass through the reader to answer(),
 * which chooses the reply, updates the queues and sends, all in one hold of m_mutex. A second
 * thread, started when first needed, sends babble under the same mutex, so its bytes cannot land
 * inside a reply. The observer is called after the lock is released.
 */
#include "sim/ServicePeer.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "sim/TcpSocket.h"

namespace devsim {

namespace {
constexpr int kSplitGapMs = 3;  // between the pieces of a split reply
// No start byte among them, so they never begin a reply.
constexpr std::uint8_t kBabble[] = {0x00, 0x11, 0x22, 0x33, 0x44};
}  // namespace

// Gives the bracketed tag in the observer's text. There is no default case, so a compiler can warn
// when a new fault is left out; the last return covers values outside the enum.
const char* serviceFaultName(ServiceFault fault) {
    switch (fault) {
        case ServiceFault::SplitWrites:
            return "split";
        case ServiceFault::LeadingNoise:
            return "noise";
        case ServiceFault::SyncNoise:
            return "sync-noise";
        case ServiceFault::TrailingBytes:
            return "trailing";
        case ServiceFault::BadChecksum:
            return "bad-checksum";
        case ServiceFault::BadEndByte:
            return "bad-end";
        case ServiceFault::AckToPoll:
            return "ack-to-poll";
        case ServiceFault::Silence:
            return "silence";
        case ServiceFault::CloseConnection:
            return "close";
        case ServiceFault::Babble:
            return "babble";
    }
    return "?";
}

ServicePeer::ServicePeer(std::string bindAddress, std::uint16_t port)
    : TcpPeerBase(std::move(bindAddress), port) {}

ServicePeer::~ServicePeer() {
    stop();  // first: the serving thread may start the babbler
    {
        std::lock_guard lock(m_mutex);
        m_babbleStop = true;
        m_babbleWake.notify_all();
    }
    // Joined without the lock, because the babbler needs the mutex to see the stop flag and leave.
    if (m_babbler.joinable()) m_babbler.join();
}

// The floor of 1 ms keeps the babble loop from spinning. A new gap applies from the next wait on.
void ServicePeer::setBabbleGapMs(int ms) {
    std::lock_guard lock(m_mutex);
    m_babbleGapMs = std::max(ms, 1);
}

// Sets the babble's target; -1 ends it. answer() calls this with m_mutex held, so a newly started
// thread waits for that lock before it acts. The thread is started at most once: after that it
// sleeps between babbles and stays joinable until the destructor.
void ServicePeer::babbleTo(int fd) {
    m_babbleFd = fd;
    if (fd >= 0 && !m_babbleStop && !m_babbler.joinable())
        m_babbler = std::thread([this] { babbleLoop(); });
    m_babbleWake.notify_all();
}

void ServicePeer::babbleLoop() {
    std::unique_lock lock(m_mutex);
    while (!m_babbleStop) {
        if (m_babbleFd < 0) {
            m_babbleWake.wait(lock, [this] { return m_babbleStop || m_babbleFd >= 0; });
            continue;
        }
        const int fd = m_babbleFd;
        // The wait comes before the send, so the first babble follows the request by one gap. A
        // stop or another target ends the wait early, and the state is then tested again because
        // the client may have gone meanwhile.
        m_babbleWake.wait_for(lock, std::chrono::milliseconds(m_babbleGapMs),
                              [&] { return m_babbleStop || m_babbleFd != fd; });
        // Written under the lock, so a drop or stop cannot close the descriptor meanwhile.
        if (!m_babbleStop && m_babbleFd == fd && m_clientFd == fd)
            sendAll(fd, kBabble, sizeof kBabble);
    }
}

void ServicePeer::addReport(ServiceReport report) {
    std::lock_guard lock(m_mutex);
    m_reports.push_back(report);
}

void ServicePeer::addFault(ServiceFault fault, int count) {
    std::lock_guard lock(m_mutex);
    // Counts of 0 or less are ignored: answer() takes the front fault before lowering its count,
    // so such an entry would still fire once.
    if (count > 0) m_faults.push_back({fault, count});
}

void ServicePeer::refuseConnections(bool refuse) {
    std::lock_guard lock(m_mutex);
    if (refuse)
        closeListener();
    else
        reopenListener();
}

// Returns a copy, since the serving thread goes on appending.
std::vector<ServiceLogEntry> ServicePeer::log() const {
    std::lock_guard lock(m_mutex);
    return m_log;
}

// The predicate is tested before any waiting, so a request already logged returns at once. It runs
// with m_mutex held and must not call back into the peer.
bool ServicePeer::waitFor(const std::function<bool(const std::vector<ServiceLogEntry>&)>& pred,
                          int timeoutMs) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return pred(m_log); });
}

void ServicePeer::setObserver(
    std::function<void(const ServiceLogEntry&, const std::string&)> observer) {
    std::lock_guard lock(m_mutex);
    m_observer = std::move(observer);
}

void ServicePeer::onConnected() {
    // A fresh reader forgets half a frame left by the previous connection, which would otherwise
    // be joined to the new one's first bytes. Its count of rejected frames starts again as well.
    m_reader = ServiceRequestReader();
    babbleTo(-1);  // a new connection may reuse the old descriptor's number
}

void ServicePeer::onReceived(int fd, std::span<const std::uint8_t> bytes) {
    for (const ServiceRequest& r : m_reader.feed(bytes)) answer(fd, r);
}

void ServicePeer::answer(int fd, const ServiceRequest& request) {
    std::vector<std::uint8_t> out;
    std::string what;
    bool close = false;
    std::vector<std::size_t> cuts;  // write boundaries of a split reply
    ServiceLogEntry entry;
    std::function<void(const ServiceLogEntry&, const std::string&)> observer;
    {
        std::lock_guard lock(m_mutex);
        // The client may have gone since these bytes were read, for instance through a close fault
        // on an earlier request of the same batch.
        if (m_clientFd != fd) return;
        entry = {request.type, request.type == kServiceTypeClear ? request.data : std::uint8_t{0},
                 m_connections};
        // Trimmed in halves, so the log stays one vector that waitFor's predicates can read.
        if (m_log.size() >= 2 * kLogLimit) m_log.erase(m_log.begin(), m_log.end() - kLogLimit);
        m_log.push_back(entry);
        observer = m_observer;

        bool hasFault = false;
        ServiceFault fault{};
        // One request takes one fault, always from the front; a count of 2 covers two requests.
        // The fault is spent even where it changes nothing, as when AckToPoll meets a clear.
        if (!m_faults.empty()) {
            hasFault = true;
            fault = m_faults.front().fault;
            if (--m_faults.front().count <= 0) m_faults.pop_front();
        }
        // Any type other than a clear is answered as a poll.
        const bool poll = request.type != kServiceTypeClear;
        ServiceFrameBytes reply;
        if (hasFault && fault == ServiceFault::AckToPoll && poll) {
            reply = makeServiceFrame(kServiceTypeClear, 0, 0);
            what = "ack";
        } else if (poll) {
            // The report is only looked at here; whether it is used up is decided below. With none
            // queued, the reply carries a default report.
            const ServiceReport r = m_reports.empty() ? ServiceReport{} : m_reports.front();
            reply = makeServiceFrame(kServiceTypeReport, r.mic, r.flags);
            char text[32];
            std::snprintf(text, sizeof text, "report %u %02X", r.mic, r.flags);
            what = text;
        } else {
            reply = makeServiceFrame(kServiceTypeClear, 0, 0);
            what = "ack";
        }
        // Only a reply the panel can take carries its news: a report is used up, a clear
        // carried out.
        const bool lost =
            hasFault && (fault == ServiceFault::BadChecksum || fault == ServiceFault::BadEndByte ||
                         fault == ServiceFault::Silence || fault == ServiceFault::CloseConnection ||
                         fault == ServiceFault::Babble);
        // The acknowledgement hides the report, so it stays at the front for the next poll. A
        // clear that meets this fault gets its normal reply and is carried out.
        const bool ackToPoll = hasFault && fault == ServiceFault::AckToPoll && poll;
        if (!lost && !ackToPoll) {
            if (poll && !m_reports.empty()) {
                m_reports.pop_front();
            } else if (!poll) {
                // Removes every queued report of that microphone, not just the first.
                std::erase_if(m_reports,
                              [&](const ServiceReport& r) { return r.mic == request.data; });
            }
        }
        if (hasFault) {
            switch (fault) {
                case ServiceFault::BadChecksum:
                    // Inverting changes all the bits, so the result can never happen to be the
                    // right checksum.
                    reply[9] = static_cast<std::uint8_t>(~reply[9]);
                    break;
                case ServiceFault::BadEndByte:
                    reply[10] = 0x00;
                    break;
                case ServiceFault::LeadingNoise:
                    out = {0x00, 0x55, 0xCC};
                    break;
                case ServiceFault::SyncNoise:
                    out = {0x6A, 0x55};
                    break;
                default:
                    break;
            }
            what += std::string(" [") + serviceFaultName(fault) + "]";
        }
        const bool babble = hasFault && fault == ServiceFault::Babble;
        const bool silent = babble || (hasFault && (fault == ServiceFault::Silence ||
                                                    fault == ServiceFault::CloseConnection));
        close = hasFault && fault == ServiceFault::CloseConnection;
        // Runs for each request, so any request ends an earlier babble unless it brings a babble
        // fault of its own.
        babbleTo(babble ? fd : -1);
        if (silent) {
            // Replaces the text built above, since no reply goes out: a silenced poll reads "-
            // [silence]".
            what = std::string("- [") + serviceFaultName(fault) + "]";
        } else {
            const std::size_t skip = hasFault && fault == ServiceFault::SyncNoise ? 1 : 0;
            out.insert(out.end(), reply.begin() + static_cast<long>(skip), reply.end());
            if (hasFault && fault == ServiceFault::TrailingBytes)
                out.insert(out.end(), {0x00, 0x11, 0x22});
            if (hasFault && fault == ServiceFault::SplitWrites) cuts = {3, 7};
        }
        // Waiters need m_mutex to look at the log, so waitFor() returns only after the reply below
        // has been written or has failed.
        m_changed.notify_all();
        if (close) {
            closeClient();
        } else {
            // Written under the lock, so a drop or stop cannot close the descriptor meanwhile.
            std::size_t from = 0;
            // With the total size as the last cut, whole and split replies share one loop. An
            // 11-byte reply with cuts at 3 and 7 goes out as 3, 4 and 4 bytes; a silent one has
            // size 0 and sends nothing.
            cuts.push_back(out.size());
            for (std::size_t cut : cuts) {
                if (cut <= from) continue;
                if (from > 0) ::usleep(kSplitGapMs * 1000);
                // A failed send gives up the remaining pieces.
                if (!sendAll(fd, out.data() + from, cut - from)) break;
                from = cut;
            }
        }
    }
    // Called on a copy without the lock, so the observer may itself use log() or addReport()
    // without deadlocking.
    if (observer) observer(entry, what);
}

}  // namespace devsim
