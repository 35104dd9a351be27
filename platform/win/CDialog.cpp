/*
 * Builds dialogs from templates, runs them modally or modelessly, and moves data between controls
 * and members. Creation measures the template font first, because positions in dialog units depend
 * on it, then makes the window and its controls, and sends WM_INITDIALOG last. DoModal then spins
 * a local event loop that EndDialog stops through m_loop; the result waits in m_result until the
 * window is destroyed. Keys and clicks both arrive as WM_COMMAND, which leads to OnOK or OnCancel.
 * The exchange functions work in either direction, chosen by the flag UpdateData passes on.
 */
#include "platform/win/CDialog.h"

#include <QEventLoop>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "platform/gdi/CDC.h"
#include "platform/gdi/private/GdiData.h"
#include "platform/gdi/private/QtConvert.h"
#include "platform/res/DialogTemplate.h"
#include "platform/win/CButton.h"
#include "platform/win/CDataExchange.h"
#include "platform/win/CDialogEx.h"
#include "platform/win/CWinApp.h"
#include "platform/win/private/ControlWidgets.h"

namespace {

int mulDiv(int a, int b, int c) {
    const long long p = static_cast<long long>(a) * b;
    return static_cast<int>(p >= 0 ? (p + c / 2) / c : (p - c / 2) / c);
}

// Every control a dialog reaches by Tab, in template order, also inside child pages.
void collectTabStops(QWidget* parent, std::vector<WndPeer*>& out) {
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        WndPeer* p = w ? peerOf(w) : nullptr;
        if (!p || p->widget != w || p->destroyed || w->isWindow() || w->isHidden()) continue;
        // A page is not a stop itself; its controls are listed at the page's own place in the
        // order. A plain window with WS_TABSTOP is treated as a control instead.
        if (p->kind == WndKind::Dialog ||
            (p->kind == WndKind::Window && !(p->style & WS_TABSTOP))) {
            collectTabStops(w, out);
            continue;
        }
        if ((p->style & WS_TABSTOP) && p->ownEnabled && w->isEnabled()) out.push_back(p);
    }
}

// A control anywhere in the dialog (pages included) by id.
CWnd* findControl(QWidget* parent, UINT id) {
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        WndPeer* p = w ? peerOf(w) : nullptr;
        if (!p || p->widget != w || p->destroyed || w->isWindow()) continue;
        // Depth first, and the first match wins. A child dialog is searched but never returned for
        // its own id. Hidden controls are found too, unlike in collectTabStops.
        if (p->id == id && p->kind != WndKind::Dialog) return p->owner;
        if (p->kind == WndKind::Dialog || p->kind == WndKind::Window)
            if (CWnd* c = findControl(w, id)) return c;
    }
    return nullptr;
}

// Base units of a template font, as the dialog manager measures them. Measured once per face
// and size: a program's dialogs share a font or two, and each measure lays the alphabet out.
// The height is the font's cell with its ascent and descent each rounded up, as the desktop's
// rasteriser gives it: rounded to the nearest pixel, the cell of a small font comes out smaller
// than its glyphs (Arial 8 points: 12 pixels for 12.3), and a template laid out in its units
// loses a pixel every few units.
QSize baseUnitsOf(const char* face, int points, const QFont& font) {
    static std::map<std::pair<std::string, int>, QSize> measured;
    // The font is not part of the key, so callers must pass the font that belongs to this face and
    // size.
    const auto key = std::make_pair(std::string(face ? face : ""), points);
    if (const auto it = measured.find(key); it != measured.end()) return it->second;
    QFontMetrics fm(font);
    const QFontMetricsF exact(font);
    const int letters = fm.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const int cell = static_cast<int>(std::ceil(exact.ascent()) + std::ceil(exact.descent()));
    // The sum covers 52 letters, so dividing by 26 gives twice the average; adding 1 and halving
    // rounds it. A sum of 338 pixels gives 13, then 7.
    const QSize base((letters / 26 + 1) / 2, cell);
    measured.emplace(key, base);
    return base;
}

}  // namespace

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() {
    if (m_loop) m_loop->exit();
    // The derived part of the object is already gone here, so virtual handlers called during this
    // step are CDialog's own.
    if (peer()) DestroyWindow();
}

CWnd* CDialog::modalOwner() const {
    CWnd* owner = m_pParentWnd ? m_pParentWnd->GetTopLevelParent() : nullptr;
    // Without a parent, a modal dialog belongs to the modal window it was opened from (the
    // camera window's connection dialog to the camera window, not to the main window under it):
    // it is placed over that window, kept above it, and that window is the one disabled.
    if (!owner) owner = m_modal ? currentModalOwner() : AfxGetMainWnd();
    // A dialog cannot own itself, and an owner without a window can neither be placed over nor
    // disabled.
    if (owner == this || (owner && !owner->peer())) owner = nullptr;
    return owner;
}

// Fails when the template is unknown, when this object already has a window, or when a child
// template has no parent with a window. These checks come before any state changes.
BOOL CDialog::createFromTemplate(UINT templateId, CWnd* parent, bool modal) {
    const DialogTemplate* t = FindDialogTemplate(templateId);
    if (!t || peer()) return FALSE;
    const bool child = t->style & WS_CHILD;
    if (child && !(parent && parent->peer())) return FALSE;
    m_modal = modal;
    // Cleared so that the object can be run again after an earlier end. The result stays -1 if the
    // dialog goes away without EndDialog.
    m_ended = false;
    m_result = -1;
    m_nIDTemplate = templateId;

    // The font and base units must be ready before px is used, since MapDialogRect scales by them.
    m_font.DeleteObject();
    m_font.CreatePointFont(t->fontPoints * 10, t->fontFace);
    const QSize base = baseUnitsOf(t->fontFace, t->fontPoints, m_font.data()->font());
    m_baseX = base.width();
    m_baseY = base.height();
    const bool dlu = t->units == DialogUnits::Dlu;
    // Maps the edges, not the sizes, so controls that touch in the template still touch in pixels.
    // With a base width of 6, x 3 and cx 3 give the edges 5 and 9, a width of 4, although 3 units
    // alone would map to 5.
    auto px = [&](int x, int y, int cx, int cy) {
        CRect r(x, y, x + cx, y + cy);
        if (dlu) MapDialogRect(&r);
        return r;
    };

    QWidget* parentWidget = nullptr;
    CRect client = px(t->x, t->y, t->cx, t->cy);
    WindowSpec desc;
    desc.kind = WndKind::Dialog;
    desc.style = t->style;
    desc.exStyle = t->exStyle;
    desc.text = qtconv::toQ(t->caption);
    if (child) {
        parentWidget = parent->peer()->widget;
        desc.geometry = qtconv::toQRect(client);
    } else {
        CWnd* owner = parent ? parent->GetTopLevelParent() : modalOwner();
        if (owner && owner->peer()) parentWidget = owner->peer()->widget;
        // The template gives the client size, so a top-level window is enlarged by its frame.
        const QMargins f = topLevelFrame(t->style);
        desc.geometry = QRect(client.left, client.top, client.Width() + f.left() + f.right(),
                              client.Height() + f.top() + f.bottom());
    }
    WndPeer* p = createWindow(desc, parentWidget);
    attachPeer(p);
    SetFont(&m_font, FALSE);

    std::vector<WndPeer*> created;
    for (const DialogControl& c : t->controls) {
        WindowSpec cs;
        cs.kind = kindFor(c.cls);
        cs.style = c.style | WS_CHILD;
        cs.exStyle = c.exStyle;
        cs.id = c.id;
        cs.text = qtconv::toQ(c.text);
        cs.image = c.image;
        CRect r = px(c.x, c.y, c.cx, c.cy);
        if (c.cls == CtlClass::ComboBox) {
            // The template height includes the open list; the box itself is one line high.
            r.bottom = r.top + QFontMetrics(m_font.data()->font()).height() + 8;
        }
        cs.geometry = qtconv::toQRect(r);
        WndPeer* cp = createWindow(cs, p->widget);
        // Each control gets a standard object at once, so the controls already have one when
        // WM_INITDIALOG is sent.
        cp->defaultOwner = makeStandardObject(cs.kind);
        cp->defaultOwner->attachPeer(cp);
        if (auto* combo = dynamic_cast<ComboWidget*>(cp->widget))
            combo->setDroppedHeight(px(c.x, c.y, c.cx, c.cy).Height());
        // The first default button in template order becomes the target of Enter; later ones are
        // ignored.
        if (c.cls == CtlClass::Button && (c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && !m_defId)
            m_defId = c.id;
        // The buddy is the control listed just before the spin, so template order matters here. A
        // spin listed first gets none.
        if (c.cls == CtlClass::Spin && (c.style & UDS_AUTOBUDDY) && !created.empty())
            setSpinBuddy(cp, created.back());
        created.push_back(cp);
    }

    if (!child) {
        // Placed over the owner first; a dialog that moves itself in OnInitDialog keeps that.
        if (parentWidget || (t->style & DS_CENTER) || (t->x == 0 && t->y == 0))
            CenterWindow(parentWidget ? wndOf(parentWidget) : nullptr);
    }
    // OnInitDialog may destroy the window. The guard turns null when the widget is deleted, and p
    // must not be used after that.
    QPointer<QWidget> guard = p->widget;
    const LRESULT focusFirst = SendMessage(WM_INITDIALOG, 0, 0);
    if (!guard || !peer()) return FALSE;
    // A nonzero answer asks for focus on the first tab stop; an OnInitDialog that sets the focus
    // itself returns FALSE to keep it.
    if (focusFirst) {
        std::vector<WndPeer*> stops;
        collectTabStops(p->widget, stops);
        if (!stops.empty()) stops.front()->widget->setFocus(Qt::TabFocusReason);
    }
    // A modal dialog is not shown here: DoModal shows it after disabling the owner.
    if (!modal && (t->style & WS_VISIBLE)) p->widget->show();
    return TRUE;
}

INT_PTR CDialog::DoModal() {
    if (!createFromTemplate(m_nIDTemplate, m_pParentWnd, true)) return -1;
    CWnd* owner = modalOwner();
    // Remembers whether this call disabled the owner. One that an outer dialog had already
    // disabled stays disabled afterwards.
    const bool reenable = owner && owner->IsWindowEnabled();
    if (reenable) owner->EnableWindow(FALSE);
    // OnInitDialog may already have called EndDialog. Then the dialog is never shown and its
    // result is returned directly.
    if (!m_ended && peer()) {
        QWidget* w = peer()->widget;
        // Set before show, because Qt ignores a change of modality on a visible window.
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
        w->activateWindow();
        QEventLoop loop;
        // The loop lives on this stack frame, so m_loop is valid only while exec runs and is
        // cleared right after.
        m_loop = &loop;
        loop.exec();
        m_loop = nullptr;
    }
    // The owner is enabled before the dialog is destroyed, so that it can take the activation
    // back. Its window may have gone while the loop ran, hence the second test.
    if (reenable && owner->peer()) owner->EnableWindow(TRUE);
    DestroyWindow();
    return m_result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    if (parent) m_pParentWnd = parent;
    // Only the argument is passed on. With a null parent, a child template fails even if the
    // constructor was given one, while a top-level dialog finds that one through modalOwner.
    return createFromTemplate(templateId, parent, false);
}

// Never destroys the window. A running loop is stopped and DoModal cleans up; before the loop
// starts, m_ended alone makes DoModal skip it; a modeless dialog is hidden and keeps its window
// until someone destroys it.
void CDialog::EndDialog(int result) {
    m_result = result;
    m_ended = true;
    if (m_loop)
        m_loop->exit();
    else if (!m_modal)
        ShowWindow(SW_HIDE);
}

BOOL CDialog::OnInitDialog() {
    // This first exchange also runs any DDX_Control calls, so an override should call the base
    // before it uses bound controls.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // The controls are read while they still exist, so the members are up to date when DoModal
    // returns.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

// Horizontal units are quarters of the base width and vertical units are eighths of the base
// height. With a base of 6 by 13, (4, 8, 40, 16) becomes (6, 13, 60, 26).
void CDialog::MapDialogRect(LPRECT r) const {
    if (!r) return;
    r->left = mulDiv(r->left, m_baseX, 4);
    r->right = mulDiv(r->right, m_baseX, 4);
    r->top = mulDiv(r->top, m_baseY, 8);
    r->bottom = mulDiv(r->bottom, m_baseY, 8);
}

void CDialog::GotoDlgCtrl(CWnd* control) {
    if (!control || !control->peer()) return;
    control->SetFocus();
    if (control->peer()->kind == WndKind::Edit) {
        // Applies to edits backed by a QLineEdit; typing then replaces the old text.
        if (auto* e = qobject_cast<QLineEdit*>(control->peer()->widget)) e->selectAll();
    }
}

void CDialog::NextDlgCtrl() {
    if (!peer()) return;
    std::vector<WndPeer*> stops;
    collectTabStops(peer()->widget, stops);
    if (stops.empty()) return;
    CWnd* focus = GetFocus();
    size_t i = 0;
    while (i < stops.size() && stops[i]->owner != focus) ++i;
    // Wraps from the last stop to the first: of three stops, index 2 leads to 0. If the focus is
    // on none of them, the first is taken.
    GotoDlgCtrl(stops[i >= stops.size() ? 0 : (i + 1) % stops.size()]->owner);
}

void CDialog::PrevDlgCtrl() {
    if (!peer()) return;
    std::vector<WndPeer*> stops;
    collectTabStops(peer()->widget, stops);
    if (stops.empty()) return;
    CWnd* focus = GetFocus();
    size_t i = 0;
    while (i < stops.size() && stops[i]->owner != focus) ++i;
    // The mirror of NextDlgCtrl: from the first stop, or from none, it goes to the last.
    GotoDlgCtrl(stops[i >= stops.size() || i == 0 ? stops.size() - 1 : i - 1]->owner);
}

// TRUE means the key was used up here and must not reach the control.
BOOL CDialog::PreTranslateMessage(MSG* msg) {
    if (!peer() || !msg || msg->message != WM_KEYDOWN) return FALSE;
    if (GetStyle() & WS_CHILD) return FALSE;  // the top-level dialog handles the keys
    const UINT key = static_cast<UINT>(msg->wParam);
    if (key != VK_TAB && key != VK_RETURN && key != VK_ESCAPE) return FALSE;
    CWnd* focus = CWnd::FromHandle(msg->hwnd);
    // The focused control is asked first, so one that needs these keys itself can keep them.
    const UINT code = focus ? static_cast<UINT>(focus->SendMessage(WM_GETDLGCODE, key,
                                                                   reinterpret_cast<LPARAM>(msg)))
                            : 0;
    if (code & DLGC_WANTALLKEYS) return FALSE;
    if (key == VK_TAB) {
        // Tab with Ctrl or Alt held is not navigation and is passed on.
        if ((code & DLGC_WANTTAB) || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0)
            return FALSE;
        if (GetKeyState(VK_SHIFT) < 0)
            PrevDlgCtrl();
        else
            NextDlgCtrl();
        return TRUE;
    }
    UINT id = IDCANCEL;
    if (key == VK_RETURN) {
        // Enter on a focused push button presses that button; elsewhere it goes to the template's
        // default button, or to IDOK when there is none.
        if (focus && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
            id = static_cast<UINT>(focus->GetDlgCtrlID());
        else
            id = m_defId ? m_defId : IDOK;
    }
    CWnd* button = findControl(peer()->widget, id);
    // A disabled button swallows its key. When no such button exists the command is still sent, so
    // Escape cancels a dialog without a Cancel button.
    if (button && !button->IsWindowEnabled()) return TRUE;
    SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED),
                reinterpret_cast<LPARAM>(button ? button->m_hWnd : nullptr));
    return TRUE;
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM) {
    // The high word is the notification code; other codes from controls with these ids must not
    // close the dialog.
    if (HIWORD(wParam) != BN_CLICKED) return FALSE;
    if (LOWORD(wParam) == IDOK) {
        OnOK();
        return TRUE;
    }
    if (LOWORD(wParam) == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

BOOL CDialog::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_INITDIALOG) {
        const BOOL r = OnInitDialog();
        // This value travels back through SendMessage to createFromTemplate, which uses it to
        // decide on the initial focus.
        if (result) *result = r;
        return TRUE;
    }
    if (msg == WM_DESTROY && m_loop) m_loop->exit();  // destroyed while modal: the loop ends
    return CWnd::OnWndMsg(msg, wParam, lParam, result);
}

// ---- CDialogEx ----

void CDialogEx::SetBackgroundColor(COLORREF colour, BOOL repaint) {
    m_colour = colour;
    // The old brush is released before a new one is made; CLR_NONE_SET leaves none, and painting
    // falls back to CDialog.
    m_background.DeleteObject();
    if (colour != CLR_NONE_SET) m_background.CreateSolidBrush(colour);
    if (repaint) Invalidate();
}

BOOL CDialogEx::OnEraseBkgnd(CDC* dc) {
    if (m_colour == CLR_NONE_SET || !dc) return CDialog::OnEraseBkgnd(dc);
    CRect r;
    GetClientRect(&r);
    dc->FillSolidRect(&r, m_colour);
    return TRUE;
}

HBRUSH CDialogEx::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    if (m_colour != CLR_NONE_SET &&
        (ctlColor == CTLCOLOR_STATIC || ctlColor == CTLCOLOR_BTN || ctlColor == CTLCOLOR_DLG)) {
        if (dc) {
            // Text is drawn without its own background, so the brush colour shows behind it. Edits
            // and list boxes are not covered by the test above and keep the base colours.
            dc->SetBkMode(TRANSPARENT);
            dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        }
        return m_background;
    }
    return CDialog::OnCtlColor(dc, wnd, ctlColor);
}

// ---- data exchange ----

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    // A control that already has a window is left alone, which makes repeated UpdateData calls
    // harmless in both directions.
    if (!dx || !dx->m_pDlgWnd || control.m_hWnd) return;
    control.SubclassDlgItem(static_cast<UINT>(id), dx->m_pDlgWnd);
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
    if (!dx || !dx->m_pDlgWnd) return;
    if (dx->m_bSaveAndValidate)
        dx->m_pDlgWnd->GetDlgItemText(id, value);
    else
        dx->m_pDlgWnd->SetDlgItemText(id, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
    if (!dx || !dx->m_pDlgWnd) return;
    if (dx->m_bSaveAndValidate) {
        BOOL ok = FALSE;
        const int v = static_cast<int>(dx->m_pDlgWnd->GetDlgItemInt(id, &ok, TRUE));
        if (ok) value = v;
    } else {
        // The cast keeps the bits and TRUE marks the value as signed, so -5 is shown as -5.
        dx->m_pDlgWnd->SetDlgItemInt(id, static_cast<UINT>(value), TRUE);
    }
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
    if (!dx || !dx->m_pDlgWnd) return;
    if (dx->m_bSaveAndValidate)
        value = static_cast<int>(dx->m_pDlgWnd->IsDlgButtonChecked(id));
    else
        dx->m_pDlgWnd->CheckDlgButton(id, static_cast<UINT>(value));
}

void DDX_Radio(CDataExchange* dx, int firstId, int& value) {
    if (!dx || !dx->m_pDlgWnd) return;
    CWnd* w = dx->m_pDlgWnd->GetDlgItem(firstId);
    // Reset only when saving, so a group with nothing checked reports -1; when loading, value is
    // the input.
    if (dx->m_bSaveAndValidate) value = -1;
    for (int index = 0; w; ++index) {
        auto* b = dynamic_cast<CButton*>(w);
        if (b) {
            if (dx->m_bSaveAndValidate) {
                // The first checked button wins, should more than one be checked.
                if (b->GetCheck() == BST_CHECKED && value < 0) value = index;
            } else {
                // Every button in the group is written, so a value of -1 clears them all.
                b->SetCheck(index == value ? BST_CHECKED : BST_UNCHECKED);
            }
        }
        w = w->GetWindow(GW_HWNDNEXT);
        // Tested on the next control only, so the WS_GROUP style of the first button does not end
        // the walk.
        if (w && (w->GetStyle() & WS_GROUP)) break;
    }
}
