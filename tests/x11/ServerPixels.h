// What a real X server shows of a window, read back from the server two ways: the window's
// own pixels (QScreen::grabWindow, an X GetImage of the window), and a dump by xwd, which reads
// a window as X tools do, by visual and colormap. Each is compared with Qt's own render of the
// window, which is what the window should show.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <map>
#include <string>

#include "tests/platform/ui/UiTestSupport.h"

namespace x11test {

// Why no X server runs for these tests; empty when one does.
inline std::string g_serverError;

// Every test here needs the server: without it the test fails and says why.
#define ASSERT_ON_X_SERVER()                                                          \
    do {                                                                              \
        ASSERT_TRUE(x11test::g_serverError.empty())                                   \
            << "no X server for this test: " << x11test::g_serverError;               \
        ASSERT_EQ(QGuiApplication::platformName().toStdString(), std::string("xcb")); \
    } while (0)

// The window's pixels as a GetImage of the window returns them.
inline QImage grabbedPixels(QWidget* w) {
    QScreen* screen = w->screen();
    if (!screen || !w->windowHandle()) return QImage();
    return screen->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// The window as `xwd -id` dumps it; a null image with the reason in *why when there is none.
inline QImage dumpedPixels(QWidget* w, std::string* why) {
    QProcess xwd;
    xwd.start(QStringLiteral("xwd"), {QStringLiteral("-silent"), QStringLiteral("-id"),
                                      QString::number(w->winId())});
    if (!xwd.waitForFinished(30000) || xwd.exitStatus() != QProcess::NormalExit ||
        xwd.exitCode() != 0) {
        *why = "xwd did not run (scripts/setup.sh installs it): " +
               xwd.errorString().toStdString() + " " + xwd.readAllStandardError().toStdString();
        return QImage();
    }
    const QByteArray dump = xwd.readAllStandardOutput();
    // The header: 25 numbers of 32 bits, most significant byte first.
    auto field = [&dump](int i) -> quint32 {
        if (dump.size() < 100) return 0;
        const auto* p = reinterpret_cast<const uchar*>(dump.constData()) + 4 * i;
        return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
    };
    const quint32 headerSize = field(0), format = field(2), width = field(4), height = field(5);
    const quint32 byteOrder = field(7), bytesPerLine = field(12), colours = field(19);
    const quint32 masks[3] = {field(14), field(15), field(16)};
    const qint64 data = qint64(headerSize) + 12 * qint64(colours);
    // 32-bit pixels (xwd may call them 24 bits when it pieces a window together).
    if (dump.size() < 100 || format != 2 || width == 0 || bytesPerLine < 4 * width ||
        data + qint64(bytesPerLine) * height > dump.size() || !masks[0] || !masks[1] ||
        !masks[2]) {
        *why = "xwd wrote a dump of a kind these tests do not read";
        return QImage();
    }
    auto channel = [](quint32 pixel, quint32 mask) {
        int shift = 0;
        while (!(mask & 1u)) {
            mask >>= 1;
            ++shift;
        }
        return int((pixel >> shift) & mask) * 255 / int(mask);
    };
    QImage img(int(width), int(height), QImage::Format_RGB32);
    const auto* bytes = reinterpret_cast<const uchar*>(dump.constData()) + data;
    for (quint32 y = 0; y < height; ++y)
        for (quint32 x = 0; x < width; ++x) {
            const uchar* p = bytes + y * bytesPerLine + 4 * x;
            const quint32 pixel =
                byteOrder == 0 ? quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 |
                                     quint32(p[3]) << 24
                               : quint32(p[3]) | quint32(p[2]) << 8 | quint32(p[1]) << 16 |
                                     quint32(p[0]) << 24;
            img.setPixel(int(x), int(y),
                         qRgb(channel(pixel, masks[0]), channel(pixel, masks[1]),
                              channel(pixel, masks[2])));
        }
    return img;
}

// Qt's own render of the window.
inline QImage renderedPixels(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline double blackShare(const QImage& img) {
    if (img.isNull()) return 1.0;
    qint64 black = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == 0) ++black;
    return double(black) / (double(img.width()) * img.height());
}

// Colours rounded to steps of 32 per channel, with the share of the picture each covers.
inline std::map<QRgb, double> colourShares(const QImage& img) {
    std::map<QRgb, double> shares;
    const double one = 1.0 / (double(img.width()) * img.height());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            shares[qRgb(qRed(c) / 32 * 32, qGreen(c) / 32 * 32, qBlue(c) / 32 * 32)] += one;
        }
    return shares;
}

// Empty when `shown` is the render's picture in its main colours: each colour that covers a
// tenth of the render covers at least half as much of `shown`, and `shown` is not black where
// the render is not. Otherwise what differs.
inline std::string mainColoursDiffer(const QImage& shown, const QImage& render) {
    if (shown.isNull()) return "no pixels";
    if (shown.size() != render.size())
        return std::to_string(shown.width()) + "x" + std::to_string(shown.height()) +
               " pixels, the render is " + std::to_string(render.width()) + "x" +
               std::to_string(render.height());
    std::string why;
    const double black = blackShare(shown), renderBlack = blackShare(render);
    if (black > renderBlack + 0.05)
        why += "black: " + std::to_string(int(black * 100)) + "% (render " +
               std::to_string(int(renderBlack * 100)) + "%); ";
    const auto got = colourShares(shown);
    for (const auto& [colour, share] : colourShares(render)) {
        if (share < 0.1) continue;
        const auto it = got.find(colour);
        const double there = it == got.end() ? 0.0 : it->second;
        if (there < share / 2)
            why += QColor(colour).name().toStdString() + " covers " +
                   std::to_string(int(share * 100)) + "% of the render, " +
                   std::to_string(int(there * 100)) + "%; ";
    }
    return why;
}

// Waits until the server shows the window as Qt renders it, read back both ways; empty when
// it does, else what each reading showed at the end. The readings are saved as
// <picture>_grab.png, <picture>_xwd.png and <picture>_qt.png.
inline std::string drawnOnServer(QWidget* w, const QString& picture) {
    if (!w) return "no window";
    if (!uitest::pumpUntil([w] { return w->windowHandle() && w->windowHandle()->isExposed(); },
                           10000))
        return "the window was never exposed";
    QImage render, grabbed, dumped;
    std::string grabDiffers, dumpDiffers, dumpError;
    uitest::pumpUntil(
        [&] {
            render = renderedPixels(w);
            grabbed = grabbedPixels(w);
            grabDiffers = mainColoursDiffer(grabbed, render);
            dumpError.clear();
            dumped = dumpedPixels(w, &dumpError);
            dumpDiffers = dumpError.empty() ? mainColoursDiffer(dumped, render) : dumpError;
            return grabDiffers.empty() && dumpDiffers.empty();
        },
        10000);
    render.save(picture + QStringLiteral("_qt.png"));
    if (!grabbed.isNull()) grabbed.save(picture + QStringLiteral("_grab.png"));
    if (!dumped.isNull()) dumped.save(picture + QStringLiteral("_xwd.png"));
    std::string why;
    if (!grabDiffers.empty()) why += "read as the window: " + grabDiffers;
    if (!dumpDiffers.empty()) why += "dumped by xwd: " + dumpDiffers;
    return why;
}

}  // namespace x11test
