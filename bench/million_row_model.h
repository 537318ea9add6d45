#pragma once
// The application model over a journal of a million rows, built once and shared
// by the benchmarks that post into it.
#include <QDate>

#include "books/account_chart.h"
#include "books/journal_row.h"
#include "model/app_state.h"

namespace tovmira::bench_fixture {

inline constexpr qsizetype kRows = 1'000'000;

// Answers every box with Yes and every input box with the keyword.
class AnsweringDialogs : public Dialogs {
public:
    MessageAnswer ShowMessage(const Message&) override { return MessageAnswer::Yes; }
    QString AskText(const QString&, const QString&, const QString&) override { return keyword; }
    QString keyword;
};

class FixedSystem : public SystemServices {
public:
    void SetClipboardText(const QString&) override {}
    void Beep() override {}
    QDate Today() const override { return QDate(2024, 6, 15); }
};

struct Model {
    AnsweringDialogs dialogs;
    FixedSystem system;
    AppState state{dialogs, system, QStringLiteral(TOVMIRA_CHART_DIR)};

    // A year of entries in date order, about 2,700 a day.
    Model() {
        Books books = state.books();
        Journal& journal = books.journal;
        journal.Reserve(kRows + 1);
        const QDate first(2024, 1, 1);
        const QString descriptions[] = {QStringLiteral("商品売上"), QStringLiteral("掛仕入"),
                                        QStringLiteral("電気代"), QStringLiteral("売掛金回収")};
        const int debits[] = {0, 51, 62, 1};
        const int credits[] = {40, 21, 1, 8};
        for (qsizetype i = 0; i < kRows; ++i) {
            const int kind = static_cast<int>(i % 4);
            const QString& items = state.entryPanel().accountLists().items.at(debits[kind]);
            journal.Append(
                journal_row::Build({first.addDays(i * 366 / kRows),
                                    QString::number(100 + i % 9000),
                                    items,
                                    descriptions[kind],
                                    state.entryPanel().accountLists().items.at(credits[kind]),
                                    {}}));
        }
        // Put in as a file read puts them, then the end of loading.
        state.document().Apply(change::Replaced{std::move(books)});
        state.document().FinishLoading();
    }

    void Fill(const QString& date) {
        EntryPanelController& entry = state.entryPanel();
        entry.Type(Field::Date, date);
        entry.Type(Field::Debit, state.entryPanel().accountLists().items.at(0));
        entry.Type(Field::Credit, state.entryPanel().accountLists().items.at(40));
        entry.Type(Field::Description, QStringLiteral("現金売上"));
        entry.Type(Field::Amount, QStringLiteral("1,500"));
    }
};

inline Model& SharedModel() {
    static Model model;
    return model;
}

}  // namespace tovmira::bench_fixture
