#include "platform/win/private/ClosedComboStyle.h"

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

class ComboFaceStyle : public QProxyStyle {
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
};

}  // namespace

QStyle* closedComboStyle() {
    // Over a style of its own (the proxy owns it), of the application's kind.
    static QStyle* const style =
        new ComboFaceStyle(QStyleFactory::create(QApplication::style()->name()));
    return style;
}
