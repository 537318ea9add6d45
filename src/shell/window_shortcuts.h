#pragma once

namespace tovmira {

class AppState;
class MainWindow;

// The keys every desktop program has, on the main window's commands: Ctrl+N new,
// Ctrl+O the file list, Ctrl+S save, Ctrl+P print, Ctrl+F search, F1 the manual;
// Ctrl+PageDown and Ctrl+PageUp step round the journal, the ledger and the trial
// balance (as the screen selector chooses them).
// A key does what a left click on its button does, and only while that button
// could be clicked (shown and enabled); each button's tool tip names its key.
// No key is taken that the window or its fields give a meaning of their own.
void InstallWindowShortcuts(MainWindow& window, AppState& state);

}  // namespace tovmira
