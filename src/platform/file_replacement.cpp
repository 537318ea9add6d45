#include "platform/file_replacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

namespace tovmira {

namespace {

const QString kNotRegular = QStringLiteral("通常のファイルではないため置き換えません");
const QString kForeignLink =
    QStringLiteral("ほかのユーザーのシンボリックリンクのため、その先へは書き込みません");
const QString kWriteFailed = QStringLiteral("書き込みに失敗しました");

}  // namespace

QString FileErrorText(const QString& qtText, int errorNumber) {
    // What a device says when nothing more is known.
    static const QString kGeneric = QFile().errorString();
    if (!qtText.isEmpty() && qtText != kGeneric) return qtText;
    if (errorNumber != 0) return qt_error_string(errorNumber);
    return kWriteFailed;
}

// The device of Device(): hands every write to Write(), so that a writer which
// does not check its writes cannot have a failure pass unseen.
class FileReplacement::Sink : public QIODevice {
public:
    explicit Sink(FileReplacement& owner) : owner_(owner) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        return owner_.Write(QByteArrayView(data, size)) ? size : -1;
    }

private:
    FileReplacement& owner_;
};

FileReplacement::FileReplacement(QString path) : path_(std::move(path)), target_(path_) {}

FileReplacement::~FileReplacement() {
    Cancel();
}

bool FileReplacement::Fail(const QString& qtText, int errorNumber) {
    // The first failure is the one that explains the others.
    if (error_.isEmpty()) error_ = FileErrorText(qtText, errorNumber);
    return false;
}

bool FileReplacement::Write(QByteArrayView bytes) {
    if (!part_ || !error_.isEmpty()) return Fail({});
    errno = 0;
    if (part_->write(bytes.data(), bytes.size()) == bytes.size()) return true;
    const int errorNumber = errno;
    return Fail(part_->errorString(), errorNumber);
}

QIODevice& FileReplacement::Device() {
    if (!sink_) sink_ = std::make_unique<Sink>(*this);
    return *sink_;
}

#ifdef Q_OS_UNIX

namespace {

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

// A name beside the target that no other file has yet.
QString PartName(const QString& target) {
    return target + QStringLiteral(".%1.part")
                        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

}  // namespace

bool FileReplacement::Open() {
    if (part_ || !error_.isEmpty()) return Fail({});
    // Which file is replaced, and whether it may be. The links along the way are
    // looked at, not followed, so that none can lead the write elsewhere.
    struct stat status {};
    bool exists = false;
    for (int links = 0;; ++links) {
        if (::lstat(Native(target_).constData(), &status) != 0) {
            if (errno != ENOENT) return Fail({}, errno);
            break;  // a new file; a link of the user's own may lead to one
        }
        if (!S_ISLNK(status.st_mode)) {
            exists = true;
            break;
        }
        if (status.st_uid != ::geteuid()) return Fail(kForeignLink);
        if (links >= 40) return Fail({}, ELOOP);
        target_ = QFileInfo(target_).symLinkTarget();
        if (target_.isEmpty()) return Fail({}, ENOENT);
    }
    if (exists && !S_ISREG(status.st_mode)) return Fail(kNotRegular);

    // A new file gets the permissions any new file of the user gets; the content
    // of a replaced one stays private until it has the old file's permissions.
    const mode_t mode = exists ? 0600 : 0666;
    // The content goes to an unnamed file where the folder's file system has them,
    // so that a program killed mid-write leaves nothing behind; it gets a name only
    // when every byte is on the disk. Elsewhere it is a named file from the start.
    const QString folder = QFileInfo(target_).absolutePath();
    int handle = ::open(Native(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    for (int attempt = 0; handle < 0 && attempt < 100; ++attempt) {
        partPath_ = PartName(target_);
        handle =
            ::open(Native(partPath_).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (handle < 0 && errno != EEXIST) {
            partPath_.clear();
            return Fail({}, errno);
        }
    }
    if (handle < 0) {
        partPath_.clear();
        return Fail({}, EEXIST);
    }
    partHandle_ = handle;
    // A file system without permissions keeps its own; that is no reason to fail.
    if (exists) (void)::fchmod(handle, status.st_mode & 07777);

    auto file = std::make_unique<QFile>();
    if (!file->open(handle, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
        const QString reason = file->errorString();
        Cancel();
        return Fail(reason);
    }
    part_ = std::move(file);
    return true;
}

bool FileReplacement::NameUnnamedFile() {
    // The descriptor's entry under /proc names the unnamed file for linkat(); a
    // name taken in the meantime is tried again with another.
    const QByteArray descriptor = "/proc/self/fd/" + QByteArray::number(partHandle_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = PartName(target_);
        if (::linkat(AT_FDCWD, descriptor.constData(), AT_FDCWD, Native(name).constData(),
                     AT_SYMLINK_FOLLOW) == 0) {
            partPath_ = name;
            return true;
        }
        if (errno != EEXIST) return Fail({}, errno);
    }
    return Fail({}, EEXIST);
}

bool FileReplacement::Commit() {
    if (!part_ || !error_.isEmpty()) {
        Cancel();
        return Fail({});
    }
    // Each step is checked on its own: a buffer that reaches a full disk only
    // here, or a disk that fails the sync, must not be taken as written.
    errno = 0;
    if (!part_->flush()) {
        const int errorNumber = errno;
        Fail(part_->errorString(), errorNumber);
    } else if (::fsync(partHandle_) != 0 && errno != EINVAL && errno != ENOTSUP) {
        // EINVAL and ENOTSUP: a file that cannot be synced, such as on some
        // network shares; what was written is there all the same.
        Fail({}, errno);
    } else if (!partPath_.isEmpty() || NameUnnamedFile()) {
        part_->close();
        const int handle = std::exchange(partHandle_, -1);
        if (::close(handle) != 0) Fail({}, errno);
    }
    if (!error_.isEmpty()) {
        Cancel();
        return false;
    }
    // rename() replaces the name itself: a link planted at it since Open() is
    // replaced, not followed.
    if (::rename(Native(partPath_).constData(), Native(target_).constData()) != 0) {
        Fail({}, errno);
        Cancel();
        return false;
    }
    part_.reset();
    partPath_.clear();
    // The new name reaches the disk with its folder; the content is there already.
    const int folder =
        ::open(Native(QFileInfo(target_).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
    return true;
}

void FileReplacement::Cancel() {
    if (part_) part_->close();
    part_.reset();
    if (partHandle_ >= 0) ::close(std::exchange(partHandle_, -1));
    if (!partPath_.isEmpty()) ::unlink(Native(partPath_).constData());
    partPath_.clear();
}

#else  // Windows: a save file does the renaming; links are not looked at.

bool FileReplacement::Open() {
    if (part_ || !error_.isEmpty()) return Fail({});
    const QFileInfo info(target_);
    if (info.exists() && !info.isFile()) return Fail(kNotRegular);
    auto file = std::make_unique<QSaveFile>(target_);
    // A file that cannot be replaced in one step (held open elsewhere) must fail
    // rather than be overwritten in place.
    file->setDirectWriteFallback(false);
    if (!file->open(QIODevice::WriteOnly)) return Fail(file->errorString(), errno);
    part_ = std::move(file);
    return true;
}

bool FileReplacement::Commit() {
    auto* file = static_cast<QSaveFile*>(part_.get());
    if (!file || !error_.isEmpty()) {
        Cancel();
        return Fail({});
    }
    errno = 0;
    if (!file->flush()) {
        const int errorNumber = errno;
        Fail(file->errorString(), errorNumber);
        Cancel();
        return false;
    }
    if (!file->commit()) {
        const int errorNumber = errno;
        const QString reason = file->errorString();
        part_.reset();
        return Fail(reason, errorNumber);
    }
    part_.reset();
    return true;
}

void FileReplacement::Cancel() {
    if (part_) static_cast<QSaveFile*>(part_.get())->cancelWriting();
    part_.reset();
}

#endif

}  // namespace tovmira
