#pragma once

#include <QString>

#include "platform/folders.h"

namespace tovmira {

// Where a PDF printout is proposed: in the folder the last one was written to,
// remembered between runs in a file of the settings folder, and before any (or
// when that folder is gone) in the user's documents folder. Never the folder the
// program happened to be started from.
class PdfFolder {
public:
    // The name of the file in the settings folder that remembers the folder: one
    // line, UTF-8, the folder's path with "/" between its parts.
    static inline const QString kFileName = QStringLiteral("pdffolder.txt");

    // Without a settings folder nothing is remembered.
    explicit PdfFolder(QString settingsFolder = {}, FolderInputs folders = {});

    // The folder the save dialog opens in.
    QString StartFolder() const;
    // The proposed file: the start folder and the document name, made safe for the
    // file system, with ".pdf".
    QString SuggestedPath(const QString& documentName) const;
    // Remembers the folder of a file just written. False when it could not be
    // stored; the printout is not affected by that.
    bool Remember(const QString& writtenFile) const;

private:
    QString MemoryFile() const;

    QString settingsFolder_;
    FolderInputs folders_;
};

}  // namespace tovmira
