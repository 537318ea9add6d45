#pragma once

#include <QStringList>
#include <QWidget>

#include "shell/titled_panel.h"

class QListWidget;
class QPushButton;

namespace tovmira {

class AppState;
class HoverFrames;
class ImageButton;

// The quick-entry template panel: the names of the stored entries, the button
// that applies the selected one, and the close and delete buttons.
class TemplatePanel : public TitledPanel {
    Q_OBJECT

public:
    TemplatePanel(AppState& state, HoverFrames& hover, QWidget* parent = nullptr);

    void Refresh();
    QListWidget* names() const { return names_; }
    QPushButton* applyButton() const { return apply_; }

signals:
    // Image buttons of the window are dispatched by their index (20 close, 21 delete).
    void imageClicked(int index);

private:
    AppState& state_;
    QListWidget* names_;
    QPushButton* apply_;
    QStringList shownNames_;
};

}  // namespace tovmira
