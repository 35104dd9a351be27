// Maximising moves and sizes every control by the two factors and scales the text by the
// horizontal one; restoring brings back the start geometry and text heights.
#include <QGuiApplication>
#include <QStyleHints>

#include "tests/velmora/window/PanelTestSupport.h"

namespace {

using namespace paneltest;

CRect rectIn(CWnd* parent, CWnd* w) {
    CRect r;
    w->GetWindowRect(&r);
    parent->ScreenToClient(&r);
    return r;
}

LOGFONT logFont(const CFont& f) {
    LOGFONT lf{};
    f.GetLogFont(&lf);
    return lf;
}

class Scaling : public PanelFixture {};

TEST_F(Scaling, MaximiseScalesRestoreBringsBack) {
    const UINT ids[] = {IDC_IPADDRESS, IDC_CONNECT,   IDC_MIC_LABEL,
                        IDC_TEA + 2,   IDC_OTHER + 5, IDC_DELETE + 5};
    CRect client;
    dlg->GetClientRect(&client);
    std::map<UINT, CRect> start;
    for (UINT id : ids) start[id] = rectIn(dlg.get(), dlg->GetDlgItem(static_cast<int>(id)));
    // The template's places, in pixels of the dialog font: the last delete button ends near
    // the right edge.
    EXPECT_GT(start[IDC_DELETE + 5].right, client.Width() * 9 / 10);
    EXPECT_EQ(logFont(dlg->BoldFont()).lfWeight, FW_BOLD);
    EXPECT_EQ(dlg->RowStatic(IDC_TEA, 0).GetTextHeight(), 24);

    dlg->ShowWindow(SW_SHOWMAXIMIZED);
    ASSERT_TRUE(pumpUntil([&] {
        CRect now;
        dlg->GetClientRect(&now);
        return now.Size() != client.Size();
    }));
    pump();
    CRect big;
    dlg->GetClientRect(&big);
    const float fx = static_cast<float>(big.Width()) / static_cast<float>(client.Width());
    const float fy = static_cast<float>(big.Height()) / static_cast<float>(client.Height());
    for (UINT id : ids) {
        SCOPED_TRACE(id);
        const CRect& s = start[id];
        const CRect want(static_cast<int>(s.left * fx), static_cast<int>(s.top * fy),
                         static_cast<int>(s.left * fx) + static_cast<int>(s.Width() * fx),
                         static_cast<int>(s.top * fy) + static_cast<int>(s.Height() * fy));
        EXPECT_EQ(rectIn(dlg.get(), dlg->GetDlgItem(static_cast<int>(id))), want);
    }
    EXPECT_DOUBLE_EQ(dlg->FontScale(), static_cast<double>(fx));
    EXPECT_EQ(dlg->RowStatic(IDC_TEA, 0).GetTextHeight(), static_cast<int>(24 * dlg->FontScale()));
    EXPECT_EQ(dlg->RowStatic(IDC_MIC_LABEL, 5).GetTextHeight(),
              static_cast<int>(24 * dlg->FontScale()));
    EXPECT_EQ(logFont(dlg->BoldFont()).lfWeight, FW_HEAVY);
    EXPECT_EQ(logFont(dlg->BoldFont()).lfHeight, static_cast<int>(20 * dlg->FontScale()));
    EXPECT_EQ(logFont(dlg->RowFont()).lfHeight, static_cast<int>(20 * dlg->FontScale()));
    EXPECT_EQ(dlg->GetDlgItem(IDC_DELETE)->GetFont(), &dlg->RowFont());
    ServiceRequestList = {};
    report(5, 0x09);
    report(13, 0x12);
    ASSERT_TRUE(RenderWindowToPng(dlg.get(), ZQ_TEST_OUTPUT_DIR "/velmora_maximised.png"));

    dlg->ShowWindow(SW_RESTORE);
    ASSERT_TRUE(pumpUntil([&] {
        CRect now;
        dlg->GetClientRect(&now);
        return now.Size() == client.Size();
    }));
    pump();
    for (UINT id : ids)
        EXPECT_EQ(rectIn(dlg.get(), dlg->GetDlgItem(static_cast<int>(id))), start[id]);
    EXPECT_DOUBLE_EQ(dlg->FontScale(), 1.0);
    EXPECT_EQ(dlg->RowStatic(IDC_TEA, 0).GetTextHeight(), 24);
    EXPECT_EQ(logFont(dlg->BoldFont()).lfWeight, FW_HEAVY);
    EXPECT_EQ(logFont(dlg->BoldFont()).lfHeight, 20);
}

// At start the delete buttons and the address field already have the row font of scale 1,
// the one a resize gives them, not the template's small one.
TEST_F(Scaling, TheRowFontIsInPlaceFromTheStart) {
    EXPECT_DOUBLE_EQ(dlg->FontScale(), 1.0);
    const LOGFONT row = logFont(dlg->RowFont());
    EXPECT_EQ(row.lfHeight, 20);
    EXPECT_EQ(row.lfWeight, FW_NORMAL);
    EXPECT_STREQ(row.lfFaceName, "Arial");
    for (int i = 0; i < kRequestRows; ++i)
        EXPECT_EQ(dlg->GetDlgItem(IDC_DELETE + i)->GetFont(), &dlg->RowFont()) << i;
    EXPECT_EQ(dlg->GetDlgItem(IDC_IPADDRESS)->GetFont(), &dlg->RowFont());
    EXPECT_EQ(logFont(dlg->BoldFont()).lfWeight, FW_BOLD);  // the start weight
    ServiceRequestList = {};
    report(5, 0x09);
    report(13, 0x12);
    ASSERT_TRUE(RenderWindowToPng(dlg.get(), ZQ_TEST_OUTPUT_DIR "/velmora_start.png"));
}

// At its start size, in the row font, the address field keeps its digits clear of its frame
// (a pixel of field all round inside the frame's two pixels) and, focused, its caret inside
// the frame and off its left edge. Read from the field's picture: dark ink is text or caret.
TEST_F(Scaling, TheAddressFieldKeepsDigitsAndCaretInsideItsFrame) {
    CWnd* field = dlg->GetDlgItem(IDC_IPADDRESS);
    EXPECT_STREQ(field->GetWindowText(), "127.0.0.1");
    auto inkOf = [](const QImage& img) {
        QRect ink;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qRed(img.pixel(x, y)) < 90 && qGreen(img.pixel(x, y)) < 90)
                    ink |= QRect(x, y, 1, 1);
        return ink;
    };
    uitest::showAndActivate(dlg.get());
    QStyleHints* hints = QGuiApplication::styleHints();
    const int flash = hints->cursorFlashTime();
    hints->setCursorFlashTime(0);  // the caret drawn steadily
    field->SetFocus();
    pump();
    ASSERT_TRUE(widgetOf(field)->hasFocus());
    const QImage focused = render(field);
    hints->setCursorFlashTime(flash);
    dlg->GetDlgItem(IDC_CONNECT)->SetFocus();
    pump();
    ASSERT_FALSE(widgetOf(field)->hasFocus());
    const QImage digits = render(field);

    const QRect text = inkOf(digits);
    ASSERT_FALSE(text.isNull());
    EXPECT_TRUE(digits.rect().adjusted(3, 3, -3, -3).contains(text))
        << text.x() << "," << text.y() << " " << text.width() << "x" << text.height() << " in "
        << digits.width() << "x" << digits.height();
    const QRect withCaret = inkOf(focused);
    EXPECT_TRUE(focused.rect().adjusted(2, 2, -2, -2).contains(withCaret))
        << withCaret.x() << "," << withCaret.y() << " " << withCaret.width() << "x"
        << withCaret.height();
    EXPECT_LT(withCaret.left(), text.left());  // the caret, before the first digit
    EXPECT_GE(withCaret.left(), 3);
}

TEST_F(Scaling, AHeightOnlyStretchMovesControlsButKeepsTheFonts) {
    CRect client;
    dlg->GetClientRect(&client);
    const CRect before = rectIn(dlg.get(), dlg->GetDlgItem(IDC_DELETE + 5));
    dlg->SendMessage(
        WM_SIZE, SIZE_RESTORED,
        MAKELPARAM(static_cast<WORD>(client.Width()), static_cast<WORD>(client.Height() * 2)));
    const CRect after = rectIn(dlg.get(), dlg->GetDlgItem(IDC_DELETE + 5));
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top * 2);
    EXPECT_DOUBLE_EQ(dlg->FontScale(), 1.0);
    EXPECT_EQ(logFont(dlg->RowFont()).lfHeight, 20);  // the row font of scale 1 stays
    // Minimised (0 x 0): nothing moves.
    dlg->SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_EQ(rectIn(dlg.get(), dlg->GetDlgItem(IDC_DELETE + 5)), after);
}

}  // namespace
