#pragma once

#include <functional>

namespace tovmira {

class AppState;
class DocumentOpener;
class OutputForms;
class Printer;

// The consumption-tax window: the twelve figures of the journal up to the period
// end (and the four of the transitional deduction when the books carry their
// codes), with its print button. Nothing happens for an empty journal. A printout
// that went to a file is opened with the opener, when there is one. With an
// openReturn action the window offers the return worksheet.
void ShowTaxSummary(const AppState& state, Printer& printer, OutputForms& forms,
                    DocumentOpener* opener = nullptr, std::function<void()> openReturn = {});

}  // namespace tovmira
