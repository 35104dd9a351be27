// The conference link over TCP: a server that serves one PC at a time (a second connection
// waits until the first ends, or until the first has sent nothing for the idle limit: then
// the silent one is closed). Every request frame from the PC is followed by one zero byte,
// which is consumed and noted in the request log. A held reply goes out, whole, when the next
// request on the same connection arrives, before that request's own reply; a connection that
// ends drops it.
//
//   devsim::DeviceSim sim;
//   devsim::ConferenceServer server(sim);          // 127.0.0.1, port 0 = any free port
//   std::string error;
//   if (!server.start(&error)) ...;
//   connect to 127.0.0.1:server.port()
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "sim/DeviceSim.h"

namespace devsim {

class ConferenceServer {
public:
    explicit ConferenceServer(DeviceSim& sim, std::string bindAddress = "127.0.0.1",
                              std::uint16_t port = 0);
    ~ConferenceServer();
    ConferenceServer(const ConferenceServer&) = delete;
    ConferenceServer& operator=(const ConferenceServer&) = delete;

    // Binds, listens and starts the serving thread. False with a reason when the address is
    // not an IPv4 address or the port cannot be bound.
    bool start(std::string* error = nullptr);
    // Closes the listener and any open connection, interrupting delays; waits for the thread.
    void stop();
    // The bound port (the chosen one when started with 0); 0 before start.
    std::uint16_t port() const { return m_boundPort; }
    const std::string& bindAddress() const { return m_address; }
    // Connections accepted so far.
    int connections() const { return m_connections.load(); }
    // How long a PC may send nothing before a waiting PC takes its place. Any thread; read
    // whenever the server waits.
    static constexpr int kDefaultIdleLimitMs = 15000;
    void setIdleLimit(int ms) { m_idleLimitMs = ms; }

private:
    void run();
    void serve(int fd);
    // Waits ms, or until stop; false when stopping.
    bool pause(int ms);

    DeviceSim& m_sim;
    std::string m_address;
    std::uint16_t m_port;
    std::uint16_t m_boundPort = 0;
    int m_listenFd = -1;
    int m_wakePipe[2] = {-1, -1};
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_connections{0};
    std::atomic<int> m_idleLimitMs{kDefaultIdleLimitMs};
    std::thread m_thread;
};

}  // namespace devsim
