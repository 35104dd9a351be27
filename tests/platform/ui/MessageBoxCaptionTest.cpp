// A message box is wide enough for the title bar to show its caption whole, beside the window
// icon and the title buttons, and keeps its parts in one centred column. The boxes are the
// programs' short messages with the captions they are shown with (rendered to
// message_box_caption_<n>.png in the build tree).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <string>

#include "UiTestSupport.h"
#include "platform/sys/MessageBox.h"
#include "platform/win/UiRuntime.h"

namespace {

using uitest::pump;

struct Shown {
    QString title;
    QRect box, icon, text, buttons;
};

// Shows one box through the layer and reads its parts back before closing it.
Shown showBox(const std::function<void()>& ask, const QString& png) {
    Shown s;
    QTimer::singleShot(0, [&] {
        uitest::pumpUntil([] { return QApplication::activeModalWidget() != nullptr; });
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        pump();
        auto* icon = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
        auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        auto* buttons = box->findChild<QDialogButtonBox*>(QStringLiteral("qt_msgbox_buttonbox"));
        s.title = box->windowTitle();
        s.box = box->rect();
        if (icon && icon->isVisible()) s.icon = icon->geometry();
        if (text) {
            // Where the text's ink is, not the label's box.
            const QRect ink =
                text->fontMetrics().boundingRect(text->rect(), text->alignment(), text->text());
            s.text = ink.translated(text->mapTo(box, QPoint(0, 0)));
        }
        if (buttons && !buttons->buttons().isEmpty()) {
            QRect r;
            for (QAbstractButton* b : buttons->buttons())
                r |= QRect(b->mapTo(box, QPoint(0, 0)), b->size());
            s.buttons = r;
        }
        box->grab().save(png);
        box->done(0);
    });
    const MessageBoxHandler old = SetMessageBoxHandler(QtMessageBoxHandler());
    ask();
    SetMessageBoxHandler(old);
    return s;
}

TEST(MessageBoxCaption, TheBoxIsWideEnoughForItsCaption) {
    const CString oldTitle = GetAppTitle();
    SetAppTitle("ZQ4760");
    struct Case {
        const char* text;
        const char* caption;  // null: the program asks without one (the application's title)
        UINT type;
        const char* shownTitle;
    };
    const Case cases[] = {
        {"MIC未配置", "提示", MB_OK, "提示"},
        {"网络端口打开", nullptr, MB_OK, "ZQ4760"},
        {"签到中，稍后！", nullptr, MB_OK, "ZQ4760"},
        {"PC File Write Error", nullptr, MB_OK, "ZQ4760"},
        {"请连接设备！", "提示", MB_OK | MB_ICONWARNING, "提示"},
    };
    // The title bar's font as the layer can know it: the one the platform gives title bars.
    const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString png =
            QStringLiteral(ZQ_TEST_OUTPUT_DIR "/message_box_caption_%1.png").arg(++n);
        const Shown s = showBox(
            [&] {
                if (c.caption)
                    MessageBox(nullptr, c.text, c.caption, c.type);
                else
                    AfxMessageBox(c.text, c.type);
            },
            png);
        ASSERT_FALSE(s.box.isEmpty());
        EXPECT_EQ(s.title, QString::fromUtf8(c.shownTitle));
        // The caption with room beside it for the window icon and the minimise, maximise and
        // close buttons (at least 24 px each, as small as common title bars draw them) and a
        // margin of 8 px at either end.
        const int needed = title.horizontalAdvance(s.title) + 4 * 24 + 2 * 8;
        EXPECT_GE(s.box.width(), needed);
        // Still a box for a short message, not a banner.
        EXPECT_LE(s.box.width(), 2 * needed);
        // The parts stay one centred column in the wider box.
        const int middle = s.box.center().x();
        if (!s.icon.isEmpty()) {
            EXPECT_NEAR(s.icon.center().x(), middle, 2);
            EXPECT_LE(s.icon.bottom(), s.text.top());
        }
        EXPECT_NEAR(s.text.center().x(), middle, 2);
        EXPECT_NEAR(s.buttons.center().x(), middle, 2);
        EXPECT_LE(s.text.bottom(), s.buttons.top());
    }
    SetAppTitle(oldTitle);
}

}  // namespace
