#pragma once

namespace tovmira {

// The window's image buttons, by the command each gives. The values are the
// buttons' indexes, which also name them ("Image1(n)").
enum class ToolbarButton : int {
    NewFile = 0,
    OpenFile = 1,
    Save = 2,
    CarryForward = 3,
    Manual = 4,
    HomePage = 5,
    Print = 6,
    DeliverySlipProgram = 7,
    ExportCsv = 8,
    TaxSummary = 11,
    MonthlyTable = 16,
    FixedAssets = 17,
    Statements = 18,
    CloseTemplatePanel = 20,
    DeleteTemplate = 21,
};

constexpr int IndexOf(ToolbarButton button) {
    return static_cast<int>(button);
}

}  // namespace tovmira
