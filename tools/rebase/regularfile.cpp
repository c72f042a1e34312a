#include "regularfile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int openRegularFile(const char *path, int flags, struct stat *info, bool *notRegular)
{
    *notRegular = false;
    // A look first, so that a FIFO is not even opened; the check of the
    // open descriptor covers one put in the file's place meanwhile.
    if (stat(path, info) == 0 && !S_ISREG(info->st_mode)) {
        *notRegular = true;
        return -1;
    }
    const int fd = open(path, flags | O_NONBLOCK | O_CLOEXEC);
    if (fd == -1)
        return -1;
    const int status = fcntl(fd, F_GETFL);
    if (fstat(fd, info) == -1 || status == -1) {
        const int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    if (!S_ISREG(info->st_mode) || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == -1) {
        const bool special = !S_ISREG(info->st_mode);
        const int error = errno;
        close(fd);
        *notRegular = special;
        errno = error;
        return -1;
    }
    return fd;
}
