#pragma once

namespace tovmira {

class Dialogs;
class DocumentOpener;
class Printer;

// After a printout that went to a file (the PDF destination): opens the file with
// the program the desktop associates with it, as the CSV export does, and when
// none starts says where the file was written. Does nothing after a printout on
// paper.
void OpenWrittenFile(Printer& printer, DocumentOpener& opener, Dialogs& dialogs);

}  // namespace tovmira
