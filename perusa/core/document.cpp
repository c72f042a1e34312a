/*
 * Runs an open document: it holds the pages, the loaded back-ends, the viewport history and the
 * registered observers and views, and hands format-specific work to the current back-end, giving
 * empty answers when there is none. A call typically changes the shared private state first and
 * then tells the observers. Edits of annotations and form fields are pushed on the undo stack as
 * commands, while the perform functions change the page, the back-end's annotation store and the
 * page images. Rotation, history, zooms and page contents go to an XML file per document and are
 * read back from it. The history must hold at least one entry, since its cursor is dereferenced
 * unchecked.
 */
#include "document.h"
#include "debugarea_p.h"
#include "document_p.h"

#include "action.h"
#include "annotationproxy.h"
#include "annotations.h"
#include "annotations_p.h"
#include "form.h"
#include "audioplayer.h"
#include "bookmarkmanager.h"
#include "documentcommands.h"
#include "documentinfo.h"
#include "documentsynopsis.h"
#include "interfaces/printinterface.h"
#include "generator.h"
#include "generator_p.h"
#include "interfaces/configinterface.h"
#include "interfaces/guiinterface.h"
#include "interfaces/saveinterface.h"
#include "observer.h"
#include "page.h"
#include "page_p.h"
#include "scripter.h"
#include "settingscore.h"
#include "sourcereference.h"
#include "sourcereference_p.h"
#include "view.h"
#include "view_p.h"
#include "visiblepagerect.h"

#include "vconfigdialog.h"
#include "vdebug.h"
#include "vglobal.h"
#include "vlocale.h"
#include "vlocalizedstring.h"
#include "vmacroexpander.h"
#include "vmessagebox.h"
#include "vrun.h"
#include "vservicetypetrader.h"
#include "vshell.h"
#include "vtemporaryfile.h"
#include "vtoolinvocation.h"
#include "vsavefile.h"
#include "vstandarddirs.h"
#include "vaboutdata.h"
#include "vxmlreader.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QTextStream>
#include <QUndoStack>

#include <algorithm>
#include <cmath>

namespace Perusa
{

namespace
{

// configurableGenerators and fillConfigDialog share this constraint, so that the count and the
// dialog speak of the same back-ends.
const QString settingsConstraint = QStringLiteral(
    "([X-VEXA-Priority] > 0) and (exist Library) and ([X-VEXA-perusaHasInternalSettings])");
// Bounds the viewport history both while browsing and on load; the oldest entry makes room for the
// newest.
const int maxHistory = 100;

}

// ---- DocumentPrivate --------------------------------------------------------

DocumentPrivate::DocumentPrivate(Document *parent)
    : owner(parent)
{
    // The component makes the settings before its document; pages tested
    // on a bare document go without.
    if (SettingsCore::exists())
        textPageLimit = textPageLimitFor(SettingsCore::memoryLevel(), textPageLimit);
}

DocumentPrivate::~DocumentPrivate() = default;

void DocumentPrivate::slotGeneratorConfigChanged(const QString &)
{
    if (!generator)
        return;
    bool changed = false;
    for (auto it = loadedBackends.begin(); it != loadedBackends.end(); ++it) {
        ConfigInterface *config = generatorConfig(it.value());
        // reparseConfig has to stand ahead of the comparison. With the order reversed, && would
        // stop early and the idle back-ends would keep their old settings. The pixmaps depend on
        // the current back-end alone.
        if (config && config->reparseConfig() && it->backend == generator)
            changed = true;
    }
    if (changed)
        clearAllPixmaps();
    // The memory level may be the setting that changed, so the clean-up is started here under the
    // low level instead of waiting for another occasion.
    if (SettingsCore::memoryLevel() == SettingsCore::EnumMemoryLevel::Low && !heldPixmaps.isEmpty() && !pages.isEmpty())
        cleanupPixmapMemory();
}

// A result for a page that is no longer at this index, for instance because the page list has been
// replaced meanwhile, is dropped before any observer hears of it.
void DocumentPrivate::rotationFinished(int page, Perusa::Page *perusaPage)
{
    if (page < 0 || page >= pages.count() || pages.at(page) != perusaPage)
        return;
    for (DocumentObserver *observer : qAsConst(observers))
        observer->notifyPageChanged(page, DocumentObserver::PixmapChanged | DocumentObserver::AnnotationsChanged);
}

// Rotation is counted in quarter turns from 0 to 3. With notify set, the back-end and the
// observers are told; loadDocumentInfo passes false, so a stored rotation turns the pages and sets
// the value silently.
void DocumentPrivate::setRotationInternal(int newRotation, bool notify)
{
    if (newRotation < 0 || newRotation > 3)
        return;
    if (!generator || newRotation == rotation)
        return;

    for (Page *page : qAsConst(pages))
        PagePrivate::get(page)->rotateAt(Rotation(newRotation));

    if (notify) {
        // The back-end receives the new and the old rotation, so the member must not be
        // overwritten before this call.
        generator->rotationChanged(Rotation(newRotation), Rotation(rotation));
        rotation = newRotation;
        // All observers take in the new layout before the first one is told that its contents are
        // stale.
        for (DocumentObserver *observer : qAsConst(observers))
            observer->notifySetup(pages, DocumentObserver::NewLayout);
        for (DocumentObserver *observer : qAsConst(observers))
            observer->notifyContentsCleared(DocumentObserver::PixmapChanged | DocumentObserver::HighlightsChanged
                                            | DocumentObserver::AnnotationsChanged);
    } else {
        rotation = newRotation;
    }
    vDebug(Perusa::DebugArea) << "Rotated:" << newRotation;
}

// ---- per-document data ------------------------------------------------------

namespace
{

// Stored zooms are applied and read only where the view lets them be kept.
bool storesCapability(const View *view, View::ViewCapability capability)
{
    return view->supportsCapability(capability)
           && (view->capabilityFlags(capability) & (View::CapabilityReadable | View::CapabilityStorable));
}

}

bool DocumentPrivate::loadDocumentInfo()
{
    // An empty path means that the document has no local data file; saveDocumentInfo treats it the
    // same way.
    if (docDataPath.isEmpty())
        return false;
    QFile infoFile(docDataPath);
    return loadDocumentInfo(infoFile);
}

// Restores what documentInfoXml writes. Pages and views must be in place beforehand, because
// entries are matched by page number and view name, and those that match nothing are skipped.
// False means a missing or unreadable file, broken XML or a different root element.
bool DocumentPrivate::loadDocumentInfo(QFile &infoFile)
{
    if (!infoFile.exists() || !infoFile.open(QIODevice::ReadOnly))
        return false;

    QDomDocument doc(QStringLiteral("documentInfo"));
    if (!VXmlReader().read(&doc, &infoFile)) {
        vDebug(Perusa::DebugArea) << "Can't load XML pair! Check for broken xml.";
        infoFile.close();
        return false;
    }
    infoFile.close();

    const QDomElement root = doc.documentElement();
    if (root.tagName() != QLatin1String("documentInfo"))
        return false;

    // Every level stops at the first node that is not an element.
    for (QDomNode topLevelNode = root.firstChild(); topLevelNode.isElement();
         topLevelNode = topLevelNode.nextSibling()) {
        const QString catName = topLevelNode.toElement().tagName();

        if (catName == QLatin1String("pageList")) {
            for (QDomNode pageNode = topLevelNode.firstChild(); pageNode.isElement();
                 pageNode = pageNode.nextSibling()) {
                const QDomElement pageElement = pageNode.toElement();
                if (!pageElement.hasAttribute(QStringLiteral("number")))
                    continue;
                bool ok = false;
                const int pageNumber = pageElement.attribute(QStringLiteral("number")).toInt(&ok);
                // The file need not fit the document, so a number outside the page list is passed
                // over.
                if (ok && pageNumber >= 0 && pageNumber < pages.count())
                    PagePrivate::get(pages[pageNumber])->restoreLocalContents(pageElement);
            }
        } else if (catName == QLatin1String("generalInfo")) {
            for (QDomNode infoNode = topLevelNode.firstChild(); infoNode.isElement();
                 infoNode = infoNode.nextSibling()) {
                const QDomElement infoElement = infoNode.toElement();

                if (infoElement.tagName() == QLatin1String("history")) {
                    // The stored history replaces the present one. From here until it is set again
                    // below, historyCursor points into a cleared list and must not be used.
                    viewportHistory.clear();
                    for (QDomNode historyNode = infoNode.firstChild(); historyNode.isElement();
                         historyNode = historyNode.nextSibling()) {
                        const QDomElement historyElement = historyNode.toElement();
                        if (!historyElement.hasAttribute(QStringLiteral("viewport")))
                            continue;
                        // A hand-made file may hold any number; the
                        // history keeps its newest entries as it does
                        // while browsing.
                        if (viewportHistory.count() >= maxHistory)
                            viewportHistory.removeFirst();
                        viewportHistory.append(DocumentViewport(historyElement.attribute(QStringLiteral("viewport"))));
                    }
                    // A history element without usable entries still has to leave one behind, or
                    // the cursor would have nothing to point at.
                    if (viewportHistory.isEmpty())
                        viewportHistory.append(DocumentViewport());
                    // documentInfoXml writes the current viewport last, so the last entry is where
                    // the user was.
                    historyCursor = --viewportHistory.end();
                } else if (infoElement.tagName() == QLatin1String("rotation")) {
                    bool ok = false;
                    // Reduced to quarter turns, so a stored 5 acts as 1. Zero, negative numbers
                    // and text that is no number leave the rotation alone.
                    const int stored = infoElement.text().toInt(&ok) % 4;
                    if (ok && stored > 0)
                        setRotationInternal(stored, false);
                } else if (infoElement.tagName() == QLatin1String("views")) {
                    for (QDomNode viewNode = infoNode.firstChild(); viewNode.isElement();
                         viewNode = viewNode.nextSibling()) {
                        const QDomElement viewElement = viewNode.toElement();
                        if (viewElement.tagName() != QLatin1String("view"))
                            continue;
                        const QString viewName = viewElement.attribute(QStringLiteral("name"));
                        // Views are searched among those registered at this moment; the zoom of a
                        // view that registers later is not kept for it.
                        for (View *view : qAsConst(views)) {
                            if (view->name() == viewName) {
                                loadViewsInfo(view, viewElement);
                                break;
                            }
                        }
                    }
                }
            }
        }
    }
    return true;
}

// A missing attribute takes its default, 1.0 for the factor and 2 for the mode, while one that is
// present but unreadable changes nothing. A factor of zero is refused as well.
void DocumentPrivate::loadViewsInfo(View *view, const QDomElement &element)
{
    for (QDomNode viewNode = element.firstChild(); viewNode.isElement(); viewNode = viewNode.nextSibling()) {
        const QDomElement viewElement = viewNode.toElement();
        if (viewElement.tagName() != QLatin1String("zoom"))
            continue;

        const QString valueString = viewElement.attribute(QStringLiteral("value"));
        bool newZoomFactorOk = true;
        const double newZoomFactor = valueString.isEmpty() ? 1.0 : valueString.toDouble(&newZoomFactorOk);
        if (newZoomFactorOk && newZoomFactor != 0 && storesCapability(view, View::ZoomFactor))
            view->setCapability(View::ZoomFactor, newZoomFactor);

        const QString modeString = viewElement.attribute(QStringLiteral("mode"));
        bool newZoomModeOk = true;
        const int newZoomMode = modeString.isEmpty() ? 2 : modeString.toInt(&newZoomModeOk);
        if (newZoomModeOk && storesCapability(view, View::ZoomMode))
            view->setCapability(View::ZoomMode, newZoomMode);
    }
}

// Writes the zoom element that loadViewsInfo reads. If either capability fails storesCapability,
// the whole element is left out, so a factor is not stored without regard to the mode.
void DocumentPrivate::saveViewsInfo(View *view, QDomElement &element) const
{
    if (!storesCapability(view, View::ZoomFactor) || !storesCapability(view, View::ZoomMode))
        return;

    QDomElement zoomEl = element.ownerDocument().createElement(QStringLiteral("zoom"));
    element.appendChild(zoomEl);
    bool ok = false;
    const double zoom = view->capability(View::ZoomFactor).toDouble(&ok);
    // Six significant digits are kept, so a zoom of 1.23456789 is stored as 1.23457.
    if (ok && zoom != 0)
        zoomEl.setAttribute(QStringLiteral("value"), QString::number(zoom, 'g', 6));
    const int mode = view->capability(View::ZoomMode).toInt(&ok);
    if (ok)
        zoomEl.setAttribute(QStringLiteral("mode"), mode);
}

// Builds the part that documentInfoXml and savePageDocumentInfo have in common. The flags in what
// select which contents each page writes into the page list.
QDomDocument DocumentPrivate::pageContentsXml(int what) const
{
    QDomDocument doc(QStringLiteral("documentInfo"));
    doc.appendChild(
        doc.createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
    QDomElement root = doc.createElement(QStringLiteral("documentInfo"));
    doc.appendChild(root);
    QDomElement pageList = doc.createElement(QStringLiteral("pageList"));
    root.appendChild(pageList);
    for (const Page *page : qAsConst(pages))
        PagePrivate::get(const_cast<Page *>(page))->saveLocalContents(pageList, doc, PageItems(what));
    return doc;
}

QDomDocument DocumentPrivate::documentInfoXml() const
{
    // Annotations changed since the open stay out while the document must
    // be saved under a name to keep them.
    QDomDocument doc = pageContentsXml(saveAsRequiredForAnnotations ? AllPageItems | OriginalAnnotationPageItems
                                                                    : AllPageItems);
    QDomElement root = doc.documentElement();
    root.setAttribute(QStringLiteral("url"), url.isLocalFile() ? url.toLocalFile() : url.toString());

    QDomElement generalInfo = doc.createElement(QStringLiteral("generalInfo"));
    root.appendChild(generalInfo);

    // On load a missing element leaves the rotation as it is, so the value 0 need not be written.
    if (rotation != 0) {
        QDomElement rotationNode = doc.createElement(QStringLiteral("rotation"));
        generalInfo.appendChild(rotationNode);
        rotationNode.appendChild(doc.createTextNode(QString::number(rotation)));
    }

    // The last ten entries before the cursor and the cursor's own; the
    // forward history is not kept.
    const auto current = QLinkedList<DocumentViewport>::const_iterator(historyCursor);
    auto backIterator = current;
    // Stops at ten steps or at the beginning, whichever comes first. With the cursor on the fourth
    // entry, three older ones are written before the current one.
    for (int back = 0; back < 10 && backIterator != viewportHistory.constBegin(); ++back)
        --backIterator;
    QDomElement historyNode = doc.createElement(QStringLiteral("history"));
    generalInfo.appendChild(historyNode);
    // Runs up to the cursor but not onto it, because the current entry is written on its own
    // afterwards. loadDocumentInfo goes by this order and by the viewport attribute, not by the
    // element names.
    for (auto it = backIterator; it != current; ++it) {
        QDomElement historyEntry = doc.createElement(QStringLiteral("oldPage"));
        historyEntry.setAttribute(QStringLiteral("viewport"), it->toString());
        historyNode.appendChild(historyEntry);
    }
    QDomElement currentEntry = doc.createElement(QStringLiteral("current"));
    currentEntry.setAttribute(QStringLiteral("viewport"), current->toString());
    historyNode.appendChild(currentEntry);

    QDomElement viewsNode = doc.createElement(QStringLiteral("views"));
    generalInfo.appendChild(viewsNode);
    for (View *view : qAsConst(views)) {
        QDomElement viewEntry = doc.createElement(QStringLiteral("view"));
        viewEntry.setAttribute(QStringLiteral("name"), view->name());
        viewsNode.appendChild(viewEntry);
        saveViewsInfo(view, viewEntry);
    }
    return doc;
}

void DocumentPrivate::saveDocumentInfo() const
{
    if (docDataPath.isEmpty())
        return;
    // Written beside the old file and put in its place only when complete,
    // so that a crash or a full disk never costs the stored annotations.
    VSaveFile infoFile(docDataPath);
    if (!infoFile.open(QIODevice::WriteOnly))
        return;
    const QByteArray xml = documentInfoXml().toByteArray(1);
    // A short write counts as a failure. The new file is abandoned before finalize, which leaves
    // the old data in place.
    if (infoFile.write(xml) != xml.size()) {
        infoFile.abort();
        return;
    }
    if (!infoFile.finalize())
        vDebug(Perusa::DebugArea).noquote() << QStringLiteral("Could not save the document data to ") + docDataPath;
}

// Leaves out the URL, rotation, history and views that saveDocumentInfo stores, and lets the
// caller choose the page items. True says that the file was opened and the text handed to it.
bool DocumentPrivate::savePageDocumentInfo(VTemporaryFile *infoFile, int what) const
{
    if (!infoFile || !infoFile->open())
        return false;

    const QDomDocument doc = pageContentsXml(what);
    QTextStream os(infoFile);
    // The XML declaration names utf-8, so the stream must not fall back to the locale's codec, or
    // text beyond ASCII would be read back wrongly.
    os.setCodec("UTF-8");
    os << doc.toString(1);
    os.flush();
    return true;
}

// A file report.pdf of 1024 bytes gets the name "1024.report.pdf.xml". An existing file at the new
// place wins; otherwise data at the older place is copied over, so that later calls find the copy.
QString DocumentPrivate::docDataFileName(const VUrl &url, qint64 document_size)
{
    // The size is part of the name: a file replaced by another of the same
    // name starts with data of its own.
    const QString fn = QString::number(document_size) + QLatin1Char('.') + url.fileName(VUrl::IgnoreTrailingSlash)
                       + QStringLiteral(".xml");
    const QString docdataDir = VStandardDirs::locateLocal("data", QStringLiteral("perusa/docdata/"));
    const QString newPath = docdataDir + QLatin1Char('/') + fn;
    if (QFile::exists(newPath))
        return QDir::cleanPath(newPath);

    const QString oldPath = VStandardDirs::locateLocal("data", QStringLiteral("folium/") + fn, false);
    if (QFile::exists(oldPath)) {
        if (!QFile::copy(oldPath, newPath)) {
            vDebug(Perusa::DebugArea).noquote()
                << QStringLiteral("Copy of the legacy document data failed: ") + oldPath;
            // Returning the new path here would let a save start an empty file there, which would
            // then hide the older data on the next call.
            return QString();
        }
    }
    // The path is returned even if no file exists yet, so that a save has a place to create one.
    // cleanPath also removes the doubled slash that the joining above can produce.
    return QDir::cleanPath(newPath);
}

QVariant DocumentPrivate::documentMetaData(const QString &key, const QVariant &option) const
{
    // 0 disabled, 1 enabled; anything else the back-end decides.
    const auto toggle = [](int value) { return value == 0 || value == 1 ? QVariant(value == 1) : QVariant(); };
    if (key == QLatin1String("PaperColor")) {
        // The configured paper color counts only while color changing is on and set to the paper
        // mode. Otherwise option decides between white and an invalid color, which tells the
        // caller that no color is set.
        if (SettingsCore::renderMode() == SettingsCore::EnumRenderMode::Paper && SettingsCore::changeColors())
            return SettingsCore::paperColor();
        if (option.toBool())
            return QColor(Qt::white);
        return QColor();
    }
    if (key == QLatin1String("TextAntialias"))
        return toggle(SettingsCore::textAntialias());
    if (key == QLatin1String("GraphicsAntialias"))
        return toggle(SettingsCore::graphicsAntialias());
    if (key == QLatin1String("TextHinting"))
        return toggle(SettingsCore::textHinting());
    return QVariant();
}

// Null stands for no back-end, no save interface, no store or a store that cannot do the
// operation. The perform functions take null as a reason to change the page alone, not as an
// error.
AnnotationProxy *DocumentPrivate::annotationProxy(int capability) const
{
    if (!generator)
        return nullptr;
    // The cast is needed because operator[] on the back-end table is not const.
    auto *self = const_cast<DocumentPrivate *>(this);
    SaveInterface *save = self->generatorSave(self->loadedBackends[backendServiceName]);
    AnnotationProxy *proxy = save ? save->annotationProxy() : nullptr;
    if (!proxy || !proxy->canHandle(AnnotationProxy::Capability(capability)))
        return nullptr;
    return proxy;
}

// The back-end can save changes into the document and its annotation store
// handles the operation.
static bool savesAnnotationOperation(const DocumentPrivate *d, int capability)
{
    if (!d->generator)
        return false;
    auto *self = const_cast<DocumentPrivate *>(d);
    SaveInterface *save = self->generatorSave(self->loadedBackends[d->backendServiceName]);
    // A store that handles the operation is not enough, since without SaveChanges the result could
    // not be written into the document.
    return save && save->supportsOption(SaveInterface::SaveChanges) && d->annotationProxy(capability);
}

bool DocumentPrivate::canAddAnnotationsNatively() const
{
    return savesAnnotationOperation(this, AnnotationProxy::Addition);
}

bool DocumentPrivate::canModifyExternalAnnotations() const
{
    return savesAnnotationOperation(this, AnnotationProxy::Modification);
}

bool DocumentPrivate::canRemoveExternalAnnotations() const
{
    return savesAnnotationOperation(this, AnnotationProxy::Removal);
}

bool DocumentPrivate::isOnPage(const Annotation *annotation)
{
    return annotation->d_ptr->m_page != nullptr;
}

// Applies the inverse of the page's rotation to take coordinates from the turned page back to the
// unturned one. The index must be valid already, as at() does no range handling.
void DocumentPrivate::baseTransformAnnotation(Annotation *annotation, int page) const
{
    annotation->d_ptr->baseTransform(PagePrivate::get(pages.at(page))->rotationMatrix().inverted());
}

// While a save under another name is required, SaveAsNeeded travels with each annotation notice,
// so observers learn of it without having to ask.
void DocumentPrivate::notifyAnnotationChanges(int page)
{
    int flags = DocumentObserver::AnnotationsChanged;
    if (saveAsRequiredForAnnotations)
        flags |= DocumentObserver::SaveAsNeeded;
    for (DocumentObserver *observer : qAsConst(observers))
        observer->notifyPageChanged(page, flags);
}

// Puts the annotation on the page, then informs the back-end's store if there is one, then the
// observers. An annotation that already has a page is refused, so it cannot end up on two pages.
void DocumentPrivate::performAddPageAnnotation(int page, Annotation *annotation)
{
    if (!generator || !annotation || page < 0 || page >= pages.count())
        return;
    Page *perusaPage = pages.at(page);
    if (!perusaPage || annotation->d_ptr->m_page)
        return;
    perusaPage->addAnnotation(annotation);
    if (AnnotationProxy *proxy = annotationProxy(AnnotationProxy::Addition))
        proxy->annotationAdded(annotation, page);
    notifyAnnotationChanges(page);
    // An externally drawn annotation is part of the page image, so the image must be made again to
    // show it.
    if (annotation->flags() & Annotation::ExternallyDrawn)
        refreshPixmaps(page);
    warnLimitedAnnotSupport();
}

// Checks the permission and that the annotation is on this very page before anything changes;
// otherwise neither the store nor the observers hear of it.
void DocumentPrivate::performRemovePageAnnotation(int page, Annotation *annotation)
{
    if (!generator || !annotation || page < 0 || page >= pages.count())
        return;
    // Read ahead of the removal, because they are tested when the annotation has already left the
    // page.
    const int flags = annotation->flags();
    // A page that does not hold the annotation has nothing to give back.
    if (owner->canRemovePageAnnotation(annotation) && annotation->d_ptr->m_page == PagePrivate::get(pages.at(page))) {
        // The store is told while the annotation is still on its page, the reverse of the order
        // used when adding.
        if (AnnotationProxy *proxy = annotationProxy(AnnotationProxy::Removal))
            proxy->annotationRemoved(annotation, page);
        pages.at(page)->removeAnnotation(annotation);
        notifyAnnotationChanges(page);
        if (flags & Annotation::ExternallyDrawn)
            refreshPixmaps(page);
    }
    warnLimitedAnnotSupport();
}

// Reports a change that has already been made to the annotation; nothing in the annotation itself
// is altered here. appearanceChanged decides whether the page image may need refreshing.
void DocumentPrivate::performModifyPageAnnotation(int page, Annotation *annotation, bool appearanceChanged)
{
    if (!generator || !annotation || page < 0 || page >= pages.count())
        return;
    if (AnnotationProxy *proxy = annotationProxy(AnnotationProxy::Modification))
        proxy->annotationModified(annotation, page, appearanceChanged);
    notifyAnnotationChanges(page);
    const int flags = annotation->flags();
    if (appearanceChanged && (flags & Annotation::ExternallyDrawn)) {
        // While the back-end draws a dragged annotation, its first step and
        // the closing one refresh the page images.
        if (flags & Annotation::BeingMoved) {
            // In a drag, the first step finds the flag clear, sets it and refreshes. Later steps
            // return here. The closing call comes without BeingMoved, clears the flag and
            // refreshes once more.
            if (annotationMoveInProgress)
                return;
            annotationMoveInProgress = true;
        } else {
            annotationMoveInProgress = false;
        }
        vDebug(Perusa::DebugArea) << "Refreshing Pixmaps";
        refreshPixmaps(page);
    }
    // A message box in the middle of a move would interrupt it, so the warning waits for a call
    // without BeingMoved.
    if (!(flags & Annotation::BeingMoved))
        warnLimitedAnnotSupport();
}

// The contents are visible on the page for text placed in the page and for lines that show a
// caption. For other annotations the page image stays right, so no new one is asked for.
void DocumentPrivate::performSetAnnotationContents(const QString &newContents, Annotation *annotation, int pageNumber)
{
    bool appearanceChanged = false;
    if (annotation->subType() == Annotation::AText)
        appearanceChanged = static_cast<TextAnnotation *>(annotation)->textType() == TextAnnotation::InPlace;
    else if (annotation->subType() == Annotation::ALine)
        appearanceChanged = static_cast<LineAnnotation *>(annotation)->showCaption();
    annotation->setContents(newContents);
    performModifyPageAnnotation(pageNumber, annotation, appearanceChanged);
}

void DocumentPrivate::warnLimitedAnnotSupport()
{
    if (!showLimitedAnnotSupportWarning)
        return;
    // Cleared before the box is shown, so that an annotation change made while it is open does not
    // bring up a second one.
    showLimitedAnnotSupportWarning = false;
    if (saveAsRequiredForAnnotations) {
        VMessageBox::information(dialogParent.data(),
                                 i18n("Your annotation changes will not be saved automatically. Use File -> Save "
                                      "As...\nor your changes will be lost once the document is closed"),
                                 QString(), QStringLiteral("annotNeedSaveAs"));
    } else if (!canAddAnnotationsNatively()) {
        VMessageBox::information(dialogParent.data(),
                                 i18n("Your annotations are saved internally by Perusa.\nYou can export the "
                                      "annotated document using File -> Export As -> Document Archive"),
                                 QString(), QStringLiteral("annotExportAsArchive"));
    }
}

// ---- page-size texts --------------------------------------------------------

namespace
{

// The tolerance grows with the smaller value: 612 and 612.0000000001 are equal, as they differ by
// 1e-10 and about 6e-10 is allowed. Zero equals nothing but zero.
bool fuzzyEqual(double a, double b)
{
    return std::abs(a - b) <= 1e-12 * std::min(std::abs(a), std::abs(b));
}

// Holds untranslated texts; namePaperSize passes the chosen one through i18nc.
struct PaperName {
    const char *portrait;
    const char *landscape;
};

// In the order of the printing library's page sizes 0 to 29.
const PaperName paperNames[] = {
    {"portrait DIN/ISO A4", "landscape DIN/ISO A4"},
    {"portrait DIN/ISO B5", "landscape DIN/ISO B5"},
    {"portrait letter", "landscape letter"},
    {"portrait legal", "landscape legal"},
    {"portrait executive", "landscape executive"},
    {"portrait DIN/ISO A0", "landscape DIN/ISO A0"},
    {"portrait DIN/ISO A1", "landscape DIN/ISO A1"},
    {"portrait DIN/ISO A2", "landscape DIN/ISO A2"},
    {"portrait DIN/ISO A3", "landscape DIN/ISO A3"},
    {"portrait DIN/ISO A5", "landscape DIN/ISO A5"},
    {"portrait DIN/ISO A6", "landscape DIN/ISO A6"},
    {"portrait DIN/ISO A7", "landscape DIN/ISO A7"},
    {"portrait DIN/ISO A8", "landscape DIN/ISO A8"},
    {"portrait DIN/ISO A9", "landscape DIN/ISO A9"},
    {"portrait DIN/ISO B0", "landscape DIN/ISO B0"},
    {"portrait DIN/ISO B1", "landscape DIN/ISO B1"},
    {"portrait DIN/ISO B10", "landscape DIN/ISO B10"},
    {"portrait DIN/ISO B2", "landscape DIN/ISO B2"},
    {"portrait DIN/ISO B3", "landscape DIN/ISO B3"},
    {"portrait DIN/ISO B4", "landscape DIN/ISO B4"},
    {"portrait DIN/ISO B6", "landscape DIN/ISO B6"},
    {"portrait DIN/ISO B7", "landscape DIN/ISO B7"},
    {"portrait DIN/ISO B8", "landscape DIN/ISO B8"},
    {"portrait DIN/ISO B9", "landscape DIN/ISO B9"},
    {"portrait C5E", "landscape C5E"},
    {"portrait Comm10E", "landscape Comm10E"},
    {"portrait DLE", "landscape DLE"},
    {"portrait folio", "landscape folio"},
    {"tabloid", "ledger"},
    {"tabloid", "ledger"},
};

// Portrait width and height in inches of the printing library's sizes.
const QVector<QSizeF> &paperInches()
{
    static const QVector<QSizeF> inches = [] {
        QVector<QSizeF> sizes;
        // The index must mean the same size here and in paperNames, so this bound and the table
        // have to change together.
        for (int id = 0; id < 30; ++id) {
            const QSizeF size = QPageSize(QPageSize::PageSizeId(id)).size(QPageSize::Inch);
            // Some sizes are defined wider than high. Sorting the sides lets one comparison serve
            // both orientations.
            sizes.append(QSizeF(std::min(size.width(), size.height()), std::max(size.width(), size.height())));
        }
        return sizes;
    }();
    return inches;
}

}

// pagesSizeString and pageSizeString ask this first, because localizedSize would turn an unknown
// unit into a size of 0 x 0.
bool DocumentPrivate::hasUsableSizeUnit() const
{
    if (!generator)
        return false;
    switch (generator->pagesSizeMetric()) {
    case Generator::Points:
        return true;
    case Generator::Pixels:
        // Pixels without a resolution say nothing about the paper.
        return generator->dpi().width() > 0 && generator->dpi().height() > 0;
    default:
        return false;
    }
}

// Describes the document as a whole, so it is empty when the pages differ in size: allPagesSize
// then answers with negative sides.
QString DocumentPrivate::pagesSizeString() const
{
    if (!hasUsableSizeUnit())
        return QString();
    const QSizeF size = owner->allPagesSize();
    if (size.width() < 0 || size.height() < 0)
        return QString();
    return localizedSize(size);
}

// Converts to inches first and names the paper from those. With points, 595 x 842 becomes 8.26 x
// 11.69 inches, shown in metric as "210 x 297 mm" with the name for portrait A4.
QString DocumentPrivate::localizedSize(const QSizeF &size) const
{
    double inchesWidth = 0, inchesHeight = 0;
    switch (generator ? generator->pagesSizeMetric() : Generator::None) {
    case Generator::Points:
        inchesWidth = size.width() / 72.0;
        inchesHeight = size.height() / 72.0;
        break;
    case Generator::Pixels: {
        const QSizeF dpi = generator->dpi();
        // The test protects the division below; without a resolution both sides stay 0.
        if (dpi.width() > 0 && dpi.height() > 0) {
            inchesWidth = size.width() / dpi.width();
            inchesHeight = size.height() / dpi.height();
        }
        break;
    }
    default:
        break;
    }

    if (VGlobal::locale()->measureSystem() == VLocale::Imperial)
        return i18nc("%1 is width, %2 is height, %3 is paper size name", "%1 x %2 in (%3)", inchesWidth, inchesHeight,
                     namePaperSize(inchesWidth, inchesHeight));
    // The millimetres are rounded to whole numbers here and passed as text, while the inches above
    // go to i18nc as plain numbers.
    return i18nc("%1 is width, %2 is height, %3 is paper size name", "%1 x %2 mm (%3)",
                 QString::number(inchesWidth * 25.4, 'f', 0), QString::number(inchesHeight * 25.4, 'f', 0),
                 namePaperSize(inchesWidth, inchesHeight));
}

// Accepts 3 percent either way on both sides and takes the first match in table order. Letter
// paper, 8.5 x 11, passes the short side of A4, whose limit is about 8.52, but fails its long
// side, which starts at about 11.34, so the search goes on to letter.
QString DocumentPrivate::namePaperSize(double inchesWidth, double inchesHeight)
{
    const bool landscape = inchesWidth > inchesHeight;
    const double shortSide = std::min(inchesWidth, inchesHeight);
    const double longSide = std::max(inchesWidth, inchesHeight);
    const QVector<QSizeF> &inches = paperInches();
    for (int i = 0; i < inches.size(); ++i) {
        const QSizeF &paper = inches.at(i);
        if (shortSide > 0.97 * paper.width() && shortSide < 1.03 * paper.width() && longSide > 0.97 * paper.height()
            && longSide < 1.03 * paper.height())
            return i18nc("paper size", landscape ? paperNames[i].landscape : paperNames[i].portrait);
    }
    return landscape ? i18nc("paper size", "unknown landscape paper size")
                     : i18nc("paper size", "unknown portrait paper size");
}

// ---- actions ----------------------------------------------------------------

QString DocumentPrivate::giveAbsolutePath(const QString &fileName) const
{
    // An absolute path comes back as it is, not turned into a URL. A relative one needs the
    // document's URL to start from and gives an empty string without it.
    if (!QDir::isRelativePath(fileName))
        return fileName;
    if (!url.isValid())
        return QString();
    // The name is a path, put into the URL as one: "#", "?" and "%" in it
    // stay part of the file name.
    QUrl target = url.adjusted(QUrl::RemoveFilename);
    target.setPath(target.path() + fileName);
    // Normalizing resolves the dots: for a document in /a/b/, "../c.pdf" leads to /a/c.pdf. Full
    // encoding lets callers parse the string as a URL again without changing the file name.
    return target.adjusted(QUrl::NormalizePathSegments).toString(QUrl::FullyEncoded);
}

// False means that the name could not be resolved. True says that openUrl was emitted, not that
// the file exists or was opened.
bool DocumentPrivate::openRelativeFile(const QString &fileName)
{
    const QString absolute = giveAbsolutePath(fileName);
    if (absolute.isEmpty())
        return false;
    vDebug(Perusa::DebugArea).noquote() << QStringLiteral("openDocument: '") + absolute + QStringLiteral("'");
    emit owner->openUrl(VUrl(absolute));
    return true;
}

void DocumentPrivate::refuseExecution() const
{
    VMessageBox::information(dialogParent.data(),
                             i18n("The document is trying to execute an external application and, for your safety, "
                                  "Perusa does not allow that."));
}

// Names that end in ".pdf" or ".PDF" go to the viewer through openUrl; others go to the
// application for their type. If the name is a program, its parameters are treated as the file to
// open instead, and pass the same executable test before anything is started.
void DocumentPrivate::processExecuteAction(const ExecuteAction *action)
{
    const QString fileName = action->fileName();
    if (fileName.endsWith(QLatin1String(".pdf")) || fileName.endsWith(QLatin1String(".PDF"))) {
        openRelativeFile(fileName);
        return;
    }

    VUrl target(giveAbsolutePath(fileName));
    VMimeType::Ptr type = VMimeType::findByUrl(target);
    if (VRun::isExecutableFile(target, type ? type->name() : QString())) {
        // Never the program itself; at most the file it was to be given.
        if (action->parameters().isEmpty()) {
            refuseExecution();
            return;
        }
        target = VUrl(giveAbsolutePath(action->parameters()));
        type = VMimeType::findByUrl(target);
        if (VRun::isExecutableFile(target, type ? type->name() : QString())) {
            refuseExecution();
            return;
        }
    }

    // The default type stands in when none was found, so that runUrl and the message below have a
    // name to work with.
    const QString typeName = type ? type->name() : VMimeType::defaultMimeType();
    if (!VRun::runUrl(target, typeName, dialogParent.data(), false, false))
        VMessageBox::information(dialogParent.data(),
                                 i18n("No application found for opening file of mimetype %1.", typeName));
}

// Tries the special forms one after the other, mail links, source references and neighbouring PDF
// files, and treats what is left as an ordinary URL. Each special form returns once it has been
// dealt with.
void DocumentPrivate::processBrowseAction(const BrowseAction *action)
{
    const QString link = action->url();
    if (link.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) {
        VToolInvocation::invokeMailer(QUrl(link));
        return;
    }
    // A typesetting tool's link back to a line of the source.
    QString sourceFile;
    int row = 0;
    int column = 0;
    if (extractLilyPondSourceReference(link, &sourceFile, &row, &column)) {
        const SourceReference reference(sourceFile, row, column);
        owner->processSourceReference(&reference);
        return;
    }
    // "http:" and a name ending in ".pdf": a document next to this one.
    if (link.startsWith(QLatin1String("http:")) && !link.contains(QLatin1String("http://"))
        && link.endsWith(QLatin1String(".pdf"))) {
        // Cuts off the five characters of "http:", so "http:other.pdf" becomes the relative name
        // "other.pdf".
        openRelativeFile(link.mid(5));
        return;
    }

    VUrl target(link);
    // Relative links are resolved against the document's folder; a link with a scheme of its own
    // passes through resolved() unchanged.
    if (url.isValid())
        target = VUrl(url.adjusted(QUrl::RemoveFilename).resolved(QUrl(link)));
    // A link opens files with their application; a program, a script or a
    // desktop entry is refused as an execute action's would be.
    const VMimeType::Ptr type = target.isLocalFile() ? VMimeType::findByUrl(target) : VMimeType::Ptr();
    const QString typeName = type ? type->name() : QString();
    if (VRun::isExecutableFile(target, typeName)) {
        refuseExecution();
        return;
    }
    VRun::runUrl(target, typeName, dialogParent.data(), false, false);
}

// ---- viewport ---------------------------------------------------------------

DocumentViewport DocumentPrivate::nextDocumentViewport() const
{
    DocumentViewport viewport = pendingViewport;
    if (!pendingDestination.isEmpty() && generator) {
        const DocumentViewport named(
            generator->metaData(QStringLiteral("NamedViewport"), pendingDestination).toString());
        // A destination name that the back-end can resolve wins over the stored viewport. An
        // unknown name falls back to that viewport, which may itself be invalid, so the caller has
        // to check the result.
        if (named.isValid())
            viewport = named;
    }
    return viewport;
}

// Two opposite corners are enough because both rectangles are parallel to the axes. Each visible
// rectangle is tried alone, so an area covered only by two of them together does not count as
// visible.
bool DocumentPrivate::isNormalizedRectangleFullyVisible(const NormalizedRect &rectOfInterest, int rectPage)
{
    for (const VisiblePageRect *visible : qAsConst(visibleRects)) {
        if (visible->pageNumber == rectPage && visible->rect.contains(rectOfInterest.left, rectOfInterest.top)
            && visible->rect.contains(rectOfInterest.right, rectOfInterest.bottom))
            return true;
    }
    return false;
}

// ---- Document ---------------------------------------------------------------

Document::Document(QWidget *widget)
    : QObject(nullptr)
    , d(new DocumentPrivate(this))
{
    d->dialogParent = widget;
    d->bookmarkManager = new BookmarkManager(d);
    // This starting entry gives the cursor something to point at. While its page is negative,
    // setViewport overwrites it instead of adding to the history.
    d->viewportHistory.append(DocumentViewport());
    d->historyCursor = d->viewportHistory.begin();
    d->undoStack = new QUndoStack(this);

    if (SettingsCore::exists())
        connect(SettingsCore::self(), &VConfigSkeleton::configChanged, this, [this] { d->_o_configChanged(); });
    connect(d->undoStack, &QUndoStack::canUndoChanged, this, &Document::canUndoChanged);
    connect(d->undoStack, &QUndoStack::canRedoChanged, this, &Document::canRedoChanged);

    // Needed for passing FontInfo through queued connections, which the font scan uses as it runs
    // in a thread of its own.
    qRegisterMetaType<Perusa::FontInfo>("Perusa::FontInfo");
}

// The order counts: the document is closed first, stopped font scans are waited for while their
// back-end is still loaded, the views are released, and the back-ends are unloaded before the
// private part goes.
Document::~Document()
{
    closeDocument();
    d->joinStoppedFontScans();
    // Steps still queued die with the document.
    while (d->searchCursors > 0)
        d->restoreSearchCursor();

    // A view can outlive the document, so its back pointer is cleared and not left dangling.
    for (View *view : qAsConst(d->views))
        view->d_ptr->document = nullptr;
    d->views.clear();

    delete d->bookmarkManager;

    d->walletGenerator = nullptr;
    for (auto it = d->loadedBackends.constBegin(); it != d->loadedBackends.constEnd(); ++it)
        d->unloadGenerator(it.value());
    d->loadedBackends.clear();

    delete d;
}

// An observer that joins while pages are loaded is brought up to date with the setup and viewport
// notices it missed. A second registration is refused, since it would double the notices.
void Document::addObserver(DocumentObserver *observer)
{
    if (!observer || d->observers.contains(observer))
        return;
    d->observers.append(observer);
    if (!d->pages.isEmpty()) {
        observer->notifySetup(d->pages, DocumentObserver::NewDocument);
        observer->notifyViewportChanged(false);
    }
}

// Removes what is kept for this observer, its pixmaps on the pages and the records of them, before
// the pointer leaves the list. An observer has to call this before it is destroyed, or later
// notices would reach a dead object.
void Document::removeObserver(DocumentObserver *observer)
{
    if (!d->observers.contains(observer))
        return;
    for (Page *page : qAsConst(d->pages))
        page->deletePixmap(observer);
    for (auto it = d->heldPixmaps.begin(); it != d->heldPixmaps.end();) {
        AllocatedPixmap *held = *it;
        if (held->observer == observer) {
            // The total has to stay the sum of the remaining records, so it is lowered with each
            // one that goes.
            d->heldPixmapsMemory -= held->memory;
            // erase already returns the following element, so the iterator is not advanced in this
            // branch.
            it = d->heldPixmaps.erase(it);
            delete held;
        } else {
            ++it;
        }
    }
    d->observers.removeAll(observer);
}

// Rereads the settings of the current back-end alone, while slotGeneratorConfigChanged goes
// through the loaded ones.
void Document::reparseConfig()
{
    if (d->generator) {
        GeneratorInfo &info = d->loadedBackends[d->backendServiceName];
        ConfigInterface *config = d->generatorConfig(info);
        if (config && config->reparseConfig())
            d->clearAllPixmaps();
    }
    if (SettingsCore::memoryLevel() == SettingsCore::EnumMemoryLevel::Low && !d->heldPixmaps.isEmpty()
        && !d->pages.isEmpty())
        d->cleanupPixmapMemory();
}

bool Document::isOpened() const
{
    return d->generator;
}

VUrl Document::currentDocument() const
{
    return d->url;
}

uint Document::pages() const
{
    return uint(d->pages.count());
}

// Null for a number outside the document, so callers may pass an unchecked number but must test
// the result.
const Page *Document::page(int number) const
{
    if (number < 0 || number >= d->pages.count())
        return nullptr;
    return d->pages.at(number);
}

VXMLGUIClient *Document::guiClient()
{
    if (!d->generator)
        return nullptr;
    GuiInterface *gui = qobject_cast<GuiInterface *>(d->generator);
    return gui ? gui->guiClient() : nullptr;
}

// The reference leads into the history, where setViewport may overwrite or remove the entry. Copy
// the value to remember a position.
const DocumentViewport &Document::viewport() const
{
    return *d->historyCursor;
}

int Document::currentPage() const
{
    return d->historyCursor->pageNumber;
}

// Moves to a viewport and records it. A move within the same page overwrites the current entry, so
// scrolling does not fill the history; a move to another page drops the forward entries and
// appends. With pages 0, 4 and 9 stored and the cursor on 4, going to 7 leaves 0, 4, 7.
void Document::setViewport(const DocumentViewport &viewport, DocumentObserver *excludeObserver, bool smoothMove)
{
    if (viewport.pageNumber < 0) {
        vDebug(Perusa::DebugArea) << "invalid viewport:" << viewport.toString();
        return;
    }
    if (viewport.pageNumber >= d->pages.count())
        return;

    const int oldPage = d->historyCursor->pageNumber;
    if (viewport.pageNumber == oldPage || oldPage < 0) {
        *d->historyCursor = viewport;
    } else {
        auto after = d->historyCursor;
        ++after;
        d->viewportHistory.erase(after, d->viewportHistory.end());
        // After the cut the cursor stands on the last entry, so with the list at its limit the
        // first entry is a different one and can be removed without harm to the cursor.
        if (d->viewportHistory.count() >= maxHistory)
            d->viewportHistory.removeFirst();
        d->viewportHistory.append(viewport);
        d->historyCursor = --d->viewportHistory.end();
    }

    const int newPage = d->historyCursor->pageNumber;
    for (DocumentObserver *observer : qAsConst(d->observers)) {
        // The excluded observer is spared the viewport notice alone; a change of page reaches it
        // as well.
        if (observer != excludeObserver)
            observer->notifyViewportChanged(smoothMove);
        if (oldPage != newPage)
            observer->notifyCurrentPageChanged(oldPage, newPage);
    }
}

// Brings the page into range: 12 in a document of 10 pages becomes 9. Without pages, setViewport
// refuses the result.
void Document::setViewportPage(int page, DocumentObserver *excludeObserver, bool smoothMove)
{
    if (page < 0)
        page = 0;
    else if (page >= d->pages.count())
        page = d->pages.count() - 1;
    setViewport(DocumentViewport(page), excludeObserver, smoothMove);
}

// Moves the cursor and keeps the entries, so that setNextViewport can return to them. The
// observers hear of the viewport first, and of the page only if it differs.
void Document::setPrevViewport()
{
    if (d->historyCursor == d->viewportHistory.begin())
        return;
    const int oldPage = d->historyCursor->pageNumber;
    --d->historyCursor;
    const int newPage = d->historyCursor->pageNumber;
    for (DocumentObserver *observer : qAsConst(d->observers))
        observer->notifyViewportChanged(true);
    if (oldPage != newPage) {
        for (DocumentObserver *observer : qAsConst(d->observers))
            observer->notifyCurrentPageChanged(oldPage, newPage);
    }
}

void Document::setNextViewport()
{
    auto next = d->historyCursor;
    // The cursor must not reach end(), where it could not be dereferenced, so the step is tried on
    // a copy first.
    ++next;
    if (next == d->viewportHistory.end())
        return;
    const int oldPage = d->historyCursor->pageNumber;
    d->historyCursor = next;
    const int newPage = d->historyCursor->pageNumber;
    for (DocumentObserver *observer : qAsConst(d->observers))
        observer->notifyViewportChanged(true);
    if (oldPage != newPage) {
        for (DocumentObserver *observer : qAsConst(d->observers))
            observer->notifyCurrentPageChanged(oldPage, newPage);
    }
}

bool Document::historyAtBegin() const
{
    return d->historyCursor == d->viewportHistory.begin();
}

bool Document::historyAtEnd() const
{
    // Stepping back from end() needs at least one entry, which the constructor puts in and
    // loadDocumentInfo preserves.
    return d->historyCursor == --d->viewportHistory.end();
}

// No zoom is stored here; the factor is just passed on to the other observers.
void Document::setZoom(int factor, DocumentObserver *excludeObserver)
{
    for (DocumentObserver *observer : qAsConst(d->observers)) {
        if (observer != excludeObserver)
            observer->notifyZoom(factor);
    }
}

// Kept aside until nextDocumentViewport reads it, so a target can be set before its document is
// open.
void Document::setNextDocumentViewport(const DocumentViewport &viewport)
{
    d->pendingViewport = viewport;
}

void Document::setNextDocumentDestination(const QString &namedDestination)
{
    d->pendingDestination = namedDestination;
}

const QVector<VisiblePageRect *> &Document::visiblePageRects() const
{
    return d->visibleRects;
}

// Takes over the rectangles. Those of the former vector that are missing from the new one are
// deleted here, so nobody may hold on to them.
void Document::setVisiblePageRects(const QVector<VisiblePageRect *> &visiblePageRects,
                                   DocumentObserver *excludeObserver)
{
    // The same vector handed again keeps its rectangles.
    for (VisiblePageRect *rect : qAsConst(d->visibleRects)) {
        if (!visiblePageRects.contains(rect))
            delete rect;
    }
    d->visibleRects = visiblePageRects;
    for (DocumentObserver *observer : qAsConst(d->observers)) {
        if (observer != excludeObserver)
            observer->notifyVisibleRectsChanged();
    }
}

// Collects the types from the services of the viewer's own part and leaves out the entry that
// names the part's service type. A non-empty answer is cached; an empty one is asked for again at
// the next call.
QStringList Document::supportedMimeTypes() const
{
    if (!d->supportedMimeTypesCache.isEmpty())
        return d->supportedMimeTypesCache;
    const QString readOnlyPart = QStringLiteral("Plexa/ReadOnlyPart");
    const VService::List offers = VServiceTypeTrader::self()->query(readOnlyPart,
                                                                    QStringLiteral("(Library == 'perusapart')"));
    QStringList result;
    for (const VService::Ptr &offer : offers) {
        for (const QString &type : offer->serviceTypes()) {
            if (type != readOnlyPart)
                result.append(type);
        }
    }
    d->supportedMimeTypesCache = result;
    return result;
}

int Document::configurableGenerators() const
{
    return DocumentPrivate::validOffers(VServiceTypeTrader::self()->query(generatorServiceType, settingsConstraint))
        .count();
}

void Document::fillConfigDialog(VConfigDialog *dialog)
{
    if (!dialog)
        return;
    // The configurable back-ends are loaded first, because the loop below can reach the settings
    // interface of loaded ones alone.
    d->loadServiceList(
        DocumentPrivate::validOffers(VServiceTypeTrader::self()->query(generatorServiceType, settingsConstraint)));
    bool pagesAdded = false;
    for (auto it = d->loadedBackends.begin(); it != d->loadedBackends.end(); ++it) {
        ConfigInterface *config = d->generatorConfig(it.value());
        if (!config)
            continue;
        config->addPages(dialog);
        pagesAdded = true;
        if (!it->catalog.isEmpty())
            VGlobal::locale()->insertCatalog(it->catalog);
    }
    // Each call adds another connection, so a given dialog should be filled once.
    if (pagesAdded)
        connect(dialog, &VConfigDialog::settingsChanged, this,
                [this](const QString &name) { d->slotGeneratorConfigChanged(name); });
}

const VComponentData *Document::componentData() const
{
    if (!d->generator)
        return nullptr;
    // constFind does not insert, whereas operator[] would add an empty entry for a missing name.
    auto it = d->loadedBackends.constFind(d->backendServiceName);
    if (it == d->loadedBackends.constEnd())
        return nullptr;
    // The result points into this table entry and is valid no longer than the entry itself. Data
    // without a program name is reported as null.
    const VComponentData &data = it->componentInfo;
    if (data.isValid() && data.aboutData() && data.aboutData()->programName().isEmpty())
        return nullptr;
    return &data;
}

// Put together on the first call and kept in documentInfoCache. Later calls return the same
// object, so the caller must not delete it.
const DocumentInfo *Document::documentInfo() const
{
    if (d->documentInfoCache)
        return d->documentInfoCache;
    if (!d->generator)
        return nullptr;

    auto *info = new DocumentInfo();
    if (const DocumentInfo *generated = d->generator->generateDocumentInfo()) {
        const QDomElement root = generated->documentElement();
        // A DOM node belongs to the document that made it, so each is imported as a deep copy.
        // Appending it directly would take it away from the back-end's own information.
        for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling())
            info->documentElement().appendChild(info->importNode(node, true));
    }

    info->set(DocumentInfo::FilePath, currentDocument().toDisplayString(QUrl::PreferLocalFile));
    // A size of -1 is taken as unknown and left out.
    if (d->fileSize != -1)
        info->set(DocumentInfo::DocumentSize, VGlobal::locale()->formatByteSize(d->fileSize));
    const QString pagesSize = d->pagesSizeString();
    if (!pagesSize.isEmpty())
        info->set(DocumentInfo::PagesSize, pagesSize);
    // A page count given by the back-end is kept; the number of loaded pages fills the gap
    // otherwise.
    if (info->get(QStringLiteral("pages")).isEmpty())
        info->set(QStringLiteral("pages"), QString::number(pages()), DocumentInfo::getKeyTitle(DocumentInfo::Pages));

    d->documentInfoCache = info;
    return info;
}

const DocumentSynopsis *Document::documentSynopsis() const
{
    return d->generator ? d->generator->generateDocumentSynopsis() : nullptr;
}

const QList<EmbeddedFile *> *Document::embeddedFiles() const
{
    return d->generator ? d->generator->embeddedFiles() : nullptr;
}

QVariant Document::metaData(const QString &key, const QVariant &option) const
{
    return d->generator ? d->generator->metaData(key, option) : QVariant();
}

bool Document::canProvideFontInformation() const
{
    return d->generator && d->generator->hasFeature(Generator::ListsFonts);
}

bool Document::supportsPageSizes() const
{
    return d->generator && d->generator->hasFeature(Generator::ChangesPageSize);
}

bool Document::supportsTiles() const
{
    return d->generator && d->generator->hasFeature(Generator::RendersTiles);
}

PageSize::List Document::pageSizes() const
{
    if (!d->generator)
        return PageSize::List();
    if (d->pageSizesCache.isEmpty())
        d->pageSizesCache = d->generator->pageSizes();
    return d->pageSizesCache;
}

// Blocks until the stopped scans have ended. The entries are QPointers, so a thread object that
// has been deleted meanwhile reads as null and is skipped.
void DocumentPrivate::joinStoppedFontScans()
{
    for (const QPointer<FontExtractionThread> &thread : qAsConst(stoppedFontScans)) {
        if (thread)
            thread->wait();
    }
    stoppedFontScans.clear();
}

// The font is collected as well as passed on, so that a later startFontReading can answer without
// scanning again.
void DocumentPrivate::fontReadingGotFont(const FontInfo &font)
{
    knownFonts.append(font);
    emit owner->gotFont(font);
}

void DocumentPrivate::fontReadingProgress(int page)
{
    emit owner->fontReadingProgress(page);
    // Pages are counted from 0, so in a document of 10 pages the report for page 9 ends the scan.
    // From then on the collected list is complete.
    if (page >= pages.count() - 1) {
        emit owner->fontReadingEnded();
        fontScanThread = nullptr;
        fontListComplete = true;
    }
}

// Does nothing while a scan is running. A finished scan is not repeated: the collected fonts are
// sent again through the same signals.
void Document::startFontReading()
{
    if (!d->generator || !d->generator->hasFeature(Generator::ListsFonts) || d->fontScanThread)
        return;

    if (d->fontListComplete) {
        const uint pageCount = pages();
        for (int i = 0; i < d->knownFonts.count(); ++i) {
            emit gotFont(d->knownFonts.at(i));
            emit fontReadingProgress(pageCount ? int(uint(i) / pageCount) : 0);
        }
        emit fontReadingEnded();
        return;
    }

    // A stopped scan may still be inside the back-end.
    d->joinStoppedFontScans();
    auto *thread = new FontExtractionThread(d->generator, d->pages.count());
    d->fontScanThread = thread;
    // With this as the context object, signals sent from the scan thread are handled in the
    // document's own thread, so the font list needs no lock.
    connect(thread, &FontExtractionThread::gotFont, this,
            [this](const Perusa::FontInfo &font) { d->fontReadingGotFont(font); });
    connect(thread, &FontExtractionThread::progress, this, [this](int page) { d->fontReadingProgress(page); });
    thread->startExtraction(true);
}

// Disconnects the scan and asks it to stop without waiting for it. The thread is remembered for
// joinStoppedFontScans, which waits before the next scan starts. The partial list is thrown away,
// as that scan begins at the first page again.
void Document::stopFontReading()
{
    if (!d->fontScanThread)
        return;
    disconnect(d->fontScanThread, nullptr, this, nullptr);
    d->fontScanThread->stopExtraction();
    d->stoppedFontScans.append(d->fontScanThread);
    d->fontScanThread = nullptr;
    d->knownFonts.clear();
}

// The back-end writes through a pointer to the local array, so the call must be direct and
// finished before the return. A back-end without this method leaves the result empty.
QByteArray Document::fontData(const FontInfo &font) const
{
    QByteArray result;
    if (d->generator)
        QMetaObject::invokeMethod(d->generator, "requestFontData", Qt::DirectConnection, Q_ARG(Perusa::FontInfo, font),
                                  Q_ARG(QByteArray *, &result));
    return result;
}

bool Document::canExportToText() const
{
    if (!d->generator)
        return false;
    // The formats have to be cached before textExportFormat is read; until then a null format says
    // nothing about the back-end.
    d->cacheExportFormats();
    return !d->textExportFormat.isNull();
}

bool Document::exportToText(const QString &fileName) const
{
    if (!d->generator)
        return false;
    d->cacheExportFormats();
    if (d->textExportFormat.isNull())
        return false;
    return d->generator->exportTo(fileName, d->textExportFormat);
}

ExportFormat::List Document::exportFormats() const
{
    if (!d->generator)
        return ExportFormat::List();
    d->cacheExportFormats();
    return d->otherExportFormats;
}

bool Document::exportTo(const QString &fileName, const ExportFormat &format) const
{
    return d->generator ? d->generator->exportTo(fileName, format) : false;
}

// Answers 1 for native printing, 2 for printing by PostScript and 0 for none. Native printing is
// tested first, so it wins if the back-end has both.
int Document::printingSupport() const
{
    if (!d->generator)
        return 0;
    if (d->generator->hasFeature(Generator::PrintsNatively))
        return 1;
    if (d->generator->hasFeature(Generator::PrintsPostScript))
        return 2;
    return 0;
}

bool Document::supportsPrintToFile() const
{
    return d->generator && d->generator->hasFeature(Generator::PrintsToFile);
}

bool Document::canConfigurePrinter() const
{
    return d->generator && qobject_cast<PrintInterface *>(d->generator);
}

bool Document::print(QPrinter &printer)
{
    return d->generator ? d->generator->print(printer) : false;
}

QString Document::printError() const
{
    Generator::PrintError code = Generator::UnknownPrintError;
    if (d->generator) {
        Generator::PrintError answer = Generator::UnknownPrintError;
        // The method is looked up by name, and its answer is used only if the call succeeded.
        // Otherwise the code stays UnknownPrintError, which gives an empty text below.
        if (QMetaObject::invokeMethod(d->generator, "printError", Qt::DirectConnection,
                                      Q_RETURN_ARG(Perusa::Generator::PrintError, answer)))
            code = answer;
    }
    switch (code) {
    case Generator::TemporaryFileOpenPrintError:
        return i18n("Could not open a temporary file");
    case Generator::FileConversionPrintError:
        return i18n("Print conversion failed");
    case Generator::PrintingProcessCrashPrintError:
        return i18n("Printing process crashed");
    case Generator::PrintingProcessStartPrintError:
        return i18n("Printing process could not start");
    case Generator::PrintToFilePrintError:
        return i18n("Printing to file failed");
    case Generator::InvalidPrinterStatePrintError:
        return i18n("Printer was in invalid state");
    case Generator::UnableToFindFilePrintError:
        return i18n("Unable to find file to print");
    case Generator::NoFileToPrintError:
        return i18n("There was no file to print");
    case Generator::NoBinaryToPrintError:
        return i18n("Could not find a suitable binary for printing. Make sure CUPS lpr binary is available");
    case Generator::InvalidPageSizePrintError:
        return i18n("The page print size is invalid");
    case Generator::PrintingProcessFailedPrintError:
        return i18n("Printing process failed");
    default:
        return QString();
    }
}

QWidget *Document::printConfigurationWidget() const
{
    PrintInterface *iface = d->generator ? qobject_cast<PrintInterface *>(d->generator) : nullptr;
    return iface ? iface->printConfigurationWidget() : nullptr;
}

bool Document::canSaveChanges() const
{
    if (!d->generator)
        return false;
    SaveInterface *save = d->generatorSave(d->loadedBackends[d->backendServiceName]);
    return save && save->supportsOption(SaveInterface::SaveChanges);
}

// Forms need the general ability to save changes. Annotations need a store that accepts new ones
// as well.
bool Document::canSaveChanges(SaveCapability capability) const
{
    switch (capability) {
    case SaveFormsCapability:
        return canSaveChanges();
    case SaveAnnotationsCapability: {
        auto *save = d->generator ? qobject_cast<SaveInterface *>(d->generator) : nullptr;
        if (!save || !save->supportsOption(SaveInterface::SaveChanges))
            return false;
        const AnnotationProxy *proxy = save->annotationProxy();
        return proxy && proxy->canHandle(AnnotationProxy::Addition);
    }
    }
    return false;
}

bool Document::saveChanges(const QString &fileName)
{
    QString errorText;
    return saveChanges(fileName, &errorText);
}

// A refusal ahead of the back-end's own save leaves errorText untouched, so callers have to cope
// with false and an empty text.
bool Document::saveChanges(const QString &fileName, QString *errorText)
{
    if (!d->generator || fileName.isEmpty())
        return false;
    SaveInterface *save = d->generatorSave(d->loadedBackends[d->backendServiceName]);
    if (!save || !save->supportsOption(SaveInterface::SaveChanges))
        return false;
    return save->save(fileName, SaveInterface::SaveChanges, errorText);
}

void Document::walletDataForFile(const QString &fileName, QString *walletName, QString *walletFolder,
                                 QString *walletKey) const
{
    // The current back-end comes first, and walletGenerator stands in while there is none. With
    // neither, the output strings stay as they were.
    if (Generator *backend = d->generator ? d->generator : d->walletGenerator)
        backend->walletDataForFile(fileName, walletName, walletFolder, walletKey);
}

// The caller gives rect away in either case: a refused page deletes it here, an accepted one hands
// it to the page. A null rect removes the selection.
void Document::setPageTextSelection(int page, RegularAreaRect *rect, const QColor &color)
{
    if (!d->generator || page < 0 || page >= d->pages.count()) {
        delete rect;
        return;
    }
    PagePrivate *pagePrivate = PagePrivate::get(d->pages[page]);
    if (rect)
        pagePrivate->setTextSelections(rect, color);
    else
        pagePrivate->deleteTextSelections();
    for (DocumentObserver *observer : qAsConst(d->observers))
        observer->notifyPageChanged(page, DocumentObserver::TextSelectionChanged);
}

void Document::registerView(View *view)
{
    if (!view)
        return;
    Document *current = view->d_ptr->document;
    if (current == this)
        return;
    // The old document has to let go before the new pointer is set, because unregisterView ignores
    // a view that does not name it as its document and clears the pointer when it does.
    if (current)
        current->unregisterView(view);
    d->views.insert(view);
    view->d_ptr->document = this;
}

void Document::unregisterView(View *view)
{
    if (!view || view->d_ptr->document != this)
        return;
    view->d_ptr->document = nullptr;
    d->views.remove(view);
}

BookmarkManager *Document::bookmarkManager() const
{
    return d->bookmarkManager;
}

// The result counts pages from 1, while the bookmark manager counts them from 0.
QList<int> Document::bookmarkedPageList() const
{
    QList<int> list;
    for (int i = 0; i < d->pages.count(); ++i) {
        if (d->bookmarkManager->isBookmarked(i))
            list.append(i + 1);
    }
    return list;
}

// Joins neighbouring pages into runs, counted from 1. In a document of five pages with indexes 0,
// 1, 2 and 4 marked, the result is "1-3,5".
QString Document::bookmarkedPageRange() const
{
    QString range;
    int runStart = -1;
    const int count = d->pages.count();
    // The loop takes one step beyond the last page. That step counts as unmarked and closes a run
    // that reaches the end of the document.
    for (int i = 0; i <= count; ++i) {
        const bool marked = i < count && d->bookmarkManager->isBookmarked(i);
        if (marked && runStart < 0) {
            runStart = i;
        } else if (!marked && runStart >= 0) {
            if (!range.isEmpty())
                range += QLatin1Char(',');
            // i is the first index after the run, which equals the number of the run's last page
            // when counted from 1.
            if (runStart == i - 1)
                range += QString::number(i);
            else
                range += QStringLiteral("%1-%2").arg(runStart + 1).arg(i);
            runStart = -1;
        }
    }
    return range;
}

// Dispatches on the action type, by which the static casts below are chosen. Simple requests leave
// as signals, while files, links and scripts are handled by their own helpers.
void Document::processAction(const Action *action)
{
    if (!action)
        return;

    switch (action->actionType()) {
    case Action::KindGoto: {
        const auto *go = static_cast<const GotoAction *>(action);
        // Stored before openRelativeFile is called, because a receiver of openUrl may open the
        // other file at once and need the destination then.
        d->pendingViewport = go->destViewport();
        d->pendingDestination = go->destinationName();
        if (go->isExternal() && !d->openRelativeFile(go->fileName())) {
            vWarning(Perusa::DebugArea).noquote()
                << QStringLiteral("Action: Error opening '") + go->fileName() + QStringLiteral("'.");
            return;
        }
        // Nothing to go to: a broken link, or the other file's open has
        // taken the destination already.
        const DocumentViewport next = d->nextDocumentViewport();
        if (next.pageNumber < 0)
            return;
        setViewport(next, nullptr, true);
        // Cleared after use, or the next document to be opened would start at this target.
        d->pendingViewport = DocumentViewport();
        d->pendingDestination.clear();
        break;
    }
    case Action::KindDocument: {
        const int current = d->historyCursor->pageNumber;
        const int count = d->pages.count();
        switch (static_cast<const DocumentAction *>(action)->documentActionType()) {
        case DocumentAction::DocFirstPage:
            setViewportPage(0);
            break;
        case DocumentAction::DocPreviousPage:
            // At the first page nothing happens. Without this test, setViewportPage would clamp
            // the number and still send the observers a viewport notice.
            if (current > 0)
                setViewportPage(current - 1);
            break;
        case DocumentAction::DocNextPage:
            if (current < count - 1)
                setViewportPage(current + 1);
            break;
        case DocumentAction::DocLastPage:
            setViewportPage(count > 0 ? count - 1 : 0);
            break;
        case DocumentAction::DocBack:
            setPrevViewport();
            break;
        case DocumentAction::DocForward:
            setNextViewport();
            break;
        case DocumentAction::DocQuit:
            emit quit();
            break;
        case DocumentAction::DocStartPresentation:
            emit linkPresentation();
            break;
        case DocumentAction::DocEndPresentation:
            emit linkEndPresentation();
            break;
        case DocumentAction::DocFind:
            emit linkFind();
            break;
        case DocumentAction::DocGoToPage:
            emit linkGoToPage();
            break;
        case DocumentAction::DocClose:
            emit close();
            break;
        }
        break;
    }
    case Action::KindMovie:
        emit processMovieAction(static_cast<const MovieAction *>(action));
        break;
    case Action::KindScript: {
        const auto *script = static_cast<const ScriptAction *>(action);
        // Made when a script is first needed and then shared by script and rendition actions.
        if (!d->scripter)
            d->scripter = new Scripter(d);
        d->scripter->execute(script->scriptType(), script->script());
        break;
    }
    case Action::KindRendition: {
        const auto *rendition = static_cast<const RenditionAction *>(action);
        // A rendition with a script is left to that script; one without is passed on by the
        // signal.
        if (rendition->script().isEmpty()) {
            emit processRenditionAction(rendition);
        } else {
            if (!d->scripter)
                d->scripter = new Scripter(d);
            d->scripter->execute(rendition->scriptType(), rendition->script());
        }
        break;
    }
    case Action::KindExecute:
        d->processExecuteAction(static_cast<const ExecuteAction *>(action));
        break;
    case Action::KindBrowse:
        d->processBrowseAction(static_cast<const BrowseAction *>(action));
        break;
    case Action::KindSound: {
        const auto *sound = static_cast<const SoundAction *>(action);
        AudioPlayer::instance()->playSound(sound->sound(), sound);
        break;
    }
    }
}

namespace
{

// The command of each external editor but the user's own (0).
const QHash<int, QString> &editorCommands()
{
    // processSourceReference replaces %l, %c and %f with line, column and path, and appends %f to
    // a command that lacks it. Quotes in a command serve the splitting and do not reach the
    // editor.
    static const QHash<int, QString> commands{
        {SettingsCore::EnumExternalEditor::Zazod, QStringLiteral("zazod --use --line %l --column %c")},
        {SettingsCore::EnumExternalEditor::Scriba, QStringLiteral("scriba --line %l")},
        {SettingsCore::EnumExternalEditor::Scite, QStringLiteral("scite %f \"-goto:%l,%c\"")},
        {SettingsCore::EnumExternalEditor::Emacsclient, QStringLiteral("emacsclient -a emacs --no-wait +%l %f")},
        {SettingsCore::EnumExternalEditor::Lyxclient, QStringLiteral("lyxclient -g %f %l")},
    };
    return commands;
}

}

// Opens a place in a source file. The reference must lead to an existing local file; it is offered
// through sourceReferenceActivated first, and the external editor is started if no receiver claims
// it.
void Document::processSourceReference(const SourceReference *reference)
{
    if (!reference)
        return;

    const VUrl target(d->giveAbsolutePath(reference->fileName()));
    if (!target.isLocalFile()) {
        vDebug(Perusa::DebugArea) << target.toString() << "is not a local file.";
        return;
    }
    const QString path = target.toLocalFile();
    if (!QFile::exists(path)) {
        vDebug(Perusa::DebugArea) << "No such file:" << path;
        return;
    }

    bool handled = false;
    // handled is read right after the emit, so a receiver that wants to claim the reference has to
    // be connected directly.
    emit sourceReferenceActivated(path, reference->row(), reference->column(), &handled);
    if (handled)
        return;

    // An editor without an entry in the table, the user's own among them, falls back to the
    // configured command. An empty command ends the matter quietly.
    QString command = editorCommands().value(SettingsCore::externalEditor(), SettingsCore::externalEditorCommand());
    if (command.isEmpty())
        return;
    // So "scriba --line %l" becomes "scriba --line %l %f" and the path arrives as its last word.
    if (!command.contains(QLatin1String("%f")))
        command += QLatin1String(" %f");

    // The command is split into its words by the shell's rules first, so
    // that quotes group words as a shell user expects ('%f' and "%f" alike),
    // and the values then go into their words as they are: the path reaches
    // the editor as one word. No shell runs the command.
    VShell::Errors splitError = VShell::NoError;
    QStringList args = VShell::splitArgs(command, VShell::NoOptions, &splitError);
    if (splitError != VShell::NoError) {
        emit error(i18n("The external editor command %1 leaves a quote open; no editor was started.", command), -1);
        return;
    }
    // first() below needs a non-empty list.
    if (args.isEmpty())
        return;
    VMacroExpander expander(QLatin1Char('%'));
    expander.setMacro(QLatin1Char('f'), path);
    expander.setMacro(QLatin1Char('c'), QString::number(reference->column()));
    expander.setMacro(QLatin1Char('l'), QString::number(reference->row()));
    for (QString &word : args)
        expander.expandMacros(word);
    // The start is detached, so only a program that cannot be started at
    // all (not found, not executable) is known here; the user set the
    // command and is told.
    if (!VToolInvocation::startDetached(args.first(), args.mid(1)))
        emit error(i18n("The external editor %1 could not be started.", args.first()), -1);
}

// The method is looked up by name, so a back-end without it simply gives null. The type text in
// the return argument has to agree with the method's declared return type for the call to succeed.
const SourceReference *Document::dynamicSourceReference(int pageNr, double absX, double absY)
{
    if (!d->generator)
        return nullptr;
    const SourceReference *reference = nullptr;
    const bool invoked = QMetaObject::invokeMethod(
        d->generator, "dynamicSourceReference", Qt::DirectConnection,
        QReturnArgument<const Perusa::SourceReference *>("const Perusa::SourceReference*", reference),
        Q_ARG(int, pageNr), Q_ARG(double, absX), Q_ARG(double, absY));
    return invoked ? reference : nullptr;
}

void Document::requestTextPage(uint pageNumber)
{
    // The number is unsigned, so one upper bound covers the range; the cast to int below relies on
    // it.
    if (!d->generator || pageNumber >= uint(d->pages.count()))
        return;
    d->generator->generateTextPage(d->pages.at(int(pageNumber)));
}

// Gives the common size, or -1 x -1 without pages or as soon as one page differs from the first.
// fuzzyEqual absorbs tiny rounding differences.
QSizeF Document::allPagesSize() const
{
    if (d->pages.isEmpty())
        return QSizeF(-1, -1);
    const double width = d->pages.first()->width();
    const double height = d->pages.first()->height();
    for (const Page *page : qAsConst(d->pages)) {
        if (!fuzzyEqual(page->width(), width) || !fuzzyEqual(page->height(), height))
            return QSizeF(-1, -1);
    }
    return QSizeF(width, height);
}

// Describes a single page, so it also works for documents whose pages differ in size, where
// pagesSizeString is empty.
QString Document::pageSizeString(int page) const
{
    if (!d->hasUsableSizeUnit() || page < 0 || page >= d->pages.count())
        return QString();
    const Page *p = d->pages.at(page);
    return d->localizedSize(QSizeF(p->width(), p->height()));
}

// Lets the pages vote, with the sides of quarter-turned pages swapped before they are compared.
// Square pages count as portrait and a tie goes to portrait: 4 landscape against 2 portrait pages
// give 1, 3 against 3 give 0.
int Document::orientation() const
{
    int landscape = 0, portrait = 0;
    for (const Page *page : qAsConst(d->pages)) {
        double width = page->width();
        double height = page->height();
        if (page->orientation() == Rotation90 || page->orientation() == Rotation270)
            std::swap(width, height);
        if (width > height)
            ++landscape;
        else
            ++portrait;
    }
    return landscape > portrait ? 1 : 0;
}

int Document::rotation() const
{
    return d->rotation;
}

void Document::setRotation(int rotation)
{
    d->setRotationInternal(rotation, true);
}

void Document::setPageSize(const PageSize &size)
{
    if (!d->generator || !d->generator->hasFeature(Generator::ChangesPageSize))
        return;
    if (d->pageSizesCache.isEmpty())
        d->pageSizesCache = d->generator->pageSizes();
    // Only sizes that the back-end itself lists are accepted; any other leaves the document
    // unchanged.
    if (!d->pageSizesCache.contains(size))
        return;

    for (Page *page : qAsConst(d->pages))
        PagePrivate::get(page)->changeSize(size);
    // These records describe pixmaps of the old page size. The list and the memory total are reset
    // together so that they keep agreeing.
    qDeleteAll(d->heldPixmaps);
    d->heldPixmaps.clear();
    d->heldPixmapsMemory = 0;

    // The back-end is given the new and the previous size, so the member is overwritten after the
    // call.
    d->generator->pageSizeChanged(size, d->currentPageSize);
    d->currentPageSize = size;

    for (DocumentObserver *observer : qAsConst(d->observers))
        observer->notifySetup(d->pages, DocumentObserver::NewLayout);
    for (DocumentObserver *observer : qAsConst(d->observers))
        observer->notifyContentsCleared(DocumentObserver::PixmapChanged | DocumentObserver::HighlightsChanged);
}

namespace
{

// Only the subtypes the user can create are the user's to edit.
bool isEditableSubType(const Annotation *annotation)
{
    const int type = annotation->subType();
    // Depends on the order of the enum: a subtype inserted between AText and AInk becomes editable
    // by this test.
    return type >= Annotation::AText && type <= Annotation::AInk;
}

}

// The annotation must not forbid writing, editing must be switched on, and an external annotation
// also needs a back-end that can write the modification into the document.
bool Document::canModifyPageAnnotation(const Annotation *annotation) const
{
    if (!annotation || (annotation->flags() & Annotation::DenyWrite) || !d->annotationsEditable)
        return false;
    if ((annotation->flags() & Annotation::External) && !d->canModifyExternalAnnotations())
        return false;
    return isEditableSubType(annotation);
}

// performRemovePageAnnotation asks this again before it removes anything, so pushing a removal
// does not get round the answer.
bool Document::canRemovePageAnnotation(const Annotation *annotation) const
{
    if (!annotation || (annotation->flags() & Annotation::DenyDelete))
        return false;
    if ((annotation->flags() & Annotation::External) && !d->canRemoveExternalAnnotations())
        return false;
    return isEditableSubType(annotation);
}

void Document::addPageAnnotation(int page, Annotation *annotation)
{
    if (!annotation)
        return;
    // Stored unrotated: drawn on the turned page, turned back.
    if (page >= 0 && page < d->pages.count() && !DocumentPrivate::isOnPage(annotation))
        d->baseTransformAnnotation(annotation, page);
    // QUndoStack runs a command as it is pushed, so the coordinates have to be turned back before
    // this. An annotation that is already on a page skips that step, as turning it twice would
    // misplace it.
    d->undoStack->push(new AddAnnotationCommand(d, annotation, page));
}

// First half of a pair: call this, change the annotation, then call
// modifyPageAnnotationProperties. A repeated call in between is ignored, because it would replace
// the state before the change with one from the middle of it.
void Document::prepareToModifyAnnotationProperties(Annotation *annotation)
{
    if (!d->annotationPropertiesSnapshot.isNull()) {
        vDebug(Perusa::DebugArea)
            << "Error: Document::prepareToModifyAnnotationProperties has already been called since "
               "last call to Document::modifyPageAnnotationProperties";
        return;
    }
    d->annotationPropertiesSnapshot = annotation->getAnnotationPropertiesDomNode();
}

void Document::modifyPageAnnotationProperties(int page, Annotation *annotation)
{
    if (d->annotationPropertiesSnapshot.isNull()) {
        vDebug(Perusa::DebugArea) << "Error: Document::prepareToModifyAnnotationProperties must be called before "
                                     "Annotation is modified";
        return;
    }
    // The local copy keeps the old state while the member is reset, which opens the way for the
    // next pair of calls. The command gets this state and the annotation's present one.
    const QDomNode prevProperties = d->annotationPropertiesSnapshot;
    d->annotationPropertiesSnapshot = QDomNode();
    d->undoStack->push(new ModifyAnnotationPropertiesCommand(d, annotation, page, prevProperties,
                                                             annotation->getAnnotationPropertiesDomNode()));
}

void Document::translatePageAnnotation(int page, Annotation *annotation, const NormalizedPoint &delta)
{
    // While BeingMoved is set, this is one step of a running drag; without it, the command is
    // marked as the one that completes the move.
    const bool completeDrag = !(annotation->flags() & Annotation::BeingMoved);
    d->undoStack->push(new TranslateAnnotationCommand(d, annotation, page, delta, completeDrag));
}

// The old contents are read from the annotation here, so it must not have been changed before the
// call.
void Document::editPageAnnotationContents(int page, Annotation *annotation, const QString &newContents,
                                          int newCursorPos, int prevCursorPos, int prevAnchorPos)
{
    d->undoStack->push(new EditAnnotationContentsCommand(d, annotation, page, newContents, newCursorPos,
                                                         annotation->contents(), prevCursorPos, prevAnchorPos));
}

void Document::removePageAnnotation(int page, Annotation *annotation)
{
    d->undoStack->push(new RemoveAnnotationCommand(d, annotation, page));
}

void Document::removePageAnnotations(int page, const QList<Annotation *> &annotations)
{
    // The macro joins the removals into one step, so a single undo brings the annotations back
    // together.
    d->undoStack->beginMacro(i18nc("remove a collection of annotations from the page", "remove annotations"));
    for (Annotation *annotation : annotations)
        d->undoStack->push(new RemoveAnnotationCommand(d, annotation, page));
    d->undoStack->endMacro();
}

bool Document::canUndo() const
{
    return d->undoStack->canUndo();
}

bool Document::canRedo() const
{
    return d->undoStack->canRedo();
}

void Document::undo()
{
    d->undoStack->undo();
}

void Document::redo()
{
    d->undoStack->redo();
}

void Document::setAnnotationEditingEnabled(bool enable)
{
    d->annotationsEditable = enable;
    // Flags of 0 announce neither a new document nor a new layout. The setup notice still gives
    // observers the occasion to ask again what may be edited.
    for (DocumentObserver *observer : qAsConst(d->observers))
        observer->notifySetup(d->pages, 0);
}

// False without a back-end, even if editing has been switched on.
bool Document::isAnnotationEditingEnabled() const
{
    return d->generator && d->annotationsEditable;
}

// The field's present text is recorded as the old value, so the field must still be unchanged when
// this is called. The cursor and anchor positions go into the command beside the texts.
void Document::editFormText(int pageNumber, FormFieldText *form, const QString &newContents, int newCursorPos,
                            int prevCursorPos, int prevAnchorPos)
{
    d->undoStack->push(new EditFormTextCommand(d, form, pageNumber, newContents, newCursorPos, form->text(),
                                               prevCursorPos, prevAnchorPos));
}

// The present choices are taken from the field as the state to return to, so the caller passes the
// new ones and leaves the field alone.
void Document::editFormList(int pageNumber, FormFieldChoice *form, const QList<int> &newChoices)
{
    d->undoStack->push(new EditFormListCommand(d, form, pageNumber, newChoices, form->currentChoices()));
}

void Document::editFormCombo(int pageNumber, FormFieldChoice *form, const QString &newText, int newCursorPos,
                             int prevCursorPos, int prevAnchorPos)
{
    d->undoStack->push(new EditFormComboCommand(d, form, pageNumber, newText, newCursorPos, comboFieldValue(form),
                                                prevCursorPos, prevAnchorPos));
}

// The two lists run in parallel, with each state at the index of its button, so they must have the
// same length and order.
void Document::editFormButtons(int pageNumber, const QList<FormFieldButton *> &formButtons,
                               const QList<bool> &newButtonStates)
{
    d->undoStack->push(new EditFormButtonsCommand(d, pageNumber, formButtons, newButtonStates));
}

}

#include "moc_document.cpp"
