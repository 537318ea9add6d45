#include "shell/line_list_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>

#include "books/journal.h"

using namespace tovmira;

namespace {

// The model follows a journal the way the window does: it is shown the journal
// after every change and tells the view only what changed.
class LineListModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 1000; ++i)
            journal.Append(QStringLiteral("2024/04/%1 row %2").arg(1 + i / 100).arg(i));
        model.ShowJournal(journal);
        reset.clear();
    }
    qsizetype Signals() const {
        return inserted.count() + removed.count() + changed.count() + reset.count();
    }
    QStringList Shown() const { return model.lines(); }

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
    model.ShowJournal(journal);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 250);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(model.data(model.index(250)).toString(), row);
    EXPECT_EQ(Shown(), journal.Rows());
}

TEST_F(LineListModelTest, RemovedAndReplacedRowsArePassedOnTheSameWay) {
    journal.RemoveAt(999);
    model.ShowJournal(journal);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 999);

    journal.Swap(11, 10);
    model.ShowJournal(journal);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 10);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 11);

    journal.Replace(5, QStringLiteral("2024/04/01 corrected"));
    model.ShowJournal(journal);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[1][0].toModelIndex().row(), 5);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(Shown(), journal.Rows());
}

// The model never holds the journal's own list: if it did, the next post would
// copy the whole list, a million rows for one.
TEST_F(LineListModelTest, TheJournalsListStaysItsOwn) {
    EXPECT_TRUE(journal.Rows().isDetached());
    journal.Insert(0, QStringLiteral("2024/04/01 first"));
    model.ShowJournal(journal);
    EXPECT_TRUE(journal.Rows().isDetached());
}

// Whatever the model cannot follow one row at a time, it shows anew.
TEST_F(LineListModelTest, UnchangedRowsSayNothingAndAnythingElseResets) {
    model.ShowJournal(journal);
    EXPECT_EQ(Signals(), 0);

    struct Case {
        const char* what;
        std::function<void(Journal&)> change;
    } cases[] = {
        {"two changes between two showings",
         [](Journal& j) {
             j.Insert(3, QStringLiteral("2024/04/01 a"));
             j.RemoveAt(700);
         }},
        {"a row appended by loading",
         [](Journal& j) { j.Append(QStringLiteral("2024/04/30 loaded")); }},
        {"cleared and loaded with as many rows",
         [](Journal& j) {
             const QList<QString> rows = j.Rows();
             j.Clear();
             for (const QString& row : rows) j.Append(row + u'!');
         }},
        {"other books", [](Journal& j) { j = Journal(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset.clear();
        c.change(journal);
        model.ShowJournal(journal);
        EXPECT_EQ(reset.count(), 1);
        EXPECT_EQ(Shown(), journal.Rows());
    }

    // A copy of the journal shows the same rows: nothing to tell.
    const Journal copy = journal;
    reset.clear();
    model.ShowJournal(copy);
    EXPECT_EQ(reset.count(), 0);
}

// Ledger lines are handed over as a new list each time; a line inserted into it
// is found by comparing the lines.
TEST_F(LineListModelTest, SetLinesFindsOneInsertedLineAndResetsOnOtherLists) {
    QList<QString> ledger = journal.Rows();
    ledger.detach();
    model.SetLines(ledger);
    reset.clear();
    ledger.insert(100, QStringLiteral("line"));
    model.SetLines(ledger);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 100);

    model.SetLines({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model.rowCount(), 2);
    // Back to the journal: shown anew.
    model.ShowJournal(journal);
    EXPECT_EQ(reset.count(), 2);
    EXPECT_EQ(Shown(), journal.Rows());
}

}  // namespace
