#ifndef PLEXA_READWRITEPART_H
#define PLEXA_READWRITEPART_H

// A part that can also change and save its document. save() writes the local
// file through saveFile() and, for a remote URL, uploads that local copy
// through Conduit before it reports completed(); a failure is reported
// through canceled() and leaves the document modified.

#include <plexa/readonlypart.h>

namespace Plexa
{
class ReadWritePartPrivate;

class ReadWritePart : public ReadOnlyPart
{
    Q_OBJECT
public:
    explicit ReadWritePart(QObject *parent = nullptr);
    ~ReadWritePart() override;

    bool isReadWrite() const;
    virtual void setReadWrite(bool readwrite = true);
    bool isModified() const;

    // Asks whether to save a modified document: Yes saves (through
    // sigQueryClose receivers, or save()), No discards, Cancel refuses.
    virtual bool queryClose();
    // Closes after queryClose() agreed (when read-write and modified).
    bool closeUrl() override;
    virtual bool closeUrl(bool promptToSave);
    // Sets the URL (and local path) and saves there; on failure the old URL comes back.
    virtual bool saveAs(const VUrl &url);
    virtual void setModified(bool modified);

    // Waits, with a local event loop, until an upload in flight has ended;
    // true when the last save succeeded.
    bool waitSaveComplete();

public Q_SLOTS:
    void setModified();
    virtual bool save();

Q_SIGNALS:
    // Emitted by queryClose() when the user chose to save: a receiver that
    // saves sets *handled, and *abortClosing when the close must not go on.
    void sigQueryClose(bool *handled, bool *abortClosing);

protected:
    // Writes the document to localFilePath().
    virtual bool saveFile() = 0;
    // After a successful saveFile(): uploads a temporary copy to a remote URL.
    virtual bool saveToUrl();

private:
    QScopedPointer<ReadWritePartPrivate> d;
};
}

#endif
