#include "shell/gui_test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

#include "shell/ui_style.h"

namespace tovmira::test {

namespace {
const char* const kAnswered = "tovmiraTestAnswered";
}

ModalScript::ModalScript() {
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &ModalScript::Poll);
    timer_.start();
}

ModalScript& ModalScript::Then(Step step) {
    steps_.append(std::move(step));
    return *this;
}

ModalScript& ModalScript::Click(const QString& buttonText) {
    return Then([buttonText](QWidget* dialog) {
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->text() == buttonText) {
                button->click();
                return;
            }
        ADD_FAILURE() << "no button " << buttonText.toStdString();
    });
}

ModalScript& ModalScript::NameFile(const QString& company, int year) {
    return Then([company, year](QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"));
        auto* years = dialog->findChild<QComboBox*>(QStringLiteral("Combo1"));
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("CommandPrt(0)"));
        ASSERT_TRUE(name && years && ok) << "not the file-name dialog";
        name->setText(company);
        years->setCurrentText(QString::number(year));
        ok->click();
    });
}

ModalScript& ModalScript::ChooseType(int type) {
    return Then([type](QWidget* dialog) {
        auto* button = dialog->findChild<QPushButton*>(QStringLiteral("CommandType(%1)").arg(type));
        ASSERT_TRUE(button) << "not the business-type dialog";
        button->click();
    });
}

void ModalScript::Poll() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || dialog->property(kAnswered).toBool() || !dialog->isVisible()) return;
    dialog->setProperty(kAnswered, true);
    SeenDialog seen{dialog->windowTitle(), {}, QMessageBox::NoIcon};
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        seen.text = box->text();
        seen.icon = box->icon();
    }
    seen_.append(seen);
    if (steps_.isEmpty()) {
        ++unexpected_;
        ADD_FAILURE() << "unexpected dialog: " << seen.title.toStdString() << ": "
                      << seen.text.toStdString();
        if (auto* box = qobject_cast<QMessageBox*>(dialog); box && !box->buttons().isEmpty())
            box->buttons().last()->click();
        else
            dialog->close();
        return;
    }
    steps_.takeFirst()(dialog);
}

DesktopOpenings::DesktopOpenings() {
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open");
}

DesktopOpenings::~DesktopOpenings() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void DesktopOpenings::Open(const QUrl& url) {
    opened_.append(url.toLocalFile());
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

}  // namespace tovmira::test

int main(int argc, char** argv) {
    // The tests drive real widgets without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setFont(tovmira::ui::UiFont());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
