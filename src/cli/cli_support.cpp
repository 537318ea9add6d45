#include <QFileInfo>
#include <cerrno>
#include <utility>

#include "cli/cli.h"
#include "platform/cp932.h"
#include "platform/file_replacement.h"
#include "storage/accounting_file.h"

namespace tovmira::cli {

namespace {

// Says why the standard output failed, once: the first failure explains the rest.
void ReportStandardOutputFailure(int errorNumber) {
    static bool reported = false;
    if (std::exchange(reported, true)) return;
    std::fprintf(stderr, "tovmira-cli: standard output: %s\n",
                 qUtf8Printable(FileErrorText({}, errorNumber)));
}

}  // namespace

Output::Output(bool cp932) : cp932_(cp932) {
    buffer_.reserve(1 << 20);
}

Output::~Output() {
    Finish();
}

void Output::Line(QStringView text) {
    if (cp932_) {
        EncodeCp932(text, buffer_);
        buffer_.append("\r\n", 2);
    } else {
        buffer_.append(text.toUtf8());
        buffer_.append('\n');
    }
    if (buffer_.size() >= (1 << 20)) Finish();
}

bool Output::Finish() {
    errno = 0;
    if (!buffer_.isEmpty()) {
        if (ok_ && std::fwrite(buffer_.constData(), 1, buffer_.size(), stdout) !=
                       static_cast<std::size_t>(buffer_.size()))
            ok_ = false;
        buffer_.resize(0);  // the room is kept for the next piece
    }
    if (ok_ && std::fflush(stdout) != 0) ok_ = false;
    if (!ok_) ReportStandardOutputFailure(errno);
    return ok_;
}

bool FinishStandardOutput() {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
    ReportStandardOutputFailure(errno);
    return false;
}

QString PeriodEnd(const Invocation& invocation, const Books& books) {
    return invocation.periodEndGiven ? invocation.periodEnd : LastRowDateText(books.journal);
}

bool ReportKeptRead(const char* command, const KeptRead& read) {
    if (read.whole()) return true;
    QString text = read.Describe(kShownDamagedLines);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n  "));
    std::fprintf(stderr, "tovmira-cli %s: %s\n", command, qUtf8Printable(text));
    return false;
}

std::optional<int> SlotArgument(const QString& text) {
    if (text.isEmpty() || text.size() > 2) return std::nullopt;
    int slot = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        slot = slot * 10 + (c.unicode() - u'0');
    }
    if (slot >= kSlotCount) return std::nullopt;
    return slot;
}

bool LoadBooks(const Invocation& invocation, const QString& path, Books& books) {
    ReadOptions options;
    options.chartFolder = invocation.chartFolder;
    const ReadResult result = ReadAccountingFile(path, books, options);
    if (result.ok) return true;
    std::fprintf(stderr, "tovmira-cli: %s: %s\n", qUtf8Printable(path),
                 qUtf8Printable(result.Describe()));
    return false;
}

namespace {

std::vector<Command>& Registry() {
    static std::vector<Command> commands;
    return commands;
}

}  // namespace

const std::vector<Command>& Commands() {
    return Registry();
}

CommandRegistration::CommandRegistration(const Command& command) {
    Registry().push_back(command);
}

}  // namespace tovmira::cli
