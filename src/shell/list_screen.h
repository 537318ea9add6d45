#pragma once

#include <QWidget>

class QLabel;

namespace tovmira {

class LineListView;

// A screen of one fixed-width list (the journal or the ledger) with its column
// heading just above it, in the same font.
class ListScreen : public QWidget {
    Q_OBJECT

public:
    ListScreen(const QString& name, const QString& headingName, const QString& heading,
               const QString& listName, QWidget* parent = nullptr);

    LineListView* list() const { return list_; }
    QLabel* heading() const { return heading_; }

    // The list's font size in points; the heading follows and sits on the list.
    void ApplyListFont(int points);
    int listFontSize() const { return fontSize_; }
    void PlaceList(int width, int height);

private:
    void PlaceHeading();

    QLabel* heading_;
    LineListView* list_;
    int fontSize_ = 0;
};

}  // namespace tovmira
