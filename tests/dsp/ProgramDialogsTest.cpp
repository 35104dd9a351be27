// The DSP program manager and program selector over the seeded device, through the conference
// window and the editor: saving, recalling and deleting programs as the device sees them, the
// names as they are cut, the refusals while the link is closed, the selector's choice, the four
// program-file actions, and pictures of both dialogs (dsp_program_manager.png,
// dsp_program_selector.png in the build tree).
//
// The seeded device (sim/SeededDevice.h): program p named "Prog%02d" (4: "报告厅", 12:
// "Conference12") with input gains 200 + 10 p + i and output gains 300 + 10 p + o; program
// information 06 00 00 00 00 00 00 00 (device program 4 chosen, the current settings in use),
// the current settings named "报告厅".
#include <QApplication>
#include <QTableView>
#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "app/MeetGlobals.h"
#include "dsp/CDsp_Sys_Dlg.h"
#include "dsp/DSP_PR_Dlg.h"
#include "dsp/ProgramDialogRules.h"
#include "model/DspChannelRecords.h"
#include "model/Globals.h"
#include "model/ProgramStore.h"
#include "platform/win/CComboBox.h"
#include "platform/win/CFileDialog.h"
#include "platform/win/WindowImage.h"
#include "sim/FactoryState.h"

namespace {

using namespace dsptest;

// One request the device received, status polls left out.
struct Request {
    int command = 0;
    int dataClass = 0;
    int block = 0;
    int index = 0;
    int sub = 0;
    Bytes payload;
    bool operator==(const Request&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Request& r) {
    os << "{cmd " << std::hex << r.command << std::dec << ", class " << r.dataClass << ", block "
       << r.block << ", index " << r.index << ", sub " << r.sub << ", " << r.payload.size()
       << " bytes}";
    return os;
}

constexpr int kWrite = 0xB1;
constexpr int kRead = 0xB2;
const Bytes kEightZeros(8, 0);

Bytes nameBytes(std::initializer_list<std::uint8_t> gbk) {
    Bytes b(gbk);
    b.resize(12, 0);
    return b;
}
Bytes latinName(const std::string& s) {
    Bytes b(s.begin(), s.end());
    b.resize(12, 0);
    return b;
}

Bytes inputRecord(int i) {
    const InputChannelRecord& r = DspDeviceImage.Input(i);
    return Bytes(r.data(), r.data() + InputChannelRecord::kSize);
}
Bytes outputRecord(int o) {
    const OutputChannelRecord& r = DspDeviceImage.Output(o);
    return Bytes(r.data(), r.data() + OutputChannelRecord::kSize);
}

// The sixteen live blocks of program `index` as the PC sends them (writes) or asks for them
// (reads, with zero payloads).
std::vector<Request> liveBlocks(int command, int index) {
    std::vector<Request> out;
    for (int b = 0; b < 16; ++b)
        out.push_back(
            {command, 2, b, index, 0,
             command == kRead ? kEightZeros : (b < 8 ? inputRecord(b) : outputRecord(b - 8))});
    return out;
}

QWidget* gridViewport(CComboGridCtrl& grid) {
    auto* table = ctltest::widgetOf(&grid)->findChild<QTableView*>();
    return table ? table->viewport() : nullptr;
}

QPoint cellPoint(CComboGridCtrl& grid, int row, int col) {
    grid.EnsureVisible(row, col);
    ctltest::pump();
    CRect r;
    EXPECT_TRUE(grid.GetCellRect(row, col, r)) << row << "," << col;
    return gridViewport(grid)->mapFrom(ctltest::widgetOf(&grid),
                                       QPoint(r.CenterPoint().x, r.CenterPoint().y));
}

// A click on the row's number cell, as the operator picks a program.
void clickRow(DSP_PR_Dlg& d, int row) {
    QTest::mouseClick(gridViewport(d.Grid()), Qt::LeftButton, {}, cellPoint(d.Grid(), row, 0));
    ctltest::pump();
}

// A double click on the row's name cell, the text put into the editor, then Enter (or
// nothing: the edit stays open).
void enterName(DSP_PR_Dlg& d, int row, const char* text, bool pressEnter = true) {
    CComboGridCtrl& grid = d.Grid();
    QTest::mouseDClick(gridViewport(grid), Qt::LeftButton, {}, cellPoint(grid, row, 2));
    ctltest::pump();
    ASSERT_TRUE(grid.IsEditing());
    CWnd* editor = grid.GetEditor();
    editor->SetWindowText(text);
    if (!pressEnter) return;
    ctltest::key(editor, Qt::Key_Return);
    ctltest::pump();
    ASSERT_FALSE(grid.IsEditing());
}

// Keys as the window system delivers them: each to the widget that has the focus then.
void keyAtFocus(Qt::Key k) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, k);
    ctltest::pump();
}
void typeAtFocus(const QString& text) {
    for (const QChar ch : text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, ch.toLatin1());
        ctltest::pump();
    }
}

void clickItem(CDialog& d, UINT id) {
    ctltest::click(d.GetDlgItem(static_cast<int>(id)));
    ctltest::pump();
}

bool enabled(CDialog& d, UINT id) {
    return d.GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != 0;
}

bool checked(CDialog& d, UINT id) {
    return static_cast<CButton*>(d.GetDlgItem(static_cast<int>(id)))->GetCheck() == BST_CHECKED;
}

CString textOf(CDialog& d, UINT id) {
    return d.GetDlgItem(static_cast<int>(id))->GetWindowText();
}

template <class D>
D* modalDialog() {
    return dynamic_cast<D*>(wndOf(QApplication::activeModalWidget()));
}

class ProgramDialogs : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        openEditor();
        editor->TransferIndicator().SetTiming({.blinkMs = 10, .endPauseMs = 10});
        ASSERT_EQ(GetProgramName(7), "Prog07");  // the device's names were loaded
    }
    void TearDown() override {
        SetFileDialogHandler(nullptr);
        LanguageFlag = 0;
        EditorTest::TearDown();
    }

    INT_PTR runManager(const std::function<void(DSP_PR_Dlg&)>& act) {
        DSP_PR_Dlg d(editor.get());
        return ctltest::runModal(
            d, [&] { act(d); }, true);
    }
    INT_PTR runSelector(const std::function<void(CDsp_Sys_Dlg&)>& act) {
        CDsp_Sys_Dlg d(editor.get());
        return ctltest::runModal(
            d, [&] { act(d); }, true);
    }

    // What the device received since `from`, once the link is quiet again.
    std::vector<Request> requestsAfter(std::size_t from) {
        EXPECT_TRUE(waitQuiet(from));
        std::vector<Request> out;
        for (const devsim::LoggedRequest& r : record.since(from)) {
            const devsim::SimFrame& f = r.frame;
            out.push_back({f.command, f.dataClass, f.block, f.index, f.sub, f.payload});
        }
        return out;
    }

    // Saves the live settings as program n under the typed name, through the grid and Execute.
    INT_PTR saveAs(int n, const char* typed, CString* cellAfter = nullptr) {
        return runManager([&](DSP_PR_Dlg& d) {
            clickRow(d, n);
            enterName(d, n, typed);
            clickItem(d, IDC_DSP_PR_EXECUTE);
            if (cellAfter) *cellAfter = d.Grid().GetItemText(n, 2);
        });
    }
};

TEST_F(ProgramDialogs, ManagerOpensWithTheDevicesProgramNames) {
    const INT_PTR result = runManager([&](DSP_PR_Dlg& d) {
        EXPECT_EQ(d.GetWindowText(), "程序");
        const std::pair<UINT, const char*> texts[] = {
            {IDC_DSP_PR_DEVICE_GROUP, "设备程序"},
            {IDC_DSP_PR_SAVE_MODE, "保存一个程序到设备"},
            {IDC_DSP_PR_RECALL_MODE, "从设备调用一个程序"},
            {IDC_DSP_PR_EXECUTE, "保存"},
            {IDC_DSP_PR_DELETE, "删除"},
            {IDC_DSP_PR_PC_GROUP, "电脑程序"},
            {IDC_DSP_PR_PC_SAVE_ONE, "保存一个程序到电脑"},
            {IDC_DSP_PR_PC_LOAD_ONE, "从电脑调用一个程序"},
            {IDC_DSP_PR_PC_SAVE_ALL, "保存全部程序到电脑"},
            {IDC_DSP_PR_PC_LOAD_ALL, "从电脑调用全部程序"},
            {IDC_DSP_PR_CONFIRM, "确认"},
        };
        for (const auto& [id, text] : texts) EXPECT_EQ(textOf(d, id), text) << id;
        EXPECT_TRUE(checked(d, IDC_DSP_PR_SAVE_MODE));
        EXPECT_FALSE(checked(d, IDC_DSP_PR_RECALL_MODE));
        EXPECT_TRUE(checked(d, IDC_DSP_PR_PC_SAVE_ONE));

        CComboGridCtrl& grid = d.Grid();
        EXPECT_EQ(grid.GetRowCount(), 31);
        EXPECT_EQ(grid.GetFixedRowCount(), 1);
        EXPECT_EQ(grid.GetColumnCount(), 3);
        EXPECT_EQ(grid.GetFixedColumnCount(), 2);
        EXPECT_EQ(grid.GetColumnWidth(1), 80);
        EXPECT_EQ(grid.GetColumnWidth(2), 200);
        EXPECT_EQ(grid.GetGridLineColor(), RGB(51, 153, 255));
        EXPECT_FALSE(grid.GetRowResize());
        EXPECT_TRUE(grid.GetListMode());
        EXPECT_TRUE(grid.GetSingleRowSelection());
        EXPECT_TRUE(grid.IsEditable());
        EXPECT_EQ(grid.GetItemText(0, 0), "编号");
        EXPECT_EQ(grid.GetItemText(0, 1), "类型");
        EXPECT_EQ(grid.GetItemText(0, 2), "名称");
        EXPECT_EQ(grid.GetCell(0, 2)->GetFormat(), UINT(DT_CENTER | DT_VCENTER));
        for (int n = 1; n <= 30; ++n) {
            SCOPED_TRACE(n);
            char label[16], name[16];
            std::snprintf(label, sizeof label, "程序%d", n);
            std::snprintf(name, sizeof name, "Prog%02d", n);
            EXPECT_EQ(grid.GetItemText(n, 0), label);
            EXPECT_EQ(grid.GetItemText(n, 1), "用户程序");
            EXPECT_EQ(grid.GetItemText(n, 2), n == 4 ? "报告厅" : n == 12 ? "Conference12" : name);
            EXPECT_EQ(grid.GetCell(n, 2)->GetFormat(),
                      UINT(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS));
        }
        // Program 1 is selected, so Execute and Delete act on it.
        EXPECT_EQ(grid.GetSelectedRange(), (GridRange{1, 0, 1, 2}));
        EXPECT_EQ(d.SelectedIndex(), 0);
        for (UINT id : {IDC_DSP_PR_SAVE_MODE, IDC_DSP_PR_EXECUTE, IDC_DSP_PR_DELETE})
            EXPECT_TRUE(enabled(d, id)) << id;

        clickRow(d, 4);
        ASSERT_TRUE(
            RenderWindowToPng(&d, CString(ZQ_TEST_OUTPUT_DIR) + "/dsp_program_manager.png"));
    });
    EXPECT_EQ(result, -3);  // nothing closed it
}

// Save n: the name (block 7), the program information when program n is the one running, then
// the sixteen live blocks with index n; afterwards the device's program n is the live settings
// and carries the name. Program 7 is not running; program 4 is (recalled before), and the
// current name follows.
TEST_F(ProgramDialogs, SaveStoresTheLiveSettingsAsProgramN) {
    const struct {
        int n;
        bool running;
    } cases[] = {{7, false}, {4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        ChosenProgram = 0;
        SetProgramInfoByte(1, c.running ? 4 : 0);
        const std::size_t from = mark();
        EXPECT_EQ(saveAs(c.n, "Hall 2"), IDOK);

        std::vector<Request> want = {{kWrite, 4, 7, c.n, 0, latinName("Hall 2")}};
        if (c.running) want.push_back({kWrite, 4, 8, c.n, 0, {0x06, 0x04, 0, 0, 0, 0, 0, 0}});
        for (const Request& r : liveBlocks(kWrite, c.n)) want.push_back(r);
        EXPECT_EQ(requestsAfter(from), want);

        const devsim::DeviceState device = sim.state();
        const auto& program = device.programs[static_cast<std::size_t>(c.n - 1)];
        EXPECT_EQ(program.inputs, device.inputs);
        EXPECT_EQ(program.outputs, device.outputs);
        for (int i = 0; i < 8; ++i) {
            const auto& in = program.inputs[static_cast<std::size_t>(i)];
            EXPECT_EQ(Bytes(in.begin(), in.end()), inputRecord(i)) << i;
        }
        const Bytes name(program.name.begin(), program.name.end());
        EXPECT_EQ(name, latinName("Hall 2"));
        EXPECT_EQ(GetProgramName(c.n), "Hall 2");
        EXPECT_EQ(GetProgramName(0), c.running ? "Hall 2" : "报告厅");
        EXPECT_EQ(ChosenProgram.load(), c.n);
    }
}

// Recall n: the program information naming program n, the sixteen reads of the live blocks
// with index n; the model and the strips then show program n.
TEST_F(ProgramDialogs, RecallShowsProgramN) {
    const int refreshes = dlg->count(WM_MEET_DSP_REFRESH);
    const std::size_t from = mark();
    const INT_PTR result = runManager([&](DSP_PR_Dlg& d) {
        clickItem(d, IDC_DSP_PR_RECALL_MODE);
        EXPECT_EQ(textOf(d, IDC_DSP_PR_EXECUTE), "调用");
        EXPECT_FALSE(d.Grid().IsEditable());
        clickRow(d, 9);
        clickItem(d, IDC_DSP_PR_EXECUTE);
    });
    EXPECT_EQ(result, IDOK);
    std::vector<Request> want = {{kWrite, 4, 8, 9, 0, {0x06, 0x09, 0, 0, 0, 0, 0, 0}}};
    for (const Request& r : liveBlocks(kRead, 9)) want.push_back(r);
    EXPECT_EQ(requestsAfter(from), want);
    ASSERT_TRUE(pumpUntil([&] { return dlg->count(WM_MEET_DSP_REFRESH) > refreshes; }));
    ctltest::pump();

    EXPECT_EQ(GetProgramInfoByte(1), 9);
    EXPECT_EQ(ChosenProgram.load(), 9);
    for (int c = 0; c < 8; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(model().GetIn(c)->GetGain(), 290 + c);
        EXPECT_EQ(model().GetOut(c)->GetGain(), 390 + c);
    }
    // Input 0 at code 290: 29.0 - 80 dB.
    EXPECT_EQ(editor->InputStrip(0).GetDlgItem(3106)->GetWindowText(), "-51.0");
    EXPECT_EQ(editor->OutputStrip(2).GetDlgItem(4006)->GetWindowText(), "-40.8");
}

// Delete n: block 6 with index n and eight zero bytes; the cell, the slot's name and the
// current name are cleared; the dialog stays open.
TEST_F(ProgramDialogs, DeleteClearsTheSlotAndTheCurrentName) {
    const std::size_t from = mark();
    const INT_PTR result = runManager([&](DSP_PR_Dlg& d) {
        clickRow(d, 12);
        clickItem(d, IDC_DSP_PR_DELETE);
        EXPECT_EQ(d.Grid().GetItemText(12, 2), "");
        EXPECT_EQ(d.Grid().GetItemText(11, 2), "Prog11");
        EXPECT_TRUE(d.IsWindowVisible());
    });
    EXPECT_EQ(result, -3);
    EXPECT_EQ(requestsAfter(from), (std::vector<Request>{{kWrite, 4, 6, 12, 0, kEightZeros}}));
    EXPECT_EQ(GetProgramName(12), "");
    EXPECT_EQ(GetProgramName(0), "");
    EXPECT_EQ(GetProgramName(11), "Prog11");
    const devsim::DeviceState device = sim.state();
    const devsim::DeviceState::Program fresh = devsim::FactoryProgram();
    EXPECT_EQ(device.programs[11].name, fresh.name);
    EXPECT_EQ(device.programs[11].inputs, fresh.inputs);
}

// A typed name loses its surrounding blanks and is cut to 12 GBK bytes without splitting a
// character; cell, slot and device get the same name. An empty name saves nothing.
TEST_F(ProgramDialogs, NamesAreTrimmedAndCutToTwelveBytes) {
    const struct {
        const char* typed;
        const char* name;
        Bytes device;
    } cases[] = {
        {"  Hall 2  ", "Hall 2", latinName("Hall 2")},
        {"ABCDEFGHIJKLM", "ABCDEFGHIJKL", latinName("ABCDEFGHIJKL")},
        // 一 D2BB, 二 B6FE, 三 C8FD, 四 CBC4, 五 CEE5, 六 C1F9: six fill the field.
        {"一二三四五六七", "一二三四五六",
         nameBytes({0xD2, 0xBB, 0xB6, 0xFE, 0xC8, 0xFD, 0xCB, 0xC4, 0xCE, 0xE5, 0xC1, 0xF9})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::size_t from = mark();
        CString cell;
        EXPECT_EQ(saveAs(20, c.typed, &cell), IDOK);
        EXPECT_EQ(cell, c.name);
        EXPECT_EQ(GetProgramName(20), c.name);
        const std::vector<Request> sent = requestsAfter(from);
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front(), (Request{kWrite, 4, 7, 20, 0, c.device}));
        const auto stored = sim.state().programs[19].name;
        EXPECT_EQ(Bytes(stored.begin(), stored.end()), c.device);
    }

    for (const char* empty : {"", "    "}) {
        SCOPED_TRACE(std::string("empty: '") + empty + "'");
        boxes();
        const std::size_t from = mark();
        EXPECT_EQ(saveAs(21, empty), -3);  // the dialog stays open
        EXPECT_EQ(boxes(), (std::vector<std::string>{"请输入程序名！"}));
        EXPECT_EQ(requestsAfter(from), std::vector<Request>{});
        EXPECT_EQ(GetProgramName(21), "Prog21");
    }
    LanguageFlag = 1;
    EXPECT_EQ(saveAs(21, ""), -3);
    EXPECT_EQ(boxes(), (std::vector<std::string>{"Please enter the name!"}));
}

// Typing on a selected program opens its name cell with the typed character; Enter keeps the
// typed name, Escape the old one, and neither ends the dialog.
TEST_F(ProgramDialogs, TypingOnASelectedProgramEditsItsNameInPlace) {
    const INT_PTR result = runManager([&](DSP_PR_Dlg& d) {
        uitest::showAndActivate(&d);
        CComboGridCtrl& grid = d.Grid();
        const struct {
            int row;
            QString typed;
            Qt::Key end;
            const char* kept;
        } cases[] = {{6, QStringLiteral("Hall6"), Qt::Key_Return, "Hall6"},
                     {7, QStringLiteral("Z"), Qt::Key_Escape, "Prog07"}};
        for (const auto& c : cases) {
            clickRow(d, c.row);
            ASSERT_FALSE(grid.IsEditing());
            typeAtFocus(c.typed.left(1));
            ASSERT_TRUE(grid.IsEditing()) << c.kept;
            EXPECT_EQ(grid.GetEditor()->GetWindowText(), qtconv::fromQ(c.typed.left(1)));
            typeAtFocus(c.typed.mid(1));
            EXPECT_EQ(grid.GetEditor()->GetWindowText(), qtconv::fromQ(c.typed));
            keyAtFocus(c.end);
            EXPECT_FALSE(grid.IsEditing()) << c.kept;
            EXPECT_EQ(grid.GetItemText(c.row, 2), c.kept);
            EXPECT_TRUE(d.IsWindowVisible()) << c.kept;
            EXPECT_EQ(d.SelectedIndex(), c.row - 1);
        }
        EXPECT_TRUE(RenderWindowToPng(&d, ZQ_TEST_OUTPUT_DIR "/dsp_program_manager_typed.png"));
        // A picture while a name is being typed.
        clickRow(d, 8);
        typeAtFocus(QStringLiteral("Stage"));
        EXPECT_TRUE(RenderWindowToPng(&d, ZQ_TEST_OUTPUT_DIR "/dsp_program_manager_editing.png"));
    });
    // Still open when the test was done; names reach the store only through Execute.
    EXPECT_EQ(result, -3);
    EXPECT_EQ(GetProgramName(6), "Prog06");
}

// With the link closed Execute and Delete say "请打开连接" and change nothing; the selector
// keeps its choice and sends nothing, without a word.
TEST_F(ProgramDialogs, LinkClosedRefusesExecuteAndDeleteAndTheSelectorSendsNothing) {
    ASSERT_EQ(dlg->CloseLink(0), 1);
    ctltest::pump();
    boxes();
    const std::size_t from = mark();
    const INT_PTR result = runManager([&](DSP_PR_Dlg& d) {
        clickRow(d, 5);
        enterName(d, 5, "New");
        clickItem(d, IDC_DSP_PR_EXECUTE);
        clickItem(d, IDC_DSP_PR_DELETE);
        EXPECT_EQ(d.Grid().GetItemText(5, 2), "New");
        clickItem(d, IDC_DSP_PR_RECALL_MODE);
        clickItem(d, IDC_DSP_PR_EXECUTE);
    });
    EXPECT_EQ(result, -3);
    EXPECT_EQ(boxes(), (std::vector<std::string>{"请打开连接", "请打开连接", "请打开连接"}));
    EXPECT_EQ(GetProgramName(5), "Prog05");
    EXPECT_EQ(GetProgramName(0), "报告厅");
    EXPECT_EQ(GetProgramInfoByte(1), 0);
    EXPECT_EQ(ChosenProgram.load(), 0);

    EXPECT_EQ(runSelector([&](CDsp_Sys_Dlg& d) {
                  d.Choices().SetCurSel(1);
                  d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DSP_SYS_PROGRAM, CBN_SELCHANGE),
                                reinterpret_cast<LPARAM>(d.Choices().GetSafeHwnd()));
                  clickItem(d, IDOK);
              }),
              IDOK);
    EXPECT_EQ(GetProgramInfoByte(0), 2);
    EXPECT_EQ(boxes(), std::vector<std::string>{});
    ctltest::pump();
    EXPECT_EQ(mark(), from);
}

// The selector's list of 32 programs opens on the screen, no taller than its template leaves
// below the box, and scrolls (rendered open over the editor to
// dsp_program_selector_list_open.png).
TEST_F(ProgramDialogs, TheSelectorListStaysOnTheScreenAndScrolls) {
    runSelector([&](CDsp_Sys_Dlg& d) {
        CComboBox& choices = d.Choices();
        ASSERT_EQ(choices.GetCount(), 32);
        CRect list(0, 0, 0, ctltest::templateHeight(IDD_DSP_SELECTOR, IDC_DSP_SYS_PROGRAM));
        d.MapDialogRect(&list);
        const ctltest::OpenComboList l = ctltest::openComboList(&choices, editor.get(), &d);
        ASSERT_FALSE(l.popup.isEmpty());
        ASSERT_GT(l.rowHeight, 0);
        EXPECT_TRUE(l.avail.contains(l.popup));
        EXPECT_LE(l.popup.height(), list.Height() - l.box.height());
        EXPECT_TRUE(l.popup.top() == l.box.bottom() + 1 || l.popup.bottom() == l.box.top() - 1);
        EXPECT_TRUE(l.scrollBar);
        EXPECT_GE(l.shownRows, 3);
        EXPECT_LT(l.shownRows, 32);
        EXPECT_TRUE(l.picture.save(ZQ_TEST_OUTPUT_DIR "/dsp_program_selector_list_open.png"));
    });
}

// The selector opens on what the device chose and sends the new choice at once as block 8
// with index 0; Cancel keeps it.
TEST_F(ProgramDialogs, SelectorChoiceGoesOutAsBlock8Index0) {
    const std::size_t from = mark();
    bool ran = false;
    QTimer::singleShot(0, [&] {
        CDsp_Sys_Dlg* d = modalDialog<CDsp_Sys_Dlg>();
        ASSERT_NE(d, nullptr);
        ran = true;
        EXPECT_EQ(d->GetWindowText(), "系统");
        EXPECT_EQ(textOf(*d, IDC_DSP_SYS_LABEL), "设置");
        EXPECT_EQ(textOf(*d, IDOK), "确定");
        EXPECT_EQ(textOf(*d, IDCANCEL), "取消");
        CComboBox& choices = d->Choices();
        ASSERT_EQ(choices.GetCount(), 32);
        EXPECT_EQ(choices.GetLBText(0), "当前程序");
        EXPECT_EQ(choices.GetLBText(1), "全静音");
        EXPECT_EQ(choices.GetLBText(2), "设备程序1");
        EXPECT_EQ(choices.GetLBText(31), "设备程序30");
        EXPECT_EQ(choices.GetCurSel(), 5);  // byte 0 = 6: device program 4
        EXPECT_TRUE(
            RenderWindowToPng(d, CString(ZQ_TEST_OUTPUT_DIR) + "/dsp_program_selector.png"));
        choices.SetCurSel(1);
        d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DSP_SYS_PROGRAM, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(choices.GetSafeHwnd()));
        clickItem(*d, IDCANCEL);
    });
    ctltest::click(editor->GetDlgItem(4768));
    EXPECT_TRUE(ran);
    EXPECT_EQ(modalDialog<CDsp_Sys_Dlg>(), nullptr);
    EXPECT_EQ(requestsAfter(from),
              (std::vector<Request>{{kWrite, 4, 8, 0, 0, {0x02, 0x00, 0, 0, 0, 0, 0, 0}}}));
    EXPECT_EQ(GetProgramInfoByte(0), 2);
    EXPECT_EQ(sim.state().programInfo[0], 2);

    // In English, with no choice made yet: nothing selected.
    LanguageFlag = 1;
    SetProgramInfoByte(0, 0);
    EXPECT_EQ(runSelector([&](CDsp_Sys_Dlg& d) {
                  EXPECT_EQ(d.GetWindowText(), "System");
                  EXPECT_EQ(textOf(d, IDC_DSP_SYS_LABEL), "Setting");
                  EXPECT_EQ(d.Choices().GetLBText(0), "Current Program");
                  EXPECT_EQ(d.Choices().GetLBText(1), "All Mute");
                  EXPECT_EQ(d.Choices().GetLBText(31), "Device Program30");
                  EXPECT_EQ(d.Choices().GetCurSel(), CB_ERR);
              }),
              -3);
}

// Without a selected program the manager leaves the save mode, disables Execute, Delete and
// the save radio and makes the names read-only; picking a row brings them back. Execute and
// Delete then act on nothing. The radios switch the Execute text and the names' editing.
TEST_F(ProgramDialogs, NoSelectedProgramDisablesExecuteDeleteAndSaving) {
    const std::size_t from = mark();
    const INT_PTR result = runManager([&](DSP_PR_Dlg& d) {
        clickItem(d, IDC_DSP_PR_RECALL_MODE);
        EXPECT_EQ(textOf(d, IDC_DSP_PR_EXECUTE), "调用");
        EXPECT_FALSE(d.Grid().IsEditable());
        clickItem(d, IDC_DSP_PR_SAVE_MODE);
        EXPECT_EQ(textOf(d, IDC_DSP_PR_EXECUTE), "保存");
        EXPECT_TRUE(d.Grid().IsEditable());
        clickItem(d, IDC_DSP_PR_PC_SAVE_ALL);

        d.OnGridNotify(0);  // the heading row: no program
        EXPECT_EQ(d.SelectedIndex(), -1);
        EXPECT_EQ(d.ExecuteMode(), PROGRAM_MODE_RECALL);
        EXPECT_TRUE(checked(d, IDC_DSP_PR_RECALL_MODE));
        EXPECT_EQ(textOf(d, IDC_DSP_PR_EXECUTE), "调用");
        EXPECT_EQ(d.PcFileAction(), 0);
        EXPECT_TRUE(checked(d, IDC_DSP_PR_PC_SAVE_ONE));
        for (UINT id : {IDC_DSP_PR_SAVE_MODE, IDC_DSP_PR_EXECUTE, IDC_DSP_PR_DELETE})
            EXPECT_FALSE(enabled(d, id)) << id;
        EXPECT_FALSE(d.Grid().IsEditable());
        d.OnExecute();
        d.OnDelete();

        clickRow(d, 3);
        EXPECT_EQ(d.SelectedIndex(), 2);
        for (UINT id : {IDC_DSP_PR_SAVE_MODE, IDC_DSP_PR_EXECUTE, IDC_DSP_PR_DELETE})
            EXPECT_TRUE(enabled(d, id)) << id;
        EXPECT_EQ(d.ExecuteMode(), PROGRAM_MODE_RECALL);
        EXPECT_FALSE(d.Grid().IsEditable());
    });
    EXPECT_EQ(result, -3);
    EXPECT_EQ(requestsAfter(from), std::vector<Request>{});
    EXPECT_EQ(ChosenProgram.load(), 0);
}

// Confirm runs the chosen file action and closes, also after a cancelled file dialog: the
// current program to a ".dia8y" and back (sent as program 0 under the file's name), a library
// file chosen for sending, the library read from the device.
TEST_F(ProgramDialogs, ConfirmRunsTheChosenFileAction) {
    std::vector<FileDialogRequest> asked;
    std::vector<std::string> answers;
    SetFileDialogHandler([&](const FileDialogRequest& r, CString& path) {
        asked.push_back(r);
        if (answers.empty()) return IDCANCEL;
        path = answers.front().c_str();
        answers.erase(answers.begin());
        return IDOK;
    });
    const auto confirm = [&](UINT radio) {
        return runManager([&](DSP_PR_Dlg& d) {
            clickItem(d, radio);
            clickItem(d, IDC_DSP_PR_CONFIRM);
        });
    };
    const std::string file = folder.path() + "/Hall.dia8y";

    answers = {file};
    EXPECT_EQ(confirm(IDC_DSP_PR_PC_SAVE_ONE), IDOK);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].open);
    EXPECT_EQ(asked[0].filter, "*.dia8y");
    EXPECT_EQ(std::filesystem::file_size(file), 3742u);

    answers = {file};
    std::size_t from = mark();
    EXPECT_EQ(confirm(IDC_DSP_PR_PC_LOAD_ONE), IDOK);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(asked[1].open);
    EXPECT_EQ(asked[1].filter, "*.dia8y");
    std::vector<Request> want = {{kWrite, 4, 7, 0, 0, latinName("Hall")},
                                 {kWrite, 4, 8, 0, 0, {0x06, 0x00, 0, 0, 0, 0, 0, 0}}};
    for (const Request& r : liveBlocks(kWrite, 0)) want.push_back(r);
    EXPECT_EQ(requestsAfter(from), want);

    from = mark();
    EXPECT_EQ(confirm(IDC_DSP_PR_PC_LOAD_ALL), IDOK);  // its file dialog is cancelled
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_TRUE(asked[2].open);
    EXPECT_EQ(asked[2].filter, "*.dat8y");
    EXPECT_EQ(requestsAfter(from), std::vector<Request>{});

    from = mark();
    EXPECT_EQ(confirm(IDC_DSP_PR_PC_SAVE_ALL), IDOK);
    const auto firstLibraryRead = [&] {
        for (const devsim::LoggedRequest& r : record.since(from))
            if (r.frame.command == kRead && r.frame.dataClass == 3) return true;
        return false;
    };
    EXPECT_TRUE(pumpUntil(firstLibraryRead));
    ASSERT_EQ(dlg->CloseLink(0), 1);  // the rest of the library read is not needed
    EXPECT_EQ(asked.size(), 3u);
}

// The editor's buttons run the dialogs over it; after a save started there the editor stays
// disabled while the transfer indicator shows, and is enabled again when it hides. A name
// still being typed when Execute is clicked is the one saved.
TEST_F(ProgramDialogs, EditorButtonsRunTheDialogsOverTheEditor) {
    // The indicator stays up until hidden here, whenever the transfer ends.
    editor->TransferIndicator().SetTiming({.blinkMs = 10, .endPauseMs = 600000});
    bool ran = false;
    QTimer::singleShot(0, [&] {
        DSP_PR_Dlg* d = modalDialog<DSP_PR_Dlg>();
        ASSERT_NE(d, nullptr);
        ran = true;
        EXPECT_FALSE(editor->IsWindowEnabled());
        clickRow(*d, 2);
        enterName(*d, 2, "Stage", false);
        clickItem(*d, IDC_DSP_PR_EXECUTE);
    });
    const std::size_t from = mark();
    ctltest::click(editor->GetDlgItem(4769));
    ASSERT_TRUE(ran);
    EXPECT_EQ(modalDialog<DSP_PR_Dlg>(), nullptr);
    EXPECT_EQ(GetProgramName(2), "Stage");
    EXPECT_TRUE(editor->TransferIndicator().IsWindowVisible());
    EXPECT_FALSE(editor->IsWindowEnabled());
    EXPECT_TRUE(waitQuiet(from));
    editor->ShowTransfer(0, 0);
    EXPECT_FALSE(editor->TransferIndicator().IsWindowVisible());
    EXPECT_TRUE(editor->IsWindowEnabled());
    const auto stored = sim.state().programs[1].name;
    EXPECT_EQ(Bytes(stored.begin(), stored.end()), latinName("Stage"));
}

}  // namespace
