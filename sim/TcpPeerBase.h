// One PC at a time on a TCP port (loopback by default): the listening socket, the serving
// thread that accepts a connection and reads what the PC sends, and the connection's end. A
// PC that has sent nothing for the idle limit is disconnected as soon as another one is
// waiting to connect, so a silent PC cannot keep the port from everyone else. A
// peer built on it answers what arrives (onReceived) and keeps its own state under m_mutex,
// the lock that also guards the connection, so a drop or stop cannot close a descriptor the
// peer is writing to.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <thread>

namespace devsim {

class TcpPeerBase {
public:
    TcpPeerBase(const TcpPeerBase&) = delete;
    TcpPeerBase& operator=(const TcpPeerBase&) = delete;

    // Binds (port 0: any free port), listens and starts the serving thread; false with a reason.
    bool start(std::string* error = nullptr);
    // Closes the connection and the listener; waits for the thread.
    void stop();
    // The bound port; 0 before start.
    std::uint16_t port() const { return m_boundPort; }

    // Any thread.
    int connections() const;  // connections accepted so far
    bool connected() const;
    // Waits until n connections were accepted; false after timeoutMs.
    bool waitForConnections(int n, int timeoutMs = 5000) const;
    // Waits until no PC is connected; false after timeoutMs.
    bool waitForDisconnect(int timeoutMs = 5000) const;
    // Closes the PC's connection (the peer keeps listening).
    void dropConnection();
    // How long the PC may send nothing before a waiting PC takes its place. Any thread.
    static constexpr int kDefaultIdleLimitMs = 15000;
    void setIdleLimit(int ms) { m_idleLimitMs = ms; }

protected:
    TcpPeerBase(std::string bindAddress, std::uint16_t port);
    // A derived peer calls stop() in its own destructor: the thread calls its hooks.
    virtual ~TcpPeerBase();

    // Serving thread, m_mutex held: a connection was accepted (counted already).
    virtual void onConnected() {}
    // Serving thread, m_mutex not held: bytes the PC sent on connection fd.
    virtual void onReceived(int fd, std::span<const std::uint8_t> bytes) = 0;

    // m_mutex held. While the listener is closed a connect fails at once; reopening binds the
    // same port again. The connection in use stays.
    void closeListener();
    void reopenListener();
    // m_mutex held.
    void closeClient();

    mutable std::mutex m_mutex;
    // Notified under m_mutex on every change a waiter may look for.
    mutable std::condition_variable m_changed;
    // Under m_mutex.
    int m_clientFd = -1;
    int m_connections = 0;

private:
    bool openListener(std::string* error);
    void run();

    std::string m_address;
    std::uint16_t m_port;
    std::uint16_t m_boundPort = 0;
    int m_listenFd = -1;  // under m_mutex
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_idleLimitMs{kDefaultIdleLimitMs};
    std::thread m_thread;
};

}  // namespace devsim
