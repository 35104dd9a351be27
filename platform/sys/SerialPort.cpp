/*
 * Lists serial lines from sysfs, opens one by its listed name and runs a listener thread beside
 * the owner's reads and writes. The listener sleeps in poll on two descriptors, the line and a
 * wake pipe. When bytes arrive it posts one message and disarms itself; Read takes the bytes, arms
 * it again and writes to the pipe. The armed flag and the event mask are atomics because both
 * threads use them. The descriptors, owner, message number and user value have no lock: Open sets
 * them before the thread starts and Close resets descriptors and owner only after joining it.
 */
#include "platform/sys/SerialPort.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/sys/PostCore.h"

namespace fs = std::filesystem;

namespace {

// Guards extraPorts. It is not recursive, so a function holding it must not call another that
// takes it.
std::mutex& extraMutex() {
    static std::mutex m;
    return m;
}

std::vector<SerialPortInfo>& extraPorts() {
    static std::vector<SerialPortInfo> ports;
    return ports;
}

// First line of a sysfs attribute without trailing blanks. A file that is missing or unreadable
// gives an empty string, which callers treat as "no text".
std::string readLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

// Last path component of a symlink's target, which for a device's driver link is the driver name;
// empty when the link cannot be read.
std::string linkName(const fs::path& link) {
    std::error_code ec;
    const fs::path target = fs::read_symlink(link, ec);
    return ec ? std::string() : target.filename().string();
}

// The legacy 8250 driver registers every possible UART whether or not one is fitted; the
// port type tells the real ones apart (libserialport does the same).
bool isFittedUart(const std::string& devicePath) {
    // O_NONBLOCK keeps the open from waiting for a carrier signal, and O_NOCTTY keeps the line
    // from becoming the controlling terminal. A port that cannot be opened counts as not fitted
    // and so is left out of the list.
    const int fd = ::open(devicePath.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    serial_struct info{};
    const bool fitted = ::ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN;
    ::close(fd);
    return fitted;
}

// The USB device above a tty in sysfs holds the product and maker texts.
bool usbTexts(const fs::path& device, std::string& product, std::string& manufacturer) {
    std::error_code ec;
    // The class entry is a symlink; only the resolved path shows the chain of parent devices, and
    // with it whether a USB bus is among them.
    fs::path p = fs::canonical(device, ec);
    if (ec || p.string().find("/usb") == std::string::npos) return false;
    // Climbs from the tty's device to the first directory with an idVendor file, looking at four
    // levels at most. From .../1-2/1-2:1.0/ttyUSB0 the third look, at 1-2, finds it. If none does,
    // the result is still true and both texts stay empty.
    for (int up = 0; up < 4 && p.has_parent_path(); ++up, p = p.parent_path()) {
        if (fs::exists(p / "idVendor", ec)) {
            product = readLine(p / "product");
            manufacturer = readLine(p / "manufacturer");
            break;
        }
    }
    return true;
}

// B0 stands for "not supported" here: 14400, for example, gives B0 and Setup refuses it. It must
// not reach termios, where B0 means hang up the line.
speed_t speedCode(int baud) {
    switch (baud) {
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        default:
            return B0;
    }
}

// Never negative, because poll takes a negative timeout as no limit. Fractions are cut, so 0.4 ms
// left already counts as 0.
int remainingMs(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

UINT SerialPortDefaultMessage() {
    static const UINT message = RegisterWindowMessage("CSerialWnd_DefaultComMsg");
    return message;
}

std::vector<SerialPortInfo> CSerialPort::EnumeratePorts() {
    std::vector<SerialPortInfo> ports;
    std::error_code ec;
    // With the error code, a missing /sys/class/tty gives an empty range instead of an exception,
    // and only the extra ports are listed.
    for (const fs::directory_entry& entry : fs::directory_iterator("/sys/class/tty", ec)) {
        const std::string name = entry.path().filename().string();
        const fs::path device = entry.path() / "device";
        // Consoles, virtual terminals and pseudo-terminals have no device behind them.
        if (!fs::exists(device, ec)) continue;
        const std::string devicePath = "/dev/" + name;
        if (!fs::exists(devicePath, ec)) continue;
        const std::string driver = linkName(device / "driver");
        if (name.rfind("ttyS", 0) == 0 && !isFittedUart(devicePath)) continue;

        SerialPortInfo info;
        info.name = CString(name);
        info.devicePath = CString(devicePath);
        std::string product;
        std::string manufacturer;
        info.isUsb = usbTexts(device, product, manufacturer);
        // Built-in UARTs have no text of their own worth showing (their driver is a generic
        // "port" or "serial8250"); a USB adapter names its product or at least its driver.
        std::string description = !product.empty() ? product : info.isUsb ? driver : "";
        // Reached by a port that is not on USB, or by a USB one with neither product text nor
        // driver link.
        if (description.empty()) description = "Serial port";
        info.description = CString(description);
        info.friendlyName = CString(description + " (" + name + ")");
        ports.push_back(std::move(info));
    }
    std::sort(ports.begin(), ports.end(),
              [](const SerialPortInfo& a, const SerialPortInfo& b) { return a.name < b.name; });

    // Appended after the sort, so extra ports stay last and in the order they were added.
    std::lock_guard lock(extraMutex());
    ports.insert(ports.end(), extraPorts().begin(), extraPorts().end());
    return ports;
}

void CSerialPort::AddExtraPort(const SerialPortInfo& info) {
    // Must come before the lock is taken, since RemoveExtraPort locks the same mutex.
    RemoveExtraPort(info.name);
    std::lock_guard lock(extraMutex());
    extraPorts().push_back(info);
}

void CSerialPort::RemoveExtraPort(const CString& name) {
    std::lock_guard lock(extraMutex());
    auto& ports = extraPorts();
    ports.erase(std::remove_if(ports.begin(), ports.end(),
                               [&](const SerialPortInfo& p) { return p.name == name; }),
                ports.end());
}

// The listener uses this object's members, so it has to be joined before they are destroyed.
CSerialPort::~CSerialPort() {
    Close();
}

// Call it straight after the failing system call, before anything else can change errno. The
// constant false lets callers write "return Fail(...)".
bool CSerialPort::Fail(const char* where) {
    m_error = std::string(where) + ": " + std::strerror(errno);
    return false;
}

bool CSerialPort::Open(const CString& name, HWND owner, UINT message, LPARAM userValue) {
    // Closing comes before the enumeration: a legacy UART still held exclusively by this object
    // could fail the probe and be missing from the list.
    Close();
    std::string path;
    for (const SerialPortInfo& info : EnumeratePorts()) {
        if (info.name == name) {
            path = info.devicePath.str();
            break;
        }
    }
    if (name.IsEmpty() || path.empty()) {
        m_error = "no serial port named \"" + name.str() + "\"";
        return false;
    }
    // Non-blocking mode also serves later calls: reads and writes return EAGAIN instead of
    // stalling, and all waiting is done in poll, where it has a limit.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Fail("open");
    if (!::isatty(fd)) {
        ::close(fd);
        m_error = path + " is not a terminal";
        return false;
    }
    // A serial port is held by one program at a time.
    ::ioctl(fd, TIOCEXCL);
    // Both pipe ends are non-blocking: the listener can drain until EAGAIN, and a wake never
    // stalls the caller.
    if (::pipe2(m_wake, O_NONBLOCK | O_CLOEXEC) != 0) {
        // Recorded before the close, which could overwrite errno.
        Fail("pipe");
        ::close(fd);
        m_wake[0] = m_wake[1] = -1;
        return false;
    }
    m_fd = fd;
    m_name = name;
    m_owner = owner;
    m_message = message ? message : SerialPortDefaultMessage();
    m_userValue = userValue;
    m_mask = SerialEventAll;
    // Starting armed means that bytes already waiting in the driver are announced too.
    m_armed = true;
    m_error.clear();
    // Started last, because the thread reads the members set above without a lock.
    m_listener.Start([this](std::stop_token stop) { Listen(stop); });
    return true;
}

BOOL CSerialPort::Close() {
    if (m_fd < 0) return FALSE;
    // The stop request precedes the wake, so the woken listener sees it. The join precedes the
    // closes; otherwise the thread could poll a descriptor number that is closed or already
    // reused.
    m_listener.RequestStop();
    WakeListener();
    m_listener.Join();
    ::close(m_fd);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
    m_fd = -1;
    m_wake[0] = m_wake[1] = -1;
    m_owner = nullptr;
    return TRUE;
}

bool CSerialPort::Setup(int baud, int dataBits, Parity parity, int stopBits) {
    if (m_fd < 0) {
        m_error = "port not open";
        return false;
    }
    const speed_t speed = speedCode(baud);
    if (speed == B0 || dataBits < 5 || dataBits > 8 || (stopBits != 1 && stopBits != 2)) {
        m_error = "unsupported line settings";
        return false;
    }
    termios tio{};
    if (::tcgetattr(m_fd, &tio) != 0) return Fail("tcgetattr");
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    // cfmakeraw has just selected 8 data bits. Without clearing CSIZE, OR-ing in a smaller size
    // would leave those bits set.
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB);
    // CLOCAL ignores the modem control lines, so a cable without carrier detect works; CREAD
    // enables the receiver.
    tio.c_cflag |= CLOCAL | CREAD;
    tio.c_cflag |= dataBits == 5 ? CS5 : dataBits == 6 ? CS6 : dataBits == 7 ? CS7 : CS8;
    // PARENB without PARODD is even parity, so 7 data bits, even, 1 stop bit ends as CS7 | PARENB.
    if (parity != Parity::None) tio.c_cflag |= PARENB;
    if (parity == Parity::Odd) tio.c_cflag |= PARODD;
    if (stopBits == 2) tio.c_cflag |= CSTOPB;
    // With both at zero a read returns at once with whatever is there; Read does its waiting in
    // poll.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (::tcsetattr(m_fd, TCSANOW, &tio) != 0) return Fail("tcsetattr");
    return true;
}

// Changes only the flow control bits of the current settings, so speed and framing from Setup
// survive. With XON/XOFF left on, the bytes 0x11 and 0x13 would be taken as control signals
// instead of data.
bool CSerialPort::SetupHandshakingNone() {
    if (m_fd < 0) {
        m_error = "port not open";
        return false;
    }
    termios tio{};
    if (::tcgetattr(m_fd, &tio) != 0) return Fail("tcgetattr");
    tio.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    if (::tcsetattr(m_fd, TCSANOW, &tio) != 0) return Fail("tcsetattr");
    return true;
}

bool CSerialPort::SetMask(DWORD events) {
    if (m_fd < 0) {
        m_error = "port not open";
        return false;
    }
    // Stored before the wake, so the listener's next round uses it. Leaving out
    // SerialEventReceived does not disarm: when the bit returns, bytes still waiting are reported
    // if the listener was armed.
    m_mask = events & SerialEventAll;
    WakeListener();
    return true;
}

IoResult CSerialPort::Read(void* out, std::size_t size, int timeoutMs) {
    if (m_fd < 0) {
        m_error = "port not open";
        return {IoStatus::Failed, 0};
    }
    // Timeout is the result unless something below replaces it; that covers a read ending in
    // EAGAIN or EINTR, and a size of 0.
    IoResult result{IoStatus::Timeout, 0};
    pollfd p{m_fd, POLLIN, 0};
    int rc;
    do {
        rc = ::poll(&p, 1, timeoutMs < 0 ? 0 : timeoutMs);
    } while (rc < 0 && errno == EINTR);
    if (rc < 0) {
        Fail("poll");
        result = {IoStatus::Failed, 0};
    } else if (rc > 0 && size > 0) {
        const ssize_t n = ::read(m_fd, out, size);
        if (n > 0) {
            result = {IoStatus::Ok, static_cast<int>(n)};
        } else if (n == 0 || errno == EIO) {
            m_error = "line hung up";
            result = {IoStatus::Closed, 0};
        } else if (errno != EAGAIN && errno != EINTR) {
            Fail("read");
            result = {IoStatus::Failed, 0};
        }
    }
    // Done after every outcome of an open port, even a timeout, or the owner would hear of no
    // further data. The flag is set before the wake so the listener cannot go back to sleep on the
    // old value. If 100 bytes wait and 40 are taken, the other 60 cause a new message at once.
    m_armed = true;
    WakeListener();
    return result;
}

IoResult CSerialPort::Write(const void* data, std::size_t size, int timeoutMs) {
    if (m_fd < 0) {
        m_error = "port not open";
        return {IoStatus::Failed, 0};
    }
    // One deadline covers the whole buffer, however many partial writes it takes.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(m_fd, bytes + done, size - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EIO) {
            m_error = "line hung up";
            return {IoStatus::Closed, static_cast<int>(done)};
        }
        if (n < 0 && errno != EAGAIN) {
            Fail("write");
            return {IoStatus::Failed, static_cast<int>(done)};
        }
        pollfd p{m_fd, POLLOUT, 0};
        // Reached when the driver has no room. If 60 of 100 bytes were accepted and no room
        // appears in time, the result is Timeout with 60. Any other outcome of poll leads back to
        // write, which reports the error itself.
        const int left = remainingMs(deadline);
        if (left == 0 || ::poll(&p, 1, left) == 0) {
            m_error = "write timed out";
            return {IoStatus::Timeout, static_cast<int>(done)};
        }
    }
    return {IoStatus::Ok, static_cast<int>(done)};
}

void CSerialPort::WakeListener() {
    if (m_wake[1] >= 0) {
        const char b = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_wake[1], &b, 1);  // full pipe: already woken
    }
}

void CSerialPort::Listen(std::stop_token stop) {
    while (!stop.stop_requested()) {
        // While disarmed, input is not asked for: unread bytes keep the line readable, and poll
        // would return again and again without sleeping.
        const bool wantData = m_armed && (m_mask & SerialEventReceived);
        // Hang-ups and errors are reported by poll whatever the requested events.
        pollfd fds[2] = {{m_fd, static_cast<short>(wantData ? POLLIN : 0), 0},
                         {m_wake[0], POLLIN, 0}};
        const int rc = ::poll(fds, 2, -1);
        if (rc < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[1].revents & POLLIN) {
            char drain[64];
            // Emptied completely, so several wakes cost one round and a leftover byte does not end
            // the next poll at once.
            while (::read(m_wake[0], drain, sizeof drain) > 0) {
            }
        }
        const short ev = fds[0].revents;
        // The mask may have changed while poll waited: look at it again.
        if ((ev & POLLIN) && (m_mask & SerialEventReceived)) {
            int waiting = 0;
            ::ioctl(m_fd, FIONREAD, &waiting);
            // A count of 0 means the owner has already read the bytes, so nothing is posted and
            // the flag stays armed. The exchange disarms in the same step that claims the event.
            if (waiting > 0 && m_armed.exchange(false))
                PostMessage(m_owner, m_message, MAKEWPARAM(SerialEventReceived, 0), m_userValue);
        }
        // Checked after the input, so the message for the last bytes is queued ahead of this one.
        // EIO is 5, which makes wParam 0x00050080.
        if (ev & (POLLHUP | POLLERR | POLLNVAL)) {
            if (m_mask & SerialEventLineError)
                PostMessage(m_owner, m_message, MAKEWPARAM(SerialEventLineError, EIO), m_userValue);
            break;  // the line is gone; nothing more will come
        }
    }
}
