/*
 * Classifies paths by what stat() finds at the end of any symbolic links. open() checks the type
 * by name, then again on the descriptor it got, as the name may lead elsewhere by then;
 * mayReplace() rests on saveTarget().
 */
#include "vregularfile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VRegularFile
{
bool isRegularFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

bool open(QFile &file, int extraFlags)
{
    if (file.isOpen() || !isRegularFile(file.fileName()))
        return false;
    // Without waiting: what was checked may have been replaced since.
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | extraFlags);
    if (fd < 0)
        return false;
    struct stat st;
    // O_NONBLOCK served the open alone; it is cleared while the other status flags are kept.
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return false;
    }
    // On success the QFile owns the descriptor and closes it; until then each failing path must
    // close it here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

SaveTarget saveTarget(const QString &path)
{
    if (path.isEmpty())
        return Unreachable;
    struct stat st;
    // Only ENOENT means a free name; EACCES or ELOOP, for instance, gives Unreachable, which
    // mayReplace() refuses.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? Nothing : Unreachable;
    if (S_ISREG(st.st_mode))
        return Regular;
    if (S_ISDIR(st.st_mode))
        return Folder;
    if (S_ISFIFO(st.st_mode))
        return Fifo;
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return Device;
    if (S_ISSOCK(st.st_mode))
        return Socket;
    return Unreachable;
}

bool mayReplace(const QString &path)
{
    const SaveTarget target = saveTarget(path);
    return target == Nothing || target == Regular;
}
}
