#pragma once

#include <QString>
#include <QtGlobal>

namespace tovmira {

// The checks that keep a local socket to its own user.

// A folder that only the current user can enter or change: a real folder (not a
// link) owned by the user, with no rights for the group or others. Only the
// user's own programs can then create, replace or reach a socket inside it.
// Always true on Windows, where named pipes carry their own access list.
bool IsPrivateFolder(const QString& path);
// Why a folder is not such a folder, in words naming it (missing, not a folder,
// owned by another user, open to others); empty when it is one.
QString PrivateFolderProblem(const QString& path);

// Whether the program at the other end of a connected local socket runs as the
// current user (the kernel's credentials of the peer, not anything it sent).
// Always true on Windows, where the pipe's access list admits only this user.
bool PeerIsCurrentUser(qintptr socketDescriptor);

// "<parent>/<baseName>-<user id>", created closed to everyone but the user when
// missing. Its path is empty when it cannot be made or exists but is not private
// (someone else made it first); the problem then says why. Off Unix always empty.
struct PrivateFolder {
    QString path;
    QString problem;
};
PrivateFolder PrivateSubfolder(const QString& parent, const QString& baseName);

// The rights of a file without the type bits (0700 style), or -1 when it is
// missing. Off Unix always -1.
int FileMode(const QString& path);

}  // namespace tovmira
