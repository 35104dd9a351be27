// Every conversion between the layer's Windows-style values and Qt's, in one place.
// COLORREF is 0x00BBGGRR; CLR_NONE_SET (-1) is "not set" and becomes an invalid QColor.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include "platform/sys/CString.h"
#include "platform/sys/Types.h"

namespace qtconv {

inline QColor toQColor(COLORREF c) {
    if (c == CLR_NONE_SET) return QColor();
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
// Alpha is dropped; an invalid colour gives CLR_NONE_SET.
inline COLORREF fromQColor(const QColor& c) {
    if (!c.isValid()) return CLR_NONE_SET;
    return RGB(c.red(), c.green(), c.blue());
}

// RECT right/bottom are outside the rectangle, as QRect's x()+width() is.
inline QRect toQRect(const RECT& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}
inline CRect fromQRect(const QRect& r) {
    return CRect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height());
}
inline QPoint toQPoint(const POINT& p) {
    return QPoint(p.x, p.y);
}
inline CPoint fromQPoint(const QPoint& p) {
    return CPoint(p.x(), p.y());
}

inline QString toQ(const char* s) {
    return QString::fromUtf8(s ? s : "");
}
inline QString toQ(const CString& s) {
    return QString::fromUtf8(s.GetString(), s.GetLength());
}
inline CString fromQ(const QString& s) {
    return CString(s.toUtf8().toStdString());
}

}  // namespace qtconv
