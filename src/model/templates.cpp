// Quick-entry templates: register, apply, delete, and the template panel.
#include "model/app_state.h"
#include "model/change_group.h"
#include "platform/numeric_value.h"
#include "platform/text.h"
#include "posting/quick_entry_template.h"

namespace tovmira {

void EntryPanelController::RegisterTemplate() {
    ChangeGroup group(app_, ChangeKind::TemplateAdded);
    const QString prompt = TemplateRegisterPrompt(entry_.debitText, entry_.creditText,
                                                  entry_.description, entry_.amount);
    const QString answer =
        dialogs_.AskText(prompt, QStringLiteral("登録"), QStringLiteral("登録名称"));
    if (answer.isEmpty()) return;
    // The name is one line of the data file: a pasted line break cannot stay in it.
    QString name = ToWide(answer);
    name.remove(u'\r').remove(u'\n');
    if (name.isEmpty()) return;
    // The fields are normalised as a posting does, so that the template holds what
    // posting the same fields would store.
    for (QString* field : {&entry_.description, &entry_.amount}) field->remove(u'\r').remove(u'\n');
    entry_.description.replace(u',', u'、').replace(u'，', u'、');
    entry_.amount = ToNarrow(entry_.amount);
    entry_.amount.remove(u',');
    Edit(edit::InsertTemplate{
        books().templateNames.size(), name,
        BuildTemplateText(entry_.debitText, entry_.creditText, entry_.description, entry_.amount,
                          entry_.taxIndex)});
    templatePanelVisible_ = true;
    selectedTemplate_ = books().templateNames.size() - 1;
    emit app_.changed();
}

void EntryPanelController::SelectTemplate(qsizetype index) {
    selectedTemplate_ = index >= 0 && index < books().templateNames.size() ? index : -1;
    emit app_.changed();
}

void EntryPanelController::ApplyTemplate() {
    if (selectedTemplate_ < 0 || selectedTemplate_ >= books().templateTexts.size()) return;
    // A stored text read from a file may be short or damaged: each field that is
    // there is applied, and an account number without an item leaves its field.
    const TemplateFields fields = SplitTemplateText(books().templateTexts[selectedTemplate_]);
    if (fields.debitSlot)
        if (const qsizetype item = ItemOfSlotText(*fields.debitSlot); item >= 0)
            SelectDebitItem(item);
    if (fields.creditSlot)
        if (const qsizetype item = ItemOfSlotText(*fields.creditSlot); item >= 0)
            SelectCreditItem(item);
    if (fields.description) entry_.description = Trim(*fields.description);
    if (fields.amount) entry_.amount = *fields.amount;
    if (fields.taxIndex) {
        const double index = NumericValue(*fields.taxIndex);
        if (index >= 0 && index < kTaxCategoryCount) entry_.taxIndex = static_cast<int>(index);
    }
    templatePanelVisible_ = false;
    app_.RequestFocus(NumericValue(entry_.amount) != 0 ? Field::PostButton : Field::Amount);
    emit app_.changed();
}

void EntryPanelController::DeleteTemplate() {
    if (selectedTemplate_ < 0 || selectedTemplate_ >= books().templateNames.size()) {
        dialogs_.ShowMessage(
            {QStringLiteral("削除したい項目を選択してから[登録削除]をクリックして下さい"),
             MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok, kMainWindowCaption});
        return;
    }
    ChangeGroup group(app_, ChangeKind::TemplateDeleted);
    const QString question =
        books().templateNames[selectedTemplate_] + QStringLiteral(" を削除しますか？");
    const bool yes =
        dialogs_.ShowMessage({question, MessageIcon::None, MessageButtons::YesNo,
                              MessageAnswer::Yes, QStringLiteral("登録")}) == MessageAnswer::Yes;
    if (yes && selectedTemplate_ < books().templateTexts.size()) {
        Edit(edit::RemoveTemplate{selectedTemplate_, books().templateNames[selectedTemplate_],
                                  books().templateTexts[selectedTemplate_]});
    } else if (yes) {
        doc_.Apply(change::UnpairedTemplateName{selectedTemplate_});
    } else {
        // Declining still counts as a change of the books.
        doc_.Apply(change::Touched{});
    }
    if (yes) selectedTemplate_ = -1;
    emit app_.changed();
}

void EntryPanelController::ToggleTemplatePanel() {
    templatePanelVisible_ = !templatePanelVisible_;
    app_.RequestFocus(templatePanelVisible_ ? Field::TemplateList : Field::Date);
    emit app_.changed();
}

void EntryPanelController::CloseTemplatePanel() {
    templatePanelVisible_ = false;
    app_.RequestFocus(Field::Date);
    emit app_.changed();
}

}  // namespace tovmira
