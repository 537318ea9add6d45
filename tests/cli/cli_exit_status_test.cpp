#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>

#include "history/history_file.h"
#include "platform/handoff_channel.h"
#include "storage/companion_files.h"
#include "support/event_loop.h"
#include "support/program_environment.h"
#include "support/program_run.h"
#include "support/test_support.h"

using namespace tovmira;

namespace {

const QString kFile = test::FixturePath(QStringLiteral("views_small.dat"));

QString Reason(int errorNumber) {
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOVMIRA_UNDER_ASAN 1
#endif
#endif

// The address space of the tool capped at 1 GB, as on a small machine: reading a
// gigabyte into memory cannot succeed there. AddressSanitizer reserves terabytes of
// address space for itself, so no cap is set under it; the other checks hold.
void LimitAddressSpaceOfThisProcess() {
#if defined(__SANITIZE_ADDRESS__) || defined(TOVMIRA_UNDER_ASAN)
    return;
#endif
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = rlim_t(1) << 30;
    setrlimit(RLIMIT_AS, &limit);
}

// What a run of the tool meets besides its arguments.
enum class Setting {
    Plain,
    NoListener,          // nothing listens for a hand-off
    NoSettingsFolder,    // the settings base is a file: no settings folder can be made
    FullStandardOutput,  // the standard output is /dev/full
    SmallDisk,           // no file of the tool may grow beyond 512 bytes
    SmallAddressSpace,   // the tool has 1 GB of address space, as on a small machine
};

// One run of the tool and what it must end with: the exit status, and on the
// standard error nothing for a success (or one line of a note that holds
// `errHolds`), else a text that starts with `errStart` and holds `errHolds`, in
// one line unless it is the usage.
struct Case {
    QStringList arguments;
    Setting setting;
    int exitCode;
    QString errStart;
    QString errHolds;
};

Case Ok(const QStringList& arguments, Setting setting = Setting::Plain) {
    return {arguments, setting, 0, {}, {}};
}
// A success with one line of a note on the standard error.
Case Noted(const QStringList& arguments, const QString& note) {
    return {arguments, Setting::Plain, 0, {}, note};
}
Case Fails(const QStringList& arguments, const QString& errStart, const QString& errHolds = {},
           Setting setting = Setting::Plain) {
    return {arguments, setting, 1, errStart, errHolds};
}
// The report is written with what could be read; the damage is named on stderr.
Case Damaged(const QStringList& arguments, const QString& errStart, const QString& errHolds) {
    return {arguments, Setting::Plain, 3, errStart, errHolds};
}
// Writes a companion file of the books `name` in `folder`, or makes a folder in
// its place when bytes is empty.
void PutCompanion(const QString& folder, const QString& name, CompanionFile kind,
                  const QByteArray& bytes) {
    Locations beside;
    beside.dataFolder = folder;
    const QString path = CompanionFilePath(beside, name, kind);
    ASSERT_TRUE(QDir().mkpath(bytes.isEmpty() ? path : QFileInfo(path).path()));
    if (bytes.isEmpty()) return;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}
Case Usage(const QStringList& arguments) {
    return {arguments, Setting::Plain, 2, {}, QStringLiteral("usage:")};
}

// The tool runs with a home, settings base and runtime folder of its own, so
// nothing of the real user account is read or written, and a listener of the
// hand-off in this process.
class CliExitStatus : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureCoreApplication();
        environment = test::ProgramEnvironment(home.path(), config.path(), runtime.path());
        ASSERT_TRUE(listener.Listen(Channel()));
    }

    QString InFolder(const QString& name) const { return QDir(folder.path()).filePath(name); }

    test::ProgramRun Run(const Case& c) {
        QProcessEnvironment env = environment;
        if (c.setting == Setting::NoSettingsFolder) {
            const QString blocker = InFolder(QStringLiteral("config-file"));
            QFile file(blocker);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            env.insert(QStringLiteral("XDG_CONFIG_HOME"), blocker);
        }
        if (c.setting == Setting::NoListener) listener.Close();
        test::RunOptions options = test::WithEnvironment(env);
        const Setting setting = c.setting;
        options.prepare = [setting](QProcess& process) {
            if (setting == Setting::FullStandardOutput)
                process.setStandardOutputFile(QStringLiteral("/dev/full"));
            process.setChildProcessModifier([setting] {
                if (setting == Setting::SmallAddressSpace) LimitAddressSpaceOfThisProcess();
                if (setting == Setting::SmallDisk) test::LimitFileSizeOfThisProcess(512);
            });
        };
        const test::ProgramRun run = test::RunCli(c.arguments, options);
        if (!listener.isListening()) {
            EXPECT_TRUE(listener.Listen(Channel()));
        }
        return run;
    }
    QString Channel() const { return runtime.path() + QStringLiteral("/tovmira-handoff"); }

    QTemporaryDir home, config, runtime, folder;
    QProcessEnvironment environment;
    HandoffListener listener;
};

const QStringList kEntry = {"--date", "2024/5/3",      "--debit",   "61",       "--credit",
                            "1",      "--description", "品代,送料", "--amount", "1,200"};

}  // namespace

// Every command with every way it can end. A success says nothing on the standard
// error; a file that cannot be read or written, or a standard output that cannot
// take the report, ends with 1 and one line naming it and saying why; wrong
// arguments end with 2 and the usage, before any file is read; a report written
// from a damaged file, with its damage marked, ends with 3 and one line naming the
// file and the damaged lines.
TEST_F(CliExitStatus, EveryCommandEndsWithTheStatusOfItsOutcome) {
    // Inputs that are no books. The sparse gigabyte and the long line end the read
    // at their first line, long before the tool would run out of memory.
    const QString missing = InFolder(QStringLiteral("missing"));
    const QString fifo = InFolder(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString sparse = InFolder(QStringLiteral("sparse"));
    {
        QFile file(sparse);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(qint64(1) << 30));
    }
    const QString longLine = InFolder(QStringLiteral("long line"));
    {
        QFile file(longLine);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Ver503\r\n");
        ASSERT_TRUE(file.write(QByteArray(3 << 20, 'x') + "\r\n[tovmiraEnd]\r\n") > 0);
    }
    const QString truncated = InFolder(QStringLiteral("truncated"));
    {
        QFile file(truncated);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test::ReadBytes(kFile).left(400));
    }
    // Books whose first line is damaged: read as the layout without a version line,
    // their lines no longer line up, and they are refused as damaged.
    const auto damagedFirstLine = [&](const char* name, void (*damage)(QByteArray&)) {
        const QString path = InFolder(QString::fromUtf8(name));
        QByteArray bytes = test::ReadBytes(kFile);
        damage(bytes);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    };
    const QString zeroed =
        damagedFirstLine("zeroed", [](QByteArray& b) { b.replace(0, 6, QByteArray(6, '\0')); });
    const QString ver8OO = damagedFirstLine("Ver8OO", [](QByteArray& b) { b.replace(4, 2, "OO"); });
    const QString leadingNul =
        damagedFirstLine("leading NUL", [](QByteArray& b) { b.prepend('\0'); });
    const QString bom = damagedFirstLine("BOM", [](QByteArray& b) { b.prepend("\xEF\xBB\xBF"); });
    QTemporaryDir noCharts;
    const struct {
        QString path;
        QString reason;
        bool content;  // the file opens; what is in it is no books
    } unreadable[] = {
        {missing, Reason(ENOENT), false},
        {fifo, QStringLiteral("通常のファイルではありません"), false},
        {QStringLiteral("/dev/zero"), QStringLiteral("通常のファイルではありません"), false},
        {folder.path(), QStringLiteral("通常のファイルではありません"), false},
        {sparse, QStringLiteral("1 行目: 行が長すぎます"), true},
        {longLine, QStringLiteral("2 行目: 行が長すぎます"), true},
        {truncated, QStringLiteral("行目"), true},
        {zeroed, QStringLiteral("1 行目: 旧科目 0 の名前に制御文字"), true},
        {ver8OO, QStringLiteral("2 行目: 旧科目 0 の前期繰越が金額ではありません"), true},
        {leadingNul, QStringLiteral("1 行目: 旧科目 0 の名前に制御文字"), true},
        {bom, QStringLiteral("1 行目: ファイルの先頭に UTF-8 の BOM"), true},
    };
    // Books whose history has one damaged line, and books whose history is a folder.
    const QString damagedBooks = InFolder(QStringLiteral("damaged"));
    const QString damagedHistory = InFolder(QStringLiteral("付属/damaged/history.txt"));
    const QString folderBooks = InFolder(QStringLiteral("folder"));
    const QString folderHistory = InFolder(QStringLiteral("付属/folder/history.txt"));
    for (const QString& books : {damagedBooks, folderBooks}) ASSERT_TRUE(QFile::copy(kFile, books));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(damagedHistory).path()));
    {
        QFile file(damagedHistory);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("# 修正履歴 tovmira-history 1\n\nnonsense\n");
    }
    ASSERT_TRUE(QDir().mkpath(folderHistory));
    // Books whose register, statements settings or return settings are damaged
    // (one line not understood) or cannot be read (a folder in their place): the
    // report is made with what could be read, the file and its lines are named, and
    // the status says so.
    struct Companion {
        const char* books;
        CompanionFile kind;
        QByteArray bytes;
    };
    const Companion companions[] = {
        {"assets-damaged", CompanionFile::AssetRegister,
         "year=2024\nnonsense\n[asset]\nname=机\nacquired=2024/04/01\ncost=300000\n"
         "method=定額法\nlife=8\n"},
        {"assets-folder", CompanionFile::AssetRegister, {}},
        {"statements-damaged", CompanionFile::StatementsSettings, "company=店\nnonsense\n"},
        {"statements-folder", CompanionFile::StatementsSettings, {}},
        {"return-damaged", CompanionFile::TaxReturnSettings, "method=simplified\nclass=x\n"},
        {"return-folder", CompanionFile::TaxReturnSettings, {}},
    };
    for (const Companion& c : companions) {
        ASSERT_TRUE(QFile::copy(kFile, InFolder(QString::fromUtf8(c.books))));
        PutCompanion(folder.path(), QString::fromUtf8(c.books), c.kind, c.bytes);
    }
    const auto companionOf = [&](const char* books, CompanionFile kind) {
        Locations beside;
        beside.dataFolder = folder.path();
        return CompanionFilePath(beside, QString::fromUtf8(books), kind);
    };
    const QString out = InFolder(QStringLiteral("out"));
    // Books with a history of their own beside them.
    const QString withHistory = InFolder(QStringLiteral("books"));
    ASSERT_TRUE(QFile::copy(kFile, withHistory));
    Locations beside;
    beside.dataFolder = folder.path();
    ASSERT_TRUE(CreateCompanionFolder(beside, QStringLiteral("books")));
    const QDateTime saved(QDate(2024, 6, 15), QTime(10, 0));
    ASSERT_TRUE(
        StartHistory(CompanionFilePath(beside, QStringLiteral("books"), CompanionFile::History),
                     {{saved, saved, ChangeKind::Opened, ChangeCause::Action, 0, 0, {}, {}}})
            .ok);
    // The journal of the books as the export writes it: every row is one the books
    // have, taken all the same with --include-duplicates.
    const QString csv = InFolder(QStringLiteral("journal.csv"));
    {
        const test::ProgramRun journal = test::RunCli({"journal", kFile, "--cp932"});
        ASSERT_EQ(journal.exitCode, 0);
        QFile file(csv);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(journal.out), journal.out.size());
    }
    const QString stdoutFull = QStringLiteral("tovmira-cli: standard output: ") + Reason(ENOSPC);

    const QStringList handoff = QStringList{"handoff"} + kEntry;
    QList<Case> cases = {
        Ok({"journal", kFile}),
        Ok({"journal", kFile, "--cp932"}),
        Ok({"ledger", kFile, "0"}),
        Ok({"ledger", kFile, "00", "--cp932"}),
        Ok({"trial", kFile}),
        Ok({"trial", kFile, "--to", "2024/05/01", "--cp932"}),
        Ok({"tax", kFile}),
        Ok({"tax", kFile, "--to", "2024/04/30"}),
        Ok({"journal", kFile, "--to", "2024/04/01", "--account", "0", "--text", "売上"}),
        Ok({"upgrade", kFile, out}),
        Ok(handoff),
        Ok({"history", withHistory}),
        Ok({"history", withHistory, "--cp932"}),
        Noted({"history", kFile}, QStringLiteral("修正履歴はまだありません")),
        Ok({"monthly", kFile}),
        Ok({"monthly", kFile, "--cp932"}),
        // The small books have no sales the share of taxable sales is taken from.
        Noted({"tax-return", kFile}, QStringLiteral("tovmira-cli tax-return: 注意: ")),
        Ok({"tax-return", kFile, "--method", "special20"}),
        Ok({"tax-return", kFile, "--method", "simplified", "--class", "3", "--cp932"}),
        Ok({"import", kFile, csv, "--out", out, "--include-duplicates"}),
        // Books without a register or statements settings: nothing is missing.
        Ok({"assets", kFile, "--year", "2024"}),
        Ok({"statements", kFile}),
        Ok({"statements", kFile, "--form", "blue"}),

        Damaged({"history", damagedBooks}, "tovmira-cli: " + damagedHistory + ": ",
                QStringLiteral("3 行目: 知らない行があります")),
        Damaged({"history", folderBooks}, "tovmira-cli: " + folderHistory + ": ",
                QStringLiteral("通常のファイルではありません")),
        Damaged({"assets", InFolder("assets-damaged"), "--year", "2024"},
                "tovmira-cli assets: 固定資産台帳 " +
                    companionOf("assets-damaged", CompanionFile::AssetRegister),
                QStringLiteral("2 行目「nonsense」")),
        Damaged({"assets", InFolder("assets-folder"), "--year", "2024"},
                "tovmira-cli assets: 固定資産台帳 " +
                    companionOf("assets-folder", CompanionFile::AssetRegister),
                QStringLiteral("通常のファイルではありません")),
        Damaged({"statements", InFolder("statements-damaged")},
                "tovmira-cli statements: 決算書の設定 " +
                    companionOf("statements-damaged", CompanionFile::StatementsSettings),
                QStringLiteral("2 行目「nonsense」")),
        Damaged({"statements", InFolder("statements-folder")},
                "tovmira-cli statements: 決算書の設定 " +
                    companionOf("statements-folder", CompanionFile::StatementsSettings),
                QStringLiteral("通常のファイルではありません")),
        Damaged({"statements", InFolder("assets-damaged"), "--form", "blue"},
                "tovmira-cli statements: 固定資産台帳 " +
                    companionOf("assets-damaged", CompanionFile::AssetRegister),
                QStringLiteral("2 行目「nonsense」")),
        Damaged({"tax-return", InFolder("return-damaged"), "--method", "general"},
                "tovmira-cli tax-return: 消費税申告の設定 " +
                    companionOf("return-damaged", CompanionFile::TaxReturnSettings),
                QStringLiteral("2 行目「class=x」")),
        Damaged({"tax-return", InFolder("return-folder"), "--method", "general"},
                "tovmira-cli tax-return: 消費税申告の設定 " +
                    companionOf("return-folder", CompanionFile::TaxReturnSettings),
                QStringLiteral("通常のファイルではありません")),
        Fails({"history", missing}, "tovmira-cli: " + missing + ": "),

        // The chart-definition file of a current layout is missing.
        Fails({"journal", kFile, "--charts", noCharts.path()}, "tovmira-cli: " + kFile + ": ",
              "kamo000.dat"),
        // Writing fails.
        Fails({"upgrade", kFile, InFolder("none/out")},
              "tovmira-cli: " + InFolder("none/out") + ": "),
        Fails({"upgrade", kFile, out}, "tovmira-cli: " + out + ": " + Reason(EFBIG) + "\n", {},
              Setting::SmallDisk),
        Fails({"import", kFile, csv, "--out", InFolder("none/out"), "--include-duplicates"},
              "tovmira-cli: " + InFolder("none/out") + ": "),
        Fails({"import", kFile, csv, "--out", out, "--include-duplicates"},
              "tovmira-cli: " + out + ": " + Reason(EFBIG) + "\n", {}, Setting::SmallDisk),
        Fails(handoff, "tovmira-cli handoff: ", "no running application", Setting::NoListener),
        Fails(handoff, "tovmira-cli handoff: " + InFolder("config-file"), {},
              Setting::NoSettingsFolder),

        Usage({}),
        Usage({"nonsense"}),
        Usage({"journal"}),
        Usage({"journal", kFile, "extra"}),
        Usage({"journal", kFile, "--bogus"}),
        Usage({"journal", kFile, "--charts"}),
        Usage({"journal", kFile, "--to", "2024/04/31"}),
        Usage({"journal", kFile, "--min", "1万"}),
        Usage({"journal", kFile, "--account", "87"}),
        Usage({"ledger", kFile, "87"}),
        Usage({"ledger", kFile, "005"}),
        Usage({"ledger", kFile, "x"}),
        Usage({"ledger", kFile, "-1"}),
        Usage({"ledger", kFile, ""}),
        Usage({"ledger", kFile, "１"}),
        Usage({"ledger", kFile}),
        Usage({"ledger", kFile, "0", "--to", "2024/04/01"}),
        Usage({"ledger", "/nonexistent/file", "99"}),
        Usage({"trial", kFile, "--to", "2024/13/01"}),
        Usage({"trial", kFile, "--to"}),
        Usage({"tax"}),
        Usage({"tax", kFile, "--to", "2024/02/30"}),
        Usage({"upgrade", kFile}),
        Usage({"upgrade", kFile, out, "--to", "2024/04/01"}),
        Usage({"handoff", "--date", "2024/5/3"}),
        Usage(handoff + QStringList{"--cp932"}),
        Usage({"history"}),
        Usage({"history", kFile, "--to", "2024/04/01"}),
        Usage({"monthly"}),
        Usage({"monthly", kFile, "extra"}),
        Usage({"tax-return"}),
        Usage({"tax-return", kFile, "--method", "other"}),
        Usage({"tax-return", kFile, "--class", "7"}),
        Usage({"tax-return", kFile, "--from", "2024/02/30"}),
        Usage({"import"}),
        Usage({"import", kFile, csv}),
        Usage({"import", kFile, csv, "--out"}),
        Usage({"import", kFile, csv, "--out", kFile}),
    };
    for (const auto& input : unreadable) {
        QList<QStringList> commands = {
            {"journal", input.path},      {"ledger", input.path, "0"},
            {"trial", input.path},        {"tax", input.path},
            {"upgrade", input.path, out}, {"monthly", input.path},
            {"tax-return", input.path},   {"import", input.path, csv, "--out", out}};
        // The history reads no books, and the import's CSV is no books: only what
        // keeps a file from being opened is said of them.
        if (!input.content)
            commands += {{"history", input.path}, {"import", kFile, input.path, "--out", out}};
        for (const QStringList& arguments : commands)
            cases.append(Fails(arguments, "tovmira-cli: " + input.path + ": ", input.reason,
                               Setting::SmallAddressSpace));
    }
    if (QFileInfo::exists(QStringLiteral("/dev/full"))) {
        const QStringList reports[] = {{"journal", kFile},       {"ledger", kFile, "0"},
                                       {"trial", kFile},         {"tax", kFile},
                                       {"monthly", kFile},       {"tax-return", kFile},
                                       {"history", withHistory}, {"history", kFile}};
        for (const QStringList& command : reports) {
            for (const QStringList& options : {QStringList{}, QStringList{"--cp932"}}) {
                cases.append(Fails(command + options,
                                   "tovmira-cli: standard output: " + Reason(ENOSPC) + "\n", {},
                                   Setting::FullStandardOutput));
            }
        }
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString() + " (setting " +
                     std::to_string(int(c.setting)) + ")");
        const test::ProgramRun run = Run(c);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        if (c.exitCode == 0) {
            if (c.errHolds.isEmpty()) {
                EXPECT_EQ(run.err, QString());
            } else {
                EXPECT_TRUE(run.err.contains(c.errHolds)) << run.err.toStdString();
                EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
            }
            continue;
        }
        EXPECT_TRUE(run.err.startsWith(c.errStart)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.errHolds)) << run.err.toStdString();
        // One line, or for a damaged file the file and at most twenty of its lines
        // (notes of the report itself may follow).
        if (c.exitCode == 1) {
            EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        }
        if (c.exitCode == 3) {
            EXPECT_LE(run.err.count(u'\n'), 24) << run.err.toStdString();
        }
        if (c.exitCode != 2) {
            EXPECT_TRUE(run.err.endsWith(u'\n')) << run.err.toStdString();
        }
        // A failed or refused command prints no part of a report; one from a
        // damaged file prints what could be read.
        if (c.exitCode == 3 && c.arguments[0] == u"history")
            EXPECT_TRUE(run.out.startsWith("保存日時,")) << run.out.toStdString();
        else if (c.exitCode == 3)
            EXPECT_FALSE(run.out.isEmpty());
        else
            EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
}

// A tool that crashes must fail its test, not pass as a nonzero exit status.
TEST(ProgramRunner, AProgramEndedByASignalFailsTheTest) {
    static int exitCode = 0;
    EXPECT_NONFATAL_FAILURE(
        exitCode = test::RunProgram(QStringLiteral("/bin/sh"),
                                    {QStringLiteral("-c"), QStringLiteral("kill -KILL $$")})
                       .exitCode,
        "ended by a signal");
    EXPECT_EQ(exitCode, -1);
}
