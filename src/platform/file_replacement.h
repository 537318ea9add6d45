#pragma once

#include <QByteArrayView>
#include <QString>
#include <memory>

class QFileDevice;
class QIODevice;

namespace tovmira {

// Replaces a file in one step: the new content goes to a file of its own in the
// target's folder, which takes the target's place only when every byte was
// written, flushed and synced to the disk. On any failure the target stays as it
// was, nothing of the new content is left behind and Error() says why in words.
//
// Only a regular file is replaced. A device, a pipe or a folder of that name is
// refused, and so is a symbolic link that belongs to another user: in a folder
// shared with others such a link is how someone else would turn the write onto a
// file of their choosing. A link of the user's own is followed and the file it
// points to is replaced. A replaced file keeps its permissions.
class FileReplacement {
public:
    explicit FileReplacement(QString path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Checks the target and makes the file that takes the content.
    bool Open();
    // Appends bytes. False when this or any earlier write failed.
    bool Write(QByteArrayView bytes);
    // The content as a device, for writers that stream to one; its writes are
    // checked like Write's. Valid after a successful Open().
    QIODevice& Device();
    // Puts the content in the target's place. False, the target untouched, when
    // anything failed so far or fails now.
    bool Commit();
    // Drops what was written; the target stays as it was.
    void Cancel();

    const QString& Error() const { return error_; }

private:
    class Sink;
    bool Fail(const QString& qtText, int errorNumber = 0);
    // Gives the unnamed file that holds the content a name beside the target.
    bool NameUnnamedFile();

    QString path_;
    QString target_;    // the file replaced: path_, or where the user's own link leads
    QString partPath_;  // empty while the content is in an unnamed file
    int partHandle_ = -1;
    std::unique_ptr<QFileDevice> part_;
    std::unique_ptr<Sink> sink_;
    QString error_;
};

// The reason of a failed file operation in words: Qt's text when it says
// something, else the system's text for the error number, else a text of our own.
QString FileErrorText(const QString& qtText, int errorNumber);

}  // namespace tovmira
