// A thin adapter over hidapi for both link engines: enumerate, open by vendor and product id,
// read with a deadline, write one output report, close.
//
// hidapi is initialised by the first user and ended by the last (HidDevice objects and
// HidEnumerate share one count), so two engines can each open and close their device without
// ending the library under the other.
//
// Reports: Write takes the output report with its report id in byte 0 (0 for a device
// without numbered reports: 65 bytes carry 64 data bytes). Read gives the input data as
// hidapi does, without a report id for such a device, so at most 64 bytes.
//
// The backend is replaceable (tests install an in-process fake); the default is hidapi.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sys/IoResult.h"
#include "platform/sys/Types.h"

struct HidDeviceInfo {
    WORD vendorId = 0;
    WORD productId = 0;
    std::string path;
    std::string serialNumber;  // UTF-8
    std::string manufacturer;
    std::string product;
    WORD release = 0;
    int interfaceNumber = -1;
};

// One open device of a backend. Read and Write may run on two threads at once; Read must
// not run concurrently with itself.
class IHidConnection {
public:
    virtual ~IHidConnection() = default;
    // Waits up to timeoutMs (0: not at all). Ok with the count, Timeout when nothing came,
    // Closed when the device is gone.
    virtual IoResult Read(std::uint8_t* out, std::size_t size, int timeoutMs) = 0;
    virtual IoResult Write(const std::uint8_t* report, std::size_t size) = 0;
    virtual std::string Error() const = 0;
};

class IHidBackend {
public:
    virtual ~IHidBackend() = default;
    virtual bool Init() = 0;
    virtual void Exit() = 0;
    // Vendor or product 0 matches any.
    virtual std::vector<HidDeviceInfo> Enumerate(WORD vendorId, WORD productId) = 0;
    // The first device with these ids; null (with *error set) when none opens.
    virtual std::unique_ptr<IHidConnection> Open(WORD vendorId, WORD productId,
                                                 std::string* error) = 0;
    // The device at a path from Enumerate; null (with *error set) when it does not open.
    virtual std::unique_ptr<IHidConnection> OpenPath(const std::string& path, std::string* error) {
        (void)path;
        if (error) *error = "opening by path is not supported";
        return nullptr;
    }
};

// Installs a backend (null: hidapi again) and returns the previous one (null for hidapi).
// Only while no device is open and no enumeration runs; the caller keeps the backend alive.
IHidBackend* SetHidBackend(IHidBackend* backend);

// Lists the devices with these ids (0: any). False when the library cannot be initialised.
bool HidEnumerate(WORD vendorId, WORD productId, std::vector<HidDeviceInfo>* out,
                  std::string* error = nullptr);

class HidDevice {
public:
    HidDevice() = default;
    ~HidDevice() { Close(); }
    HidDevice(const HidDevice&) = delete;
    HidDevice& operator=(const HidDevice&) = delete;

    // Opens the first device with these ids; an open device is closed first.
    bool Open(WORD vendorId, WORD productId);
    // Opens the device at a path that HidEnumerate reported.
    bool OpenPath(const std::string& path);
    bool IsOpen() const { return m_connection != nullptr; }
    // Not concurrently with Read or Write: stop the reader first.
    void Close();

    // Failed when not open; otherwise as IHidConnection.
    IoResult Read(std::uint8_t* out, std::size_t size, int timeoutMs);
    IoResult Write(const std::uint8_t* report, std::size_t size);

    // Why the last call failed, for traces. Any thread.
    std::string LastError() const;

private:
    template <typename OpenFn>
    bool OpenWith(OpenFn open);
    void SetError(std::string text);

    std::unique_ptr<IHidConnection> m_connection;
    mutable std::mutex m_errorMutex;
    std::string m_error;
};
