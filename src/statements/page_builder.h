#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "books/account_chart.h"
#include "statements/statement.h"

namespace tovmira::statements {

// Appends lines to a statement page and hands back the amount, so that a form's
// arithmetic reads in the order of its lines.
class PageBuilder {
public:
    PageBuilder(Statements& statements, QString id, QString title, QStringList columns);
    ~PageBuilder();
    PageBuilder(const PageBuilder&) = delete;
    PageBuilder& operator=(const PageBuilder&) = delete;

    std::int64_t Add(QString number, QString caption, std::int64_t amount,
                     std::vector<int> sources = {});
    void AddRow(QString number, QString caption, std::vector<std::int64_t> amounts,
                std::vector<int> sources = {}, QString detail = {});

private:
    Statements& statements_;
    StatementPage page_;
};

// A slot's name as a caption: trimmed, without the tax mark at its end (’ ＇ ，
// ＃ ＆ ※); "科目NN" for a slot without a name.
QString SlotCaption(const AccountChart& chart, int slot);

// The slots first to last.
std::vector<int> SlotRange(int first, int last);

}  // namespace tovmira::statements
