#include "shell/list_font.h"

#include <QFontDatabase>
#include <QStringList>
#include <cmath>

namespace tovmira {

QString ListFontFamily() {
    // Only the name is kept: fonts belong to the application object of their time.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* face :
             {"ＭＳ ゴシック", "MS Gothic", "IPAGothic", "Noto Sans Mono CJK JP"}) {
            const QString name = QString::fromUtf8(face);
            if (installed.contains(name, Qt::CaseInsensitive)) return name;
        }
        return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    }();
    return family;
}

QFont ListFont(int points) {
    QFont font(ListFontFamily());
    font.setStyleHint(QFont::TypeWriter);
    const int pixels = 2 * static_cast<int>(std::lround(points * 96.0 / 72.0 / 2.0));
    font.setPixelSize(pixels < 2 ? 2 : pixels);
    // Kerning would move glyphs off their cells.
    font.setKerning(false);
    return font;
}

}  // namespace tovmira
