#include "shell/gui_test_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

#include "shell/ui_style.h"

namespace tovmira::test {

namespace {

const char* const kAnswered = "tovmiraTestAnswered";

// What the desktop is handed when no test keeps it: a failure, never the
// desktop's own programs.
class RealOpenerGuard : public QObject {
    Q_OBJECT

public:
    static RealOpenerGuard& Instance() {
        static RealOpenerGuard guard;
        return guard;
    }
    static const QStringList& Schemes() {
        static const QStringList schemes = {QStringLiteral("file"), QStringLiteral("http"),
                                            QStringLiteral("https"), QStringLiteral("mailto")};
        return schemes;
    }
    void Install() {
        for (const QString& scheme : Schemes())
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }

public slots:
    void Open(const QUrl& url) {
        ADD_FAILURE() << "handed to the real desktop opener: " << url.toString().toStdString();
    }
};

}  // namespace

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
    for (const QString& scheme : RealOpenerGuard::Schemes())
        QDesktopServices::setUrlHandler(scheme, this, "Open");
}

DesktopOpenings::~DesktopOpenings() {
    RealOpenerGuard::Instance().Install();
}

void DesktopOpenings::Open(const QUrl& url) {
    opened_.append(url.isLocalFile() ? url.toLocalFile() : url.toString());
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
    // The tests drive real widgets, without a display unless told otherwise. On
    // the xcb platform they need an X server; without one the run is skipped
    // (exit status 77) unless a display is required, as in CI.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qgetenv("QT_QPA_PLATFORM") == "xcb" && qEnvironmentVariableIsEmpty("DISPLAY")) {
        const bool required = !qEnvironmentVariableIsEmpty("TOVMIRA_REQUIRE_DISPLAY");
        std::fprintf(stderr, "no display: DISPLAY is not set, the window tests on xcb %s\n",
                     required ? "cannot run" : "are skipped");
        return required ? 1 : 77;
    }
    QApplication app(argc, argv);
    app.setFont(tovmira::ui::UiFont());
    tovmira::test::RealOpenerGuard::Instance().Install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "gui_test_support.moc"
