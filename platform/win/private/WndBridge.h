// The one bridge between Qt widgets and the window layer: a template over the Qt class of a
// control that forwards each Qt event into the window's message handling. The Qt class's own
// handler is the message's default processing: it runs when the window's handler reaches
// Default() (every base handler does), and not otherwise. Events for a window that is gone go
// straight to Qt.
#pragma once

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QTimerEvent>
#include <QWheelEvent>
#include <memory>

#include "platform/win/private/WndPeer.h"

namespace bridge {
// Each returns after the window (and, through Default, Qt) has handled the event.
void keyEvent(WndPeer* peer, QKeyEvent* e, bool press, const std::function<void()>& qtDefault);
void mouseEvent(WndPeer* peer, QMouseEvent* e, UINT msg, const std::function<void()>& qtDefault);
void wheelEvent(WndPeer* peer, QWheelEvent* e, const std::function<void()>& qtDefault);
void paintEvent(WndPeer* peer, QPaintEvent* e, const std::function<void()>& qtDefault);
void focusEvent(WndPeer* peer, QFocusEvent* e, bool in, const std::function<void()>& qtDefault);
void resizeEvent(WndPeer* peer, QResizeEvent* e, const std::function<void()>& qtDefault);
void closeEvent(WndPeer* peer, QCloseEvent* e);
// Shows the system menu of a top-level window; false when the window has none.
bool contextMenuEvent(WndPeer* peer, QContextMenuEvent* e);
bool timerEvent(WndPeer* peer, QTimerEvent* e);  // false: not one of the window's timers
void enterEvent(WndPeer* peer);
void leaveEvent(WndPeer* peer);
bool live(const WndPeer* peer);
}  // namespace bridge

template <class Base>
class WndBridge : public Base {
public:
    template <class... Args>
    explicit WndBridge(std::unique_ptr<WndPeer> peer, Args&&... args)
        : Base(std::forward<Args>(args)...), m_peer(std::move(peer)) {
        m_peer->bind(this);
        this->setMouseTracking(true);
    }
    ~WndBridge() override {
        if (!m_peer->destroyed) m_peer->notifyDestroyed();
    }

    WndPeer* peer() const { return m_peer.get(); }

protected:
    bool event(QEvent* e) override {
        if (bridge::live(m_peer.get())) {
            switch (e->type()) {
                case QEvent::KeyPress:
                case QEvent::KeyRelease: {
                    auto* k = static_cast<QKeyEvent*>(e);
                    const bool press = e->type() == QEvent::KeyPress;
                    // Qt's own Tab handling (focus chain) is left out: the dialog does Tab.
                    bridge::keyEvent(m_peer.get(), k, press, [this, k, press] {
                        if (press)
                            Base::keyPressEvent(k);
                        else
                            Base::keyReleaseEvent(k);
                    });
                    e->accept();
                    return true;
                }
                case QEvent::Close:
                    bridge::closeEvent(m_peer.get(), static_cast<QCloseEvent*>(e));
                    return true;
                case QEvent::ContextMenu:
                    if (bridge::contextMenuEvent(m_peer.get(), static_cast<QContextMenuEvent*>(e)))
                        return true;
                    break;
                default:
                    break;
            }
        }
        return Base::event(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        mouse(e,
              e->button() == Qt::RightButton    ? WM_RBUTTONDOWN
              : e->button() == Qt::MiddleButton ? WM_MBUTTONDOWN
                                                : WM_LBUTTONDOWN,
              [this, e] { Base::mousePressEvent(e); });
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        mouse(e,
              e->button() == Qt::RightButton    ? WM_RBUTTONUP
              : e->button() == Qt::MiddleButton ? WM_MBUTTONUP
                                                : WM_LBUTTONUP,
              [this, e] { Base::mouseReleaseEvent(e); });
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // Qt's default turns it into a press, which this bridge then reports as WM_LBUTTONDOWN.
        mouse(e, e->button() == Qt::LeftButton ? WM_LBUTTONDBLCLK : WM_RBUTTONDOWN,
              [this, e] { Base::mouseDoubleClickEvent(e); });
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        mouse(e, WM_MOUSEMOVE, [this, e] { Base::mouseMoveEvent(e); });
    }
    void wheelEvent(QWheelEvent* e) override {
        if (!bridge::live(m_peer.get())) return Base::wheelEvent(e);
        bridge::wheelEvent(m_peer.get(), e, [this, e] { Base::wheelEvent(e); });
    }
    void paintEvent(QPaintEvent* e) override {
        if (!bridge::live(m_peer.get())) return Base::paintEvent(e);
        bridge::paintEvent(m_peer.get(), e, [this, e] { Base::paintEvent(e); });
    }
    void focusInEvent(QFocusEvent* e) override {
        if (!bridge::live(m_peer.get())) return Base::focusInEvent(e);
        bridge::focusEvent(m_peer.get(), e, true, [this, e] { Base::focusInEvent(e); });
    }
    void focusOutEvent(QFocusEvent* e) override {
        if (!bridge::live(m_peer.get())) return Base::focusOutEvent(e);
        bridge::focusEvent(m_peer.get(), e, false, [this, e] { Base::focusOutEvent(e); });
    }
    void resizeEvent(QResizeEvent* e) override {
        if (!bridge::live(m_peer.get())) return Base::resizeEvent(e);
        bridge::resizeEvent(m_peer.get(), e, [this, e] { Base::resizeEvent(e); });
    }
    void timerEvent(QTimerEvent* e) override {
        if (!bridge::timerEvent(m_peer.get(), e)) Base::timerEvent(e);
    }
    void enterEvent(QEnterEvent* e) override {
        bridge::enterEvent(m_peer.get());
        Base::enterEvent(e);
    }
    void leaveEvent(QEvent* e) override {
        bridge::leaveEvent(m_peer.get());
        Base::leaveEvent(e);
    }
    bool focusNextPrevChild(bool) override { return false; }

private:
    void mouse(QMouseEvent* e, UINT msg, const std::function<void()>& qtDefault) {
        if (!bridge::live(m_peer.get())) return qtDefault();
        bridge::mouseEvent(m_peer.get(), e, msg, qtDefault);
        e->accept();  // a window's mouse input never travels on to its parent
    }

    std::unique_ptr<WndPeer> m_peer;
};
