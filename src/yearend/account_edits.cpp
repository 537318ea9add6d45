#include "yearend/account_edits.h"

#include "platform/numeric_value.h"
#include "platform/text.h"

namespace tovmira {

bool IsNameFixed(int slot, BusinessType type) {
    if (slot == 79 || slot == 85) return true;
    return type == kIndividual && (slot == 19 || slot == 38 || slot == 39);
}

RenameAnswer InterpretRenameAnswer(const QString& answer) {
    QString text;
    text.reserve(answer.size());
    for (QChar c : answer)
        if (c.category() != QChar::Other_Control) text.append(c);
    if (text.isEmpty()) return {};
    if (text == QStringLiteral(" ") || text == QString(kIdeographicSpace))
        return {RenameAnswer::Kind::Erase, {}};
    QString name = text.left(kMaxAccountNameLength);
    name.replace(u'"', u'’');
    name.replace(u',', u'、');
    name.replace(u'，', u'、');
    return {RenameAnswer::Kind::Rename, name};
}

std::optional<QString> OpeningBalanceFromAnswer(const QString& answer) {
    if (answer.isEmpty()) return std::nullopt;
    QString text = ToNarrow(QStringView(answer).left(10));
    text.remove(u',');
    return NumberText(NumericValue(text));
}

QString RenameRefusalText(const AccountSlot& slot) {
    return slot.number + slot.name + QStringLiteral(" の名称は変更できません");
}

QString RenamePrompt(const AccountSlot& slot) {
    return QStringLiteral("勘定科目No.") + slot.number + slot.name +
           QStringLiteral(
               " の名称を変更します（最大７文字）\r\n"
               "※勘定科目名称を消去するにはスペース1文字を入力して\r\n"
               "　[OK]を押して下さい");
}

QString OpeningBalancePrompt(const AccountSlot& slot) {
    return QStringLiteral("勘定科目No.") + slot.number + slot.name +
           QStringLiteral(" の前期繰越額を変更します");
}

}  // namespace tovmira
