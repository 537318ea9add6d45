#include "shell/reports/statements_page_table.h"

#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>

#include "shell/reports/fixed_pitch_font.h"
#include "statements/page_groups.h"
#include "statements/statements_form.h"

namespace tovmira {

namespace {

using statements::StatementsForm;

QTableWidgetItem* Cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

QTableWidgetItem* Heading(const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    QTableWidgetItem* item = Cell(text, alignment);
    QFont font = item->font();
    font.setBold(true);
    item->setFont(font);
    item->setBackground(QColor(0xe8, 0xee, 0xf5));
    return item;
}

}  // namespace

QTableWidget* NewStatementPageTable(const statements::PageGroup& page, QWidget* parent) {
    int columns = 0;
    int rows = 0;
    for (const statements::StatementPage* part : page.parts) {
        columns = std::max(columns, int(part->columns.size()));
        rows += 2 + int(part->lines.size());
    }
    auto* table = new QTableWidget(rows, 2 + columns, parent);
    table->setObjectName(QStringLiteral("StatementPage"));
    table->setFont(FixedPitchJapaneseFont(10));
    table->verticalHeader()->hide();
    table->horizontalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setWordWrap(false);
    int row = 0;
    for (const statements::StatementPage* part : page.parts) {
        table->setItem(row, 0, Heading(part->title));
        table->setSpan(row, 0, 1, 2 + columns);
        ++row;
        table->setItem(row, 0, Heading(QStringLiteral("番号"), Qt::AlignRight));
        table->setItem(row, 1, Heading(QStringLiteral("項目")));
        for (int c = 0; c < columns; ++c)
            table->setItem(row, 2 + c, Heading(part->columns.value(c), Qt::AlignRight));
        ++row;
        for (const statements::StatementLine& line : part->lines) {
            table->setItem(row, 0, Cell(line.number, Qt::AlignRight));
            table->setItem(row, 1, Cell(statements::LineCaption(line)));
            for (int c = 0; c < columns; ++c)
                table->setItem(row, 2 + c,
                               Cell(c < int(line.amounts.size())
                                        ? StatementsForm::YenText(line.amounts[size_t(c)])
                                        : QString(),
                                    Qt::AlignRight));
            ++row;
        }
    }
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    table->resizeColumnsToContents();
    // The parts' titles span the row: the number column keeps its own width.
    table->setColumnWidth(0, 56);
    table->setColumnWidth(1, std::max(table->columnWidth(1), 320));
    for (int c = 0; c < columns; ++c)
        table->setColumnWidth(2 + c, std::max(table->columnWidth(2 + c), 150));
    return table;
}

}  // namespace tovmira
