#include "shell/file_panel.h"

#include <QLabel>
#include <QListWidget>

#include "model/app_state.h"
#include "shell/hover_frames.h"
#include "shell/image_button.h"
#include "shell/key_actions.h"
#include "shell/list_font.h"
#include "shell/ui_style.h"
#include "shell/window_layout.h"

namespace tovmira {

FilePanel::FilePanel(AppState& state, HoverFrames& hover, QWidget* parent)
    : TitledPanel(QStringLiteral("PictureFileList"), QStringLiteral("　ファイルを開く"),
                  layout::kFilePanelSize, parent),
      state_(state) {
    files_ = new QListWidget(this);
    files_->setObjectName(QStringLiteral("File1"));
    files_->setGeometry(12, kTitleHeight + 10, width() - 24, height() - kTitleHeight - 90);
    files_->setFont(ListFont(11));
    files_->setUniformItemSizes(true);
    files_->setMouseTracking(true);
    hover.AddClearer(files_);
    hover.AddClearer(files_->viewport());

    struct Command {
        const char* icon;
        const char* text;
    };
    const Command commands[] = {{"open", "開く"}, {"close", "閉じる"}, {"delete", "削除"}};
    for (int i = 0; i < 3; ++i) {
        auto* button = new ImageButton(QString::fromLatin1(commands[i].icon),
                                       QString::fromUtf8(commands[i].text), QSize(40, 40), this);
        button->setObjectName(QStringLiteral("CommandFileList(%1)").arg(i));
        const int left = 60 + i * 120;
        button->move(left, height() - 72);
        auto* caption = new QLabel(QString::fromUtf8(commands[i].text), this);
        caption->setGeometry(left - 20, height() - 30, 80, 20);
        caption->setAlignment(Qt::AlignCenter);
        hover.AddButton(button, HoverFrames::FilePanel);
        buttons_.append(button);
    }
    connect(buttons_[0], &ImageButton::clicked, this,
            [this] { state_.files().OpenFromFilePanel(SelectedName()); });
    connect(buttons_[1], &ImageButton::clicked, this, [this] { state_.files().CloseFilePanel(); });
    connect(buttons_[2], &ImageButton::clicked, this,
            [this] { state_.files().DeleteFromFilePanel(SelectedName()); });
    connect(files_, &QListWidget::itemDoubleClicked, this,
            [this] { state_.files().OpenFromFilePanel(SelectedName()); });
    // Enter opens the file chosen, as a double click does.
    OnKeys(files_, {QKeySequence(Qt::Key_Return)},
           [this] { state_.files().OpenFromFilePanel(SelectedName()); });
    hover.AddClearer(this);
}

ImageButton* FilePanel::button(int index) const {
    return buttons_.value(index);
}

void FilePanel::RefreshFiles() {
    files_->clear();
    files_->addItems(state_.files().DataFiles());
}

QString FilePanel::SelectedName() const {
    const QList<QListWidgetItem*> selected = files_->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

}  // namespace tovmira
