#include "model/history_export.h"

#include <QDir>

#include "model/app_state.h"
#include "output/csv_file.h"
#include "output/csv_history.h"
#include "storage/accounting_file_writer.h"

namespace tovmira {

HistoryLoad ReadOpenHistory(const AppState& state) {
    return LoadHistory(state.document().history().path());
}

void ExportHistoryCsv(AppState& state, const QList<HistoryLine>& lines,
                      const FolderInputs& folders) {
    const QString name =
        SafeFileName(state.document().fileName()) + QStringLiteral("-修正履歴.csv");
    const QString path = QDir(DesktopFolder(folders)).filePath(name);
    const WriteResult result = WriteCsvFile(path, lines.size() + 1, [&](qsizetype i) {
        return i == 0 ? csv::HistoryHeader() : csv::HistoryRecord(lines[i - 1]);
    });
    if (!result.ok) {
        state.dialogs().ShowMessage(Notice(QDir::toNativeSeparators(path) +
                                               QStringLiteral(" を書き出せませんでした\r\n") +
                                               result.error,
                                           QStringLiteral("修正履歴"), MessageIcon::Critical));
        return;
    }
    state.NoticeFileWritten(path);
}

}  // namespace tovmira
