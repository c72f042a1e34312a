/*
 * Exercises the generator base class in two settings: a bare subclass used without a document, and
 * the fixture back-end that open() obtains by writing a small text document and loading it. Render
 * tests build a request on the heap and pass it to generatePixmap(), after which it belongs to the
 * code under test and a flag tells when it is deleted. Results are read from the observer log, the
 * page, the document's internal lists and the back-end's events. The remaining tests cover export
 * formats, wallet data, font extraction and the debug text of a request.
 */
#include "coretestaccess.h"
#include "document.h"
#include "exportformat.h"
#include "fixturehost.h"
#include "generator.h"
#include "generator_p.h"
#include "page.h"
#include "pixmaprequest.h"
#include "pixmaprequest_p.h"
#include "settingscore.h"
#include "vicon.h"
#include "vwallet.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Perusa;

namespace
{

// A back-end of the test's own, for the base behaviour without a plug-in.
class BareGenerator : public Generator
{
    Q_OBJECT
public:
    BareGenerator()
        : Generator(nullptr, QVariantList())
    {
    }

    // Notes the page before answering, so asked holds the exact order of the calls, page -1
    // included.
    QList<Perusa::FontInfo> fontsForPage(int page) override
    {
        asked.append(page);
        QList<Perusa::FontInfo> fonts;
        Perusa::FontInfo font;
        font.setName(QStringLiteral("font %1").arg(page));
        fonts.append(font);
        return fonts;
    }

    QList<int> asked;

protected:
    bool doCloseDocument() override { return true; }
};

// Tells when the document deletes it.
class WatchedRequest : public PixmapRequest
{
public:
    // The priority is fixed at 1. The bool behind deleted must outlive the request, as the
    // destructor writes to it, possibly during a later event loop run.
    WatchedRequest(DocumentObserver *observer, int page, int w, int h, PixmapRequestFeatures features, bool *deleted)
        : PixmapRequest(observer, page, w, h, 1, features)
        , m_deleted(deleted)
    {
    }
    ~WatchedRequest() override { *m_deleted = true; }

private:
    bool *m_deleted;
};

}

// init() and cleanup() run around each data row as well as each plain test, so a row gets a new
// Document. The observer and the folder are shared by all tests, which is why the log is emptied
// in init() and again in open().
class GeneratorTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void baseDefaults();
    void synchronousRender_data();
    void synchronousRender();
    void threadedRenderWithText();
    void closingWhileRendering();
    void documentCloseWaitsForRunningRequests();
    void standardFormats_data();
    void standardFormats();
    void walletData_data();
    void walletData();
    void fontThread();
    void fontThreadStops();
    void requestDebugText();

private:
    // Opens a fixture document with the body and gives its back-end.
    Generator *open(const QByteArray &body);
    // What the dispatcher does before it hands a request to the back-end.
    PixmapRequest *dispatched(PixmapRequest *request);

    QTemporaryDir m_dir;
    Document *m_document = nullptr;
    RecordingObserver m_observer;
};

void GeneratorTest::initTestCase()
{
    SettingsCore::instance(QStringLiteral("generatortestrc"));
}

void GeneratorTest::init()
{
    m_document = new Document(nullptr);
    m_document->addObserver(&m_observer);
    m_observer.log.clear();
}

void GeneratorTest::cleanup()
{
    // The document goes while m_observer, which is still registered with it, is alive.
    delete m_document;
    m_document = nullptr;
}

Generator *GeneratorTest::open(const QByteArray &body)
{
    // The name is fixed, so a new call replaces the previous file. A failed load gives null, which
    // callers check before they use the generator.
    const QString path = FixtureHost::writeDocument(m_dir.path(), QStringLiteral("doc.pfixture"), body);
    if (m_document->openDocument(path, VUrl(path),
                                 FixtureHost::mimeType(QStringLiteral("application/x-perusa-fixture")))
        != Document::OpenSuccess)
        return nullptr;
    m_observer.log.clear();
    return FixtureHost::generator(m_document);
}

PixmapRequest *GeneratorTest::dispatched(PixmapRequest *request)
{
    // The page is looked up by number, so the request's page must exist in the open document. The
    // running list is how the document knows of an unfinished request; a completed render takes
    // the request off it again.
    PixmapRequestPrivate::get(request)->mPage = CoreTestAccess::pages(m_document).at(request->pageNumber());
    CoreTestAccess::runningPixmapRequests(m_document).append(request);
    return request;
}

void GeneratorTest::baseDefaults()
{
    BareGenerator generator;
    QVector<Page *> pages;
    QCOMPARE(generator.loadDocumentWithPassword(QStringLiteral("/nowhere"), pages, QStringLiteral("pw")),
             Document::OpenError);
    QCOMPARE(generator.loadDocumentFromDataWithPassword(QByteArray("x"), pages, QString()), Document::OpenError);
    QCOMPARE(pages.size(), 0);
    QVERIFY(generator.canGeneratePixmap());
    QVERIFY(generator.canGenerateTextPage());
    QVERIFY(!generator.metaData(QStringLiteral("NamedViewport"), QStringLiteral("x")).isValid());
    QVERIFY(!generator.documentMetaData(QStringLiteral("PaperColor")).isValid());
    QVERIFY(!generator.document());
    QCOMPARE(generator.exportFormats().size(), 0);
    QCOMPARE(generator.pageSizes().size(), 0);
    QCOMPARE(generator.pagesSizeMetric(), Generator::None);
    QCOMPARE(generator.dpi(), QSizeF(72, 72));
    QVERIFY(generator.userMutex());
    QCOMPARE(generator.userMutex(), generator.userMutex());
    for (int feature = Generator::RendersInThread; feature <= Generator::RendersTiles; ++feature)
        QVERIFY(!generator.hasFeature(Generator::GeneratorFeature(feature)));

    // The optional operations are reached by name, with these return types.
    Generator::PrintError error = Generator::NoPrintError;
    // invokeMethod() matches the method and its return type by their text names, so a renamed
    // method or another type makes it return false. The direct connection is needed because a
    // queued call can't bring back a return value.
    QVERIFY(QMetaObject::invokeMethod(&generator, "printError", Qt::DirectConnection,
                                      QReturnArgument<Generator::PrintError>("Perusa::Generator::PrintError", error)));
    QCOMPARE(int(error), 1);
    // Starts as an arbitrary non-null pointer that is never dereferenced, so the null seen
    // afterwards can only have come from the call.
    const SourceReference *reference = reinterpret_cast<const SourceReference *>(&generator);
    QVERIFY(
        QMetaObject::invokeMethod(&generator, "dynamicSourceReference", Qt::DirectConnection,
                                  QReturnArgument<const SourceReference *>("const Perusa::SourceReference*", reference),
                                  Q_ARG(int, 0), Q_ARG(double, 1.0), Q_ARG(double, 1.0)));
    QVERIFY(!reference);
    QVERIFY(generator.closeDocument());
}

void GeneratorTest::synchronousRender_data()
{
    QTest::addColumn<bool>("asynchronous");
    QTest::addColumn<bool>("tile");
    QTest::addColumn<bool>("boundingBoxNotified");

    // The document opened for these rows has no threaded feature, so even an asynchronous request
    // is rendered inside the call.
    QTest::newRow("asynchronous, no thread feature") << true << false << true;
    QTest::newRow("synchronous") << false << false << true;
    QTest::newRow("tile") << true << true << false;
}

void GeneratorTest::synchronousRender()
{
    QFETCH(bool, asynchronous);
    QFETCH(bool, tile);
    QFETCH(bool, boundingBoxNotified);

    Generator *generator = open("page 100 200\npage 100 200 #00ff00\n");
    QVERIFY(generator);
    bool deleted = false;
    auto *request = new WatchedRequest(&m_observer, 0, 50, 100,
                                       asynchronous ? PixmapRequest::RequestAsynchronous : PixmapRequest::NoFeature,
                                       &deleted);
    request->setTile(tile);
    if (tile)
        request->setNormalizedRect(NormalizedRect(0, 0, 0.5, 0.5));
    // The request is deleted during this call, so from here on only the flag may be consulted, not
    // the pointer.
    generator->generatePixmap(dispatched(request));

    // Done before generatePixmap returned.
    QVERIFY(deleted);
    QVERIFY(generator->canGeneratePixmap());
    QCOMPARE(CoreTestAccess::runningPixmapRequests(m_document).size(), 0);
    QVERIFY2(m_observer.log.contains(QStringLiteral("page 0 1")), qPrintable(m_observer.log.join(QLatin1Char('|'))));
    // A white page's box is empty, not the whole page, so it is stored.
    QCOMPARE(m_observer.log.contains(QStringLiteral("page 0 32")), boundingBoxNotified);
    QCOMPARE(m_document->page(0)->isBoundingBoxKnown(), boundingBoxNotified);
    if (!tile)
        QVERIFY(m_document->page(0)->hasPixmap(&m_observer, 50, 100));
    // Four bytes for each pixel of the requested size: 4 * 50 * 100 = 20000. The tile row expects
    // the same sum, although its rectangle covers only a quarter of the page.
    QCOMPARE(CoreTestAccess::heldPixmapsMemory(m_document), qulonglong(4 * 50 * 100));
}

void GeneratorTest::threadedRenderWithText()
{
    Generator *generator = open("feature threaded\nfeature text\npage 100 200 #ff0000\ntext 0 0.1 0.1 0.2 0.2 word\n");
    QVERIFY(generator);
    bool deleted = false;
    auto *request = new WatchedRequest(&m_observer, 0, 20, 40, PixmapRequest::RequestAsynchronous, &deleted);
    generator->generatePixmap(dispatched(request));
    // Rendering happens in another thread, and the request stays open until the event loop has
    // run, so the generator is still busy here. The QTRY checks run that loop while they wait.
    QVERIFY(!generator->canGeneratePixmap());
    QTRY_VERIFY(deleted);
    QVERIFY(m_document->page(0)->hasPixmap(&m_observer, 20, 40));
    QTRY_VERIFY(m_document->page(0)->hasTextPage());
    QTRY_VERIFY(generator->canGenerateTextPage());
    QCOMPARE(CoreTestAccess::heldTextPages(m_document), QList<int>{0});
    const QStringList events = FixtureHost::events(generator);
    QVERIFY2(events.contains(QStringLiteral("render 0 20x40")) && events.contains(QStringLiteral("text 0")),
             qPrintable(events.join(QLatin1Char('|'))));
}

void GeneratorTest::closingWhileRendering()
{
    Generator *generator = open("feature threaded\nslow 300\npage 100 200 #ff0000\n");
    QVERIFY(generator);
    bool deleted = false;
    auto *request = new WatchedRequest(&m_observer, 0, 20, 40, PixmapRequest::RequestAsynchronous, &deleted);
    // Sets the page but leaves the request out of the document's running list, unlike
    // dispatched(), so the waiting checked here has to come from the generator's own
    // closeDocument().
    PixmapRequestPrivate::get(request)->mPage = CoreTestAccess::pages(m_document).at(0);
    FixtureHost::clearEvents(generator);
    generator->generatePixmap(request);
    // Called while the slow render is still going. By the time it returns, the render has ended,
    // the request is deleted and the image is dropped. The test runs no event loop afterwards,
    // hence the plain QVERIFY.
    QVERIFY(generator->closeDocument());

    QVERIFY(deleted);
    QVERIFY(!m_document->page(0)->hasPixmap(&m_observer));
    const QStringList events = FixtureHost::events(generator);
    QCOMPARE(events.last(), QStringLiteral("close"));
    QVERIFY2(events.indexOf(QStringLiteral("rendered 0")) >= 0
                 && events.indexOf(QStringLiteral("rendered 0")) < events.indexOf(QStringLiteral("close")),
             qPrintable(events.join(QLatin1Char('|'))));
    QVERIFY2(!m_observer.log.contains(QStringLiteral("page 0 1")), qPrintable(m_observer.log.join(QLatin1Char('|'))));
}

void GeneratorTest::documentCloseWaitsForRunningRequests()
{
    Generator *generator = open("feature threaded\nslow 200\npage 100 200\n");
    QVERIFY(generator);
    bool deleted = false;
    auto *request = new WatchedRequest(&m_observer, 0, 20, 40, PixmapRequest::RequestAsynchronous, &deleted);
    FixtureHost::clearEvents(generator);
    generator->generatePixmap(dispatched(request));
    // Here the request is in the running list, so the document must wait for it before it closes
    // the back-end. The generator is asked for its events below, so it has to survive the close.
    m_document->closeDocument();
    QVERIFY(deleted);
    QCOMPARE(CoreTestAccess::runningPixmapRequests(m_document).size(), 0);
    const QStringList events = FixtureHost::events(generator);
    QVERIFY2(events.indexOf(QStringLiteral("rendered 0")) >= 0
                 && events.indexOf(QStringLiteral("rendered 0")) < events.indexOf(QStringLiteral("close")),
             qPrintable(events.join(QLatin1Char('|'))));
    // The finished image reached no observer of the closed document.
    QVERIFY2(!m_observer.log.contains(QStringLiteral("page 0 1")), qPrintable(m_observer.log.join(QLatin1Char('|'))));
}

void GeneratorTest::standardFormats_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("mime");

    QTest::newRow("plain text") << 0 << "Plain &Text..." << "text/plain";
    QTest::newRow("pdf") << 1 << "PDF" << "application/pdf";
    QTest::newRow("opendocument") << 2 << "OpenDocument Text" << "application/vnd.oasis.opendocument.text";
    QTest::newRow("html") << 3 << "HTML" << "text/html";
    // The value after the last format gives a null format. The description is QString() and not an
    // empty literal because the test compares isNull() on both sides.
    QTest::newRow("unknown") << 4 << QString() << QString();
}

void GeneratorTest::standardFormats()
{
    QFETCH(int, value);
    QFETCH(QString, description);
    QFETCH(QString, mime);

    const ExportFormat format = ExportFormat::standardFormat(ExportFormat::StandardExportFormat(value));
    QCOMPARE(format.isNull(), description.isNull());
    QCOMPARE(format.description(), description);
    QCOMPARE(format.mimeType() ? format.mimeType()->name() : QString(), mime);
    // Only copies of one value are equal.
    const ExportFormat copy = format;
    QVERIFY(copy == format);
    QVERIFY(ExportFormat::standardFormat(ExportFormat::StandardExportFormat(value)) != format);
    // A format needs both a description and a mime type; with either one missing it is null.
    QVERIFY(ExportFormat(QStringLiteral("x"), VMimeType::Ptr()).isNull());
    QVERIFY(ExportFormat(QString(), VMimeType::mimeType(QStringLiteral("text/plain"))).isNull());
}

void GeneratorTest::walletData_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("key");

    QTest::newRow("path") << "/home/user/docs/a.pdf" << "a.pdf";
    QTest::newRow("no folder") << "a.pdf" << "a.pdf";
    QTest::newRow("url") << "sftp://host/dir/report 1.pdf" << "report 1.pdf";
}

void GeneratorTest::walletData()
{
    QFETCH(QString, file);
    QFETCH(QString, key);

    BareGenerator generator;
    QString name, folder, walletKey;
    generator.walletDataForFile(file, &name, &folder, &walletKey);
    QCOMPARE(walletKey, key);
    QCOMPARE(folder, QStringLiteral("Folium"));
    QCOMPARE(name, VWallet::Wallet::NetworkWallet());
}

void GeneratorTest::fontThread()
{
    BareGenerator generator;
    // On the heap because the thread object deletes itself. The generator is on the stack and must
    // live until the extraction has finished.
    auto *thread = new FontExtractionThread(&generator, 3);
    QSignalSpy fonts(thread, &FontExtractionThread::gotFont);
    QSignalSpy progress(thread, &FontExtractionThread::progress);
    QPointer<FontExtractionThread> guard(thread);
    thread->startExtraction(false);
    // Three pages give four rounds: -1 first, then 0 to 2. With false the work is done inside
    // startExtraction(), so the counts are complete without waiting.
    QCOMPARE(generator.asked, (QList<int>{-1, 0, 1, 2}));
    QCOMPARE(fonts.count(), 4);
    QCOMPARE(fonts.first().first().value<Perusa::FontInfo>().name(), QStringLiteral("font -1"));
    QCOMPARE(progress.count(), 4);
    QCOMPARE(progress.last().first().toInt(), 2);
    // It deletes itself once the event loop runs.
    QTRY_VERIFY(!guard);

    BareGenerator threaded;
    auto *async = new FontExtractionThread(&threaded, 5);
    QSignalSpy asyncProgress(async, &FontExtractionThread::progress);
    async->startExtraction(true);
    // Five pages plus the -1 round make six signals. They come from another thread, so the count
    // has to be waited for.
    QTRY_COMPARE(asyncProgress.count(), 6);
    QCOMPARE(asyncProgress.last().first().toInt(), 4);
    QCOMPARE(threaded.asked.size(), 6);
}

void GeneratorTest::fontThreadStops()
{
    BareGenerator generator;
    auto *thread = new FontExtractionThread(&generator, 10);
    QList<int> progress;
    connect(thread, &FontExtractionThread::progress, this, [&progress, thread](int page) {
        progress.append(page);
        // Progress for a page comes after its fonts were asked for, so a stop at page 1 leaves -1,
        // 0 and 1 in both lists, and page 2 is never begun.
        if (page == 1)
            thread->stopExtraction();
    });
    thread->startExtraction(false);
    QCOMPARE(progress, (QList<int>{-1, 0, 1}));
    QCOMPARE(generator.asked, (QList<int>{-1, 0, 1}));
}

void GeneratorTest::requestDebugText()
{
    DocumentObserver *observer = &m_observer;
    PixmapRequest request(observer, 7, 300, 400, 2, PixmapRequest::RequestAsynchronous);
    QString text;
    // The temporary QDebug writes to text and ends with the statement, so text is complete on the
    // next line. QDebug adds a trailing space, which trimmed() removes.
    QDebug(&text) << request;
    QCOMPARE(text.trimmed(),
             QStringLiteral("PixmapRequest(#%1, async, 300x400, page 7, prio 2)").arg(qulonglong(quintptr(observer))));
    QVERIFY(request.asynchronous());
    QVERIFY(!request.preload());
    QVERIFY(!request.isTile());
    QVERIFY(request.normalizedRect().isNull());
    PixmapRequestPrivate::get(&request)->swap();
    QCOMPARE(request.width(), 400);
    QCOMPARE(request.height(), 300);
}

int main(int argc, char **argv)
{
    // The test has its own main() because this set-up comes before the application object, which
    // the standard Qt Test macro would create first.
    FixtureHost::setUp();
    QApplication app(argc, argv);
    GeneratorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "generatortest.moc"
