#include "storage/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/cp932.h"
#include "platform/line_reader.h"
#include "platform/numeric_value.h"

namespace tovmira {

namespace {

const QString kStars = QStringLiteral("*****");
constexpr int kLineCount = 22;
// Eight short lines fit many times over; a huge file is not read further.
constexpr qint64 kReadLimit = 64 * 1024;
// Far beyond any screen, and well inside int.
constexpr double kLargestValue = 1e9;

// True when the numeric value of the text comes from digits it holds, false when
// the text does not begin with a number (it then only has the value 0).
bool BeginsWithNumber(QStringView text) {
    bool signSeen = false;
    bool pointSeen = false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u' ' || u == 0x3000 || u == u'\t' || u == u'\n') continue;
        if (u >= u'0' && u <= u'9') return true;
        if ((u == u'-' || u == u'+') && !signSeen && !pointSeen) {
            signSeen = true;
        } else if (u == u'.' && !pointSeen) {
            pointSeen = true;
        } else {
            return false;
        }
    }
    return false;
}

// The whole number on a line; nothing for a missing line, "*****" or a text that
// is not a number.
std::optional<int> WholeNumber(const QStringList& lines, int lineNumber) {
    if (lineNumber > lines.size()) return std::nullopt;
    const QString& text = lines[lineNumber - 1];
    if (text == kStars || !BeginsWithNumber(text)) return std::nullopt;
    const double value = std::clamp(NumericValue(text), -kLargestValue, kLargestValue);
    return static_cast<int>(std::lround(value));
}

bool IsStars(const QStringList& lines, int lineNumber) {
    return lineNumber <= lines.size() && lines[lineNumber - 1] == kStars;
}

// A text line of the file: a line break inside would shift every later line.
QStringView SingleLine(const QString& text) {
    qsizetype end = 0;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n') ++end;
    return QStringView(text).left(end);
}

}  // namespace

bool ReadSettingsFile(const QString& path, Settings& settings) {
    if (!QFileInfo(path).isFile()) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QStringList lines = SplitLines(DecodeCp932(file.read(kReadLimit)));

    // An empty name could never be opened; the initial name stays.
    if (!lines.isEmpty() && !lines[0].isEmpty()) settings.lastFileName = lines[0];
    settings.reserved = lines.size() >= 2 ? lines[1] : QString();

    if (IsStars(lines, 3))
        settings.listLineSpacing = 1;
    else if (auto spacing = WholeNumber(lines, 3))
        settings.listLineSpacing = *spacing != 0 ? 1 : 0;

    if (IsStars(lines, 4))
        settings.windowState = kWindowMaximised;
    else if (auto state = WholeNumber(lines, 4);
             state && *state >= kWindowNormal && *state <= kWindowMaximised)
        settings.windowState = *state;

    if (auto width = WholeNumber(lines, 5)) settings.width = std::max(*width, kMinimumWindowWidth);
    if (auto height = WholeNumber(lines, 6))
        settings.height = std::max(*height, kMinimumWindowHeight);
    if (auto left = WholeNumber(lines, 7)) settings.left = std::max(*left, 0);
    if (auto top = WholeNumber(lines, 8)) settings.top = std::max(*top, 0);
    return true;
}

WriteResult WriteSettingsFile(const QString& path, const Settings& settings) {
    const QStringView name = SingleLine(settings.lastFileName);
    QStringList lines{name.isEmpty() ? kUntitledFileName : name.toString(),
                      SingleLine(settings.reserved).toString(),
                      settings.listLineSpacing != 0 ? QStringLiteral("1") : QStringLiteral("0"),
                      QString::number(settings.windowState),
                      QString::number(settings.width),
                      QString::number(settings.height),
                      QString::number(settings.left),
                      QString::number(settings.top)};
    while (lines.size() < kLineCount) lines << kStars;

    // The folder is made at start; make it again should it have gone since.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return WriteCp932LinesFile(path, lines);
}

}  // namespace tovmira
