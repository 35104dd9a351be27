// The standard dialogs speak the program's language: message-box buttons and the file dialog
// take Qt's own Chinese texts while the language source says 0 and English ones while it says
// 1, read at the moment each is shown.
#include <gtest/gtest.h>

#include <sys/time.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <ctime>
#include <string>

#include "UiTestSupport.h"
#include "platform/win/CFileDialog.h"
#include "platform/win/UiRuntime.h"
#include "tests/support/TempFolder.h"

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

// What the real file dialog's list shows for one file, and its date column.
struct FileRow {
    bool shown = false;
    QString size;
    QString type;
    QString date;
    // The widest date and type texts of the list in the view's font, and their columns.
    int widestDate = 0;
    int dateColumn = 0;
    int widestType = 0;
    int typeColumn = 0;
    int widestSize = 0;
    int sizeColumn = 0;
    bool columnsInSight = false;  // every column within the view, without scrolling
};

// Opens the real save dialog in folder; once the list has the details of `name`, reads them
// (and saves a picture of the dialog to png when given), then cancels.
FileRow showFileRow(const std::string& folder, const QString& name, const QString& png) {
    FileRow row;
    QTimer::singleShot(0, [&] {
        QFileDialog* dlg = nullptr;
        uitest::pumpUntil([&] {
            dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            return dlg != nullptr;
        });
        if (!dlg) return;
        auto* view = dlg->findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!view) {
            dlg->reject();
            return;
        }
        QAbstractItemModel* m = view->model();
        auto cell = [&](int column) {
            const QModelIndex root = view->rootIndex();
            for (int r = 0; r < m->rowCount(root); ++r)
                if (m->index(r, 0, root).data().toString() == name)
                    return m->index(r, column, root).data().toString();
            return QString();
        };
        row.shown =
            uitest::pumpUntil([&] { return !cell(2).isEmpty() && !cell(3).isEmpty(); }, 30000);
        row.size = cell(1);
        row.type = cell(2);
        row.date = cell(3);
        const QFontMetrics metrics = view->fontMetrics();
        for (int r = 0; r < m->rowCount(view->rootIndex()); ++r) {
            const QModelIndex root = view->rootIndex();
            row.widestSize = std::max(
                row.widestSize, metrics.horizontalAdvance(m->index(r, 1, root).data().toString()));
            row.widestType = std::max(
                row.widestType, metrics.horizontalAdvance(m->index(r, 2, root).data().toString()));
            row.widestDate = std::max(
                row.widestDate, metrics.horizontalAdvance(m->index(r, 3, root).data().toString()));
        }
        row.sizeColumn = view->header()->sectionSize(1);
        row.typeColumn = view->header()->sectionSize(2);
        row.columnsInSight = view->header()->length() <= view->viewport()->width();
        row.dateColumn = view->header()->sectionSize(3);
        if (!png.isEmpty()) dlg->grab().save(png);
        dlg->reject();
    });
    SetFileDialogHandler(nullptr);
    CFileDialog dlg(FALSE, nullptr, (folder + "/*.dia8y").c_str(), 0x1806, "*.dia8y");
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    return row;
}

TEST_F(StandardTexts, TheFileListShowsTypesSizesAndDatesTheChineseWayWithLanguageZero) {
    useLanguageVariable();
    TempFolder folder;
    const std::string file = folder / "Hall.dia8y";
    TempFolder::WriteAll(file, std::vector<unsigned char>(3742, 0x6A));
    TempFolder::WriteAll(folder / "Small.dia8y", std::vector<unsigned char>(1023, 0x6A));
    ASSERT_EQ(::mkdir((folder / "Old").c_str(), 0777), 0);
    // Last changed 2024-03-05 07:08:09, local time.
    std::tm local{};
    local.tm_year = 2024 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 7;
    local.tm_min = 8;
    local.tm_sec = 9;
    local.tm_isdst = -1;
    const timeval times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(::utimes(file.c_str(), times), 0);

    language = 0;
    const FileRow zh = showFileRow(folder.path(), QStringLiteral("Hall.dia8y"),
                                   QStringLiteral(ZQ_TEST_OUTPUT_DIR "/file_dialog_zh.png"));
    ASSERT_TRUE(zh.shown);
    EXPECT_EQ(zh.type, QStringLiteral("DIA8Y 文件"));
    // 3742 bytes are 3.65 kilobytes of 1024.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^3\\.65 [kK]B$")).match(zh.size).hasMatch())
        << zh.size.toStdString();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^2024/0?3/0?5 0?7:08$")).match(zh.date).hasMatch())
        << zh.date.toStdString();
    EXPECT_GE(zh.dateColumn, zh.widestDate);
    EXPECT_GE(zh.sizeColumn, zh.widestSize);
    EXPECT_GE(zh.typeColumn, zh.widestType);
    EXPECT_TRUE(zh.columnsInSight);
    const FileRow folderRow = showFileRow(folder.path(), QStringLiteral("Old"), QString());
    EXPECT_EQ(folderRow.type, QStringLiteral("文件夹"));

    // English keeps Qt's own list.
    language = 1;
    const FileRow en = showFileRow(folder.path(), QStringLiteral("Hall.dia8y"), QString());
    ASSERT_TRUE(en.shown);
    EXPECT_EQ(en.size, QLocale::system().formattedDataSize(3742));
    EXPECT_EQ(en.type, QMimeDatabase().mimeTypeForFile(QString::fromStdString(file)).comment());
    EXPECT_EQ(en.date,
              QLocale::system().toString(QDateTime::fromSecsSinceEpoch(std::mktime(&local)),
                                         QLocale::ShortFormat));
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
