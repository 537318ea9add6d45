#include "shell/list_screen.h"

#include <QLabel>
#include <QStyle>

#include "shell/line_list_view.h"
#include "shell/list_font.h"
#include "shell/ui_style.h"
#include "shell/window_layout.h"

namespace tovmira {

ListScreen::ListScreen(const QString& name, const QString& headingName, const QString& heading,
                       const QString& listName, QWidget* parent)
    : QWidget(parent) {
    setObjectName(name);
    ui::FillBackground(*this, ui::WindowBackground());

    heading_ = new QLabel(heading, this);
    heading_->setObjectName(headingName);
    heading_->setStyleSheet(QStringLiteral("color: %1;").arg(ui::AccentColor().name()));
    list_ = new LineListView(this);
    list_->setObjectName(listName);
    list_->move(0, layout::kListTop);
}

void ListScreen::ApplyListFont(int points) {
    fontSize_ = layout::CappedListFontSize(points);
    const QFont font = ListFont(fontSize_);
    list_->SetListFont(font);
    heading_->setFont(font);
    PlaceHeading();
}

void ListScreen::PlaceList(int width, int height) {
    list_->setGeometry(0, layout::kListTop, width, std::max(height, 0));
    PlaceHeading();
}

void ListScreen::PlaceHeading() {
    // The heading starts where the lines' text starts, so that its words stand
    // cell for cell over the fields of the lines.
    heading_->adjustSize();
    const int textMargin =
        list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1;
    const int left = std::max(layout::kHeadingLeft, list_->frameWidth() + textMargin);
    heading_->move(left, list_->y() - heading_->height());
}

}  // namespace tovmira
