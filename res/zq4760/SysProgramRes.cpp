// The camera program manager (dialog 3000, 229 x 293 dialog units). The window sets every
// caption when it opens; the template's texts are placeholders.
#include "platform/res/DialogTemplate.h"
#include "platform/win/Styles.h"
#include "res/zq4760/Resources.h"
#include "res/zq4760/SysProgramIds.h"

void RegisterSysProgramResources() {
    // WS_GROUP here also closes any radio group before it. An automatic radio button clears the
    // others from the last WS_GROUP control up to the next one, so the order of the controls below
    // is part of the behaviour.
    constexpr DWORD kGroupBox = WS_VISIBLE | BS_GROUPBOX | WS_GROUP;
    // Lacks WS_GROUP on purpose of grouping: only the first radio of a set adds it. That gives two
    // independent sets, 5002..5003 ended by the list and 5008..5011 ended by the confirm button.
    constexpr DWORD kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
    constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP;
    // The device action is the default button, so Enter triggers it. The name editor has no
    // WS_VISIBLE, and its position 0, 0 and size 60 x 12 are only initial values: it must be
    // placed over a cell before being shown.
    RegisterDialogTemplate({
        .id = IDD_SYS_PROGRAM,
        .caption = "程序",
        .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
        .cx = 229,
        .cy = 293,
        .fontFace = "Arial",
        .fontPoints = 9,
        .controls =
            {
                {IDC_PROG_DEVICE_GROUP, CtlClass::Button, "Device", 5, 4, 219, 196, kGroupBox},
                {IDC_PROG_DEVICE_SAVE, CtlClass::Button, "Save", 14, 17, 96, 10, kRadio | WS_GROUP},
                {IDC_PROG_DEVICE_RECALL, CtlClass::Button, "Recall", 118, 17, 96, 10, kRadio},
                {IDC_PROG_LIST, CtlClass::ListView, "", 10, 32, 209, 142,
                 WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL |
                     LVS_SHOWSELALWAYS},
                {IDC_PROG_DEVICE_ACTION, CtlClass::Button, "Action", 52, 180, 50, 14,
                 kPush | BS_DEFPUSHBUTTON},
                {IDC_PROG_DELETE, CtlClass::Button, "Delete", 127, 180, 50, 14, kPush},
                {IDC_PROG_PC_GROUP, CtlClass::Button, "PC", 5, 205, 219, 83, kGroupBox},
                {IDC_PROG_PC_SAVE_ONE, CtlClass::Button, "Save one", 14, 219, 96, 10,
                 kRadio | WS_GROUP},
                {IDC_PROG_PC_LOAD_ONE, CtlClass::Button, "Load one", 118, 219, 96, 10, kRadio},
                {IDC_PROG_PC_SAVE_ALL, CtlClass::Button, "Save all", 14, 237, 96, 10, kRadio},
                {IDC_PROG_PC_LOAD_ALL, CtlClass::Button, "Load all", 118, 237, 96, 10, kRadio},
                {IDC_PROG_PC_CONFIRM, CtlClass::Button, "Confirm", 90, 262, 50, 14,
                 kPush | WS_GROUP},
                {IDC_PROG_NAME_EDIT, CtlClass::Edit, "", 0, 0, 60, 12,
                 WS_BORDER | ES_CENTER | ES_AUTOHSCROLL},
            },
    });
}
