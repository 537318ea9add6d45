// The built program killed with unsaved entries, and started again: the recovery
// copy offered and the entries back. The program runs on Qt's VNC display, so
// that this test can type into its window as a user would: a few messages of
// the remote-framebuffer protocol carry the keys.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <csignal>

#include "books/account_chart.h"
#include "books/journal_row.h"
#include "shell/gui_test_support.h"
#include "storage/accounting_file.h"
#include "storage/accounting_file_writer.h"
#include "storage/companion_files.h"
#include "storage/settings_file.h"
#include "support/process_files.h"
#include "support/program_environment.h"
#include "support/program_run.h"
#include "support/test_support.h"

using namespace tovmira;

namespace {

const QString kBooks = QStringLiteral("山田商店2024");

// X key symbols of the keys typed.
constexpr quint32 kReturn = 0xff0d;
constexpr quint32 kControl = 0xffe3;

// A client of the program's VNC display that only types.
class VncKeyboard {
public:
    bool Connect(quint16 port) {
        socket_.connectToHost(QStringLiteral("127.0.0.1"), port);
        if (!socket_.waitForConnected(10000)) return false;
        // Version, no security, shared session, and the server's description. Qt's
        // server speaks version 3.3, where the server names the security type;
        // later versions offer a list and report the result.
        const QByteArray version = Read(12);
        if (!version.startsWith("RFB 003.")) return false;
        if (version.mid(8, 3).toInt() < 7) {
            socket_.write("RFB 003.003\n");
            if (Read(4) != QByteArray::fromHex("00000001")) return false;
        } else {
            socket_.write("RFB 003.008\n");
            const QByteArray count = Read(1);
            if (count.isEmpty() || count[0] == 0) return false;
            if (!Read(count[0]).contains('\x01')) return false;
            socket_.write(QByteArray(1, '\x01'));
            if (Read(4) != QByteArray(4, '\0')) return false;
        }
        socket_.write(QByteArray(1, '\x01'));
        const QByteArray init = Read(24);
        if (init.size() != 24) return false;
        Read(qFromBigEndian<quint32>(init.constData() + 20));
        return true;
    }
    void Key(quint32 symbol, bool down) {
        QByteArray message(8, '\0');
        message[0] = 4;
        message[1] = down ? 1 : 0;
        qToBigEndian<quint32>(symbol, message.data() + 4);
        socket_.write(message);
        socket_.flush();
        QTest::qWait(15);
    }
    void Press(quint32 symbol, quint32 modifier = 0) {
        if (modifier) Key(modifier, true);
        Key(symbol, true);
        Key(symbol, false);
        if (modifier) Key(modifier, false);
        QTest::qWait(60);
    }
    void Type(const QString& text) {
        for (QChar c : text) Press(c.unicode());
    }

private:
    QByteArray Read(qint64 bytes) {
        QByteArray data;
        while (data.size() < bytes) {
            if (socket_.bytesAvailable() == 0 && !socket_.waitForReadyRead(10000)) break;
            data += socket_.read(bytes - data.size());
        }
        return data;
    }
    QTcpSocket socket_;
};

quint16 FreePort() {
    QTcpServer server;
    return server.listen(QHostAddress::LocalHost) ? server.serverPort() : 0;
}

QString Row(int day, int amount) {
    const AccountChart chart = AccountChart::BuiltIn();
    return journal_row::Build({QDate(2024, 1, 1).addDays(day % 360),
                               QString::number(amount),
                               AccountItemText(0, chart.accounts[0].name),
                               QStringLiteral("売上"),
                               AccountItemText(40, chart.accounts[40].name),
                               {}});
}

bool HoldsRowWith(const QString& path, const QString& amountText) {
    Books books;
    ReadOptions options;
    options.chartFolder = test::BinDir();
    if (!ReadAccountingFile(path, books, options).ok) return false;
    for (const QString& row : books.journal.Rows())
        if (journal_row::AmountText(row).trimmed() == amountText) return true;
    return false;
}

class RecoveryProcess : public ::testing::Test {
protected:
    void SetUp() override {
        config = root.filePath(QStringLiteral("config"));
        runtime = root.filePath(QStringLiteral("run"));
        data = root.filePath(QStringLiteral("vu_Data"));
        ASSERT_TRUE(QDir().mkpath(config + QStringLiteral("/tovmira")));
        ASSERT_TRUE(test::MakePrivateFolder(runtime));
        ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/Bak")));
        // Books large enough that writing their copy takes a while.
        Books books;
        for (int i = 0; i < kRows; ++i) books.journal.Append(Row(i * 360 / kRows, 100 + i % 900));
        ASSERT_TRUE(WriteAccountingFile(DataFile(), books).ok);
        saved = test::ReadBytes(DataFile());
        Settings settings;
        settings.lastFileName = kBooks;
        ASSERT_TRUE(
            WriteSettingsFile(config + QStringLiteral("/tovmira/tovmira.ini"), settings).ok);
        companion =
            root.filePath(QStringLiteral("vu_Data/") + kCompanionFolderName + u'/' + kBooks);
        copy = companion + u'/' + CompanionFileName(CompanionFile::RecoveryCopy);
    }

    void TearDown() override { Kill(); }

    // Starts the program on a display of its own and connects the keyboard; false
    // when the program or the display did not come up.
    bool Start() {
        const quint16 port = FreePort();
        QProcessEnvironment env = test::ProgramEnvironment(root.path(), config, runtime);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
                   QStringLiteral("vnc:size=1200x820:port=%1").arg(port));
        env.insert(QStringLiteral("TOVMIRA_RECOVERY_INTERVAL_MS"), QStringLiteral("300"));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(test::BuiltProgram(QStringLiteral("tovmira")));
        if (!program.waitForStarted(10000)) return false;
        keyboard = std::make_unique<VncKeyboard>();
        bool connected = false;
        test::WaitFor(
            [&] {
                if (program.state() != QProcess::Running) return true;
                keyboard = std::make_unique<VncKeyboard>();
                connected = keyboard->Connect(port);
                return connected;
            },
            30000);
        return connected;
    }
    // The window is up once the channel for handed-over entries is open.
    bool WaitForWindow() {
        const QString socket = runtime + QStringLiteral("/tovmira-handoff");
        return test::WaitFor([&] { return QFileInfo::exists(socket); }, 30000) &&
               program.state() == QProcess::Running;
    }
    void Kill() {
        if (program.state() == QProcess::NotRunning) return;
        ::kill(pid_t(program.processId()), SIGKILL);
        program.waitForFinished(10000);
    }
    // Whether the program is writing a copy: it holds the unnamed file that a
    // copy is before it is complete, in the copy's folder.
    bool WritingCopy() const { return test::HoldsUnnamedFileIn(program.processId(), companion); }
    QString DataFile() const { return data + u'/' + kBooks; }
    QDateTime CopyTime() const { return QFileInfo(copy).lastModified(); }
    // Presses Enter every half second, for the question that comes up once the
    // books are read, until the condition holds (checked between the presses
    // without a pause, so that a short moment is not missed).
    bool AnswerUntil(const std::function<bool()>& condition) {
        QElapsedTimer clock;
        clock.start();
        qint64 lastPress = -1000;
        while (clock.elapsed() < 60000 && program.state() == QProcess::Running) {
            if (condition()) return true;
            if (clock.elapsed() - lastPress >= 500) {
                keyboard->Press(kReturn);
                lastPress = clock.elapsed();
            }
        }
        return false;
    }

    static constexpr int kRows = 100'000;
    QTemporaryDir root;
    QString config, runtime, data, companion, copy;
    QByteArray saved;
    QProcess program;
    std::unique_ptr<VncKeyboard> keyboard;
};

}  // namespace

TEST_F(RecoveryProcess, UnsavedEntriesComeBackAfterAKillAndAKilledCopyWriteLeavesTheFileAlone) {
    if (!QFileInfo::exists(QStringLiteral("/proc/self/fd")))
        GTEST_SKIP() << "the open files of a process cannot be seen here";
    // First run: an entry typed and posted, never saved; the program is killed
    // once the copy holds it.
    ASSERT_TRUE(Start()) << "the program's display did not come up";
    ASSERT_TRUE(WaitForWindow());
    QTest::qWait(500);
    keyboard->Type(QStringLiteral("2024/12/30"));
    keyboard->Press(kReturn);  // to the debit account, as the last row has it
    keyboard->Press(kReturn);  // to the credit account
    keyboard->Press(kReturn);  // to the description
    keyboard->Type(QStringLiteral("KILLED"));
    keyboard->Press(kReturn);  // to the amount
    keyboard->Type(QStringLiteral("4321"));
    keyboard->Press(kReturn);  // to the posting button
    keyboard->Press(kReturn);  // posted
    ASSERT_TRUE(test::WaitFor([&] { return HoldsRowWith(copy, QStringLiteral("4321")); }, 30000))
        << "no recovery copy with the entry";
    Kill();
    EXPECT_EQ(test::ReadBytes(DataFile()), saved) << "the entry was never saved";
    const QByteArray firstCopy = test::ReadBytes(copy);

    // Second run: the copy is offered (Enter takes the default, restore); the
    // restored books are unsaved, so the copy is written again, and the program
    // is killed in the middle of that write: stopped the moment it holds the
    // copy's unnamed file, and killed when, stopped, it still holds it. A write
    // that finished first is tried again with the last copy put back.
    bool killedInsideTheWrite = false;
    for (int attempt = 0; attempt < 5 && !killedInsideTheWrite; ++attempt) {
        ASSERT_TRUE(Start());
        ASSERT_TRUE(AnswerUntil([&] { return WritingCopy(); }))
            << "the restored books were not written to a new copy";
        killedInsideTheWrite = test::StopProcess(program.processId()) && WritingCopy() &&
                               test::ReadBytes(copy) == firstCopy;
        Kill();
        if (!killedInsideTheWrite) {
            QFile last(copy);
            ASSERT_TRUE(last.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(last.write(firstCopy), firstCopy.size());
        }
    }
    ASSERT_TRUE(killedInsideTheWrite) << "no kill landed inside the copy's write in 5 attempts";
    EXPECT_EQ(test::ReadBytes(DataFile()), saved);
    EXPECT_EQ(test::ReadBytes(copy), firstCopy) << "a cut write must not touch the last copy";
    // No half-written file is left beside the copy (the history started at the
    // first open is the folder's only other file).
    EXPECT_EQ(QDir(companion).entryList(QDir::Files),
              (QStringList{QStringLiteral("history.txt"), QStringLiteral("recovery.txt")}));

    // Third run: restored again and saved (Ctrl+S): the entry reaches the data
    // file, and the copy goes.
    const QDateTime before = CopyTime();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(AnswerUntil([&] { return CopyTime() != before; })) << "the copy was not restored";
    keyboard->Press(u's', kControl);
    EXPECT_TRUE(
        test::WaitFor([&] { return HoldsRowWith(DataFile(), QStringLiteral("4321")); }, 30000))
        << "the restored entry was not saved";
    EXPECT_TRUE(test::WaitFor([&] { return !QFileInfo::exists(copy); }, 10000));
}

namespace {

// X key symbols of the keys that edit the file name.
constexpr quint32 kBackSpace = 0xff08;
constexpr quint32 kShift = 0xffe1;
constexpr quint32 kTab = 0xff09;

// The books named "SHOP" and the year (letters made full width, as the file name
// dialog makes them).
QString NewBooksFile(const QString& data) {
    const QStringList files =
        QDir(data).entryList({QStringLiteral("ＳＨＯＰ*")}, QDir::Files, QDir::Name);
    return files.isEmpty() ? QString() : data + u'/' + files.first();
}

// The new-books flow of a start: the business type (Enter takes the focused one),
// then "SHOP" in place of the proposed name. The dialogs come up within moments
// of the display; the pauses leave a loaded machine room.
void NameNewBooks(VncKeyboard& keyboard) {
    QTest::qWait(5000);
    keyboard.Press(kReturn);
    QTest::qWait(1500);
    keyboard.Press(kBackSpace);
    keyboard.Press(kBackSpace);
    keyboard.Type(QStringLiteral("SHOP"));
    keyboard.Press(kReturn);
}

}  // namespace

TEST_F(RecoveryProcess, ACrashInAFirstRunOpensTheNewBooksAndOffersTheirCopy) {
    // A first run ever: no settings and no books.
    ASSERT_TRUE(QFile::remove(config + QStringLiteral("/tovmira/tovmira.ini")));
    ASSERT_TRUE(QFile::remove(DataFile()));
    ASSERT_TRUE(Start()) << "the program's display did not come up";
    NameNewBooks(*keyboard);
    ASSERT_TRUE(test::WaitFor([&] { return !NewBooksFile(data).isEmpty(); }, 30000))
        << "the new books were not saved";
    const QString books = NewBooksFile(data);
    const QString newCopy = QFileInfo(books).path() + u'/' + kCompanionFolderName + u'/' +
                            QFileInfo(books).fileName() + u'/' +
                            CompanionFileName(CompanionFile::RecoveryCopy);
    ASSERT_TRUE(WaitForWindow());
    QTest::qWait(500);
    keyboard->Type(QStringLiteral("2026/12/01"));
    keyboard->Press(kReturn);
    keyboard->Press(kReturn);
    keyboard->Press(kReturn);
    keyboard->Type(QStringLiteral("FIRST"));
    keyboard->Press(kReturn);
    keyboard->Type(QStringLiteral("5678"));
    keyboard->Press(kReturn);
    keyboard->Press(kReturn);
    ASSERT_TRUE(test::WaitFor([&] { return HoldsRowWith(newCopy, QStringLiteral("5678")); }, 30000))
        << "no recovery copy with the entry";
    Kill();
    EXPECT_FALSE(HoldsRowWith(books, QStringLiteral("5678")));

    // The next start opens the new books (no new-books flow) and offers the copy;
    // Enter restores it, and Ctrl+S saves it.
    const QDateTime before = QFileInfo(newCopy).lastModified();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(AnswerUntil([&] { return QFileInfo(newCopy).lastModified() != before; }))
        << "the copy was not offered and restored";
    keyboard->Press(u's', kControl);
    EXPECT_TRUE(test::WaitFor([&] { return HoldsRowWith(books, QStringLiteral("5678")); }, 30000))
        << "the restored entry was not saved";
    EXPECT_EQ(QDir(data).entryList(QDir::Files).size(), 1) << "no other books were made";
}

TEST_F(RecoveryProcess, NewBooksGivenAnExistingNameKeepTheReplacedFile) {
    // Books on disk, but no settings naming them: the start runs the new-books flow.
    ASSERT_TRUE(QFile::remove(config + QStringLiteral("/tovmira/tovmira.ini")));
    const QString year = QString::number(QDate::currentDate().year());
    const QString existing = data + QStringLiteral("/ＳＨＯＰ") + year;
    ASSERT_TRUE(QFile::rename(DataFile(), existing));
    ASSERT_TRUE(Start());
    NameNewBooks(*keyboard);
    // The overwrite question: No is the default; Shift+Tab goes to Yes.
    QTest::qWait(1000);
    keyboard->Press(kTab, kShift);
    keyboard->Press(kReturn);
    ASSERT_TRUE(test::WaitFor([&] { return test::ReadBytes(existing) != saved; }, 30000))
        << "the file was not replaced";
    ASSERT_TRUE(WaitForWindow());
    bool kept = false;
    for (const QString& generation :
         QDir(data + QStringLiteral("/Bak/世代/ＳＨＯＰ") + year).entryList(QDir::Files))
        kept = kept || test::ReadBytes(data + QStringLiteral("/Bak/世代/ＳＨＯＰ") + year + u'/' +
                                       generation) == saved;
    EXPECT_TRUE(kept) << "the replaced books are not in the backup folder";
}
