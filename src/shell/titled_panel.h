#pragma once

#include <QWidget>

namespace tovmira {

// A small panel laid over a screen: a fixed size on the strip's background, a
// title bar across the top and a frame in the title's colour.
class TitledPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int kTitleHeight = 30;

    TitledPanel(const QString& objectName, const QString& title, QSize size,
                QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tovmira
