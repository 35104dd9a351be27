// A message box as one centred column: the box's own grid puts the text beside the icon and
// the buttons at the right, which leaves a short text off-centre over its button. The column
// is at least as wide as the title bar needs to show the caption.
#include "platform/win/private/BoxLayout.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The title bar is the window manager's, in a font and with buttons the layer cannot see.
// The font: the platform theme's title-bar font (the one Qt's own box measures its caption
// in), in bold, as window managers commonly draw the active caption; a bold measure is never
// short of the caption drawn plain.
QFont titleBarFont() {
    QFont f = QApplication::font("QMdiSubWindowTitleBar");
    f.setBold(true);
    return f;
}

// The width a window needs for its title bar to show the caption whole.
int captionFitWidth(const QString& caption) {
    if (caption.isEmpty()) return 0;
    const QFontMetrics fm(titleBarFont());
    // Beside the caption: the window icon and the minimise, maximise and close buttons, each
    // taken as two text lines wide (a title bar is about that high and its buttons about
    // square, wider on some desktops), and a line's height of margin at either end.
    const int part = 2 * fm.height();
    return fm.horizontalAdvance(caption) + 4 * part + 2 * fm.height();
}

}  // namespace

void layOutBoxAsColumn(QMessageBox& box) {
    auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* buttons = box.findChild<QDialogButtonBox*>(QStringLiteral("qt_msgbox_buttonbox"));
    if (!text || !buttons) return;  // parts named otherwise: the box keeps its own layout
    delete box.layout();
    auto* column = new QVBoxLayout(&box);
    column->setSpacing(12);
    if (icon && !icon->pixmap().isNull()) {
        icon->setAlignment(Qt::AlignCenter);
        column->addWidget(icon, 0, Qt::AlignHCenter);
    } else if (icon) {
        icon->hide();
    }
    // The box widens the text up to its own limit, then wraps it there.
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    buttons->setCenterButtons(true);
    column->addWidget(buttons);
    // The button row spans the column, so a minimum width on it widens the whole box around
    // the centred parts (the text, which wraps, keeps its own measure). No wider than the box
    // lets a text grow before it wraps (half the screen, at most 500 px): a caption longer
    // than that is cut by the title bar.
    const QMargins m = column->contentsMargins();
    int fit = captionFitWidth(box.windowTitle());
    if (const QScreen* s = box.screen()) fit = std::min(fit, s->availableGeometry().width() / 2);
    fit = std::min(fit, 500);
    buttons->setMinimumWidth(std::max(0, fit - m.left() - m.right()));
}
