#ifndef VDIRWATCH_H
#define VDIRWATCH_H

// Watches files and folders for changes made by other programs. A watched
// file is followed through its folder as well, so that replacing it by a
// rename comes out as dirty(), removing it as deleted() and creating it
// (again) as created(). A watched folder reports dirty() when its entries
// change. Paths are reported as they were given to addFile()/addDir().
// Each add is counted; the path is dropped after as many removes.

#include <QObject>
#include <QString>

#include <memory>

class VDirWatchPrivate;

class VDirWatch : public QObject
{
    Q_OBJECT
public:
    // Folders are watched for their own entries only, never recursively.
    enum WatchMode { WatchDirOnly = 0 };
    Q_DECLARE_FLAGS(WatchModes, WatchMode)

    explicit VDirWatch(QObject *parent = nullptr);
    ~VDirWatch() override;

    void addFile(const QString &file);
    void addDir(const QString &path, WatchModes mode = WatchDirOnly);
    void removeFile(const QString &file);
    void removeDir(const QString &path);
    // True while the path is watched as a file or as a folder.
    bool contains(const QString &path) const;

    // While stopped nothing is reported. Starting again takes the current
    // state as the new reference, or reports the differences with notify.
    void stopScan();
    void startScan(bool notify = false);
    bool isStopped() const;

Q_SIGNALS:
    void dirty(const QString &path);
    void created(const QString &path);
    void deleted(const QString &path);

private:
    std::unique_ptr<VDirWatchPrivate> d;
    friend class VDirWatchPrivate;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(VDirWatch::WatchModes)

#endif
