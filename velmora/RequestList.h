// The request list of the service panel: one record per microphone that asked for service,
// in the order the microphones first reported. Window thread only.
#pragma once

#include <vector>

#include "platform/sys/CString.h"

struct Public_Server_Data {
    int MicID = 0;  // as reported, 1 to 255
    int Tea = 0;    // 1 while requested
    int PenPaper = 0;
    int Other = 0;
    int TeaValid = 0;  // the last report on this microphone carried the service's valid bit
    int PenPaperValid = 0;
    int OtherValid = 0;

    // Takes a report: the valid marks are always overwritten, a value only when its valid bit
    // is set (a value without one keeps its old value).
    void Update(int id, int flags);
    bool IsEmpty() const { return Tea == 0 && PenPaper == 0 && Other == 0; }
    void Clear();  // every field but MicID
    int GetTea() const { return TeaValid == 1 ? Tea : 0; }
    int GetPenPaper() const { return PenPaperValid == 1 ? PenPaper : 0; }
    int GetOther() const { return OtherValid == 1 ? Other : 0; }
};

// Unbounded; the panel shows the first six.
extern std::vector<Public_Server_Data> ServiceRequestList;
// 0 not connected, 4 connected; only whether it is 0 is ever tested.
extern int ServiceConnectionState;

// "MIC" and unit x 100 + seat of the microphone, unit = (n - 1) / 12 + 1 and
// seat = (n - 1) % 12 + 1: 1 gives MIC101, 13 MIC201, 255 MIC2203.
CString FormatMicName(int micId);
