#include "model/recovery_keeper.h"

#include <QMetaObject>
#include <QtGlobal>
#include <cstdio>

#include "model/books_document.h"
#include "storage/accounting_file_writer.h"
#include "storage/recovery_copy.h"
#include "storage/settings_file.h"

namespace tovmira {

RecoveryKeeper::RecoveryKeeper(BooksDocument& document) : state_(document) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &RecoveryKeeper::WriteNow);
}

RecoveryKeeper::~RecoveryKeeper() {
    WaitForWrite();
}

int RecoveryKeeper::IntervalFromEnvironment() {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue("TOVMIRA_RECOVERY_INTERVAL_MS", &ok);
    return ok && value > 0 ? value : kDefaultIntervalMs;
}

void RecoveryKeeper::Start(int intervalMs) {
    if (intervalMs_ <= 0) connect(&state_, &BooksDocument::changed, this, &RecoveryKeeper::Changed);
    intervalMs_ = qMax(1, intervalMs);
}

void RecoveryKeeper::Changed() {
    if (state_.modifiedState() == kUnsaved && !timer_.isActive()) timer_.start(intervalMs_);
}

RecoveryKeeper::Content RecoveryKeeper::CurrentContent() const {
    Books rest = state_.books();
    rest.journal = Journal();
    return {state_.fileName().isEmpty() ? kUntitledFileName : state_.fileName(),
            state_.books().journal.Stamp(), AccountingFileBytes(rest)};
}

void RecoveryKeeper::WriteNow() {
    if (state_.modifiedState() != kUnsaved) return;
    if (writing_) {
        // One write at a time; the changes since are taken by the next one.
        timer_.start(intervalMs_ > 0 ? intervalMs_ : kDefaultIntervalMs);
        return;
    }
    Content content = CurrentContent();
    if (anyWritten_ && content == written_) return;
    WaitForWrite();  // the thread of the last write has ended; let it go
    // Copying the books shares their rows: the thread reads them while a change
    // in the window gets rows of its own.
    const Books books = state_.books();
    const Locations locations = state_.locations();
    const QString name = content.name;
    written_ = std::move(content);
    anyWritten_ = true;
    writing_ = true;
    const quint64 epoch = epoch_;
    const RecoveryOrigin origin = state_.origin();
    worker_ = std::thread([this, books, locations, name, epoch, origin] {
        const WriteResult result = WriteRecoveryCopy(locations, name, books, origin);
        QMetaObject::invokeMethod(
            this, [this, epoch, name, result] { Finished(epoch, name, result.ok, result.error); },
            Qt::QueuedConnection);
        writing_ = false;
    });
}

void RecoveryKeeper::Finished(quint64 epoch, const QString& name, bool ok, const QString& error) {
    if (epoch != epoch_) return;
    if (!ok) {
        // The next change tries again; the window tells the user once why the
        // copy cannot be kept.
        anyWritten_ = false;
        emit failed(CompanionFailure{CompanionFile::RecoveryCopy, name, error});
    }
    emit written(ok);
}

void RecoveryKeeper::WaitForWrite() {
    if (worker_.joinable()) worker_.join();
}

void RecoveryKeeper::Discard() {
    ++epoch_;
    timer_.stop();
    WaitForWrite();
    if (anyWritten_ && written_.name != state_.fileName())
        state_.RemoveOwnRecoveryCopy(written_.name);
    anyWritten_ = false;
    written_ = {};
    const QString name = state_.fileName().isEmpty() ? kUntitledFileName : state_.fileName();
    if (!state_.RemoveOwnRecoveryCopy(name))
        std::fprintf(stderr, "tovmira: the recovery copy of %s could not be removed\n",
                     qUtf8Printable(name));
}

}  // namespace tovmira
