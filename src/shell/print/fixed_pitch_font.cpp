#include "shell/print/fixed_pitch_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace tovmira {

namespace {

QString ResolveFamily() {
    static const QStringList kFaces = {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"),
                                       QStringLiteral("IPAGothic"),
                                       QStringLiteral("Noto Sans Mono CJK JP")};
    const QStringList installed = QFontDatabase::families();
    for (const QString& face : kFaces) {
        if (installed.contains(face, Qt::CaseInsensitive)) return face;
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

}  // namespace

QFont FixedPitchJapaneseFont(double points) {
    // Only the name is kept: fonts belong to the application object of their time.
    static const QString family = ResolveFamily();
    QFont font(family);
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(points);
    // Kerning or hinting would move glyphs off their cells.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace tovmira
