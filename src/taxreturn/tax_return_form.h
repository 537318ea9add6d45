#pragma once

#include <QDate>
#include <QString>
#include <functional>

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
// class and the interim payments as the user edits them, the sheet computed from
// them, and the buttons. The method, the class and the interim payments are kept
// for the books file each time a computation takes new ones.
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

    const TaxReturnSheet& sheet() const { return sheet_; }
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

    Context context_;
    TaxReturnSheet sheet_;
    TaxReturnSettings kept_;
    std::function<void(const TaxReturnSheet&)> csvAction_;
};

}  // namespace tovmira::taxreturn
