// The imports through the real window: the menu on the CSV button, the progress
// that can be stopped, the preview and the layout dialog.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include "import/import_settings.h"
#include "output/csv_records.h"
#include "platform/cp932.h"
#include "shell/image_button.h"
#include "shell/import_layout_dialog.h"
#include "shell/import_preview_dialog.h"
#include "shell/import_preview_model.h"
#include "shell/import_window_commands.h"
#include "shell/program_fixture.h"
#include "shell/top_strip.h"
#include "support/books_setup.h"
#include "views/row_builder.h"

using namespace tovmira;

namespace {

class ImportWindow : public test::ProgramFixture {
protected:
    ImportWindowCommands& commands() {
        auto* found = window().findChild<ImportWindowCommands*>(QStringLiteral("ImportCommands"));
        EXPECT_NE(found, nullptr);
        return *found;
    }
    QString WriteFile(const QString& name, const QByteArray& bytes) {
        const QString path = root.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    static QByteArray JournalCsv(int rows, bool withBadLine) {
        QByteArray bytes = EncodeCp932(csv::JournalHeader()) + "\r\n";
        for (int i = 0; i < rows; ++i)
            bytes += EncodeCp932(csv::JournalRecord(
                         test::Row(QDate(2024, 4, 1).addDays(i % 300).toString(u"yyyy/MM/dd"),
                                   QString::number(100 + i), 0, 40, QStringLiteral("売上")))) +
                     "\r\n";
        if (withBadLine) bytes += EncodeCp932(u"2024/02/30,1,00現金,x,40売上高１,1,") + "\r\n";
        return bytes;
    }
};

}  // namespace

// The preview lists every line, the refused one with its number and reason; its
// button imports the good lines in one step.
TEST_F(ImportWindow, JournalCsvPreviewImportsTheGoodLines) {
    const QString path = WriteFile(u"journal.csv"_qs, JournalCsv(3, true));
    bool shown = false;
    commands().setPreviewRunner([&](ImportPreviewDialog& preview) {
        shown = true;
        QAbstractItemModel* model = preview.table()->model();
        EXPECT_EQ(model->rowCount(), 4);
        EXPECT_EQ(model->index(3, ImportPreviewModel::Number).data().toString(), u"5"_qs);
        EXPECT_EQ(model->index(3, ImportPreviewModel::Status).data().toString(), u"不可"_qs);
        EXPECT_EQ(model->index(3, ImportPreviewModel::Note).data().toString(),
                  u"無効な日付です！"_qs);
        EXPECT_FALSE(model->flags(model->index(0, ImportPreviewModel::Date)) & Qt::ItemIsEditable);
        EXPECT_EQ(preview.importButton()->text(), u"3 行を取り込む"_qs);
        preview.importButton()->click();
        return preview.result();
    });
    commands().ImportJournalFile(path);
    EXPECT_TRUE(shown);
    EXPECT_EQ(state().books().journal.Count(), 3);
    EXPECT_EQ(state().document().modifiedState(), kUnsaved);
}

// Closing the preview, or stopping the reading, leaves the books as they were.
TEST_F(ImportWindow, NothingChangesWhenThePreviewOrTheProgressIsCancelled) {
    const QString path = WriteFile(u"journal.csv"_qs, JournalCsv(20000, false));
    test::SetModifiedState(state(), kSaved);
    commands().setPreviewRunner([](ImportPreviewDialog& preview) {
        preview.reject();
        return preview.result();
    });
    commands().ImportJournalFile(path);
    EXPECT_EQ(state().books().journal.Count(), 0);

    bool previewed = false;
    commands().setPreviewRunner([&](ImportPreviewDialog&) {
        previewed = true;
        return int(QDialog::Accepted);
    });
    QTimer stopper;
    QObject::connect(&stopper, &QTimer::timeout, [this] {
        if (auto* progress = window().findChild<QProgressDialog*>(u"ImportProgress"_qs))
            progress->cancel();
    });
    stopper.start(0);
    commands().ImportJournalFile(path);
    EXPECT_FALSE(previewed);
    EXPECT_EQ(state().books().journal.Count(), 0);
    EXPECT_EQ(state().document().modifiedState(), kSaved);
}

// A statement: the layout dialog maps its columns and keeps a rule, the preview
// lets the user choose the account no rule gave, and the layout is remembered.
TEST_F(ImportWindow, StatementThroughTheLayoutDialogAndAnEditedPreview) {
    const QString path =
        WriteFile(u"bank.csv"_qs, QStringLiteral("日付,摘要,金額\n2024/05/01,ﾃﾞﾝｷﾀﾞｲ,-5500\n"
                                                 "2024/05/02,ﾌﾘｺﾐ ﾔﾏﾀﾞ,30000\n")
                                      .toUtf8());
    test::ModalScript script;
    script.Then([](QWidget* dialog) {
        auto* layout = qobject_cast<ImportLayoutDialog*>(dialog);
        ASSERT_NE(layout, nullptr);
        layout->nameBox()->setCurrentText(u"みどり銀行"_qs);
        layout->findChild<QComboBox*>(u"LayoutAccount"_qs)->setCurrentText(u"01普通預金"_qs);
        layout->findChild<QSpinBox*>(u"HeaderLines"_qs)->setValue(1);
        QTableWidget* rules = layout->rulesTable();
        rules->insertRow(0);
        rules->setItem(0, 0, new QTableWidgetItem(u"でんき"_qs));
        rules->setItem(0, 1, new QTableWidgetItem(u"62"_qs));
        rules->setItem(0, 2, new QTableWidgetItem(u"課仕10"_qs));
        layout->accept();
    });
    commands().setPreviewRunner([](ImportPreviewDialog& preview) {
        QAbstractItemModel* model = preview.table()->model();
        EXPECT_EQ(model->index(0, ImportPreviewModel::Status).data().toString(), u"取込"_qs);
        EXPECT_EQ(model->index(1, ImportPreviewModel::Status).data().toString(), u"要入力"_qs);
        EXPECT_EQ(preview.importButton()->text(), u"1 行を取り込む"_qs);
        EXPECT_TRUE(model->setData(model->index(1, ImportPreviewModel::Credit), u"40"_qs));
        EXPECT_EQ(preview.importButton()->text(), u"2 行を取り込む"_qs);
        preview.importButton()->click();
        return preview.result();
    });
    commands().ImportStatementFile(path);
    EXPECT_TRUE(script.done());
    ASSERT_EQ(state().books().journal.Count(), 2);
    EXPECT_EQ(state().books().journal.At(0),
              test::Row(u"2024/05/01"_qs, u"5500"_qs, 62, 1, u"ﾃﾞﾝｷﾀﾞｲ"_qs, u"課仕10"_qs));
    const ImportSettings saved =
        ReadImportSettings(ImportSettingsPath(state().document().locations().settingsFolder))
            .settings;
    ASSERT_NE(saved.Layout(u"みどり銀行"_qs), nullptr);
    EXPECT_EQ(saved.Layout(u"みどり銀行"_qs)->headerLines, 1);
    EXPECT_EQ(saved.rules.size(), 1);
}

TEST_F(ImportWindow, RightClickOnTheCsvButtonOffersTheImports) {
    ImageButton* csv = window().topStrip()->imageButton(8);
    ASSERT_NE(csv, nullptr);
    emit csv->releasedWith(Qt::RightButton);
    auto* menu = window().findChild<QMenu*>(u"ImportMenu"_qs);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(test::WaitFor([menu] { return menu->isVisible(); }));
    QStringList texts;
    for (QAction* action : menu->actions()) texts << action->text();
    EXPECT_TRUE(texts.contains(u"仕訳帳CSVを取り込む…"_qs));
    EXPECT_TRUE(texts.contains(u"銀行・カードの明細を取り込む…"_qs));
    menu->close();
}

// The encoding chosen in the preview reads the file again: read as UTF-8, a CP932
// file's lines are refused with the reason shown, never taken as other characters;
// chosen back, they are ready again.
TEST_F(ImportWindow, PreviewReadsTheFileAgainInTheEncodingChosen) {
    const QString path = WriteFile(u"journal.csv"_qs, JournalCsv(3, false));
    bool shown = false;
    commands().setPreviewRunner([&](ImportPreviewDialog& preview) {
        shown = true;
        QAbstractItemModel* model = preview.table()->model();
        QComboBox* encoding = preview.encodingBox();
        EXPECT_EQ(encoding->currentText(), u"CP932"_qs);
        EXPECT_EQ(model->rowCount(), 3);
        EXPECT_TRUE(preview.fileLabel()->text().contains(u"CP932 として読み込みました"_qs));

        encoding->setFocus();
        QTest::keyClick(encoding, Qt::Key_Up);
        EXPECT_EQ(encoding->currentText(), u"UTF-8"_qs);
        EXPECT_GE(model->rowCount(), 3);
        for (int row = 0; row < model->rowCount(); ++row) {
            EXPECT_EQ(model->index(row, ImportPreviewModel::Status).data().toString(), u"不可"_qs);
            EXPECT_EQ(model->index(row, ImportPreviewModel::Note).data().toString(),
                      u"UTF-8 として読めないバイト列があります"_qs);
        }
        EXPECT_TRUE(preview.fileLabel()->text().contains(u"UTF-8 として読めない行が"_qs))
            << preview.fileLabel()->text().toStdString();
        EXPECT_FALSE(preview.importButton()->isEnabled());

        QTest::keyClick(encoding, Qt::Key_Down);
        EXPECT_EQ(encoding->currentText(), u"CP932"_qs);
        EXPECT_EQ(model->rowCount(), 3);
        EXPECT_EQ(model->index(0, ImportPreviewModel::Status).data().toString(), u"取込"_qs);
        EXPECT_EQ(preview.importButton()->text(), u"3 行を取り込む"_qs);
        preview.importButton()->click();
        return preview.result();
    });
    commands().ImportJournalFile(path);
    EXPECT_TRUE(shown);
    EXPECT_EQ(state().books().journal.Count(), 3);
}
