// The conference link's USB device as the USB link thread sees it: open by ids, write one
// 65-byte output report, read one input report with a deadline, close. Reports are 65 bytes,
// byte 0 the report id 0 and bytes 1..64 data.
#pragma once

#include <memory>

#include "platform/sys/IoResult.h"
#include "platform/sys/Types.h"

class IHidTransport {
public:
    static constexpr int kReportSize = 65;

    virtual ~IHidTransport() = default;

    // Opens the first present device whose vendor id, product id and release number all
    // match; any open device is closed first. False when none matches or it cannot be opened.
    virtual bool Open(WORD vendorId, WORD productId, WORD releaseNumber) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Writes the 65 bytes of report (report id first). Ok, or Closed/Failed.
    virtual IoStatus Write(const BYTE* report) = 0;
    // Waits up to timeoutMs for one input report and stores it at out (65 bytes room): Ok
    // with the bytes stored (the report id included; 65 for a whole report), Timeout, or
    // Closed/Failed when the device is gone.
    virtual IoResult Read(BYTE* out, int timeoutMs) = 0;
};

// The device through hidapi (hidraw). Without hidapi in the build, every Open fails.
std::unique_ptr<IHidTransport> MakeHidapiTransport();
