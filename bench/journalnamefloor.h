#ifndef JOURNALNAMEFLOOR_H
#define JOURNALNAMEFLOOR_H

// The floor of a crash-recovery journal whose name must be gone while the
// document is unmodified and back with the next edit: the file keeps a
// second name, its own name is dropped and linked again. What the journal
// pays on top of the edit whenever the document turns modified and back.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <algorithm>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace JournalNameFloor
{
// One drop of name and one link of it back from aside.
inline void dropAndLinkBack(const QByteArray &name, const QByteArray &aside)
{
    ::unlink(name.constData());
    (void)!::link(aside.constData(), name.constData());
}

// The median of pairs drops and links of a small file in folder, in
// microseconds.
inline double medianMicros(const QString &folder, int pairs)
{
    const QByteArray name = QFile::encodeName(folder + QStringLiteral("/.floor.txt.zazod-swp"));
    const QByteArray aside = name + ".idle";
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0 || ::link(name.constData(), aside.constData()) != 0) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(name.constData());
        return 0;
    }
    std::vector<qint64> times;
    times.reserve(size_t(pairs));
    QElapsedTimer timer;
    for (int i = 0; i < pairs; ++i) {
        timer.start();
        dropAndLinkBack(name, aside);
        times.push_back(timer.nsecsElapsed());
    }
    ::close(fd);
    ::unlink(name.constData());
    ::unlink(aside.constData());
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2] / 1000.0;
}
}

#endif
