// The standard controls' own behaviour, and the factory that makes a window of each kind.
#include "platform/win/private/ControlWidgets.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyleOption>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <algorithm>
#include <mutex>

#include "platform/gdi/CDC.h"
#include "platform/gdi/private/DcPrivate.h"
#include "platform/gdi/private/QtConvert.h"
#include "platform/res/private/ResourcePrivate.h"
#include "platform/win/CButton.h"
#include "platform/win/CComboBox.h"
#include "platform/win/CEdit.h"
#include "platform/win/CIPAddressCtrl.h"
#include "platform/win/CListCtrl.h"
#include "platform/win/CProgressCtrl.h"
#include "platform/win/CSpinButtonCtrl.h"
#include "platform/win/CStatic.h"
#include "platform/win/private/ComboStyle.h"
#include "platform/win/private/WndBridge.h"

using qtconv::toQColor;

namespace {

DWORD styleOf(const QWidget* w) {
    // A widget without a peer reads as style 0, so callers testing a style bit or a button type
    // get "not set" and need no null check of their own.
    WndPeer* p = peerOf(w);
    return p ? p->style : 0;
}

// Sets a palette role only when it changes: setting it inside a paint would repaint again.
void setRole(QWidget* w, QPalette::ColorRole role, const QColor& c) {
    // An invalid colour means there is nothing to set, and the role keeps what it had. Paint
    // handlers call this, and a palette change schedules another paint, so without the comparison
    // below a control would repaint itself without end.
    if (!c.isValid()) return;
    if (w->palette().color(role) == c) return;
    QPalette pal = w->palette();
    pal.setColor(role, c);
    w->setPalette(pal);
}

void fillCtlBackground(QWidget* w, const CtlColors& c) {
    // A hollow brush leaves the pixels alone, so whatever lies under the control shows through.
    // The painter is local to this function on purpose: it ends on return, before the caller's
    // base paintEvent opens its own painter on the same widget.
    if (c.hollow) return;
    QPainter p(w);
    p.fillRect(w->rect(), c.brush);
}

// The dotted rectangle that marks the control Tab, Space and Enter act on. Drawn whatever the
// style does, which shows focus only after Qt's own Tab handling (the dialog handles Tab here).
void drawFocusRect(QWidget* w, const QRect& r) {
    if (!w->hasFocus() || !r.isValid()) return;
    QPainter p(w);
    QPen pen(w->palette().color(QPalette::WindowText), 1, Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // A one-pixel pen makes drawRect cover one pixel more than the rectangle's width and height.
    // For a 100 by 20 area the rectangle passed is 99 by 19, and the outline then fills exactly
    // 100 by 20.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

// Where a check box or radio button marks its focus: around its text, as the style measures it.
template <typename Button>
QRect labelFocusRect(const Button* b, QStyle::SubElement element) {
    // The style measures the label from this option alone, so text, icon and icon size must match
    // what the button shows. If the style gives no valid rectangle the whole button is marked
    // instead, and a label longer than the button is cut to the button's own area.
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    const QRect r = b->style()->subElementRect(element, &opt, b);
    return r.isValid() ? r.intersected(b->rect()) : b->rect();
}

}  // namespace

// ---- buttons ----

ButtonWidget::ButtonWidget(QWidget* parent) : QPushButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    // The peer is looked up when the click arrives rather than captured here, because this base
    // constructor runs before the derived window class has finished building. The check box and
    // the radio button do the same.
    connect(this, &QPushButton::clicked, this, [this] { notifyParent(peerOf(this), BN_CLICKED); });
}

bool ButtonWidget::ownerDraw() const {
    return (styleOf(this) & BS_TYPEMASK) == BS_OWNERDRAW;
}

// Two ways to paint. Without the owner-draw style, or with no painter slot to draw through, Qt
// draws the button. Otherwise a DRAWITEMSTRUCT describing the button is sent out and nothing is
// drawn here, so a program that ignores the message leaves the face unpainted.
void ButtonWidget::paintEvent(QPaintEvent* e) {
    WndPeer* p = peerOf(this);
    if (!ownerDraw() || !p || !p->paintSlot) {
        QPushButton::paintEvent(e);
        // An owner-drawn face is the program's; it shows focus as the program chooses.
        if (!ownerDraw()) drawFocusRect(this, rect().adjusted(3, 3, -3, -3));
        return;
    }
    // The program draws the face: WM_DRAWITEM to the parent, reflected to DrawItem.
    auto slot = p->paintSlot;
    // The device context borrows its painter: it asks the slot for one through the lambda, which
    // holds its own copy of the slot. The font is selected up front, so the program's text comes
    // out in the button's font unless it selects another.
    CDC dc;
    gdi::attachPainter(
        dc, [slot] { return slot->get(); }, rect());
    gdi::selectFont(dc, std::make_shared<FontData>(font()));
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = p->id;
    dis.itemAction = ODA_DRAWENTIRE;
    // The states combine: a pressed button that has the focus carries ODS_SELECTED and ODS_FOCUS
    // together. ODS_DISABLED is set when either the window's own flag or Qt says disabled, since
    // Qt also counts a disabled parent.
    dis.itemState = (isDown() ? ODS_SELECTED : 0) | (hasFocus() ? ODS_FOCUS : 0) |
                    (p->ownEnabled && isEnabled() ? 0 : ODS_DISABLED);
    dis.hwndItem = p->hwnd;
    dis.hDC = dc.m_hDC;
    dis.rcItem = CRect(0, 0, width(), height());
    // The usual way is through the parent, which may draw the button itself or reflect the message
    // to it. Without a parent peer, the CButton object is called directly. The structure and the
    // device context live on this stack frame, so a handler must not keep pointers to them after
    // it returns.
    if (WndPeer* parent = peerOf(parentWidget())) {
        dispatchToWindow(parent, WM_DRAWITEM, p->id, reinterpret_cast<LPARAM>(&dis));
    } else if (auto* b = dynamic_cast<CButton*>(p->owner)) {
        b->DrawItem(&dis);
    }
    // The painter belongs to the paint step, so the device context has to let go of it before it
    // is destroyed at the end of this function.
    gdi::detachPainter(dc);
}

CheckWidget::CheckWidget(QWidget* parent) : QCheckBox(parent) {
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QCheckBox::clicked, this, [this] { notifyParent(peerOf(this), BN_CLICKED); });
}

void CheckWidget::nextCheckState() {
    // Qt calls this on a click, before it emits clicked. Only the automatic types change their
    // mark here; BS_CHECKBOX and BS_3STATE keep it, and the program sets it in its BN_CLICKED
    // handler. With an automatic type that handler already reads the new state.
    const DWORD type = styleOf(this) & BS_TYPEMASK;
    if (type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE) QCheckBox::nextCheckState();
}

void CheckWidget::paintEvent(QPaintEvent* e) {
    if (WndPeer* p = peerOf(this)) {
        // Check boxes ask for the static colours, not for a button's. The answer has to be in
        // place before the base class paints, as Qt takes the text colour from the palette and
        // draws the mark and label over the filled background.
        const CtlColors c = queryCtlColor(p, WM_CTLCOLORSTATIC);
        setRole(this, QPalette::WindowText, c.text);
        fillCtlBackground(this, c);
    }
    QCheckBox::paintEvent(e);
    drawFocusRect(this, labelFocusRect(this, QStyle::SE_CheckBoxFocusRect));
}

RadioWidget::RadioWidget(QWidget* parent) : QRadioButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoExclusive(false);  // groups follow WS_GROUP, not the parent widget
    connect(this, &QRadioButton::clicked, this, [this] { notifyParent(peerOf(this), BN_CLICKED); });
}

void RadioWidget::nextCheckState() {
    WndPeer* self = peerOf(this);
    // A plain BS_RADIOBUTTON changes nothing on a click; the program has to move the mark itself
    // after BN_CLICKED.
    if (!self || (self->style & BS_TYPEMASK) != BS_AUTORADIOBUTTON) return;
    setChecked(true);
    // The group runs from the nearest WS_GROUP control at or before this one to the next.
    std::vector<WndPeer*> siblings;
    // The group is worked out from the order of the parent's children, so that order decides which
    // buttons exclude each other. Controls of every kind are collected, because a label or an edit
    // may carry the WS_GROUP that begins or ends a group.
    for (QObject* o : parentWidget()->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        WndPeer* p = w ? peerOf(w) : nullptr;
        if (p && p->widget == w && !p->destroyed) siblings.push_back(p);
    }
    // With the siblings label, A (WS_GROUP), B, C, D (WS_GROUP) and a click on C, i is 3. The
    // start walks back to A at 1 and the end stops at D at 4, so indices 1 to 3 are the group and
    // A and B lose their marks. With no WS_GROUP before the button the group starts at the first
    // sibling, and with none after it, it runs to the last.
    size_t i = 0;
    while (i < siblings.size() && siblings[i] != self) ++i;
    size_t start = i;
    while (start > 0 && !(siblings[start]->style & WS_GROUP)) --start;
    size_t end = i + 1;
    while (end < siblings.size() && !(siblings[end]->style & WS_GROUP)) ++end;
    for (size_t k = start; k < end; ++k) {
        WndPeer* p = siblings[k];
        if (p == self || p->kind != WndKind::Button ||
            (p->style & BS_TYPEMASK) != BS_AUTORADIOBUTTON)
            continue;
        if (auto* r = qobject_cast<QRadioButton*>(p->widget)) {
            // The buttons that lose the mark stay silent; the parent hears only the BN_CLICKED of
            // the button that was clicked.
            QSignalBlocker block(r);
            r->setChecked(false);
        }
    }
}

void RadioWidget::paintEvent(QPaintEvent* e) {
    if (WndPeer* p = peerOf(this)) {
        const CtlColors c = queryCtlColor(p, WM_CTLCOLORSTATIC);
        setRole(this, QPalette::WindowText, c.text);
        fillCtlBackground(this, c);
    }
    QRadioButton::paintEvent(e);
    drawFocusRect(this, labelFocusRect(this, QStyle::SE_RadioButtonFocusRect));
}

void GroupWidget::paintEvent(QPaintEvent*) {
    WndPeer* p = peerOf(this);
    if (!p) return;
    const CtlColors c = queryCtlColor(p, WM_CTLCOLORSTATIC);
    QPainter qp(this);
    QFontMetrics fm(font());
    // The frame's top line runs through the middle of the caption's height, and tw is the gap left
    // in that line: the text plus 4 pixels. Without a caption the gap is 0 and the line is
    // unbroken.
    const int top = fm.height() / 2;
    const int tw = text.isEmpty() ? 0 : fm.horizontalAdvance(text) + 4;
    int x1 = 8;
    // BS_CENTER is BS_LEFT and BS_RIGHT together, so it also serves as the mask for the alignment.
    // In a box 200 wide with a caption gap of 44, the caption starts at 8 on the left, at 148 on
    // the right and at 78 in the centre.
    const DWORD align = p->style & BS_CENTER;
    if (align == BS_RIGHT)
        x1 = width() - 8 - tw;
    else if (align == BS_CENTER)
        x1 = (width() - tw) / 2;
    const QColor dark = toQColor(GetSysColor(COLOR_BTNSHADOW));
    const QColor light = toQColor(GetSysColor(COLOR_BTNHIGHLIGHT));
    const QRect r(0, top, width() - 2, height() - top - 2);
    // The dark frame is drawn first and the light one a pixel further right and down, which gives
    // the etched look. The rectangle is 2 pixels short on the right and bottom so that the shifted
    // pass still fits in the widget.
    for (int pass = 0; pass < 2; ++pass) {
        qp.setPen(pass == 0 ? dark : light);
        const int o = pass;
        qp.drawLine(r.left() + o, r.top() + o, x1, r.top() + o);
        qp.drawLine(x1 + tw, r.top() + o, r.right() + o, r.top() + o);
        qp.drawLine(r.left() + o, r.top() + o, r.left() + o, r.bottom() + o);
        qp.drawLine(r.left() + o, r.bottom() + o, r.right() + o, r.bottom() + o);
        qp.drawLine(r.right() + o, r.top() + o, r.right() + o, r.bottom() + o);
    }
    if (!text.isEmpty()) {
        const QRect tr(x1, 0, tw, fm.height());
        // Only the caption's own strip is filled, never the inside of the frame. The controls a
        // group box surrounds are separate windows and the area between them belongs to the
        // parent.
        if (!c.hollow) qp.fillRect(tr, c.brush);
        qp.setPen(isEnabled() ? c.text : toQColor(GetSysColor(COLOR_GRAYTEXT)));
        qp.drawText(tr, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, text);
    }
}

// ---- statics ----

void StaticWidget::paintEvent(QPaintEvent*) {
    WndPeer* p = peerOf(this);
    if (!p) return;
    const DWORD type = p->style & SS_TYPEMASK;
    QPainter qp(this);
    const QRect r = rect();
    // The plain rectangles and frames have fixed or system colours and return before the parent is
    // asked for any. Only types that show a picture or text go on to the colour query below.
    switch (type) {
        case SS_BLACKRECT:
            qp.fillRect(r, Qt::black);
            return;
        case SS_GRAYRECT:
            qp.fillRect(r, toQColor(GetSysColor(COLOR_BTNSHADOW)));
            return;
        case SS_WHITERECT:
            qp.fillRect(r, Qt::white);
            return;
        case SS_BLACKFRAME:
        case SS_GRAYFRAME:
        case SS_WHITEFRAME:
            qp.setPen(type == SS_BLACKFRAME   ? QColor(Qt::black)
                      : type == SS_WHITEFRAME ? QColor(Qt::white)
                                              : toQColor(GetSysColor(COLOR_BTNSHADOW)));
            qp.drawRect(r.adjusted(0, 0, -1, -1));
            return;
        case SS_ETCHEDFRAME:
            qp.setPen(toQColor(GetSysColor(COLOR_BTNSHADOW)));
            qp.drawRect(r.adjusted(0, 0, -2, -2));
            qp.setPen(Qt::white);
            qp.drawRect(r.adjusted(1, 1, -1, -1));
            return;
        default:
            break;
    }
    const CtlColors c = queryCtlColor(p, WM_CTLCOLORSTATIC);
    if (!c.hollow) qp.fillRect(r, c.brush);
    if (type == SS_BITMAP || type == SS_ICON) {
        // A bitmap set by the program wins over an icon set by the program, and both win over the
        // image named in the template. If none of them gives a picture, only the background is
        // painted.
        const QImage img = bitmap ? bitmap->pixels()
                           : icon ? icon->image
                                  : res::bitmapImage(p->imageId);
        if (img.isNull()) return;
        QPoint at(0, 0);
        if (p->style & SS_CENTERIMAGE)
            at = QPoint((width() - img.width()) / 2, (height() - img.height()) / 2);
        // An icon without SS_CENTERIMAGE is stretched to the control's size. Everything else keeps
        // its own size: at the top left corner, or centred, where a 32 by 32 picture in a 100 by
        // 40 control lands at (34, 4). What does not fit is cut.
        if (type == SS_ICON && !(p->style & SS_CENTERIMAGE))
            qp.drawImage(r, img);
        else
            qp.drawImage(at, img);
        return;
    }
    // Text: the same drawing as CDC::DrawText, with the colours the parent chose.
    qp.end();
    // A widget takes one active painter at a time, so the first one had to end before this one
    // begins. The device context refers to this painter by reference and is detached before the
    // function returns.
    QPainter tp(this);
    CDC dc;
    gdi::attachPainter(
        dc, [&tp] { return &tp; }, r);
    gdi::selectFont(dc, std::make_shared<FontData>(font()));
    dc.SetTextColor(
        qtconv::fromQColor(isEnabled() ? c.text : toQColor(GetSysColor(COLOR_GRAYTEXT))));
    dc.SetBkColor(qtconv::fromQColor(c.bk));
    dc.SetBkMode(c.transparent ? TRANSPARENT : OPAQUE);
    // SS_CENTERIMAGE on a text means one line centred in the height, so it switches word wrapping
    // off, whatever the alignment. Otherwise the text wraps at words unless the type is
    // SS_LEFTNOWORDWRAP.
    UINT flags = 0;
    const DWORD align = type;
    if (align == SS_CENTER)
        flags |= DT_CENTER;
    else if (align == SS_RIGHT)
        flags |= DT_RIGHT;
    if (p->style & SS_CENTERIMAGE)
        flags |= DT_SINGLELINE | DT_VCENTER;
    else if (align == SS_LEFTNOWORDWRAP)
        flags |= DT_SINGLELINE;
    else
        flags |= DT_WORDBREAK;
    if (p->style & SS_NOPREFIX) flags |= DT_NOPREFIX;
    if (p->style & SS_ENDELLIPSIS) flags |= DT_END_ELLIPSIS;
    CRect cr(0, 0, width(), height());
    dc.DrawText(qtconv::fromQ(text), &cr, flags);
    gdi::detachPainter(dc);
}

void StaticWidget::mousePressEvent(QMouseEvent* e) {
    WndPeer* p = peerOf(this);
    // Without SS_NOTIFY a static reports nothing. createWindow also makes such a static
    // transparent to the mouse, so its clicks go to the window behind it.
    if (p && (p->style & SS_NOTIFY) && e->button() == Qt::LeftButton) notifyParent(p, STN_CLICKED);
}

void StaticWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    WndPeer* p = peerOf(this);
    if (p && (p->style & SS_NOTIFY) && e->button() == Qt::LeftButton) notifyParent(p, STN_DBLCLK);
}

// ---- edits ----

EditWidget::EditWidget(QWidget* parent) : QLineEdit(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt emits textChanged for typing and for text set by the program alike, so the parent gets
    // both notifications in both cases, EN_UPDATE first. When they arrive the control already
    // holds the new text.
    connect(this, &QLineEdit::textChanged, this, [this] {
        WndPeer* p = peerOf(this);
        notifyParent(p, EN_UPDATE);
        notifyParent(p, EN_CHANGE);
    });
}

void EditWidget::applyColours() {
    WndPeer* p = peerOf(this);
    if (!p) return;
    // Read-only and disabled edits ask for the static colours and only an edit that takes typing
    // asks for the edit colours. A program that colours its fields has to answer both messages to
    // cover every state.
    const bool staticLook = isReadOnly() || !isEnabled();
    CtlColors c = queryCtlColor(p, staticLook ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    if (!isEnabled()) {
        // A disabled edit must look disabled. Colours the control keeps for every state
        // (the same answer as when it takes typing) give way to the system's disabled look;
        // a face or text of its own for this state is kept.
        const CtlColors typing = queryCtlColor(p, WM_CTLCOLOREDIT);
        // Two hollow answers count as the same face whatever brush comes with them. For example, a
        // parent that answers yellow to both queries gets the grey button face while the edit is
        // disabled, but one that answers yellow for typing and white for static keeps the white.
        const bool sameFace = c.hollow == typing.hollow && (c.hollow || c.brush == typing.brush);
        if (sameFace) {
            c.hollow = false;
            c.brush = toQColor(GetSysColor(COLOR_BTNFACE));
        }
        if (c.text == typing.text) c.text = toQColor(GetSysColor(COLOR_GRAYTEXT));
    }
    // A hollow face becomes a fully transparent base colour, so Qt's own fill leaves the parent's
    // background visible.
    setRole(this, QPalette::Base, c.hollow ? QColor(0, 0, 0, 0) : c.brush);
    setRole(this, QPalette::Text, c.text);
}

void EditWidget::paintEvent(QPaintEvent* e) {
    // The colours go into the palette before Qt paints from it. The parent is asked again at every
    // paint, so a change in its answer shows after a simple Invalidate.
    applyColours();
    QLineEdit::paintEvent(e);
}

// ---- combo boxes ----

namespace {

// A list too low for this many rows still shows them.
constexpr int kFewestListRows = 3;

// Where an open list of the given size goes next to its box (global pixels): below it, else
// above it, else on the side with more room, cut to that room in whole rows; always on the
// available part of the screen.
QRect placeDropList(const QRect& box, QSize list, const QRect& avail, int rowHeight, int overhead) {
    // Example with a screen area from 0 to 767 and a box from 700 to 720: 47 pixels are free below
    // and 700 above. A list 100 high does not fit below, so it opens upwards with its top at 600.
    const int width = std::min(list.width(), avail.width());
    const int x = std::clamp(box.left(), avail.left(), avail.right() + 1 - width);
    const int below = avail.bottom() - box.bottom();
    const int above = box.top() - avail.top();
    int height = std::min(list.height(), avail.height());
    bool down = true;
    if (height > below) {
        if (height <= above) {
            down = false;
        } else {
            down = below >= above;
            const int room = down ? below : above;
            const int row = std::max(1, rowHeight);
            // When neither side has room, the height shrinks to whole rows. With 75 pixels of
            // room, 4 of overhead and rows of 16, (75 - 4) / 16 gives 4 rows and a height of 68.
            // If not even one row fits, the height stays as it is and the clamp below moves the
            // list onto the screen, over the box if need be.
            if (room >= overhead + row) height = overhead + (room - overhead) / row * row;
        }
    }
    const int y = std::clamp(down ? box.bottom() + 1 : box.top() - height, avail.top(),
                             avail.bottom() + 1 - height);
    return QRect(x, y, width, height);
}

}  // namespace

ComboWidget::ComboWidget(QWidget* parent) : QComboBox(parent) {
    setStyle(comboStyle());  // room for the closed box's text; the list drops and scrolls
    setFocusPolicy(Qt::StrongFocus);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::currentIndexChanged, this,
            [this] { notifyParent(peerOf(this), CBN_SELCHANGE); });
}

void ComboWidget::showPopup() {
    // Rows drawn as list items on the list's own face: the menu-like rows of some styles
    // ignore the colours the box gives its list. Set on the first opening, as setting it
    // builds the whole list window, which most boxes never open.
    if (!m_plainRows) {
        // Setting a delegate does not hand it to the view, so the box is made its parent and frees
        // it.
        setItemDelegate(new QStyledItemDelegate(this));
        m_plainRows = true;
    }
    WndPeer* p = peerOf(this);
    // The parent hears of the opening before anything is measured, so a handler may fill the list
    // now. The row count, widths and heights below then belong to the new content.
    notifyParent(p, CBN_DROPDOWN);
    if (p && !p->destroyed) {
        // The list asks the box itself for its colours, as a child of the box.
        CDC dc;
        // The handler answers in two ways: the returned brush colours the list's face, and the
        // text colour it set in the device context is read back afterwards. With a null or hollow
        // brush the face stays as it was, while the text colour is still taken over.
        const LRESULT r =
            dispatchToWindow(p, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc.m_hDC), 0);
        BrushData* b = gdi::brushOf(reinterpret_cast<HBRUSH>(r));
        QPalette pal = view()->palette();
        if (b && !b->hollow && b->colour.isValid()) {
            pal.setColor(QPalette::Base, b->colour);
            pal.setColor(QPalette::Window, b->colour);  // the frame round the rows
        }
        pal.setColor(QPalette::Text, toQColor(dc.GetTextColor()));
        view()->setPalette(pal);
        if (QWidget* frame = view()->parentWidget()) frame->setPalette(pal);
    }
    // As many rows as the template leaves below the box; the frame round them is taken from
    // its parts here, and measured once the list is up.
    int overhead = 2 * view()->frameWidth();
    if (const QWidget* frame = view()->parentWidget()) {
        const QMargins m = frame->contentsMargins();
        overhead += m.top() + m.bottom();
    }
    const int rowHeight = std::max(1, view()->sizeHintForRow(0));
    setMaxVisibleItems(listRows(overhead, rowHeight));
    // As wide as the widest item at least, so no item is cut.
    const int scroll = count() > maxVisibleItems()
                           ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view())
                           : 0;
    // An example: a widest item of 120 pixels, a scroll bar of 16 and a frame of 1 on each side
    // make 138. The scroll bar counts only when there are more items than visible rows, and the
    // total never exceeds the screen's available width.
    int wide = view()->sizeHintForColumn(modelColumn()) + scroll + 2 * view()->frameWidth();
    if (const QScreen* sc = screen()) wide = std::min(wide, sc->availableGeometry().width());
    view()->setMinimumWidth(wide);
    {
        // placeList moves the list once it is up: a rolling effect would start where the base
        // class puts it.
        const bool roll = QApplication::isEffectEnabled(Qt::UI_AnimateCombo);
        if (roll) QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
        QComboBox::showPopup();
        if (roll) QApplication::setEffectEnabled(Qt::UI_AnimateCombo, true);
    }
    placeList();
}

int ComboWidget::listRows(int overhead, int rowHeight) const {
    if (m_droppedHeight <= 0) return maxVisibleItems();
    // The template's height covers the closed box and the open list together, so the box's own
    // height comes off first. A height of 120 with a box of 21, an overhead of 2 and rows of 16
    // leaves 97, which is 6 full rows. Without a template height, Qt's current row limit stands.
    const int space = m_droppedHeight - height() - overhead;
    return std::max(kFewestListRows, space / std::max(1, rowHeight));
}

void ComboWidget::placeList() {
    QWidget* popup = view()->window();
    // The list is placed only while it is up in a window of its own. If the view still belonged to
    // the box's window, setGeometry would move the whole dialog.
    if (!popup || popup == window() || !popup->isVisible() || count() <= 0) return;
    const int rowHeight = std::max(1, view()->sizeHintForRow(0));
    // Now that the list is on the screen, the overhead is measured as the popup's height less that
    // of the rows' viewport. It replaces the estimate made in showPopup, so the row count is
    // worked out again; a short list gets only as many rows as it has items.
    const int overhead = std::max(0, popup->height() - view()->viewport()->height());
    const int rows = std::min(count(), listRows(overhead, rowHeight));
    const QRect box(mapToGlobal(QPoint(0, 0)), size());
    const QScreen* sc = QGuiApplication::screenAt(box.center());
    if (!sc) sc = screen();
    if (!sc) return;
    const QRect r = placeDropList(box, QSize(popup->width(), rows * rowHeight + overhead),
                                  sc->availableGeometry(), rowHeight, overhead);
    if (r != popup->geometry()) popup->setGeometry(r);
    view()->scrollTo(view()->currentIndex(), QAbstractItemView::EnsureVisible);
}

void ComboWidget::hidePopup() {
    // The state has to be read before the base class closes the list. Qt may call this with no
    // list open, and CBN_CLOSEUP must answer only a real opening.
    const bool wasOpen = view() && view()->isVisible();
    QComboBox::hidePopup();
    if (wasOpen) notifyParent(peerOf(this), CBN_CLOSEUP);
}

void ComboWidget::paintEvent(QPaintEvent* e) {
    // Only an editable box has a line edit to colour. It is a child widget with a palette of its
    // own, so the colours are set there and not on the box.
    if (WndPeer* p = peerOf(this); p && lineEdit()) {
        const CtlColors c = queryCtlColor(p, WM_CTLCOLOREDIT);
        setRole(lineEdit(), QPalette::Base, c.hollow ? QColor(0, 0, 0, 0) : c.brush);
        setRole(lineEdit(), QPalette::Text, c.text);
    }
    QComboBox::paintEvent(e);
}

// ---- list views ----

namespace {

// Draws the cells and lets the parent colour them in three stages: once per paint step (asked in
// viewportEvent), once per row, and once per cell. Each reply decides whether the next stage is
// asked at all. Five rows of three columns with every stage wanted make 1 + 5 + 15 notifications.
class CustomDrawDelegate : public QStyledItemDelegate {
public:
    explicit CustomDrawDelegate(ListViewWidget* list) : QStyledItemDelegate(list), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The list has uniform row heights, so one row's size stands for all. With pictures 16
        // high and a font 13 high the row is 16; without pictures the style's own height is kept.
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // With small pictures the row is as high as they are, or as the text when it is higher.
        if (m_list->smallImageHeight > 0)
            s.setHeight(std::max(m_list->smallImageHeight, option.fontMetrics.height()));
        return s;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        WndPeer* p = peerOf(m_list);
        QColor text = m_list->textColour;
        QColor bk = m_list->textBkColour;
        const int row = index.row();
        const int col = index.column();
        if (p && (m_list->prepaint & CDRF_NOTIFYITEMDRAW)) {
            // Cells are painted one by one, so the first cell of a row asks and the reply is kept
            // for its other cells. The cache lasts until viewportEvent clears it for the next
            // paint step.
            auto it = m_list->itemPrepaint.find(row);
            if (it == m_list->itemPrepaint.end()) {
                NMLVCUSTOMDRAW cd;
                cd.nmcd.hdr.code = NM_CUSTOMDRAW;
                cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
                cd.nmcd.dwItemSpec = static_cast<UINT_PTR>(row);
                cd.clrText = qtconv::fromQColor(text);
                cd.clrTextBk = qtconv::fromQColor(bk);
                it = m_list->itemPrepaint.emplace(row, notifyParent(p, &cd.nmcd.hdr)).first;
            }
            if (it->second & CDRF_NOTIFYSUBITEMDRAW) {
                NMLVCUSTOMDRAW cd;
                cd.nmcd.hdr.code = NM_CUSTOMDRAW;
                cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
                cd.nmcd.dwItemSpec = static_cast<UINT_PTR>(row);
                cd.iSubItem = col;
                cd.clrText = qtconv::fromQColor(text);
                cd.clrTextBk = qtconv::fromQColor(bk);
                // The handler changes the colours in the structure, and they count only if it also
                // answers CDRF_NEWFONT. A colour left at CLR_NONE_SET keeps the list's own. The
                // colours offered at the row stage are not read back, so the cell stage is the
                // place to set them.
                if (notifyParent(p, &cd.nmcd.hdr) & CDRF_NEWFONT) {
                    if (cd.clrText != CLR_NONE_SET) text = toQColor(cd.clrText);
                    if (cd.clrTextBk != CLR_NONE_SET) bk = toQColor(cd.clrTextBk);
                }
            }
        }
        const bool selected = option.state & QStyle::State_Selected;
        // Selection wins over the custom colours: a selected cell uses the system highlight for
        // both face and text.
        painter->fillRect(option.rect, selected ? toQColor(GetSysColor(COLOR_HIGHLIGHT)) : bk);
        painter->setPen(selected ? toQColor(GetSysColor(COLOR_HIGHLIGHTTEXT)) : text);
        painter->setFont(option.font);
        // Cells follow the alignment of their column's header, of which only the horizontal part
        // is used; text is centred vertically in any case. A header with no alignment gives 0,
        // which means left.
        const int align =
            index.model()->headerData(col, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
        const QRect tr = option.rect.adjusted(4, 0, -4, 0);
        const QString s =
            option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, tr.width());
        painter->drawText(
            tr, (align ? align & Qt::AlignHorizontal_Mask : Qt::AlignLeft) | Qt::AlignVCenter, s);
        // Each cell draws only its bottom and right edge, so neighbouring cells share a single
        // line instead of showing two side by side.
        if (m_list->extendedStyle & LVS_EX_GRIDLINES) {
            painter->setPen(QColor(200, 200, 200));
            painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
            painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        }
    }

private:
    ListViewWidget* m_list;
};

// A report list's header spans the list: past the last column it shows an empty section, not
// the bare strip the style leaves there, so the header reads as one bar across the list.
class ListHeader : public QHeaderView {
public:
    explicit ListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintEvent(QPaintEvent* e) override {
        QHeaderView::paintEvent(e);
        const QRect rest = restRect();
        if (rest.isEmpty()) return;
        QPainter p(viewport());
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = rest;
        // The index one past the last column stands for the empty section. It is drawn as the end
        // of the bar, or as the only section when the list has no columns.
        opt.section = count();
        opt.position = count() > 0 ? QStyleOptionHeader::End : QStyleOptionHeader::OnlyOneSection;
        style()->drawControl(QStyle::CE_Header, &opt, &p, this);
    }

    // With the empty section after it, the last column is drawn as a middle one (with its
    // edge), as the style draws every column that has another one after it.
    void initStyleOptionForIndex(QStyleOptionHeader* opt, int logicalIndex) const override {
        QHeaderView::initStyleOptionForIndex(opt, logicalIndex);
        // When the columns fill or overflow the view there is no empty section, and the last
        // column keeps the shape the style gave it.
        if (restRect().isEmpty()) return;
        if (opt->position == QStyleOptionHeader::End)
            opt->position = QStyleOptionHeader::Middle;
        else if (opt->position == QStyleOptionHeader::OnlyOneSection)
            opt->position = QStyleOptionHeader::Beginning;
    }

private:
    QRect restRect() const {
        // The columns' total width less the horizontal scroll position is where the rest begins.
        // Columns of 200 in a view 300 wide leave 100 pixels; columns of 400 give a negative
        // width, which counts as empty.
        const int from = length() - offset();
        return QRect(from, 0, viewport()->width() - from, viewport()->height());
    }
};

}  // namespace

ListViewWidget::ListViewWidget(QWidget* parent) : QTreeWidget(parent) {
    auto* head = new ListHeader(this);
    head->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setHeader(head);
    setFocusPolicy(Qt::StrongFocus);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // No focus frame across the row: its tint would blend into the cells' custom colours.
    setAllColumnsShowFocus(false);
    setColumnCount(0);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    setItemDelegate(new CustomDrawDelegate(this));
    // A header click concerns no row, hence iItem -1; the column travels in iSubItem. The list
    // does not sort itself, so the parent has to do it.
    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
        NMLISTVIEW nm;
        nm.hdr.code = LVN_COLUMNCLICK;
        nm.iItem = -1;
        nm.iSubItem = column;
        notifyParent(peerOf(this), &nm.hdr);
    });
    // There is one notification per change of the selection, not one per row. It describes the
    // current row only, so a parent that allows several selected rows has to ask the list for the
    // rest. With no current row, iItem is -1 and the new state is 0.
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        NMLISTVIEW nm;
        nm.hdr.code = LVN_ITEMCHANGED;
        nm.iItem = currentIndex().isValid() ? currentIndex().row() : -1;
        nm.uChanged = 0x8;  // the state changed
        nm.uNewState =
            nm.iItem >= 0 && currentItem() && currentItem()->isSelected() ? LVIS_SELECTED : 0;
        notifyParent(peerOf(this), &nm.hdr);
    });
}

int ListViewWidget::itemAt(const QPoint& widgetPos, int* column) const {
    // Positions come in the list's own coordinates, while indexAt wants those of the viewport,
    // which starts below the header. With the viewport 20 pixels down, y 25 becomes 5. A point on
    // no item gives -1 for both row and column.
    const QModelIndex i = indexAt(viewport()->mapFrom(this, widgetPos));
    if (column) *column = i.isValid() ? i.column() : -1;
    return i.isValid() ? i.row() : -1;
}

void ListViewWidget::mouseReleaseEvent(QMouseEvent* e) {
    // The base class handles the release first, so the parent's handler finds the selection
    // settled. A click on the empty area is reported too, with iItem -1.
    QTreeWidget::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) return;
    NMITEMACTIVATE nm;
    nm.hdr.code = e->button() == Qt::LeftButton ? NM_CLICK : NM_RCLICK;
    // The event arrives with a position relative to the viewport. Going through global coordinates
    // turns it into the list's own, which itemAt and ptAction both use.
    const QPoint pos = mapFromGlobal(e->globalPosition().toPoint());
    nm.iItem = itemAt(pos, &nm.iSubItem);
    nm.ptAction = qtconv::fromQPoint(pos);
    notifyParent(peerOf(this), &nm.hdr);
}

void ListViewWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    // The release that ends a double click still runs through mouseReleaseEvent, so the parent
    // gets NM_DBLCLK and after it another NM_CLICK.
    QTreeWidget::mousePressEvent(e);  // a double click selects as a press does
    if (e->button() != Qt::LeftButton) return;
    NMITEMACTIVATE nm;
    nm.hdr.code = NM_DBLCLK;
    const QPoint pos = mapFromGlobal(e->globalPosition().toPoint());
    nm.iItem = itemAt(pos, &nm.iSubItem);
    nm.ptAction = qtconv::fromQPoint(pos);
    notifyParent(peerOf(this), &nm.hdr);
}

bool ListViewWidget::viewportEvent(QEvent* e) {
    if (e->type() == QEvent::Paint) {
        // This runs before the base class paints any cell, so the delegate finds the reply for
        // this paint step and an empty row cache. Without the clearing, rows would keep the
        // replies given for older content.
        itemPrepaint.clear();
        prepaint = 0;
        if (WndPeer* p = peerOf(this)) {
            NMLVCUSTOMDRAW cd;
            cd.nmcd.hdr.code = NM_CUSTOMDRAW;
            cd.nmcd.dwDrawStage = CDDS_PREPAINT;
            prepaint = notifyParent(p, &cd.nmcd.hdr);
        }
    }
    return QTreeWidget::viewportEvent(e);
}

void ListViewWidget::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    const bool moves = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Home ||
                       key == Qt::Key_End || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    // Shift is not among the modifiers tested, so with nothing selected Shift and an arrow key
    // also select a single row. As soon as something is selected, the base class moves as usual.
    if (!moves || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) ||
        topLevelItemCount() == 0 || selectionModel()->hasSelection())
        return QTreeWidget::keyPressEvent(e);
    // From no selection the key selects, as a desktop list does: the row with the focus mark
    // (the first row when none has it), or the first or last row for Home and End. Moving on
    // from the marked row would skip it, and with one row select nothing at all.
    int row = currentIndex().isValid() ? currentIndex().row() : 0;
    if (key == Qt::Key_Home) row = 0;
    if (key == Qt::Key_End) row = topLevelItemCount() - 1;
    const QModelIndex target = model()->index(row, 0);
    selectionModel()->setCurrentIndex(
        target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(target);
    e->accept();
}

void ListViewWidget::paintEvent(QPaintEvent* e) {
    // The rows are painted first and the mark goes over them; the other way round the cells' own
    // fill would cover it.
    QTreeWidget::paintEvent(e);
    if (!hasFocus()) return;
    // The focus mark: around the current row across its columns, or around the inside of the
    // list when no row is current (an empty list), dotted as the other controls mark it.
    QRect mark = viewport()->rect();
    QColor ink = palette().color(QPalette::WindowText);
    if (const QModelIndex cur = currentIndex(); cur.isValid() && columnCount() > 0) {
        // The mark joins the rectangles of all cells in the row, so it spans every column even
        // when the list is scrolled sideways. On a selected row it takes the highlight text
        // colour, to stand out from the highlight.
        mark = visualRect(model()->index(cur.row(), 0));
        for (int c = 1; c < columnCount(); ++c)
            mark = mark.united(visualRect(model()->index(cur.row(), c)));
        if (selectionModel()->isRowSelected(cur.row(), QModelIndex()))
            ink = toQColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    if (mark.isEmpty()) return;
    QPainter p(viewport());
    p.setPen(QPen(ink, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(mark.adjusted(0, 0, -1, -1));
}

// ---- up-down ----

SpinWidget::SpinWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    m_repeat.setSingleShot(false);
    connect(&m_repeat, &QTimer::timeout, this, [this] {
        // The first repeat comes after the 500 ms set in mousePressEvent; from then on the button
        // repeats every 100 ms.
        m_repeat.setInterval(100);
        if (m_pressedPart) step(m_pressedPart);
    });
}

void SpinWidget::step(int delta) {
    WndPeer* p = peerOf(this);
    if (!p || p->destroyed) return;
    // +1 moves towards the upper end of the range, whichever way round it is given.
    const int d = lower <= upper ? delta : -delta;
    NMUPDOWN nm;
    nm.hdr.code = UDN_DELTAPOS;
    nm.iPos = pos;
    nm.iDelta = d;
    QPointer<QWidget> guard = this;
    // The parent may refuse the step with a non-zero answer or change iDelta in the structure,
    // which is read again below. Its handler may also destroy this control, so the guard is
    // checked before any member is touched.
    if (notifyParent(p, &nm.hdr) != 0 || !guard) return;  // refused
    const int lo = std::min(lower, upper), hi = std::max(lower, upper);
    // The sum is made in a wider type so that it cannot overflow at the ends of int. In a range of
    // 0 to 10, a step of +1 from 10 gives 11: with UDS_WRAP it becomes 0, without it the clamp
    // holds it at 10.
    long long next = static_cast<long long>(pos) + nm.iDelta;
    if (p->style & UDS_WRAP) {
        if (next > hi) next = lo;
        if (next < lo) next = hi;
    }
    pos = static_cast<int>(std::clamp<long long>(next, lo, hi));
    if ((p->style & UDS_SETBUDDYINT) && buddy) {
        // The buddy gets the new number as an ordinary text change, so an edit reports EN_CHANGE
        // to its parent for each step.
        if (WndPeer* b = peerOf(buddy)) setWidgetText(b, QString::number(pos));
    }
    update();
}

void stepSpin(QWidget* spin, int delta) {
    // For code that holds the control only as a QWidget. Anything that is not an up-down control
    // is ignored, null included.
    if (auto* s = dynamic_cast<SpinWidget*>(spin)) s->step(delta);
}

void SpinWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool horz = styleOf(this) & UDS_HORZ;
    // The second half takes what the first leaves, so an odd size loses no pixel: a height of 21
    // splits into 10 and 11. mousePressEvent divides at the same point and has to change along
    // with this.
    const QRect a = horz ? QRect(0, 0, width() / 2, height()) : QRect(0, 0, width(), height() / 2);
    const QRect b = horz ? QRect(width() / 2, 0, width() - width() / 2, height())
                         : QRect(0, height() / 2, width(), height() - height() / 2);
    // a: down/left (-1) when horizontal, up (+1) when vertical.
    const QRect plus = horz ? b : a;
    const QRect minus = horz ? a : b;
    for (int part : {1, -1}) {
        const QRect r = part == 1 ? plus : minus;
        const bool down = m_pressedPart == part;
        p.fillRect(r, toQColor(GetSysColor(down ? COLOR_BTNSHADOW : COLOR_BTNFACE)));
        p.setBrush(Qt::NoBrush);  // the frame is an outline; the last arrow's brush would fill it
        p.setPen(toQColor(GetSysColor(COLOR_3DDKSHADOW)));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setBrush(isEnabled() ? Qt::black : Qt::gray);
        p.setPen(Qt::NoPen);
        const QPointF c = QRectF(r).center();
        // The arrow reaches a quarter of the part's shorter side from its centre, but at least 2
        // pixels: a part of 16 by 10 gives 2.5. In the vertical form dir is negative for +1,
        // because y grows downwards and that arrow points up.
        const double s = std::max(2.0, std::min(r.width(), r.height()) / 4.0);
        QPolygonF tri;
        if (horz) {
            const double dir = part;
            tri << QPointF(c.x() + dir * s, c.y()) << QPointF(c.x() - dir * s, c.y() - s)
                << QPointF(c.x() - dir * s, c.y() + s);
        } else {
            const double dir = -part;
            tri << QPointF(c.x(), c.y() + dir * s) << QPointF(c.x() - s, c.y() - dir * s)
                << QPointF(c.x() + s, c.y() - dir * s);
        }
        p.drawPolygon(tri);
        p.setRenderHint(QPainter::Antialiasing, false);
    }
}

void SpinWidget::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const bool horz = styleOf(this) & UDS_HORZ;
    const QPoint pt = e->position().toPoint();
    m_pressedPart = horz ? (pt.x() >= width() / 2 ? 1 : -1) : (pt.y() < height() / 2 ? 1 : -1);
    // The buddy takes the focus first, so an edit in another field commits before the step.
    if (buddy) buddy->setFocus(Qt::MouseFocusReason);
    // The step reaches the parent's handler, which may destroy this control. The repeat timer is a
    // member, so it may be started only while the object still exists.
    QPointer<QWidget> guard = this;
    step(m_pressedPart);
    if (!guard) return;
    m_repeat.setInterval(500);
    m_repeat.start();
    update();
}

void SpinWidget::mouseReleaseEvent(QMouseEvent*) {
    m_repeat.stop();
    m_pressedPart = 0;
    update();
}

// ---- progress ----

namespace {
std::mutex g_progressMutex;
// Maps window handles to the state of their progress bars. The references are weak, so the map
// keeps no state alive after its widget. The mutex guards the map alone, not the fields of a state
// that has been handed out.
std::map<HWND, std::weak_ptr<ProgressState>>& progressRegistry() {
    static std::map<HWND, std::weak_ptr<ProgressState>> r;
    return r;
}
}  // namespace

std::shared_ptr<ProgressState> progressState(HWND hwnd) {
    std::lock_guard lock(g_progressMutex);
    auto it = progressRegistry().find(hwnd);
    // Null means that the handle was never registered or that its state is gone. A caller that
    // gets a state shares its ownership and may go on using it even if the widget is destroyed
    // meanwhile.
    return it == progressRegistry().end() ? nullptr : it->second.lock();
}

ProgressWidget::ProgressWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

ProgressWidget::~ProgressWidget() {
    std::lock_guard lock(g_progressMutex);
    for (auto it = progressRegistry().begin(); it != progressRegistry().end();) {
        // Entries are found by their state and not by handle, as the widget does not remember the
        // handle it registered. This works in the destructor because the state member is released
        // only after this body has run.
        if (it->second.lock() == state)
            it = progressRegistry().erase(it);
        else
            ++it;
    }
}

void ProgressWidget::registerHandle(HWND hwnd) {
    std::lock_guard lock(g_progressMutex);
    progressRegistry()[hwnd] = state;
}

void ProgressWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, toQColor(GetSysColor(COLOR_BTNFACE)));
    p.setPen(toQColor(GetSysColor(COLOR_BTNSHADOW)));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    const int lo = state->lower, hi = state->upper;
    const int span = hi - lo;
    // An empty or reversed range shows the frame only; this also keeps the division below from
    // dividing by zero.
    if (span <= 0) return;
    // A position outside the range is drawn as empty or full. In a range of 0 to 100, position 25
    // fills 50 pixels of an inner width of 200. A vertical bar grows from the bottom: with inner
    // rows 1 to 100, its top is 101 - 25 = 76.
    const double f = std::clamp((state->pos - lo) / static_cast<double>(span), 0.0, 1.0);
    const QRect inner = r.adjusted(1, 1, -1, -1);
    const bool vertical = styleOf(this) & PBS_VERTICAL;
    QRect bar = inner;
    if (vertical)
        bar.setTop(inner.bottom() + 1 - static_cast<int>(inner.height() * f));
    else
        bar.setWidth(static_cast<int>(inner.width() * f));
    p.fillRect(bar, QColor(6, 176, 37));
}

// ---- factory ----

WndKind kindFor(CtlClass cls) {
    switch (cls) {
        case CtlClass::Button:
            return WndKind::Button;
        case CtlClass::Static:
            return WndKind::Static;
        case CtlClass::Edit:
            return WndKind::Edit;
        case CtlClass::ComboBox:
            return WndKind::ComboBox;
        case CtlClass::ListView:
            return WndKind::ListView;
        case CtlClass::Spin:
            return WndKind::Spin;
        case CtlClass::Progress:
            return WndKind::Progress;
        case CtlClass::IpAddress:
            return WndKind::IpAddress;
        case CtlClass::Custom:
            return WndKind::Window;
    }
    return WndKind::Window;
}

namespace {

QWidget* makeWidget(std::unique_ptr<WndPeer> peer, QWidget* parent) {
    // The style is read out first, since every branch moves the peer into the new widget and the
    // local pointer is empty from then on. Later code goes through w->peer().
    const DWORD style = peer->style;
    switch (peer->kind) {
        case WndKind::Window:
        case WndKind::Dialog:
            return new WndBridge<PlainWidget>(std::move(peer), parent);
        case WndKind::Button: {
            const DWORD type = style & BS_TYPEMASK;
            if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
                type == BS_AUTO3STATE) {
                auto* w = new WndBridge<CheckWidget>(std::move(peer), parent);
                w->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
                return w;
            }
            if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON)
                return new WndBridge<RadioWidget>(std::move(peer), parent);
            if (type == BS_GROUPBOX) {
                auto* w = new WndBridge<GroupWidget>(std::move(peer), parent);
                // A group box covers the area of the controls it frames. Without this it could
                // take the mouse clicks meant for them.
                w->setAttribute(Qt::WA_TransparentForMouseEvents);
                return w;
            }
            // All other button types end up here, owner-drawn ones included. ButtonWidget looks at
            // the style at each paint, so a later change of type to or from owner-drawn takes
            // effect without a new widget.
            return new WndBridge<ButtonWidget>(std::move(peer), parent);
        }
        case WndKind::Static: {
            auto* w = new WndBridge<StaticWidget>(std::move(peer), parent);
            w->setFocusPolicy(Qt::NoFocus);
            return w;
        }
        case WndKind::Edit:
        case WndKind::IpAddress: {
            auto* w = new WndBridge<EditWidget>(std::move(peer), parent);
            const bool framed = (style & WS_BORDER) || w->peer()->kind == WndKind::IpAddress ||
                                (w->peer()->exStyle & WS_EX_CLIENTEDGE);
            w->setFrame(framed);
            // Text and caret keep a pixel off the frame and its focus ring, as in an edit's
            // formatting rectangle: a font taller than the field is cut inside the frame.
            if (framed) w->setTextMargins(1, 1, 1, 1);
            const DWORD align = style & 0x3;
            w->setAlignment((align == ES_CENTER  ? Qt::AlignHCenter
                             : align == ES_RIGHT ? Qt::AlignRight
                                                 : Qt::AlignLeft) |
                            Qt::AlignVCenter);
            if (style & ES_PASSWORD) w->setEchoMode(QLineEdit::Password);
            w->setReadOnly(style & ES_READONLY);
            // The address validator limits only the characters and the length, and 15 is the
            // length of 255.255.255.255. Half-typed text such as "10." has to pass, so whether the
            // parts form an address is not checked here.
            if (w->peer()->kind == WndKind::IpAddress) {
                w->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("[0-9.]{0,15}")), w));
            } else if (style & ES_NUMBER) {
                w->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("[0-9]*")), w));
            }
            return w;
        }
        case WndKind::ComboBox: {
            auto* w = new WndBridge<ComboWidget>(std::move(peer), parent);
            w->setEditable((style & 0x3) == CBS_DROPDOWN);
            if (w->lineEdit()) {
                // textEdited fires for the user's typing only, not for text set by the program, so
                // CBN_EDITCHANGE reports just the former. The line edit exists only in an editable
                // box, which is why setEditable comes first.
                QObject::connect(w->lineEdit(), &QLineEdit::textEdited, w,
                                 [w] { notifyParent(w->peer(), CBN_EDITCHANGE); });
            }
            return w;
        }
        case WndKind::ListView: {
            auto* w = new WndBridge<ListViewWidget>(std::move(peer), parent);
            w->setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                        : QAbstractItemView::ExtendedSelection);
            return w;
        }
        case WndKind::Spin:
            return new WndBridge<SpinWidget>(std::move(peer), parent);
        case WndKind::Progress: {
            auto* w = new WndBridge<ProgressWidget>(std::move(peer), parent);
            // The peer has its handle once the widget is built, so the bar can be found through
            // progressState from here on.
            w->registerHandle(w->peer()->hwnd);
            return w;
        }
    }
    return nullptr;
}

}  // namespace

WndPeer* createWindow(const WindowSpec& desc, QWidget* parent) {
    auto owned = std::make_unique<WndPeer>(desc.kind, desc.style, desc.exStyle, desc.id);
    // The widget takes over the peer in makeWidget, so this raw pointer is kept to go on working
    // with it. It is also what the caller gets: valid as long as the widget keeps it, and not the
    // caller's to delete.
    WndPeer* p = owned.get();
    p->imageId = desc.image;
    p->topLevel = !(desc.style & WS_CHILD);
    QWidget* w = makeWidget(std::move(owned), parent);
    if (p->topLevel) {
        Qt::WindowFlags f = desc.kind == WndKind::Dialog ? Qt::Dialog : Qt::Window;
        // WS_CAPTION consists of more than one bit, one of them shared with WS_BORDER. Comparing
        // with the full mask keeps a window that has only a border from getting a title bar.
        if ((desc.style & WS_CAPTION) != WS_CAPTION) {
            f |= Qt::FramelessWindowHint;
        } else {
            f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
            if (desc.style & WS_SYSMENU) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (desc.style & WS_MINIMIZEBOX) f |= Qt::WindowMinimizeButtonHint;
            if (desc.style & WS_MAXIMIZEBOX) f |= Qt::WindowMaximizeButtonHint;
        }
        if (desc.exStyle & WS_EX_TOPMOST) f |= Qt::WindowStaysOnTopHint;
        w->setWindowFlags(f);
        const QMargins m = topLevelFrame(desc.style);
        w->move(desc.geometry.topLeft());
        // The given size includes the frame, while the widget's size is the client area. With 8
        // pixels at the sides and bottom and 30 at the top, a window of 400 by 300 gets a client
        // area of 384 by 262.
        sizeTopLevel(p, desc.geometry.width() - m.left() - m.right(),
                     desc.geometry.height() - m.top() - m.bottom());
    } else {
        w->setGeometry(desc.geometry);
    }
    {
        QSignalBlocker block(w);  // the initial text is not a change
        setWidgetText(p, desc.text);
    }
    if (p->kind == WndKind::Static)
        w->setAttribute(Qt::WA_TransparentForMouseEvents, !(desc.style & SS_NOTIFY));
    if (p->kind == WndKind::Window || p->kind == WndKind::Dialog) w->setFocusPolicy(Qt::NoFocus);
    if (desc.style & WS_DISABLED) {
        // For a top-level window only the flag is recorded, and Qt's own enabled state is left
        // alone; a child is disabled in both places.
        p->ownEnabled = false;
        if (!p->topLevel) w->setEnabled(false);
    }
    // Only children take WS_VISIBLE here. A top-level window is left for the caller to show.
    if (!p->topLevel) w->setVisible(desc.style & WS_VISIBLE);
    return p;
}

std::unique_ptr<CWnd> makeStandardObject(WndKind kind) {
    // Makes the bare C++ object that fits a kind of window; no window is attached to it yet, and
    // the caller owns it. Plain windows and dialogs get the base class.
    switch (kind) {
        case WndKind::Button:
            return std::make_unique<CButton>();
        case WndKind::Static:
            return std::make_unique<CStatic>();
        case WndKind::Edit:
            return std::make_unique<CEdit>();
        case WndKind::ComboBox:
            return std::make_unique<CComboBox>();
        case WndKind::ListView:
            return std::make_unique<CListCtrl>();
        case WndKind::Spin:
            return std::make_unique<CSpinButtonCtrl>();
        case WndKind::Progress:
            return std::make_unique<CProgressCtrl>();
        case WndKind::IpAddress:
            return std::make_unique<CIPAddressCtrl>();
        default:
            return std::make_unique<CWnd>();
    }
}

QString widgetText(const WndPeer* p) {
    if (!p || !p->widget) return QString();
    QWidget* w = p->widget;
    // The top-level test comes first, as the text of such a window is its title whatever its
    // widget type. An address field is a line edit underneath and is read as one; a combo box
    // gives its typed text or, when not editable, its selected item.
    if (p->topLevel) return w->windowTitle();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* g = dynamic_cast<GroupWidget*>(w)) return g->text;
    if (auto* s = dynamic_cast<StaticWidget*>(w)) return s->text;
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* pw = dynamic_cast<PlainWidget*>(w)) return pw->text;
    return QString();
}

void clearWidgetSelection(WndPeer* p) {
    auto* e = p ? qobject_cast<QLineEdit*>(p->widget) : nullptr;
    // The test for a selection matters: without one, del() would remove the character to the right
    // of the caret.
    if (e && !e->isReadOnly() && e->hasSelectedText()) e->del();
}

void typeIntoWidget(WndPeer* p, char32_t ch) {
    auto* e = p ? qobject_cast<QLineEdit*>(p->widget) : nullptr;
    // Control characters such as backspace (0x08) and tab (0x09) are not text and are dropped, as
    // are values beyond the last Unicode code point. A character above 0xFFFF goes in as a
    // surrogate pair. insert() also runs the validator, so a digits-only field refuses a letter
    // here too.
    if (!e || e->isReadOnly() || ch < 0x20 || ch == 0x7F || ch > 0x10FFFF) return;
    e->insert(QString::fromUcs4(&ch, 1));  // over the selection, within the length limit
}

void setWidgetText(WndPeer* p, const QString& text) {
    // Setting the text of an edit goes through textChanged and so notifies the parent, as typing
    // does. createWindow blocks the signals around its call for that reason.
    if (!p || !p->widget) return;
    QWidget* w = p->widget;
    if (p->topLevel) {
        w->setWindowTitle(text);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(text);
    } else if (auto* g = dynamic_cast<GroupWidget*>(w)) {
        g->text = text;
        g->update();
    } else if (auto* s = dynamic_cast<StaticWidget*>(w)) {
        s->text = text;
        s->update();
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // A new text shows from its start (the caret goes to 0), also when it is wider than
        // the field.
        e->setText(text);
        e->setCursorPosition(0);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // In a box that is not editable the text is that of the selected item, so there is nothing
        // to set and the call does nothing.
        if (c->isEditable()) {
            c->setEditText(text);
            if (c->lineEdit()) c->lineEdit()->setCursorPosition(0);
        }
    } else if (auto* pw = dynamic_cast<PlainWidget*>(w)) {
        pw->text = text;
    }
    // The chain above stops at the title for a top-level window, so its PlainWidget copy of the
    // text is updated here; both then hold the same text.
    if (auto* pw = dynamic_cast<PlainWidget*>(w); pw && p->topLevel) pw->text = text;
}
