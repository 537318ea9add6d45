// A style the process tests load into the built program (QT_PLUGIN_PATH and
// QT_STYLE_OVERRIDE): it looks like Fusion and writes down every message box the
// program shows, its title, its text and the window it belongs to, one line
// each, to the file named by TOVMIRA_MESSAGE_LOG. So a test sees what reached
// the user of the real program, without a display and without changing it.
#include <QFile>
#include <QMessageBox>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStylePlugin>

namespace {

class MessageProbeStyle : public QProxyStyle {
public:
    MessageProbeStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void polish(QWidget* widget) override {
        QProxyStyle::polish(widget);
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (!box || box->property("tovmiraProbeWritten").toBool()) return;
        box->setProperty("tovmiraProbeWritten", true);
        QWidget* owner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
        const QString line =
            QStringList{box->windowTitle(), box->text(),
                        owner ? QString::fromLatin1(owner->metaObject()->className()) : QString()}
                .join(u'\t')
                .replace(QStringLiteral("\r\n"), QStringLiteral("\\n"))
                .replace(u'\n', QStringLiteral("\\n")) +
            u'\n';
        QFile log(qEnvironmentVariable("TOVMIRA_MESSAGE_LOG"));
        if (log.open(QIODevice::WriteOnly | QIODevice::Append)) log.write(line.toUtf8());
    }
    using QProxyStyle::polish;
};

class MessageProbePlugin : public QStylePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QStyleFactoryInterface_iid FILE "message_probe_style.json")

public:
    QStyle* create(const QString& key) override {
        return key.compare(QLatin1String("tovmira-message-probe"), Qt::CaseInsensitive) == 0
                   ? new MessageProbeStyle
                   : nullptr;
    }
};

}  // namespace

#include "message_probe_style.moc"
