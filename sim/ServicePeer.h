// The device's service port (8888), simulated on loopback for the service panel: one panel at a
// time. A poll is answered with the next report of a scripted list (each report once), or with
// a report of microphone 0 when none is left; a clear is acknowledged and drops that
// microphone's reports still waiting. Faults change the next replies.
//
//   devsim::ServicePeer peer;                // 127.0.0.1, port 0 = any free port
//   peer.addReport({5, 0x09});              // microphone 5: tea
//   peer.start();
//   connect to 127.0.0.1:peer.port()
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "sim/ServiceCodec.h"
#include "sim/TcpPeerBase.h"

namespace devsim {

struct ServiceReport {
    std::uint8_t mic = 0;
    std::uint8_t flags = 0;
};

enum class ServiceFault {
    SplitWrites,      // the reply goes out in three writes, a few milliseconds apart
    LeadingNoise,     // 00 55 CC before the reply
    SyncNoise,        // the reply starts 6A 55 6A: one stray byte between the start bytes
    TrailingBytes,    // 00 11 22 after the reply, in the same write
    BadChecksum,      // the reply's checksum is inverted
    BadEndByte,       // the reply ends with 00 instead of CC
    AckToPoll,        // a poll is answered with an acknowledgement
    Silence,          // no reply
    CloseConnection,  // no reply; the connection is closed
    Babble,           // no reply; five bytes that never form one, every babble gap, until
                      // the next request or the connection ends
};
const char* serviceFaultName(ServiceFault fault);

// What the peer received, in order (only frames that passed its test).
struct ServiceLogEntry {
    std::uint8_t type = 0;
    std::uint8_t mic = 0;  // a clear's microphone (byte 8); 0 for a poll
    int connection = 0;    // 1 for the first connection, 2 for the next, ...
};

class ServicePeer : public TcpPeerBase {
public:
    explicit ServicePeer(std::string bindAddress = "127.0.0.1", std::uint16_t port = 0);
    ~ServicePeer() override;

    // Any thread.
    void addReport(ServiceReport report);
    // The next `count` requests get this fault (rows are used in the order added).
    void addFault(ServiceFault fault, int count = 1);
    // While refusing, the port is closed, so a connect fails at once; the connection in use
    // stays.
    void refuseConnections(bool refuse);
    // The pause between two babbles (200 ms unless set).
    void setBabbleGapMs(int ms);

    // What the peer received, oldest first: every request while fewer than 2 * kLogLimit
    // came, after that at least the last kLogLimit, so a peer serving for days stays small.
    static constexpr std::size_t kLogLimit = 4096;
    std::vector<ServiceLogEntry> log() const;
    // Waits until the predicate holds over the log (checked on every change); false after
    // timeoutMs.
    bool waitFor(const std::function<bool(const std::vector<ServiceLogEntry>&)>& pred,
                 int timeoutMs = 5000) const;

    // Called for every request with the reply's description ("report 5 09", "ack", "-").
    void setObserver(std::function<void(const ServiceLogEntry&, const std::string&)> observer);

protected:
    void onConnected() override;
    void onReceived(int fd, std::span<const std::uint8_t> bytes) override;

private:
    struct FaultRow {
        ServiceFault fault;
        int count;
    };
    void answer(int fd, const ServiceRequest& request);
    // m_mutex held: babbles to fd from now on (-1: stops).
    void babbleTo(int fd);
    void babbleLoop();

    std::deque<ServiceReport> m_reports;  // under m_mutex, as the rest
    std::deque<FaultRow> m_faults;
    std::vector<ServiceLogEntry> m_log;
    std::function<void(const ServiceLogEntry&, const std::string&)> m_observer;
    int m_babbleFd = -1;
    int m_babbleGapMs = 200;
    bool m_babbleStop = false;
    std::condition_variable m_babbleWake;
    std::thread m_babbler;  // started by the first babble

    ServiceRequestReader m_reader;  // serving thread
};

}  // namespace devsim
