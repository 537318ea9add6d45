#pragma once

namespace tovmira {

class AssetRegisterForm;
class AssetScheduleForm;
class MonthlyForm;
class PrintForm;
class TaxSummaryForm;
namespace statements {
class StatementsForm;
}
namespace taxreturn {
class TaxReturnForm;
}

// The modal windows of printing: the shell shows the form's widgets bound to the
// model and returns when the window closes; tests press the model's buttons.
class OutputForms {
public:
    virtual ~OutputForms() = default;
    virtual void RunPrintForm(PrintForm& form) = 0;
    virtual void RunTaxSummaryForm(TaxSummaryForm& form) = 0;
    // The return worksheet, opened from the consumption-tax window.
    virtual void RunTaxReturnForm(taxreturn::TaxReturnForm& form) { (void)form; }
    // Later windows have a body here, so that forms made before them (the doubles
    // of tests and benchmarks) need not show them; those show nothing.
    virtual void RunMonthlyForm(MonthlyForm& /*form*/) {}
    virtual void RunAssetRegisterForm(AssetRegisterForm& /*form*/) {}
    virtual void RunAssetScheduleForm(AssetScheduleForm& /*form*/) {}
    virtual void RunStatementsForm(statements::StatementsForm& /*form*/) {}
};

}  // namespace tovmira
