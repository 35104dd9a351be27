// UDP device discovery, simulated on loopback: a listening socket takes the PC's probe
// ("KVR") and each simulated device answers it from a socket of its own, in the order the
// devices were added, with the datagrams given for it (none, one, several, any size).
// A flood keeps one device sending its datagram over and over until stop().
//
//   devsim::DiscoveryResponder responder;          // 127.0.0.1, port 0 = any free port
//   responder.addDevice({name12});
//   responder.start();
//   probe 127.0.0.1:responder.port()
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace devsim {

class DiscoveryResponder {
public:
    using Datagram = std::vector<std::uint8_t>;

    explicit DiscoveryResponder(std::string bindAddress = "127.0.0.1", std::uint16_t port = 0);
    ~DiscoveryResponder();
    DiscoveryResponder(const DiscoveryResponder&) = delete;
    DiscoveryResponder& operator=(const DiscoveryResponder&) = delete;

    // Before start: one more device answering every probe with these datagrams.
    void addDevice(std::vector<Datagram> answers);
    // Before start: after the first probe, a device that sends `datagram` every periodUs
    // microseconds until stop.
    void setFlood(Datagram datagram, int periodUs = 200);

    bool start(std::string* error = nullptr);
    void stop();
    std::uint16_t port() const { return m_boundPort; }
    // Probes received ("KVR" exactly) and other datagrams received.
    int probes() const { return m_probes.load(); }
    int strayDatagrams() const { return m_stray.load(); }
    // Datagrams the flood has sent.
    long floodSent() const { return m_floodSent.load(); }

private:
    struct Device {
        int fd = -1;
        std::vector<Datagram> answers;
    };
    void run();
    void flood(const std::vector<std::uint8_t>& to);

    std::string m_address;
    std::uint16_t m_port;
    std::uint16_t m_boundPort = 0;
    int m_listenFd = -1;
    std::vector<Device> m_devices;
    Datagram m_floodDatagram;
    int m_floodPeriodUs = 200;
    int m_floodFd = -1;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_probes{0};
    std::atomic<int> m_stray{0};
    std::atomic<long> m_floodSent{0};
    std::thread m_thread;
    std::thread m_floodThread;
};

}  // namespace devsim
