// The result of a read or write with a deadline, shared by every transport.
#pragma once

enum class IoStatus { Ok, Timeout, Closed, Failed };

struct IoResult {
    IoStatus status = IoStatus::Failed;
    int count = 0;  // bytes moved when Ok
};
