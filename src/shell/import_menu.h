#pragma once

namespace tovmira {

class AppState;
class MainWindow;

// The imports' place in the window: the CSV button's right-click menu (and
// Ctrl+I) offers, beside the export, importing a journal CSV, importing a bank or
// card statement, and the statement layouts and rules.
void InstallImportMenu(MainWindow& window, AppState& state);

}  // namespace tovmira
