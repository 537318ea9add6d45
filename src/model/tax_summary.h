#pragma once

namespace tovmira {

class AppState;
class OutputForms;
class Printer;

// The consumption-tax window: the twelve figures of the journal up to the period
// end, with its print button. Nothing happens for an empty journal.
void ShowTaxSummary(const AppState& state, Printer& printer, OutputForms& forms);

}  // namespace tovmira
