/*
 * Puts one shared, use-counted library behind HidDevice and HidEnumerate. Both first take a use
 * through acquire, which initialises the backend for the first user, and give it back through
 * release, which ends it after the last. Backend calls for opening and enumerating run under the
 * library mutex, while reads and writes go straight to the open connection without it. A
 * connection must be destroyed before its use is released, because the library may end at that
 * moment.
 */
#include "platform/sys/HidDevice.h"

#if __has_include(<hidapi.h>)
#include <hidapi.h>
#define ZQ_HAVE_HIDAPI 1
#elif __has_include(<hidapi/hidapi.h>)
#include <hidapi/hidapi.h>
#define ZQ_HAVE_HIDAPI 1
#endif

namespace {

// hidapi's texts are wide strings (UTF-32 here).
std::string toUtf8(const wchar_t* text) {
    // Encodes one code point at a time, and a null text gives an empty string. For example 0x20AC
    // takes the three-byte branch and becomes E2 82 AC. Values from 0x110000 up fit no branch and
    // are left out.
    std::string out;
    if (!text) return out;
    for (; *text; ++text) {
        const auto c = static_cast<std::uint32_t>(*text);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x110000) {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

#ifdef ZQ_HAVE_HIDAPI

class HidapiConnection : public IHidConnection {
public:
    explicit HidapiConnection(hid_device* device) : m_device(device) {}
    // The connection owns the hidapi handle, so destroying the object is what closes the device.
    ~HidapiConnection() override { hid_close(m_device); }

    IoResult Read(std::uint8_t* out, std::size_t size, int timeoutMs) override {
        const int n = hid_read_timeout(m_device, out, size, timeoutMs);
        if (n > 0) return {IoStatus::Ok, n};
        // hidapi returns 0 when the time ran out without a report, which is not an error.
        if (n == 0) return {IoStatus::Timeout, 0};
        // On hidraw a read fails when the device has been unplugged.
        return {IoStatus::Closed, 0};
    }
    IoResult Write(const std::uint8_t* report, std::size_t size) override {
        const int n = hid_write(m_device, report, size);
        if (n < 0) return {IoStatus::Failed, 0};
        return {IoStatus::Ok, n};
    }
    std::string Error() const override { return toUtf8(hid_error(m_device)); }

private:
    hid_device* m_device;
};

class HidapiBackend : public IHidBackend {
public:
    bool Init() override { return hid_init() == 0; }
    void Exit() override { hid_exit(); }
    std::vector<HidDeviceInfo> Enumerate(WORD vendorId, WORD productId) override {
        std::vector<HidDeviceInfo> out;
        hid_device_info* list = hid_enumerate(vendorId, productId);
        for (const hid_device_info* d = list; d; d = d->next) {
            HidDeviceInfo info;
            info.vendorId = d->vendor_id;
            info.productId = d->product_id;
            // hidapi may leave strings null; a std::string cannot be built from a null pointer, so
            // an empty one stands in.
            info.path = d->path ? d->path : "";
            info.serialNumber = toUtf8(d->serial_number);
            info.manufacturer = toUtf8(d->manufacturer_string);
            info.product = toUtf8(d->product_string);
            info.release = d->release_number;
            info.interfaceNumber = d->interface_number;
            out.push_back(std::move(info));
        }
        // Every text was copied into out above, so nothing returned points into the list freed
        // here.
        hid_free_enumeration(list);
        return out;
    }
    std::unique_ptr<IHidConnection> Open(WORD vendorId, WORD productId,
                                         std::string* error) override {
        // A null serial number lets hidapi take the first device whose ids match.
        hid_device* device = hid_open(vendorId, productId, nullptr);
        if (!device) {
            // With no device handle to ask, hid_error(nullptr) gives the library-wide error text.
            if (error) *error = "unable to open device " + toUtf8(hid_error(nullptr));
            return nullptr;
        }
        return std::make_unique<HidapiConnection>(device);
    }
    std::unique_ptr<IHidConnection> OpenPath(const std::string& path, std::string* error) override {
        hid_device* device = hid_open_path(path.c_str());
        if (!device) {
            if (error) *error = "unable to open device " + path + " " + toUtf8(hid_error(nullptr));
            return nullptr;
        }
        return std::make_unique<HidapiConnection>(device);
    }
};

#else

// Stands in when no hidapi header is found at build time. Init returns false, so acquire fails and
// callers get its error before Enumerate or Open is reached.
class HidapiBackend : public IHidBackend {
public:
    bool Init() override { return false; }
    void Exit() override {}
    std::vector<HidDeviceInfo> Enumerate(WORD, WORD) override { return {}; }
    std::unique_ptr<IHidConnection> Open(WORD, WORD, std::string* error) override {
        if (error) *error = "built without hidapi";
        return nullptr;
    }
};

#endif

// The mutex guards the installed backend and the user count, and also serialises Init, Exit,
// Enumerate and the opening calls. It is not recursive, so no code holding it may call acquire or
// release.
struct Library {
    std::mutex mutex;
    IHidBackend* installed = nullptr;
    int users = 0;

    // Looked up afresh on each call. Swapping the backend while users is above 0 would therefore
    // send Exit to a backend that never got the matching Init.
    IHidBackend& backend() {
        static HidapiBackend hidapi;
        return installed ? *installed : hidapi;
    }
};

Library& library() {
    static Library lib;
    return lib;
}

// The count rises only after Init has succeeded, so a caller that gets false holds no use and must
// not call release.
bool acquire(std::string* error) {
    Library& lib = library();
    std::lock_guard lock(lib.mutex);
    if (lib.users == 0 && !lib.backend().Init()) {
        if (error) *error = "HID library cannot be initialised";
        return false;
    }
    ++lib.users;
    return true;
}

void release() {
    Library& lib = library();
    std::lock_guard lock(lib.mutex);
    if (lib.users > 0 && --lib.users == 0) lib.backend().Exit();
}

}  // namespace

IHidBackend* SetHidBackend(IHidBackend* backend) {
    Library& lib = library();
    std::lock_guard lock(lib.mutex);
    IHidBackend* previous = lib.installed;
    lib.installed = backend;
    return previous;
}

bool HidEnumerate(WORD vendorId, WORD productId, std::vector<HidDeviceInfo>* out,
                  std::string* error) {
    if (!acquire(error)) return false;
    std::vector<HidDeviceInfo> found;
    {
        // This inner scope ends the lock before release, which takes the same mutex itself.
        Library& lib = library();
        std::lock_guard lock(lib.mutex);
        found = lib.backend().Enumerate(vendorId, productId);
    }
    release();
    // Reached only on success, so a failed call leaves the caller's list as it was.
    if (out) *out = std::move(found);
    return true;
}

bool HidDevice::Open(WORD vendorId, WORD productId) {
    return OpenWith(
        [&](IHidBackend& b, std::string* error) { return b.Open(vendorId, productId, error); });
}

bool HidDevice::OpenPath(const std::string& path) {
    return OpenWith([&](IHidBackend& b, std::string* error) { return b.OpenPath(path, error); });
}

template <typename OpenFn>
bool HidDevice::OpenWith(OpenFn open) {
    // Closing first gives back the earlier use. If it was the only one, the library ends here and
    // acquire initialises it again.
    Close();
    std::string error;
    if (!acquire(&error)) {
        SetError(error);
        return false;
    }
    std::unique_ptr<IHidConnection> connection;
    {
        Library& lib = library();
        std::lock_guard lock(lib.mutex);
        connection = open(lib.backend(), &error);
    }
    if (!connection) {
        // No connection came of it, so the use taken by acquire goes back; otherwise the count
        // would never return to 0.
        release();
        SetError(error.empty() ? std::string("unable to open device") : error);
        return false;
    }
    m_connection = std::move(connection);
    SetError({});
    return true;
}

void HidDevice::Close() {
    if (!m_connection) return;
    // The order matters: reset closes the device while the library is still up, and release may
    // then end it.
    m_connection.reset();
    release();
}

IoResult HidDevice::Read(std::uint8_t* out, std::size_t size, int timeoutMs) {
    if (!m_connection) return {IoStatus::Failed, 0};
    // A negative timeout would make hidapi wait without limit, so it is turned into 0, a plain
    // poll.
    const IoResult r = m_connection->Read(out, size, timeoutMs < 0 ? 0 : timeoutMs);
    // A timeout is an ordinary outcome and leaves the last error text alone.
    if (r.status != IoStatus::Ok && r.status != IoStatus::Timeout) SetError(m_connection->Error());
    return r;
}

IoResult HidDevice::Write(const std::uint8_t* report, std::size_t size) {
    if (!m_connection) return {IoStatus::Failed, 0};
    const IoResult r = m_connection->Write(report, size);
    if (r.status != IoStatus::Ok) SetError(m_connection->Error());
    return r;
}

std::string HidDevice::LastError() const {
    std::lock_guard lock(m_errorMutex);
    return m_error;
}

void HidDevice::SetError(std::string text) {
    // Read and Write may fail on two threads at once, so the text has its own mutex rather than
    // the library's.
    std::lock_guard lock(m_errorMutex);
    m_error = std::move(text);
}
