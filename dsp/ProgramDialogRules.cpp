/*
 * Holds the program dialogs' decisions as plain functions of their arguments, with no state
 * between calls. The manager's side checks the selection, cleans typed names and derives the
 * control states; the selector's side maps items to texts and a device byte to an item.
 */
#include "dsp/ProgramDialogRules.h"

#include <string>

#include "model/ProgramStore.h"
#include "platform/sys/Gbk.h"

bool IsProgramIndex(int index) {
    return index >= 0 && index < kProgramCount;
}

CString ProgramNameFromGrid(const CString& typed) {
    CString name = typed;
    name.Trim();
    const std::string gbk = Utf8ToGbk(name.str());
    // Six Chinese characters after one Latin letter take 13 bytes, so 11 are kept rather than half
    // a character.
    const size_t keep = GbkFitLength(gbk, static_cast<size_t>(kProgramNameSize));
    CString cut = GbkToUtf8(std::string_view(gbk).substr(0, keep));
    cut.Trim();
    return cut;
}

ProgramManagerControls ArrangeProgramManager(int selectedIndex, int mode, int pcAction) {
    ProgramManagerControls c;
    c.mode = mode;
    c.pcAction = pcAction;
    const bool selected = IsProgramIndex(selectedIndex);
    if (!selected && mode == PROGRAM_MODE_SAVE) {
        c.mode = PROGRAM_MODE_RECALL;
        c.pcAction = 0;
    }
    c.saveModeEnabled = selected;
    c.executeEnabled = selected;
    c.deleteEnabled = selected;
    // Tests c.mode, not the argument, so the fallback to recall above counts.
    c.gridEditable = selected && c.mode == PROGRAM_MODE_SAVE;
    c.executeText = c.mode == PROGRAM_MODE_RECALL ? "调用" : "保存";
    return c;
}

CString SelectorItemText(int item, int language) {
    const bool english = language == 1;
    if (item == 0) return english ? "Current Program" : "当前程序";
    if (item == 1) return english ? "All Mute" : "全静音";
    if (item < 2 || item >= kSelectorItemCount) return CString();
    CString text;
    // Item 2 is program 1 and item 31 is program 30.
    text.Format("%s%d", english ? "Device Program" : "设备程序", item - 1);
    return text;
}

int SelectorItemFromProgramInfo(BYTE byte0) {
    return byte0 >= 1 && byte0 <= kSelectorItemCount ? byte0 - 1 : -1;
}
