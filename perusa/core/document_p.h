// The private part of Perusa::Document: what a document holds (its pages,
// back-ends, viewport history, page-image queue, searches, undo stack) and
// the steps its public functions are made of. DocumentPrivate's functions
// live in document.cpp, documentopen.cpp, documentpixmaps.cpp and
// documentsearch.cpp.
//
// Everything else goes through Document. Besides the document's own files,
// only the core classes that act as parts of one document include this
// header, each saying why beside its include: a page and the annotations it
// restores, a back-end's completion callbacks, the undo commands that are
// the document's own edits, the bookmark manager and the script objects
// wrapped around the document. Tests, benchmarks and fuzz targets reach it
// through tests/coretestaccess.h alone.

#ifndef PERUSA_DOCUMENT_P_H
#define PERUSA_DOCUMENT_P_H

#include "document.h"
#include "documentviewport.h"
#include "exportformat.h"
#include "fontinfo.h"
#include "pagesize.h"
#include "vcomponentdata.h"
#include "vservice.h"
#include "vurl.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QHash>
#include <QLinkedList>
#include <QList>
#include <QMap>
#include <QColor>
#include <QMutex>
#include <QPair>
#include <QStringList>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QVector>

class QEventLoop;
class QFile;
class QIODevice;
class QRect;
class QTimer;
class QUndoStack;
class QWidget;
class VTemporaryFile;

namespace Perusa
{

class Annotation;
class AnnotationProxy;
class BookmarkManager;
class BrowseAction;
class ConfigInterface;
class DocumentInfo;
class DocumentObserver;
class ExecuteAction;
class FontExtractionThread;
class Generator;
class NormalizedRect;
class Page;
class PageController;
class PixmapRequest;
class RegularAreaRect;
class SaveInterface;
class Scripter;
class TilesManager;
class View;
class VisiblePageRect;

// One page image held for one observer, in the memory ledger.
struct AllocatedPixmap {
    AllocatedPixmap(DocumentObserver *o, int p, qulonglong m)
        : observer(o)
        , page(p)
        , memory(m)
    {
    }

    DocumentObserver *observer;
    int page;
    qulonglong memory;
};

// The state of one text search, kept by its id between calls.
struct RunningSearch {
    RunningSearch();
    ~RunningSearch();

    int resumePage = -1;
    RegularAreaRect *resumeArea;
    QSet<int> pagesWithHighlights;
    QString pattern;
    Document::SearchType type = Document::FindNext;
    Qt::CaseSensitivity caseSensitivity = Qt::CaseSensitive;
    bool moveViewport = false;
    bool inProgress = false;
    QColor color;
    int pagesSearched = 0;
};

// What one step of a search hands to the next; steps run one page per turn
// of the event loop.
struct SearchStep {
    ~SearchStep();

    int searchID = 0;
    int currentPage = 0;
    QSet<int> pagesToNotify;
    // Next and previous: the match found by the last step, none yet.
    RegularAreaRect *match = nullptr;
    // Whole-document searches: the matches by page, each with its colour.
    QMap<int, QList<QPair<RegularAreaRect *, QColor>>> pageMatches;
    QStringList words;
};

// The service type every back-end plug-in registers under.
extern const QString generatorServiceType;

// Copies until the source ends; false on a read error or a short write.
bool copyQIODevice(QIODevice *from, QIODevice *to);

// The suffix of the file a document entry is extracted to: from the first
// "." of the name's last path part on ("notes.tar.pdf" gives ".tar.pdf"),
// nothing without a dot.
QString archiveEntrySuffix(const QString &name);

// The two files unpacked from a document archive; removed with it.
struct ArchiveData {
    ArchiveData();
    ~ArchiveData();

    QString originalFileName;
    VTemporaryFile *extractedDocument;
    VTemporaryFile *extractedMetadata;
};

// A loaded back-end plug-in, by service name in loadedBackends.
struct GeneratorInfo {
    explicit GeneratorInfo(Generator *g = nullptr, const VComponentData &data = VComponentData());

    Generator *backend;
    VComponentData componentInfo;
    QString catalog;
    ConfigInterface *configExtension;
    SaveInterface *saveExtension;
    bool configFetched : 1;
    bool saveFetched : 1;
};

// What opening has learnt of its input before a back-end is chosen: the
// type, tried by content yet or not, and standard input's bytes.
struct OpenSource {
    bool fromStdin = false;
    bool triedContent = false;
    qint64 size = -1;
    QByteArray stdinData;
    VMimeType::Ptr mime;
};

// Everything a Document holds, with the steps of its work; owned by the
// Document and living as long as it.
class DocumentPrivate
{
public:
    explicit DocumentPrivate(Document *parent);
    ~DocumentPrivate();

    static DocumentPrivate *get(Document *document) { return document->d; }

    // Opening and closing.
    Document::OpenResult openDocumentInternal(const VService::Ptr &offer, bool isstdin, const QString &docFile,
                                              const QByteArray &filedata, const QString &password);
    VService::List queryOffers(const QString &mimeName) const;
    static VService::List validOffers(const VService::List &offers);
    VService::Ptr chooseOffer(VService::List offers, const VMimeType::Ptr &mime, bool *cancelled) const;
    void unhookGenerator(const QString &catalogName);
    // The steps of Document::openDocument, in their order.
    bool takeLocalFile(const QString &localFile, const VUrl &fileUrl, OpenSource *source);
    static bool readStandardInput(OpenSource *source);
    VService::List findOffers(const QString &localFile, OpenSource *source) const;
    Document::OpenResult loadWithOffer(const QString &localFile, OpenSource *source, VService::Ptr *offer,
                                       const QString &password);
    void adoptLoadedPages();
    void startDocumentTimers();
    void runDocumentScripts();

    // Back-end plug-ins.
    Generator *loadGeneratorLibrary(const VService::Ptr &service);
    void loadAllGeneratorLibraries();
    void loadServiceList(const VService::List &offers);
    void unloadGenerator(const GeneratorInfo &info);
    void cacheExportFormats();
    ConfigInterface *generatorConfig(GeneratorInfo &info);
    SaveInterface *generatorSave(GeneratorInfo &info);
    void clearAllPixmaps();

    // Page images.
    void requestDone(PixmapRequest *request);
    void textGenerationDone(Page *page);
    void setPageBoundingBox(int page, const NormalizedRect &boundingBox);
    qulonglong calculateMemoryToFree();
    void cleanupPixmapMemory();
    void cleanupPixmapMemory(qulonglong memoryToFree);
    // The steps of dispatchNextPixmapRequest. The first runs with the
    // request lists locked: it drops the requests not worth rendering and
    // leaves the one to render, with the pixels it covers, on the queue.
    PixmapRequest *takeNextPixmapRequest(int currentPage, int keepDistance, QRect *chosenRect);
    TilesManager *startTiling(PixmapRequest *request);
    AllocatedPixmap *searchLowestPriorityPixmap(bool unloadableOnly = false, bool thenRemoveIt = false,
                                                DocumentObserver *observer = nullptr);
    // The number of text pages kept at a memory level; current for a level
    // unknown.
    static int textPageLimitFor(int memoryLevel, int current);
    // The machine's figures (vexacore's memory query).
    static qulonglong getTotalMemory();
    static qulonglong getFreeMemory(qulonglong *freeSwap = nullptr);
    void calculateMaxTextPages();
    // notify false only stores the rotation (restoring a saved one).
    void setRotationInternal(int rotation, bool notify);
    void refreshPixmaps(int pageNumber);

    // Per-document data.
    bool loadDocumentInfo();
    bool loadDocumentInfo(QFile &infoFile);
    static QString docDataFileName(const VUrl &url, qint64 document_size);
    // The data file's envelope with the pages' contents (what: PageItems).
    QDomDocument pageContentsXml(int what) const;
    // The whole data file of the open document, as saveDocumentInfo writes it.
    QDomDocument documentInfoXml() const;
    // Only the pages' contents (what: PageItems), for a document archive;
    // the file stays open. False when it cannot be opened.
    bool savePageDocumentInfo(VTemporaryFile *infoFile, int what) const;
    void loadViewsInfo(View *view, const QDomElement &element);
    void saveViewsInfo(View *view, QDomElement &element) const;

    // Actions. A relative name made absolute next to the open document,
    // as a URL text (empty without a document URL); an absolute one as it is.
    QString giveAbsolutePath(const QString &fileName) const;
    // Asks the host to open the file; false when it cannot be named.
    bool openRelativeFile(const QString &fileName);
    void processExecuteAction(const ExecuteAction *action);
    void processBrowseAction(const BrowseAction *action);
    // The information box of an action that would start a program.
    void refuseExecution() const;

    // Viewport.
    DocumentViewport nextDocumentViewport() const;
    bool isNormalizedRectangleFullyVisible(const NormalizedRect &rectOfInterest, int rectPage);

    // Text search; each step queues the next or ends the search.
    void doContinueDirectionMatchSearch(const QSharedPointer<SearchStep> &step);
    void doContinueAllDocumentSearch(const QSharedPointer<SearchStep> &step);
    void doContinueGooglesDocumentSearch(const QSharedPointer<SearchStep> &step);
    void doProcessSearchMatch(RegularAreaRect *match, RunningSearch *search, const QSharedPointer<SearchStep> &step);
    // Ends a whole-document search: the highlights are applied at once.
    void finishAllDocumentSearch(RunningSearch *search, const QSharedPointer<SearchStep> &step);
    void abortSearch(RunningSearch *search, const QSharedPointer<SearchStep> &step);
    void queueSearchStep(void (DocumentPrivate::*stepFunction)(const QSharedPointer<SearchStep> &),
                         const QSharedPointer<SearchStep> &step);
    void ensureTextPage(Page *page);
    // The wait cursor of running searches; one restore per search's end,
    // the rest when the document goes.
    void showSearchCursor();
    void restoreSearchCursor();
    int searchCursors = 0;
    // The colours of the words of a word search: hues stepping down from
    // the search colour's.
    static QList<QColor> wordColors(const QColor &color, int wordCount);

    // Page-size texts.
    // False without a back-end, without a size unit, or for pixels without
    // a resolution.
    bool hasUsableSizeUnit() const;
    QString pagesSizeString() const;
    QString localizedSize(const QSizeF &size) const;
    static QString namePaperSize(double inchesWidth, double inchesHeight);

    // Asked by back-ends about the document and the settings.
    QVariant documentMetaData(const QString &key, const QVariant &option) const;

    // Annotation edits. The performers keep the page, the back-end's own
    // store, the observers and the page images in step; they drop what
    // they cannot carry out.
    void performAddPageAnnotation(int page, Annotation *annotation);
    void performRemovePageAnnotation(int page, Annotation *annotation);
    void performModifyPageAnnotation(int page, Annotation *annotation, bool appearanceChanged);
    void performSetAnnotationContents(const QString &newContents, Annotation *annotation, int pageNumber);
    void notifyAnnotationChanges(int page);
    // The once-per-document note on where annotation changes are kept.
    void warnLimitedAnnotSupport();
    bool canAddAnnotationsNatively() const;
    bool canModifyExternalAnnotations() const;
    bool canRemoveExternalAnnotations() const;
    // Whether a page holds the annotation now.
    static bool isOnPage(const Annotation *annotation);
    // Turns an annotation drawn on a rotated page back to the unrotated page.
    void baseTransformAnnotation(Annotation *annotation, int page) const;
    // The back-end's annotation store when it handles that operation.
    AnnotationProxy *annotationProxy(int capability) const;

    // The Document's private slots.
    void saveDocumentInfo() const;
    void slotTimedMemoryCheck();
    void sendGeneratorPixmapRequest();
    void dispatchNextPixmapRequest();
    void rotationFinished(int page, Perusa::Page *perusaPage);
    void slotGeneratorConfigChanged(const QString &);
    void _o_configChanged();

    Document *owner;
    QPointer<QWidget> dialogParent;
    QMap<int, RunningSearch *> runningSearches;
    bool searchCancelRequested = false;
    VUrl url;
    QString localFilePath;
    QString docDataPath;
    VTemporaryFile *stdinTempFile = nullptr;
    qint64 fileSize = -1;
    QLinkedList<DocumentViewport> viewportHistory;
    QLinkedList<DocumentViewport>::iterator historyCursor;
    DocumentViewport pendingViewport;
    QString pendingDestination;
    // Kept in the order they were added.
    QList<DocumentObserver *> observers;
    QLinkedList<PixmapRequest *> queuedPixmapRequests;
    QLinkedList<PixmapRequest *> runningPixmapRequests;
    QMutex requestListsMutex;
    QLinkedList<AllocatedPixmap *> heldPixmaps;
    qulonglong heldPixmapsMemory = 0;
    QList<int> heldTextPages;
    int textPageLimit = 50;
    bool lowMemoryWarned = false;
    // A busy back-end is asked again once, however many requests arrive.
    bool pixmapRetryPending = false;
    // The dispatcher is running; a request for it meanwhile makes it go on.
    bool dispatching = false;
    bool dispatchAgain = false;
    int rotation = 0;
    PageSize currentPageSize;
    PageSize::List pageSizesCache;
    bool exportFormatsFetched = false;
    ExportFormat::List otherExportFormats;
    ExportFormat textExportFormat;
    BookmarkManager *bookmarkManager = nullptr;
    QTimer *memoryTimer = nullptr;
    QTimer *docDataSaveTimer = nullptr;
    QHash<QString, GeneratorInfo> loadedBackends;
    Generator *generator = nullptr;
    // The back-end of the last open that asked for a password: it says where
    // the password store keeps that file's password until an open succeeds.
    Generator *walletGenerator = nullptr;
    QString backendServiceName;
    bool allBackendsLoaded = false;
    QVector<Page *> pages;
    QVector<VisiblePageRect *> visibleRects;
    mutable QStringList supportedMimeTypesCache;
    PageController *pageController = nullptr;
    QEventLoop *closeWaitLoop = nullptr;
    Scripter *scripter = nullptr;
    ArchiveData *archiveData = nullptr;
    QString archiveInnerName;
    QPointer<FontExtractionThread> fontScanThread;
    // Scans stopped while running: they end after their page and are waited
    // for before the back-end is used for another scan or closed.
    QList<QPointer<FontExtractionThread>> stoppedFontScans;
    void joinStoppedFontScans();
    void fontReadingGotFont(const FontInfo &font);
    void fontReadingProgress(int page);
    bool fontListComplete = false;
    DocumentInfo *documentInfoCache = nullptr;
    QList<FontInfo> knownFonts;
    QSet<View *> views;
    bool annotationsEditable = true;
    bool saveAsRequiredForAnnotations = false;
    bool annotationMoveInProgress = false;
    bool showLimitedAnnotSupportWarning = false;
    QUndoStack *undoStack = nullptr;
    QDomNode annotationPropertiesSnapshot;
};

}

#endif
