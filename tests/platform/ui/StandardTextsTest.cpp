// The standard dialogs speak the program's language: message-box buttons and the file dialog
// take Qt's own Chinese texts while the language source says 0 and English ones while it says
// 1, read at the moment each is shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "UiTestSupport.h"
#include "platform/win/CFileDialog.h"
#include "platform/win/UiRuntime.h"

namespace {

// Restores the default source (Chinese) and the recording box when a test ends.
class StandardTexts : public ::testing::Test {
protected:
    void TearDown() override {
        SetStandardTextLanguage(nullptr);
        SetFileDialogHandler(nullptr);
    }
    int language = 0;
    void useLanguageVariable() {
        SetStandardTextLanguage([this] { return language; });
    }
};

// Shows a real box of `type`, takes its button texts in order, presses the last one.
int showBox(UINT type, QStringList& texts) {
    texts.clear();
    QTimer::singleShot(0, [&texts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        QPushButton* last = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            texts << b->text();
            last = qobject_cast<QPushButton*>(b);
        }
        // The button box orders the buttons by the platform's rule: press the escape one.
        if (box->escapeButton())
            box->escapeButton()->click();
        else if (last)
            last->click();
    });
    MessageBoxHandler old = SetMessageBoxHandler(QtMessageBoxHandler());
    const int answer = MessageBox(nullptr, "确认删除？", "", type);
    SetMessageBoxHandler(old);
    return answer;
}

struct FileDialogTexts {
    QString cancel;
    QString lookIn;
};

// Opens the real file dialog, reads its Cancel button and "Look in" label, cancels it.
FileDialogTexts showFileDialog() {
    FileDialogTexts seen;
    QTimer::singleShot(0, [&seen] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dlg) return;
        if (auto* buttons = dlg->findChild<QDialogButtonBox*>())
            if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel))
                seen.cancel = cancel->text();
        if (auto* label = dlg->findChild<QLabel*>(QStringLiteral("lookInLabel")))
            seen.lookIn = label->text();
        dlg->reject();
    });
    SetFileDialogHandler(nullptr);
    CFileDialog dlg(FALSE, "dat8y", nullptr, OFN_HIDEREADONLY, "*.dat8y");
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    return seen;
}

TEST_F(StandardTexts, BoxButtonsFollowTheLanguageAtTheMomentTheyShow) {
    useLanguageVariable();
    struct Case {
        int language;
        UINT type;
        QStringList texts;
        int answer;
    };
    const Case cases[] = {
        {0, MB_OK, {QStringLiteral("确定")}, IDOK},
        {0, MB_OKCANCEL, {QStringLiteral("确定"), QStringLiteral("取消")}, IDCANCEL},
        {0, MB_YESNO, {QStringLiteral("是(&Y)"), QStringLiteral("否(&N)")}, IDNO},
        {1, MB_OKCANCEL, {QStringLiteral("OK"), QStringLiteral("Cancel")}, IDCANCEL},
        {1, MB_YESNO, {QStringLiteral("&Yes"), QStringLiteral("&No")}, IDNO},
        {0, MB_OKCANCEL, {QStringLiteral("确定"), QStringLiteral("取消")}, IDCANCEL},
    };
    for (const Case& c : cases) {
        language = c.language;
        QStringList texts;
        const int answer = showBox(c.type, texts);
        texts.sort();
        QStringList expected = c.texts;
        expected.sort();
        EXPECT_EQ(texts, expected) << "language " << c.language << ", type " << c.type;
        EXPECT_EQ(answer, c.answer) << "language " << c.language << ", type " << c.type;
    }
}

TEST_F(StandardTexts, TheFileDialogSpeaksChineseWithLanguageZero) {
    useLanguageVariable();
    language = 0;
    const FileDialogTexts chinese = showFileDialog();
    EXPECT_EQ(chinese.cancel, QStringLiteral("取消"));
    EXPECT_FALSE(chinese.lookIn.isEmpty());
    EXPECT_NE(chinese.lookIn, QStringLiteral("Look in:"));
    language = 1;
    const FileDialogTexts english = showFileDialog();
    EXPECT_EQ(english.cancel, QStringLiteral("Cancel"));
    EXPECT_EQ(english.lookIn, QStringLiteral("Look in:"));
}

TEST_F(StandardTexts, WithoutASourceTheTextsAreChinese) {
    SetStandardTextLanguage(nullptr);
    EXPECT_EQ(StandardTextLanguage(), 0);
    QStringList texts;
    EXPECT_EQ(showBox(MB_OKCANCEL, texts), IDCANCEL);
    EXPECT_TRUE(texts.contains(QStringLiteral("取消"))) << texts.join(',').toStdString();
    // Anything but 1 counts as Chinese, as the programs read their flag.
    SetStandardTextLanguage([] { return 7; });
    EXPECT_EQ(StandardTextLanguage(), 0);
}

}  // namespace
