// The component's opening, watching, reloading, closing, saving and
// session members.

#include "part.h"

#include "document.h"
#include "pageview.h"
#include "presentationwidget.h"

#include <vconfiggroup.h>
#include <vjob.h>

#include <QTemporaryFile>

namespace Perusa {

bool Part::openUrl(const VUrl &url)
{
    if (!closeUrl())
        return false;
    return Plexa::ReadWritePart::openUrl(url);
}

bool Part::openFile()
{
    const QString fileName = localFilePath();
    bool isCompressedFile = false;
    const bool ok = doOpenFile(VMimeType::findByPath(fileName), fileName, &isCompressedFile) == Document::OpenSuccess;
    updateViewActions();
    return ok;
}

Document::OpenResult Part::doOpenFile(const VMimeType::Ptr &mime, const QString &fileName, bool *isCompressedFile)
{
    if (isCompressedFile)
        *isCompressedFile = false;
    m_openedAsArchive = false;
    return m_document->openDocument(fileName, url(), mime);
}

bool Part::handleCompressed(QString &, const QString &, const QString &)
{
    return false;
}

void Part::openUrlFromDocument(const VUrl &)
{
}

void Part::openUrlFromBookmarks(const VUrl &)
{
}

void Part::handleDroppedUrls(const VUrl::List &)
{
}

bool Part::slotImportPSFile()
{
    return false;
}

void Part::psTransformEnded(int, QProcess::ExitStatus)
{
}

void Part::slotJobStarted(Conduit::Job *)
{
}

void Part::slotJobFinished(VJob *)
{
}

void Part::loadCancelled(const QString &)
{
}

void Part::setWindowTitleFromDocument()
{
}

void Part::resetStartArguments()
{
    m_startWithPrint = false;
}

void Part::slotShowPresentation()
{
}

void Part::slotHidePresentation()
{
}

void Part::slotFileDirty(const QString &)
{
}

void Part::slotDoFileDirty()
{
}

void Part::reload()
{
}

void Part::slotReload()
{
}

bool Part::closeUrl()
{
    return closeUrl(true);
}

bool Part::closeUrl(bool promptToSave)
{
    if (promptToSave && !queryClose())
        return false;
    setModified(false);
    m_document->closeDocument();
    updateViewActions();
    // The base's own close; its closeUrl() would come back here.
    return Plexa::ReadWritePart::closeUrl(false);
}

bool Part::queryClose()
{
    return true;
}

void Part::close()
{
}

void Part::cannotQuit()
{
}

bool Part::saveFile()
{
    return false;
}

bool Part::saveAs(const VUrl &)
{
    return false;
}

void Part::slotSaveFileAs()
{
}

void Part::slotSaveCopyAs()
{
}

void Part::saveDocumentRestoreInfo(VConfigGroup &)
{
}

void Part::restoreDocument(const VConfigGroup &)
{
}

}
