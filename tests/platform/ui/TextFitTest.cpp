// Text fits its control: a closed drop-down list shows an item its box holds whole, and a
// framed edit keeps its text and caret inside its frame even with a font taller than the
// field. Read back from the windows' pictures.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QStyleHints>
#include <functional>

#include "UiTestSupport.h"
#include "platform/gdi/CFont.h"
#include "platform/res/DialogTemplate.h"
#include "platform/win/CComboBox.h"
#include "platform/win/CDialog.h"
#include "platform/win/private/RenderWindow.h"

namespace {

constexpr UINT kListsTemplate = 63420, kEditTemplate = 63421;

// The smallest rectangle holding every pixel for which `ink` holds (null when none does).
QRect inkBox(const QImage& img, const std::function<bool(QRgb)>& ink) {
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (ink(img.pixel(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

// Where two pictures of one size differ.
QRect differenceBox(const QImage& a, const QImage& b) {
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

// The columns a text's glyphs cover when nothing clips them, in that font.
int inkWidthOf(const QString& text, const QFont& font) {
    QImage img(200, 60, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(20, 0, 160, 60), Qt::AlignLeft | Qt::AlignVCenter, text);
    p.end();
    return inkBox(img, [](QRgb c) { return qGray(c) < 250; }).width();
}

// Two lists as narrow as the crossover editor's family lists (35 and 37 units of Arial 9
// points): the last glyph of "巴特沃斯" is drawn whole in both, inside the box.
TEST(TextFit, AClosedListShowsAnItemItsBoxHoldsWhole) {
    RegisterDialogTemplate(
        {.id = kListsTemplate,
         .style = WS_POPUP,
         .cx = 90,
         .cy = 40,
         .controls = {
             {1, CtlClass::ComboBox, "", 7, 10, 35, 60, WS_VISIBLE | CBS_DROPDOWNLIST},
             {2, CtlClass::ComboBox, "", 43, 10, 37, 60, WS_VISIBLE | CBS_DROPDOWNLIST},
         }});
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(kListsTemplate));
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        auto* list = static_cast<CComboBox*>(dlg.GetDlgItem(id));
        list->AddString("巴特沃");
        list->AddString("巴特沃斯");
        list->SetCurSel(0);
        const QImage three = renderWindowImage(list);
        list->SetCurSel(1);
        const QImage four = renderWindowImage(list);
        // What the fourth glyph adds to the box.
        const QRect glyph = differenceBox(three, four);
        ASSERT_FALSE(glyph.isNull());
        const QFont font = uitest::widgetOf(list)->font();
        EXPECT_GE(glyph.width(), inkWidthOf(QStringLiteral("斯"), font) - 1);
        EXPECT_GT(glyph.left(), 0);
        EXPECT_LT(glyph.right(), three.width() - 1);
    }
}

// Velmora's address field at its start size: 20 pixels high, in a font whose cell is 20
// pixels. The digits and the caret stay inside the frame and its focus ring (the two outer
// pixels all round), with a clear column between the ring and the caret.
TEST(TextFit, AFramedEditKeepsTextAndCaretOffItsFrame) {
    RegisterDialogTemplate(
        {.id = kEditTemplate,
         .style = WS_POPUP,
         .cx = 200,
         .cy = 60,
         .units = DialogUnits::Pixels,
         .controls = {{1, CtlClass::IpAddress, "", 20, 20, 150, 20, WS_VISIBLE | WS_TABSTOP}}});
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(kEditTemplate));
    CFont font;
    font.CreateFont(20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    CWnd* field = dlg.GetDlgItem(1);
    field->SetFont(&font);
    field->SetWindowText("127.0.0.1");
    uitest::showAndActivate(&dlg);
    QStyleHints* hints = QGuiApplication::styleHints();
    const int flash = hints->cursorFlashTime();
    hints->setCursorFlashTime(0);  // the caret drawn steadily
    field->SetFocus();
    uitest::pump();
    const QImage img = renderWindowImage(field);
    hints->setCursorFlashTime(flash);
    const QRect ink = inkBox(img, [](QRgb c) { return qRed(c) < 90 && qGreen(c) < 90; });
    ASSERT_FALSE(ink.isNull());
    EXPECT_TRUE(QRect(2, 2, img.width() - 4, img.height() - 4).contains(ink))
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height() << " in "
        << img.width() << "x" << img.height();
    EXPECT_GE(ink.left(), 3);  // the caret, left of the digits
    EXPECT_TRUE(uitest::widgetOf(field)->hasFocus());
}

}  // namespace
