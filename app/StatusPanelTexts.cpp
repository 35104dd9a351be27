/*
 * Raw numbers become short panel texts here; program names come from the program store, while the
 * other texts need just the arguments given.
 */
#include "app/StatusPanelTexts.h"

#include "model/ProgramStore.h"

CString LinkTextFor(int linkType, const CString& current) {
    if (linkType == 0) return "NULL";
    if (linkType == 1) return "USB";
    return current;
}

ProgramTexts RunningProgramTexts(int running) {
    if (running == 0) return {"Cur", GetProgramName(0)};
    ProgramTexts t;
    t.number.Format("%d", running);
    // The range test keeps names to the stored slots: 31 gives the number "31" and an empty name.
    if (running >= 1 && running <= kProgramCount) t.name = GetProgramName(running);
    return t;
}

CString TemperatureText(const DeviceStatus& status) {
    CString s;
    s.Format("%d", status.Byte(ds::kTemperature));
    return s;
}

CString LoadText(const DeviceStatus& status) {
    CString s;
    s.Format("%d%%", status.Byte(ds::kLoad));
    return s;
}
