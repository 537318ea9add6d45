#include "history/change_record.h"

#include <QHash>
#include <array>
#include <utility>

namespace tovmira {

namespace {

const std::array<std::pair<ChangeKind, QStringView>, 14> kKindWords = {{
    {ChangeKind::Opened, u"記録開始"},
    {ChangeKind::Posted, u"記帳"},
    {ChangeKind::Corrected, u"修正"},
    {ChangeKind::Deleted, u"削除"},
    {ChangeKind::Moved, u"行移動"},
    {ChangeKind::TemplateAdded, u"登録"},
    {ChangeKind::TemplateDeleted, u"登録削除"},
    {ChangeKind::AccountRenamed, u"科目名変更"},
    {ChangeKind::OpeningBalance, u"期首残高"},
    {ChangeKind::Converted, u"科目体系変換"},
    {ChangeKind::CarriedForward, u"次年度繰越"},
    {ChangeKind::CarriedFrom, u"前年度から繰越"},
    {ChangeKind::BackupRestored, u"バックアップから復元"},
    {ChangeKind::TaxSwitched, u"消費税区分切替"},
}};

const std::array<std::pair<ChangeCause, QStringView>, 4> kCauseWords = {{
    {ChangeCause::Action, u""},
    {ChangeCause::Undo, u"元に戻す"},
    {ChangeCause::Redo, u"やり直し"},
    {ChangeCause::Recovered, u"復元"},
}};

}  // namespace

QString ChangeKindWord(ChangeKind kind) {
    for (const auto& [k, word] : kKindWords)
        if (k == kind) return word.toString();
    return {};
}

std::optional<ChangeKind> ChangeKindOfWord(QStringView word) {
    for (const auto& [kind, w] : kKindWords)
        if (w == word) return kind;
    return std::nullopt;
}

QString ChangeCauseWord(ChangeCause cause) {
    for (const auto& [c, word] : kCauseWords)
        if (c == cause) return word.toString();
    return {};
}

std::optional<ChangeCause> ChangeCauseOfWord(QStringView word) {
    for (const auto& [cause, w] : kCauseWords)
        if (w == word) return cause;
    return std::nullopt;
}

namespace {

// The indexes of `lines` that `other` does not hold as often, counting repeats.
QList<qsizetype> Unmatched(const QList<QString>& lines, const QList<QString>& other) {
    QHash<QString, qsizetype> available;
    for (const QString& line : other) ++available[line];
    QList<qsizetype> unmatched;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        auto found = available.find(lines[i]);
        if (found != available.end() && found.value() > 0)
            --found.value();
        else
            unmatched.append(i);
    }
    return unmatched;
}

// Records of what `restored` lacks and adds against `saved`, compared by key; each
// record carries the item's lines.
void AddDifferences(QList<ChangeRecord>& records, const QList<QString>& savedKeys,
                    const QList<QStringList>& savedLines, const QList<QString>& restoredKeys,
                    const QList<QStringList>& restoredLines, ChangeKind removed, ChangeKind added,
                    const QDateTime& when) {
    const QList<qsizetype> gone = Unmatched(savedKeys, restoredKeys);
    for (auto i = gone.crbegin(); i != gone.crend(); ++i) {
        ChangeRecord record;
        record.changed = when;
        record.kind = removed;
        record.cause = ChangeCause::Recovered;
        record.place = *i + 1;
        record.oldLines = savedLines[*i];
        records.append(record);
    }
    for (const qsizetype i : Unmatched(restoredKeys, savedKeys)) {
        ChangeRecord record;
        record.changed = when;
        record.kind = added;
        record.cause = ChangeCause::Recovered;
        record.place = i + 1;
        record.newLines = restoredLines[i];
        records.append(record);
    }
}

QList<QStringList> OneLineEach(const QList<QString>& rows) {
    QList<QStringList> lines;
    lines.reserve(rows.size());
    for (const QString& row : rows) lines.append(QStringList{row});
    return lines;
}

// A template as one key (its name and text cannot hold a line break) and as the
// two lines its records carry.
QList<QString> TemplateKeys(const QList<QStringList>& templates) {
    QList<QString> keys;
    for (const QStringList& lines : templates) keys.append(lines.join(u'\n'));
    return keys;
}

}  // namespace

QList<ChangeRecord> RecordsOfRestoredCopy(const QList<QString>& savedRows,
                                          const QList<QString>& restoredRows,
                                          const QList<QStringList>& savedTemplates,
                                          const QList<QStringList>& restoredTemplates,
                                          const QDateTime& when) {
    QList<ChangeRecord> records;
    AddDifferences(records, savedRows, OneLineEach(savedRows), restoredRows,
                   OneLineEach(restoredRows), ChangeKind::Deleted, ChangeKind::Posted, when);
    AddDifferences(records, TemplateKeys(savedTemplates), savedTemplates,
                   TemplateKeys(restoredTemplates), restoredTemplates, ChangeKind::TemplateDeleted,
                   ChangeKind::TemplateAdded, when);
    return records;
}

QString ChangeLabel(const ChangeRecord& record) {
    const QString kind = ChangeKindWord(record.kind);
    if (record.cause == ChangeCause::Action) return kind;
    return kind + u'（' + ChangeCauseWord(record.cause) + u'）';
}

}  // namespace tovmira
