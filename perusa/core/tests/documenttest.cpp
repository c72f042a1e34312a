/*
 * Opens and closes documents through a test back-end and checks what observers are told, which
 * state is dropped or kept, and how a back-end is chosen. Most tests write a short text fixture,
 * open it and compare the observer's log as an exact list, so the order of notifications counts
 * too. Internal state is read, and in places set, through CoreTestAccess. Reading from standard
 * input needs a process of its own: standardInput() starts this same program with --stdin-child,
 * main() then runs standardInputChild() in place of the tests, and the parent checks the lines it
 * prints.
 */
#include "audioplayer.h"
#include "document.h"
#include "coretestaccess.h"
#include "fixturehost.h"
#include "generator.h"
#include "observer.h"
#include "page.h"
#include "page_p.h"
#include "pixmaprequest.h"
#include "pixmaprequest_p.h"
#include "scripter.h"
#include "settingscore.h"
#include "view.h"
#include "vexatest.h"
#include "vtemporaryfile.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstdio>

using namespace Perusa;

namespace
{

const char *const fixtureType = "application/x-perusa-fixture";

VMimeType::Ptr fixtureMime()
{
    return FixtureHost::mimeType(QString::fromLatin1(fixtureType));
}

// Lists the document's timers as text, such as "2000" for a running one and "2000 stopped" for an
// idle one. Sorting makes the result independent of the order in which the timers were created.
// The order is that of text, so "2000" comes before "300000".
QStringList timerIntervals(Document *document)
{
    QStringList intervals;
    for (const QTimer *timer : document->findChildren<QTimer *>())
        intervals.append(QStringLiteral("%1%2").arg(timer->interval()).arg(timer->isActive() ? "" : " stopped"));
    intervals.sort();
    return intervals;
}

}

class DocumentTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void openNotifiesAndStartsTimers();
    void closeInOrder();
    void addObserver();
    void removeObserverDropsItsImages();
    void noMimeType();
    void unreadableFile();
    void password();
    void mimeRetries_data();
    void mimeRetries();
    void noBackendReportsOnce();
    void zeroPages();
    void standardInput_data();
    void standardInput();
    void pendingViewportAndDestination_data();
    void pendingViewportAndDestination();
    void documentScripts();
    void views();
    void zoomRelay();

private:
    QString write(const QString &name, const QByteArray &body);

    // One folder serves the whole run, so tests use file names of their own.
    QTemporaryDir m_dir;
    Document *m_document = nullptr;
    // Outlives each document, so it need not be removed from one. An observer local to a test must
    // be removed before it goes out of scope, since the document would keep a dangling pointer.
    RecordingObserver m_observer;
};

void DocumentTest::initTestCase()
{
    SettingsCore::instance(QStringLiteral("documenttestrc"));
}

void DocumentTest::init()
{
    m_document = new Document(nullptr);
    // The observer still holds the log of the previous test.
    m_observer.log.clear();
    m_document->addObserver(&m_observer);
}

void DocumentTest::cleanup()
{
    delete m_document;
    m_document = nullptr;
}

QString DocumentTest::write(const QString &name, const QByteArray &body)
{
    return FixtureHost::writeDocument(m_dir.path(), name, body);
}

void DocumentTest::openNotifiesAndStartsTimers()
{
    const QString path = write(QStringLiteral("three.pfixture"), "pages 3 100 200\n");
    QCOMPARE(m_document->openDocument(path, VUrl(path), fixtureMime()), Document::OpenSuccess);
    // Observers get the setup first, so that the pages are known when the viewport and then the
    // change of page from -1 to 0 arrive.
    QCOMPARE(m_observer.takeLog(), (QStringList{"setup 3 1", "viewport 0", "current -1 0"}));
    QVERIFY(m_document->isOpened());
    QCOMPARE(m_document->pages(), 3u);
    QCOMPARE(m_document->currentPage(), 0);
    QCOMPARE(m_document->currentDocument(), VUrl(path));
    QVERIFY(m_document->page(0));
    QVERIFY(m_document->page(2));
    // Numbers just outside the range, -1 and 3 for three pages, give a null page and not a crash.
    QVERIFY(!m_document->page(-1));
    QVERIFY(!m_document->page(3));
    // Opening leaves two timers running, with intervals of 2 seconds and 5 minutes.
    QCOMPARE(timerIntervals(m_document), (QStringList{"2000", "300000"}));
    QCOMPARE(CoreTestAccess::backendServiceName(m_document), QStringLiteral("Fixture"));
    QCOMPARE(CoreTestAccess::fileSize(m_document), QFileInfo(path).size());
    QCOMPARE(CoreTestAccess::localFilePath(m_document), path);
    // Each page must point back to the document that holds it.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(PagePrivate::get(CoreTestAccess::pages(m_document).at(i))->m_doc,
                 CoreTestAccess::documentPrivate(m_document));
    QCOMPARE(AudioPlayer::instance()->currentDocument(), VUrl(path));
    QVERIFY(CoreTestAccess::pageController(m_document));
    // The fixture has no script, so no scripter is made; documentScripts() has the opposite case.
    QVERIFY(!CoreTestAccess::scripter(m_document));
}

void DocumentTest::closeInOrder()
{
    const QString path = write(QStringLiteral("close.pfixture"), "pages 4 100 200\n");
    QCOMPARE(m_document->openDocument(path, VUrl(path), fixtureMime()), Document::OpenSuccess);
    // Sets up state of both kinds before the close: the current page and its history must go,
    // while the pending viewport and the annotation switch must stay.
    m_document->setViewportPage(2);
    m_document->setNextDocumentViewport(DocumentViewport(1));
    // The accessor hands out a reference, so this writes straight into the document.
    CoreTestAccess::annotationsEditable(m_document) = false;
    // Fetched now because the document lets go of its generator on closing. The object itself
    // stays loaded, so its events can still be read afterwards.
    Generator *generator = CoreTestAccess::generator(m_document);
    m_observer.log.clear();

    m_document->closeDocument();
    // The observers are told of zero pages and then of the emptied visible area. No viewport or
    // page change is sent.
    QCOMPARE(m_observer.takeLog(), (QStringList{"setup 0 1", "visible"}));
    QVERIFY(!m_document->isOpened());
    QCOMPARE(m_document->pages(), 0u);
    QCOMPARE(m_document->currentPage(), -1);
    QVERIFY(m_document->historyAtBegin() && m_document->historyAtEnd());
    // The history falls back to a single entry and is not left empty, so it is at its beginning
    // and its end at once.
    QCOMPARE(CoreTestAccess::viewportHistory(m_document).size(), 1);
    QVERIFY(m_document->currentDocument().isEmpty());
    QCOMPARE(CoreTestAccess::localFilePath(m_document), QString());
    QCOMPARE(CoreTestAccess::fileSize(m_document), qint64(-1));
    QVERIFY(!CoreTestAccess::pageController(m_document));
    const QStringList events = FixtureHost::events(generator);
    QVERIFY2(events.contains(QStringLiteral("close")), qPrintable(events.join(QLatin1Char('|'))));
    QVERIFY(AudioPlayer::instance()->currentDocument().isEmpty());
    // What outlives a close.
    QCOMPARE(CoreTestAccess::pendingViewport(m_document), DocumentViewport(1));
    QVERIFY(!CoreTestAccess::annotationsEditable(m_document));
    // The back-end stays loaded after the close, ready for the next document of its kind.
    QCOMPARE(CoreTestAccess::loadedBackends(m_document).value(QStringLiteral("Fixture")).backend, generator);
    // The timers are stopped, not deleted, and the next open starts the same pair again.
    QCOMPARE(timerIntervals(m_document), (QStringList{"2000 stopped", "300000 stopped"}));

    // Closing a closed document must not notify observers a second time.
    m_document->closeDocument();
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));

    // The pending viewport is used by the next open, and the timers restart.
    QCOMPARE(m_document->openDocument(path, VUrl(path), fixtureMime()), Document::OpenSuccess);
    QCOMPARE(m_document->currentPage(), 1);
    // The pending viewport is used up by the open. Left in place, it would also move the document
    // opened after this one.
    QCOMPARE(CoreTestAccess::pendingViewport(m_document), DocumentViewport());
    QCOMPARE(timerIntervals(m_document), (QStringList{"2000", "300000"}));
}

void DocumentTest::addObserver()
{
    RecordingObserver early;
    // With no document open there is nothing to report, so adding an observer is silent.
    m_document->addObserver(&early);
    QVERIFY2(early.log.isEmpty(), qPrintable(early.log.join(QLatin1Char('|'))));

    const QString path = write(QStringLiteral("observers.pfixture"), "pages 2 100 200\n");
    QCOMPARE(m_document->openDocument(path, VUrl(path), fixtureMime()), Document::OpenSuccess);
    m_observer.log.clear();
    early.log.clear();

    RecordingObserver late;
    m_document->addObserver(&late);
    // A late observer is brought up to date with the setup and the viewport, though without the
    // "current" line that an open sends. The observers already there hear nothing.
    QCOMPARE(late.log, (QStringList{"setup 2 1", "viewport 0"}));
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
    QVERIFY2(early.log.isEmpty(), qPrintable(early.log.join(QLatin1Char('|'))));
    // A second add changes nothing; the order is the order of adding.
    m_document->addObserver(&early);
    QVERIFY2(early.log.isEmpty(), qPrintable(early.log.join(QLatin1Char('|'))));
    QCOMPARE(CoreTestAccess::observers(m_document), (QList<DocumentObserver *>{&m_observer, &early, &late}));
    m_document->removeObserver(&early);
    // Removing an observer that is no longer registered has no effect.
    m_document->removeObserver(&early);
    QCOMPARE(CoreTestAccess::observers(m_document), (QList<DocumentObserver *>{&m_observer, &late}));
    m_document->removeObserver(&late);
}

void DocumentTest::removeObserverDropsItsImages()
{
    const QString path = write(QStringLiteral("images.pfixture"), "pages 2 100 200\n");
    QCOMPARE(m_document->openDocument(path, VUrl(path), fixtureMime()), Document::OpenSuccess);
    RecordingObserver other;
    m_document->addObserver(&other);
    // Gives page 1 an image of the same size for each of the two observers, so that their shares
    // of the memory are equal.
    for (DocumentObserver *observer :
         {static_cast<DocumentObserver *>(&m_observer), static_cast<DocumentObserver *>(&other)}) {
        auto *request = new PixmapRequest(observer, 1, 10, 20, 1, PixmapRequest::NoFeature);
        // The request does not come through the document's own request call. Its page and its
        // place among the running requests are therefore set by hand, before the generator gets
        // it.
        PixmapRequestPrivate::get(request)->mPage = CoreTestAccess::pages(m_document).at(1);
        CoreTestAccess::runningPixmapRequests(m_document).append(request);
        CoreTestAccess::generator(m_document)->generatePixmap(request);
    }
    // An image counts 4 bytes per pixel: 10 by 20 pixels make 800 bytes, so two make 1600.
    // Removing one observer must bring the sum back to 800.
    QCOMPARE(CoreTestAccess::heldPixmapsMemory(m_document), qulonglong(2 * 4 * 10 * 20));
    m_document->removeObserver(&other);
    QCOMPARE(CoreTestAccess::heldPixmapsMemory(m_document), qulonglong(4 * 10 * 20));
    QCOMPARE(CoreTestAccess::heldPixmaps(m_document).size(), 1);
    QVERIFY(!m_document->page(1)->hasPixmap(&other));
    QVERIFY(m_document->page(1)->hasPixmap(&m_observer));
}

void DocumentTest::noMimeType()
{
    const int created = FixtureHost::createdBackends();
    const QString path = write(QStringLiteral("nomime.pfixture"), "pages 1 100 200\n");
    QCOMPARE(m_document->openDocument(path, VUrl(path), VMimeType::Ptr()), Document::OpenError);
    // The count is unchanged, so the open failed before any back-end was created.
    QCOMPARE(FixtureHost::createdBackends(), created);
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
}

void DocumentTest::unreadableFile()
{
    const QString path = write(QStringLiteral("unreadable.pfixture"), "pages 1 100 200\n");
    // With write permission alone the file exists but cannot be read.
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    // Permission bits are made to apply for the open alone. The result is stored and the overrides
    // are restored before the first check, which could leave the function.
    QVERIFY(VexaTest::suspendPermissionOverrides());
    const Document::OpenResult result = m_document->openDocument(path, VUrl(path), fixtureMime());
    VexaTest::restorePermissionOverrides();
    QCOMPARE(result, Document::OpenError);
    // An unreadable file leaves no local path behind, whereas mimeRetries() shows the path being
    // kept when a readable file fails to load.
    QCOMPARE(CoreTestAccess::localFilePath(m_document), QString());
    QVERIFY(!m_document->isOpened());
}

void DocumentTest::password()
{
    // Spaces at both ends, a double space and non-ASCII letters check that the password reaches
    // the back-end unchanged, neither trimmed nor narrowed to Latin-1.
    const QString secret = QStringLiteral(" ünï code  pw ");
    const QString path = write(QStringLiteral("locked.pfixture"),
                               "password " + secret.toUtf8() + "\npages 2 100 200\n");
    QCOMPARE(m_document->openDocument(path, VUrl(path), fixtureMime()), Document::OpenNeedsPassword);
    QVERIFY(!m_document->isOpened());
    QCOMPARE(m_document->openDocument(path, VUrl(path), fixtureMime(), QStringLiteral("wrong")),
             Document::OpenNeedsPassword);
    // No close is needed before trying again.
    QCOMPARE(m_document->openDocument(path, VUrl(path), fixtureMime(), secret), Document::OpenSuccess);
    const QStringList events = FixtureHost::events(FixtureHost::generator(m_document));
    // One back-end object saw the three attempts, the first with an empty password. A new object
    // for each attempt would have recorded just the last.
    QCOMPARE(events.filter(QStringLiteral("password ")),
             (QStringList{QStringLiteral("password "), QStringLiteral("password wrong"), "password " + secret}));
    // The two refused attempts sent no setup; observers hear of the document once, when it is
    // really open.
    QCOMPARE(m_observer.log.filter(QStringLiteral("setup")), QStringList{"setup 2 1"});
}

void DocumentTest::mimeRetries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("declared");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("backend");
    QTest::addColumn<int>("loads");

    // In these rows a result of 0 goes with a back-end in use and 1 with none. Here the declared
    // type has no back-end, and the type found from the first line of the content leads to one.
    QTest::newRow("content finds the back-end")
        << "content.txt" << QByteArray("PERUSA-FIXTURE\npages 1 10 10\n") << "text/plain" << 0 << "Fixture" << 1;
    // The extension leads to a back-end, but the document does not open. That no error signal is
    // sent tells this from the case where no back-end exists at all, which noBackendReportsOnce()
    // covers.
    QTest::newRow("name finds the back-end")
        << "named.pfixture" << QByteArray("just text\n") << "text/plain" << 1 << QString() << 1;
    // The declared type picks one way of loading, which "fail memory" makes fail. The content
    // gives a different type, and the load through that one succeeds.
    QTest::newRow("failed load retried with the content's type")
        << "retry.pfixmem" << QByteArray("PERUSA-FIXTURE\nfail memory\npages 2 10 10\n")
        << "application/x-perusa-fixture-memory" << 0 << "Fixture" << 1;
    // The content leads to the type that has just failed, so a second try would be pointless and
    // is not made.
    QTest::newRow("no retry for the same type")
        << "same.pfixture" << QByteArray("PERUSA-FIXTURE\nfail\npages 2 10 10\n") << fixtureType << 1 << QString() << 1;
}

void DocumentTest::mimeRetries()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, declared);
    QFETCH(int, result);
    QFETCH(QString, backend);
    QFETCH(int, loads);

    const QString path = m_dir.path() + QLatin1Char('/') + name;
    QVERIFY(VexaTest::writeFile(path, content));
    QSignalSpy errors(m_document, &Document::error);
    QCOMPARE(int(m_document->openDocument(path, VUrl(path), FixtureHost::mimeType(declared))), result);
    // A document that fails to load is reported through the return value, without an error signal.
    QCOMPARE(errors.count(), 0);
    QCOMPARE(CoreTestAccess::backendServiceName(m_document), backend);
    // Without a back-end in use there is no generator to ask, so the number of loads is compared
    // for successful rows.
    if (!backend.isEmpty())
        QCOMPARE(FixtureHost::events(CoreTestAccess::generator(m_document)).filter(QStringLiteral("load ")).size(),
                 loads);
    // The file's place is kept even when the open failed.
    QCOMPARE(CoreTestAccess::localFilePath(m_document), path);
}

void DocumentTest::noBackendReportsOnce()
{
    const QString path = m_dir.path() + QStringLiteral("/plain.txt");
    QVERIFY(VexaTest::writeFile(path, "nothing a back-end reads\n"));
    QSignalSpy errors(m_document, &Document::error);
    // This does more than silence the warning: Qt Test fails the function if the message does not
    // appear.
    QTest::ignoreMessage(QtWarningMsg, "No plugin for mimetype 'text/plain'.");
    QCOMPARE(m_document->openDocument(path, VUrl(path), FixtureHost::mimeType(QStringLiteral("text/plain"))),
             Document::OpenError);
    // The type is looked up from more than one source, but the user must get a single message.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().at(0).toString(),
             QStringLiteral("Can not find a plugin which is able to handle the document being passed."));
    QCOMPARE(errors.first().at(1).toInt(), -1);
    // The address of the document stays stored although the open failed.
    QCOMPARE(CoreTestAccess::url(m_document), VUrl(path));
}

void DocumentTest::zeroPages()
{
    const QString empty = write(QStringLiteral("empty.pfixture"), "# no pages\n");
    // A file that loads but yields no pages counts as a failed open. The document drops the
    // generator and the pages, and observers are told nothing.
    QCOMPARE(m_document->openDocument(empty, VUrl(empty), fixtureMime()), Document::OpenError);
    QVERIFY(!CoreTestAccess::generator(m_document));
    QCOMPARE(CoreTestAccess::pages(m_document).size(), 0);
    Generator *loaded = CoreTestAccess::loadedBackends(m_document).value(QStringLiteral("Fixture")).backend;
    QVERIFY(loaded);
    // The back-end stays loaded but must no longer point to the document, or it could not be taken
    // up cleanly by the next open.
    QVERIFY(!loaded->document());
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));

    // Counted after the failed open, so an unchanged number below means that the same back-end
    // object was used again.
    const int created = FixtureHost::createdBackends();
    const QString good = write(QStringLiteral("good.pfixture"), "pages 2 100 200\n");
    QCOMPARE(m_document->openDocument(good, VUrl(good), fixtureMime()), Document::OpenSuccess);
    QCOMPARE(CoreTestAccess::generator(m_document), loaded);
    QCOMPARE(FixtureHost::createdBackends(), created);
    QCOMPARE(loaded->document(), m_document);
}

void DocumentTest::standardInput_data()
{
    // The load column is the word that the child prints after "load".
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("load");

    QTest::newRow("through a temporary file") << QByteArray("PERUSA-FIXTURE\npages 5 100 200\n") << 0 << "file";
    QTest::newRow("from memory") << QByteArray("PERUSA-FIXTURE-MEMORY\npages 5 100 200\n") << 0 << "memory";
    // Input that is empty or of no known type fails before any back-end loads something, hence
    // "none".
    QTest::newRow("empty") << QByteArray() << 1 << "none";
    QTest::newRow("unrecognised") << QByteArray("\x01\x02\x03\x04\xff\xfe binary", 13) << 1 << "none";
}

void DocumentTest::standardInput()
{
    QFETCH(QByteArray, input);
    QFETCH(int, result);
    QFETCH(QString, load);

    // A real document is named as the local file; the "-" URL wins.
    const QString decoy = write(QStringLiteral("decoy.pfixture"), "pages 1 100 200\n");
    QByteArray output;
    const int status = VexaTest::runProgram(QCoreApplication::applicationFilePath(),
                                            {QStringLiteral("--stdin-child"), decoy}, input, &output);
    QVERIFY2(status == 0, output.constData());
    const QStringList lines = QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Checked first because the lines are read by index below.
    QVERIFY2(lines.size() >= 5, output.constData());
    QCOMPARE(lines.at(0), QStringLiteral("result %1").arg(result));
    QCOMPARE(lines.at(1), QStringLiteral("load %1").arg(load));
    QCOMPARE(lines.at(2), QStringLiteral("url empty"));
    // The input has five pages and the decoy one, so the count shows which of the two was read.
    QCOMPARE(lines.at(3), QStringLiteral("pages %1").arg(result == 0 ? 5 : 0));
    QCOMPARE(lines.at(4), QStringLiteral("temporary file gone"));
}

// The child of standardInput: opens "-" with the decoy as the local file.
static int standardInputChild(const QString &decoy)
{
    SettingsCore::instance(QStringLiteral("documentteststdinrc"));
    Document document(nullptr);
    // The file name "-" in the URL asks for standard input, whatever folder stands before it and
    // whatever local file is given.
    const int result = document.openDocument(decoy, VUrl(QStringLiteral("/some/folder/-")), fixtureMime());
    QString load = QStringLiteral("none");
    QString temporary;
    // After a failed open there is no generator, and the load stays "none".
    if (CoreTestAccess::generator(&document)) {
        const QStringList loads = FixtureHost::events(CoreTestAccess::generator(&document))
                                      .filter(QStringLiteral("load "));
        if (!loads.isEmpty())
            load = loads.first().startsWith(QLatin1String("load <memory")) ? QStringLiteral("memory")
                                                                           : QStringLiteral("file");
        // The name is saved before the close, which does away with the temporary file.
        if (CoreTestAccess::stdinTempFile(&document))
            temporary = CoreTestAccess::stdinTempFile(&document)->fileName();
        // A load from a file must name the temporary file. Any other path, the decoy's included,
        // prints a line the parent does not expect.
        if (load == QLatin1String("file") && (temporary.isEmpty() || !loads.first().endsWith(temporary)))
            load = QStringLiteral("file other than the temporary one");
    }
    // Input from a pipe has no address, so neither the document nor the audio player may show one.
    const bool urlEmpty = document.currentDocument().isEmpty() && AudioPlayer::instance()->currentDocument().isEmpty();
    // Read before the close, which sets the number of pages to 0.
    const uint pages = document.pages();
    document.closeDocument();
    const bool gone = temporary.isEmpty() || !QFile::exists(temporary);
    // The order of these lines is fixed, as the parent reads them by index from 0 to 4.
    std::printf("result %d\nload %s\nurl %s\npages %u\ntemporary file %s\n", result, qPrintable(load),
                urlEmpty ? "empty" : "set", pages, gone ? "gone" : "left");
    // A failed open is told in the "result" line and still ends with 0, so another exit status
    // means that the child itself broke down.
    return 0;
}

void DocumentTest::pendingViewportAndDestination_data()
{
    QTest::addColumn<QString>("pending");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("expected");

    QTest::newRow("nothing pending") << QString() << QString() << "0";
    QTest::newRow("pending viewport") << "3;C2:0.5:0.25:2" << QString() << "3;C2:0.5:0.25:2";
    // With both a viewport and a destination pending, the destination known to the document
    // decides, not page 1.
    QTest::newRow("named destination wins") << "1" << "intro" << "4;C2:0.5:0.75:1";
    // The document has no destination of this name, so the pending viewport is used in its place.
    QTest::newRow("unknown destination") << "2" << "missing" << "2";
    QTest::newRow("destination without pending viewport") << QString() << "intro" << "4;C2:0.5:0.75:1";
    // The document has six pages; page 99 is out of range and the document opens at page 0.
    QTest::newRow("pending page past the end") << "99" << QString() << "0";
}

void DocumentTest::pendingViewportAndDestination()
{
    QFETCH(QString, pending);
    QFETCH(QString, destination);
    QFETCH(QString, expected);

    const QString path = write(QStringLiteral("dest.pfixture"), "pages 6 100 200\ndest intro 4;C2:0.5:0.75:1\n");
    if (!pending.isEmpty())
        m_document->setNextDocumentViewport(DocumentViewport(pending));
    // Both pending values are set before the open, because it is the open that uses them.
    m_document->setNextDocumentDestination(destination);
    QCOMPARE(m_document->openDocument(path, VUrl(path), fixtureMime()), Document::OpenSuccess);
    QCOMPARE(m_document->viewport().toString(), expected);
    if (expected != QLatin1String("0")) {
        // Both values are cleared together, also the one that was not used, so neither affects the
        // next document.
        QCOMPARE(CoreTestAccess::pendingViewport(m_document), DocumentViewport());
        QCOMPARE(CoreTestAccess::pendingDestination(m_document), QString());
    }
}

void DocumentTest::documentScripts()
{
    const QString path = write(QStringLiteral("scripts.pfixture"), "pages 1 100 200\nscript app.alert(1)\n");
    QCOMPARE(m_document->openDocument(path, VUrl(path), fixtureMime()), Document::OpenSuccess);
    // A script in the document is what brings the scripter into being, and closing takes it away
    // again.
    QVERIFY(CoreTestAccess::scripter(m_document));
    m_document->closeDocument();
    QVERIFY(!CoreTestAccess::scripter(m_document));
}

void DocumentTest::views()
{
    View plain(QStringLiteral("plain"));
    QCOMPARE(plain.name(), QStringLiteral("plain"));
    QVERIFY(!plain.viewDocument());
    // The base class claims no capability: its flags are 0 and its value is an invalid QVariant.
    for (View::ViewCapability capability : {View::ZoomFactor, View::ZoomMode}) {
        QVERIFY(!plain.supportsCapability(capability));
        QCOMPARE(int(plain.capabilityFlags(capability)), 0);
        QVERIFY(!plain.capability(capability).isValid());
    }

    auto *view = new View(QStringLiteral("main"));
    m_document->registerView(view);
    QCOMPARE(view->viewDocument(), m_document);
    QVERIFY(CoreTestAccess::views(m_document).contains(view));

    Document other(nullptr);
    // A view belongs to one document at a time. Registering it elsewhere must also take it off the
    // first document's list, or that list would hold a dangling pointer once the view is deleted.
    other.registerView(view);
    QCOMPARE(view->viewDocument(), &other);
    QVERIFY(!CoreTestAccess::views(m_document).contains(view));
    QVERIFY(CoreTestAccess::views(&other).contains(view));

    // A deleted view takes itself off its document's list.
    delete view;
    QCOMPARE(CoreTestAccess::views(&other).size(), 0);

    auto *survivor = new View(QStringLiteral("survivor"));
    {
        // The opposite order: the document goes first and must clear the view's pointer to it. The
        // view itself is not deleted, as the test still reads it and deletes it.
        Document shortLived(nullptr);
        shortLived.registerView(survivor);
    }
    QVERIFY(!survivor->viewDocument());
    delete survivor;
}

void DocumentTest::zoomRelay()
{
    RecordingObserver origin;
    m_document->addObserver(&origin);
    // The observer that asked for the zoom is left out, so it does not react to its own change.
    // The second call names no origin and reaches both.
    m_document->setZoom(2, &origin);
    m_document->setZoom(-1);
    QCOMPARE(m_observer.log, (QStringList{"zoom 2", "zoom -1"}));
    QCOMPARE(origin.log, QStringList{"zoom -1"});
    // The observer is local to this function, while the document lives on until cleanup().
    m_document->removeObserver(&origin);
}

int main(int argc, char **argv)
{
    FixtureHost::setUp();
    QApplication app(argc, argv);
    // Looked at before Qt Test sees the arguments, since it would take --stdin-child for an option
    // of its own. The fixture host and the application are set up by then, because the child opens
    // a document too.
    if (argc == 3 && qstrcmp(argv[1], "--stdin-child") == 0)
        return standardInputChild(QString::fromLocal8Bit(argv[2]));
    DocumentTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "documenttest.moc"
