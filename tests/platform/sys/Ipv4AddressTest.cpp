// Dotted IPv4 addresses as typed: each part read as a decimal number, the normal form used;
// and a socket connecting to an address typed with leading zeros.
#include "platform/sys/Ipv4Address.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "platform/sys/TcpSocket.h"

namespace {

TEST(Ipv4Address, EachPartIsADecimalNumber) {
    // Leading zeros are dropped however many there are, and the range is checked on the value:
    // 0256 is refused as 256, while 00000000001 is 1. Anything but four parts of plain digits
    // gives no address.
    const struct {
        const char* text;
        const char* want;  // null: no address
    } cases[] = {
        {"127.0.0.1", "127.0.0.1"},
        {"127.000.000.001", "127.0.0.1"},
        {"192.168.001.088", "192.168.1.88"},
        {"010.008.009.255", "10.8.9.255"},  // decimal, never octal
        {"0.0.0.0", "0.0.0.0"},
        {"000.00.0.0000", "0.0.0.0"},
        {"255.255.255.255", "255.255.255.255"},
        {"00000000001.2.3.4", "1.2.3.4"},
        {"", nullptr},
        {"...", nullptr},
        {"256.0.0.1", nullptr},
        {"1.2.3.0256", nullptr},
        {"1.2.3.1000", nullptr},
        {"99999999999999999999.1.1.1", nullptr},
        {"1.2.3", nullptr},
        {"1.2.3.4.5", nullptr},
        {"1.2.3.4.", nullptr},
        {".1.2.3.4", nullptr},
        {"1..3.4", nullptr},
        {"+1.2.3.4", nullptr},
        {"1.2.3.-4", nullptr},
        {" 1.2.3.4", nullptr},
        {"1.2.3.4 ", nullptr},
        {"1.2. 3.4", nullptr},
        {"1.2.3.4a", nullptr},
        {"0x7f.0.0.1", nullptr},
        {"a.b.c.d", nullptr},
        {"localhost", nullptr},
        {"1,2,3,4", nullptr},
        {"\xEF\xBC\x91.2.3.4", nullptr},  // a full-width digit one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<std::string> got = NormalIpv4Address(c.text);
        if (c.want) {
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(*got, c.want);
        } else {
            EXPECT_FALSE(got.has_value()) << got.value_or("");
        }
    }
}

// A listening socket on loopback, on a port of the system's choice.
class Listener {
public:
    // The zeroed address leaves port 0, which makes bind choose a free port, and getsockname then
    // reads the chosen one back. If a call fails, m_port stays 0, which the test checks before it
    // connects; a descriptor already opened is still closed by the destructor.
    Listener() {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(m_fd, 4) != 0 || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len))
            return;
        m_port = ntohs(a.sin_port);
    }
    ~Listener() {
        if (m_fd >= 0) ::close(m_fd);
    }
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

TEST(Ipv4Address, ASocketConnectsToAnAddressTypedWithLeadingZeros) {
    Listener listener;
    ASSERT_NE(listener.port(), 0);
    TcpSocket socket;
    // Nothing accepts the connection: the system completes it into the listening queue, so Connect
    // can succeed in a single thread.
    EXPECT_TRUE(socket.Connect("127.000.000.001", listener.port(), 10000)) << socket.LastError();
    EXPECT_TRUE(socket.IsOpen());
    // The first bad address meets a socket that is still connected, so these checks also show that
    // a refused address leaves the socket closed, not on its old connection. The message must hold
    // the address as typed.
    for (const char* bad : {"127.0.0.256", "127.0.0", "127.0.0.+1"}) {
        EXPECT_FALSE(socket.Connect(bad, listener.port(), 10000)) << bad;
        EXPECT_EQ(socket.LastError(), std::string("bad address ") + bad);
        EXPECT_FALSE(socket.IsOpen());
    }
}

}  // namespace
