#ifndef REGULARFILE_H
#define REGULARFILE_H

// Opening a file that the Mach-O tools read: only a regular file. A FIFO
// would make the open (or the first read) wait for a writer for ever, and a
// device has no size to map.

#include <sys/stat.h>

// Opens path with flags when it is a regular file, without ever waiting, and
// fills info from the open descriptor. Returns the descriptor, or -1: with
// *notRegular true when path names something other than a regular file,
// else with errno set by the failed call.
int openRegularFile(const char *path, int flags, struct stat *info, bool *notRegular);

#endif
