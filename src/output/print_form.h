#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "books/journal.h"

namespace tovmira {

class Dialogs;
class Printer;

// The print dialog as a model: the printer list with the remembered choice, the
// properties button, the print period with its keys and the whole-year button, the
// all-accounts box and the two closing buttons. It is prepared once per run and
// keeps its state between uses; the shell shows its widgets and forwards events.
class PrintForm {
public:
    static inline const QString kCaption = QStringLiteral("印刷");
    enum class Arrow { Up, Down };

    // today() completes dates typed without a year.
    PrintForm(Printer& printer, Dialogs& dialogs, std::function<QDate()> today);

    // --- preparation and the printer list ---------------------------------------------
    // Fills the list the first time (later calls do nothing) and selects the printer
    // remembered in the choice file when it is still installed, else the current one.
    // An empty path remembers nothing.
    void Prepare(const QString& choiceFilePath);
    const QStringList& printerNames() const { return printerNames_; }
    qsizetype selectedPrinter() const { return selected_; }
    QString SelectedPrinterName() const;
    // A change of the selection; it is remembered at once in the choice file.
    void SelectPrinter(qsizetype index);
    // The selected printer's own settings.
    void PressProperties();

    // --- the period --------------------------------------------------------------------
    // The journal whose first and last dates the whole-year button takes.
    void setJournal(const Journal* journal) { journal_ = journal; }
    QString periodStart;  // free text until printing checks it
    QString periodEnd;
    // An arrow key in a period field (0 start, 1 end): a day, or with a modifier a
    // month, earlier or later. A text that is not a date stays as it is.
    void PeriodKey(int field, Arrow arrow, bool withModifier);
    // "首～末": the first and last journal dates; then the start button has the focus.
    void PressWholePeriod();
    // The same without moving the focus.
    void SetWholePeriod();
    std::function<void()> focusStartButton;

    // What the dialog shows for the screen: the period fields, or on the trial
    // balance the fixed period ending at the period end; the all-accounts box on the
    // ledger only.
    bool periodEntryShown = true;
    QString fixedPeriodEnd;
    bool allAccountsShown = false;
    bool allAccounts = false;  // keeps its state between uses

    // --- closing -------------------------------------------------------------------------
    // Called before the dialog is shown: no result yet.
    void BeforeShow() { started_ = false; }
    // Each makes the selected printer current before the dialog hides.
    void PressStart();
    void PressCancel();
    // The close box: a cancel.
    void Close() { PressCancel(); }
    bool started() const { return started_; }
    // Reads a date as the period fields take it.
    std::optional<QDate> ParseDate(const QString& text) const;

private:
    void Finish(bool start);
    // Remembers the selection in the choice file; the first failure of a run is told.
    void WriteChoiceFile();

    Printer& printer_;
    Dialogs& dialogs_;
    std::function<QDate()> today_;
    QString choiceFilePath_;
    const Journal* journal_ = nullptr;
    bool prepared_ = false;
    QStringList printerNames_;
    qsizetype selected_ = -1;
    bool started_ = false;
    bool choiceFailureTold_ = false;
};

// The printer name remembered in a choice file: its first line up to the first
// comma; empty when there is no file.
QString ReadPrinterChoice(const QString& path);

}  // namespace tovmira
