#include "statements/page_builder.h"

#include "platform/text.h"

namespace tovmira::statements {

PageBuilder::PageBuilder(Statements& statements, QString id, QString title, QStringList columns)
    : statements_(statements) {
    page_.id = std::move(id);
    page_.title = std::move(title);
    page_.columns = std::move(columns);
}

PageBuilder::~PageBuilder() {
    statements_.pages.push_back(std::move(page_));
}

std::int64_t PageBuilder::Add(QString number, QString caption, std::int64_t amount,
                              std::vector<int> sources) {
    AddRow(std::move(number), std::move(caption), {amount}, std::move(sources));
    return amount;
}

void PageBuilder::AddRow(QString number, QString caption, std::vector<std::int64_t> amounts,
                         std::vector<int> sources, QString detail) {
    page_.lines.push_back({std::move(number), std::move(caption), std::move(detail),
                           std::move(amounts), std::move(sources)});
}

QString SlotCaption(const AccountChart& chart, int slot) {
    QString name = Trim(chart.accounts[slot].name);
    static const QString kMarks = QStringLiteral("’＇，＃＆※");
    while (!name.isEmpty() && kMarks.contains(name.back())) name = Trim(name.chopped(1));
    if (name.isEmpty() || name == kHiddenMark)
        return QStringLiteral("科目%1").arg(slot, 2, 10, QLatin1Char('0'));
    return name;
}

std::vector<int> SlotRange(int first, int last) {
    std::vector<int> sources;
    for (int slot = first; slot <= last; ++slot) sources.push_back(slot);
    return sources;
}

}  // namespace tovmira::statements
