#pragma once

#include <QList>
#include <QObject>

class QWidget;

namespace tovmira {

class ImageButton;

// The highlight frame over the image button under the mouse pointer: one frame per
// container of buttons (the top strip, the file panel, the template panel, the
// entry panel and the trial-balance panel). Moving over a button shows its
// container's frame on it; moving over the window's background areas hides the
// frame shown last.
class HoverFrames : public QObject {
    Q_OBJECT

public:
    enum Frame { TopStrip = 0, FilePanel = 1, TemplatePanel = 2, EntryArea = 3, TrialBalance = 4 };

    explicit HoverFrames(QObject* parent = nullptr);

    void AddButton(ImageButton* button, Frame frame);
    // Mouse movement over this widget hides the frame.
    void AddClearer(QWidget* widget);
    void Hide();
    // The frame shown last, or -1; and whether it is visible now.
    int shownFrame() const { return shown_; }
    bool isVisible() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowOver(ImageButton* button, Frame frame);

    QList<QWidget*> frames_;
    int shown_ = -1;
};

}  // namespace tovmira
