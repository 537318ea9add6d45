#include "shell/reports/fixed_pitch_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace tovmira {

QString FixedPitchJapaneseFamily() {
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

QFont FixedPitchJapaneseFont(double points) {
    QFont font(FixedPitchJapaneseFamily());
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(points);
    // Kerning or hinting would move glyphs off their cells.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace tovmira
