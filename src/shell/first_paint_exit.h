#pragma once

#include <QObject>

namespace tovmira {

class LineListView;

// The benchmark aid for measuring the start (bench/startup.sh uses it): ends the
// program as soon as the journal list has been painted with its last row in view
// (or empty). Set TOVMIRA_EXIT_AFTER_FIRST_PAINT to use it; the program then
// neither asks nor saves anything. It fires before the user can have typed
// anything, so nothing of the user's is lost.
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
