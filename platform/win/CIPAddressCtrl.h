// A dotted IPv4 address field. It accepts digits and dots only; a field that is empty counts
// as blank. The window text is the address as typed ("192.168.1.95").
#pragma once

#include "platform/win/CWnd.h"

class CIPAddressCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    void SetAddress(BYTE f0, BYTE f1, BYTE f2, BYTE f3);
    void SetAddress(DWORD address);  // f0 in the high byte
    // Returns the number of fields that are not blank (0..4); blank or invalid fields read 0.
    int GetAddress(BYTE& f0, BYTE& f1, BYTE& f2, BYTE& f3) const;
    int GetAddress(DWORD& address) const;
    BOOL IsBlank() const;
    void ClearAddress();
};
