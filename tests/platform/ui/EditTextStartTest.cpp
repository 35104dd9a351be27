// A text the program puts into an edit, or into the edit of a drop-down combo box, shows from
// its start, as an edit that is not being typed in does: a text wider than the field is cut on
// the right, never scrolled to its end.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "UiTestSupport.h"
#include "platform/res/DialogTemplate.h"
#include "platform/win/CComboBox.h"
#include "platform/win/CDialog.h"

namespace {

constexpr UINT kTemplate = 63410;
constexpr UINT IDC_NARROW = 100, IDC_COMBO = 101;

TEST(EditTextStart, ProgramTextShowsFromItsStart) {
    RegisterDialogTemplate(
        {.id = kTemplate,
         .style = WS_POPUP,
         .cx = 200,
         .cy = 80,
         .units = DialogUnits::Pixels,
         .controls = {
             {IDC_NARROW, CtlClass::Edit, "", 10, 10, 30, 22, WS_VISIBLE},
             {IDC_COMBO, CtlClass::ComboBox, "", 10, 40, 40, 100, WS_VISIBLE | CBS_DROPDOWN},
         }});
    CDialog dlg(kTemplate);
    ASSERT_TRUE(dlg.Create(kTemplate));
    auto* edit = qobject_cast<QLineEdit*>(uitest::widgetOf(dlg.GetDlgItem(IDC_NARROW)));
    ASSERT_NE(edit, nullptr);
    dlg.GetDlgItem(IDC_NARROW)->SetWindowText("A text much wider than the field");
    EXPECT_EQ(edit->cursorPosition(), 0);

    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_COMBO));
    auto* box = qobject_cast<QComboBox*>(uitest::widgetOf(combo));
    ASSERT_TRUE(box && box->lineEdit());
    combo->AddString("A long first item");
    combo->AddString("A long second item");
    combo->SetCurSel(1);
    EXPECT_EQ(box->lineEdit()->text(), "A long second item");
    EXPECT_EQ(box->lineEdit()->cursorPosition(), 0);
    combo->SetWindowText("Typed by the program");
    EXPECT_EQ(box->lineEdit()->cursorPosition(), 0);
}

}  // namespace
