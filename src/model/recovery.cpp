// Restoring the unsaved changes that a crash left in the recovery copy.
#include <QDateTime>
#include <QDir>
#include <algorithm>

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

QList<QStringList> TemplatesOf(const Books& books) {
    QList<QStringList> templates;
    const qsizetype count = std::min(books.templateNames.size(), books.templateTexts.size());
    for (qsizetype i = 0; i < count; ++i)
        templates.append({books.templateNames[i], books.templateTexts[i]});
    return templates;
}

}  // namespace

void AppState::OfferRecovery() {
    const QString name = fileName_.isEmpty() ? kUntitledFileName : fileName_;
    // Books that could not be read are not the file's books: the copy waits for
    // the open that reads them.
    if (!unreadFile_.isEmpty()) return;
    const std::optional<FoundRecoveryCopy> found = FindRecoveryCopy(locations_, name);
    if (!found) return;
    const QDateTime now = QDateTime::currentDateTime();
    QString error;
    if (!found->newerThanDataFile) {
        // The file was saved after the copy was written: it holds nothing the file
        // lacks. It is kept aside all the same, without a question.
        SetRecoveryCopyAside(locations_, name, now, &error);
        return;
    }
    Books recovered;
    ReadOptions options;
    options.chartFolder = chartFolder_;
    const ReadResult read = ReadRecoveryCopy(found->path, recovered, options);
    if (!read.ok) {
        const std::optional<QString> aside = SetRecoveryCopyAside(locations_, name, now, &error);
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
        const std::optional<QString> aside = SetRecoveryCopyAside(locations_, name, now, &error);
        if (!aside)
            dialogs_.ShowMessage(Notice(QStringLiteral("変更の控えをバックアップフォルダーに"
                                                       "移せませんでした\r\n%1\r\n%2")
                                            .arg(QDir::toNativeSeparators(found->path), error),
                                        kMainWindowCaption, MessageIcon::Warning));
        return;
    }
    // The copy stays in place until the restored books are saved or closed: a
    // second crash before then still finds it.
    // The history reads the restore as the rows and templates it changed.
    history_.Add(RecordsOfRestoredCopy(books_.journal.Rows(), recovered.journal.Rows(),
                                       TemplatesOf(books_), TemplatesOf(recovered), Now()),
                 0);
    books_ = std::move(recovered);
    books_.chart.accounts[85].name = books_.chart.Slot85NameFromCaption();
    selectedTemplate_ = -1;
    ledgerLines_.clear();
    RebuildAccountItems();
    periodEnd_ = LastRowDateText(books_.journal);
    ComputeTotals();
    modifiedState_ = kUnsaved;
    if (windowVisible_) SelectRow(books_.journal.Count() - 1);
    emit changed();
}

}  // namespace tovmira
