#pragma once

namespace tovmira {

// The size in bytes of the books file the window is going to open: the file the
// settings file names, in the data folder; 0 when there is none. Made before the
// application object exists, for the decision on a restart with huge pages: it
// reads the small settings file, never the books file itself.
long long BooksFileBytesAtStart();

}  // namespace tovmira
