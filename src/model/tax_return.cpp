#include "model/tax_return.h"

#include <QDir>
#include <QFileInfo>

#include "model/app_state.h"
#include "model/output_forms.h"
#include "output/csv_file.h"
#include "platform/document_opener.h"
#include "storage/locations.h"
#include "taxreturn/tax_return_form.h"
#include "taxreturn/tax_return_output.h"

namespace tovmira {

namespace {

const QString kTitle = QStringLiteral("消費税申告の計算");
const QString kExportTitle = QStringLiteral("エクスポート");

// Asks, writes and opens the CSV file of the sheet as the export of the screens
// does.
void ExportSheet(AppState& state, DocumentOpener& opener, const FolderInputs& folders,
                 const taxreturn::TaxReturnSheet& sheet) {
    Dialogs& dialogs = state.dialogs();
    const QString path =
        QDir(DesktopFolder(folders)).filePath(TaxReturnCsvFileName(state.document().fileName()));
    QString question = QStringLiteral("デスクトップに 消費税申告の計算 をCSV形式で出力します");
    if (QFileInfo::exists(path))
        question +=
            QStringLiteral("\r\nすでに 消費税申告の計算 は出力されています。上書きしますか？");
    if (dialogs.ShowMessage({question, MessageIcon::None, MessageButtons::YesNo, MessageAnswer::Yes,
                             kExportTitle}) != MessageAnswer::Yes)
        return;
    const QStringList lines = taxreturn::TaxReturnCsvLines(sheet);
    const WriteResult result =
        WriteCsvFile(path, lines.size(), [&lines](qsizetype i) { return lines[i]; });
    const QString shown = QDir::toNativeSeparators(path);
    if (!result.ok) {
        dialogs.ShowMessage(
            Notice(shown + QStringLiteral(" を書き出せませんでした\r\n") + result.error,
                   kExportTitle, MessageIcon::Critical));
        return;
    }
    state.NoticeFileWritten(path);
    if (!opener.OpenDocument(path))
        dialogs.ShowMessage(Notice(
            shown + QStringLiteral(" を書き出しましたが、開くプログラムを起動できませんでした"),
            kExportTitle, MessageIcon::Warning));
}

}  // namespace

QString TaxReturnCsvFileName(const QString& accountingFileName) {
    return SafeFileName(accountingFileName) + QStringLiteral("-消費税申告の計算.csv");
}

void ShowTaxReturn(AppState& state, Printer& printer, OutputForms& forms, DocumentOpener& opener,
                   const FolderInputs& folders) {
    Dialogs& dialogs = state.dialogs();
    const Journal& journal = state.books().journal;
    const BusinessType type = state.books().businessType;
    // Books not yet named have no place for their settings: they are used, not kept.
    const QString settingsPath =
        state.document().fileName().isEmpty()
            ? QString()
            : taxreturn::TaxReturnSettingsPath(state.document().locations(),
                                               state.document().fileName());
    const taxreturn::SettingsRead read = taxreturn::ReadTaxReturnSettings(settingsPath);
    // The taxable period kept for the books, else the one proposed from them.
    const std::optional<taxreturn::TaxReturnPeriod> period =
        taxreturn::ReturnPeriod(read.settings, type, journal);
    if (!period) {
        dialogs.ShowMessage(
            Notice(QStringLiteral("日付のある仕訳がありません"), kTitle, MessageIcon::Warning));
        return;
    }
    if (!read.kept.whole())
        dialogs.ShowMessage(Notice(
            read.kept.Describe() +
                (read.kept.state == KeptState::Unreadable
                     ? QStringLiteral("\r\n保存された方法が分からないため、原則課税で計算します。"
                                      "読み込めるようになるまで、設定は書き換えません")
                     : QStringLiteral("\r\n読み取れなかった設定は使わずに計算します。保存すると、"
                                      "元のファイルを別の名前で残します")),
            kTitle, MessageIcon::Warning));

    taxreturn::TaxReturnForm form(
        {journal, state.document().fileName(), settingsPath, printer, dialogs, &opener,
         [&state] { return state.system().Today(); }, type},
        *period, read.settings);
    form.setCsvAction([&](const taxreturn::TaxReturnSheet& sheet) {
        ExportSheet(state, opener, folders, sheet);
    });
    forms.RunTaxReturnForm(form);
}

}  // namespace tovmira
