#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <deque>

class QLocalServer;
class QLocalSocket;

namespace tovmira {

// A local channel through which other programs of the same user send the running
// application a short signal text such as "123_1". One text per connection, in
// the system's code page (CP932), optionally ended by a zero byte; the listener
// answers "OK" once the text has been handled.

// The most bytes one signal may have, a terminating zero byte included. A longer
// one is dropped unread.
inline constexpr qsizetype kHandoffSignalLimit = 64;

// The per-user name of the channel. Off Windows a socket in a folder that belongs
// to the user and is closed to everyone else: the runtime folder
// (XDG_RUNTIME_DIR) when it is such a folder, otherwise "tovmira-<user id>" in the
// temporary folder, made so when missing. When neither is, there is no name, and
// the problem says why; then nothing listens and nothing is sent. On Windows a
// pipe name holding the user name; the pipe's access list admits that user only.
struct HandoffChannelPlace {
    QString name;
    QString problem;
};
HandoffChannelPlace ResolveHandoffChannel();
// The name alone; empty when there is none.
QString HandoffChannelName();

// The receiving side. Lives on the thread that owns it (the user-interface
// thread) and emits signalReceived there, one text at a time: a text that arrives
// while one is still being handled (a message box of the handler runs its own
// event loop) waits for that one to finish.
class HandoffListener : public QObject {
    Q_OBJECT

public:
    explicit HandoffListener(QObject* parent = nullptr);
    ~HandoffListener() override;

    // Starts listening under name (without one, under the channel's own name).
    // False when the name is empty or unsafe, when another listener already
    // answers under it, or when the socket cannot be made; errorString() then
    // says why. A socket file left behind by an ended program is replaced.
    bool Listen();
    bool Listen(const QString& name);
    void Close();
    bool isListening() const;
    // Why the last Listen failed, in words naming the place; empty after success.
    QString errorString() const { return error_; }
    // While held, texts that arrive wait unanswered; once released they are
    // delivered in order from the event loop, after whatever released them.
    void setHeld(bool held);
    // The full path (or pipe name) listened on; empty when not listening.
    QString serverPath() const;

signals:
    // A signal text from another program, decoded; never empty, never holding a
    // control character.
    void signalReceived(const QString& text);

private:
    void AcceptConnections();
    void ReadFrom(QLocalSocket* socket);
    void Finish(QLocalSocket* socket);
    void Drop(QLocalSocket* socket);
    void DeliverQueued();

    struct Received {
        QPointer<QLocalSocket> socket;
        QString text;
    };

    QLocalServer* server_ = nullptr;
    // Bytes read so far from each connection still sending.
    QHash<QLocalSocket*, QByteArray> pending_;
    std::deque<Received> queue_;
    bool delivering_ = false;
    bool held_ = false;
    QString error_;
};

enum class HandoffDelivery {
    Delivered,      // the application read the text and answered
    NoApplication,  // nothing listens under the name (or the name is unsafe)
    NotConfirmed,   // connected, but no answer came in time
    WrongPeer,      // the listener runs as another user: nothing was sent
};

// The sending side: connects, checks that the listener runs as the same user,
// sends text with a terminating zero byte and waits up to timeoutMs for the answer.
HandoffDelivery SendHandoffSignal(const QString& text, const QString& name = HandoffChannelName(),
                                  int timeoutMs = 30000);

}  // namespace tovmira
