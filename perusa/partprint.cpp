// The component's printing, its host interfaces (document viewer, viewer
// interface, D-Bus, browser extensions), export and about members.

#include "part.h"
#include "part_p.h"

#include "aboutdata.h"
#include "action.h"
#include "browserextension.h"
#include "document.h"
#include "documentinfo.h"
#include "fileprinterpreview.h"
#include "pageview.h"
#include "perusaliveconnectextension.h"
#include "settings.h"

#include <vdirwatch.h>
#include <vexaprint.h>
#include <vfiledialog.h>
#include <vlocalizedstring.h>
#include <vmessagebox.h>
#include <vprintpreview.h>
#include <vtemporaryfile.h>

#include <QAction>
#include <QDomElement>
#include <QFileInfo>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

namespace
{

// Where print failures are to be reported.
const char bugTrackerAddress[] = "https://bugs.vexa.example.org/perusa";

}

namespace Perusa
{

// Both objects get this component as their argument. Only the browser extension is kept in a
// member; the live-connect bridge is a child object of the component, so no pointer to it is
// stored here.
void Part::createExtensions()
{
    d->m_browserExtension = new Perusa::BrowserExtension(this);
    new Perusa::PerusaLiveConnectExtension(this);
}

// Falls back to url() while no separate real address is recorded, so callers need not test for an
// empty one.
VUrl Part::realUrl() const
{
    return d->m_realUrl.isEmpty() ? url() : d->m_realUrl;
}

// --- VDocumentViewer -----------------------------------------------------------

bool Part::openDocument(const VUrl &url, uint page)
{
    // Callers count pages from 1, the viewport from 0: page 3 becomes index 2, page 0 becomes -1.
    // The position is pinned to the top left corner of that page.
    Perusa::DocumentViewport vp(int(page) - 1);
    vp.position.enabled = true;
    vp.position.x = 0.0;
    vp.position.y = 0.0;
    vp.position.anchor = Perusa::DocumentViewport::AnchorTopLeft;
    // The viewport has to be handed over before openUrl(), since it is meant for the document
    // opened next. An invalid one is dropped and the document opens without a requested place.
    if (vp.isValid())
        d->m_document->setNextDocumentViewport(vp);
    return openUrl(url);
}

void Part::goToPage(uint page)
{
    // The number is 1-based. In a document of 10 pages, 10 passes and becomes index 9, while 11 is
    // ignored without a message.
    if (page <= d->m_document->pages())
        d->m_document->setViewportPage(int(page) - 1);
}

void Part::startPresentation()
{
    // Just raises a flag; the call itself starts no presentation.
    d->m_startInPresentation = true;
}

QStringList Part::supportedMimeTypes() const
{
    return d->m_document->supportedMimeTypes();
}

// --- D-Bus ---------------------------------------------------------------------

void Part::openDocument(const QString &doc)
{
    openUrl(VUrl(doc));
}

uint Part::pages()
{
    return d->m_document->pages();
}

uint Part::currentPage()
{
    // Answers 1-based, with 0 reserved for "no pages": index 0 of an open document gives 1.
    return d->m_document->pages() == 0 ? 0 : uint(d->m_document->currentPage() + 1);
}

QString Part::currentDocument()
{
    return d->m_document->currentDocument().pathOrUrl();
}

// Searches the direct children of the information's root element, not deeper ones. The first
// element whose tag name equals the key, case included, supplies its "value" attribute. A missing
// key, a missing attribute and missing information all give an empty string.
QString Part::documentMetaData(const QString &metaData) const
{
    const Perusa::DocumentInfo *info = d->m_document->documentInfo();
    if (!info)
        return QString();
    const QDomElement root = info->documentElement();
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        // Nodes that are no elements, such as text or comments, convert to a null element and are
        // passed over.
        const QDomElement element = node.toElement();
        if (!element.isNull() && element.tagName() == metaData)
            return element.attribute(QStringLiteral("value"));
    }
    return QString();
}

void Part::enableStartWithPrint()
{
    d->m_startWithPrint = true;
}

// --- ViewerInterface -----------------------------------------------------------

void Part::showSourceLocation(const QString &fileName, int line, int column, bool showGraphically)
{
    Q_UNUSED(column);
    const QString destination = QStringLiteral("src:%1 %2").arg(line + 1).arg(fileName);
    const Perusa::GotoAction action(QString(), destination);
    d->m_document->processAction(&action);
    // Reads the viewport after the action was processed, so that the mark lies where the jump
    // ended.
    if (showGraphically && d->m_pageView)
        d->m_pageView->setLastSourceLocationViewport(d->m_document->viewport());
}

void Part::clearLastShownSourceLocation()
{
    if (d->m_pageView)
        d->m_pageView->clearLastSourceLocationViewport();
}

bool Part::areSourceLocationsShownGraphically() const
{
    return d->m_pageView ? d->m_pageView->areSourceLocationsShownGraphically() : false;
}

void Part::setShowSourceLocationsGraphically(bool show)
{
    if (d->m_pageView)
        d->m_pageView->setShowSourceLocationsGraphically(show);
}

bool Part::isWatchFileModeEnabled() const
{
    // A component without a watcher counts as not watching.
    return d->m_watcher && !d->m_watcher->isStopped();
}

void Part::setWatchFileModeEnabled(bool enable)
{
    // Without a watcher the request is dropped, not remembered for later.
    if (!d->m_watcher)
        return;
    // Both branches compare with the present state first, so asking for the state already in force
    // changes nothing.
    if (enable && d->m_watcher->isStopped()) {
        d->m_watcher->startScan();
    } else if (!enable && !d->m_watcher->isStopped()) {
        // The timer is stopped too, or one already running could still fire after watching was
        // switched off.
        d->m_dirtyTimer->stop();
        d->m_watcher->stopScan();
    }
}

bool Part::openNewFilesInTabs() const
{
    return Perusa::Settings::self()->shellOpenFileInTabs();
}

void Part::slotHandleActivatedSourceReference(const QString &absFileName, int line, int col, bool *handled)
{
    emit openSourceReference(absFileName, line, col);
    // The signal goes out in every embedding mode, but only the viewer widget mode marks the
    // reference as handled. Otherwise the flag keeps the caller's value; it may also be null.
    if (d->m_embedMode == Perusa::EmbedViewerWidget && handled)
        *handled = true;
}

// --- printing ------------------------------------------------------------------

void Part::slotPrint()
{
    if (d->m_document->pages() == 0)
        return;

    QPrinter printer(QPrinter::ScreenResolution);
    // Done before the dialog is created, so that the dialog starts from a printer that already has
    // its orientation and document name.
    setupPrint(printer);

    QPrintDialog *printDialog = nullptr;
    QWidget *printConfigWidget = nullptr;
    if (d->m_document->canConfigurePrinter())
        printConfigWidget = d->m_document->printConfigurationWidget();
    // A back-end may be configurable and still return no widget; the plain dialog serves that case
    // as well.
    if (printConfigWidget)
        printDialog = VexaPrint::createPrintDialog(&printer, QList<QWidget *>() << printConfigWidget, widget());
    else
        printDialog = VexaPrint::createPrintDialog(&printer, widget());
    if (!printDialog)
        return;

    const int pages = int(d->m_document->pages());
    printDialog->setMinMax(1, pages);
    printDialog->setFromTo(1, pages);
    // Printing the selection prints the bookmarked pages.
    if (!d->m_document->bookmarkedPageRange().isEmpty())
        printDialog->setOption(QAbstractPrintDialog::PrintSelection, true);
    // Withdraws printing to a file when the back-end cannot do it, even if the dialog offers it by
    // default.
    if (printDialog->testOption(QAbstractPrintDialog::PrintToFile) && !d->m_document->supportsPrintToFile())
        printDialog->setOption(QAbstractPrintDialog::PrintToFile, false);
    if (pages > 1)
        printDialog->setOption(QAbstractPrintDialog::PrintCurrentPage, true);

    // The dialog works on this same printer object, so the user's choices reach doPrint() through
    // it.
    if (printDialog->exec() == QDialog::Accepted)
        doPrint(printer);
    delete printDialog;
}

void Part::setupPrint(QPrinter &printer)
{
    // Orientation 1 means landscape; any other value prints as portrait.
    printer.setPageOrientation(d->m_document->orientation() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);

    const QString title = d->m_document->metaData(QStringLiteral("DocumentTitle")).toString();
    if (!title.isEmpty()) {
        printer.setDocName(title);
    } else {
        // Without a title the file name names the print job. If that is empty too, the printer's
        // name is left untouched.
        const QString name = d->m_document->currentDocument().fileName();
        if (!name.isEmpty())
            printer.setDocName(name);
    }
}

// Reports a failure to the user itself, so callers need no message of their own; the result tells
// them whether to go on.
bool Part::doPrint(QPrinter &printer)
{
    if (d->m_document->print(printer))
        return true;
    const QString error = d->m_document->printError();
    if (error.isEmpty()) {
        VMessageBox::error(widget(), i18n("Could not print the document. Unknown error. Please report to %1",
                                          QLatin1String(bugTrackerAddress)));
    } else {
        VMessageBox::error(widget(), i18n("Could not print the document. Detailed error is \"%1\". "
                                          "Please report to %2",
                                          error, QLatin1String(bugTrackerAddress)));
    }
    return false;
}

void Part::slotPrintPreview()
{
    if (d->m_document->pages() == 0)
        return;

    QPrinter printer(QPrinter::ScreenResolution);

    // The value 1 selects the preview drawn on request; every other value prints to a temporary
    // file and shows that.
    if (d->m_document->printingSupport() == 1) {
        // Qt's preview draws through the printer only while it asks for
        // the pages, so the document prints whenever it asks.
        VPrintPreview previewdlg(&printer, widget());
        // Must come before exec(), during which the pages are requested.
        setupPrint(printer);
        connect(&previewdlg, &QPrintPreviewDialog::paintRequested, this,
                [this](QPrinter *target) { doPrint(*target); });
        previewdlg.exec();
    } else {
        VTemporaryFile tf;
        tf.setSuffix(QStringLiteral(".ps"));
        if (!tf.open())
            return;
        printer.setOutputFileName(tf.fileName());
        // Closed so that the back-end can write to it by name. The object itself outlives the
        // preview dialog below, which still reads the file.
        tf.close();
        setupPrint(printer);
        // The empty file stays until the back-end writes it: only what it
        // produced is worth a preview.
        if (doPrint(printer) && QFileInfo(printer.outputFileName()).size() > 0) {
            Perusa::FilePrinterPreview previewdlg(printer.outputFileName(), widget());
            previewdlg.exec();
        }
    }
}

// --- export and about ----------------------------------------------------------

void Part::slotExportAs(QAction *action)
{
    const QList<QAction *> acts = d->m_exportAsAction && d->m_exportAsAction->menu()
                                      ? d->m_exportAsAction->menu()->actions()
                                      : QList<QAction *>();
    // The action's place in the menu is its identity: 0 is plain text, 1 the archive, and from 2
    // on the export formats. With three formats 0 to 4 are valid. An unknown action, or no menu,
    // gives -1 and ends here. Both switches below depend on this order.
    const int id = acts.indexOf(action);
    if (id < 0 || id >= 2 + d->m_exportFormats.count())
        return;

    QString filter;
    switch (id) {
    case 0:
        filter = QStringLiteral("text/plain");
        break;
    case 1:
        filter = QStringLiteral("application/vnd.vexa.perusa-archive");
        break;
    default: {
        // The first two entries are fixed, so entry 2 is format 0. A format without a MIME type
        // leaves the filter empty.
        const VMimeType::Ptr mime = d->m_exportFormats.at(id - 2).mimeType();
        filter = mime ? mime->name() : QString();
        break;
    }
    }

    const VUrl current = url();
    // A remote document has no local directory to suggest, so the start directory stays empty.
    const QString startDir = current.isLocalFile() ? current.directory() : QString();
    const QString fileName = VFileDialog::getSaveFileName(VUrl(startDir), filter, widget(), QString(),
                                                          VFileDialog::ConfirmOverwrite);
    if (fileName.isEmpty())
        return;

    bool saved = false;
    switch (id) {
    case 0:
        saved = d->m_document->exportToText(fileName);
        break;
    case 1:
        saved = d->m_document->saveDocumentArchive(fileName);
        break;
    default:
        saved = d->m_document->exportTo(fileName, d->m_exportFormats.at(id - 2));
        break;
    }
    if (!saved)
        VMessageBox::information(
            widget(), i18n("File could not be saved in '%1'. Try to save it to another location.", fileName));
}

void Part::slotAboutBackend()
{
    showBackendAbout(d->m_document, widget());
}

}
