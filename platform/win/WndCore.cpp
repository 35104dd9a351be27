// Peers and message dispatch: how Qt events, sent messages and posts reach a window.
#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <array>
#include <unordered_map>

#include "platform/gdi/CDC.h"
#include "platform/gdi/private/DcPrivate.h"
#include "platform/gdi/private/QtConvert.h"
#include "platform/win/CMenu.h"
#include "platform/win/CWinApp.h"
#include "platform/win/MessageHook.h"
#include "platform/win/private/ControlWidgets.h"
#include "platform/win/private/WndBridge.h"

// Receives the result and arguments of a finished WindowProc call; dispatchWithDefault calls it
// after the window has handled the message.
void runCallWndRetHooks(const CWPRETSTRUCT& info);

namespace {

// Each bridge widget's peer, until the widget is gone. A table rather than a dynamic property:
// the lookup runs for every event and paint, and a property is found by name.
std::unordered_map<const QWidget*, WndPeer*>& peerTable() {
    // Created on first use, so a lookup does not depend on the order in which static objects are
    // initialised.
    static std::unordered_map<const QWidget*, WndPeer*> table;
    return table;
}

// The message id that asks a window to repaint (RequestRepaint from any thread).
UINT repaintMessage() {
    // Registered once per process; OnPostedMessage compares against the same id that
    // RequestRepaint posts.
    static const UINT id = RegisterWindowMessage("ZqRequestRepaint");
    return id;
}

// Set while a window handles WM_SETCURSOR, so that SetCursor changes that window and not whichever
// one lies under the pointer.
WndPeer* g_cursorTarget = nullptr;
WndPeer* g_mouseTarget = nullptr;  // the window whose mouse message is being handled
// The handle last passed to SetCursor, kept once for the whole program so the next call can return
// it.
HCURSOR g_currentCursor = nullptr;
// Indexed by virtual key code. keyEvent writes it and GetKeyState reads it.
std::array<bool, 256> g_keyDown{};

// Translates a Qt key into a virtual key code, 0 if there is none. Digits depend on where they
// were typed: 5 on the keypad gives VK_NUMPAD0 + 5, 5 in the main row gives '5'.
UINT vkFromQt(const QKeyEvent* e) {
    const int k = e->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return (e->modifiers() & Qt::KeypadModifier) ? VK_NUMPAD0 + (k - Qt::Key_0)
                                                     : '0' + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return VK_F1 + (k - Qt::Key_F1);
    switch (k) {
        case Qt::Key_Backspace:
            return VK_BACK;
        case Qt::Key_Tab:
        // Qt reports Shift+Tab as a key of its own; programs expect VK_TAB and look up Shift
        // separately.
        case Qt::Key_Backtab:
            return VK_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Shift:
            return VK_SHIFT;
        case Qt::Key_Control:
            return VK_CONTROL;
        case Qt::Key_Alt:
            return VK_MENU;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_PageUp:
            return VK_PRIOR;
        case Qt::Key_PageDown:
            return VK_NEXT;
        case Qt::Key_End:
            return VK_END;
        case Qt::Key_Home:
            return VK_HOME;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Insert:
            return VK_INSERT;
        case Qt::Key_Delete:
            return VK_DELETE;
        default:
            // Other codes below 0x80 pass unchanged; Qt's special keys lie far above and become 0.
            return (k > 0 && k < 0x80) ? static_cast<UINT>(k) : 0;
    }
}

// Qt already leaves a button out of buttons() in its own release event, so the flags describe the
// state after the event.
UINT mouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    UINT f = 0;
    if (buttons & Qt::LeftButton) f |= MK_LBUTTON;
    if (buttons & Qt::RightButton) f |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) f |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier) f |= MK_SHIFT;
    if (mods & Qt::ControlModifier) f |= MK_CONTROL;
    return f;
}

// Tells keyEvent which controls edit on WM_CHAR. Of the combo boxes only CBS_DROPDOWN counts: for
// CBS_DROPDOWNLIST the masked value is 3, not 2.
bool isTextInput(const WndPeer* p) {
    if (p->kind == WndKind::Edit || p->kind == WndKind::IpAddress) return true;
    if (p->kind == WndKind::ComboBox) return (p->style & 0x3) == CBS_DROPDOWN;
    return false;
}

// Looks up exactly this widget; peerOf is the variant that climbs to the parents.
WndPeer* directPeer(const QWidget* w) {
    if (!w) return nullptr;
    const auto& table = peerTable();
    const auto it = table.find(w);
    return it == table.end() ? nullptr : it->second;
}

// Keeps the message being handled, with its Qt default action, reachable through peer->pending
// while WindowProc runs. Nested messages to the same peer form a chain through prev, innermost
// first. The frame lives on the stack, so the pointer must not be kept beyond the call, and the
// peer must outlive the scope because the destructor writes to it.
struct PendingScope {
    WndPeer* peer;
    WndPeer::Pending frame;
    PendingScope(WndPeer* p, UINT msg, WPARAM wp, LPARAM lp, std::function<void()> action)
        : peer(p) {
        frame.msg = msg;
        frame.wParam = wp;
        frame.lParam = lp;
        frame.action = std::move(action);
        frame.prev = p->pending;
        p->pending = &frame;
    }
    ~PendingScope() { peer->pending = frame.prev; }
};

}  // namespace

// ---- peer ----

WndPeer::WndPeer(WndKind k, DWORD s, DWORD ex, UINT i) : kind(k), style(s), exStyle(ex), id(i) {
    hwnd = RegisterMessageTarget(this);
}

WndPeer::~WndPeer() {
    // notifyDestroyed has already given up the handle if it ran.
    if (!destroyed) UnregisterMessageTarget(hwnd);
    // Whoever still holds the slot now gets no painter from it.
    if (paintSlot) paintSlot->open = false;
}

void WndPeer::bind(QWidget* w) {
    widget = w;
    peerTable()[w] = this;
    // By the time this signal fires the widget is partly destroyed, so the handler uses the
    // pointer merely as a key.
    QObject::connect(w, &QObject::destroyed, [w] { peerTable().erase(w); });
}

QPainter* WndPeer::PaintSlot::get() {
    // The painter is made when something first asks to draw, so a step that draws nothing opens
    // none. Once the slot is closed the answer is null.
    if (!open || !widget) return nullptr;
    if (!painter)
        painter = new QPainter(widget);
    else if (!painter->isActive())
        painter->begin(widget);  // after the Qt control painted
    return painter->isActive() ? painter : nullptr;
}

LRESULT WndPeer::OnPostedMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (destroyed || !owner) return 0;
    // Handled before WindowProc, so the window never sees this message id; Qt merges several
    // updates into one paint.
    if (msg == repaintMessage()) {
        widget->update();
        return 0;
    }
    // Posted input passes the PreTranslateMessage chain first, just as input from Qt does in
    // keyEvent and mouseEvent. The time and point of this MSG stay empty.
    if (isInputMessage(msg)) {
        MSG m{hwnd, msg, wParam, lParam, 0, {}};
        if (walkPreTranslate(this, m)) return 0;
    }
    return dispatchToWindow(this, msg, wParam, lParam);
}

void WndPeer::notifyDestroyed() {
    // Can be reached twice, from the parent's loop below and for the window itself; the second
    // call does nothing.
    if (destroyed) return;
    // Sent before the flag is set, because dispatchWithDefault refuses a destroyed peer.
    if (owner) dispatchToWindow(this, WM_DESTROY, 0, 0);
    destroyed = true;
    // t.second is Qt's timer id; t.first is the id the program chose.
    for (auto& t : timers) widget->killTimer(t.second);
    timers.clear();
    if (hoverTimer) hoverTimer->stop();
    // These globals would otherwise go on pointing at a peer that is going away.
    if (g_cursorTarget == this) g_cursorTarget = nullptr;
    if (g_mouseTarget == this) g_mouseTarget = nullptr;
    // Children after the parent, as their windows go with it.
    const auto children = widget->findChildren<QWidget*>();
    // findChildren also returns grandchildren. Those are reached first through their own parent's
    // call, and the destroyed test skips them here.
    for (QWidget* c : children) {
        WndPeer* p = directPeer(c);
        if (p && !p->destroyed) p->notifyDestroyed();
    }
    UnregisterMessageTarget(hwnd);
    // The link is cut on both sides before PostNcDestroy, since an override commonly deletes the
    // CWnd there. Nothing may touch o afterwards.
    if (CWnd* o = owner) {
        o->detachPeer();
        owner = nullptr;
        o->PostNcDestroy();
    }
}

// Finds the nearest peer at or above a widget, so inner widgets of a Qt control count as that
// control. The climb does not stop at a window's edge: a dialog without a peer leads to its
// parent. Null gives null.
WndPeer* peerOf(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (WndPeer* p = directPeer(w)) return p;
    }
    return nullptr;
}

WndPeer* peerFromHandle(HWND hwnd) {
    if (!hwnd) return nullptr;
    // Handles can belong to other kinds of message target, for which the cast gives null.
    WndPeer* p = dynamic_cast<WndPeer*>(ResolveMessageTarget(hwnd));
    return (p && !p->destroyed) ? p : nullptr;
}

CWnd* wndOf(const QWidget* w) {
    WndPeer* p = peerOf(w);
    // If the nearest peer is already destroyed the answer is null; the search does not go on to an
    // outer window.
    return (p && !p->destroyed) ? p->owner : nullptr;
}

CWnd* currentModalOwner() {
    // A box or file dialog has no window of its own here: it counts as the window it belongs to.
    if (CWnd* modal = wndOf(QApplication::activeModalWidget()); modal && modal->peer())
        return modal;
    CWnd* main = AfxGetMainWnd();
    return main && main->peer() ? main : nullptr;
}

bool isUiThread() {
    // False as long as no application object exists, since there is no user-interface thread to
    // compare with.
    return QCoreApplication::instance() &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

bool isInputMessage(UINT msg) {
    // WM_MOUSEMOVE lies just below the button range and is therefore named separately.
    return msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_CHAR || msg == WM_MOUSEMOVE ||
           (msg >= WM_LBUTTONDOWN && msg <= WM_MBUTTONUP) || msg == WM_MOUSEWHEEL;
}

QMargins topLevelFrame(DWORD style) {
    // A nominal frame, not the real one of the window manager: a client area of 200 x 100 becomes
    // 216 x 138. Both caption bits are required; any other style has no frame.
    if ((style & WS_CAPTION) == WS_CAPTION) return QMargins(8, 30, 8, 8);
    return QMargins();
}

void sizeTopLevel(WndPeer* peer, int clientWidth, int clientHeight) {
    // Negative sizes become 0. A window with neither a sizing border nor a maximize box gets a
    // fixed size, which sets Qt's minimum and maximum and so stops the user from resizing it.
    const QSize size(std::max(0, clientWidth), std::max(0, clientHeight));
    if (peer->style & (WS_THICKFRAME | WS_MAXIMIZEBOX))
        peer->widget->resize(size);
    else
        peer->widget->setFixedSize(size);
}

// ---- dispatch ----

LRESULT dispatchToWindow(WndPeer* peer, UINT msg, WPARAM wParam, LPARAM lParam) {
    // No Qt default stands behind the message, so its default handling has no Qt action to run.
    return dispatchWithDefault(peer, msg, wParam, lParam, nullptr);
}

LRESULT dispatchWithDefault(WndPeer* peer, UINT msg, WPARAM wParam, LPARAM lParam,
                            const std::function<void()>& action) {
    // Without a live window nobody can decide about the message, so the Qt action runs at once and
    // the control keeps working. Otherwise the action is merely stored in the pending frame, and a
    // window that does not pass the message on suppresses it.
    if (!peer || peer->destroyed || !peer->owner) {
        if (action) action();
        return 0;
    }
    // Copied beforehand, because the handler may destroy the window and the hooks still need the
    // handle.
    const HWND hwnd = peer->hwnd;
    LRESULT r;
    {
        PendingScope scope(peer, msg, wParam, lParam, action);
        r = peer->owner->WindowProc(msg, wParam, lParam);
    }
    // Runs after the scope has ended, so the hooks no longer find this message in peer->pending.
    runCallWndRetHooks(CWPRETSTRUCT{r, lParam, wParam, msg, hwnd});
    return r;
}

// Offers the message to the target, then to each parent up to and including the top-level window,
// until one returns TRUE. Callers must then drop the message, and must recheck the peer even on
// false, since a handler may have destroyed it.
bool walkPreTranslate(WndPeer* peer, MSG& msg) {
    QPointer<QWidget> w = peer->widget;
    while (w) {
        WndPeer* p = directPeer(w);
        // Read before the handler runs, because the handler may delete the widget; the QPointer is
        // then null and ends the walk.
        const bool top = w->isWindow();
        if (p && !p->destroyed && p->owner && p->owner->PreTranslateMessage(&msg)) return true;
        if (top || !w) break;
        w = w->parentWidget();
    }
    return false;
}

// The control's id goes into the low word and the code into the high word: id 1001 (0x3E9) with
// code 0x300 gives 0x030003E9. Only the low 16 bits of the id survive.
void notifyParent(WndPeer* peer, UINT code) {
    if (!peer || peer->destroyed) return;
    WndPeer* parent = peerOf(peer->widget->parentWidget());
    if (!parent) return;
    dispatchToWindow(parent, WM_COMMAND,
                     MAKEWPARAM(static_cast<WORD>(peer->id), static_cast<WORD>(code)),
                     reinterpret_cast<LPARAM>(peer->hwnd));
}

LRESULT notifyParent(WndPeer* peer, NMHDR* hdr) {
    if (!peer || peer->destroyed || !hdr) return 0;
    // Sender and id are filled in here; the caller sets the code and the rest. The parent's answer
    // is returned, and 0 stands for no parent as well.
    hdr->hwndFrom = peer->hwnd;
    hdr->idFrom = peer->id;
    WndPeer* parent = peerOf(peer->widget->parentWidget());
    if (!parent) return 0;
    return dispatchToWindow(parent, WM_NOTIFY, peer->id, reinterpret_cast<LPARAM>(hdr));
}

// Asks the parent for a control's colours. The parent sets text colour, background colour and mode
// on a temporary DC and returns a brush; all of them are read back after the call, so a parent
// that sets nothing leaves the DC's defaults.
CtlColors queryCtlColor(WndPeer* peer, UINT ctlMsg) {
    CtlColors out;
    CDC dc;
    LRESULT r = 0;
    WndPeer* parent = peer->widget ? peerOf(peer->widget->parentWidget()) : nullptr;
    if (parent && parent->owner && !parent->destroyed) {
        r = dispatchToWindow(parent, ctlMsg, reinterpret_cast<WPARAM>(dc.m_hDC),
                             reinterpret_cast<LPARAM>(peer->hwnd));
    } else {
        // With no live parent, edits and list boxes get the window colour and other controls the
        // button face.
        const bool window = ctlMsg == WM_CTLCOLOREDIT || ctlMsg == WM_CTLCOLORLISTBOX;
        r = reinterpret_cast<LRESULT>(GetSysColorBrush(window ? COLOR_WINDOW : COLOR_BTNFACE));
    }
    BrushData* b = gdi::brushOf(reinterpret_cast<HBRUSH>(r));
    // With no usable brush colour the result is marked hollow and out.brush keeps its initial
    // value, so check hollow before using brush.
    out.hollow = !b || b->hollow || !b->colour.isValid();
    if (!out.hollow) out.brush = b->colour;
    out.text = qtconv::toQColor(dc.GetTextColor());
    out.bk = qtconv::toQColor(dc.GetBkColor());
    out.transparent = dc.GetBkMode() == TRANSPARENT;
    return out;
}

// ---- bridge: Qt events into messages ----

namespace bridge {

bool live(const WndPeer* peer) {
    return peer && !peer->destroyed && peer->owner;
}

void keyEvent(WndPeer* peer, QKeyEvent* e, bool press, const std::function<void()>& qtDefault) {
    // One Qt key event becomes WM_KEYDOWN or WM_KEYUP and, for a press that yields text, WM_CHAR
    // messages after it. The key table is updated first so that handlers calling GetKeyState see
    // this key.
    const UINT vk = vkFromQt(e);
    if (vk < g_keyDown.size()) g_keyDown[vk] = press;
    // The modifiers as this key event has them (also for keys a test sends directly).
    g_keyDown[VK_SHIFT] = e->modifiers() & Qt::ShiftModifier;
    g_keyDown[VK_CONTROL] = e->modifiers() & Qt::ControlModifier;
    g_keyDown[VK_MENU] = e->modifiers() & Qt::AltModifier;
    // The low word is the repeat count; in the high word 0x4000 means the key was down before and
    // 0x8000 that it is being released. A first press gives 0x00000001, a repeat 0x40000001, a
    // release 0xC0000001.
    const LPARAM lp =
        MAKELPARAM(1, static_cast<WORD>((e->isAutoRepeat() ? 0x4000 : 0) | (press ? 0 : 0xC000)));
    // Each handler below can destroy the window, so guard and live are checked again after every
    // call before the peer is used further.
    QPointer<QWidget> guard = peer->widget;
    MSG m{peer->hwnd, static_cast<UINT>(press ? WM_KEYDOWN : WM_KEYUP), vk, lp, 0, {}};
    if (walkPreTranslate(peer, m)) return;
    if (!guard || !live(peer)) return;
    if (!press) {
        dispatchWithDefault(peer, WM_KEYUP, vk, lp, qtDefault);
        // Modifiers are forgotten after a release; until the next key event GetKeyState relies on
        // what Qt reports for them.
        g_keyDown[VK_SHIFT] = g_keyDown[VK_CONTROL] = g_keyDown[VK_MENU] = false;
        return;
    }
    // An up-down control steps its buddy on the arrow keys before the buddy sees them.
    if (peer->arrowKeySpin && (vk == VK_UP || vk == VK_DOWN)) {
        stepSpin(peer->arrowKeySpin, vk == VK_UP ? 1 : -1);
        return;
    }
    const QString text = e->text();
    const bool makesChar = !text.isEmpty();
    const bool textTarget = isTextInput(peer);
    // A text control edits on WM_CHAR, so a character can be filtered there.
    bool ran = false;
    // For a text control the Qt default is held back here if the key makes a character, and ran
    // stays false. The first WM_CHAR that reaches its default then performs the edit.
    dispatchWithDefault(peer, WM_KEYDOWN, vk, lp, [&] {
        if (!(makesChar && textTarget)) {
            ran = true;
            qtDefault();
        }
    });
    if (!makesChar || !guard || !live(peer)) return;
    // One message per code point, so a character outside the 16-bit range arrives whole, not as
    // two surrogates.
    for (char32_t ch : text.toUcs4()) {
        MSG mc{peer->hwnd, WM_CHAR, ch, lp, 0, {}};
        if (walkPreTranslate(peer, mc)) continue;
        if (!guard || !live(peer)) return;
        dispatchWithDefault(peer, WM_CHAR, ch, lp, [&] {
            // qtDefault processes the entire key event with all its text, so it may run just once
            // even if the text has several characters.
            if (textTarget && !ran) {
                ran = true;
                qtDefault();
            }
        });
        if (!guard || !live(peer)) return;
    }
}

void mouseEvent(WndPeer* peer, QMouseEvent* e, UINT msg, const std::function<void()>& qtDefault) {
    // Mapped through global coordinates, because the event may come from a widget inside the
    // control.
    const QPoint pt = peer->widget->mapFromGlobal(e->globalPosition().toPoint());
    const UINT flags = mouseFlags(e->buttons(), e->modifiers());
    // Positions left of or above the window are negative: -3 is stored as 0xFFFD and must be read
    // back as a signed 16-bit value.
    const LPARAM lp = MAKELPARAM(static_cast<WORD>(pt.x()), static_cast<WORD>(pt.y()));
    QPointer<QWidget> guard = peer->widget;
    if (msg == WM_MOUSEMOVE) {
        // The window chooses its cursor (WM_SETCURSOR) before it sees the move.
        WndPeer* saved = g_cursorTarget;
        g_cursorTarget = peer;
        const LRESULT set =
            dispatchToWindow(peer, WM_SETCURSOR, reinterpret_cast<WPARAM>(peer->hwnd),
                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        g_cursorTarget = saved;
        if (!guard || !live(peer)) return;
        // If the window set no cursor, these plain kinds go back to the inherited one. Other kinds
        // keep theirs, such as the text cursor of an edit.
        if (!set && (peer->kind == WndKind::Window || peer->kind == WndKind::Dialog ||
                     peer->kind == WndKind::Static || peer->kind == WndKind::Button))
            peer->widget->unsetCursor();
        // Each move restarts the timer, so hovering is reported only after the pointer has rested
        // for the full interval.
        if (peer->trackHover && peer->hoverTimer) peer->hoverTimer->start();
    }
    MSG m{peer->hwnd, msg, flags, lp, 0, {}};
    if (walkPreTranslate(peer, m)) return;
    if (!guard || !live(peer)) return;
    WndPeer* saved = g_mouseTarget;
    // While the handler runs TrackMouseEvent accepts this as proof that the pointer is over the
    // window. With the mouse captured the point can lie outside, and then it is not set.
    g_mouseTarget = peer->widget->rect().contains(pt) ? peer : nullptr;
    dispatchWithDefault(peer, msg, flags, lp, qtDefault);
    g_mouseTarget = saved;
}

void wheelEvent(WndPeer* peer, QWheelEvent* e, const std::function<void()>& qtDefault) {
    const QPoint g = e->globalPosition().toPoint();
    const UINT flags = mouseFlags(e->buttons(), e->modifiers());
    const int delta = e->angleDelta().y();
    const WPARAM wp =
        MAKEWPARAM(static_cast<WORD>(flags), static_cast<WORD>(static_cast<short>(delta)));
    // Wheel messages carry screen coordinates, unlike the other mouse messages. The distance is
    // signed in the high word of wParam: -120 becomes 0xFF88.
    const LPARAM lp = MAKELPARAM(static_cast<WORD>(g.x()), static_cast<WORD>(g.y()));
    MSG m{peer->hwnd, WM_MOUSEWHEEL, wp, lp, 0, {}};
    if (walkPreTranslate(peer, m)) {
        e->accept();
        return;
    }
    bool ran = false;
    dispatchWithDefault(peer, WM_MOUSEWHEEL, wp, lp, [&] {
        ran = true;
        qtDefault();
    });
    // If the window handled the wheel itself, the event is accepted so that Qt does not pass it on
    // to the parent. If the default ran, the control's own decision stands.
    if (!ran) e->accept();
}

void paintEvent(WndPeer* peer, QPaintEvent* e, const std::function<void()>& qtDefault) {
    if (peer->kind == WndKind::ListView) return qtDefault();  // custom draw does the rest
    // Painting has two steps, WM_ERASEBKGND and then WM_PAINT, which share this slot and its
    // painter. The slot is shared, so a copy that lives longer merely finds it closed.
    auto slot = std::make_shared<WndPeer::PaintSlot>();
    slot->widget = peer->widget;
    auto savedSlot = peer->paintSlot;
    const QRect savedRect = peer->paintRect;
    peer->paintSlot = slot;
    peer->paintRect = e->rect();
    {
        CDC dc;
        gdi::attachPainter(
            dc, [slot] { return slot->get(); }, e->rect());
        dispatchToWindow(peer, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.m_hDC), 0);
        gdi::detachPainter(dc);
    }
    // The Qt control paints with its own painter, so the step's painter pauses meanwhile.
    QPointer<QWidget> guard = peer->widget;
    // A widget can have just one active painter. It is ended before the Qt control draws, and
    // PaintSlot::get begins it again if the program draws on top afterwards.
    dispatchWithDefault(peer, WM_PAINT, 0, 0, [&] {
        if (slot->painter && slot->painter->isActive()) slot->painter->end();
        qtDefault();
        if (slot->painter && slot->painter->isActive()) slot->painter->end();
    });
    // Closed before the painter is deleted, so that a later request gets null and not a dangling
    // pointer.
    slot->open = false;
    delete slot->painter;
    slot->painter = nullptr;
    if (guard) {
        // A paint inside another paint of the same window must give the outer one its slot and
        // rectangle back.
        peer->paintSlot = savedSlot;
        peer->paintRect = savedRect;
    }
}

void focusEvent(WndPeer* peer, QFocusEvent* e, bool in, const std::function<void()>& qtDefault) {
    // Remembers the widget that last lost the focus, so that WM_SETFOCUS can name the window the
    // focus came from. It becomes null if that widget is deleted.
    static QPointer<QWidget> lastLost;
    HWND other = nullptr;
    if (in) {
        if (WndPeer* p = peerOf(lastLost)) other = p->hwnd;
    } else {
        lastLost = peer->widget;
        if (WndPeer* p = peerOf(QApplication::focusWidget())) other = p->hwnd;
        if (other == peer->hwnd) other = nullptr;
    }
    (void)e;
    QPointer<QWidget> guard = peer->widget;
    // The parent is notified within the default action, after Qt's own handling. A window that
    // does not pass the focus message on therefore also suppresses the notification.
    dispatchWithDefault(peer, in ? WM_SETFOCUS : WM_KILLFOCUS, reinterpret_cast<WPARAM>(other), 0,
                        [&] {
                            qtDefault();
                            if (!guard) return;
                            // The standard controls tell their parent, as part of their own focus
                            // handling.
                            if (peer->kind == WndKind::Edit || peer->kind == WndKind::IpAddress)
                                notifyParent(peer, in ? EN_SETFOCUS : EN_KILLFOCUS);
                            else if (peer->kind == WndKind::ComboBox)
                                notifyParent(peer, in ? CBN_SETFOCUS : CBN_KILLFOCUS);
                            else if (peer->kind == WndKind::Button && (peer->style & BS_NOTIFY))
                                notifyParent(peer, in ? BN_SETFOCUS : BN_KILLFOCUS);
                        });
}

void resizeEvent(WndPeer* peer, QResizeEvent* e, const std::function<void()>& qtDefault) {
    UINT type = SIZE_RESTORED;
    if (peer->widget->isMinimized())
        type = SIZE_MINIMIZED;
    else if (peer->widget->isMaximized())
        type = SIZE_MAXIMIZED;
    const QSize s = e->size();
    dispatchWithDefault(peer, WM_SIZE, type,
                        MAKELPARAM(static_cast<WORD>(s.width()), static_cast<WORD>(s.height())),
                        qtDefault);
}

void closeEvent(WndPeer* peer, QCloseEvent* e) {
    e->ignore();  // the window decides, through WM_CLOSE
    dispatchToWindow(peer, WM_CLOSE, 0, 0);
}

bool timerEvent(WndPeer* peer, QTimerEvent* e) {
    if (!live(peer)) return false;
    for (const auto& t : peer->timers) {
        if (t.second == e->timerId()) {
            // Returns straight after the message, because the handler may set or kill timers and
            // so invalidate the loop. False leaves a timer that is not the program's to the
            // caller.
            dispatchToWindow(peer, WM_TIMER, t.first, 0);
            return true;
        }
    }
    return false;
}

void enterEvent(WndPeer*) {}

void leaveEvent(WndPeer* peer) {
    if (!live(peer)) return;
    if (peer->hoverTimer) peer->hoverTimer->stop();
    peer->trackHover = false;
    // A request covers one leave. The flag is cleared before the message, so the handler can call
    // TrackMouseEvent again.
    if (peer->trackLeave) {
        peer->trackLeave = false;
        dispatchToWindow(peer, WM_MOUSELEAVE, 0, 0);
    }
}

}  // namespace bridge

// ---- handle-based calls ----

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WndPeer* p = peerFromHandle(hwnd);
    return p ? dispatchToWindow(p, msg, wParam, lParam) : 0;
}

BOOL IsWindow(HWND hwnd) {
    return peerFromHandle(hwnd) != nullptr;
}

BOOL ReleaseCapture() {
    // Releases whichever widget of this program holds the mouse; the result is TRUE even if none
    // did.
    if (QWidget* g = QWidget::mouseGrabber()) g->releaseMouse();
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
    HCURSOR old = g_currentCursor;
    g_currentCursor = cursor;
    // Outside WM_SETCURSOR the change goes to the window under the pointer, if there is one.
    WndPeer* target = g_cursorTarget;
    if (!target) target = peerOf(QApplication::widgetAt(QCursor::pos()));
    if (target && target->widget) {
        // A handle with no cursor data, such as null, hides the pointer over that window.
        if (CursorData* c = gdi::cursorOf(cursor))
            target->widget->setCursor(c->cursor);
        else
            target->widget->setCursor(Qt::BlankCursor);
    }
    return old;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track) {
    if (!track) return FALSE;
    WndPeer* p = peerFromHandle(track->hwndTrack);
    if (!p) return FALSE;
    // Cancelling clears just the requests named by the flags. A hover timer already running is
    // left alone, and its handler then finds trackHover false.
    if (track->dwFlags & TME_CANCEL) {
        if (track->dwFlags & TME_LEAVE) p->trackLeave = false;
        if (track->dwFlags & TME_HOVER) p->trackHover = false;
        return TRUE;
    }
    if (track->dwFlags & TME_LEAVE) {
        p->trackLeave = true;
        // Both tests are needed: while a mouse message is being handled g_mouseTarget vouches for
        // the window even if Qt does not report it as under the mouse.
        if (!p->widget->underMouse() && g_mouseTarget != p) {
            // Not over the window: the leave is reported at once, as a post.
            p->trackLeave = false;
            PostMessage(p->hwnd, WM_MOUSELEAVE, 0, 0);
        }
    }
    if (track->dwFlags & TME_HOVER) {
        p->trackHover = true;
        if (!p->hoverTimer) {
            // Made once per peer and reused. The widget is its parent and the context of the
            // connection, so both end with the widget.
            p->hoverTimer = new QTimer(p->widget);
            p->hoverTimer->setSingleShot(true);
            QObject::connect(p->hoverTimer, &QTimer::timeout, p->widget, [p] {
                if (!bridge::live(p) || !p->trackHover) return;
                // Cleared before the message so that the handler can ask for another hover.
                p->trackHover = false;
                const QPoint pt = p->widget->mapFromGlobal(QCursor::pos());
                dispatchToWindow(p, WM_MOUSEHOVER,
                                 mouseFlags(QGuiApplication::mouseButtons(),
                                            QGuiApplication::keyboardModifiers()),
                                 MAKELPARAM(static_cast<WORD>(pt.x()), static_cast<WORD>(pt.y())));
            });
        }
        // HOVER_DEFAULT means 400 ms here; other values are taken as milliseconds.
        p->hoverTimer->setInterval(
            track->dwHoverTime == HOVER_DEFAULT ? 400 : static_cast<int>(track->dwHoverTime));
        p->hoverTimer->start();
    }
    return TRUE;
}

// Modifiers count as down if either Qt or the key table says so, which also covers keys sent
// directly to a widget. Other keys come from the table alone, and codes outside 0 to 255 are never
// down.
short GetKeyState(int vk) {
    bool down = false;
    const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
    switch (vk) {
        case VK_SHIFT:
            down = (mods & Qt::ShiftModifier) || g_keyDown[VK_SHIFT];
            break;
        case VK_CONTROL:
            down = (mods & Qt::ControlModifier) || g_keyDown[VK_CONTROL];
            break;
        case VK_MENU:
            down = (mods & Qt::AltModifier) || g_keyDown[VK_MENU];
            break;
        case 0x01:
            down = QGuiApplication::mouseButtons() & Qt::LeftButton;
            break;
        case 0x02:
            down = QGuiApplication::mouseButtons() & Qt::RightButton;
            break;
        default:
            down = vk >= 0 && vk < static_cast<int>(g_keyDown.size()) && g_keyDown[vk];
            break;
    }
    // Only the top bit is used, so a pressed key gives a negative short. The low toggle bit is not
    // set, so the state of Caps Lock cannot be read from it.
    return down ? static_cast<short>(0x8000) : 0;
}

void RequestRepaint(HWND hwnd) {
    // Qt widgets may be touched only on the user-interface thread, so other threads post a message
    // that OnPostedMessage turns into the same update call.
    if (isUiThread()) {
        if (WndPeer* p = peerFromHandle(hwnd)) p->widget->update();
        return;
    }
    PostMessageOnce(hwnd, repaintMessage());  // one waiting repaint serves every request
}
