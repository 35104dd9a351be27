// Helpers of the control tests: a host dialog that records what its controls tell it, drawn
// skins for buttons and faders, and ways to click, type and read pixels headless.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/CBitmapSlider.h"
#include "controls/CMsgHook.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/private/QtConvert.h"
#include "platform/res/DialogTemplate.h"
#include "platform/res/SkinTable.h"
#include "platform/win/CComboBox.h"
#include "platform/win/CDialog.h"
#include "platform/win/private/RenderWindow.h"
#include "platform/win/private/WndPeer.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace ctltest {

// Skin ids of the tests: every face its own colour, so a pixel tells which one shows.
constexpr UINT IDB_NORMAL = 61001, IDB_HOVER = 61002, IDB_PRESSED = 61003, IDB_CHK_NORMAL = 61004,
               IDB_CHK_HOVER = 61005, IDB_CHK_PRESSED = 61006, IDB_DISABLED = 61007,
               IDB_CHK_DISABLED = 61008;
constexpr UINT IDB_CHANNEL = 61010, IDB_CHANNEL_ACTIVE = 61011, IDB_THUMB = 61012,
               IDB_THUMB_ACTIVE = 61013, IDB_HCHANNEL = 61014, IDB_HTHUMB = 61015;
constexpr int kFaceW = 80, kFaceH = 32;

inline void registerSkins() {
    static const SkinSpec skins[] = {
        {IDB_NORMAL, kFaceW, kFaceH, SkinKind::Button, "", RGB(40, 80, 160), RGB(255, 255, 255)},
        {IDB_HOVER, kFaceW, kFaceH, SkinKind::ButtonHover, "", RGB(60, 140, 220),
         RGB(255, 255, 255)},
        {IDB_PRESSED, kFaceW, kFaceH, SkinKind::ButtonPressed, "", RGB(200, 90, 20),
         RGB(255, 255, 255)},
        {IDB_CHK_NORMAL, kFaceW, kFaceH, SkinKind::ButtonChecked, "", RGB(20, 150, 60),
         RGB(255, 255, 255)},
        {IDB_CHK_HOVER, kFaceW, kFaceH, SkinKind::ButtonHover, "", RGB(90, 200, 110),
         RGB(255, 255, 255)},
        {IDB_CHK_PRESSED, kFaceW, kFaceH, SkinKind::ButtonPressed, "", RGB(150, 40, 150),
         RGB(255, 255, 255)},
        {IDB_DISABLED, kFaceW, kFaceH, SkinKind::ButtonDisabled, "", RGB(150, 150, 150),
         RGB(90, 90, 90)},
        {IDB_CHK_DISABLED, kFaceW, kFaceH, SkinKind::ButtonDisabled, "", RGB(110, 130, 110),
         RGB(60, 60, 60)},
        {IDB_CHANNEL, 40, 220, SkinKind::SliderChannel, "", RGB(50, 50, 60), RGB(200, 200, 200)},
        {IDB_CHANNEL_ACTIVE, 40, 220, SkinKind::SliderChannel, "", RGB(30, 120, 200),
         RGB(200, 200, 200)},
        {IDB_THUMB, 30, 20, SkinKind::SliderThumb, "", RGB(220, 220, 220), RGB(60, 60, 60)},
        {IDB_THUMB_ACTIVE, 30, 20, SkinKind::SliderThumbActive, "", RGB(250, 200, 60),
         RGB(60, 60, 60)},
        {IDB_HCHANNEL, 200, 20, SkinKind::SliderChannel, "", RGB(50, 50, 60), RGB(200, 200, 200)},
        {IDB_HTHUMB, 12, 20, SkinKind::SliderThumb, "", RGB(220, 220, 220), RGB(60, 60, 60)},
    };
    RegisterSkinTable(skins);
}

using uitest::pump;
using uitest::pumpUntil;
using uitest::showAndActivate;
using uitest::widgetOf;

inline QPoint centre(CWnd* w) {
    return widgetOf(w)->rect().center();
}

inline void press(CWnd* w, QPoint at) {
    QTest::mousePress(widgetOf(w), Qt::LeftButton, {}, at);
}
inline void release(CWnd* w, QPoint at) {
    QTest::mouseRelease(widgetOf(w), Qt::LeftButton, {}, at);
}
inline void move(CWnd* w, QPoint at) {
    QTest::mouseMove(widgetOf(w), at);
}
inline void click(CWnd* w, QPoint at = QPoint(-1, -1)) {
    QTest::mouseClick(widgetOf(w), Qt::LeftButton, {}, at.x() < 0 ? centre(w) : at);
}
inline void doubleClick(CWnd* w, QPoint at) {
    QTest::mouseDClick(widgetOf(w), Qt::LeftButton, {}, at);
}
inline void key(CWnd* w, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(widgetOf(w), k, mods);
}
inline void type(CWnd* w, const char* text) {
    QTest::keyClicks(widgetOf(w), QString::fromUtf8(text));
}

inline COLORREF pixel(const QImage& img, int x, int y) {
    return qtconv::fromQColor(img.pixelColor(x, y));
}

// Runs a dialog modally; `act` runs inside its loop once the window is up. A dialog that
// `act` did not end is ended with -2 after a generous deadline, so a failing test cannot hang;
// with endAfterAct it is ended with -3 as soon as `act` returns (one that ended in `act` has
// left its loop by then and keeps its own result).
inline INT_PTR runModal(CDialog& dlg, const std::function<void()>& act, bool endAfterAct = false) {
    auto open = std::make_shared<bool>(true);
    QTimer::singleShot(0, [&dlg, open, act, endAfterAct] {
        if (!*open) return;
        act();
        if (!endAfterAct) return;
        QTimer::singleShot(0, [&dlg, open] {
            if (*open && dlg.GetSafeHwnd()) dlg.EndDialog(-3);
        });
    });
    QTimer::singleShot(60000, [&dlg, open] {
        if (*open && dlg.GetSafeHwnd()) dlg.EndDialog(-2);
    });
    const INT_PTR result = dlg.DoModal();
    *open = false;
    return result;
}

// A pixel of a resource bitmap.
inline COLORREF bitmapPixel(UINT id, int x, int y) {
    CBitmap b;
    if (!b.LoadBitmap(id)) return CLR_NONE_SET;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&b);
    const COLORREF c = dc.GetPixel(x, y);
    dc.SelectObject(old);
    return c;
}

// A combo box's list opened by the program (ShowDropDown) and read back: where it lies on the
// screen, how many rows it shows, whether it scrolls, and a picture of `window` with the list
// over it (and the box's own window over that, when it is another one, such as a dialog over
// its owner). The list is closed again.
struct OpenComboList {
    QRect box;    // the closed box, global
    QRect popup;  // the open list, global
    QRect avail;  // the available part of the box's screen
    int rowHeight = 0;
    int shownRows = 0;  // whole rows in the list's viewport
    bool scrollBar = false;
    QImage picture;
};

inline OpenComboList openComboList(CComboBox* combo, CWnd* window, CWnd* boxWindow = nullptr) {
    OpenComboList out;
    auto* box = qobject_cast<QComboBox*>(widgetOf(combo));
    if (!box) return out;
    combo->ShowDropDown(TRUE);
    QAbstractItemView* view = box->view();
    // Where the list went, against where the box was then (a window manager may still move the
    // window afterwards).
    out.box = QRect(box->mapToGlobal(QPoint(0, 0)), box->size());
    out.popup = view->window()->geometry();
    if (!pumpUntil([&] { return view->isVisible(); })) return out;
    pump();
    const QScreen* screen = QGuiApplication::screenAt(out.box.center());
    out.avail = (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();
    out.rowHeight = view->visualRect(box->model()->index(0, 0)).height();
    out.shownRows = out.rowHeight > 0 ? view->viewport()->height() / out.rowHeight : 0;
    out.scrollBar = view->verticalScrollBar()->isVisible();
    out.picture = renderWindowImage(window);
    QPainter paint(&out.picture);
    QWidget* base = widgetOf(window);
    if (boxWindow && boxWindow != window)
        paint.drawImage(base->mapFromGlobal(widgetOf(boxWindow)->mapToGlobal(QPoint(0, 0))),
                        renderWindowImage(boxWindow));
    paint.drawPixmap(base->mapFromGlobal(out.popup.topLeft()), view->window()->grab());
    paint.end();
    box->hidePopup();
    pump();
    return out;
}

// The template height of a control (box and list, for a combo box), in the template's units.
inline int templateHeight(UINT templateId, UINT controlId) {
    if (const DialogTemplate* t = FindDialogTemplate(templateId))
        for (const DialogControl& c : t->controls)
            if (c.id == controlId) return c.cy;
    return 0;
}

// What a host dialog was told, in order: "C<id>:<code>" for WM_COMMAND, "N<id>:<code>" for
// WM_NOTIFY (focus notices of edits left out), "M<id>=<pos>" / "D<id>=<pos>" for the slider's
// moving / moved posts, "E<flag>" for a WM_LISTEX_END_EDIT, "OK" and "CANCEL" for the dialog's
// buttons.
class HostDlg : public CDialog {
public:
    explicit HostDlg(UINT templateId) : CDialog(templateId) {}

    std::vector<std::string> log;
    std::string joined() const {
        std::string s;
        for (const auto& e : log) s += (s.empty() ? "" : " ") + e;
        return s;
    }
    int count(const std::string& prefix) const {
        int n = 0;
        for (const auto& e : log) n += e.rfind(prefix, 0) == 0;
        return n;
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // Focus notices of the standard edits are not what these tests look at.
        const WORD code = HIWORD(wParam);
        const bool focusNotice = code == EN_SETFOCUS || code == EN_KILLFOCUS;
        if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL && !focusNotice)
            log.push_back("C" + std::to_string(LOWORD(wParam)) + ":" +
                          std::to_string(HIWORD(wParam)));
        return CDialog::OnCommand(wParam, lParam);
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (hdr && hdr->code != NM_CUSTOMDRAW)
            log.push_back("N" + std::to_string(wParam) + ":" +
                          std::to_string(static_cast<int>(hdr->code)));
        return CDialog::OnNotify(wParam, lParam, result);
    }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_SLIDER_MOVING)
            log.push_back("M" + std::to_string(wParam) + "=" + std::to_string(lParam));
        if (msg == WM_SLIDER_MOVED)
            log.push_back("D" + std::to_string(wParam) + "=" + std::to_string(lParam));
        return CDialog::WindowProc(msg, wParam, lParam);
    }
    void OnOK() override { log.push_back("OK"); }
    void OnCancel() override { log.push_back("CANCEL"); }
};

}  // namespace ctltest
