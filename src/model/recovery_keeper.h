#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>
#include <thread>

#include "storage/companion_files.h"
#include "storage/locations.h"

namespace tovmira {

class BooksDocument;

// Keeps the recovery copy of the open books while they have unsaved changes: a
// change arms a timer, and when it runs out the books are written as the copy,
// so at most one write is made per interval. The books are taken as they stand
// (the rows are shared, not copied) and written on a thread of their own, so that
// the window never waits for a large journal to be encoded and flushed; nothing
// of it is shown to the user unless it fails. A copy that cannot be written is
// tried again after the next change.
class RecoveryKeeper : public QObject {
    Q_OBJECT

public:
    static constexpr int kDefaultIntervalMs = 30'000;

    explicit RecoveryKeeper(BooksDocument& document);
    ~RecoveryKeeper() override;

    // The interval of the program: kDefaultIntervalMs, unless the environment
    // variable TOVMIRA_RECOVERY_INTERVAL_MS names another number of milliseconds.
    // That variable is meant for the tests that kill the program, which cannot wait
    // half a minute for each copy; users have no reason to set it.
    static int IntervalFromEnvironment();

    // Starts following the changes of the books (until then nothing is written).
    void Start(int intervalMs);
    bool started() const { return intervalMs_ > 0; }
    // Whether a copy is due when the interval runs out.
    bool armed() const { return timer_.isActive(); }

    // Writes the copy now, in the background, when the books have unsaved changes
    // that the last copy does not hold yet.
    void WriteNow();
    // Waits until a write in progress has ended.
    void WaitForWrite();
    bool writing() const { return writing_.load(); }

    // The books were saved, closed or given up: the copy is no longer needed. A
    // write in progress is waited for, then the copy is removed, unless other
    // books of the name made it.
    void Discard();

signals:
    // A write of the copy has ended (ok false when it failed).
    void written(bool ok);
    // A write failed, with the reason in words.
    void failed(const tovmira::CompanionFailure& failure);

private:
    // What a copy holds, cheaply compared: the journal's stamp and the bytes of
    // everything else the file holds.
    struct Content {
        QString name;
        quint64 journalStamp = 0;
        QByteArray rest;
        friend bool operator==(const Content&, const Content&) = default;
    };
    Content CurrentContent() const;
    void Changed();
    void Finished(quint64 epoch, const QString& name, bool ok, const QString& error);

    BooksDocument& state_;
    QTimer timer_;
    int intervalMs_ = 0;
    std::thread worker_;
    std::atomic<bool> writing_ = false;
    // Raised by every Discard: a write that ends after it is not taken as current.
    quint64 epoch_ = 0;
    Content written_;
    bool anyWritten_ = false;
};

}  // namespace tovmira
