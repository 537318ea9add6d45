#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <map>

#include "books/business_type.h"
#include "books/journal.h"
#include "taxreturn/tax_return.h"
#include "taxreturn/tax_return_settings.h"

namespace tovmira {
class Dialogs;
class DocumentOpener;
class Printer;
}  // namespace tovmira

namespace tovmira::taxreturn {

// The return worksheet window as a model: the period, the method, the business
// classes, the interim payments, the registration date and the purchase dates of
// returns as the user edits them, the sheet computed from them, and the buttons.
// All of them, the period too, are kept for the books file each time a
// computation takes new ones.
class TaxReturnForm {
public:
    static inline const QString kCaption = QStringLiteral("消費税申告の計算 -ミルダ");
    static inline const QString kComputeButton = QStringLiteral("計　算");
    static inline const QString kPrintButton = QStringLiteral("印　刷");
    static inline const QString kCsvButton = QStringLiteral("ＣＳＶ出力");
    static inline const QString kCloseButton = QStringLiteral("閉じる");

    struct Context {
        const Journal& journal;
        QString fileName;      // the books file's name, for the printout
        QString settingsPath;  // where the settings are kept; empty: not kept
        Printer& printer;
        Dialogs& dialogs;
        DocumentOpener* opener = nullptr;  // opens a printout written to a file
        std::function<QDate()> today;      // for dates typed without a year
        BusinessType type = kIndividual;   // the books' type, for the warnings
    };

    // Computes the sheet for the period and the settings read for the file.
    TaxReturnForm(Context context, const TaxReturnPeriod& period,
                  const TaxReturnSettings& settings);

    // --- the fields ---------------------------------------------------------------
    QString fromText;
    QString toText;
    TaxReturnMethod method = TaxReturnMethod::General;
    int businessClass = 0;  // 1-6, 0 none
    QString interimNationalText;
    QString interimLocalText;
    QString registrationText;  // 適格請求書発行事業者の登録日; blank: none
    // 登録前は免税事業者, and the inventory of the adjustment held the day before
    // the registration (tax-inclusive, at 10 % and at 8 %; blank: none).
    bool exemptBeforeRegistration = false;
    QString inventoryStandardText;
    QString inventoryReducedText;
    // The class of each sales account that differs from businessClass.
    std::map<int, int> accountClasses;
    // The purchase date typed for a return row, by its key; blank: none.
    std::map<QString, QString> returnPurchaseTexts;

    // Said on the sheet while the period is one proposed, not yet kept.
    static inline const QString kProposedPeriodNote = QStringLiteral(
        "課税期間はまだ保存されていません。帳簿の日付から提案した期間（個人事業は暦年、法人等は"
        "事業年度）で計算しています。期間を確かめて「計算」を押すと保存されます");

    const TaxReturnSheet& sheet() const { return sheet_; }
    // The account text (number and name) of a sales account slot as the rows
    // carry it; the number alone when no row does.
    QString SalesAccountText(int slot) const;
    const TaxReturnSettings& keptSettings() const { return kept_; }

    // Computes the sheet anew from the fields. A field that cannot be taken is said
    // in a message and the sheet stays as it was; false then. Settings that changed
    // are written to the settings file, and a failed write is reported.
    bool PressCompute();
    // Prints the sheet as shown; a failing printer is reported and the job
    // discarded. False when it failed.
    bool PressPrint();
    // Writes the sheet as shown to a CSV file, through the action set by the
    // application (which knows where exported files go).
    void setCsvAction(std::function<void(const TaxReturnSheet&)> action) {
        csvAction_ = std::move(action);
    }
    void PressCsv() {
        if (csvAction_) csvAction_(sheet_);
    }

private:
    void Warn(const QString& text);
    void NoteProposedPeriod();

    Context context_;
    TaxReturnSheet sheet_;
    TaxReturnSettings kept_;
    std::function<void(const TaxReturnSheet&)> csvAction_;
};

}  // namespace tovmira::taxreturn
