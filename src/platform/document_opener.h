#pragma once

#include <QString>

namespace tovmira {

// Opens a document with the program the user associates with its type, without
// waiting for that program. The shell passes the desktop's; tests pass a fake.
class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    // False when no program could be started for it.
    virtual bool OpenDocument(const QString& path) = 0;
};

}  // namespace tovmira
