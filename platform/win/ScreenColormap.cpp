#include "platform/win/private/ScreenColormap.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <memory>

// Qt gives its X11 windows a colormap of their own even on the default visual. Tools that read
// a window back by visual and colormap (xwd, screenshots) then read a window lying over two
// others of that colormap through the windows below it, where the server holds nothing of it:
// it comes out black. On the screen's default colormap every window reads back as shown.
namespace screencolormap {

namespace {

struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

}  // namespace

void UseDefault(QWindow* window) {
    if (!window || !window->handle()) return;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const auto attrsCookie = xcb_get_window_attributes(c, id);
    const auto geometryCookie = xcb_get_geometry(c, id);
    const Reply<xcb_get_window_attributes_reply_t> attrs(
        xcb_get_window_attributes_reply(c, attrsCookie, nullptr));
    const Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, geometryCookie, nullptr));
    if (!attrs || !geometry) return;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it)) {
        const xcb_screen_t* screen = it.data;
        if (screen->root != geometry->root) continue;
        // Another visual (a translucent window's) needs a colormap of its own.
        if (attrs->visual != screen->root_visual || attrs->colormap == screen->default_colormap)
            return;
        const uint32_t colormap = screen->default_colormap;
        xcb_change_window_attributes(c, id, XCB_CW_COLORMAP, &colormap);
        xcb_flush(c);
        return;
    }
}

}  // namespace screencolormap
