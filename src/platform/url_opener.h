#pragma once

#include <QString>

namespace tovmira {

// Opens an address (a web page) with the program the user associates with it,
// without waiting for that program. The shell passes the desktop's; tests pass a
// fake.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when no program could be started for it.
    virtual bool OpenUrl(const QString& address) = 0;
};

}  // namespace tovmira
