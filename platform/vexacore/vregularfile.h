#ifndef VREGULARFILE_H
#define VREGULARFILE_H

// The one guard of every look at a file's content (its MIME type by content,
// its encoding, its digest, a difference against it): only a regular file
// has content to look at. A FIFO, a socket or a device is never opened for
// that: opening a FIFO waits for a writer, and a device such as /dev/zero
// never ends.

#include <QString>

class QFile;

namespace VRegularFile
{
// Whether path names a regular file, following symbolic links.
bool isRegularFile(const QString &path);

// Opens the file of that name read-only when it is a regular file; false,
// with the file left closed, for anything else. The open never waits, even
// for a FIFO that took the file's place after the check. extraFlags are
// further open(2) flags, such as O_NOFOLLOW. The file is opened on a handle,
// so fileName() is empty afterwards: callers keep the name themselves.
bool open(QFile &file, int extraFlags = 0);

// What stands at path, symbolic links followed, when a save is to put a
// file there.
enum SaveTarget {
    Nothing, // no file yet (also behind a link that leads nowhere)
    Regular, // a regular file: it may be replaced
    Folder,
    Fifo,
    Device, // a character or block device
    Socket,
    Unreachable // a link that never ends, or no way to look
};
SaveTarget saveTarget(const QString &path);
// Whether a save may put a file of its own at path: only where nothing is
// yet or a regular file stands. A folder, FIFO, device or socket is never
// replaced by a file, nor written into.
bool mayReplace(const QString &path);
}

#endif
