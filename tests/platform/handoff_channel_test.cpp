#include "platform/handoff_channel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <functional>

#include "platform/private_socket.h"
#include "support/event_loop.h"

#ifdef Q_OS_UNIX
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

using namespace tovmira;

namespace {

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
public:
    void Set(const char* name, const QString& value) {
        saved_.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        qputenv(name, QFile::encodeName(value));
    }
    ~EnvGuard() {
        for (const Saved& s : saved_) s.wasSet ? qputenv(s.name, s.value) : qunsetenv(s.name);
    }

private:
    struct Saved {
        const char* name;
        bool wasSet;
        QByteArray value;
    };
    QList<Saved> saved_;
};

std::string Joined(const QStringList& texts) {
    return texts.join(u'|').toStdString();
}

// Runs a blocking call on a thread of its own while this thread serves the listener.
template <typename F>
void RunAside(F call) {
    QThread* thread = QThread::create(std::move(call));
    thread->start();
    EXPECT_TRUE(test::SpinUntil([thread] { return thread->isFinished(); }, 30000));
    thread->wait();
    delete thread;
}

class HandoffChannel : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureCoreApplication();
        ASSERT_TRUE(runtime.isValid());
        name = runtime.path() + QStringLiteral("/handoff");
        QObject::connect(&listener, &HandoffListener::signalReceived,
                         [this](const QString& text) { received.append(text); });
        ASSERT_TRUE(listener.Listen(name));
    }

    // The place of the channel is refused with a reason that names the folder and
    // says why, and a listener does not start.
    static void ExpectPlaceRefused(const QString& folder, const char* why) {
        const HandoffChannelPlace place = ResolveHandoffChannel();
        EXPECT_EQ(place.name, QString());
        EXPECT_TRUE(place.problem.contains(folder) && place.problem.contains(QLatin1String(why)))
            << place.problem.toStdString();
        HandoffListener blocked;
        EXPECT_FALSE(blocked.Listen());
        EXPECT_EQ(blocked.errorString(), place.problem);
    }

    // Sends bytes as any program could and returns what the listener answered by
    // the time it closed the connection.
    QByteArray SendRaw(const QByteArray& bytes, bool closeAfterWriting) {
        QLocalSocket socket;
        QByteArray answer;
        QObject::connect(&socket, &QLocalSocket::readyRead, [&] { answer += socket.readAll(); });
        socket.connectToServer(name);
        EXPECT_TRUE(socket.waitForConnected(5000));
        socket.write(bytes);
        socket.flush();
        if (closeAfterWriting) {
            const qsizetype before = received.size();
            socket.disconnectFromServer();
            test::SpinUntil([&] { return received.size() > before; });
        } else {
            EXPECT_TRUE(
                test::SpinUntil([&] { return socket.state() == QLocalSocket::UnconnectedState; }));
        }
        return answer;
    }

    QTemporaryDir runtime;  // made closed to everyone but the user
    QString name;
    HandoffListener listener;
    QStringList received;
};

}  // namespace

TEST_F(HandoffChannel, OneShortTextPerConnectionAnythingElseIgnored) {
    struct Case {
        QByteArray bytes;
        bool closeAfterWriting;
        QStringList received;
        QByteArray answer;
    };
    const QByteArray longest(kHandoffSignalLimit - 1, 'A');
    const Case cases[] = {
        {QByteArray("123_1", 6), false, {QStringLiteral("123_1")}, "OK"},  // zero byte included
        {"123_1", true, {QStringLiteral("123_1")}, ""},  // ended by closing instead
        {QByteArray("123_1\0junk", 10), false, {QStringLiteral("123_1")}, "OK"},
        {QByteArray("SEND", 5), false, {QStringLiteral("SEND")}, "OK"},
        {longest + '\0', false, {QString::fromLatin1(longest)}, "OK"},
        {QByteArray(kHandoffSignalLimit, 'A'), false, {}, ""},  // too long: dropped unread
        {QByteArray("\x01\x02", 3), false, {}, ""},
        {QByteArray("\0", 1), false, {}, ""},
        {QByteArray("\x85\x40_1", 5), false, {}, ""},  // no character in the code page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        received.clear();
        EXPECT_EQ(SendRaw(c.bytes, c.closeAfterWriting), c.answer);
        EXPECT_EQ(Joined(received), Joined(c.received));
    }
}

TEST_F(HandoffChannel, SenderIsConfirmedOnlyAfterTheTextWasHandled) {
    bool handled = false;
    QObject::connect(&listener, &HandoffListener::signalReceived, [&] { handled = true; });
    HandoffDelivery result = HandoffDelivery::NotConfirmed;
    RunAside([&] { result = SendHandoffSignal(QStringLiteral("123_1"), name, 20000); });
    EXPECT_EQ(result, HandoffDelivery::Delivered);
    EXPECT_TRUE(handled);
    EXPECT_EQ(Joined(received), "123_1");

    listener.Close();
    RunAside([&] { result = SendHandoffSignal(QStringLiteral("123_1"), name, 2000); });
    EXPECT_EQ(result, HandoffDelivery::NoApplication);
}

TEST_F(HandoffChannel, TextArrivingDuringHandlingWaitsForItsTurn) {
    QStringList events;
    std::atomic<bool> secondSent = false;
    QThread* second = nullptr;
    QObject::connect(&listener, &HandoffListener::signalReceived, [&](const QString& text) {
        events.append(QStringLiteral("begin ") + text);
        if (text == u"1_1") {
            // Handling that opens a message box runs an event loop of its own.
            second = QThread::create([&] {
                QLocalSocket socket;
                socket.connectToServer(name);
                socket.waitForConnected(5000);
                socket.write(QByteArray("2_1", 4));
                socket.flush();
                secondSent = true;
                socket.waitForReadyRead(20000);
            });
            second->start();
            test::SpinUntil([&] { return secondSent.load(); });
            test::SpinUntil([] { return false; }, 300);
        }
        events.append(QStringLiteral("end ") + text);
    });
    EXPECT_EQ(SendRaw(QByteArray("1_1", 4), false), "OK");
    ASSERT_TRUE(second);
    EXPECT_TRUE(test::SpinUntil([&] { return second->isFinished(); }));
    second->wait();
    delete second;
    EXPECT_EQ(Joined(events), "begin 1_1|end 1_1|begin 2_1|end 2_1");
}

#ifdef Q_OS_UNIX

TEST_F(HandoffChannel, SocketAndNameBelongToTheUserAlone) {
    EXPECT_EQ(listener.serverPath(), name);
    EXPECT_EQ(FileMode(name) & 077, 0) << std::oct << FileMode(name);
    EXPECT_TRUE(IsPrivateFolder(runtime.path()));

    HandoffListener second;
    EXPECT_FALSE(second.Listen(name)) << "a running listener keeps its name";

    QTemporaryDir open;
    ASSERT_EQ(::chmod(QFile::encodeName(open.path()).constData(), 0755), 0);
    const QString exposed = open.path() + QStringLiteral("/handoff");
    EXPECT_FALSE(second.Listen(exposed));
    EXPECT_EQ(SendHandoffSignal(QStringLiteral("123_1"), exposed, 1000),
              HandoffDelivery::NoApplication);

    // The default name: in the runtime folder when it is private, otherwise in a
    // private folder of the user's own in the temporary folder, otherwise none.
    QTemporaryDir temp;
    EnvGuard env;
    env.Set("TMPDIR", temp.path());
    env.Set("XDG_RUNTIME_DIR", runtime.path());
    EXPECT_EQ(HandoffChannelName(), runtime.path() + QStringLiteral("/tovmira-handoff"));
    env.Set("XDG_RUNTIME_DIR", open.path());
    const QString fallback =
        QDir(temp.path()).filePath(QStringLiteral("tovmira-%1").arg(::geteuid()));
    EXPECT_EQ(HandoffChannelName(), fallback + QStringLiteral("/tovmira-handoff"));
    EXPECT_EQ(FileMode(fallback), 0700);
    ASSERT_EQ(::chmod(QFile::encodeName(fallback).constData(), 0755), 0);
    EXPECT_EQ(HandoffChannelName(), QString());
}

TEST_F(HandoffChannel, ListenerThatCannotStartSaysWhy) {
    // No runtime folder, and the folder of the user's own in the temporary folder
    // taken before the program came: each way of taking it is named in the answer.
    QTemporaryDir temp;
    EnvGuard env;
    env.Set("TMPDIR", temp.path());
    env.Set("XDG_RUNTIME_DIR", QString());
    const QString own = QDir(temp.path()).filePath(QStringLiteral("tovmira-%1").arg(::geteuid()));
    const QByteArray encoded = QFile::encodeName(own);
    struct Case {
        const char* taken;
        std::function<bool()> plant;
        const char* why;
    };
    const Case cases[] = {
        {"a file",
         [&] {
             QFile file(own);
             return file.open(QIODevice::WriteOnly);
         },
         "is not a folder"},
        {"a folder open to others",
         [&] {
             return ::mkdir(encoded.constData(), 0777) == 0 &&
                    ::chmod(encoded.constData(), 0777) == 0;
         },
         "is open to other users"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taken);
        ::rmdir(encoded.constData());
        ::unlink(encoded.constData());
        ASSERT_TRUE(c.plant());
        ExpectPlaceRefused(own, c.why);
    }

    // A folder of the user's own with the wrong rights is refused by name too, and
    // so is a name another listener answers under.
    HandoffListener second;
    EXPECT_FALSE(second.Listen(own + QStringLiteral("/handoff")));
    EXPECT_TRUE(second.errorString().contains(own)) << second.errorString().toStdString();
    EXPECT_FALSE(second.Listen(name));
    EXPECT_TRUE(second.errorString().contains(QStringLiteral("already listens")));

    // Once the place is free, the folder is made private and the listener starts.
    ::rmdir(encoded.constData());
    ::unlink(encoded.constData());
    EXPECT_TRUE(second.Listen()) << second.errorString().toStdString();
    EXPECT_EQ(second.errorString(), QString());
    EXPECT_EQ(FileMode(own), 0700);
}

// A folder of that name that another user made before the program came is not
// taken, however private it is.
TEST_F(HandoffChannel, ListenerRefusesAFolderOfAnotherUser) {
    QTemporaryDir temp;
    EnvGuard env;
    env.Set("TMPDIR", temp.path());
    env.Set("XDG_RUNTIME_DIR", QString());
    const QString own = QDir(temp.path()).filePath(QStringLiteral("tovmira-%1").arg(::geteuid()));
    const QByteArray encoded = QFile::encodeName(own);
    ASSERT_EQ(::mkdir(encoded.constData(), 0700), 0);
    if (::geteuid() != 0 || ::chown(encoded.constData(), 65534, 65534) != 0)
        GTEST_SKIP() << "only the superuser can give a folder to another user";
    ExpectPlaceRefused(own, "belongs to user id 65534");
}

TEST_F(HandoffChannel, SocketLeftBehindByAnEndedProgramIsReplaced) {
    const QString stale = runtime.path() + QStringLiteral("/stale");
    const QByteArray encoded = QFile::encodeName(stale);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, encoded.constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);  // the file stays, refusing every connection
    ASSERT_TRUE(QFile::exists(stale));

    HandoffListener restarted;
    ASSERT_TRUE(restarted.Listen(stale));
    HandoffDelivery result = HandoffDelivery::NotConfirmed;
    RunAside([&] { result = SendHandoffSignal(QStringLiteral("123_1"), stale, 20000); });
    EXPECT_EQ(result, HandoffDelivery::Delivered);
}

namespace {

constexpr int kCannotSwitchUser = 200;

// Connects to path as another user from a child process and sends text; returns
// the errno of the connection (0 when it connected).
int ConnectAsOtherUser(const QString& path, const char* text) {
    const QByteArray encoded = QFile::encodeName(path);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(kCannotSwitchUser);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, encoded.constData(), sizeof address.sun_path - 1);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            ::_exit(errno);
        ::write(fd, text, std::strlen(text) + 1);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST_F(HandoffChannel, AnotherUserCannotReachTheSocketAndIsDroppedIfItDoes) {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
    const int closed = ConnectAsOtherUser(name, "123_1");
    if (closed == kCannotSwitchUser) GTEST_SKIP() << "cannot switch to another user here";
    EXPECT_EQ(closed, EACCES);

    // Even with the folder and the socket opened to everyone, the listener checks
    // who is at the other end and drops the stranger's text.
    ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(name).constData(), 0777), 0);
    EXPECT_EQ(ConnectAsOtherUser(name, "123_1"), 0);
    // Connections are served in order: once our own text is answered, the
    // stranger's would have been delivered already.
    EXPECT_EQ(SendRaw(QByteArray("2_1", 4), false), "OK");
    EXPECT_EQ(Joined(received), "2_1");
}

#endif
