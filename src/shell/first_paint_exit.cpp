#include "shell/first_paint_exit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "shell/line_list_view.h"

namespace tovmira {

bool FirstPaintExit::Requested() {
    return qEnvironmentVariableIsSet("TOVMIRA_EXIT_AFTER_FIRST_PAINT");
}

FirstPaintExit::FirstPaintExit(LineListView& list) : QObject(&list), list_(list) {
    list_.viewport()->installEventFilter(this);
}

bool FirstPaintExit::eventFilter(QObject* watched, QEvent* event) {
    if (armed_ && watched == list_.viewport() && event->type() == QEvent::Paint) {
        const int rows = list_.model()->rowCount();
        const QRect last = rows > 0 ? list_.visualRect(list_.model()->index(rows - 1, 0)) : QRect();
        if (rows == 0 || (last.isValid() && list_.viewport()->rect().intersects(last))) {
            armed_ = false;
            // After this paint has been drawn; nothing is written on the way out.
            QTimer::singleShot(0, [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace tovmira
