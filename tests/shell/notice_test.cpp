// The short notice of the top strip, through the real widgets: a copy and a
// written file say so there for a few seconds, and nothing of the window moves.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>

#include "shell/image_button.h"
#include "shell/notice_label.h"
#include "shell/program_fixture.h"
#include "shell/top_strip.h"
#include "support/books_setup.h"

using namespace tovmira;

namespace {

class Notice : public test::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        notice()->setTimes(150, 150);
        // Out of the maximised state the first start leaves it in, so that sizes apply.
        window().showNormal();
        Resize(1200);
    }

    void Resize(int width) {
        window().resize(width, 820);
        ASSERT_TRUE(test::WaitFor([&] { return window().topStrip()->width() == width; }));
    }

    NoticeLabel* notice() { return window().topStrip()->notice(); }

    void PostSale() {
        test::TypeEntry(state(), QStringLiteral("2024/04/01"), QStringLiteral("0"),
                        QStringLiteral("40"), QStringLiteral("商品売上"), QStringLiteral("11000"));
        state().entryPanel().Post(PostingMode::Normal);
        ASSERT_EQ(state().books().journal.Count(), 1);
    }

    // Where every other widget of the window stands, in the window's coordinates.
    QMap<QWidget*, QRect> Places() {
        QMap<QWidget*, QRect> places;
        for (QWidget* widget : window().findChildren<QWidget*>())
            if (widget != notice() && widget->isVisible())
                places.insert(widget,
                              QRect(widget->mapTo(&window(), QPoint(0, 0)), widget->size()));
        return places;
    }

    // The notice lies inside the strip and covers none of its controls.
    void ExpectClearOfTheStripsControls() {
        TopStrip* strip = window().topStrip();
        const QRect place = notice()->geometry();
        EXPECT_TRUE(strip->rect().contains(place));
        QList<QWidget*> controls = {strip->fileNameBox(), strip->screenSelector(),
                                    strip->versionLabel()};
        for (int index : {0, 1, 2, 4, 5, 6, 7, 8, kMonthlyTableButton})
            controls << strip->imageButton(index);
        // The program's name too, where the window is wide enough to show it.
        if (!strip->brandLabel()->isHidden()) controls << strip->brandLabel();
        for (QWidget* control : controls)
            EXPECT_FALSE(place.intersects(control->geometry()))
                << control->objectName().toStdString();
    }
};

}  // namespace

TEST_F(Notice, CopySaysSoInTheTopStripMovingNothingAndTheNoticeFades) {
    PostSale();
    state().journalList().SelectRow(0);
    // Room right of the buttons, and the narrowest window, where only the gap
    // before the delivery-slip button is left.
    for (const int width : {1200, window().minimumWidth()}) {
        SCOPED_TRACE(width);
        Resize(width);
        const QMap<QWidget*, QRect> before = Places();

        ImageButton* copy = window().entryPanel()->listButton(0);
        QTest::mouseClick(copy, Qt::LeftButton);

        EXPECT_EQ(QApplication::clipboard()->text(), state().books().journal.At(0));
        ASSERT_TRUE(notice()->isVisible());
        EXPECT_EQ(notice()->text(), QStringLiteral("コピーしました"));
        EXPECT_EQ(
            notice()->geometry().left() > window().topStrip()->imageButton(4)->geometry().right(),
            width == 1200);
        ExpectClearOfTheStripsControls();
        EXPECT_EQ(Places(), before);

        EXPECT_TRUE(test::WaitFor([&] { return !notice()->isVisible(); }, 3000));
    }
}

TEST_F(Notice, CsvExportSaysWhereTheFileWent) {
    // As much room between the buttons and the program's name as a 1200-pixel
    // window has without the name.
    Resize(1460);
    PostSale();
    const QString path = root.filePath(QStringLiteral("Desktop/山田商店2024-仕訳日記帳.csv"));
    {
        // The written file is handed to the desktop to open, here to the double.
        test::DesktopOpenings openings;
        test::ModalScript script;
        script.Click(QStringLiteral("はい(&Y)"));
        window().topStrip()->imageButton(8)->click();
        ASSERT_EQ(script.seen().size(), 1);
        EXPECT_EQ(openings.opened(), QStringList{path});
    }
    ASSERT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(notice()->noticeText(),
              QDir::toNativeSeparators(path) + QStringLiteral(" に書き出しました"));
    // A long path takes two lines, broken at the blank, each line whole in the notice.
    EXPECT_EQ(notice()->text(), QString(notice()->noticeText()).replace(u' ', u'\n'))
        << notice()->text().toStdString();
    for (const QString& line : notice()->text().split(u'\n'))
        EXPECT_LE(notice()->fontMetrics().horizontalAdvance(line),
                  notice()->contentsRect().width());
    ExpectClearOfTheStripsControls();
}
