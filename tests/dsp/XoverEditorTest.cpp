// The high/low-pass and crossover editors over the seeded device: the order of the two sides
// when a frequency is typed or stepped, the slope and family lists, the reload after a drag,
// the copies to the link group (inputs and outputs 1, 3 and 6; channel 2 alone) and the groups
// the device receives. Crossover bytes: high-pass index (2), family, slope, then the low-pass.
#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>
#include <cstdio>

#include "BlockEditorFixture.h"
#include "dsp/DspEditorMessages.h"
#include "frame/LinkGlobals.h"
#include "model/DSPAudioData.h"
#include "model/Filter.h"
#include "platform/win/WindowImage.h"

namespace {

using namespace dsptest;

// How a frequency field shows grid index i.
std::string hz(int i) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", FrequencyGrid[static_cast<std::size_t>(i)]);
    return text;
}

class XoverEditing : public BlockEditorTest {
protected:
    CFilter& inHigh(int i) { return *model().GetIn(i)->GetHighPass(); }
    CFilter& inLow(int i) { return *model().GetIn(i)->GetLowPass(); }
    CFilter& outHigh(int o) { return *model().GetOut(o)->GetHighPass(); }
    CFilter& outLow(int o) { return *model().GetOut(o)->GetLowPass(); }
    CWnd* inField(UINT id) { return editor->InputXover().GetDlgItem(id); }
    CWnd* outField(UINT id) { return editor->OutputXover().GetDlgItem(id); }
    // Steps a field with the arrow keys, as its hidden spin does.
    static void step(CWnd* field, Qt::Key key) {
        field->SetFocus();
        ctltest::key(field, key);
        ctltest::pump();
    }
};

TEST_F(XoverEditing, ATypedHighPassAboveTheLowPassStopsThere) {
    selectInput(3);
    // Low-pass at index 100, then a high-pass typed at index 150's frequency: 100.
    typeInto(inField(3804), hz(100).c_str());
    ASSERT_EQ(inLow(3).GetXoverFreqIndex(), 100);
    ASSERT_TRUE(waitQuiet(mark()));
    const std::size_t from = mark();
    typeInto(inField(3803), hz(150).c_str());
    EXPECT_EQ(inField(3803)->GetWindowText(), hz(100));
    for (int i : {1, 3, 6}) {
        EXPECT_EQ(inHigh(i).GetXoverFreqIndex(), 100) << "input " << i;
        EXPECT_EQ(inLow(i).GetXoverFreqIndex(), 100) << "input " << i;
    }
    EXPECT_EQ(inHigh(2).GetXoverFreqIndex(), 0);
    // Group 13 of each: high-pass 64 00, family and slope as seeded (02 02), low-pass 64 00.
    std::vector<Write> want;
    for (int i : {1, 3, 6}) {
        const Bytes g = groupOf(seededInput(i), 13);
        want.push_back({1, i, 0, 13, with(with(g, 0, {0x64, 0x00}), 4, {0x64, 0x00})});
    }
    EXPECT_EQ(sortedWritesAfter(from), want);
}

TEST_F(XoverEditing, ALowPassSteppedBelowTheHighPassStaysAndEqualIsAccepted) {
    selectInput(3);
    typeInto(inField(3804), hz(200).c_str());
    typeInto(inField(3803), hz(120).c_str());
    ASSERT_EQ(inHigh(3).GetXoverFreqIndex(), 120);

    // Equal from the low-pass side, then a step down stays at 120.
    typeInto(inField(3804), hz(120).c_str());
    EXPECT_EQ(inLow(3).GetXoverFreqIndex(), 120);
    step(inField(3804), Qt::Key_Down);
    EXPECT_EQ(inField(3804)->GetWindowText(), hz(120));
    for (int i : {1, 3, 6}) EXPECT_EQ(inLow(i).GetXoverFreqIndex(), 120) << "input " << i;

    // Equal from the high-pass side; a step up stays too.
    typeInto(inField(3804), hz(130).c_str());
    typeInto(inField(3803), hz(130).c_str());
    EXPECT_EQ(inHigh(3).GetXoverFreqIndex(), 130);
    step(inField(3803), Qt::Key_Up);
    EXPECT_EQ(inField(3803)->GetWindowText(), hz(130));
    step(inField(3803), Qt::Key_Down);
    EXPECT_EQ(inHigh(6).GetXoverFreqIndex(), 129);

    // The ends of the grid are ordinary positions.
    typeInto(inField(3803), "0");
    typeInto(inField(3804), "30000");
    EXPECT_EQ(inField(3803)->GetWindowText(), hz(0));
    EXPECT_EQ(inField(3804)->GetWindowText(), "20000.0");
    EXPECT_EQ(inHigh(1).GetXoverFreqIndex(), 0);
    EXPECT_EQ(inLow(1).GetXoverFreqIndex(), 240);
}

TEST_F(XoverEditing, SlopeAndFamilyChoicesStoreTheirCodes) {
    // "30db" is slope 3 on the input high-pass of the group; input 2 keeps its 2.
    selectInput(3);
    std::size_t from = mark();
    choose(editor->InputXover(), 3801, 3);
    for (int i : {1, 3, 6}) EXPECT_EQ(inHigh(i).GetXoverSlope(), 3) << "input " << i;
    EXPECT_EQ(inHigh(2).GetXoverSlope(), 2);
    std::vector<Write> want;
    for (int i : {1, 3, 6})
        want.push_back({1, i, 0, 13, with(groupOf(seededInput(i), 13), 3, {3})});
    EXPECT_EQ(sortedWritesAfter(from), want);
    choose(editor->InputXover(), 3802, 6);  // "48db"
    for (int i : {1, 3, 6}) EXPECT_EQ(inLow(i).GetXoverSlope(), 6) << "input " << i;

    // "贝塞尔" is family 1 on the output low-pass (output group 12, byte 6).
    selectOutput(3);
    ASSERT_TRUE(waitQuiet(mark()));
    from = mark();
    choose(editor->OutputXover(), 4502, 1);
    for (int o : {1, 3, 6}) EXPECT_EQ(outLow(o).GetXoverFamily(), 1) << "output " << o;
    EXPECT_EQ(outLow(2).GetXoverFamily(), 2);
    want.clear();
    for (int o : {1, 3, 6})
        want.push_back({1, 8 + o, 0, 12, with(groupOf(seededOutput(o), 12), 6, {1})});
    EXPECT_EQ(sortedWritesAfter(from), want);
    choose(editor->OutputXover(), 4501, 0);  // "宁克"
    choose(editor->OutputXover(), 4503, 5);  // "42db"
    for (int o : {1, 3, 6}) {
        EXPECT_EQ(outHigh(o).GetXoverFamily(), 0) << "output " << o;
        EXPECT_EQ(outHigh(o).GetXoverSlope(), 5) << "output " << o;
    }

    // Output 2 is alone in its group: its frequency goes out alone.
    selectOutput(2);
    ASSERT_TRUE(waitQuiet(mark()));
    from = mark();
    typeInto(outField(4505), hz(90).c_str());
    const Bytes g = groupOf(seededOutput(2), 12);
    want = {{1, 10, 0, 12, with(g, 0, {90, 0})}};
    EXPECT_EQ(writesAfter(from), want);
}

// The family list opens wider than its narrow box, so "巴特沃斯" is not cut (rendered with the
// list open to dsp_xover_list_open.png).
TEST_F(XoverEditing, AnOpenFamilyListShowsItsLongestNameWhole) {
    CWnd& page = editor->OutputXover();
    auto* box = qobject_cast<QComboBox*>(ctltest::widgetOf(page.GetDlgItem(4501)));
    ASSERT_TRUE(box);
    box->showPopup();
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(pumpUntil([&] { return view->isVisible(); }));
    ctltest::pump();
    const QRect row = view->visualRect(box->model()->index(2, 0));
    EXPECT_GE(row.width(), view->fontMetrics().horizontalAdvance(QStringLiteral("巴特沃斯")) + 4);
    EXPECT_LE(row.right(), view->viewport()->width());
    // The page with the list over it, where the list opened.
    QImage shot = renderWindowImage(&page);
    QWidget* pageWidget = ctltest::widgetOf(&page);
    QPainter paint(&shot);
    paint.drawPixmap(pageWidget->mapFromGlobal(view->window()->mapToGlobal(QPoint(0, 0))),
                     view->window()->grab());
    paint.end();
    shot.save(QStringLiteral(ZQ_TEST_OUTPUT_DIR "/dsp_xover_list_open.png"));
    box->hidePopup();
    ctltest::pump();
}

// The closed family lists of the output editor show "巴特沃斯" whole in both columns: what the
// fourth glyph adds to a box (against a box showing the first three) is as wide as the glyph
// drawn alone, and lies inside the box (rendered to dsp_output_xover_closed.png).
TEST_F(XoverEditing, ClosedFamilyListsShowTheirLongestNameWhole) {
    CWnd& page = editor->OutputXover();
    auto inkBox = [](const QImage& a, const QImage& b) {
        QRect box;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
        return box;
    };
    for (UINT id : {4501u, 4502u}) {
        SCOPED_TRACE(id);
        auto* list = static_cast<CComboBox*>(page.GetDlgItem(id));
        ASSERT_EQ(list->GetLBText(2), "巴特沃斯");
        // A fourth item of the first three glyphs, shown for comparison, then taken away.
        const int shorter = list->AddString("巴特沃");
        list->SetCurSel(shorter);
        const QImage three = renderWindowImage(list);
        list->SetCurSel(2);
        const QImage four = renderWindowImage(list);
        list->DeleteString(static_cast<UINT>(shorter));
        const QRect glyph = inkBox(three, four);
        ASSERT_FALSE(glyph.isNull());
        // The glyph alone, unclipped, in the box's font.
        QImage alone(80, 40, QImage::Format_RGB32);
        alone.fill(Qt::white);
        QPainter p(&alone);
        p.setFont(ctltest::widgetOf(list)->font());
        p.setPen(Qt::black);
        p.drawText(QRect(10, 0, 60, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("斯"));
        p.end();
        QImage blank(alone.size(), QImage::Format_RGB32);
        blank.fill(Qt::white);
        EXPECT_GE(glyph.width(), inkBox(blank, alone).width() - 1);
        EXPECT_GT(glyph.left(), 0);
        EXPECT_LT(glyph.right(), four.width() - 1);
    }
    ASSERT_TRUE(RenderWindowToPng(&page, ZQ_TEST_OUTPUT_DIR "/dsp_output_xover_closed.png"));
}

TEST_F(XoverEditing, ListsShowTheStoredCodesAndNothingForOddBytes) {
    selectOutput(2);  // high-pass 60, low-pass 180, Butterworth 24 dB in the seed
    auto sel = [&](UINT id) { return static_cast<CComboBox*>(outField(id))->GetCurSel(); };
    EXPECT_EQ(outField(4505)->GetWindowText(), hz(60));
    EXPECT_EQ(outField(4506)->GetWindowText(), hz(180));
    EXPECT_EQ(sel(4501), 2);
    EXPECT_EQ(sel(4503), 2);
    EXPECT_EQ(static_cast<CComboBox*>(outField(4503))->GetLBText(3), "30db");
    EXPECT_EQ(static_cast<CComboBox*>(outField(4501))->GetLBText(1), "贝塞尔");
    {
        LinkLockGuard lock;
        CrossoverRecord& x = DspDeviceImage.Output(2).Crossover();
        x.SetHighPassFamily(3);
        x.SetHighPassSlope(7);
        x.SetLowPassFamily(1);
        x.SetLowPassSlope(200);
    }
    editor->RefreshAll();
    EXPECT_EQ(sel(4501), -1);
    EXPECT_EQ(sel(4503), -1);
    EXPECT_EQ(sel(4502), 1);
    EXPECT_EQ(sel(4504), -1);
}

TEST_F(XoverEditing, ADragReloadsOnlyItsSideAndReachesTheGroup) {
    selectInput(3);
    choose(editor->InputXover(), 3802, 4);  // "36db" on the low-pass
    const CString low = inField(3804)->GetWindowText();
    // What a drag of the high-pass handle does to the model, then its notification; the
    // low-pass changed in the model too, but nothing reloads it yet.
    const std::size_t from = mark();
    {
        LinkLockGuard lock;
        inHigh(3).SetXoverFreqIndex(30);
        inHigh(3).ApplyHighPassFreq();
        inLow(3).SetXoverFreqIndex(210);
        inLow(3).ApplyLowPassFreq();
    }
    EXPECT_EQ(editor->SendMessage(WM_DSP_CURVE_POINT, 7, 0), 1);
    EXPECT_EQ(inField(3803)->GetWindowText(), hz(30));
    EXPECT_EQ(inField(3804)->GetWindowText(), low);
    EXPECT_EQ(static_cast<CComboBox*>(inField(3802))->GetCurSel(), 4);
    for (int i : {1, 6}) EXPECT_EQ(inHigh(i).GetXoverFreqIndex(), 30) << "input " << i;
    EXPECT_EQ(inLow(1).GetXoverFreqIndex(), 200);  // as seeded
    EXPECT_EQ(inLow(6).GetXoverFreqIndex(), 240);
    EXPECT_EQ(editor->SendMessage(WM_DSP_CURVE_POINT, 8, 0), 1);
    EXPECT_EQ(inField(3804)->GetWindowText(), hz(210));
    for (int i : {1, 6}) EXPECT_EQ(inLow(i).GetXoverFreqIndex(), 210) << "input " << i;

    std::vector<Write> writes = sortedWritesAfter(from);
    ASSERT_FALSE(writes.empty());
    // The device ends with 30 and 210 in the whole group, and only group 13 went out.
    for (const Write& w : writes) EXPECT_EQ(w.group, 13) << w;
    const devsim::DeviceState device = deviceState();
    for (int i : {1, 3, 6}) {
        const auto& r = device.inputs[static_cast<std::size_t>(i)];
        EXPECT_EQ(r[104], 30) << "input " << i;
        EXPECT_EQ(r[108], 210) << "input " << i;
        EXPECT_EQ(r[111], 4) << "input " << i;
    }
}

}  // namespace
