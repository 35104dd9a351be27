// The Qt side of a window. One peer per widget: it owns the posting-core registration (so the
// handle survives subclassing, which only changes the owner), the numbered timers, the paint
// step's painter and the default action of the Qt event being dispatched.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

#include "platform/sys/PostCore.h"
#include "platform/win/CWnd.h"

class QPainter;
class QTimer;
struct FontData;
class CMenu;
class QContextMenuEvent;

enum class WndKind {
    Window,
    Dialog,
    Button,
    Static,
    Edit,
    ComboBox,
    ListView,
    Spin,
    Progress,
    IpAddress
};

class WndPeer : public IMessageTarget {
public:
    WndPeer(WndKind kind, DWORD style, DWORD exStyle, UINT id);
    ~WndPeer() override;

    LRESULT OnPostedMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Set once by the bridge widget that owns this peer.
    void bind(QWidget* w);

    WndKind kind;
    DWORD style;
    DWORD exStyle;
    UINT id;
    QWidget* widget = nullptr;
    CWnd* owner = nullptr;
    std::unique_ptr<CWnd> defaultOwner;  // the standard object of a template control
    HWND hwnd = nullptr;
    bool destroyed = false;
    bool ownEnabled = true;
    bool topLevel = false;
    UINT imageId = 0;                // template picture of a static
    std::shared_ptr<FontData> font;  // set by SetFont; null: inherited from the parent widget
    CFont* fontObj = nullptr;

    // Paint step: the slot exists while the step runs; DCs made during it draw through it.
    struct PaintSlot {
        QWidget* widget = nullptr;
        QPainter* painter = nullptr;  // begun on first use
        bool open = true;
        QPainter* get();
    };
    std::shared_ptr<PaintSlot> paintSlot;
    QRect paintRect;
    bool inPaint() const { return paintSlot != nullptr; }

    // Default processing of the Qt event being dispatched.
    // Every dispatch pushes a frame; Default() runs the top frame's action (the Qt event's
    // own processing) or, for messages that did not come from Qt, DefWindowProc.
    struct Pending {
        UINT msg = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
        std::function<void()> action;
        bool ran = false;
        Pending* prev = nullptr;
    };
    Pending* pending = nullptr;

    // Timers: program id -> Qt timer id.
    std::map<UINT_PTR, int> timers;
    // Mouse tracking.
    bool trackLeave = false;
    bool trackHover = false;
    QTimer* hoverTimer = nullptr;
    bool mouseInside = false;
    // Up-down control that steps this window with the arrow keys (UDS_ARROWKEYS buddy).
    QPointer<QWidget> arrowKeySpin;
    // The system menu, once the program asked for it (GetSystemMenu).
    std::unique_ptr<CMenu> systemMenu;

    // Sends WM_DESTROY here and to every child, stops timers, releases handles and owners.
    void notifyDestroyed();
};

// The peer of a widget, or of its nearest ancestor that has one.
WndPeer* peerOf(const QWidget* w);
// The peer a handle names (null when gone).
WndPeer* peerFromHandle(HWND hwnd);
CWnd* wndOf(const QWidget* w);
// The window that a modal window opened without an owner belongs to: the innermost modal window
// running now (the one the user works in; for a box, the window the box belongs to), else the
// main window. Null when there is neither.
CWnd* currentModalOwner();

// Delivers a message to the peer's owner through WindowProc and the message hooks.
LRESULT dispatchToWindow(WndPeer* peer, UINT msg, WPARAM wParam, LPARAM lParam);
// The same with the default action of the Qt event that caused it.
LRESULT dispatchWithDefault(WndPeer* peer, UINT msg, WPARAM wParam, LPARAM lParam,
                            const std::function<void()>& action);
// PreTranslateMessage of the window and its parents; TRUE when one swallowed it.
bool walkPreTranslate(WndPeer* peer, MSG& msg);
bool isInputMessage(UINT msg);
// Sends WM_COMMAND (id, code) from the peer's control to its parent.
void notifyParent(WndPeer* peer, UINT code);
// Sends WM_NOTIFY from the peer's control to its parent.
LRESULT notifyParent(WndPeer* peer, NMHDR* hdr);

// Colours the parent chooses for a control (WM_CTLCOLOR*).
struct CtlColors {
    bool hollow = true;  // no background of its own
    QColor brush;        // background when not hollow
    QColor text;
    QColor bk;
    bool transparent = false;  // background mode
};
CtlColors queryCtlColor(WndPeer* peer, UINT ctlMsg);

// The frame added around a top-level window's client area (left, top, right, bottom).
QMargins topLevelFrame(DWORD style);
// Gives a top-level window its client size. One without a sizing border or maximise box is
// held at that size, so the window manager can neither stretch nor shrink it.
void sizeTopLevel(WndPeer* peer, int clientWidth, int clientHeight);
bool isUiThread();
