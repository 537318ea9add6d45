// Restoring the unsaved changes that a crash left in the recovery copy.
#include <QDateTime>
#include <QDir>

#include "model/app_state.h"
#include "storage/recovery_copy.h"

namespace tovmira {

namespace {

QString WhereCopyIs(const std::optional<QString>& aside, const QString& error) {
    if (aside)
        return QStringLiteral("控えは次の場所に残してあります\r\n%1")
            .arg(QDir::toNativeSeparators(*aside));
    return QStringLiteral("控えを移せませんでした（%1）").arg(error);
}

// What became of the data file since the copy was written, when it matters for
// the answer.
QString DataFileNote(RecoveryCopyState state) {
    switch (state) {
        case RecoveryCopyState::DataFileChanged:
            return QStringLiteral(
                "\r\nデータファイルは控えの後に置き換わっています（バックアップからの復元など）。"
                "控えのほうが新しい作業を含んでいることがあります");
        case RecoveryCopyState::DataFileMissing:
            return QStringLiteral("\r\nこの名前のデータファイルはありません");
        default:
            return {};
    }
}

}  // namespace

std::optional<Books> FilesController::ReadOfferedCopy(const QString& name,
                                                      const FoundRecoveryCopy& found) {
    Books recovered;
    ReadOptions options;
    options.chartFolder = app_.chartFolder();
    const ReadResult read = ReadRecoveryCopy(found.path, recovered, options);
    if (read.ok) return recovered;
    QString error;
    const std::optional<QString> aside =
        SetRecoveryCopyAside(locations(), name, QDateTime::currentDateTime(), &error);
    dialogs_.ShowMessage(Notice(
        QStringLiteral("%1 の保存されていなかった変更の控え（%2）を読み込めませんでした\r\n%3\r\n"
                       "%4\r\n\r\n%1 は保存されている内容で開きます")
            .arg(name, found.written.toString(u"yyyy/MM/dd HH:mm:ss"), read.Describe(),
                 WhereCopyIs(aside, error)),
        kMainWindowCaption, MessageIcon::Warning));
    return std::nullopt;
}

bool FilesController::AskToRestoreCopy(const QString& name, const FoundRecoveryCopy& found) {
    const MessageAnswer answer = dialogs_.ShowMessage(Notice(
        QStringLiteral("前回、保存されないまま終わった変更が見つかりました\r\n\r\n"
                       "ファイル：%1\r\n控えた日時：%2%3\r\n\r\n"
                       "この変更を復元しますか？\r\n"
                       "「はい」　変更を戻して開きます（まだ保存されていません）\r\n"
                       "「いいえ」　保存されている内容で開きます（控えはバックアップフォルダーに"
                       "残します）")
            .arg(name, found.written.toString(u"yyyy/MM/dd HH:mm:ss"), DataFileNote(found.state)),
        kMainWindowCaption, MessageIcon::Question, MessageButtons::YesNo));
    if (answer == MessageAnswer::Yes) return true;
    QString error;
    const std::optional<QString> aside =
        SetRecoveryCopyAside(locations(), name, QDateTime::currentDateTime(), &error);
    if (!aside)
        dialogs_.ShowMessage(Notice(QStringLiteral("変更の控えをバックアップフォルダーに"
                                                   "移せませんでした\r\n%1\r\n%2")
                                        .arg(QDir::toNativeSeparators(found.path), error),
                                    kMainWindowCaption, MessageIcon::Warning));
    return false;
}

void FilesController::RestoreCopy(Books recovered, const FoundRecoveryCopy& found) {
    // The copy stays in place until the restored books are saved or closed: a
    // second crash before then still finds it.
    recovered.chart.accounts[85].name = recovered.chart.Slot85NameFromCaption();
    doc_.Apply(change::RecoveryRestored{std::move(recovered), found.origin});
    app_.entryPanel().ForgetTemplateSelection();
    app_.screens().ClearLedgerLines();
    app_.entryPanel().RebuildAccountItems();
    app_.screens().PeriodEndAtLastRow();
    app_.screens().ComputeTotals();
    if (windowVisible_) app_.journalList().SelectLastRow();
    emit app_.changed();
}

void FilesController::OfferRecovery() {
    const QString name = fileName().isEmpty() ? kUntitledFileName : fileName();
    // Books that could not be read are not the file's books: the copy waits for
    // the open that reads them.
    if (!unreadFile_.isEmpty()) return;
    const std::optional<FoundRecoveryCopy> found = FindRecoveryCopy(locations(), name);
    if (!found) return;
    if (!found->newerThanDataFile) {
        // The data file holds exactly the copy's books: it holds nothing the file
        // lacks. It is kept aside all the same, without a question.
        SetRecoveryCopyAside(locations(), name, QDateTime::currentDateTime());
        return;
    }
    std::optional<Books> recovered = ReadOfferedCopy(name, *found);
    if (!recovered || !AskToRestoreCopy(name, *found)) return;
    RestoreCopy(std::move(*recovered), *found);
}

void FilesController::OfferOtherRecoveryCopies() {
    const QString open = fileName().isEmpty() ? kUntitledFileName : fileName();
    for (const QString& name : NamesWithRecoveryCopies(locations())) {
        // Books open with unsaved work of their own: the other copies wait for the
        // next start, untouched.
        if (doc_.modifiedState() == kUnsaved || !unreadFile_.isEmpty()) return;
        if (name == open) continue;
        const std::optional<FoundRecoveryCopy> found = FindRecoveryCopy(locations(), name);
        if (!found) continue;
        if (!found->newerThanDataFile) {
            SetRecoveryCopyAside(locations(), name, QDateTime::currentDateTime());
            continue;
        }
        std::optional<Books> recovered = ReadOfferedCopy(name, *found);
        if (!recovered || !AskToRestoreCopy(name, *found)) continue;
        // The copy's books are opened under their name, then their changes put back.
        const QString previous = fileName();
        doc_.BeginLoading();
        app_.screens().ClearLedgerLines();
        setFileName(name);
        if (found->state == RecoveryCopyState::DataFileMissing) {
            // Nothing on disk to open: the books are the copy's, unsaved, and their
            // history begins at their first save.
            Books empty = *recovered;
            empty.journal.Clear();
            doc_.Apply(change::Replaced{std::move(empty)});
            doc_.ClearUndo();
            (void)doc_.OpenHistory({});
            doc_.BeginBooks();
        } else if (!OpenAccountingFile(false)) {
            setFileName(previous);
            doc_.FinishLoading();
            continue;
        }
        doc_.FinishLoading();
        RestoreCopy(std::move(*recovered), *found);
    }
}

}  // namespace tovmira
