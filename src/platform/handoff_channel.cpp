#include "platform/handoff_channel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <algorithm>

#include "platform/cp932.h"
#include "platform/private_socket.h"

namespace tovmira {

namespace {

// A sender writes its few bytes at once; one that keeps a connection open without
// finishing its text is cut off, and only a few connections are served at a time.
constexpr int kReadTimeoutMs = 5000;
constexpr qsizetype kMaxConnections = 8;
const QByteArray kAnswer = QByteArrayLiteral("OK");

bool IsSignalText(const QString& text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QChar::ReplacementCharacter)
            return false;
    return true;
}

}  // namespace

HandoffChannelPlace ResolveHandoffChannel() {
#ifdef Q_OS_WIN
    // A pipe name may not hold a backslash; keep the name to plain characters.
    QString user = qEnvironmentVariable("USERNAME");
    for (QChar& c : user)
        if (!c.isLetterOrNumber()) c = u'_';
    return {QStringLiteral("tovmira-handoff-") + user, {}};
#else
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString refused;
    if (!runtime.isEmpty()) {
        refused = QDir::isAbsolutePath(runtime)
                      ? PrivateFolderProblem(runtime)
                      : QStringLiteral("%1 is not an absolute path").arg(runtime);
        if (refused.isEmpty()) return {runtime + QStringLiteral("/tovmira-handoff"), {}};
    }
    // No private runtime folder: one of the user's own in the temporary folder.
    const PrivateFolder own = PrivateSubfolder(QDir::tempPath(), QStringLiteral("tovmira"));
    if (!own.path.isEmpty()) return {own.path + QStringLiteral("/tovmira-handoff"), {}};
    QString problem = QStringLiteral("no private folder for the hand-off channel: ") + own.problem;
    if (!refused.isEmpty())
        problem += QStringLiteral(" (XDG_RUNTIME_DIR refused: %1)").arg(refused);
    return {{}, problem};
#endif
}

QString HandoffChannelName() {
    return ResolveHandoffChannel().name;
}

HandoffListener::HandoffListener(QObject* parent) : QObject(parent) {}

HandoffListener::~HandoffListener() {
    queue_.clear();
    delete server_;
}

bool HandoffListener::Listen() {
    const HandoffChannelPlace place = ResolveHandoffChannel();
    if (place.name.isEmpty()) {
        Close();
        error_ = place.problem;
        return false;
    }
    return Listen(place.name);
}

bool HandoffListener::Listen(const QString& name) {
    Close();
    const auto fail = [this](const QString& why) {
        error_ = why;
        return false;
    };
    if (name.isEmpty()) return fail(QStringLiteral("no name to listen under"));
#ifndef Q_OS_WIN
    // Only a socket in a folder closed to others keeps other users from reaching
    // it, and from putting a socket of their own in its place.
    if (!QDir::isAbsolutePath(name))
        return fail(QStringLiteral("%1 is not an absolute path").arg(name));
    if (const QString problem = PrivateFolderProblem(QFileInfo(name).absolutePath());
        !problem.isEmpty())
        return fail(problem);
#endif
    {
        QLocalSocket probe;
        probe.connectToServer(name);
        if (probe.waitForConnected(500))  // a running listener keeps its name
            return fail(QStringLiteral("another program already listens at %1").arg(name));
        // A socket file that refuses connections was left behind by an ended program.
        if (probe.error() == QLocalSocket::ConnectionRefusedError)
            QLocalServer::removeServer(name);
        else if (probe.error() != QLocalSocket::ServerNotFoundError)
            return fail(QStringLiteral("%1: %2").arg(name, probe.errorString()));
    }

    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, &QLocalServer::newConnection, this, &HandoffListener::AcceptConnections);
    if (!server->listen(name)) {
        const QString why = QStringLiteral("%1: %2").arg(name, server->errorString());
        delete server;
        return fail(why);
    }
#ifndef Q_OS_WIN
    const int mode = FileMode(server->fullServerName());
    if (mode < 0 || (mode & 077) != 0) {
        delete server;
        return fail(QStringLiteral("%1 is open to other users").arg(name));
    }
#endif
    server_ = server;
    error_.clear();
    return true;
}

void HandoffListener::Close() {
    pending_.clear();
    queue_.clear();
    if (!server_) return;
    server_->close();
    // Close may run inside a signal of one of the server's connections.
    server_->deleteLater();
    server_ = nullptr;
}

bool HandoffListener::isListening() const {
    return server_ && server_->isListening();
}

QString HandoffListener::serverPath() const {
    return isListening() ? server_->fullServerName() : QString();
}

void HandoffListener::setHeld(bool held) {
    held_ = held;
    if (!held_ && !queue_.empty())
        QMetaObject::invokeMethod(this, &HandoffListener::DeliverQueued, Qt::QueuedConnection);
}

void HandoffListener::AcceptConnections() {
    while (server_ && server_->hasPendingConnections()) {
        QLocalSocket* socket = server_->nextPendingConnection();
        if (!socket) break;
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const qsizetype open = pending_.size() + static_cast<qsizetype>(queue_.size());
        if (open >= kMaxConnections || !PeerIsCurrentUser(socket->socketDescriptor())) {
            socket->abort();
            continue;
        }
        pending_.insert(socket, {});
        connect(socket, &QObject::destroyed, this, [this, socket] { pending_.remove(socket); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadFrom(socket); });
        // A sender may end its text by closing its side instead of a zero byte.
        connect(socket, &QLocalSocket::readChannelFinished, this, [this, socket] {
            ReadFrom(socket);
            if (pending_.contains(socket)) Finish(socket);
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            if (pending_.contains(socket)) Finish(socket);
        });
        QTimer::singleShot(kReadTimeoutMs, socket, [this, socket] {
            if (pending_.contains(socket)) Drop(socket);
        });
        ReadFrom(socket);
    }
}

void HandoffListener::ReadFrom(QLocalSocket* socket) {
    while (pending_.contains(socket) && socket->bytesAvailable() > 0) {
        QByteArray& bytes = pending_[socket];
        bytes += socket->read(kHandoffSignalLimit - bytes.size());
        const qsizetype zero = bytes.indexOf('\0');
        if (zero >= 0) {
            // Whatever follows the zero byte is not part of the text.
            bytes.truncate(zero);
            Finish(socket);
        } else if (bytes.size() >= kHandoffSignalLimit) {
            Drop(socket);
        }
    }
}

void HandoffListener::Finish(QLocalSocket* socket) {
    const QString text = DecodeCp932(pending_.take(socket));
    disconnect(socket, nullptr, this, nullptr);
    if (!IsSignalText(text)) {
        socket->abort();
        return;
    }
    queue_.push_back({socket, text});
    DeliverQueued();
}

void HandoffListener::Drop(QLocalSocket* socket) {
    pending_.remove(socket);
    disconnect(socket, nullptr, this, nullptr);
    socket->abort();
}

void HandoffListener::DeliverQueued() {
    if (delivering_ || held_) return;
    delivering_ = true;
    const QPointer<HandoffListener> alive(this);
    while (!queue_.empty() && !held_) {
        const Received item = queue_.front();
        queue_.pop_front();
        emit signalReceived(item.text);
        if (!alive) return;
        // The answer tells the sender that the text has been handled.
        if (item.socket && item.socket->state() == QLocalSocket::ConnectedState) {
            item.socket->write(kAnswer);
            item.socket->disconnectFromServer();
        }
    }
    delivering_ = false;
}

HandoffDelivery SendHandoffSignal(const QString& text, const QString& name, int timeoutMs) {
    if (name.isEmpty()) return HandoffDelivery::NoApplication;
#ifndef Q_OS_WIN
    if (!QDir::isAbsolutePath(name) || !IsPrivateFolder(QFileInfo(name).absolutePath()))
        return HandoffDelivery::NoApplication;
#endif
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(std::min(timeoutMs, 5000))) {
        const QLocalSocket::LocalSocketError error = socket.error();
        return error == QLocalSocket::ServerNotFoundError ||
                       error == QLocalSocket::ConnectionRefusedError
                   ? HandoffDelivery::NoApplication
                   : HandoffDelivery::NotConfirmed;
    }
    if (!PeerIsCurrentUser(socket.socketDescriptor())) {
        socket.abort();
        return HandoffDelivery::WrongPeer;
    }
    QByteArray bytes = EncodeCp932(text);
    bytes.append('\0');
    socket.write(bytes);
    socket.flush();
    QByteArray reply;
    while (reply.size() < kAnswer.size()) {
        if (socket.bytesAvailable() == 0 &&
            !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            break;
        reply += socket.read(kAnswer.size() - reply.size());
    }
    return reply == kAnswer ? HandoffDelivery::Delivered : HandoffDelivery::NotConfirmed;
}

}  // namespace tovmira
