#include "document.h"
#include "document_p.h"

#include "annotationproxy.h"
#include "annotations.h"
#include "annotations_p.h"
#include "audioplayer.h"
#include "bookmarkmanager.h"
#include "chooseenginedialog_p.h"
#include "documentinfo.h"
#include "generator.h"
#include "generator_p.h"
#include "interfaces/configinterface.h"
#include "interfaces/guiinterface.h"
#include "interfaces/saveinterface.h"
#include "observer.h"
#include "page.h"
#include "page_p.h"
#include "pagecontroller.h"
#include "pixmaprequest.h"
#include "pixmaprequest_p.h"
#include "scripter.h"
#include "settingscore.h"
#include "textpage.h"
#include "tilesmanager.h"
#include "utils.h"
#include "view.h"
#include "view_p.h"
#include "visiblepagerect.h"

#include "vconfigdialog.h"
#include "vdebug.h"
#include "vglobal.h"
#include "vlocale.h"
#include "vlocalizedstring.h"
#include "vmimetypetrader.h"
#include "vpluginfactory.h"
#include "vpluginloader.h"
#include "vservicetypetrader.h"
#include "vtemporaryfile.h"
#include "vaboutdata.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>
#include <limits>

namespace Perusa {

namespace {

const int coreArea = 4700;
const QString generatorServiceType = QStringLiteral("perusa/Generator");
const QString generatorConstraint = QStringLiteral("([X-VEXA-Priority] > 0) and (exist Library)");
const QString settingsConstraint =
    QStringLiteral("([X-VEXA-Priority] > 0) and (exist Library) and ([X-VEXA-perusaHasInternalSettings])");
const int maxHistory = 100;

int textPageLimitFor(int memoryLevel, int current)
{
    switch (memoryLevel) {
    case SettingsCore::EnumMemoryLevel::Low:
        return 2;
    case SettingsCore::EnumMemoryLevel::Normal:
        return 50;
    case SettingsCore::EnumMemoryLevel::Aggressive:
        return 250;
    case SettingsCore::EnumMemoryLevel::Greedy:
        return 1250;
    }
    return current;
}

// The comes-before relation of back-end offers: one that lists the MIME
// type itself before one that does not, then the higher priority.
class VMimeTypeMoreThan
{
public:
    explicit VMimeTypeMoreThan(const VMimeType::Ptr &mime)
        : m_name(mime ? mime->name() : QString())
    {
    }

    bool operator()(const VService::Ptr &first, const VService::Ptr &second) const
    {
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

// ---- small records ----------------------------------------------------------

RunningSearch::~RunningSearch()
{
    delete continueOnMatch;
}

ArchiveData::ArchiveData()
    : extractedDocument(new VTemporaryFile)
    , extractedMetadata(new VTemporaryFile)
{
}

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
    if (componentInfo.isValid() && componentInfo.aboutData())
        catalog = componentInfo.aboutData()->catalogName();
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

VService::List DocumentPrivate::validOffers(const VService::List &offers)
{
    // The trader compares a priority that is no number as text, so "abc"
    // passes "> 0"; such a service is not offered.
    VService::List valid;
    for (const VService::Ptr &offer : offers) {
        bool isNumber = false;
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

VService::Ptr DocumentPrivate::chooseOffer(VService::List offers, const VMimeType::Ptr &mime, bool *cancelled) const
{
    *cancelled = false;
    if (offers.count() == 1)
        return offers.first();
    std::stable_sort(offers.begin(), offers.end(), VMimeTypeMoreThan(mime));
    if (!SettingsCore::chooseGenerators())
        return offers.first();

    QStringList names;
    for (const VService::Ptr &offer : qAsConst(offers))
        names.append(offer->name());
    ChooseEngineDialog dialog(names, mime, dialogParent.data());
    if (dialog.exec() != QDialog::Accepted) {
        *cancelled = true;
        return VService::Ptr();
    }
    const int chosen = dialog.selectedGenerator();
    if (chosen < 0 || chosen >= offers.count()) {
        *cancelled = true;
        return VService::Ptr();
    }
    return offers.at(chosen);
}

void DocumentPrivate::unhookGenerator(const QString &catalogName)
{
    if (!catalogName.isEmpty())
        VGlobal::locale()->removeCatalog(catalogName);
    generator->d_func()->m_document = nullptr;
    QObject::disconnect(generator, nullptr, owner, nullptr);
    generator = nullptr;
}

Document::OpenResult DocumentPrivate::openDocumentInternal(const VService::Ptr &offer, bool isstdin,
                                                           const QString &docFile, const QByteArray &filedata,
                                                           const QString &password)
{
    QString catalogName;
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

    generator->d_func()->m_document = this;
    QObject::connect(generator, &Generator::error, owner, &Document::error);
    QObject::connect(generator, &Generator::warning, owner, &Document::warning);
    QObject::connect(generator, &Generator::notice, owner, &Document::notice);

    QApplication::setOverrideCursor(Qt::WaitCursor);

    const QSizeF dpi = Utils::realDpi(dialogParent.data());
    vDebug(coreArea) << "Output DPI:" << dpi;
    generator->setDPI(dpi);

    Document::OpenResult result = Document::OpenError;
    if (!isstdin) {
        result = generator->loadDocumentWithPassword(docFile, pages, password);
    } else if (filedata.isEmpty()) {
        result = Document::OpenError;
    } else if (generator->hasFeature(Generator::LoadsFromMemory)) {
        result = generator->loadDocumentFromDataWithPassword(filedata, pages, password);
    } else {
        stdinTempFile = new VTemporaryFile;
        if (!stdinTempFile->open()) {
            delete stdinTempFile;
            stdinTempFile = nullptr;
        } else {
            const bool written = stdinTempFile->write(filedata) == filedata.size();
            const QString tempFileName = stdinTempFile->fileName();
            stdinTempFile->close();
            // A copy that could not be written whole is not worth loading.
            if (written)
                result = generator->loadDocumentWithPassword(tempFileName, pages, password);
        }
    }

    QApplication::restoreOverrideCursor();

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
        vWarning(coreArea).noquote() << QStringLiteral("Invalid plugin factory for ") + service->library()
                + QStringLiteral("!");
        return nullptr;
    }
    Generator *created = factory->create<Generator>(nullptr, nullptr, service->pluginKeyword(), QVariantList());
    loadedBackends.insert(service->name(), GeneratorInfo(created, factory->componentData()));
    return created;
}

void DocumentPrivate::loadAllGeneratorLibraries()
{
    if (allBackendsLoaded)
        return;
    allBackendsLoaded = true;
    loadServiceList(validOffers(VServiceTypeTrader::self()->query(generatorServiceType, generatorConstraint)));
}

void DocumentPrivate::loadServiceList(const VService::List &offers)
{
    for (const VService::Ptr &offer : offers) {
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
    if (exportFormatsFetched || !generator)
        return;
    const ExportFormat::List formats = generator->exportFormats();
    for (const ExportFormat &format : formats) {
        if (format.mimeType() && format.mimeType()->name() == QLatin1String("text/plain"))
            textExportFormat = format;
        else
            otherExportFormats.append(format);
    }
    exportFormatsFetched = true;
}

ConfigInterface *DocumentPrivate::generatorConfig(GeneratorInfo &info)
{
    if (info.configFetched)
        return info.configExtension;
    info.configExtension = info.backend ? qobject_cast<ConfigInterface *>(info.backend) : nullptr;
    info.configFetched = true;
    return info.configExtension;
}

SaveInterface *DocumentPrivate::generatorSave(GeneratorInfo &info)
{
    if (info.saveFetched)
        return info.saveExtension;
    info.saveExtension = info.backend ? qobject_cast<SaveInterface *>(info.backend) : nullptr;
    info.saveFetched = true;
    return info.saveExtension;
}

void DocumentPrivate::clearAllPixmaps()
{
    for (Page *page : qAsConst(pages))
        page->deletePixmaps();
    qDeleteAll(heldPixmaps);
    heldPixmaps.clear();
    heldPixmapsMemory = 0;
    for (DocumentObserver *observer : qAsConst(observers))
        observer->notifyContentsCleared(DocumentObserver::PixmapChanged);
}

void DocumentPrivate::slotGeneratorConfigChanged(const QString &)
{
    if (!generator)
        return;
    bool changed = false;
    for (auto it = loadedBackends.begin(); it != loadedBackends.end(); ++it) {
        ConfigInterface *config = generatorConfig(it.value());
        if (config && config->reparseConfig() && it->backend == generator)
            changed = true;
    }
    if (changed)
        clearAllPixmaps();
    if (SettingsCore::memoryLevel() == SettingsCore::EnumMemoryLevel::Low && !heldPixmaps.isEmpty()
        && !pages.isEmpty())
        cleanupPixmapMemory();
}

// ---- page images ------------------------------------------------------------

void DocumentPrivate::requestDone(PixmapRequest *request)
{
    if (!request)
        return;

    if (!generator || closeWaitLoop) {
        requestListsMutex.lock();
        runningPixmapRequests.removeAll(request);
        requestListsMutex.unlock();
        delete request;
        if (closeWaitLoop)
            closeWaitLoop->exit();
        return;
    }

    DocumentObserver *observer = request->observer();
    for (auto it = heldPixmaps.begin(); it != heldPixmaps.end(); ++it) {
        AllocatedPixmap *held = *it;
        if (held->page == request->pageNumber() && held->observer == observer) {
            heldPixmapsMemory -= held->memory;
            heldPixmaps.erase(it);
            delete held;
            break;
        }
    }

    if (observers.contains(observer)) {
        qulonglong memoryBytes = 4ULL * qulonglong(request->width()) * qulonglong(request->height());
        if (TilesManager *tiles = PixmapRequestPrivate::get(request)->tilesManager())
            memoryBytes = tiles->totalMemory();
        heldPixmaps.append(new AllocatedPixmap(observer, request->pageNumber(), memoryBytes));
        heldPixmapsMemory += memoryBytes;
        observer->notifyPageChanged(request->pageNumber(), DocumentObserver::PixmapChanged);
    }

    requestListsMutex.lock();
    runningPixmapRequests.removeAll(request);
    const bool more = !queuedPixmapRequests.isEmpty();
    requestListsMutex.unlock();
    delete request;

    if (more)
        sendGeneratorPixmapRequest();
}

void DocumentPrivate::sendGeneratorPixmapRequest()
{
    // The queue's own order, eviction and tiles come with the request
    // queue; this hands the back-end the first waiting request when it is
    // free.
    if (!generator)
        return;
    if (!generator->canGeneratePixmap()) {
        QTimer::singleShot(30, owner, [this] { sendGeneratorPixmapRequest(); });
        return;
    }
    requestListsMutex.lock();
    if (queuedPixmapRequests.isEmpty()) {
        requestListsMutex.unlock();
        return;
    }
    PixmapRequest *request = queuedPixmapRequests.takeFirst();
    PixmapRequestPrivate::get(request)->mPage = pages.value(request->pageNumber());
    if (!request->page()) {
        requestListsMutex.unlock();
        delete request;
        return;
    }
    runningPixmapRequests.append(request);
    requestListsMutex.unlock();
    generator->generatePixmap(request);
}

void DocumentPrivate::textGenerationDone(Page *page)
{
    if (!generator)
        return;
    if (heldTextPages.count() == textPageLimit) {
        const int first = heldTextPages.first();
        if (first != page->number())
            pages.at(first)->setTextPage(nullptr);
        heldTextPages.removeFirst();
    }
    heldTextPages.append(page->number());
}

void DocumentPrivate::setPageBoundingBox(int page, const NormalizedRect &boundingBox)
{
    if (!generator || page < 0 || page >= pages.count())
        return;
    Page *perusaPage = pages.at(page);
    if (perusaPage->boundingBox() == boundingBox)
        return;
    perusaPage->setBoundingBox(boundingBox);
    for (DocumentObserver *observer : qAsConst(observers))
        observer->notifyPageChanged(page, DocumentObserver::BoundingBoxChanged);
}

qulonglong DocumentPrivate::getTotalMemory()
{
    return 134217728ULL;
}

qulonglong DocumentPrivate::getFreeMemory(qulonglong *freeSwap)
{
    if (freeSwap)
        *freeSwap = 0;
    return 0;
}

qulonglong DocumentPrivate::calculateMemoryToFree()
{
    const qulonglong held = heldPixmapsMemory;
    auto minus = [](qulonglong a, qulonglong b) { return a > b ? a - b : 0; };
    qulonglong freeSwap = 0;
    switch (SettingsCore::memoryLevel()) {
    case SettingsCore::EnumMemoryLevel::Low:
        return held;
    case SettingsCore::EnumMemoryLevel::Normal: {
        const qulonglong total = getTotalMemory();
        const qulonglong free = getFreeMemory();
        return qMax(minus(held, total / 3), minus(held, free) / 2);
    }
    case SettingsCore::EnumMemoryLevel::Aggressive:
        return minus(held, getFreeMemory()) / 2;
    case SettingsCore::EnumMemoryLevel::Greedy: {
        const qulonglong free = getFreeMemory(&freeSwap);
        const qulonglong limit = qMin(qMax(free, getTotalMemory() / 2), free + freeSwap);
        return minus(held, limit) / 2;
    }
    }
    return 0;
}

void DocumentPrivate::cleanupPixmapMemory()
{
    cleanupPixmapMemory(calculateMemoryToFree());
}

void DocumentPrivate::cleanupPixmapMemory(qulonglong memoryToFree)
{
    // Whole images first, the farthest from the current page first; the
    // tiles' share comes with the tiles manager.
    while (memoryToFree > 0) {
        AllocatedPixmap *held = searchLowestPriorityPixmap(true, true);
        if (!held)
            break;
        vDebug(coreArea) << "Evicting cache pixmap observer=" << held->observer << " page=" << held->page;
        heldPixmapsMemory -= held->memory;
        if (held->page >= 0 && held->page < pages.count())
            pages.at(held->page)->deletePixmap(held->observer);
        const qulonglong freed = held->memory;
        delete held;
        memoryToFree = freed >= memoryToFree ? 0 : memoryToFree - freed;
    }
}

AllocatedPixmap *DocumentPrivate::searchLowestPriorityPixmap(bool unloadableOnly, bool thenRemoveIt,
                                                             DocumentObserver *observer)
{
    const int currentPage = historyCursor->pageNumber;
    auto candidate = heldPixmaps.end();
    int maxDistance = -1;
    for (auto it = heldPixmaps.begin(); it != heldPixmaps.end(); ++it) {
        AllocatedPixmap *held = *it;
        if (observer && held->observer != observer)
            continue;
        const int distance = qAbs(held->page - currentPage);
        if (distance > maxDistance && (!unloadableOnly || held->observer->canUnloadPixmap(held->page))) {
            maxDistance = distance;
            candidate = it;
        }
    }
    if (candidate == heldPixmaps.end())
        return nullptr;
    AllocatedPixmap *result = *candidate;
    if (thenRemoveIt)
        heldPixmaps.erase(candidate);
    return result;
}

void DocumentPrivate::calculateMaxTextPages()
{
    textPageLimit = textPageLimitFor(SettingsCore::memoryLevel(), textPageLimit);
}

void DocumentPrivate::slotTimedMemoryCheck()
{
    if (SettingsCore::memoryLevel() != SettingsCore::EnumMemoryLevel::Low && heldPixmapsMemory > 1048576)
        cleanupPixmapMemory();
}

void DocumentPrivate::rotationFinished(int page, Perusa::Page *perusaPage)
{
    if (page < 0 || page >= pages.count() || pages.at(page) != perusaPage)
        return;
    for (DocumentObserver *observer : qAsConst(observers))
        observer->notifyPageChanged(page, DocumentObserver::PixmapChanged | DocumentObserver::AnnotationsChanged);
}

void DocumentPrivate::_o_configChanged()
{
    calculateMaxTextPages();
    while (heldTextPages.count() > textPageLimit) {
        const int first = heldTextPages.takeFirst();
        if (first >= 0 && first < pages.count())
            pages.at(first)->setTextPage(nullptr);
    }
}

// ---- per-document data ------------------------------------------------------

bool DocumentPrivate::loadDocumentInfo()
{
    // The data file's reader comes with the per-document data.
    return false;
}

bool DocumentPrivate::loadDocumentInfo(QFile &infoFile)
{
    Q_UNUSED(infoFile);
    return false;
}

void DocumentPrivate::saveDocumentInfo() const
{
}

QString DocumentPrivate::docDataFileName(const VUrl &url, qint64 document_size)
{
    Q_UNUSED(url);
    Q_UNUSED(document_size);
    return QString();
}

QVariant DocumentPrivate::documentMetaData(const QString &key, const QVariant &option) const
{
    Q_UNUSED(key);
    Q_UNUSED(option);
    return QVariant();
}

void DocumentPrivate::performAddPageAnnotation(int page, Annotation *annotation)
{
    if (!annotation || page < 0 || page >= pages.count())
        return;
    Page *perusaPage = pages.at(page);
    if (!perusaPage || annotation->d_ptr->m_page)
        return;
    perusaPage->addAnnotation(annotation);
}

// ---- viewport ---------------------------------------------------------------

DocumentViewport DocumentPrivate::nextDocumentViewport() const
{
    DocumentViewport viewport = pendingViewport;
    if (!pendingDestination.isEmpty() && generator) {
        const DocumentViewport named(
            generator->metaData(QStringLiteral("NamedViewport"), pendingDestination).toString());
        if (named.isValid())
            viewport = named;
    }
    return viewport;
}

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
    d->viewportHistory.append(DocumentViewport());
    d->historyCursor = d->viewportHistory.begin();
    d->undoStack = new QUndoStack(this);

    if (SettingsCore::exists())
        connect(SettingsCore::self(), &VConfigSkeleton::configChanged, this, [this] { d->_o_configChanged(); });
    connect(d->undoStack, &QUndoStack::canUndoChanged, this, &Document::canUndoChanged);
    connect(d->undoStack, &QUndoStack::canRedoChanged, this, &Document::canRedoChanged);

    qRegisterMetaType<Perusa::FontInfo>("Perusa::FontInfo");
}

Document::~Document()
{
    closeDocument();

    for (View *view : qAsConst(d->views))
        view->d_ptr->document = nullptr;
    d->views.clear();

    delete d->bookmarkManager;

    for (auto it = d->loadedBackends.constBegin(); it != d->loadedBackends.constEnd(); ++it)
        d->unloadGenerator(it.value());
    d->loadedBackends.clear();

    delete d;
}

Document::OpenResult Document::openDocument(const QString &localFile, const VUrl &url, const VMimeType::Ptr &mime,
                                            const QString &password)
{
    const bool fromStdin = url.fileName(VUrl::ObeyTrailingSlash) == QLatin1String("-");
    bool triedContent = false;
    qint64 openedSize = -1;
    QByteArray stdinData;
    VMimeType::Ptr current = mime;

    if (!fromStdin) {
        if (!current)
            return OpenError;
        const QFileInfo info(localFile);
        // Opening tells what the process may read, whatever the mode bits say.
        QFile probe(localFile);
        if (info.isFile() && !probe.open(QIODevice::ReadOnly)) {
            d->localFilePath.clear();
            return OpenError;
        }
        d->url = url;
        d->localFilePath = localFile;
        if (url.isLocalFile() && !d->archiveData) {
            openedSize = info.size();
            d->docDataPath = DocumentPrivate::docDataFileName(url, openedSize);
        }
    } else {
        QFile input;
        if (input.open(stdin, QIODevice::ReadOnly))
            stdinData = input.readAll();
        input.close();
        current = VMimeType::findByContent(stdinData);
        if (!current || current->name() == QLatin1String("application/octet-stream"))
            return OpenError;
        openedSize = stdinData.size();
        triedContent = true;
    }

    VService::List offers = d->queryOffers(current->name());
    if (offers.isEmpty() && !triedContent) {
        const VMimeType::Ptr byContent = VMimeType::findByFileContent(localFile);
        triedContent = true;
        if (byContent && byContent->name() != current->name()) {
            current = byContent;
            offers = d->queryOffers(current->name());
        }
        if (offers.isEmpty()) {
            const VMimeType::Ptr byName = VMimeType::findByUrl(VUrl(localFile));
            if (byName && byName->name() != current->name()) {
                current = byName;
                offers = d->queryOffers(current->name());
            }
        }
    }

    if (offers.isEmpty()) {
        emit error(i18n("Can not find a plugin which is able to handle the document being passed."), -1);
        vWarning(coreArea).noquote() << QStringLiteral("No plugin for mimetype '") + current->name() + QStringLiteral("'.");
        return OpenError;
    }

    bool cancelled = false;
    VService::Ptr offer = d->chooseOffer(offers, current, &cancelled);
    if (cancelled)
        return OpenError;

    OpenResult result = d->openDocumentInternal(offer, fromStdin, localFile, stdinData, password);

    if (result == OpenError && !triedContent) {
        const VMimeType::Ptr byContent = VMimeType::findByFileContent(localFile);
        if (byContent && byContent->name() != current->name()) {
            current = byContent;
            offers = d->queryOffers(current->name());
            if (!offers.isEmpty()) {
                offer = offers.first();
                result = d->openDocumentInternal(offer, fromStdin, localFile, stdinData, password);
            }
        }
    }

    if (result != OpenSuccess)
        return result;

    d->backendServiceName = offer->name();
    d->pageController = new PageController();
    connect(d->pageController, &PageController::rotationFinished, this,
            [this](int page, Perusa::Page *perusaPage) { d->rotationFinished(page, perusaPage); });

    bool hasFileAnnotations = false;
    for (Page *page : qAsConst(d->pages)) {
        PagePrivate::get(page)->m_doc = d;
        if (!page->annotations().isEmpty())
            hasFileAnnotations = true;
    }

    d->showLimitedAnnotSupportWarning = false;
    d->saveAsRequiredForAnnotations = false;
    if (d->archiveData) {
        QFile metadata(d->archiveData->extractedMetadata->fileName());
        d->loadDocumentInfo(metadata);
        d->saveAsRequiredForAnnotations = true;
    } else {
        d->loadDocumentInfo();
        bool nativeAnnotations = false;
        GeneratorInfo &info = d->loadedBackends[d->backendServiceName];
        if (SaveInterface *save = d->generatorSave(info)) {
            if (save->supportsOption(SaveInterface::SaveChanges)) {
                AnnotationProxy *proxy = save->annotationProxy();
                nativeAnnotations = proxy && proxy->canHandle(AnnotationProxy::Addition);
            }
        }
        d->saveAsRequiredForAnnotations = hasFileAnnotations && nativeAnnotations;
    }
    d->showLimitedAnnotSupportWarning = true;

    d->bookmarkManager->setUrl(d->url);

    for (DocumentObserver *observer : qAsConst(d->observers))
        observer->notifySetup(d->pages, DocumentObserver::NewDocument);

    DocumentViewport first = *d->historyCursor;
    if (first.pageNumber >= 0) {
        *d->historyCursor = DocumentViewport();
        if (first.pageNumber >= d->pages.count())
            first.pageNumber = d->pages.count() - 1;
    } else {
        first.pageNumber = 0;
    }
    setViewport(first, nullptr, false);

    if (!d->docDataSaveTimer) {
        d->docDataSaveTimer = new QTimer(this);
        connect(d->docDataSaveTimer, &QTimer::timeout, this, [this] { d->saveDocumentInfo(); });
    }
    d->docDataSaveTimer->start(300000);
    if (!d->memoryTimer) {
        d->memoryTimer = new QTimer(this);
        connect(d->memoryTimer, &QTimer::timeout, this, [this] { d->slotTimedMemoryCheck(); });
    }
    d->memoryTimer->start(2000);

    const DocumentViewport next = d->nextDocumentViewport();
    if (next.isValid()) {
        setViewport(next, nullptr, false);
        d->pendingViewport = DocumentViewport();
        d->pendingDestination.clear();
    }

    AudioPlayer::instance()->setCurrentDocument(fromStdin ? VUrl() : d->url);

    d->fileSize = openedSize;

    const QStringList scripts =
        d->generator->metaData(QStringLiteral("DocumentScripts"), QStringLiteral("JavaScript")).toStringList();
    if (!scripts.isEmpty()) {
        d->scripter = new Scripter(d);
        for (const QString &script : scripts)
            d->scripter->execute(JavaScript, script);
    }

    return OpenSuccess;
}

void Document::closeDocument()
{
    if (!d->generator)
        return;

    delete d->pageController;
    d->pageController = nullptr;
    delete d->scripter;
    d->scripter = nullptr;

    d->requestListsMutex.lock();
    qDeleteAll(d->queuedPixmapRequests);
    d->queuedPixmapRequests.clear();
    d->requestListsMutex.unlock();

    // Requests the back-end still works on are deleted by their completion.
    while (true) {
        d->requestListsMutex.lock();
        const int running = d->runningPixmapRequests.count();
        d->requestListsMutex.unlock();
        if (running == 0)
            break;
        QEventLoop loop;
        d->closeWaitLoop = &loop;
        loop.exec();
        d->closeWaitLoop = nullptr;
    }

    if (d->fontScanThread) {
        disconnect(d->fontScanThread, nullptr, this, nullptr);
        d->fontScanThread->stopExtraction();
        d->fontScanThread->wait();
        d->fontScanThread = nullptr;
    }

    AudioPlayer::instance()->stopPlaybacks();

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

    d->undoStack->clear();
}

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

void Document::removeObserver(DocumentObserver *observer)
{
    if (!d->observers.contains(observer))
        return;
    for (Page *page : qAsConst(d->pages))
        page->deletePixmap(observer);
    for (auto it = d->heldPixmaps.begin(); it != d->heldPixmaps.end();) {
        AllocatedPixmap *held = *it;
        if (held->observer == observer) {
            d->heldPixmapsMemory -= held->memory;
            it = d->heldPixmaps.erase(it);
            delete held;
        } else {
            ++it;
        }
    }
    d->observers.removeAll(observer);
}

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

const DocumentViewport &Document::viewport() const
{
    return *d->historyCursor;
}

int Document::currentPage() const
{
    return d->historyCursor->pageNumber;
}

void Document::setViewport(const DocumentViewport &viewport, DocumentObserver *excludeObserver, bool smoothMove)
{
    if (viewport.pageNumber < 0) {
        vDebug(coreArea) << "invalid viewport:" << viewport.toString();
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
        if (d->viewportHistory.count() >= maxHistory)
            d->viewportHistory.removeFirst();
        d->viewportHistory.append(viewport);
        d->historyCursor = --d->viewportHistory.end();
    }

    const int newPage = d->historyCursor->pageNumber;
    for (DocumentObserver *observer : qAsConst(d->observers)) {
        if (observer != excludeObserver)
            observer->notifyViewportChanged(smoothMove);
        if (oldPage != newPage)
            observer->notifyCurrentPageChanged(oldPage, newPage);
    }
}

void Document::setViewportPage(int page, DocumentObserver *excludeObserver, bool smoothMove)
{
    if (page < 0)
        page = 0;
    else if (page >= d->pages.count())
        page = d->pages.count() - 1;
    setViewport(DocumentViewport(page), excludeObserver, smoothMove);
}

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
    return d->historyCursor == --d->viewportHistory.end();
}

void Document::setZoom(int factor, DocumentObserver *excludeObserver)
{
    for (DocumentObserver *observer : qAsConst(d->observers)) {
        if (observer != excludeObserver)
            observer->notifyZoom(factor);
    }
}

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

QStringList Document::supportedMimeTypes() const
{
    if (!d->supportedMimeTypesCache.isEmpty())
        return d->supportedMimeTypesCache;
    const QString readOnlyPart = QStringLiteral("Plexa/ReadOnlyPart");
    const VService::List offers =
        VServiceTypeTrader::self()->query(readOnlyPart, QStringLiteral("(Library == 'perusapart')"));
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
    return DocumentPrivate::validOffers(VServiceTypeTrader::self()->query(generatorServiceType, settingsConstraint)).count();
}

void Document::fillConfigDialog(VConfigDialog *dialog)
{
    if (!dialog)
        return;
    d->loadServiceList(DocumentPrivate::validOffers(VServiceTypeTrader::self()->query(generatorServiceType, settingsConstraint)));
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
    if (pagesAdded)
        connect(dialog, &VConfigDialog::settingsChanged, this,
                [this](const QString &name) { d->slotGeneratorConfigChanged(name); });
}

const VComponentData *Document::componentData() const
{
    if (!d->generator)
        return nullptr;
    auto it = d->loadedBackends.constFind(d->backendServiceName);
    if (it == d->loadedBackends.constEnd())
        return nullptr;
    const VComponentData &data = it->componentInfo;
    if (data.isValid() && data.aboutData() && data.aboutData()->programName().isEmpty())
        return nullptr;
    return &data;
}

void Document::registerView(View *view)
{
    if (!view)
        return;
    DocumentPrivate *current = view->d_ptr->document;
    if (current == d)
        return;
    if (current)
        current->owner->unregisterView(view);
    d->views.insert(view);
    view->d_ptr->document = d;
}

void Document::unregisterView(View *view)
{
    if (!view || view->d_ptr->document != d)
        return;
    view->d_ptr->document = nullptr;
    d->views.remove(view);
}

BookmarkManager *Document::bookmarkManager() const
{
    return d->bookmarkManager;
}

namespace {

// Whether the user may change an annotation that `deny` does not forbid:
// annotations of the document file need a back-end that saves them, and only
// the subtypes the user can create are the user's to edit.
bool userMayChange(const Annotation *annotation, int deny)
{
    if (!annotation || (annotation->flags() & (deny | Annotation::External)))
        return false;
    const int type = annotation->subType();
    return type >= Annotation::AText && type <= Annotation::AInk;
}

}

bool Document::canModifyPageAnnotation(const Annotation *annotation) const
{
    return userMayChange(annotation, Annotation::DenyWrite);
}

bool Document::canRemovePageAnnotation(const Annotation *annotation) const
{
    return userMayChange(annotation, Annotation::DenyDelete);
}

}
