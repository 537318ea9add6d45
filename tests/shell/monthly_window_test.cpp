#include "shell/reports/monthly_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "monthly/monthly_form.h"
#include "output/print_form.h"
#include "shell/desktop_fixture.h"
#include "shell/image_button.h"
#include "shell/reports/monthly_chart_view.h"
#include "shell/top_strip.h"

using namespace tovmira;

namespace {

class MonthlyWindowTest : public test::DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        StartProgram(false);
    }
    void OpenMonthlyTable() { window().topStrip()->imageButton(kMonthlyTableButton)->click(); }

    // Queued, so the step that presses it returns before the window it opens.
    static void Press(QWidget* dialog, const char* name) {
        auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(button) << name;
        QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
    }
};

// The share of the chart's pixels in a colour close to the given one.
double ShareOf(const QImage& image, QColor color) {
    qsizetype hits = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            hits += std::abs(pixel.red() - color.red()) + std::abs(pixel.green() - color.green()) +
                        std::abs(pixel.blue() - color.blue()) <
                    30;
        }
    return double(hits) / (image.width() * image.height());
}

}  // namespace

TEST_F(MonthlyWindowTest, ToolbarButtonShowsTheTableAndTheCharts) {
    test::ModalScript script;
    script.Then([](QWidget* dialog) {
        auto* monthly = qobject_cast<MonthlyWindow*>(dialog);
        ASSERT_TRUE(monthly) << "not the monthly window";
        EXPECT_EQ(monthly->windowTitle(), MonthlyForm::kCaption);
        // The small books' last row is dated 2024/04/10: the rent of 2024/05/01 before
        // it is left out, as in the trial balance, and the window says so.
        const QAbstractItemModel* table = monthly->table()->model();
        ASSERT_EQ(table->columnCount(), 3);
        EXPECT_EQ(table->headerData(1, Qt::Horizontal).toString(), "2024/04");
        EXPECT_EQ(table->headerData(2, Qt::Horizontal).toString(), "合計");
        EXPECT_EQ(table->index(0, 0).data().toString(), "00現金");
        EXPECT_EQ(table->index(0, 2).data().toString(), "6,200.5");
        auto* note = monthly->findChild<QLabel*>(QStringLiteral("MonthlyNote"));
        ASSERT_TRUE(note);
        EXPECT_TRUE(note->text().contains(QStringLiteral("1 件は含めていません")));

        monthly->tabs()->setCurrentWidget(monthly->chart());
        // The chart at one size on every platform: the window's first size is the
        // platform's choice.
        monthly->resize(900, 640);
        QApplication::processEvents();
        const QImage chart = monthly->chart()->grab().toImage();
        // The sales bar and the cash point (one month: no line yet) in their colours.
        EXPECT_GT(ShareOf(chart, QColor(0x3b6ea5)), 0.002);
        EXPECT_GT(ShareOf(chart, QColor(0x2b7bb9)), 0.0001)
            << chart.width() << "x" << chart.height();
        Press(dialog, "CommandClose");
    });
    OpenMonthlyTable();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(MonthlyWindowTest, PrintButtonAsksForThePrinterAndCsvWritesTheFile) {
    test::DesktopOpenings openings;
    QWidget* monthly = nullptr;
    test::ModalScript script;
    script
        .Then([&](QWidget* dialog) {
            monthly = dialog;
            Press(dialog, "CommandPrint");
        })
        .Then([&](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle(), PrintForm::kCaption);
            Press(dialog, "CommandPrt(1)");  // cancelled: nothing printed
            Press(monthly, "CommandCsv");
        })
        .Then([&](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            ASSERT_TRUE(box);
            EXPECT_EQ(
                box->text(),
                QStringLiteral("デスクトップに 【　月　次　推　移　表　】 をCSV形式で出力します"));
            for (QAbstractButton* button : box->buttons())
                if (button->text() == QStringLiteral("はい(&Y)"))
                    QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
            Press(monthly, "CommandClose");
        });
    OpenMonthlyTable();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(script.unexpected(), 0);
    const QString csv = root.filePath(QStringLiteral("Desktop/山田商店2024-月次推移表.csv"));
    EXPECT_TRUE(QFileInfo(csv).isFile());
    EXPECT_EQ(openings.opened(), QStringList{csv});
}
