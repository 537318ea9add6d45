#include "shell/import_menu.h"

#include <QKeySequence>
#include <QMenu>
#include <QShortcut>

#include "shell/image_button.h"
#include "shell/import_window_commands.h"
#include "shell/main_window.h"
#include "shell/top_strip.h"

namespace tovmira {

void InstallImportMenu(MainWindow& window, AppState& state) {
    ImageButton* csv = window.topStrip()->imageButton(IndexOf(ToolbarButton::ExportCsv));
    if (!csv) return;
    auto* commands = new ImportWindowCommands(state, &window);
    commands->setObjectName(QStringLiteral("ImportCommands"));

    auto* menu = new QMenu(&window);
    menu->setObjectName(QStringLiteral("ImportMenu"));
    QObject::connect(menu->addAction(QStringLiteral("CSVファイルへエクスポート")),
                     &QAction::triggered, &window,
                     [&window] { window.ImageClicked(IndexOf(ToolbarButton::ExportCsv)); });
    menu->addSeparator();
    QObject::connect(menu->addAction(QStringLiteral("仕訳帳CSVを取り込む…")), &QAction::triggered,
                     commands, [commands, &window] {
                         commands->ImportJournalCsv();
                         window.Refresh();
                     });
    QObject::connect(menu->addAction(QStringLiteral("銀行・カードの明細を取り込む…")),
                     &QAction::triggered, commands, [commands, &window] {
                         commands->ImportStatement();
                         window.Refresh();
                     });
    QObject::connect(menu->addAction(QStringLiteral("明細のレイアウトと規則…")),
                     &QAction::triggered, commands, [commands] { commands->EditLayouts(); });

    auto popUp = [menu, csv] {
        if (csv->isVisible() && csv->isEnabled())
            menu->popup(csv->mapToGlobal(QPoint(0, csv->height())));
    };
    QObject::connect(csv, &ImageButton::releasedWith, menu, [popUp](Qt::MouseButton button) {
        if (button == Qt::RightButton) popUp();
    });
    const QKeySequence keys(Qt::CTRL | Qt::Key_I);
    csv->setToolTip(QStringLiteral("%1\n右クリック (%2) で仕訳帳CSV・明細の取り込み")
                        .arg(csv->toolTip(), keys.toString(QKeySequence::NativeText)));
    auto* shortcut = new QShortcut(keys, &window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, menu, popUp);
}

}  // namespace tovmira
