#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tovmira {

// The stored text of a quick-entry template: five fields joined by ",": debit slot
// number, credit slot number, description (full-width, 15 characters), amount, tax
// category index.
QString BuildTemplateText(const QString& debitText, const QString& creditText,
                          const QString& description, const QString& amount, int taxIndex);

// The fields of a stored text. A text read from a file may have fewer or more
// fields; each present field is given, missing ones are none.
struct TemplateFields {
    std::optional<QString> debitSlot;
    std::optional<QString> creditSlot;
    std::optional<QString> description;
    std::optional<QString> amount;
    std::optional<QString> taxIndex;
};
TemplateFields SplitTemplateText(const QString& text);

// The prompt of the register box: the entry as it stands, then the question.
QString TemplateRegisterPrompt(const QString& debitText, const QString& creditText,
                               const QString& description, const QString& amount);

}  // namespace tovmira
