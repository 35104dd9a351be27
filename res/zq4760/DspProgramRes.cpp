// The DSP editor's program dialogs: the program manager (dialog 1500) and the program selector
// (dialog 150). Plain dialogs without skins; the windows set every caption when they open, so
// the template texts are placeholders. The grid is wide enough for its three columns (64, 80
// and 200 pixels) and the scroll bar, and shows its heading and eleven whole program rows at a
// time.
#include "platform/res/DialogTemplate.h"
#include "platform/sys/MessageBox.h"
#include "platform/win/Styles.h"
#include "res/zq4760/DspProgramIds.h"
#include "res/zq4760/Resources.h"

void RegisterDspProgramResources() {
    constexpr DWORD kGroupBox = WS_VISIBLE | BS_GROUPBOX | WS_GROUP;
    constexpr DWORD kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
    constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP;
    constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER;
    // The radio groups end at the next WS_GROUP control: 1504-1505 before the grid, and
    // 1511, 1508, 1509, 1510 (actions 0..3 in this order) before the confirm button.
    RegisterDialogTemplate({
        .id = IDD_DSP_PROGRAMS,
        .caption = "程序",
        .style = kDialog,
        .cx = 238,
        .cy = 296,
        .fontFace = "Arial",
        .fontPoints = 9,
        .controls =
            {
                {IDC_DSP_PR_DEVICE_GROUP, CtlClass::Button, "Device", 6, 4, 226, 206, kGroupBox},
                {IDC_DSP_PR_SAVE_MODE, CtlClass::Button, "Save", 15, 17, 100, 10,
                 kRadio | WS_GROUP},
                {IDC_DSP_PR_RECALL_MODE, CtlClass::Button, "Recall", 122, 17, 100, 10, kRadio},
                {IDC_DSP_PR_GRID, CtlClass::Custom, "", 12, 32, 214, 152,
                 WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_BORDER},
                {IDC_DSP_PR_EXECUTE, CtlClass::Button, "Execute", 50, 189, 50, 14, kPush},
                {IDC_DSP_PR_DELETE, CtlClass::Button, "Delete", 138, 189, 50, 14, kPush},
                {IDC_DSP_PR_PC_GROUP, CtlClass::Button, "PC", 6, 215, 226, 76, kGroupBox},
                {IDC_DSP_PR_PC_SAVE_ONE, CtlClass::Button, "Save one", 15, 229, 100, 10,
                 kRadio | WS_GROUP},
                {IDC_DSP_PR_PC_LOAD_ONE, CtlClass::Button, "Load one", 122, 229, 100, 10, kRadio},
                {IDC_DSP_PR_PC_SAVE_ALL, CtlClass::Button, "Save all", 15, 246, 100, 10, kRadio},
                {IDC_DSP_PR_PC_LOAD_ALL, CtlClass::Button, "Load all", 122, 246, 100, 10, kRadio},
                {IDC_DSP_PR_CONFIRM, CtlClass::Button, "Confirm", 94, 267, 50, 14,
                 kPush | WS_GROUP},
            },
    });
    RegisterDialogTemplate({
        .id = IDD_DSP_SELECTOR,
        .caption = "系统",
        .style = kDialog,
        .cx = 186,
        .cy = 66,
        .fontFace = "Arial",
        .fontPoints = 9,
        .controls =
            {
                {IDC_DSP_SYS_LABEL, CtlClass::Static, "Setting", 12, 15, 36, 10, WS_VISIBLE},
                {IDC_DSP_SYS_PROGRAM, CtlClass::ComboBox, "", 50, 12, 124, 160,
                 WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
                {IDOK, CtlClass::Button, "确定", 36, 42, 50, 14,
                 kPush | WS_GROUP | BS_DEFPUSHBUTTON},
                {IDCANCEL, CtlClass::Button, "取消", 100, 42, 50, 14, kPush},
            },
    });
}
