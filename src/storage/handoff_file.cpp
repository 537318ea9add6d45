#include "storage/handoff_file.h"

#include <QFile>
#include <QFileInfo>

#include "platform/cp932.h"
#include "platform/line_reader.h"
#include "platform/text.h"
#include "platform/text_file_writer.h"

namespace tovmira {

namespace {

// A hand-off file holds a few dozen bytes; more than this is not read.
constexpr qint64 kHandoffFileLimit = 64 * 1024;
const QString kCommaStandIn = QStringLiteral("#$%&");

struct FieldRef {
    std::optional<QString> HandoffEntry::*member;
    const char* name;
    bool commaEscaped;
};

constexpr FieldRef kFields[] = {
    {&HandoffEntry::date, "date", true},      {&HandoffEntry::debit, "debit", false},
    {&HandoffEntry::credit, "credit", false}, {&HandoffEntry::description, "description", true},
    {&HandoffEntry::amount, "amount", true},
};

QStringList HandoffFileLines(const HandoffEntry& entry) {
    QStringList lines;
    for (const FieldRef& field : kFields) {
        QString text = (entry.*field.member).value_or(QString());
        if (field.commaEscaped) text.replace(u',', kCommaStandIn);
        lines << text;
    }
    return lines;
}

}  // namespace

std::optional<HandoffEntry> ReadHandoffFile(const QString& path) {
    // Only a plain file: a pipe or device under that name would block or never end.
    if (!QFileInfo(path).isFile()) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QStringList lines = SplitLines(DecodeCp932(file.read(kHandoffFileLimit)));
    HandoffEntry entry;
    for (qsizetype i = 0; i < std::ssize(kFields) && i < lines.size(); ++i) {
        QString text = lines[i];
        if (kFields[i].commaEscaped) text.replace(kCommaStandIn, QStringLiteral(","));
        entry.*kFields[i].member = std::move(text);
    }
    return entry;
}

QString HandoffEntryProblem(const HandoffEntry& entry) {
    for (const FieldRef& field : kFields) {
        const QString name = QString::fromLatin1(field.name);
        const std::optional<QString>& value = entry.*field.member;
        if (!value) return QStringLiteral("the %1 is missing").arg(name);
        if (value->contains(u'\r') || value->contains(u'\n'))
            return QStringLiteral("the %1 holds a line break").arg(name);
        for (const QChar c : *value)
            if (!IsCp932Encodable(c))
                return QStringLiteral("the %1 holds a character CP932 cannot encode").arg(name);
    }
    return {};
}

Result WriteHandoffFile(const QString& path, const HandoffEntry& entry) {
    if (const QString problem = HandoffEntryProblem(entry); !problem.isEmpty())
        return Result::Failure(problem);
    // Every character was found to have its CP932 code: none is replaced.
    return WriteCp932LinesFile(path, HandoffFileLines(entry));
}

}  // namespace tovmira
