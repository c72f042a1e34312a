// The component's printing, its host interfaces (document viewer, viewer
// interface, D-Bus, browser extensions), export and about members.

#include "part.h"

#include "document.h"
#include "pageview.h"

#include <QPrinter>

namespace Perusa {

void Part::createExtensions()
{
}

VUrl Part::realUrl() const
{
    return m_realUrl.isEmpty() ? url() : m_realUrl;
}

bool Part::openDocument(const VUrl &url, uint)
{
    return openUrl(url);
}

void Part::goToPage(uint)
{
}

void Part::startPresentation()
{
    m_startInPresentation = true;
}

QStringList Part::supportedMimeTypes() const
{
    return m_document->supportedMimeTypes();
}

void Part::openDocument(const QString &)
{
}

uint Part::pages()
{
    return m_document->pages();
}

uint Part::currentPage()
{
    return m_document->pages() == 0 ? 0 : m_document->currentPage() + 1;
}

QString Part::currentDocument()
{
    return QString();
}

QString Part::documentMetaData(const QString &) const
{
    return QString();
}

void Part::enableStartWithPrint()
{
    m_startWithPrint = true;
}

void Part::showSourceLocation(const QString &, int, int, bool)
{
}

void Part::clearLastShownSourceLocation()
{
}

bool Part::areSourceLocationsShownGraphically() const
{
    return false;
}

void Part::setShowSourceLocationsGraphically(bool)
{
}

bool Part::isWatchFileModeEnabled() const
{
    return false;
}

void Part::setWatchFileModeEnabled(bool)
{
}

bool Part::openNewFilesInTabs() const
{
    return false;
}

void Part::slotHandleActivatedSourceReference(const QString &, int, int, bool *)
{
}

void Part::slotPrint()
{
}

void Part::slotPrintPreview()
{
}

void Part::setupPrint(QPrinter &)
{
}

void Part::doPrint(QPrinter &)
{
}

void Part::slotExportAs(QAction *)
{
}

void Part::slotAboutBackend()
{
}

}
