#include "model/export_csv.h"

#include <QDir>
#include <QFileInfo>

#include "model/app_state.h"
#include "output/csv_file.h"
#include "output/csv_ledger.h"
#include "output/csv_records.h"
#include "output/csv_trial.h"
#include "output/screen_texts.h"
#include "platform/document_opener.h"
#include "platform/text.h"
#include "storage/accounting_file_writer.h"

namespace tovmira {

namespace {

const QString kTitle = QStringLiteral("エクスポート");

WriteResult WriteScreen(const AppState& state, int screen, const QString& path) {
    switch (screen) {
        case kJournalScreen: {
            const Journal& journal = state.books().journal;
            return WriteCsvFile(path, journal.Count() + 1, [&](qsizetype i) {
                return i == 0 ? csv::JournalHeader() : csv::JournalRecord(journal.At(i - 1));
            });
        }
        case kLedgerScreen: {
            const QStringList& lines = state.screens().ledgerLines();
            // The opening record stands for line 0 even when no ledger was built.
            const qsizetype records = std::max<qsizetype>(lines.size(), 1);
            return WriteCsvFile(path, records + 1, [&](qsizetype i) {
                if (i == 0) return csv::LedgerHeader();
                if (i == 1) return csv::LedgerOpeningRecord(lines.isEmpty() ? QString() : lines[0]);
                return csv::LedgerRecord(lines[i - 1]);
            });
        }
        default: {
            const QStringList records = csv::TrialRecords(state.books().chart);
            return WriteCsvFile(path, records.size() + 1, [&](qsizetype i) {
                return i == 0 ? csv::TrialHeader() : records[i - 1];
            });
        }
    }
}

}  // namespace

QString CsvFileName(const QString& accountingFileName, int screen, const QString& ledgerItem) {
    // The names come from the user; none of them may lead out of the desktop.
    QString name = SafeFileName(accountingFileName) + u'-' + ScreenName(screen);
    if (screen == kLedgerScreen) name += SafeFileName(Trim(ledgerItem));
    return name + QStringLiteral(".csv");
}

void ExportCsv(AppState& state, DocumentOpener& opener, const FolderInputs& folders) {
    const int screen = static_cast<int>(state.screens().screen());
    const QString path = QDir(DesktopFolder(folders))
                             .filePath(CsvFileName(state.document().fileName(), screen,
                                                   state.screens().ledgerItem()));
    ExportCsvFile(state, opener, path, ScreenSelectorText(screen),
                  [&](const QString& target) { return WriteScreen(state, screen, target); });
}

void ExportCsvFile(AppState& state, DocumentOpener& opener, const QString& path,
                   const QString& selector,
                   const std::function<WriteResult(const QString&)>& write) {
    Dialogs& dialogs = state.dialogs();

    QString question =
        QStringLiteral("デスクトップに ") + selector + QStringLiteral(" をCSV形式で出力します");
    if (QFileInfo::exists(path))
        question += QStringLiteral("\r\nすでに ") + selector +
                    QStringLiteral(" は出力されています。上書きしますか？");
    const MessageAnswer answer = dialogs.ShowMessage(
        {question, MessageIcon::None, MessageButtons::YesNo, MessageAnswer::Yes, kTitle});
    if (answer != MessageAnswer::Yes) return;

    const WriteResult result = write(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (!result.ok) {
        dialogs.ShowMessage(
            Notice(shown + QStringLiteral(" を書き出せませんでした\r\n") + result.error, kTitle,
                   MessageIcon::Critical));
        return;
    }
    state.NoticeFileWritten(path);
    if (result.replacedCharacters > 0)
        dialogs.ShowMessage(
            Notice(QStringLiteral("ファイルに書けない文字 %1 文字を「？」として書き出しました")
                       .arg(result.replacedCharacters),
                   kTitle, MessageIcon::Information));
    if (!opener.OpenDocument(path))
        dialogs.ShowMessage(Notice(
            shown + QStringLiteral(" を書き出しましたが、開くプログラムを起動できませんでした"),
            kTitle, MessageIcon::Warning));
}

}  // namespace tovmira
