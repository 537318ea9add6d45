#include "taxreturn/tax_return_form.h"

#include <QDir>

#include "books/journal_row.h"
#include "output/print_layout.h"
#include "output/written_file.h"
#include "platform/date_input.h"
#include "platform/dates.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/text.h"
#include "taxreturn/tax_return_output.h"

namespace tovmira::taxreturn {

namespace {

const QString kTitle = QStringLiteral("消費税申告の計算");

QString YenText(std::int64_t yen) {
    return QString::number(yen);
}

// An interim payment as typed: blank is none; digits, with or without the
// grouping commas, full-width digits too.
std::optional<std::int64_t> InterimAmount(const QString& text) {
    QString plain = ToNarrow(text);
    plain.remove(u',');
    plain = plain.trimmed();
    if (plain.isEmpty()) return 0;
    return YenArgument(plain);
}

QString AmountOrBlank(std::int64_t yen) {
    return yen == 0 ? QString() : YenText(yen);
}

}  // namespace

TaxReturnForm::TaxReturnForm(Context context, const TaxReturnPeriod& period,
                             const TaxReturnSettings& settings)
    : context_(std::move(context)), kept_(settings) {
    fromText = FormatDate(period.from);
    toText = FormatDate(period.to);
    method = settings.method;
    businessClass = settings.businessClass;
    interimNationalText = YenText(settings.interimNational);
    interimLocalText = YenText(settings.interimLocal);
    registrationText =
        settings.registrationDate.isValid() ? FormatDate(settings.registrationDate) : QString();
    exemptBeforeRegistration = settings.exemptBeforeRegistration;
    inventoryStandardText = AmountOrBlank(settings.inventoryStandard);
    inventoryReducedText = AmountOrBlank(settings.inventoryReduced);
    accountClasses = settings.accountClasses;
    for (const auto& [key, date] : settings.returnPurchaseDates)
        returnPurchaseTexts[key] = FormatDate(date);
    sheet_ = ComputeTaxReturn(context_.journal, period, settings, context_.type);
    NoteProposedPeriod();
}

void TaxReturnForm::NoteProposedPeriod() {
    if (!kept_.HasPeriod() && !context_.settingsPath.isEmpty())
        sheet_.warnings.prepend(kProposedPeriodNote);
}

QString TaxReturnForm::SalesAccountText(int slot) const {
    for (const QString& row : context_.journal.Rows()) {
        if (journal_row::CreditSlot(row) == slot)
            return journal_row::CreditAccountText(row).trimmed().toString();
        if (journal_row::DebitSlot(row) == slot)
            return journal_row::DebitAccountText(row).trimmed().toString();
    }
    return QString::number(slot).rightJustified(2, u'0');
}

void TaxReturnForm::Warn(const QString& text) {
    context_.dialogs.ShowMessage(Notice(text, kTitle, MessageIcon::Warning));
}

bool TaxReturnForm::PressCompute() {
    const QDate today = context_.today ? context_.today() : QDate::currentDate();
    const std::optional<QDate> from = ParseDateInput(fromText, today);
    const std::optional<QDate> to = ParseDateInput(toText, today);
    if (!from || !to) {
        Warn(QStringLiteral("期間の日付が正しくありません。入力し直して下さい"));
        return false;
    }
    if (*from > *to) {
        Warn(QStringLiteral("期間の始めが終わりより後になっています。入力し直して下さい"));
        return false;
    }
    if (method == TaxReturnMethod::Simplified && DeemedPurchasePercent(businessClass) == 0) {
        Warn(QStringLiteral("簡易課税の事業区分（第1種～第6種）を選んで下さい"));
        return false;
    }
    const std::optional<std::int64_t> interimNational = InterimAmount(interimNationalText);
    const std::optional<std::int64_t> interimLocal = InterimAmount(interimLocalText);
    if (!interimNational || !interimLocal) {
        Warn(QStringLiteral("中間納付の額は円単位の数字で入力して下さい"));
        return false;
    }
    const std::optional<std::int64_t> inventoryStandard = InterimAmount(inventoryStandardText);
    const std::optional<std::int64_t> inventoryReduced = InterimAmount(inventoryReducedText);
    if (!inventoryStandard || !inventoryReduced) {
        Warn(QStringLiteral("棚卸資産の額は円単位の数字で入力して下さい"));
        return false;
    }

    std::optional<QDate> registration;
    if (!registrationText.trimmed().isEmpty()) {
        registration = ParseDateInput(registrationText, today);
        if (!registration) {
            Warn(QStringLiteral("登録日の日付が正しくありません。入力し直して下さい"));
            return false;
        }
    }
    std::map<QString, QDate> purchaseDates;
    for (const auto& [key, text] : returnPurchaseTexts) {
        if (text.trimmed().isEmpty()) continue;
        const std::optional<QDate> date = ParseDateInput(text, today);
        if (!date) {
            Warn(QStringLiteral("仕入返還の仕入日が正しくありません（%1）。入力し直して下さい")
                     .arg(text));
            return false;
        }
        purchaseDates[key] = *date;
    }

    TaxReturnSettings settings;
    settings.method = method;
    settings.businessClass = businessClass;
    settings.interimNational = *interimNational;
    settings.interimLocal = *interimLocal;
    settings.periodFrom = *from;
    settings.periodTo = *to;
    if (registration) settings.registrationDate = *registration;
    settings.exemptBeforeRegistration = exemptBeforeRegistration;
    settings.inventoryStandard = *inventoryStandard;
    settings.inventoryReduced = *inventoryReduced;
    for (const auto& [slot, chosen] : accountClasses)
        if (DeemedPurchasePercent(chosen) != 0 && chosen != businessClass)
            settings.accountClasses[slot] = chosen;
    settings.returnPurchaseDates = purchaseDates;
    fromText = FormatDate(*from);
    toText = FormatDate(*to);
    interimNationalText = YenText(settings.interimNational);
    interimLocalText = YenText(settings.interimLocal);
    registrationText = registration ? FormatDate(*registration) : QString();
    inventoryStandardText = AmountOrBlank(settings.inventoryStandard);
    inventoryReducedText = AmountOrBlank(settings.inventoryReduced);
    accountClasses = settings.accountClasses;
    returnPurchaseTexts.clear();
    for (const auto& [key, date] : settings.returnPurchaseDates)
        returnPurchaseTexts[key] = FormatDate(date);
    sheet_ = ComputeTaxReturn(context_.journal, {*from, *to}, settings, context_.type);

    if (settings != kept_ && !context_.settingsPath.isEmpty()) {
        const KeptWrite written =
            WriteTaxReturnSettings(context_.settingsPath, settings, QDateTime::currentDateTime());
        if (!written.notice.isEmpty())
            context_.dialogs.ShowMessage(Notice(written.notice, kTitle, MessageIcon::Warning));
        if (!written.ok) {
            context_.dialogs.ShowMessage(
                Notice(QDir::toNativeSeparators(context_.settingsPath) +
                           QStringLiteral(" に設定を保存できませんでした\r\n") + written.error,
                       kTitle, MessageIcon::Critical));
            NoteProposedPeriod();
            return true;
        }
        kept_ = settings;
    }
    return true;
}

bool TaxReturnForm::PressPrint() {
    Printer& printer = context_.printer;
    printer.SetDocumentName(context_.fileName + QStringLiteral("-消費税申告の計算"));
    if (PrintTaxReturn(printer, context_.fileName, sheet_)) {
        if (context_.opener) OpenWrittenFile(printer, *context_.opener, context_.dialogs);
        return true;
    }
    printer.AbortDocument();
    ShowPrintFailure(context_.dialogs, printer.FailureReason());
    return false;
}

}  // namespace tovmira::taxreturn
