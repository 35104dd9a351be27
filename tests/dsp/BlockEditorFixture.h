// The editor opened over the seeded device, with what the block editors' tests do to it: pick
// a channel, type into a field, choose a list item, and read back the device's writes.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "EditorFixture.h"
#include "platform/win/CComboBox.h"
#include "platform/win/CEdit.h"

namespace dsptest {

class BlockEditorTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        openEditor();
        ctltest::showAndActivate(editor.get());
    }

    // The strip's select button, as the operator picks a channel.
    void selectInput(int n) {
        ctltest::click(editor->InputStrip(n).GetDlgItem(3101));
        ASSERT_EQ(SelectedInput, n);
    }
    void selectOutput(int n) {
        ctltest::click(editor->OutputStrip(n).GetDlgItem(4001));
        ASSERT_EQ(SelectedOutput, n);
    }
    // Types text into a field over what it holds, then presses Enter (the focus moves to the
    // field's dialog and the field commits).
    static void typeInto(CWnd* field, const char* text) {
        field->SetFocus();
        static_cast<CEdit*>(field)->SetSel(0, -1);
        ctltest::type(field, text);
        ctltest::key(field, Qt::Key_Return);
        ctltest::pump();
    }
    // A choice in a drop-down list, as the list reports it to its dialog.
    static void choose(CWnd& dialog, UINT id, int item) {
        auto* list = static_cast<CComboBox*>(dialog.GetDlgItem(id));
        list->SetCurSel(item);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
        ctltest::pump();
    }
    // The control's own visibility (its dialog may be hidden).
    static bool isShown(const CWnd* w) { return w && (w->GetStyle() & WS_VISIBLE) != 0; }

    devsim::DeviceState deviceState() const { return sim.state(); }

    std::vector<Write> writesAfter(std::size_t from) {
        EXPECT_TRUE(waitQuiet(from));
        return writesSince(from);
    }
    // The writes by block and group: linked channels may go out in any order.
    std::vector<Write> sortedWritesAfter(std::size_t from) {
        std::vector<Write> writes = writesAfter(from);
        std::stable_sort(writes.begin(), writes.end(), [](const Write& a, const Write& b) {
            return a.block != b.block ? a.block < b.block : a.group < b.group;
        });
        return writes;
    }

    // b with v written from byte at on.
    static Bytes with(Bytes b, std::size_t at, std::initializer_list<std::uint8_t> v) {
        for (std::uint8_t x : v) b[at++] = x;
        return b;
    }
    static int GetU16(const Bytes& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
};

}  // namespace dsptest
