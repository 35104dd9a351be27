// The skin painter: draws the picture of a skin table entry. The look is ours; what matters is
// the size, that captions and labels are legible, and that states differ visibly.
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/private/GdiData.h"
#include "platform/gdi/private/QtConvert.h"
#include "platform/res/private/ResourcePrivate.h"

namespace res {
std::vector<SkinLabel> labelsFor(UINT id);
}

namespace {

QFont skinFont(int px, bool bold) {
    LOGFONT lf;
    lf.lfHeight = -px;
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    std::strcpy(lf.lfFaceName, "Arial");
    return gdi::makeQFont(lf);
}

// Caption size that fits the picture: about 40 % of the height, at most 18 pixels.
int captionPx(const SkinSpec& s) {
    int px = s.height * 2 / 5;
    if (px > 18) px = 18;
    if (px < 9) px = 9;
    return px;
}

// A caption with arrows takes them all from the symbol face: the Latin face has only the four
// straight ones, so a pad of eight arrows would mix two faces.
bool hasArrows(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x2190 && c.unicode() <= 0x21FF) return true;
    return false;
}

QFont captionFont(int px, bool bold, bool arrows) {
    QFont f = skinFont(px, bold);
    if (arrows) {
        QStringList families = f.families();
        families.removeAll(gdi::symbolFace());
        families.prepend(gdi::symbolFace());
        f.setFamilies(families);
    }
    return f;
}

// pad: pixels kept free on either side of the caption inside r.
void drawCaption(QPainter& p, const QRect& r, const QString& text, const QColor& colour, int px,
                 bool bold, int align = Qt::AlignCenter, int pad = 2) {
    if (text.isEmpty()) return;
    const bool arrows = hasArrows(text);
    QFont f = captionFont(px, bold, arrows);
    QFontMetrics fm(f);
    // Shrink a caption that is wider than its picture rather than cut it.
    while (px > 8 && fm.horizontalAdvance(text) > r.width() - 2 * pad) {
        f = captionFont(--px, bold, arrows);
        fm = QFontMetrics(f);
    }
    p.setFont(f);
    p.setPen(colour);
    p.drawText(r, align | Qt::TextSingleLine, text);
}

// Where a button face's caption may go: inside the 1-pixel border and the 2-pixel glow that
// the checked face draws 2 pixels in from it.
constexpr int kButtonFaceInset = 4;
QRect buttonCaptionRect(int width, int height) {
    const int inset = std::min(kButtonFaceInset, width / 8);  // a narrow face keeps its room
    return QRect(0, 0, width, height).adjusted(inset, 0, -inset, 0);
}

void paintButton(QPainter& p, const SkinSpec& s, const QColor& face, const QColor& text) {
    const QRectF r(0.5, 0.5, s.width - 1, s.height - 1);
    const double radius = std::min(6.0, std::min(s.width, s.height) / 4.0);
    QLinearGradient g(0, 0, 0, s.height);
    QColor top = face, bottom = face.darker(125);
    if (s.kind == SkinKind::ButtonHover) {
        top = face.lighter(130);
        bottom = face.lighter(105);
    } else if (s.kind == SkinKind::ButtonPressed) {
        top = face.darker(130);
        bottom = face.darker(105);
    } else if (s.kind == SkinKind::ButtonDisabled) {
        top = bottom = face;
    }
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(face.darker(170), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, radius, radius);
    if (s.kind == SkinKind::ButtonChecked) {
        p.setPen(QPen(QColor(255, 255, 255, 160), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), radius, radius);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    // The caption stays inside the face: within the border and the latched-on glow, on every
    // state alike so that it keeps its size when the button toggles.
    QRect cr = buttonCaptionRect(s.width, s.height);
    if (s.kind == SkinKind::ButtonPressed) cr.translate(0, 1);
    const QColor c = s.kind == SkinKind::ButtonDisabled ? QColor(150, 150, 150) : text;
    drawCaption(p, cr, QString::fromUtf8(s.caption), c, captionPx(s), true, Qt::AlignCenter, 1);
}

void paintChannel(QPainter& p, const SkinSpec& s, const QColor& face) {
    p.fillRect(0, 0, s.width, s.height, face);
    const bool vertical = s.height >= s.width;
    const int len = vertical ? s.height : s.width;
    const int across = vertical ? s.width : s.height;
    const int groove = std::max(4, across / 6);
    const QRect track = vertical ? QRect((s.width - groove) / 2, 4, groove, s.height - 8)
                                 : QRect(4, (s.height - groove) / 2, s.width - 8, groove);
    p.fillRect(track, QColor(20, 20, 20));
    p.setPen(face.darker(160));
    p.drawRect(track.adjusted(-1, -1, 0, 0));
    p.setPen(face.lighter(150));
    for (int i = 0; i <= 10; ++i) {
        const int at = 4 + (len - 8) * i / 10;
        if (vertical)
            p.drawLine(2, at, (s.width - groove) / 2 - 3, at);
        else
            p.drawLine(at, 2, at, (s.height - groove) / 2 - 3);
    }
}

void paintThumb(QPainter& p, const SkinSpec& s, const QColor& face) {
    QColor f = s.kind == SkinKind::SliderThumbActive ? face.lighter(130) : face;
    QLinearGradient g(0, 0, 0, s.height);
    g.setColorAt(0, f.lighter(140));
    g.setColorAt(1, f.darker(130));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(f.darker(200), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, s.width - 1, s.height - 1), 3, 3);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(f.darker(220));
    const bool vertical = s.width >= s.height;  // a vertical fader's knob is wide
    for (int i = -1; i <= 1; ++i) {
        if (vertical)
            p.drawLine(4, s.height / 2 + i * 3, s.width - 5, s.height / 2 + i * 3);
        else
            p.drawLine(s.width / 2 + i * 3, 4, s.width / 2 + i * 3, s.height - 5);
    }
}

void paintLamp(QPainter& p, const SkinSpec& s, const QColor& face) {
    const bool on = s.kind == SkinKind::LampOn;
    const QColor c = on ? face : face.darker(300);
    QRadialGradient g(s.width * 0.4, s.height * 0.4, std::max(s.width, s.height) * 0.6);
    g.setColorAt(0, on ? c.lighter(160) : c.lighter(130));
    g.setColorAt(1, c);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(g);
    p.drawEllipse(QRectF(0.5, 0.5, s.width - 1, s.height - 1));
}

}  // namespace

namespace res {

bool drawnSkinIsOpaque(SkinKind kind) {
    switch (kind) {
        case SkinKind::Button:
        case SkinKind::ButtonHover:
        case SkinKind::ButtonPressed:
        case SkinKind::ButtonChecked:
        case SkinKind::ButtonDisabled:
            return false;
        default:
            return true;
    }
}

QImage paintSkin(const SkinSpec& s) {
    if (s.width <= 0 || s.height <= 0) return QImage();
    // A button's face is rounded: its corners are see-through, so that the window under the
    // button shows there, as it does round the artwork of a real skin.
    const bool seeThrough = !drawnSkinIsOpaque(s.kind);
    QImage img(s.width, s.height,
               seeThrough ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const QColor face =
        qtconv::toQColor(s.face).isValid() ? qtconv::toQColor(s.face) : QColor(200, 200, 200);
    const QColor text =
        qtconv::toQColor(s.text).isValid() ? qtconv::toQColor(s.text) : QColor(Qt::black);
    // A picture whose first drawing covers it whole with opaque colour needs no fill first:
    // for the large backgrounds that fill is a pass over megabytes.
    const bool coveredWhole = s.kind == SkinKind::Background || s.kind == SkinKind::Icon ||
                              s.kind == SkinKind::SliderChannel;
    if (seeThrough)
        img.fill(Qt::transparent);
    else if (!coveredWhole)
        img.fill(face);
    QPainter p(&img);
    const QString caption = QString::fromUtf8(s.caption ? s.caption : "");
    switch (s.kind) {
        case SkinKind::Background: {
            QLinearGradient g(0, 0, 0, s.height);
            g.setColorAt(0, face.lighter(115));
            g.setColorAt(1, face.darker(115));
            p.fillRect(img.rect(), g);
            if (!caption.isEmpty()) {
                const int band = std::min(32, s.height / 4 + 1);
                p.fillRect(QRect(0, 0, s.width, band), face.darker(140));
                drawCaption(p, QRect(10, 0, s.width - 20, band), caption, text,
                            std::min(18, band * 3 / 5), true, Qt::AlignLeft | Qt::AlignVCenter);
            }
            p.setPen(face.darker(170));
            p.drawRect(0, 0, s.width - 1, s.height - 1);
            break;
        }
        case SkinKind::Panel:
            p.setPen(face.darker(150));
            p.drawRect(0, 0, s.width - 1, s.height - 1);
            drawCaption(p, QRect(0, 2, s.width, std::min(24, s.height)), caption, text,
                        std::min(16, captionPx(s)), true);
            break;
        case SkinKind::Button:
        case SkinKind::ButtonHover:
        case SkinKind::ButtonPressed:
        case SkinKind::ButtonChecked:
        case SkinKind::ButtonDisabled:
            paintButton(p, s, face, text);
            break;
        case SkinKind::SliderChannel:
            paintChannel(p, s, face);
            break;
        case SkinKind::SliderThumb:
        case SkinKind::SliderThumbActive:
            paintThumb(p, s, face);
            break;
        case SkinKind::LampOn:
        case SkinKind::LampOff:
            paintLamp(p, s, face);
            break;
        case SkinKind::Icon: {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.fillRect(img.rect(), Qt::white);
            p.setPen(QPen(face.darker(160), 1));
            p.setBrush(face);
            p.drawRoundedRect(QRectF(0.5, 0.5, s.width - 1, s.height - 1), s.width / 5.0,
                              s.height / 5.0);
            drawCaption(p, img.rect(), caption.left(2), text, s.height / 2, true);
            break;
        }
        case SkinKind::Picture:
            drawCaption(p, img.rect(), caption, text, captionPx(s), false);
            break;
        case SkinKind::HandCursor:
            return QImage();
    }
    for (const SkinLabel& l : labelsFor(s.id)) {
        int align = (l.align & 0x1)   ? Qt::AlignHCenter
                    : (l.align & 0x2) ? Qt::AlignRight
                                      : Qt::AlignLeft;
        align |= (l.align & 0x4)   ? Qt::AlignVCenter
                 : (l.align & 0x8) ? Qt::AlignBottom
                                   : Qt::AlignTop;
        p.setFont(skinFont(l.fontPx > 0 ? l.fontPx : 14, false));
        p.setPen(qtconv::toQColor(l.colour));
        p.drawText(QRect(l.x, l.y, l.width, l.height), align | Qt::TextWordWrap,
                   QString::fromUtf8(l.text));
    }
    return img;
}

}  // namespace res
