#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <functional>

namespace tovmira::test {

// What a modal dialog showed when it was answered.
struct SeenDialog {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Answers the modal dialogs of the real widgets as they come up, one step each,
// in order, and keeps what they showed. A dialog that comes when no step is left
// is recorded as unexpected and closed, so a test fails instead of hanging.
class ModalScript : public QObject {
    Q_OBJECT

public:
    using Step = std::function<void(QWidget* dialog)>;

    ModalScript();
    ModalScript& Then(Step step);
    // A message box: the button with this text is clicked.
    ModalScript& Click(const QString& buttonText);
    // The file-name dialog: company name and year, then OK.
    ModalScript& NameFile(const QString& company, int year);
    // The business-type dialog: the button of a type.
    ModalScript& ChooseType(int type);

    const QList<SeenDialog>& seen() const { return seen_; }
    int unexpected() const { return unexpected_; }
    bool done() const { return steps_.isEmpty(); }

private:
    void Poll();

    QTimer timer_;
    QList<Step> steps_;
    QList<SeenDialog> seen_;
    int unexpected_ = 0;
};

// While it lives, the files the program hands to the desktop to open are kept
// here instead of starting the desktop's programs. Outside its life a file or an
// address handed to the desktop fails the test: no test starts the real opener.
class DesktopOpenings : public QObject {
    Q_OBJECT

public:
    DesktopOpenings();
    ~DesktopOpenings() override;
    const QStringList& opened() const { return opened_; }

public slots:
    void Open(const QUrl& url);

private:
    QStringList opened_;
};

// Runs the event loop until the condition holds or the time (a second unless
// told) has passed.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 1000);

}  // namespace tovmira::test
