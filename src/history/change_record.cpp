#include "history/change_record.h"

#include <array>
#include <utility>

namespace tovmira {

namespace {

const std::array<std::pair<ChangeKind, QStringView>, 12> kKindWords = {{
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
}};

const std::array<std::pair<ChangeCause, QStringView>, 3> kCauseWords = {{
    {ChangeCause::Action, u""},
    {ChangeCause::Undo, u"元に戻す"},
    {ChangeCause::Redo, u"やり直し"},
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

QString ChangeLabel(const ChangeRecord& record) {
    const QString kind = ChangeKindWord(record.kind);
    if (record.cause == ChangeCause::Action) return kind;
    return kind + u'（' + ChangeCauseWord(record.cause) + u'）';
}

}  // namespace tovmira
