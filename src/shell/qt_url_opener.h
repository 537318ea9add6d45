#pragma once

#include "platform/url_opener.h"

namespace tovmira {

// Opens addresses and local pages with the program the desktop associates with
// them.
class QtUrlOpener : public UrlOpener {
public:
    bool OpenUrl(const QString& address) override;
};

}  // namespace tovmira
