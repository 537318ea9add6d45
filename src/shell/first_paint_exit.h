#pragma once

#include <QObject>

namespace tovmira {

class LineListView;

// For measuring the start: ends the program as soon as the journal list has been
// painted with its last row in view (or empty). Set TOVMIRA_EXIT_AFTER_FIRST_PAINT
// to use it; the program then neither asks nor saves anything.
class FirstPaintExit : public QObject {
    Q_OBJECT

public:
    static bool Requested();
    explicit FirstPaintExit(LineListView& list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LineListView& list_;
    bool armed_ = true;
};

}  // namespace tovmira
