#include "posting/quick_entry_template.h"

#include "platform/numeric_value.h"
#include "platform/text.h"

namespace tovmira {

namespace {

// A character that would split the stored text into more fields, or its file line
// into two, becomes a blank (numbers skip blanks, so the slot number still reads).
QString Blanked(QString text) {
    for (QChar& c : text)
        if (c == u',' || c == u'\r' || c == u'\n') c = kIdeographicSpace;
    return text;
}

}  // namespace

QString BuildTemplateText(const QString& debitText, const QString& creditText,
                          const QString& description, const QString& amount, int taxIndex) {
    QString wideDescription = ToWide(description);
    wideDescription.remove(u'\r').remove(u'\n');
    QStringList fields;
    fields << Blanked(debitText.left(2)) << Blanked(creditText.left(2))
           << PadOrCut(wideDescription, 15, kIdeographicSpace) << NumberText(NumericValue(amount))
           << QString::number(taxIndex);
    return fields.join(u',');
}

TemplateFields SplitTemplateText(const QString& text) {
    const QStringList parts = text.split(u',');
    TemplateFields fields;
    auto at = [&parts](qsizetype i) -> std::optional<QString> {
        if (i < parts.size()) return parts[i];
        return std::nullopt;
    };
    fields.debitSlot = at(0);
    fields.creditSlot = at(1);
    fields.description = at(2);
    fields.amount = at(3);
    fields.taxIndex = at(4);
    return fields;
}

QString TemplateRegisterPrompt(const QString& debitText, const QString& creditText,
                               const QString& description, const QString& amount) {
    return QStringList{debitText + creditText,
                       description + amount,
                       QString(),
                       QStringLiteral("を登録します。"),
                       QStringLiteral("登録名称を入力して下さい"),
                       QStringLiteral("   例）現金で仕入れ　現金売上　家賃引落し　など")}
        .join(QStringLiteral("\r\n"));
}

}  // namespace tovmira
