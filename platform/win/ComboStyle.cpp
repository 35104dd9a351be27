#include "platform/win/private/ComboStyle.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionComplex>
#include <algorithm>

namespace {

// Pixels from the box's left edge to where its text area begins (inside the 1-pixel frame),
// and the width of the arrow part at its right edge, frame included.
constexpr int kTextLeft = 2;
constexpr int kArrowWidth = 11;

class ComboStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        if (control != CC_ComboBox || !option ||
            (part != SC_ComboBoxArrow && part != SC_ComboBoxEditField))
            return QProxyStyle::subControlRect(control, option, part, widget);
        const QRect r = option->rect;
        const int arrow = std::min(kArrowWidth, r.width() / 2);
        // Inside the frame on top and bottom; the text area runs up to the arrow.
        const QRect own = part == SC_ComboBoxArrow
                              ? QRect(r.right() + 1 - arrow, r.top(), arrow, r.height())
                              : QRect(r.left() + kTextLeft, r.top() + 1,
                                      r.width() - kTextLeft - arrow, r.height() - 2);
        return visualRect(option->direction, r, own);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_ComboBox_Popup) return 0;  // a list below the box, not a menu over it
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

}  // namespace

QStyle* comboStyle() {
    // Over a style of its own (the proxy owns it), of the application's kind.
    static QStyle* const style =
        new ComboStyle(QStyleFactory::create(QApplication::style()->name()));
    return style;
}
