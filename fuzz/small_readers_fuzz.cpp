// Feeds arbitrary bytes to every other reader of outside input: the small files
// (settings, chart definition, hand-off, printer choice, correction history) and
// the texts a user types (dates, amounts, account names and opening balances, stored templates).
// None may crash, and what they accept must be well formed.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "books/chart_definition.h"
#include "books/fixed4.h"
#include "history/history_format.h"
#include "output/print_form.h"
#include "platform/cp932.h"
#include "platform/date_input.h"
#include "platform/dates.h"
#include "platform/numeric_value.h"
#include "posting/quick_entry_template.h"
#include "storage/handoff_file.h"
#include "storage/settings_file.h"
#include "yearend/account_edits.h"

using namespace tovmira;

namespace {

// One folder for the whole run; every input is written to the same file names.
const QTemporaryDir& Folder() {
    static const QTemporaryDir folder;
    return folder;
}

QString WriteInput(const QString& name, const QByteArray& bytes) {
    const QString path = Folder().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) __builtin_trap();
    file.write(bytes);
    return path;
}

void ReadTexts(const QString& text) {
    if (const std::optional<QDate> date = ParseDateInput(text, QDate(2024, 6, 15))) {
        // An accepted date is a real one, and its stored form reads back as it.
        if (!date->isValid()) __builtin_trap();
        if (ParseStoredDate(FormatDate(*date)) != date) __builtin_trap();
    }
    if (const std::optional<QDate> date = ParseStoredDate(text); date && !date->isValid())
        __builtin_trap();
    (void)NumberText(NumericValue(text));
    (void)Fixed4::FromText(text).ToText();
    if (const std::optional<QString> opening = OpeningBalanceFromAnswer(text)) {
        // An opening balance is plain decimal text and nothing else.
        if (opening->isEmpty() || NumberText(NumericValue(*opening)) != *opening) __builtin_trap();
    }
    const RenameAnswer rename = InterpretRenameAnswer(text);
    if (rename.name.size() > kMaxAccountNameLength) __builtin_trap();
    for (const QChar c : rename.name)
        if (c == u',' || c == u'"' || c.category() == QChar::Other_Control) __builtin_trap();
    (void)SplitTemplateText(text);
}

// The history reader keeps what it can: its damaged parts lie in order inside the
// file, the whole-file reader agrees on whether the file is sound, and every change
// it read whole is written back as it was read.
void ReadHistory(const QByteArray& bytes) {
    const ReadableHistory read = ReadHistoryText(bytes);
    const qsizetype lines = bytes.count('\n') + (bytes.endsWith('\n') ? 0 : 1);
    qsizetype previous = 0;
    for (const DamagedPart& part : read.damaged) {
        if (part.firstLine < 1 || part.firstLine > part.lastLine || part.lastLine > lines)
            __builtin_trap();
        if (part.badLine < part.firstLine || part.badLine > part.lastLine) __builtin_trap();
        if (part.after < previous || part.after > read.records.size()) __builtin_trap();
        if (part.reason.isEmpty()) __builtin_trap();
        previous = part.after;
    }
    if (ParseHistory(bytes).ok != read.sound()) __builtin_trap();
    QList<ChangeRecord> whole;
    for (const ChangeRecord& record : read.records)
        if (record.saved.isValid()) whole.append(record);
    const ReadableHistory again = ReadHistoryText(HistoryPreamble() + FormatHistoryRecords(whole));
    if (!again.sound() || again.records != whole) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ReadTexts(DecodeCp932(bytes));
    ReadHistory(bytes);

    // One file reader per input, chosen by the length, so that each run writes
    // one file only.
    switch (size % 4) {
        case 0: {
            Settings settings;
            ReadSettingsFile(WriteInput(QStringLiteral("tovmira.ini"), bytes), settings);
            break;
        }
        case 1:
            (void)ReadHandoffFile(WriteInput(QStringLiteral("pzad.sys"), bytes));
            break;
        case 2:
            (void)ReadPrinterChoice(WriteInput(QStringLiteral("zsprttovmira"), bytes));
            break;
        default: {
            WriteInput(ChartDefinitionFileName(kCorporate), bytes);
            AccountChart chart;
            (void)LoadChartDefinition(chart, kCorporate, Folder().path());
            break;
        }
    }
    return 0;
}
