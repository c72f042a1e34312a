#ifndef VSAVEFILE_H
#define VSAVEFILE_H

// A file written as a whole or not at all: the data goes to a temporary file
// beside the target, and finalize() puts it in the target's place. Dropping
// the object without finalize() (or after abort()) leaves the old file as it
// was. With the direct-write fallback switched on, a folder where no
// temporary file can be made is written in place instead; then a failed
// write cannot keep the old content. A write that stores less than it was
// given counts as failed, so that a truncated file is never committed.

#include <QSaveFile>

#include <memory>

class VComponentData;
class VSaveFilePrivate;

class VSaveFile : public QSaveFile
{
    Q_OBJECT
public:
    explicit VSaveFile(QObject *parent = nullptr);
    explicit VSaveFile(const QString &fileName, QObject *parent = nullptr);
    // The component only names the owner; the file does not depend on it.
    VSaveFile(const QString &fileName, const VComponentData &componentData);
    ~VSaveFile() override;

    // Puts the written data in the target's place; false (and the old file
    // kept) after any write error or when the replacement fails.
    bool finalize();
    // Gives up: the data written so far is thrown away.
    void abort();

protected:
    qint64 writeData(const char *data, qint64 size) override;

private:
    std::unique_ptr<VSaveFilePrivate> d;
};

#endif
