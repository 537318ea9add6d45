#pragma once

#include <QWidget>

namespace tovmira {

class MonthlyForm;

// The charts of the monthly table, laid out anew for the widget's size and drawn
// by the same painter as the printed chart page.
class MonthlyChartView : public QWidget {
    Q_OBJECT

public:
    explicit MonthlyChartView(const MonthlyForm& form, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const MonthlyForm& form_;
};

}  // namespace tovmira
