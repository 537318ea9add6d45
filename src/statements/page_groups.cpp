#include "statements/page_groups.h"

#include <algorithm>

namespace tovmira::statements {

namespace {

bool IsPageNumber(const QString& id, int& number) {
    bool ok = false;
    number = id.toInt(&ok);
    return ok;
}

}  // namespace

std::vector<PageGroup> GroupPages(const Statements& statements, const QString& formTitle) {
    std::vector<PageGroup> groups;
    bool numbered = true;
    for (const StatementPage& page : statements.pages) {
        auto found = std::find_if(groups.begin(), groups.end(),
                                  [&](const PageGroup& g) { return g.id == page.id; });
        if (found == groups.end()) {
            int number = 0;
            numbered = numbered && IsPageNumber(page.id, number);
            groups.push_back({page.id, {}, {}, {}});
            found = groups.end() - 1;
        }
        found->parts.push_back(&page);
    }
    if (numbered)
        std::stable_sort(groups.begin(), groups.end(), [](const PageGroup& a, const PageGroup& b) {
            return a.id.toInt() < b.id.toInt();
        });
    for (PageGroup& group : groups) {
        group.tab = numbered ? group.id + QStringLiteral("ページ") : group.id;
        group.heading =
            group.id == formTitle ? formTitle : formTitle + QStringLiteral("　") + group.tab;
    }
    return groups;
}

QString LineCaption(const StatementLine& line) {
    if (line.detail.isEmpty()) return line.caption;
    return line.caption + u'（' + line.detail + u'）';
}

}  // namespace tovmira::statements
