// A message box as one centred column: the box's own grid puts the text beside the icon and
// the buttons at the right, which leaves a short text off-centre over its button.
#include "platform/win/private/BoxLayout.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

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
}
