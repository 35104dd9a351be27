// Data exchange between a dialog's controls and its members (DoDataExchange). Saving
// (m_bSaveAndValidate TRUE) reads the controls; loading writes them.
#pragma once

#include "platform/sys/CString.h"
#include "platform/win/CWnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
};

// Binds a control object to the template control with this id (once; later calls do nothing).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);  // unreadable text keeps the value
void DDX_Check(CDataExchange* dx, int id, int& value);
// The radio group that starts at firstId (up to the next WS_GROUP control): the index of the
// checked button, -1 when none.
void DDX_Radio(CDataExchange* dx, int firstId, int& value);
