#include "shell/template_panel.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "model/app_state.h"
#include "shell/hover_frames.h"
#include "shell/image_button.h"
#include "shell/key_actions.h"
#include "shell/list_font.h"
#include "shell/toolbar_button.h"
#include "shell/ui_style.h"
#include "shell/window_layout.h"

namespace tovmira {

TemplatePanel::TemplatePanel(AppState& state, HoverFrames& hover, QWidget* parent)
    : TitledPanel(QStringLiteral("PictureQ"), QStringLiteral("　かんたん記帳　登録"),
                  layout::kTemplatePanelSize, parent),
      state_(state) {
    auto* close =
        new ImageButton(QStringLiteral("close"), QStringLiteral("閉じる"), QSize(28, 28), this);
    close->setObjectName(QStringLiteral("Image1(20)"));
    close->move(width() - 30, 1);
    hover.AddButton(close, HoverFrames::TemplatePanel);
    connect(close, &ImageButton::clicked, this,
            [this] { emit imageClicked(IndexOf(ToolbarButton::CloseTemplatePanel)); });

    names_ = new QListWidget(this);
    names_->setObjectName(QStringLiteral("ListQN"));
    names_->setGeometry(12, kTitleHeight + 10, 360, height() - kTitleHeight - 22);
    names_->setFont(ListFont(11));
    names_->setUniformItemSizes(true);
    hover.AddClearer(names_);
    connect(names_, &QListWidget::currentRowChanged, this,
            [this](int row) { state_.entryPanel().SelectTemplate(row); });
    connect(names_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        state_.entryPanel().SelectTemplate(names_->row(item));
        state_.entryPanel().ApplyTemplate();
    });
    // Enter on a name applies it, as a double click does.
    OnKeys(names_, {QKeySequence(Qt::Key_Return)}, [this] {
        state_.entryPanel().SelectTemplate(names_->currentRow());
        state_.entryPanel().ApplyTemplate();
    });

    apply_ = new QPushButton(QStringLiteral("Ｏ　　Ｋ"), this);
    apply_->setObjectName(QStringLiteral("CommandQ"));
    apply_->setGeometry(386, kTitleHeight + 10, 122, 40);
    connect(apply_, &QPushButton::clicked, this, [this] { state_.entryPanel().ApplyTemplate(); });

    auto* hint = new QLabel(QStringLiteral("名称を選んで［ＯＫ］\nまたはダブルクリックで\n"
                                           "記帳欄へ引用します。\n\n登録は記帳欄の\n"
                                           "［かんたん記帳］ボタンを\n右クリックします。"),
                            this);
    hint->setGeometry(386, kTitleHeight + 60, 124, 120);
    hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hint->setStyleSheet(QStringLiteral("color: #4a5868;"));

    auto* remove = new ImageButton(QStringLiteral("delete"), QString(), QSize(32, 32), this);
    remove->setObjectName(QStringLiteral("Image1(21)"));
    remove->move(386, height() - 46);
    hover.AddButton(remove, HoverFrames::TemplatePanel);
    connect(remove, &ImageButton::clicked, this,
            [this] { emit imageClicked(IndexOf(ToolbarButton::DeleteTemplate)); });
    auto* removeCaption = new QLabel(QStringLiteral("登録削除"), this);
    removeCaption->setGeometry(422, height() - 42, 80, 24);

    hover.AddClearer(this);
    Refresh();
}

void TemplatePanel::Refresh() {
    const QStringList& names = state_.books().templateNames;
    const QSignalBlocker blocker(names_);
    if (names != shownNames_) {
        shownNames_ = names;
        names_->clear();
        names_->addItems(names);
    }
    const qsizetype selected = state_.entryPanel().selectedTemplate();
    if (names_->currentRow() != selected) names_->setCurrentRow(int(selected));
    setVisible(state_.entryPanel().templatePanelVisible());
    if (isVisible()) raise();
}

}  // namespace tovmira
