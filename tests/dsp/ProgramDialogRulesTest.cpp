// The program dialogs' decisions without a window: how a typed name becomes a 12-byte program
// name, what the manager's controls show for a selection and the radios, and the selector's
// items. GBK byte counts below are worked out by hand (a Chinese character takes two bytes).
#include <gtest/gtest.h>

#include <string>

#include "dsp/ProgramDialogRules.h"

namespace {

TEST(ProgramNameFromGrid, TrimsThenCutsToTwelveGbkBytesOnACharacterBoundary) {
    const struct {
        const char* typed;
        const char* name;
    } cases[] = {
        {"  Hall 2  ", "Hall 2"},
        {"\tMain\r\n", "Main"},
        {"", ""},
        {"    ", ""},
        {"ABCDEFGHIJKL", "ABCDEFGHIJKL"},          // 12 bytes: kept whole
        {"ABCDEFGHIJKLM", "ABCDEFGHIJKL"},         // 13 Latin bytes
        {"一二三四五六七", "一二三四五六"},        // 14 bytes: six characters fit
        {"会议模式ABCD", "会议模式ABCD"},          // 8 + 4 bytes
        {"ABCDEFGHIJK一", "ABCDEFGHIJK"},          // the character would take bytes 12 and 13
        {"ABCDEFGHIJK LM", "ABCDEFGHIJK"},         // the cut ends in a blank
        {"  一二三四五六七八  ", "一二三四五六"},  // blanks go before the cut
        {"A\xF0\x9F\x98\x80"
         "B",
         "A?B"},  // no GBK form: '?', as the field holds it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(std::string(ProgramNameFromGrid(c.typed).str()), c.name);
    }
}

TEST(ArrangeProgramManager, ControlsFollowTheSelectionAndTheRadios) {
    const struct {
        const char* name;
        int selected, mode, pcAction;
        int wantMode, wantPc;
        bool enabled;  // the save radio, Execute and Delete
        bool editable;
        const char* text;
    } cases[] = {
        // name                      sel mode pc   mode pc   enabled editable text
        {"first program, save", 0, 0, 2, 0, 2, true, true, "保存"},
        {"last program, recall", 29, 1, 3, 1, 3, true, false, "调用"},
        {"none selected, save", -1, 0, 3, 1, 0, false, false, "调用"},
        {"none selected, recall", -1, 1, 2, 1, 2, false, false, "调用"},
        {"beyond program 30", 30, 0, 1, 1, 0, false, false, "调用"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramManagerControls got = ArrangeProgramManager(c.selected, c.mode, c.pcAction);
        EXPECT_EQ(got.mode, c.wantMode);
        EXPECT_EQ(got.pcAction, c.wantPc);
        EXPECT_EQ(got.saveModeEnabled, c.enabled);
        EXPECT_EQ(got.executeEnabled, c.enabled);
        EXPECT_EQ(got.deleteEnabled, c.enabled);
        EXPECT_EQ(got.gridEditable, c.editable);
        EXPECT_STREQ(got.executeText, c.text);
    }
}

TEST(ProgramSelector, ItemsAndTheItemProgramInformationSelects) {
    const struct {
        int item, language;
        const char* text;
    } items[] = {
        {0, 0, "当前程序"},
        {1, 0, "全静音"},
        {2, 0, "设备程序1"},
        {31, 0, "设备程序30"},
        {0, 1, "Current Program"},
        {1, 1, "All Mute"},
        {2, 1, "Device Program1"},
        {31, 1, "Device Program30"},
        {32, 0, ""},
        {-1, 1, ""},
    };
    for (const auto& c : items) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(std::string(SelectorItemText(c.item, c.language).str()), c.text);
    }
    const struct {
        int byte0, item;
    } choices[] = {{0, -1}, {1, 0}, {2, 1}, {3, 2}, {32, 31}, {33, -1}, {255, -1}};
    for (const auto& c : choices) {
        SCOPED_TRACE(c.byte0);
        EXPECT_EQ(SelectorItemFromProgramInfo(static_cast<BYTE>(c.byte0)), c.item);
    }
}

}  // namespace
