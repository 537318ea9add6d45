#pragma once

namespace tovmira {

class AppState;
class DocumentOpener;
class OutputForms;
class Printer;

// The consumption-tax window: the twelve figures of the journal up to the period
// end, with its print button. Nothing happens for an empty journal. A printout
// that went to a file is opened with the opener, when there is one.
void ShowTaxSummary(const AppState& state, Printer& printer, OutputForms& forms,
                    DocumentOpener* opener = nullptr);

}  // namespace tovmira
