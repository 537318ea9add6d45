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

}  // namespace

void AppState::OfferRecovery() {
    const QString name = fileName().isEmpty() ? kUntitledFileName : fileName();
    // Books that could not be read are not the file's books: the copy waits for
    // the open that reads them.
    if (!unreadFile_.isEmpty()) return;
    const std::optional<FoundRecoveryCopy> found = FindRecoveryCopy(locations(), name);
    if (!found) return;
    const QDateTime now = QDateTime::currentDateTime();
    QString error;
    if (!found->newerThanDataFile) {
        // The file was saved after the copy was written: it holds nothing the file
        // lacks. It is kept aside all the same, without a question.
        SetRecoveryCopyAside(locations(), name, now, &error);
        return;
    }
    Books recovered;
    ReadOptions options;
    options.chartFolder = chartFolder_;
    const ReadResult read = ReadRecoveryCopy(found->path, recovered, options);
    if (!read.ok) {
        const std::optional<QString> aside = SetRecoveryCopyAside(locations(), name, now, &error);
        dialogs_.ShowMessage(
            Notice(QStringLiteral(
                       "%1 の保存されていなかった変更の控え（%2）を読み込めませんでした\r\n%3\r\n"
                       "%4\r\n\r\n%1 は保存されている内容で開きます")
                       .arg(name, found->written.toString(u"yyyy/MM/dd HH:mm:ss"), read.Describe(),
                            WhereCopyIs(aside, error)),
                   kMainWindowCaption, MessageIcon::Warning));
        return;
    }
    const MessageAnswer answer = dialogs_.ShowMessage(Notice(
        QStringLiteral("前回、保存されないまま終わった変更が見つかりました\r\n\r\n"
                       "ファイル：%1\r\n控えた日時：%2\r\n\r\n"
                       "この変更を復元しますか？\r\n"
                       "「はい」　変更を戻して開きます（まだ保存されていません）\r\n"
                       "「いいえ」　保存されている内容で開きます（控えはバックアップフォルダーに"
                       "残します）")
            .arg(name, found->written.toString(u"yyyy/MM/dd HH:mm:ss")),
        kMainWindowCaption, MessageIcon::Question, MessageButtons::YesNo));
    if (answer != MessageAnswer::Yes) {
        const std::optional<QString> aside = SetRecoveryCopyAside(locations(), name, now, &error);
        if (!aside)
            dialogs_.ShowMessage(Notice(QStringLiteral("変更の控えをバックアップフォルダーに"
                                                       "移せませんでした\r\n%1\r\n%2")
                                            .arg(QDir::toNativeSeparators(found->path), error),
                                        kMainWindowCaption, MessageIcon::Warning));
        return;
    }
    // The copy stays in place until the restored books are saved or closed: a
    // second crash before then still finds it.
    recovered.chart.accounts[85].name = recovered.chart.Slot85NameFromCaption();
    doc_.Apply(change::RecoveryRestored{std::move(recovered)});
    selectedTemplate_ = -1;
    ledgerLines_.clear();
    RebuildAccountItems();
    periodEnd_ = LastRowDateText(books().journal);
    ComputeTotals();
    if (windowVisible_) SelectRow(books().journal.Count() - 1);
    emit changed();
}

}  // namespace tovmira
