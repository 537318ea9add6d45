#include "output/print_form.h"

#include <QDir>
#include <QFile>

#include "platform/cp932.h"
#include "platform/date_input.h"
#include "platform/dates.h"
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "platform/text_file_writer.h"

namespace tovmira {

namespace {

// One line of a printer name is all the file holds; a huge file is not read on.
constexpr qint64 kChoiceReadLimit = 4096;

}  // namespace

QString ReadPrinterChoice(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString text = DecodeCp932(file.read(kChoiceReadLimit));
    qsizetype end = 0;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n' && text[end] != u',')
        ++end;
    return text.left(end);
}

PrintForm::PrintForm(Printer& printer, Dialogs& dialogs, std::function<QDate()> today)
    : printer_(printer), dialogs_(dialogs), today_(std::move(today)) {}

void PrintForm::Prepare(const QString& choiceFilePath) {
    if (prepared_) return;
    prepared_ = true;
    choiceFilePath_ = choiceFilePath;
    const QString current = printer_.CurrentPrinterName();
    QString candidate = current;
    if (QFile::exists(choiceFilePath_)) candidate = ReadPrinterChoice(choiceFilePath_);
    printerNames_ = printer_.PrinterNames();
    if (!printerNames_.contains(candidate)) candidate = current;
    if (printerNames_.isEmpty()) {
        dialogs_.ShowMessage(
            {QStringLiteral(
                 "プリンタが接続されていないか、プリンタドライバがインストールされていません"),
             MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok, kCaption});
        return;
    }
    // A current printer outside the list (the platform reports none) leaves the
    // first one selected rather than none.
    SelectPrinter(std::max<qsizetype>(printerNames_.indexOf(candidate), 0));
}

QString PrintForm::SelectedPrinterName() const {
    return selected_ >= 0 && selected_ < printerNames_.size() ? printerNames_[selected_]
                                                              : QString();
}

void PrintForm::SelectPrinter(qsizetype index) {
    if (index < 0 || index >= printerNames_.size()) return;
    selected_ = index;
    WriteChoiceFile();
}

void PrintForm::WriteChoiceFile() {
    if (choiceFilePath_.isEmpty()) return;
    const WriteResult written =
        WriteCp932LinesFile(choiceFilePath_, {SelectedPrinterName(), {}, {}, {}, {}});
    // Remembering the choice is a convenience: printing goes on without it, and
    // the user is told once, not at every change of the selection.
    if (written.ok || choiceFailureTold_) return;
    choiceFailureTold_ = true;
    dialogs_.ShowMessage({QStringLiteral("プリンタの選択をファイル %1 に保存できませんでした\r\n%2")
                              .arg(QDir::toNativeSeparators(choiceFilePath_), written.error),
                          MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok, kCaption});
}

void PrintForm::PressProperties() {
    if (selected_ >= 0) printer_.ShowProperties(SelectedPrinterName());
}

std::optional<QDate> PrintForm::ParseDate(const QString& text) const {
    return ParseDateInput(text, today_ ? today_() : QDate::currentDate());
}

void PrintForm::PeriodKey(int field, Arrow arrow, bool withModifier) {
    QString& text = field == 0 ? periodStart : periodEnd;
    const std::optional<QDate> date = ParseDate(text);
    if (!date) return;
    const int step = arrow == Arrow::Up ? -1 : 1;
    const QDate stepped = withModifier ? AddMonths(*date, step) : AddDays(*date, step);
    // Stepping past the calendar's ends leaves the date as it was.
    if (stepped.isValid()) text = FormatDate(stepped);
}

void PrintForm::SetWholePeriod() {
    if (!journal_ || journal_->IsEmpty()) {
        periodStart.clear();
        periodEnd.clear();
        return;
    }
    periodStart = journal_->At(0).left(10);
    periodEnd = journal_->At(journal_->Count() - 1).left(10);
}

void PrintForm::PressWholePeriod() {
    SetWholePeriod();
    if (focusStartButton) focusStartButton();
}

void PrintForm::Finish(bool start) {
    started_ = start;
    const QString name = SelectedPrinterName();
    if (!name.isEmpty() && name != printer_.CurrentPrinterName()) printer_.MakeCurrent(name);
}

void PrintForm::PressStart() {
    Finish(true);
}

void PrintForm::PressCancel() {
    Finish(false);
}

}  // namespace tovmira
