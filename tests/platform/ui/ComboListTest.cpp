// The open list of a combo box from a template: as tall as the template leaves below the box
// (never taller), on the screen the box is on, upward when there is no room below, and with a
// vertical scroll bar when the items need more rows than it shows.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <string>

#include "UiTestSupport.h"
#include "platform/res/DialogTemplate.h"
#include "platform/win/CComboBox.h"
#include "platform/win/CDialog.h"

namespace {

constexpr UINT kListTemplate = 59380;
constexpr UINT IDC_LIST = 1;

// A dialog with one drop-down list whose template is `templateHeight` high.
void registerListTemplate(UINT id, int templateHeight) {
    RegisterDialogTemplate({.id = id,
                            .caption = "list",
                            .style = WS_POPUP,
                            .cx = 200,
                            .cy = 60,
                            .units = DialogUnits::Pixels,
                            .controls = {
                                {IDC_LIST, CtlClass::ComboBox, "", 10, 10, 120, templateHeight,
                                 WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
                            }});
}

struct OpenList {
    QRect box;    // the closed box, global
    QRect popup;  // the open list's window, global
    QRect avail;  // the available part of the box's screen
    int rowHeight = 0;
    int shownRows = 0;  // rows the list's viewport holds whole
    bool scrollBar = false;
};

// Opens the list of a box whose template is `templateHeight` high, with `items` items, in a
// dialog whose top-left is at `at` on the screen; reads back where the list went.
OpenList openList(int templateHeight, int items, QPoint at) {
    registerListTemplate(kListTemplate, templateHeight);
    CDialog dlg;
    OpenList out;
    if (!dlg.Create(kListTemplate)) return out;
    dlg.MoveWindow(at.x(), at.y(), 200, 60);
    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_LIST));
    for (int i = 1; i <= items; ++i) combo->AddString(std::to_string(i).c_str());
    combo->SetCurSel(0);
    uitest::showAndActivate(&dlg);
    auto* box = qobject_cast<QComboBox*>(uitest::widgetOf(combo));
    combo->ShowDropDown(TRUE);
    QAbstractItemView* view = box->view();
    // Where the list went, against where the box was then (a window manager may still move the
    // window afterwards).
    out.box = QRect(box->mapToGlobal(QPoint(0, 0)), box->size());
    out.popup = view->window()->geometry();
    uitest::pumpUntil([&] { return view->isVisible(); });
    uitest::pump();
    const QScreen* screen = QGuiApplication::screenAt(out.box.center());
    out.avail = (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();
    out.rowHeight = view->visualRect(box->model()->index(0, 0)).height();
    out.shownRows = out.rowHeight > 0 ? view->viewport()->height() / out.rowHeight : 0;
    out.scrollBar = view->verticalScrollBar()->isVisible();
    combo->ShowDropDown(FALSE);
    uitest::pump();
    dlg.DestroyWindow();
    return out;
}

TEST(ComboLists, TheOpenListFitsTheTemplateAndTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_GT(screen.height(), 300);
    struct Case {
        const char* name;
        int templateHeight;  // box and list
        int items;
        int fromBottom;  // dialog (60 high) top above the screen's bottom; 0: near the top
        bool upward;
        bool scrolls;
    };
    const Case cases[] = {
        {"tall list, many items", 200, 100, 0, false, true},
        {"few items", 200, 3, 0, false, false},
        {"no room below", 200, 100, 80, true, true},
        {"list taller than the screen", 4000, 255, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint at(screen.left() + 40,
                        c.fromBottom ? screen.bottom() - c.fromBottom : screen.top() + 20);
        const OpenList l = openList(c.templateHeight, c.items, at);
        ASSERT_FALSE(l.popup.isEmpty());
        ASSERT_GT(l.rowHeight, 0);
        // On the screen, whole.
        EXPECT_TRUE(l.avail.contains(l.popup)) << l.popup.top() << ".." << l.popup.bottom();
        EXPECT_LE(l.popup.height(), l.avail.height());
        // Never taller than the template leaves below the box.
        EXPECT_LE(l.popup.height(), c.templateHeight - l.box.height());
        // Next to the box, below it unless there is no room there.
        if (c.upward)
            EXPECT_EQ(l.popup.bottom(), l.box.top() - 1);
        else
            EXPECT_EQ(l.popup.top(), l.box.bottom() + 1);
        // A list with more items than rows scrolls; one that holds them all does not.
        EXPECT_EQ(l.scrollBar, c.scrolls);
        if (c.scrolls)
            EXPECT_LT(l.shownRows, c.items);
        else
            EXPECT_GE(l.shownRows, c.items);
        EXPECT_GE(l.shownRows, std::min(c.items, 3));
    }
}

// Each open shows the current item, also far down a long list.
TEST(ComboLists, TheOpenListShowsTheCurrentItem) {
    registerListTemplate(kListTemplate + 1, 200);
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(kListTemplate + 1));
    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_LIST));
    for (int i = 1; i <= 255; ++i) combo->AddString(std::to_string(i).c_str());
    combo->SetCurSel(200);
    uitest::showAndActivate(&dlg);
    auto* box = qobject_cast<QComboBox*>(uitest::widgetOf(combo));
    combo->ShowDropDown(TRUE);
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(uitest::pumpUntil([&] { return view->isVisible(); }));
    uitest::pump();
    const QRect row = view->visualRect(box->model()->index(200, 0));
    EXPECT_TRUE(view->viewport()->rect().contains(row));
    combo->ShowDropDown(FALSE);
    uitest::pump();
    dlg.DestroyWindow();
}

}  // namespace
