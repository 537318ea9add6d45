#include <QFile>
#include <QStringMatcher>
#include <optional>

#include "books/chart_definition.h"
#include "books/journal_row.h"
#include "books/legacy_rows.h"
#include "platform/line_reader.h"
#include "platform/numeric_value.h"
#include "platform/regular_file.h"
#include "platform/text.h"
#include "storage/accounting_file.h"
#include "storage/file_markers.h"

namespace tovmira {

namespace {

// The bytes a UTF-8 editor puts before the text; no accounting file starts with them.
constexpr char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";

// A character no line of the file holds: the C0 controls, DEL and the byte order
// mark. (CP932 has no byte order mark, but a device may still hand one over.)
std::optional<char16_t> ControlCharacter(QStringView line) {
    for (const QChar c : line) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || u == 0xFEFF) return u;
    }
    return std::nullopt;
}

// A line as a message quotes it: at most 20 characters, no control character.
QString Quoted(QStringView line) {
    constexpr qsizetype kShown = 20;
    QString text = line.left(kShown).toString();
    for (QChar& c : text)
        if (ControlCharacter(QStringView(&c, 1))) c = QChar(0xFFFD);
    if (line.size() > kShown) text += QChar(0x2026);
    return QStringLiteral("「%1」").arg(text);
}

class FileReader {
public:
    FileReader(QIODevice& device, Books& books, const ReadOptions& options)
        : device_(device), lines_(device), books_(books), options_(options) {}

    ReadResult Read();

private:
    // Reads the next line, or records why the file ended too early.
    bool Next(QString& line, const QString& expected);
    // Reads the next line where the file may as well end there; read tells whether
    // there was one. False only at a line too long to be part of the file.
    bool NextIfAny(QString& line, bool& read);
    bool LineTooLong();
    ReadResult Fail(QString reason) const;
    // Records damage found in the line just read.
    bool Damaged(QString reason);
    bool ReadAccountBlock(QString firstName, FileLayout layout);
    // Each line of the account block must read as what it stands for: a name
    // without control characters, an opening balance that is empty or an amount.
    // A file whose lines have slipped (a damaged first line read as the layout
    // without one puts names where amounts belong) stops here.
    bool CheckName(const QString& line, const QString& slot);
    bool CheckOpening(const QString& line, const QString& slot);

    QIODevice& device_;
    Cp932LineReader lines_;
    Books& books_;
    const ReadOptions& options_;
    qsizetype failedLine_ = 0;
    QString failure_;
    std::optional<FileLayout> layout_;  // once the first lines have told it
};

ReadResult FileReader::Fail(QString reason) const {
    // A file taken for the oldest layout because its first line is no version line
    // is, more often than not, a newer file whose first line is damaged: say how
    // it was read, so that the line named makes sense.
    if (layout_ == FileLayout::NoVersionLine)
        reason += QStringLiteral(
            "。1 行目が版の行（Ver800 など）ではないため、"
            "版の行のない古い形式として読みました");
    return {false, failedLine_, std::move(reason), ReadFailure::Damaged};
}

bool FileReader::Damaged(QString reason) {
    failedLine_ = lines_.LineNumber();
    failure_ = std::move(reason);
    return false;
}

bool FileReader::CheckName(const QString& line, const QString& slot) {
    const std::optional<char16_t> control = ControlCharacter(line);
    if (!control) return true;
    return Damaged(QStringLiteral("%1 の名前に制御文字（U+%2）があります")
                       .arg(slot)
                       .arg(QString::number(*control, 16).toUpper().rightJustified(4, u'0')));
}

bool FileReader::CheckOpening(const QString& line, const QString& slot) {
    if (line.isEmpty() || IsNumberText(line)) return true;
    return Damaged(QStringLiteral("%1 の前期繰越が金額ではありません：%2").arg(slot, Quoted(line)));
}

bool FileReader::Next(QString& line, const QString& expected) {
    if (lines_.ReadLine(line)) return true;
    if (lines_.LineTooLong()) return LineTooLong();
    failedLine_ = lines_.LineNumber() + 1;
    failure_ = QStringLiteral("ファイルが途中で終わっています（%1 がありません）").arg(expected);
    return false;
}

bool FileReader::NextIfAny(QString& line, bool& read) {
    read = lines_.ReadLine(line);
    return read || !lines_.LineTooLong() || LineTooLong();
}

bool FileReader::LineTooLong() {
    failedLine_ = lines_.LineNumber() + 1;
    failure_ = QStringLiteral("行が長すぎます（1 行が %1 MB を超えています）")
                   .arg(kMaxLineBytes / (1 << 20));
    return false;
}

bool FileReader::ReadAccountBlock(QString firstName, FileLayout layout) {
    AccountChart& chart = books_.chart;
    QString line;
    if (layout == FileLayout::Current) {
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const QString what = QStringLiteral("科目 %1").arg(slot);
            if (slot > 0 && !Next(line, what + QStringLiteral(" の名前"))) return false;
            if (slot > 0 && !CheckName(line, what)) return false;
            chart.accounts[slot].name = slot == 0 ? firstName : line;
            if (!Next(line, what + QStringLiteral(" の前期繰越"))) return false;
            if (!CheckOpening(line, what)) return false;
            if (!options_.keepOpeningBalances) chart.accounts[slot].opening = line;
        }
        return true;
    }
    const int oldSlots = layout == FileLayout::Ver503 ? 57 : 47;
    bool mapped[kSlotCount] = {};
    for (int old = 0; old < oldSlots; ++old) {
        const QString what = QStringLiteral("旧科目 %1").arg(old);
        QString name;
        if (old == 0) {
            name = firstName;
        } else if (!Next(name, what + QStringLiteral(" の名前")) || !CheckName(name, what)) {
            return false;
        }
        if (!Next(line, what + QStringLiteral(" の前期繰越"))) return false;
        if (!CheckOpening(line, what)) return false;
        const int slot = *MapOldSlot(old, layout);
        chart.accounts[slot].name = name;
        chart.accounts[slot].opening = line;
        mapped[slot] = true;
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (mapped[slot]) continue;
        chart.accounts[slot].name.clear();
        chart.accounts[slot].opening.clear();
    }
    return true;
}

ReadResult FileReader::Read() {
    QString line;
    if (device_.peek(3) == QByteArrayView(kUtf8ByteOrderMark))
        return {false, 1, QStringLiteral("ファイルの先頭に UTF-8 の BOM（EF BB BF）があります"),
                ReadFailure::Damaged};
    if (!Next(line, QStringLiteral("1 行目"))) return Fail(failure_);
    bool ver503 = false;
    if (line == kVersion503) {
        ver503 = true;
        if (!Next(line, QStringLiteral("2 行目"))) return Fail(failure_);
    }

    FileLayout layout = ver503 ? FileLayout::Ver503 : FileLayout::NoVersionLine;
    const int type = BusinessTypeOfVersionLine(line);
    if (type != kNoBusinessType) {
        layout = FileLayout::Current;
        if (!options_.keepOpeningBalances) {
            // Nothing is stored before the chart has loaded: without it the books
            // stay exactly as they were.
            const ChartLoadResult chart =
                LoadChartDefinition(books_.chart, type, options_.chartFolder);
            if (!chart.ok)
                return {false, lines_.LineNumber(), chart.error, ReadFailure::ChartDefinition,
                        type};
        }
        books_.businessType = type;
        if (!Next(line, QStringLiteral("科目 0 の名前"))) return Fail(failure_);
    }
    layout_ = layout;
    // The first name was read before the layout was known.
    if (!CheckName(line, layout == FileLayout::Current ? QStringLiteral("科目 0")
                                                       : QStringLiteral("旧科目 0")))
        return Fail(failure_);

    if (!ReadAccountBlock(line, layout)) return Fail(failure_);
    books_.chart.accounts[85].name = books_.chart.Slot85NameFromCaption();

    // Journal block, up to the end marker.
    Journal& journal = books_.journal;
    // Every row is searched for the marker: a skip-table search keeps that cheap.
    const QStringMatcher endMarker(kEndMarkerWord);
    const QString endMarkerExpected = QStringLiteral("終了行 ") + kEndMarkerTaxOff;
    for (;;) {
        if (!Next(line, endMarkerExpected)) return Fail(failure_);
        if (endMarker.indexIn(line) >= 0) break;
        if (!journal_row::HasRowShape(line)) {
            Damaged(journal_row::HasDateForm(line)
                        ? QStringLiteral("仕訳の行の形になっていません（74 文字以上で、11・22・35・"
                                         "51・64 文字目が空白）：%1")
                              .arg(Quoted(line))
                        : QStringLiteral("仕訳の行の 1～10 文字目が日付の形になっていません：%1")
                              .arg(Quoted(line)));
            return Fail(failure_);
        }
        journal.Append(ConvertStoredRow(std::move(line), layout));
        line = QString();
    }
    if (line == kEndMarkerTaxOff) books_.taxCategoriesOn = false;
    if (line == kEndMarkerTaxOn) books_.taxCategoriesOn = true;

    // Templates.
    bool read = false;
    if (!NextIfAny(line, read)) return Fail(failure_);
    if (read) {
        if (line.contains(kTemplatesBegin)) {
            books_.templateNames.clear();
            books_.templateTexts.clear();
            for (;;) {
                if (!Next(line, QStringLiteral("定型仕訳の終わり \"}\""))) return Fail(failure_);
                if (line == kTemplatesEnd) break;
                const qsizetype slash = line.indexOf(u'/');
                if (slash < 0)
                    return {false, lines_.LineNumber(),
                            QStringLiteral("定型仕訳の行に \"/\" がありません"),
                            ReadFailure::Damaged};
                books_.templateNames.append(line.left(slash));
                books_.templateTexts.append(line.mid(slash + 1));
            }
        }
    }

    books_.nextYearFileName.clear();
    if (!NextIfAny(line, read)) return Fail(failure_);
    if (read) books_.nextYearFileName = line;
    return {true, 0, {}};
}

}  // namespace

QString ReadResult::Describe() const {
    if (ok) return {};
    if (line > 0) return QStringLiteral("%1 行目: %2").arg(line).arg(reason);
    return reason;
}

ReadResult ReadAccountingFile(QIODevice& device, Books& books, const ReadOptions& options) {
    FileReader reader(device, books, options);
    return reader.Read();
}

ReadResult ReadAccountingFile(const QString& path, Books& books, const ReadOptions& options) {
    // Nothing is reserved from the size: a sparse file can claim any size at all.
    QFile file;
    const QString error = OpenRegularFileForReading(file, path);
    if (!error.isEmpty()) return {false, 0, error, ReadFailure::CannotOpen};
    return ReadAccountingFile(file, books, options);
}

QString LastRowDateText(const Journal& journal) {
    if (journal.IsEmpty()) return {};
    return Columns(journal.At(journal.Count() - 1), 1, 10).toString();
}

}  // namespace tovmira
