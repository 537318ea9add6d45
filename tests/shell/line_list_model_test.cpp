#include "shell/line_list_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "books/journal.h"

using namespace tovmira;

namespace {

// The model follows a journal the way the window does: it is handed the rows
// after every change and tells the view only what changed.
class LineListModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 1000; ++i)
            journal.Append(QStringLiteral("2024/04/%1 row %2").arg(1 + i / 100).arg(i));
        model.SetLines(journal.Rows());
        reset.clear();
    }
    Journal journal;
    LineListModel model;
    QSignalSpy inserted{&model, &QAbstractItemModel::rowsInserted};
    QSignalSpy removed{&model, &QAbstractItemModel::rowsRemoved};
    QSignalSpy changed{&model, &QAbstractItemModel::dataChanged};
    QSignalSpy reset{&model, &QAbstractItemModel::modelReset};
};

TEST_F(LineListModelTest, OneInsertedRowIsPassedOnAsAnInsertionAtItsPlace) {
    const QString row = QStringLiteral("2024/04/03 new");
    journal.Insert(250, row);
    model.SetLines(journal.Rows());
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 250);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(model.data(model.index(250)).toString(), row);
    EXPECT_EQ(model.rowCount(), 1001);
}

TEST_F(LineListModelTest, RemovedAndReplacedRowsAreFoundTheSameWay) {
    journal.RemoveAt(999);
    model.SetLines(journal.Rows());
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 999);

    journal.Swap(10, 11);
    model.SetLines(journal.Rows());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 10);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 11);
    EXPECT_EQ(reset.count(), 0);
}

TEST_F(LineListModelTest, UnchangedRowsSayNothingAndNewBooksReset) {
    model.SetLines(journal.Rows());
    EXPECT_EQ(inserted.count() + removed.count() + changed.count() + reset.count(), 0);

    Journal other;
    other.Append(QStringLiteral("2025/01/01 other"));
    other.Append(QStringLiteral("2025/01/02 other"));
    model.SetLines(other.Rows());
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model.rowCount(), 2);
}

}  // namespace
