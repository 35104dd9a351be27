/*
 * Decodes the flag byte of a report into a request record and builds the display name of a
 * microphone.
 */
#include "velmora/RequestList.h"

std::vector<Public_Server_Data> ServiceRequestList;
int ServiceConnectionState = 0;

// Flags 0x09 give TeaValid 1 and Tea 1; PenPaper and Other keep their values, their valid marks
// being 0.
void Public_Server_Data::Update(int id, int flags) {
    MicID = id;
    TeaValid = (flags >> 3) & 1;
    PenPaperValid = (flags >> 4) & 1;
    OtherValid = (flags >> 5) & 1;
    if (TeaValid) Tea = flags & 1;
    if (PenPaperValid) PenPaper = (flags >> 1) & 1;
    if (OtherValid) Other = (flags >> 2) & 1;
}

void Public_Server_Data::Clear() {
    Tea = PenPaper = Other = 0;
    TeaValid = PenPaperValid = OtherValid = 0;
}

CString FormatMicName(int micId) {
    const int unit = (micId - 1) / 12 + 1;
    const int seat = (micId - 1) % 12 + 1;
    CString name;
    name.Format("MIC%d", unit * 100 + seat);
    return name;
}
