#include "statements/statements_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/file_replacement.h"
#include "platform/regular_file.h"
#include "platform/text.h"
#include "statements/individual_lines.h"
#include "storage/companion_files.h"
#include "storage/locations.h"

namespace tovmira::statements {

namespace {

// The breakdowns and budgets of a small business are a few hundred lines at most.
constexpr qint64 kReadLimit = 1024 * 1024;
// Ten trillion yen a line: no file within the read limit can make a total overflow.
constexpr int kMaxDigits = 13;

const QString kCompany = QStringLiteral("company");
const QString kDeduction = QStringLiteral("deduction");
const QString kMove = QStringLiteral("move");
const QString kWage = QStringLiteral("wage");
const QString kFamilyWage = QStringLiteral("family_wage");
const QString kRent = QStringLiteral("rent");
const QString kInterest = QStringLiteral("interest");
const QString kBudget = QStringLiteral("budget");
const QString kNextBudget = QStringLiteral("next_budget");

// A whole number of yen: an optional minus sign and at most 13 ASCII digits.
std::optional<std::int64_t> Yen(QStringView text) {
    const bool negative = text.startsWith(u'-');
    if (negative) text = text.mid(1);
    if (text.isEmpty() || text.size() > kMaxDigits) return std::nullopt;
    std::int64_t value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return negative ? -value : value;
}

std::optional<int> Slot(QStringView text) {
    const std::optional<std::int64_t> slot = Yen(text);
    if (!slot || *slot < 0 || *slot > 86 || text.startsWith(u'-')) return std::nullopt;
    return int(*slot);
}

// "SLOT:NUMBER"
std::optional<std::pair<int, std::int64_t>> SlotPair(QStringView value) {
    const qsizetype colon = value.indexOf(u':');
    if (colon < 0) return std::nullopt;
    const std::optional<int> slot = Slot(value.left(colon).trimmed());
    const std::optional<std::int64_t> number = Yen(value.mid(colon + 1).trimmed());
    if (!slot || !number) return std::nullopt;
    return std::make_pair(*slot, *number);
}

// A name or detail on one line of the file.
QString OneLine(QString text) {
    for (QChar& c : text)
        if (c == u'\t' || c == u'\n' || c == u'\r') c = u' ';
    return Trim(text);
}

// "NAME<TAB>DETAIL<TAB>YEN"
std::optional<BreakdownRow> Row(QStringView value) {
    const QList<QStringView> fields = value.split(u'\t');
    if (fields.size() != 3) return std::nullopt;
    const std::optional<std::int64_t> amount = Yen(fields[2].trimmed());
    if (!amount) return std::nullopt;
    // As they are written: a line break inside stands for a blank.
    return BreakdownRow{OneLine(fields[0].toString()), OneLine(fields[1].toString()), *amount};
}

void AppendRows(QString& text, const QString& key, const std::vector<BreakdownRow>& rows) {
    for (const BreakdownRow& row : rows)
        text += key + u'=' + OneLine(row.name) + u'\t' + OneLine(row.detail) + u'\t' +
                QString::number(row.amount) + u'\n';
}

void AppendAmounts(QString& text, const QString& key, const std::map<int, std::int64_t>& map) {
    for (const auto& [slot, amount] : map)
        text += key + u'=' + QString::number(slot) + u':' + QString::number(amount) + u'\n';
}

}  // namespace

bool IsMoveTarget(int blueLine) {
    return ExpenseLineOfBlueNumber(blueLine) != nullptr;
}

QByteArray FormatStatementsSettings(const StatementsSettings& settings) {
    QString text = QStringLiteral("# 決算書の設定\n");
    text += kCompany + u'=' + OneLine(settings.company) + u'\n';
    text += kDeduction + u'=' + QString::number(settings.blueDeduction) + u'\n';
    for (const auto& [slot, line] : settings.moves)
        text += kMove + u'=' + QString::number(slot) + u':' + QString::number(line) + u'\n';
    AppendRows(text, kWage, settings.wages);
    AppendRows(text, kFamilyWage, settings.familyWages);
    AppendRows(text, kRent, settings.rent);
    AppendRows(text, kInterest, settings.interest);
    AppendAmounts(text, kBudget, settings.budget);
    AppendAmounts(text, kNextBudget, settings.nextBudget);
    return text.toUtf8();
}

StatementsSettingsRead ParseStatementsSettings(QStringView text) {
    StatementsSettingsRead read;
    read.kept.state = KeptState::Whole;
    read.kept.title = StatementsSettingsKind().title;
    LineFindings findings;
    qsizetype number = 0;
    StatementsSettings& s = read.settings;
    for (QStringView line : text.split(u'\n')) {
        ++number;
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(u'#')) continue;
        const qsizetype equals = line.indexOf(u'=');
        const QStringView key = equals < 0 ? line.trimmed() : line.left(equals).trimmed();
        const QStringView value = equals < 0 ? QStringView() : line.mid(equals + 1);
        bool taken = false;
        if (key == kCompany) {
            // As it is written: a tab inside stands for a blank.
            s.company = OneLine(value.toString());
            taken = true;
        } else if (key == kDeduction) {
            const std::optional<std::int64_t> choice = Yen(value.trimmed());
            if (choice && (*choice == 0 || *choice == 10 || *choice == 55 || *choice == 65)) {
                s.blueDeduction = int(*choice);
                taken = true;
            }
        } else if (key == kMove) {
            const auto move = SlotPair(value);
            if (move && IsIndividualExpenseSlot(move->first) && IsMoveTarget(int(move->second))) {
                s.moves[move->first] = int(move->second);
                taken = true;
            }
        } else if (key == kWage || key == kFamilyWage || key == kRent || key == kInterest) {
            if (const std::optional<BreakdownRow> row = Row(value)) {
                (key == kWage         ? s.wages
                 : key == kFamilyWage ? s.familyWages
                 : key == kRent       ? s.rent
                                      : s.interest)
                    .push_back(*row);
                taken = true;
            }
        } else if (key == kBudget || key == kNextBudget) {
            if (const auto amount = SlotPair(value)) {
                (key == kBudget ? s.budget : s.nextBudget)[amount->first] = amount->second;
                taken = true;
            }
        }
        // A line with a key of this file marks it as this file, whatever its value.
        static const QStringList kKeys = {kCompany, kDeduction, kMove,   kWage,      kFamilyWage,
                                          kRent,    kInterest,  kBudget, kNextBudget};
        if (taken || kKeys.contains(key)) findings.recognised = true;
        if (!taken) findings.damaged.push_back({number, line.trimmed().left(80).toString(), {}});
    }
    read.kept.Settle(std::move(findings));
    return read;
}

StatementsSettingsRead ReadStatementsSettings(const QString& path) {
    StatementsSettingsRead read;
    KeptRead kept = ReadKeptFile(path, StatementsSettingsKind(), [&read](QStringView text) {
        read = ParseStatementsSettings(text);
        return LineFindings{read.kept.damaged, read.kept.recognised};
    });
    read.kept = std::move(kept);
    return read;
}

const KeptKind& StatementsSettingsKind() {
    static const KeptKind kind{QStringLiteral("決算書の設定"), kReadLimit, [](QStringView text) {
                                   const StatementsSettingsRead read =
                                       ParseStatementsSettings(text);
                                   return LineFindings{read.kept.damaged, read.kept.recognised};
                               }};
    return kind;
}

KeptWrite WriteStatementsSettings(const QString& path, const StatementsSettings& settings,
                                  const QDateTime& now) {
    return WriteKeptFile(path, FormatStatementsSettings(settings), StatementsSettingsKind(), now);
}

QString StatementsSettingsPath(const Locations& locations, const QString& booksName) {
    return CompanionFilePath(locations, booksName, CompanionFile::StatementsSettings);
}

QString StatementsSettingsPathBeside(const QString& booksPath) {
    const QFileInfo books(booksPath);
    Locations beside;
    beside.dataFolder = books.absolutePath();
    return StatementsSettingsPath(beside, books.fileName());
}

QString CompanyFromFileName(QStringView fileName) {
    QStringView name = fileName;
    if (name.size() > 4) {
        bool year = true;
        for (QChar c : name.right(4)) year = year && c >= u'0' && c <= u'9';
        if (year) name.chop(4);
    }
    return Trim(name);
}

}  // namespace tovmira::statements
