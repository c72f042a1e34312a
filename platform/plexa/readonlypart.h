#ifndef PLEXA_READONLYPART_H
#define PLEXA_READONLYPART_H

// A part that shows a document from a URL. A local file is opened in place;
// a remote URL is first copied through Conduit into a temporary local file.
// Either way the part's openFile() then reads localFilePath(). started(),
// completed() and canceled() tell how the load goes.

#include <plexa/openurlarguments.h>
#include <plexa/part.h>

#include <vurl.h>

namespace Conduit
{
class Job;
}

namespace Plexa
{
class BrowserExtension;
class ReadOnlyPartPrivate;

class ReadOnlyPart : public Part
{
    Q_OBJECT
public:
    explicit ReadOnlyPart(QObject *parent = nullptr);
    ~ReadOnlyPart() override;

    VUrl url() const;
    QString localFilePath() const;
    bool isLocalFileTemporary() const;

    void setArguments(const OpenUrlArguments &arguments);
    OpenUrlArguments arguments() const;
    // The part's browser extension (a child object), or null.
    BrowserExtension *browserExtension() const;
    void setProgressInfo(bool show);
    bool isProgressInfoEnabled() const;

public Q_SLOTS:
    // Closes the current document, then loads the URL. False at once for an
    // invalid URL, a refused close, or a local file that could not be opened;
    // a remote load returns true and reports its end through completed/canceled.
    virtual bool openUrl(const VUrl &url);

public:
    // Stops a running load and forgets the document; false when refused.
    virtual bool closeUrl();

Q_SIGNALS:
    // A load (or save) began; job is the transfer of a remote URL, else null.
    void started(Conduit::Job *job);
    void completed();
    // A load failed; the text says why (empty when the part reported it itself).
    void canceled(const QString &errorMessage);

protected:
    // Reads localFilePath() into the part.
    virtual bool openFile() = 0;
    void setUrl(const VUrl &url);
    void setLocalFilePath(const QString &path);
    void setLocalFileTemporary(bool temporary);
    // Stops a running download.
    void abortLoad();
    // A new temporary file for a copy of url (its suffix kept); empty on failure.
    QString makeTemporaryPath(const VUrl &url);
    // Removes the temporary local file, if there is one.
    void removeTemporaryFile();

private:
    QScopedPointer<ReadOnlyPartPrivate> d;
};
}

#endif
