// The TCP sockets of the simulated device's servers: a listening socket on an IPv4 address,
// and a write that goes on until every byte is out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace devsim {

// A socket bound to address:port (port 0: any free port) and listening, or -1 with the reason
// in *error (not an IPv4 address, the port cannot be bound). *boundPort receives the port.
// The socket does not block: an accept after a poll that a closed listener woke (its number
// perhaps taken again by a new one) returns at once instead of waiting for a connection. The
// connections it accepts block as usual.
int openTcpListener(const std::string& address, std::uint16_t port, int backlog,
                    std::uint16_t* boundPort, std::string* error);

// Writes all n bytes, again after an interrupted write and without SIGPIPE; false when the
// connection failed first.
bool sendAll(int fd, const std::uint8_t* data, std::size_t n);

}  // namespace devsim
