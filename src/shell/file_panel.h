#pragma once

#include <QWidget>

#include "shell/titled_panel.h"

class QListWidget;

namespace tovmira {

class AppState;
class HoverFrames;
class ImageButton;

// The file panel: the files of the data folder with the open, close and delete
// buttons. A double click on a file opens it.
class FilePanel : public TitledPanel {
    Q_OBJECT

public:
    FilePanel(AppState& state, HoverFrames& hover, QWidget* parent = nullptr);

    // Reads the data folder again.
    void RefreshFiles();
    QListWidget* files() const { return files_; }
    ImageButton* button(int index) const;

private:
    QString SelectedName() const;

    AppState& state_;
    QListWidget* files_;
    QList<ImageButton*> buttons_;
};

}  // namespace tovmira
