/*
 * Runs the work common to back-ends: it renders images and extracts text, in place or in two
 * worker threads, and passes the results to pages and to the document. A threaded request goes
 * from generatePixmap() to a thread's run(), which calls the back-end's image() or textPage(); the
 * thread's finished signal then brings control back to a handler in GeneratorPrivate. Two ready
 * flags tell whether a worker is free, and closeDocument() waits until both are set. The remaining
 * virtual methods are defaults that report nothing or failure.
 */
#include "generator.h"
#include "generator_p.h"

// A back-end works for one document: its completion callbacks (a page image,
// a text page, a bounding box done) feed the document's request queue.
#include "document_p.h"
#include "page.h"
#include "page_p.h"
#include "pixmaprequest_p.h"
#include "textpage.h"
#include "utils.h"
#include "vwallet.h"

#include <QEventLoop>
#include <QMutex>
#include <QMutexLocker>
#include <QPixmap>
#include <QPrinter>

namespace Perusa
{

// ---- GeneratorPrivate -----------------------------------------------------

GeneratorPrivate::GeneratorPrivate()
    : m_mutex(new QMutex)
    , mPixmapReady(true)
    , mTextPageReady(true)
    , m_closing(false)
    , m_dpi(72.0, 72.0)
{
    // Made at once rather than on first use: the image and the text thread
    // may both ask for it first, at the same moment.
}

// Waits before each delete because destroying a QThread that still runs aborts the program. A
// thread that was never needed is null, which the delete accepts.
GeneratorPrivate::~GeneratorPrivate()
{
    if (mPixmapGenerationThread)
        mPixmapGenerationThread->wait();
    delete mPixmapGenerationThread;
    if (mTextPageGenerationThread)
        mTextPageGenerationThread->wait();
    delete mTextPageGenerationThread;
    delete m_mutex;
    delete m_threadsMutex;
}

// Creates the thread object on first use and keeps it for later requests, so the finished signal
// is connected once and the handler runs once per rendering.
PixmapGenerationThread *GeneratorPrivate::pixmapGenerationThread()
{
    if (mPixmapGenerationThread)
        return mPixmapGenerationThread;
    Q_Q(Generator);
    mPixmapGenerationThread = new PixmapGenerationThread(q);
    // The queued connection with q as context runs the handler in the back-end's own thread rather
    // than in the worker, as making a QPixmap there requires.
    QObject::connect(
        mPixmapGenerationThread, &QThread::finished, q, [this] { pixmapGenerationFinished(); }, Qt::QueuedConnection);
    return mPixmapGenerationThread;
}

TextPageGenerationThread *GeneratorPrivate::textPageGenerationThread()
{
    if (mTextPageGenerationThread)
        return mTextPageGenerationThread;
    Q_Q(Generator);
    mTextPageGenerationThread = new TextPageGenerationThread(q);
    QObject::connect(
        mTextPageGenerationThread, &QThread::finished, q, [this] { textpageGenerationFinished(); },
        Qt::QueuedConnection);
    return mTextPageGenerationThread;
}

void GeneratorPrivate::pixmapGenerationFinished()
{
    // Read before endGeneration(), which clears the thread's pointer; from here on this method
    // must hand the request on or delete it.
    PixmapRequest *request = mPixmapGenerationThread->request();
    mPixmapGenerationThread->endGeneration();

    QMutexLocker locker(threadsLock());
    mPixmapReady = true;

    if (m_closing) {
        delete request;
        // Whichever worker finishes last ends the wait in closeDocument(). If the image comes
        // first, mTextPageReady is still false and the loop goes on; the text handler then finds
        // mPixmapReady true and quits it.
        if (mTextPageReady) {
            locker.unlock();
            m_closingLoop->quit();
        }
        return;
    }
    if (!request)
        return;

    const QImage &img = mPixmapGenerationThread->image();
    request->page()->setPixmap(request->observer(), new QPixmap(QPixmap::fromImage(img)), request->normalizedRect());
    const int pageNumber = request->page()->number();

    if (mPixmapGenerationThread->calcBoundingBox() && m_document)
        m_document->setPageBoundingBox(pageNumber, mPixmapGenerationThread->boundingBox());
    if (m_document)
        m_document->requestDone(request);
    else
        delete request;
}

void GeneratorPrivate::textpageGenerationFinished()
{
    Page *page = mTextPageGenerationThread->page();
    mTextPageGenerationThread->endGeneration();

    QMutexLocker locker(threadsLock());
    mTextPageReady = true;

    if (m_closing) {
        // While closing, the extracted text has not been given to a page, so it is freed here.
        delete mTextPageGenerationThread->textPage();
        if (mPixmapReady) {
            locker.unlock();
            m_closingLoop->quit();
        }
        return;
    }

    TextPage *text = mTextPageGenerationThread->textPage();
    if (!text)
        return;
    // Handing the text to the page comes before telling the document, so the page already has it
    // when textGenerationDone() runs.
    if (m_document && page) {
        page->setTextPage(text);
        m_document->textGenerationDone(page);
    } else {
        delete text;
    }
}

QMutex *GeneratorPrivate::threadsLock()
{
    if (!m_threadsMutex)
        m_threadsMutex = new QMutex;
    return m_threadsMutex;
}

QVariant GeneratorPrivate::metaData(const QString &, const QVariant &) const
{
    return QVariant();
}

QImage GeneratorPrivate::image(PixmapRequest *)
{
    return QImage();
}

// ---- Generator ------------------------------------------------------------

Generator::Generator(QObject *parent, const QVariantList &args)
    : Generator(*new GeneratorPrivate, parent, args)
{
}

// Lets a derived base supply its own private part. dd must come from new, as the destructor
// deletes it.
Generator::Generator(GeneratorPrivate &dd, QObject *parent, const QVariantList &args)
    : QObject(parent)
    , d_ptr(&dd)
{
    Q_UNUSED(args);
    d_ptr->q_ptr = this;
    // The extraction thread emits gotFont from its worker; a queued delivery to another thread can
    // copy the argument only if the type is registered under the name used in the signal.
    qRegisterMetaType<Perusa::FontInfo>("Perusa::FontInfo");
}

Generator::~Generator()
{
    delete d_ptr;
}

bool Generator::loadDocument(const QString &, QVector<Page *> &)
{
    return false;
}

bool Generator::loadDocumentFromData(const QByteArray &, QVector<Page *> &)
{
    return false;
}

// The base ignores the password and answers only success or error, so a back-end that supports
// protected files must override this.
Document::OpenResult Generator::loadDocumentWithPassword(const QString &fileName, QVector<Page *> &pagesVector,
                                                         const QString &)
{
    return loadDocument(fileName, pagesVector) ? Document::OpenSuccess : Document::OpenError;
}

Document::OpenResult Generator::loadDocumentFromDataWithPassword(const QByteArray &fileData,
                                                                 QVector<Page *> &pagesVector, const QString &)
{
    return loadDocumentFromData(fileData, pagesVector) ? Document::OpenSuccess : Document::OpenError;
}

// Waits in a local event loop because the finished handlers are queued calls to this thread;
// blocking here would keep them from running. m_closing makes them discard results instead of
// delivering them, and it stays set through doCloseDocument(), so no text extraction starts
// alongside an image meanwhile.
bool Generator::closeDocument()
{
    Q_D(Generator);

    d->m_closing = true;
    d->threadsLock()->lock();
    if (!(d->mPixmapReady && d->mTextPageReady)) {
        QEventLoop loop;
        d->m_closingLoop = &loop;
        // Released before the loop starts, since the handlers run inside it and take the same
        // lock.
        d->threadsLock()->unlock();
        loop.exec();
        d->m_closingLoop = nullptr;
    } else {
        d->threadsLock()->unlock();
    }

    const bool ret = doCloseDocument();
    d->m_closing = false;
    return ret;
}

// False from the start of a request until its result is handled. The image thread holds a single
// request, so ask this before calling generatePixmap().
bool Generator::canGeneratePixmap() const
{
    return d_ptr->mPixmapReady;
}

void Generator::generatePixmap(PixmapRequest *request)
{
    Q_D(Generator);
    d->mPixmapReady = false;

    // A tile shows just a part of the page, so its bounds say nothing about the whole page; a page
    // whose box is known needs no second scan.
    const bool calcBoundingBox = !request->isTile() && !request->page()->isBoundingBoxKnown();

    if (request->asynchronous() && hasFeature(RendersInThread)) {
        // From here image() runs off the GUI thread, possibly at the same time as textPage() in
        // the other worker, so a back-end guards what they share with userMutex().
        d->pixmapGenerationThread()->startGeneration(request, calcBoundingBox);

        // Text goes along with a threaded image when the page has none yet.
        if (hasFeature(ExtractsText) && !request->page()->hasTextPage() && canGenerateTextPage() && !d->m_closing) {
            d->mTextPageReady = false;
            d->textPageGenerationThread()->startGeneration(request->page());
        }
        return;
    }

    const QImage img = image(request);
    request->page()->setPixmap(request->observer(), new QPixmap(QPixmap::fromImage(img)), request->normalizedRect());
    // Kept in a local because the request may be deleted by signalPixmapRequestDone() below, while
    // the bounding box is reported after it.
    const int pageNumber = request->page()->number();

    // Set before the request is reported done, so that a follow-up request made from within that
    // call finds the back-end ready.
    d->mPixmapReady = true;

    signalPixmapRequestDone(request);
    if (calcBoundingBox)
        updatePageBoundingBox(pageNumber, Utils::imageBoundingBox(&img));
}

bool Generator::canGenerateTextPage() const
{
    return d_ptr->mTextPageReady;
}

// Extracts in the calling thread and leaves the ready flag alone. Without a document the result
// has no taker and is freed.
void Generator::generateTextPage(Page *page)
{
    TextPage *text = textPage(page);
    if (d_ptr->m_document) {
        page->setTextPage(text);
        d_ptr->m_document->textGenerationDone(page);
    } else {
        delete text;
    }
}

// Forwards to the private part, so a derived base can render there; a back-end may override this
// method instead.
QImage Generator::image(PixmapRequest *request)
{
    return d_ptr->image(request);
}

TextPage *Generator::textPage(Page *)
{
    return nullptr;
}

const DocumentInfo *Generator::generateDocumentInfo()
{
    return nullptr;
}

const DocumentSynopsis *Generator::generateDocumentSynopsis()
{
    return nullptr;
}

QList<Perusa::FontInfo> Generator::fontsForPage(int)
{
    return QList<Perusa::FontInfo>();
}

const QList<EmbeddedFile *> *Generator::embeddedFiles() const
{
    return nullptr;
}

Generator::PageSizeMetric Generator::pagesSizeMetric() const
{
    return None;
}

bool Generator::hasFeature(GeneratorFeature feature) const
{
    return d_ptr->m_features.contains(feature);
}

void Generator::setFeature(GeneratorFeature feature, bool on)
{
    if (on)
        d_ptr->m_features.insert(feature);
    else
        d_ptr->m_features.remove(feature);
}

void Generator::rotationChanged(Rotation, Rotation) { }

PageSize::List Generator::pageSizes() const
{
    return PageSize::List();
}

void Generator::pageSizeChanged(const PageSize &, const PageSize &) { }

bool Generator::print(QPrinter &)
{
    return false;
}

QVariant Generator::metaData(const QString &key, const QVariant &option) const
{
    return d_ptr->metaData(key, option);
}

ExportFormat::List Generator::exportFormats() const
{
    return ExportFormat::List();
}

bool Generator::exportTo(const QString &, const ExportFormat &)
{
    return false;
}

// The key is the last part of the path: "/tmp/a/report.pdf" gives "report.pdf", and a name without
// a slash is used whole.
void Generator::walletDataForFile(const QString &fileName, QString *walletName, QString *walletFolder,
                                  QString *walletKey) const
{
    *walletKey = fileName.section(QLatin1Char('/'), -1, -1);
    *walletName = VWallet::Wallet::NetworkWallet();
    *walletFolder = QStringLiteral("Folium");
}

Document *Generator::document() const
{
    return d_ptr->m_document ? d_ptr->m_document->owner : nullptr;
}

QVariant Generator::documentMetaData(const QString &key, const QVariant &option) const
{
    if (!d_ptr->m_document)
        return QVariant();
    return d_ptr->m_document->documentMetaData(key, option);
}

QMutex *Generator::userMutex() const
{
    return d_ptr->m_mutex;
}

void Generator::setDPI(const QSizeF &dpi)
{
    d_ptr->m_dpi = dpi;
}

QSizeF Generator::dpi() const
{
    return d_ptr->m_dpi;
}

// Ends the caller's hold on the request: the document receives it or it is deleted here, so do not
// use it afterwards.
void Generator::signalPixmapRequestDone(PixmapRequest *request)
{
    if (d_ptr->m_document)
        d_ptr->m_document->requestDone(request);
    else
        delete request;
}

void Generator::signalTextGenerationDone(Page *page, TextPage *textPage)
{
    if (d_ptr->m_document)
        d_ptr->m_document->textGenerationDone(page);
    else
        delete textPage;
}

void Generator::updatePageBoundingBox(int page, const NormalizedRect &boundingBox)
{
    if (d_ptr->m_document)
        d_ptr->m_document->setPageBoundingBox(page, boundingBox);
}

// Not virtual: a call by name goes through the meta-object, which finds the most derived slot of
// this signature, so a back-end's own slot takes precedence over this empty one.
void Generator::requestFontData(const Perusa::FontInfo &, QByteArray *) { }

const SourceReference *Generator::dynamicSourceReference(int, double, double)
{
    return nullptr;
}

Generator::PrintError Generator::printError() const
{
    return UnknownPrintError;
}

// ---- worker threads ---------------------------------------------------------

PixmapGenerationThread::PixmapGenerationThread(Generator *generator)
    : mGenerator(generator)
{
}

// The inputs are stored before start(), so run() sees them. The thread must be idle: start() does
// nothing on a running thread, yet the fields would already be overwritten.
void PixmapGenerationThread::startGeneration(PixmapRequest *request, bool calcBoundingBox)
{
    mRequest = request;
    mCalcBoundingBox = calcBoundingBox;
    start(QThread::InheritPriority);
}

// Clears just the request; the image and the bounding box stay, because the finished handler reads
// them after this call.
void PixmapGenerationThread::endGeneration()
{
    mRequest = nullptr;
}

PixmapRequest *PixmapGenerationThread::request() const
{
    return mRequest;
}

QImage PixmapGenerationThread::image() const
{
    return mImage;
}

bool PixmapGenerationThread::calcBoundingBox() const
{
    return mCalcBoundingBox;
}

NormalizedRect PixmapGenerationThread::boundingBox() const
{
    return mBoundingBox;
}

void PixmapGenerationThread::run()
{
    // Dropping the former image first means that a run without a request yields a null image, not
    // the previous page.
    mImage = QImage();
    if (mRequest) {
        mImage = mGenerator->image(mRequest);
        if (mCalcBoundingBox)
            mBoundingBox = Utils::imageBoundingBox(&mImage);
    }
}

TextPageGenerationThread::TextPageGenerationThread(Generator *generator)
    : mGenerator(generator)
{
}

void TextPageGenerationThread::startGeneration(Page *page)
{
    mPage = page;
    start(QThread::InheritPriority);
}

void TextPageGenerationThread::endGeneration()
{
    mPage = nullptr;
}

Page *TextPageGenerationThread::page() const
{
    return mPage;
}

TextPage *TextPageGenerationThread::textPage() const
{
    return mTextPage;
}

void TextPageGenerationThread::run()
{
    // The former text page is not deleted here, because the finished handler has already given it
    // to a page or freed it.
    mTextPage = nullptr;
    if (mPage)
        mTextPage = mGenerator->textPage(mPage);
}

FontExtractionThread::FontExtractionThread(Generator *generator, int pages)
    : mGenerator(generator)
    , mNumOfPages(pages)
    , mGoOn(1)
{
}

// The object must come from new, as it deletes itself in both modes. A direct call of run() emits
// no finished signal, so the synchronous branch schedules the deletion itself; deleteLater()
// leaves the object valid until control returns to the event loop.
void FontExtractionThread::startExtraction(bool async)
{
    if (async) {
        connect(this, &QThread::finished, this, &QObject::deleteLater);
        start(QThread::InheritPriority);
    } else {
        run();
        deleteLater();
    }
}

// Takes effect between pages: the flag is atomic and run() tests it before each page, so a
// fontsForPage() call under way still completes and its fonts are reported.
void FontExtractionThread::stopExtraction()
{
    mGoOn = 0;
}

void FontExtractionThread::run()
{
    // With 3 pages this asks for -1, 0, 1 and 2, and progress carries the same numbers; with 0
    // pages just -1 is asked.
    for (int i = -1; i < mNumOfPages && mGoOn.loadAcquire(); ++i) {
        const QList<Perusa::FontInfo> fonts = mGenerator->fontsForPage(i);
        for (const Perusa::FontInfo &font : fonts)
            emit gotFont(font);
        emit progress(i);
    }
}

}
