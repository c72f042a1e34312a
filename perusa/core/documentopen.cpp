// Opening and closing a document: choosing and loading the back-end that
// reads it, setting up its pages and per-document data, and the document
// archives that carry a document with its annotations.

#include "document.h"
#include "debugarea_p.h"
#include "document_p.h"

#include "annotationproxy.h"
#include "annotations.h"
#include "audioplayer.h"
#include "bookmarkmanager.h"
#include "chooseenginedialog_p.h"
#include "documentinfo.h"
#include "generator.h"
#include "generator_p.h"
#include "interfaces/configinterface.h"
#include "interfaces/saveinterface.h"
#include "observer.h"
#include "page.h"
#include "page_p.h"
#include "pagecontroller.h"
#include "pixmaprequest.h"
#include "scripter.h"
#include "settingscore.h"
#include "utils.h"

#include "vaboutdata.h"
#include "vdebug.h"
#include "vglobal.h"
#include "vlocale.h"
#include "vlocalizedstring.h"
#include "vmimetypetrader.h"
#include "vpluginfactory.h"
#include "vpluginloader.h"
#include "vregularfile.h"
#include "vsavefile.h"
#include "vservicetypetrader.h"
#include "vtemporaryfile.h"
#include "vuser.h"
#include "vusergroup.h"
#include "vxmlreader.h"
#include "vzip.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegExp>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>
#include <memory>

namespace Perusa
{

const QString generatorServiceType = QStringLiteral("perusa/Generator");

namespace
{

const QString generatorConstraint = QStringLiteral("([X-VEXA-Priority] > 0) and (exist Library)");
// The per-document data is saved this often while a document is open (and
// at close), so that a crash loses at most five minutes of annotations.
const int docDataSaveIntervalMs = 300000;
// How often the page images' memory is checked against the budget: often
// enough to follow a scrolling view, rarely enough to cost nothing.
const int memoryCheckIntervalMs = 2000;

// The comes-before relation of back-end offers: one that lists the MIME
// type itself before one that does not, then the higher priority.
class VMimeTypeMoreThan
{
public:
    // A null type leaves the name empty, so the comparison still works without a type.
    explicit VMimeTypeMoreThan(const VMimeType::Ptr &mime)
        : m_name(mime ? mime->name() : QString())
    {
    }

    bool operator()(const VService::Ptr &first, const VService::Ptr &second) const
    {
        // Declaring the type outweighs any priority: an offer that lists it with priority 1 comes
        // before one that does not with priority 10. When both or neither list it, 5 comes before
        // 3, and equal priorities compare false both ways, so the stable sort keeps the trader's
        // order.
        const bool firstDeclares = first->mimeTypes().contains(m_name);
        const bool secondDeclares = second->mimeTypes().contains(m_name);
        if (firstDeclares && !secondDeclares)
            return true;
        if (secondDeclares && !firstDeclares)
            return false;
        return first->property(QStringLiteral("X-VEXA-Priority")).toInt()
               > second->property(QStringLiteral("X-VEXA-Priority")).toInt();
    }

private:
    QString m_name;
};

}

// ---- back-ends --------------------------------------------------------------

ArchiveData::ArchiveData()
    : extractedDocument(new VTemporaryFile)
    , extractedMetadata(new VTemporaryFile)
{
}

// The two temporary files belong to this object, so it has to outlive every use of their paths.
ArchiveData::~ArchiveData()
{
    delete extractedDocument;
    delete extractedMetadata;
}

GeneratorInfo::GeneratorInfo(Generator *g, const VComponentData &data)
    : backend(g)
    , componentInfo(data)
    , configExtension(nullptr)
    , saveExtension(nullptr)
    , configFetched(false)
    , saveFetched(false)
{
    // The catalogue name stays empty for a back-end without component or about data; the code that
    // inserts and removes catalogues tests for that.
    if (componentInfo.isValid() && componentInfo.aboutData())
        catalog = componentInfo.aboutData()->catalogName();
}

VService::List DocumentPrivate::validOffers(const VService::List &offers)
{
    // The trader compares a priority that is no number as text, so "abc"
    // passes "> 0"; such a service is not offered.
    VService::List valid;
    for (const VService::Ptr &offer : offers) {
        bool isNumber = false;
        // toInt() reports failure for text, fractions and numbers that do not fit an int, so "7"
        // is kept while "abc", "2.5" and "0" are dropped.
        const int priority = offer->property(QStringLiteral("X-VEXA-Priority")).toString().toInt(&isNumber);
        if (isNumber && priority > 0)
            valid.append(offer);
    }
    return valid;
}

VService::List DocumentPrivate::queryOffers(const QString &mimeName) const
{
    return validOffers(VMimeTypeTrader::self()->query(mimeName, generatorServiceType, generatorConstraint));
}

// Expects at least one offer, since first() must not be called on an empty list; openDocument()
// has checked that. A null result comes together with cancelled set to true.
VService::Ptr DocumentPrivate::chooseOffer(VService::List offers, const VMimeType::Ptr &mime, bool *cancelled) const
{
    *cancelled = false;
    // A single offer is taken without asking, even when the user has chosen to pick back-ends.
    if (offers.count() == 1)
        return offers.first();
    std::stable_sort(offers.begin(), offers.end(), VMimeTypeMoreThan(mime));
    if (!SettingsCore::chooseGenerators())
        return offers.first();

    // The names are listed in the sorted order of the offers, so the row picked in the dialog is
    // also the index into offers.
    QStringList names;
    for (const VService::Ptr &offer : qAsConst(offers))
        names.append(offer->name());
    ChooseEngineDialog dialog(names, mime, dialogParent.data());
    if (dialog.exec() != QDialog::Accepted) {
        *cancelled = true;
        return VService::Ptr();
    }
    const int chosen = dialog.selectedGenerator();
    // An accepted dialog may still report no usable row; that counts as a cancel rather than being
    // used as an index.
    if (chosen < 0 || chosen >= offers.count()) {
        *cancelled = true;
        return VService::Ptr();
    }
    return offers.at(chosen);
}

// Takes back what openDocumentInternal() set up before loading: the catalogue, the back pointer
// and the signal connections. The back-end itself is not deleted; it stays in loadedBackends and
// can serve the next document.
void DocumentPrivate::unhookGenerator(const QString &catalogName)
{
    if (!catalogName.isEmpty())
        VGlobal::locale()->removeCatalog(catalogName);
    generator->d_func()->m_document = nullptr;
    QObject::disconnect(generator, nullptr, owner, nullptr);
    generator = nullptr;
}

// Hooks up the offer's back-end, loads the document through it into pages, and undoes all of it
// when that fails. After a failure generator is null and pages is empty, which lets
// loadWithOffer() call this a second time with another offer.
Document::OpenResult DocumentPrivate::openDocumentInternal(const VService::Ptr &offer, bool isstdin,
                                                           const QString &docFile, const QByteArray &filedata,
                                                           const QString &password)
{
    QString catalogName;
    // A back-end stays loaded between documents. An entry may also hold a null pointer, from a
    // factory that could not create the object; such a back-end fails here at once and its library
    // is not loaded again.
    auto known = loadedBackends.constFind(offer->name());
    if (known != loadedBackends.constEnd()) {
        generator = known->backend;
        if (!generator)
            return Document::OpenError;
        catalogName = known->catalog;
    } else {
        generator = loadGeneratorLibrary(offer);
        if (!generator)
            return Document::OpenError;
        catalogName = loadedBackends.value(offer->name()).catalog;
    }

    if (!catalogName.isEmpty())
        VGlobal::locale()->insertCatalog(catalogName);

    // The back pointer and the connections are in place before loading, so errors, warnings and
    // notices emitted while the document loads already reach the document's listeners.
    generator->d_func()->m_document = this;
    QObject::connect(generator, &Generator::error, owner, &Document::error);
    QObject::connect(generator, &Generator::warning, owner, &Document::warning);
    QObject::connect(generator, &Generator::notice, owner, &Document::notice);

    // Paired with restoreOverrideCursor() below. Override cursors stack, so a return added between
    // the two would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);

    const QSizeF dpi = Utils::realDpi(dialogParent.data());
    vDebug(Perusa::DebugArea) << "Output DPI:" << dpi;
    generator->setDPI(dpi);

    Document::OpenResult result = Document::OpenError;
    if (!isstdin) {
        result = generator->loadDocumentWithPassword(docFile, pages, password);
    } else if (filedata.isEmpty()) {
        // Empty standard input is refused here, before a back-end is asked to parse nothing.
        result = Document::OpenError;
    } else if (generator->hasFeature(Generator::LoadsFromMemory)) {
        result = generator->loadDocumentFromDataWithPassword(filedata, pages, password);
    } else {
        // A back-end that cannot read from memory gets the data as a file. The file is held in a
        // member because the path may be needed while the document is open; closeDocument()
        // deletes it, and so does the failure branch below.
        stdinTempFile = new VTemporaryFile;
        if (!stdinTempFile->open()) {
            delete stdinTempFile;
            stdinTempFile = nullptr;
        } else {
            const bool written = stdinTempFile->write(filedata) == filedata.size();
            const QString tempFileName = stdinTempFile->fileName();
            // Closing flushes the buffered data, so the back-end that opens the file by name sees
            // all of it.
            stdinTempFile->close();
            // A copy that could not be written whole is not worth loading.
            if (written)
                result = generator->loadDocumentWithPassword(tempFileName, pages, password);
        }
    }

    QApplication::restoreOverrideCursor();

    // Remembers which back-end asked for the password, because unhookGenerator() below resets
    // generator. Any other result clears it.
    walletGenerator = result == Document::OpenNeedsPassword ? generator : nullptr;
    // A load that succeeds but yields no pages is treated as a failure: the same cleanup runs and
    // the result becomes OpenError, so after OpenSuccess callers can rely on at least one page.
    if (result != Document::OpenSuccess || pages.isEmpty()) {
        unhookGenerator(catalogName);
        qDeleteAll(pages);
        pages.clear();
        delete stdinTempFile;
        stdinTempFile = nullptr;
        if (result == Document::OpenSuccess)
            result = Document::OpenError;
    }
    return result;
}

Generator *DocumentPrivate::loadGeneratorLibrary(const VService::Ptr &service)
{
    VPluginLoader loader(*service, VGlobal::mainComponent());
    VPluginFactory *factory = loader.factory();
    if (!factory) {
        vWarning(Perusa::DebugArea).noquote()
            << QStringLiteral("Invalid plugin factory for ") + service->library() + QStringLiteral("!");
        return nullptr;
    }
    Generator *created = factory->create<Generator>(nullptr, nullptr, service->pluginKeyword(), QVariantList());
    // The entry is stored even when create() returned null, which is how openDocumentInternal()
    // knows not to try again. A library without a factory has returned above and gets no entry, so
    // it is tried anew next time.
    loadedBackends.insert(service->name(), GeneratorInfo(created, factory->componentData()));
    return created;
}

void DocumentPrivate::loadAllGeneratorLibraries()
{
    if (allBackendsLoaded)
        return;
    // Set before the work starts, so the query and the loading run once for this object, however
    // many of the libraries fail.
    allBackendsLoaded = true;
    loadServiceList(validOffers(VServiceTypeTrader::self()->query(generatorServiceType, generatorConstraint)));
}

void DocumentPrivate::loadServiceList(const VService::List &offers)
{
    for (const VService::Ptr &offer : offers) {
        // Back-ends that already have an entry are skipped: loading one again would overwrite its
        // entry and lose the pointer to an object that may be in use by the open document.
        if (loadedBackends.isEmpty() || !loadedBackends.contains(offer->name()))
            loadGeneratorLibrary(offer);
    }
}

void DocumentPrivate::unloadGenerator(const GeneratorInfo &info)
{
    delete info.backend;
}

void DocumentPrivate::cacheExportFormats()
{
    // Without a back-end nothing is marked as fetched, so a later call with a document open still
    // gets the formats. closeDocument() resets the flag and the lists, as the formats belong to
    // the current back-end.
    if (exportFormatsFetched || !generator)
        return;
    const ExportFormat::List formats = generator->exportFormats();
    for (const ExportFormat &format : formats) {
        // Plain text is kept apart from the other formats. If a back-end lists it twice, the later
        // entry wins.
        if (format.mimeType() && format.mimeType()->name() == QLatin1String("text/plain"))
            textExportFormat = format;
        else
            otherExportFormats.append(format);
    }
    exportFormatsFetched = true;
}

ConfigInterface *DocumentPrivate::generatorConfig(GeneratorInfo &info)
{
    // The flag is separate from the pointer because null is a valid answer: it tells a back-end
    // without this interface from one that was not asked yet. The result is written into the
    // entry, so callers should pass the stored one and not a copy.
    if (info.configFetched)
        return info.configExtension;
    info.configExtension = info.backend ? qobject_cast<ConfigInterface *>(info.backend) : nullptr;
    info.configFetched = true;
    return info.configExtension;
}

SaveInterface *DocumentPrivate::generatorSave(GeneratorInfo &info)
{
    // Caches the save interface in the same way as generatorConfig() does its own; a null result
    // with saveFetched set means the back-end cannot save.
    if (info.saveFetched)
        return info.saveExtension;
    info.saveExtension = info.backend ? qobject_cast<SaveInterface *>(info.backend) : nullptr;
    info.saveFetched = true;
    return info.saveExtension;
}

// Checks that the file can be read and records where it came from. localFile is what gets read,
// while fileUrl is what the document is known by; for an archive the first is the extracted file
// and the second the archive.
bool DocumentPrivate::takeLocalFile(const QString &localFile, const VUrl &fileUrl, OpenSource *source)
{
    if (!source->mime)
        return false;
    const QFileInfo info(localFile);
    // Opening tells what the process may read, whatever the mode bits say.
    QFile probe(localFile);
    // Only a regular file is probed here; for other paths it is left to the back-end to fail.
    if (info.isFile() && !probe.open(QIODevice::ReadOnly)) {
        localFilePath.clear();
        return false;
    }
    url = fileUrl;
    localFilePath = localFile;
    // Size and data path are set for a local file outside an archive. An archive brings its own
    // metadata file, which adoptLoadedPages() reads instead, and a remote file gets no data path
    // here.
    if (fileUrl.isLocalFile() && !archiveData) {
        source->size = info.size();
        docDataPath = docDataFileName(fileUrl, source->size);
    }
    return true;
}

bool DocumentPrivate::readStandardInput(OpenSource *source)
{
    // The whole input is read up front, since it can be read once while both the type detection
    // and the loading need it.
    QFile input;
    if (input.open(stdin, QIODevice::ReadOnly))
        source->stdinData = input.readAll();
    input.close();
    source->mime = VMimeType::findByContent(source->stdinData);
    // The generic octet-stream type means the content was not recognised, so there is nothing to
    // choose a back-end by.
    if (!source->mime || source->mime->name() == QLatin1String("application/octet-stream"))
        return false;
    source->size = source->stdinData.size();
    // The type already comes from the content, and there is no file path to examine again; this
    // flag keeps findOffers() and loadWithOffer() from trying.
    source->triedContent = true;
    return true;
}

// Tries the type the caller gave, then the type found from the content, then the one found from
// the name, and stops at the first that has offers. source->mime follows each change, so that the
// sorting, the dialog and the error message use the type last tried.
VService::List DocumentPrivate::findOffers(const QString &localFile, OpenSource *source) const
{
    VService::List offers = queryOffers(source->mime->name());
    if (!offers.isEmpty() || source->triedContent)
        return offers;

    const VMimeType::Ptr byContent = VMimeType::findByFileContent(localFile);
    // Also stops loadWithOffer() from detecting by content a second time after a failed load.
    source->triedContent = true;
    // An equal type would only repeat the query that has just come back empty.
    if (byContent && byContent->name() != source->mime->name()) {
        source->mime = byContent;
        offers = queryOffers(source->mime->name());
    }
    if (offers.isEmpty()) {
        const VMimeType::Ptr byName = VMimeType::findByUrl(VUrl(localFile));
        if (byName && byName->name() != source->mime->name()) {
            source->mime = byName;
            offers = queryOffers(source->mime->name());
        }
    }
    return offers;
}

// The offer goes in and out: when the retry switches to another back-end, openDocument() needs
// that offer's name to find the right entry later.
Document::OpenResult DocumentPrivate::loadWithOffer(const QString &localFile, OpenSource *source, VService::Ptr *offer,
                                                    const QString &password)
{
    Document::OpenResult result = openDocumentInternal(*offer, source->fromStdin, localFile, source->stdinData,
                                                       password);
    // Only OpenError is worth another back-end. A request for a password means the right one was
    // found, and goes back to the caller as it is.
    if (result != Document::OpenError || source->triedContent)
        return result;

    // The type the caller named may be wrong; the content gets one more try.
    const VMimeType::Ptr byContent = VMimeType::findByFileContent(localFile);
    if (byContent && byContent->name() != source->mime->name()) {
        source->mime = byContent;
        const VService::List offers = queryOffers(source->mime->name());
        if (!offers.isEmpty()) {
            *offer = offers.first();
            result = openDocumentInternal(*offer, source->fromStdin, localFile, source->stdinData, password);
        }
    }
    return result;
}

// Turns freshly loaded pages into an open document. It needs backendServiceName to be set already
// and runs before observers are told, so they see pages with their stored annotations in place.
void DocumentPrivate::adoptLoadedPages()
{
    pageController = new PageController();
    QObject::connect(pageController, &PageController::rotationFinished, owner,
                     [this](int page, Perusa::Page *perusaPage) { rotationFinished(page, perusaPage); });

    // Counted before loadDocumentInfo() runs, so annotations that come from the stored data are
    // not mistaken for ones the back-end read from the file.
    bool hasFileAnnotations = false;
    for (Page *page : qAsConst(pages)) {
        PagePrivate::get(page)->m_doc = this;
        if (!page->annotations().isEmpty())
            hasFileAnnotations = true;
    }

    // Off while stored annotations are loaded and on again at the end of this method, so the
    // limited-support warning is held back for annotations the user is not adding now.
    showLimitedAnnotSupportWarning = false;
    saveAsRequiredForAnnotations = false;
    if (archiveData) {
        QFile metadata(archiveData->extractedMetadata->fileName());
        loadDocumentInfo(metadata);
        // An archive's annotations come from its separate metadata file, so the flag is set
        // without asking the back-end.
        saveAsRequiredForAnnotations = true;
    } else {
        loadDocumentInfo();
        bool nativeAnnotations = false;
        // A reference to the stored entry, not a copy, so the interface that generatorSave() looks
        // up stays cached there.
        GeneratorInfo &info = loadedBackends[backendServiceName];
        if (SaveInterface *save = generatorSave(info)) {
            // Native annotations need all three: a back-end that can save changes, a proxy from
            // it, and a proxy that can add. The flag below then also requires that the file came
            // with annotations.
            if (save->supportsOption(SaveInterface::SaveChanges)) {
                AnnotationProxy *proxy = save->annotationProxy();
                nativeAnnotations = proxy && proxy->canHandle(AnnotationProxy::Addition);
            }
        }
        saveAsRequiredForAnnotations = hasFileAnnotations && nativeAnnotations;
    }
    showLimitedAnnotSupportWarning = true;
}

void DocumentPrivate::startDocumentTimers()
{
    // The timers are created for the first document and reused for later ones; closeDocument()
    // stops them without deleting them, and the owner deletes them as their parent.
    if (!docDataSaveTimer) {
        docDataSaveTimer = new QTimer(owner);
        QObject::connect(docDataSaveTimer, &QTimer::timeout, owner, [this] { saveDocumentInfo(); });
    }
    docDataSaveTimer->start(docDataSaveIntervalMs);
    if (!memoryTimer) {
        memoryTimer = new QTimer(owner);
        QObject::connect(memoryTimer, &QTimer::timeout, owner, [this] { slotTimedMemoryCheck(); });
    }
    memoryTimer->start(memoryCheckIntervalMs);
}

void DocumentPrivate::runDocumentScripts()
{
    const QStringList scripts = generator->metaData(QStringLiteral("DocumentScripts"), QStringLiteral("JavaScript"))
                                    .toStringList();
    if (scripts.isEmpty())
        return;
    // One Scripter runs all the scripts in the order the back-end lists them. Without scripts none
    // is made here; closeDocument() deletes it before the pages.
    scripter = new Scripter(this);
    for (const QString &script : scripts)
        scripter->execute(ScriptJavaScript, script);
}

// Finds the type, picks a back-end, loads, and only then sets up pages, observers, viewport and
// timers. Up to the load result a failure returns with no back-end hooked up; after it, nothing
// here fails any more.
Document::OpenResult Document::openDocument(const QString &localFile, const VUrl &url, const VMimeType::Ptr &mime,
                                            const QString &password)
{
    OpenSource source;
    // A file name of "-" is the usual convention for standard input; localFile and the given type
    // are not used to pick the back-end then.
    source.fromStdin = url.fileName(VUrl::ObeyTrailingSlash) == QLatin1String("-");
    source.mime = mime;
    const bool taken = source.fromStdin ? DocumentPrivate::readStandardInput(&source)
                                        : d->takeLocalFile(localFile, url, &source);
    if (!taken)
        return OpenError;

    VService::List offers = d->findOffers(localFile, &source);
    if (offers.isEmpty()) {
        emit error(i18n("Can not find a plugin which is able to handle the document being passed."), -1);
        vWarning(Perusa::DebugArea).noquote()
            << QStringLiteral("No plugin for mimetype '") + source.mime->name() + QStringLiteral("'.");
        return OpenError;
    }

    bool cancelled = false;
    VService::Ptr offer = d->chooseOffer(offers, source.mime, &cancelled);
    // A cancelled choice is reported like a failed open, but without the error signal, as the user
    // made it.
    if (cancelled)
        return OpenError;

    const OpenResult result = d->loadWithOffer(localFile, &source, &offer, password);
    if (result != OpenSuccess)
        return result;

    // Has to come before adoptLoadedPages(), which looks up the back-end's entry by this name. It
    // is taken from the offer as loadWithOffer() left it, which may differ from the one chosen
    // above.
    d->backendServiceName = offer->name();
    d->adoptLoadedPages();
    d->bookmarkManager->setUrl(d->url);

    // Observers learn of the pages before the viewport is set below, so they have something to
    // apply it to.
    for (DocumentObserver *observer : qAsConst(d->observers))
        observer->notifySetup(d->pages, DocumentObserver::NewDocument);

    DocumentViewport first = *d->historyCursor;
    if (first.pageNumber >= 0) {
        *d->historyCursor = DocumentViewport();
        // A remembered page may lie past the end of a document that has become shorter: page 12 of
        // a document that now has 10 pages becomes 9, the last index. A negative number means no
        // remembered position and leads to page 0.
        if (first.pageNumber >= d->pages.count())
            first.pageNumber = d->pages.count() - 1;
    } else {
        first.pageNumber = 0;
    }
    setViewport(first, nullptr, false);

    d->startDocumentTimers();

    // A position asked for before opening overrides the remembered one. It is cleared once used,
    // so that it does not carry over to the next document.
    const DocumentViewport next = d->nextDocumentViewport();
    if (next.isValid()) {
        setViewport(next, nullptr, false);
        d->pendingViewport = DocumentViewport();
        d->pendingDestination.clear();
    }

    AudioPlayer::instance()->setCurrentDocument(source.fromStdin ? VUrl() : d->url);

    d->fileSize = source.size;
    // Scripts come last, when pages, observers, viewport and file size are all set, since they can
    // act on the document.
    d->runDocumentScripts();
    return OpenSuccess;
}

void Document::closeDocument()
{
    // With no back-end there is no open document, so a second call does nothing.
    if (!d->generator)
        return;

    // The script objects point into the pages, fields and files: they go
    // before anything else.
    delete d->scripter;
    d->scripter = nullptr;
    delete d->pageController;
    d->pageController = nullptr;

    // Requests still in the queue were not handed to the back-end, so they can be deleted here;
    // those already running must be waited for below.
    d->requestListsMutex.lock();
    qDeleteAll(d->queuedPixmapRequests);
    d->queuedPixmapRequests.clear();
    d->requestListsMutex.unlock();

    // Requests the back-end still works on are deleted by their completion.
    while (true) {
        // The count is read under the mutex, but the mutex is released before the nested loop
        // runs, so the code that completes a request can take it. The outer loop counts again
        // after each wake-up, because one finished request may leave others running.
        d->requestListsMutex.lock();
        const int running = d->runningPixmapRequests.count();
        d->requestListsMutex.unlock();
        if (running == 0)
            break;
        QEventLoop loop;
        // Points at a local object, so it is reset as soon as exec() returns.
        d->closeWaitLoop = &loop;
        loop.exec();
        d->closeWaitLoop = nullptr;
    }

    if (d->fontScanThread) {
        // Disconnected before it is stopped, so that what the thread emits while winding down is
        // not reported for a document that is closing. wait() then makes sure it no longer uses
        // the back-end.
        disconnect(d->fontScanThread, nullptr, this, nullptr);
        d->fontScanThread->stopExtraction();
        d->fontScanThread->wait();
        d->fontScanThread = nullptr;
    }
    d->joinStoppedFontScans();

    AudioPlayer::instance()->stopPlaybacks();

    // The data is saved while the pages, the back-end and the paths still exist; all of them are
    // cleared further down.
    if (!d->pages.isEmpty()) {
        d->saveDocumentInfo();
        d->generator->closeDocument();
    }

    if (d->memoryTimer)
        d->memoryTimer->stop();
    if (d->docDataSaveTimer)
        d->docDataSaveTimer->stop();

    d->generator->d_func()->m_document = nullptr;
    disconnect(d->generator, nullptr, this, nullptr);
    // A copy taken before the name it is looked up by is cleared. The catalogue is kept when the
    // configuration interface has been fetched, as its texts may still be shown after the document
    // is closed.
    const GeneratorInfo info = d->loadedBackends.value(d->backendServiceName);
    if (!info.catalog.isEmpty() && !info.configExtension)
        VGlobal::locale()->removeCatalog(info.catalog);

    d->generator = nullptr;
    d->backendServiceName.clear();
    d->url = VUrl();
    d->localFilePath.clear();
    d->docDataPath.clear();

    delete d->stdinTempFile;
    d->stdinTempFile = nullptr;
    delete d->archiveData;
    d->archiveData = nullptr;

    d->fileSize = -1;
    d->exportFormatsFetched = false;
    d->otherExportFormats.clear();
    d->textExportFormat = ExportFormat();
    d->fontListComplete = false;
    d->knownFonts.clear();
    d->rotation = 0;

    // Observers receive an empty page list before the pages are deleted, so they can drop their
    // pointers while these are still valid.
    for (DocumentObserver *observer : qAsConst(d->observers))
        observer->notifySetup(QVector<Page *>(), DocumentObserver::NewDocument);

    qDeleteAll(d->pages);
    d->pages.clear();
    qDeleteAll(d->heldPixmaps);
    d->heldPixmaps.clear();
    qDeleteAll(d->runningSearches);
    d->runningSearches.clear();
    qDeleteAll(d->visibleRects);
    d->visibleRects.clear();

    for (DocumentObserver *observer : qAsConst(d->observers))
        observer->notifyVisibleRectsChanged();

    // The history is never left empty: openDocument() dereferences historyCursor, so it must point
    // at an element, here an invalid viewport.
    d->viewportHistory.clear();
    d->viewportHistory.append(DocumentViewport());
    d->historyCursor = d->viewportHistory.begin();

    d->heldPixmapsMemory = 0;
    d->heldTextPages.clear();
    d->currentPageSize = PageSize();
    d->pageSizesCache.clear();

    delete d->documentInfoCache;
    d->documentInfoCache = nullptr;

    AudioPlayer::instance()->setCurrentDocument(VUrl());

    // A command may own an annotation that is on no page, and clearing the stack deletes it.
    // Annotations on pages belong to the pages deleted above.
    d->undoStack->clear();
}

// ---- document archives ---------------------------------------------------------

bool copyQIODevice(QIODevice *from, QIODevice *to)
{
    QByteArray buffer(65536, Qt::Uninitialized);
    while (true) {
        // Copies in pieces of up to 64 KiB, so memory use does not grow with the file: 150000
        // bytes from a source that fills the buffer go as 65536, 65536 and 18928. A read of 0 is
        // the end, and a short write counts as failure; the target then holds a partial copy the
        // caller must discard.
        const qint64 read = from->read(buffer.data(), buffer.size());
        if (read < 0)
            return false;
        if (read == 0)
            return true;
        if (to->write(buffer.constData(), read) != read)
            return false;
    }
}

namespace
{

const QString archiveMimeType = QStringLiteral("application/vnd.vexa.perusa-archive");

// How far a member of an archive may inflate: far above any real document
// or manifest, far below what would take the process's memory or the
// user's disk.
const qint64 archiveDocumentLimit = qint64(256) * 1024 * 1024;
// Bounds the manifest twice, when it is unpacked and when it is parsed, and the annotations'
// member as well.
const qint64 archiveManifestLimit = qint64(16) * 1024 * 1024;

// Reads a whole member of at most limit bytes; false with the reason.
bool readArchiveMember(const VZip &zip, const QString &name, qint64 limit, QByteArray *data, QString *why)
{
    std::unique_ptr<QIODevice> device(zip.createDevice(name, limit));
    if (!device) {
        *why = zip.errorString();
        return false;
    }
    data->clear();
    QByteArray buffer(65536, Qt::Uninitialized);
    for (;;) {
        const qint64 got = device->read(buffer.data(), buffer.size());
        // On failure data may already hold the first part of the member, so callers must not use
        // it after false. An empty member is a success with empty data.
        if (got < 0) {
            *why = device->errorString();
            return false;
        }
        if (got == 0)
            return true;
        data->append(buffer.constData(), int(got));
    }
}

// A name inside the archive that stays inside the folder it is extracted
// to: relative, without ".." parts.
bool isSafeArchiveName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\'))
        || QDir::isAbsolutePath(name))
        return false;
    // Backslashes split as well as slashes, so "a\..\b.pdf" is refused like "a/../b.pdf". Whole
    // parts are compared, which lets a name such as "a..b.pdf" through.
    const QStringList parts = name.split(QRegExp(QStringLiteral("[/\\\\]")));
    return !parts.contains(QStringLiteral(".."));
}

// The names of the document's and the annotations' members, from the
// archive's manifest; false with the reason.
bool readArchiveManifest(const VZip &zip, const QString &manifestName, QString *documentFileName,
                         QString *metadataFileName, QString *why)
{
    QByteArray manifestData;
    if (!readArchiveMember(zip, manifestName, archiveManifestLimit, &manifestData, why))
        return false;
    QDomDocument manifest;
    {
        VXmlReader reader(archiveManifestLimit);
        if (!reader.read(&manifest, manifestData)) {
            *why = QStringLiteral("bad manifest: %1 at line %2, column %3")
                       .arg(reader.errorString())
                       .arg(reader.errorLine())
                       .arg(reader.errorColumn());
            return false;
        }
        manifestData.clear();
    }
    const QDomElement root = manifest.documentElement();
    if (root.tagName() != QLatin1String("PerusaArchive")) {
        *why = QStringLiteral("bad manifest: the root element is \"%1\"").arg(root.tagName());
        return false;
    }

    // Names that are absent are not an error here: both outputs simply stay empty. The caller
    // refuses an empty document name and takes an empty metadata name as an archive without
    // annotations. If an element is repeated, the last one counts.
    for (QDomNode node = root.firstChild(); node.isElement(); node = node.nextSibling()) {
        const QDomElement element = node.toElement();
        if (element.tagName() != QLatin1String("Files"))
            continue;
        for (QDomNode fileNode = element.firstChild(); fileNode.isElement(); fileNode = fileNode.nextSibling()) {
            const QDomElement fileElement = fileNode.toElement();
            if (fileElement.tagName() == QLatin1String("DocumentFileName"))
                *documentFileName = fileElement.text();
            else if (fileElement.tagName() == QLatin1String("MetadataFileName"))
                *metadataFileName = fileElement.text();
        }
    }
    return true;
}

// Unpacks the annotations' member, if the archive has one, into the
// archive's metadata file.
void extractArchiveMetadata(const VZip &zip, const QString &metadataFileName, const QString &docFile,
                            ArchiveData *archiveData)
{
    // An archive without this member, or with a folder by that name, still opens, just without
    // stored annotations.
    const VZip::Entry *metadataEntry = metadataFileName.isEmpty() ? nullptr : zip.entry(metadataFileName);
    if (!metadataEntry || metadataEntry->isDirectory)
        return;
    archiveData->extractedMetadata->setSuffix(QStringLiteral(".xml"));
    if (!archiveData->extractedMetadata->open())
        return;
    std::unique_ptr<QIODevice> device(zip.createDevice(metadataFileName, archiveManifestLimit));
    // Annotations that cannot be read are left out, not the document.
    if (!device || !copyQIODevice(device.get(), archiveData->extractedMetadata)) {
        vWarning(Perusa::DebugArea).noquote()
            << QStringLiteral("The annotations of the document archive %1 are left out: %2")
                   .arg(docFile, device ? device->errorString() : zip.errorString());
        // Drops whatever was copied before the failure, so half a metadata file is not read as the
        // document's annotations.
        archiveData->extractedMetadata->resize(0);
    }
    archiveData->extractedMetadata->close();
}

}

QString archiveEntrySuffix(const QString &name)
{
    // The dot is searched for after the last separator, so "dir.x/README" has no suffix. The first
    // dot counts, which keeps double suffixes whole: "docs/paper.tar.gz" gives ".tar.gz".
    const int separator = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    const QString last = name.mid(separator + 1);
    const int dot = last.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : last.mid(dot);
}

// Unpacks the document and its annotations into temporary files, then opens the extracted document
// through openDocument() under the archive's URL. Everything is checked before the private part is
// touched, so a refused archive leaves that state unchanged.
Document::OpenResult Document::openDocumentArchive(const QString &docFile, const VUrl &url, const QString &password)
{
    // Every refusal says why in the debug area; the caller only learns that
    // the archive could not be opened.
    auto refuse = [&docFile](const QString &why) {
        vWarning(Perusa::DebugArea).noquote()
            << QStringLiteral("Cannot open the document archive %1: %2").arg(docFile, why);
        return OpenError;
    };
    const VMimeType::Ptr mime = VMimeType::findByPath(docFile);
    if (!mime || !mime->is(archiveMimeType))
        return refuse(QStringLiteral("not a document archive (%1)").arg(mime ? mime->name() : QString()));

    VZip zip(docFile);
    if (!zip.open(QIODevice::ReadOnly))
        return refuse(zip.errorString());

    const QString manifestName = QStringLiteral("content.xml");
    QString documentFileName;
    QString metadataFileName;
    QString why;
    if (!readArchiveManifest(zip, manifestName, &documentFileName, &metadataFileName, &why))
        return refuse(why);
    if (documentFileName.isEmpty())
        return refuse(QStringLiteral("bad manifest: no document file name"));
    if (!isSafeArchiveName(documentFileName))
        return refuse(QStringLiteral("refused member name \"%1\"").arg(documentFileName));
    // Which of two members of one name is meant is anybody's guess: such an
    // archive was not written by us and is not opened.
    for (const QString &name : {manifestName, documentFileName, metadataFileName}) {
        if (zip.duplicatePaths().contains(name))
            return refuse(QStringLiteral("the archive holds \"%1\" more than once").arg(name));
    }

    // Held locally until the archive has been unpacked, so each early return also deletes the
    // temporary files.
    std::unique_ptr<ArchiveData> archiveData(new ArchiveData);
    // Set before open() makes the file, because the suffix becomes part of its name, and the type
    // is looked up from that path further down.
    archiveData->extractedDocument->setSuffix(archiveEntrySuffix(documentFileName));
    if (!archiveData->extractedDocument->open())
        return refuse(
            QStringLiteral("cannot make a temporary file: %1").arg(archiveData->extractedDocument->errorString()));
    {
        // A damaged, truncated or oversized entry is no document to open.
        std::unique_ptr<QIODevice> device(zip.createDevice(documentFileName, archiveDocumentLimit));
        if (!device)
            return refuse(zip.errorString());
        if (!copyQIODevice(device.get(), archiveData->extractedDocument)) {
            const QString reason = device->errorString().isEmpty() ? archiveData->extractedDocument->errorString()
                                                                   : device->errorString();
            return refuse(reason);
        }
        // Closed so that the contents are written out before the back-end opens the file by its
        // path. The block also ends the member's device before the zip is closed.
        archiveData->extractedDocument->close();
    }

    extractArchiveMetadata(zip, metadataFileName, docFile, archiveData.get());
    zip.close();

    const QString extracted = archiveData->extractedDocument->fileName();
    const VMimeType::Ptr documentMime = VMimeType::findByPath(extracted, 0, true);

    delete d->archiveData;
    // Has to be in place before openDocument(), which takes the archive branches for the data path
    // and the annotations when it is set. A failed open takes it back below, since closeDocument()
    // does nothing without a back-end.
    d->archiveData = archiveData.release();
    d->archiveInnerName = documentFileName;
    const OpenResult result = openDocument(extracted, url, documentMime, password);
    if (result != OpenSuccess) {
        delete d->archiveData;
        d->archiveData = nullptr;
        d->archiveInnerName.clear();
    }
    return result;
}

bool Document::saveDocumentArchive(const QString &fileName)
{
    if (!d->generator)
        return false;
    // For a document from an archive the URL names the archive itself, so the member name
    // remembered at opening is used instead. Documents from standard input have no name worth
    // storing and are refused.
    const QString documentName = d->archiveData ? d->archiveInnerName : d->url.fileName();
    if (documentName.isEmpty() || documentName == QLatin1String("-") || d->stdinTempFile)
        return false;

    QString documentFile = d->localFilePath;
    const QFileInfo documentInfo(documentFile);
    // The archive takes the file a link points to. canonicalFilePath() is empty for a link whose
    // target is gone, and the next check refuses that.
    if (documentInfo.isSymLink())
        documentFile = documentInfo.canonicalFilePath();
    if (documentFile.isEmpty())
        return false;

    // A FIFO, device or folder there is never replaced by the archive (the
    // rename would put a file in its place).
    if (!VRegularFile::mayReplace(fileName)) {
        vWarning(Perusa::DebugArea).noquote()
            << QStringLiteral("Cannot save the document archive %1: not a regular file").arg(fileName);
        return false;
    }
    // Written beside the target and put in its place only when complete, so
    // that a failure leaves an existing archive as it was.
    VSaveFile target(fileName);
    if (!target.open(QIODevice::WriteOnly))
        return false;
    // The zip writes into target, so it must be closed before target is finalized.
    VZip zip(&target);
    if (!zip.open(QIODevice::WriteOnly)) {
        target.abort();
        return false;
    }

    QDomImplementation implementation;
    QDomDocument manifest(implementation.createDocumentType(QStringLiteral("PerusaArchive"), QString(), QString()));
    manifest.appendChild(manifest.createProcessingInstruction(QStringLiteral("xml"),
                                                              QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
    QDomElement root = manifest.createElement(QStringLiteral("PerusaArchive"));
    manifest.appendChild(root);
    QDomElement files = manifest.createElement(QStringLiteral("Files"));
    root.appendChild(files);
    QDomElement documentElement = manifest.createElement(QStringLiteral("DocumentFileName"));
    documentElement.appendChild(manifest.createTextNode(documentName));
    files.appendChild(documentElement);
    QDomElement metadataElement = manifest.createElement(QStringLiteral("MetadataFileName"));
    metadataElement.appendChild(manifest.createTextNode(QStringLiteral("metadata.xml")));
    files.appendChild(metadataElement);

    // Declared outside the block that fills it because addLocalFile() below reads it by name; it
    // must live until the zip is closed.
    VTemporaryFile nativeFile;
    bool savedNatively = false;
    if (d->canAddAnnotationsNatively()) {
        if (!nativeFile.open()) {
            target.abort();
            return false;
        }
        // Opened just to get a file name; saveChanges() then writes to that path itself.
        nativeFile.close();
        QString errorText;
        // With a native save the archive receives a copy of the document that already contains the
        // annotations. If it fails, the unchanged file is stored and the annotations go into
        // metadata.xml instead.
        if (saveChanges(nativeFile.fileName(), &errorText)) {
            documentFile = nativeFile.fileName();
            savedNatively = true;
        } else {
            vWarning(Perusa::DebugArea).noquote() << QStringLiteral("saveChanges failed: \"%1\"").arg(errorText);
            vDebug(Perusa::DebugArea) << "Falling back to saving a copy of the original file";
        }
    }

    VTemporaryFile metadataFile;
    // Annotations are written here only when they are not already in the document copy; otherwise
    // they would appear twice after opening. The flush matters because the file is read back by
    // name below.
    if (!d->savePageDocumentInfo(&metadataFile, savedNatively ? NonePageItems : AnnotationPageItems)
        || !metadataFile.flush()) {
        target.abort();
        return false;
    }

    const VUser user;
    const VUserGroup group;
    // openDocumentArchive() looks for the manifest under this fixed name, so the two must stay
    // alike. The && chain stops adding members at the first failure.
    bool ok = zip.writeFile(QStringLiteral("content.xml"), user.loginName(), group.name(), manifest.toByteArray(1),
                            0100644)
              && zip.addLocalFile(documentFile, documentName)
              && zip.addLocalFile(metadataFile.fileName(), QStringLiteral("metadata.xml"));
    // close() stands on the left so that it runs even after an earlier failure; the zip's closing
    // data is written there, so its result counts too.
    ok = zip.close() && ok;
    if (!ok) {
        target.abort();
        return false;
    }
    // Up to here an existing archive is untouched; if this last step fails, the caller gets false.
    return target.finalize();
}

}
