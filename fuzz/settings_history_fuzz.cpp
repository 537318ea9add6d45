// Feeds arbitrary bytes to the readers of the import settings, the history and the
// tax-return settings. None may crash, and what each reads is written as it writes
// it and read back into the same: a layout, a rule, a change or a setting that
// would not come back would be lost at the next save.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "history/history_format.h"
#include "import/import_settings.h"
#include "taxreturn/tax_return_settings.h"

using namespace tovmira;

namespace {

void ImportSettingsRoundTrip(const QByteArray& bytes) {
    static const QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(kImportSettingsFileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) __builtin_trap();
    file.write(bytes);
    file.close();
    const ImportSettingsRead read = ReadImportSettings(path);
    if (!read.ok) {
        // A file that cannot be read gives nothing of it, and says why.
        if (read.error.isEmpty() || !(read.settings == ImportSettings{})) __builtin_trap();
        return;
    }
    if (!(ParseImportSettings(ImportSettingsText(read.settings)) == read.settings))
        __builtin_trap();
}

void HistoryRoundTrip(const QByteArray& bytes) {
    const ParsedHistory parsed = ParseHistory(bytes);
    if (!parsed.ok) {
        if (parsed.error.isEmpty()) __builtin_trap();
        return;
    }
    const ParsedHistory again =
        ParseHistory(HistoryPreamble() + FormatHistoryRecords(parsed.records));
    if (!again.ok || again.records != parsed.records) __builtin_trap();
}

void TaxReturnSettingsRoundTrip(const QByteArray& bytes) {
    const taxreturn::SettingsRead read =
        taxreturn::ParseTaxReturnSettings(QString::fromUtf8(bytes));
    const taxreturn::SettingsRead again = taxreturn::ParseTaxReturnSettings(
        QString::fromUtf8(taxreturn::FormatTaxReturnSettings(read.settings)));
    if (!again.problem().isEmpty() || !(again.settings == read.settings)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // One reader per input, chosen by the length, so that each run writes one file
    // at most.
    switch (size % 3) {
        case 0:
            ImportSettingsRoundTrip(bytes);
            break;
        case 1:
            HistoryRoundTrip(bytes);
            break;
        default:
            TaxReturnSettingsRoundTrip(bytes);
            break;
    }
    return 0;
}
