/*
 * Exercises how a Document stores and restores its per-document XML data file, along with the page
 * size texts and the orientation derived from page sizes. Most tests write a small fixture
 * document, optionally plant a data file beside it under the name the document will look up, open
 * it, and compare either the restored state or the file written by closing or by an explicit save.
 * CoreTestAccess opens the document's internals to the tests, while ZoomView and the recording
 * observer capture what the document does to its surroundings. The documents and the docdata
 * folder are shared between tests, so the folder is emptied and a new Document is built before
 * each test or data row.
 */
#include "annotations.h"
#include "document.h"
#include "coretestaccess.h"
#include "fixturehost.h"
#include "generator.h"
#include "page.h"
#include "page_p.h"
#include "settingscore.h"
#include "view.h"
#include "vglobal.h"
#include "vlocale.h"
#include "vstandarddirs.h"
#include "vtemporaryfile.h"

#include <hostilexml.h>

#include <QApplication>
#include <QDomDocument>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace Perusa;

namespace
{

VMimeType::Ptr fixtureMime()
{
    return FixtureHost::mimeType(QStringLiteral("application/x-perusa-fixture"));
}

// The path ends in a slash, so callers append a file name directly. It is computed independently
// of the code under test, which lets fileNames compare the two.
QString docDataDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/perusa/docdata/");
}

QString readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    // Comparisons against expected text therefore fail when the file was not written at all.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// True only when every byte was accepted. The folder must exist already, because QFile does not
// create one; in openWith the preceding docDataFileName call has made it.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A note on the page, given to the document as the user's.
void addNote(Document *document, int page, const QString &name, const QString &contents = QString())
{
    auto *note = new TextAnnotation;
    // The unique name ends up in the saved XML, and saveSelection searches the file for it to tell
    // its two notes apart.
    note->setUniqueName(name);
    note->setContents(contents);
    note->setBoundingRectangle(NormalizedRect(0.1, 0.1, 0.2, 0.2));
    // As the restoring of stored annotations does: without the note on
    // where annotation changes are kept.
    CoreTestAccess::showLimitedAnnotSupportWarning(document) = false;
    CoreTestAccess::performAddPageAnnotation(document, page, note);
}

// A view that keeps a zoom, recording what the document applies to it.
class ZoomView : public View
{
public:
    // The flags decide whether the document may read the zoom from the view, write it to the view,
    // or both, so each test picks the combination it wants to examine.
    ZoomView(const QString &name, View::CapabilityFlags flags)
        : View(name)
        , m_flags(flags)
    {
    }

    // Claims support for whatever is asked, which leaves the capability flags as the only thing
    // that can hold the document back.
    bool supportsCapability(ViewCapability) const override { return true; }
    CapabilityFlags capabilityFlags(ViewCapability) const override { return m_flags; }
    QVariant capability(ViewCapability capability) const override
    {
        // Anything other than ZoomFactor is answered with the mode, which suffices for the two
        // values that are stored with a view.
        return capability == ZoomFactor ? QVariant(factor) : QVariant(mode);
    }
    void setCapability(ViewCapability capability, const QVariant &option) override
    {
        // Records the call without touching factor or mode, so the values read back from the view
        // stay those the test set. A double of 1.5 is logged as "factor 1.5", and one of 1.0 as
        // "factor 1".
        applied.append(QStringLiteral("%1 %2").arg(capability == ZoomFactor ? "factor" : "mode", option.toString()));
    }

    View::CapabilityFlags m_flags;
    // Read through capability() when the document saves; pythonReadsIt changes it to get a value
    // without a finite decimal form.
    double factor = 1.25;
    int mode = 1;
    QStringList applied;
};

}

// Qt Test runs the private slots in declaration order and pairs each with the slot of the same
// name ending in _data, which supplies its rows. init and cleanup surround each row, not just each
// function, so rows cannot see one another's data files.
class DocumentDataTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void fileNames_data();
    void fileNames();
    void legacyCopy();
    void failedLegacyCopy();
    void writesEnvelope();
    void pythonReadsIt();
    void history_data();
    void history();
    void longHistoryKeepsNewest();
    void reading_data();
    void reading();
    void zooms_data();
    void zooms();
    void viewWithoutZoomGetsElement();
    void brokenXml();
    void hostileXmlIgnored_data();
    void hostileXmlIgnored();
    void wrongRootIsOverwritten();
    void storedViewportClamped_data();
    void storedViewportClamped();
    void pendingViewportWins();
    void annotationsRoundTrip();
    void saveSelection();
    void unwritableKeepsOldFile();
    void savePageDocumentInfo();
    void fuzzedFilesDoNotCrash();
    void pageSizeTexts_data();
    void pageSizeTexts();
    void pixelsWithoutResolution();
    void orientation_data();
    void orientation();

private:
    QString docPath(const QString &name, const QByteArray &body);
    QString openWith(const QString &name, const QByteArray &body, const QByteArray &docdata = QByteArray());
    // Opens the document openWith wrote, with the data it kept.
    void reopen(const QString &name);

    // Shared by the whole run and removed with the test object. The tests use different document
    // names here, since a document keeps its file across rows and tests.
    QTemporaryDir m_dir;
    Document *m_document = nullptr;
    // Outlives the individual documents, so its log carries over from one to the next unless init
    // clears it.
    RecordingObserver m_observer;
};

void DocumentDataTest::initTestCase()
{
    // Runs once ahead of the first init, so the settings are in place, under a name of their own,
    // before a Document is built.
    SettingsCore::instance(QStringLiteral("documentdatatestrc"));
}

void DocumentDataTest::init()
{
    // A data file is found by document name and size, and the rows of one test usually share both.
    // Without the removal, a row would read what the previous row wrote on closing.
    QDir(docDataDir()).removeRecursively();
    m_document = new Document(nullptr);
    m_document->addObserver(&m_observer);
    // Done after addObserver, so that anything logged during registration is dropped as well and
    // reading() sees only what opening causes.
    m_observer.log.clear();
    // The measure system is global, and pageSizeTexts switches it to imperial for some rows.
    VGlobal::locale()->setMeasureSystem(VLocale::Metric);
}

void DocumentDataTest::cleanup()
{
    delete m_document;
    m_document = nullptr;
}

QString DocumentDataTest::docPath(const QString &name, const QByteArray &body)
{
    return FixtureHost::writeDocument(m_dir.path(), name, body);
}

// Writes the document, and its data file when given, then opens it; the
// data file's path.
QString DocumentDataTest::openWith(const QString &name, const QByteArray &body, const QByteArray &docdata)
{
    const QString path = docPath(name, body);
    // The size is part of the name, so the document has to be on disk before the data file's name
    // can be worked out. The call also creates the docdata folder that writeFile needs.
    const QString data = CoreTestAccess::docDataFileName(VUrl::fromPath(path), QFileInfo(path).size());
    // The data is read during opening, so it must be in place beforehand. Empty docdata means no
    // file is planted, not that an empty one is.
    if (!docdata.isEmpty())
        writeFile(data, docdata);
    // A failed opening is reported as an empty path rather than as a test failure. Callers that go
    // on to use the path find nothing under it.
    if (m_document->openDocument(path, VUrl::fromPath(path), fixtureMime()) != Document::OpenSuccess)
        return QString();
    return data;
}

void DocumentDataTest::reopen(const QString &name)
{
    const QString path = m_dir.filePath(name);
    // On failure the macro records the error and returns from this helper only; the calling test
    // continues with its next statement.
    QCOMPARE(m_document->openDocument(path, VUrl::fromPath(path), fixtureMime()), Document::OpenSuccess);
}

void DocumentDataTest::fileNames_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("expected");
    // The expected name is the size, the file name and "xml" joined by dots: 123456 and report.pdf
    // give 123456.report.pdf.xml.
    QTest::newRow("report") << "/docs/report.pdf" << qint64(123456) << "123456.report.pdf.xml";
    // A size of 0 is written out like any other number and does not drop the prefix.
    QTest::newRow("empty file") << "/docs/a.pdf" << qint64(0) << "0.a.pdf.xml";
    // A trailing slash must not leave the file name empty; b.pdf is still taken as the last part
    // of the path.
    QTest::newRow("trailing slash") << "/docs/b.pdf/" << qint64(7) << "7.b.pdf.xml";
}

void DocumentDataTest::fileNames()
{
    QFETCH(QString, url);
    QFETCH(qint64, size);
    QFETCH(QString, expected);
    const QString path = CoreTestAccess::docDataFileName(VUrl::fromPath(url), size);
    QCOMPARE(path, docDataDir() + expected);
    QVERIFY2(QFileInfo(docDataDir()).isDir(), "the docdata folder is created");
    // One byte more has to lead to another file, so that a document whose size has changed does
    // not pick up the data of its former contents.
    const QString otherSize = CoreTestAccess::docDataFileName(VUrl::fromPath(url), size + 1);
    QVERIFY2(otherSize != path, qPrintable(otherSize));
}

void DocumentDataTest::legacyCopy()
{
    // The older location, under a different application folder, from which docDataFileName takes
    // over a file when docdata has none of that name.
    const QString legacyDir = VStandardDirs::locateLocal("data", QStringLiteral("folium/"));
    const QString legacy = legacyDir + QStringLiteral("/5.old.pdf.xml");
    QVERIFY(writeFile(legacy, "<legacy/>"));
    const QString path = CoreTestAccess::docDataFileName(VUrl::fromPath(QStringLiteral("/x/old.pdf")), 5);
    QCOMPARE(path, docDataDir() + QStringLiteral("5.old.pdf.xml"));
    // Asking for the name is enough to trigger the copy; no document is opened in this test.
    QCOMPARE(readAll(path), QStringLiteral("<legacy/>"));
    // With a file already in docdata the second request must leave it alone. If the copy were
    // repeated, the newer contents would be lost to the old ones.
    QVERIFY(writeFile(path, "<new/>"));
    QCOMPARE(CoreTestAccess::docDataFileName(VUrl::fromPath(QStringLiteral("/x/old.pdf")), 5), path);
    QCOMPARE(readAll(path), QStringLiteral("<new/>"));
    // The takeover is a copy and not a move: the old file keeps its place and its contents.
    QCOMPARE(readAll(legacy), QStringLiteral("<legacy/>"));
    // init clears the docdata folder only, so what is put into the older location has to be
    // removed by the test itself.
    QFile::remove(legacy);
}

void DocumentDataTest::failedLegacyCopy()
{
    // A legacy entry that cannot be copied: here a folder of that name.
    const QString legacyDir = VStandardDirs::locateLocal("data", QStringLiteral("folium/"));
    QVERIFY(QDir().mkpath(legacyDir + QStringLiteral("/6.locked.pdf.xml")));
    const QString path = CoreTestAccess::docDataFileName(VUrl::fromPath(QStringLiteral("/x/locked.pdf")), 6);
    // The failure is signalled by an empty path, not by a docdata path that has no file behind it.
    QVERIFY2(path.isEmpty(), qPrintable(path));
    QDir(legacyDir + QStringLiteral("/6.locked.pdf.xml")).removeRecursively();

    // Such a document is opened without data and writes none.
    const QString doc = docPath(QStringLiteral("locked.pfixture"), "pages 2 100 200\n");
    // The obstructing folder must bear the exact name the document will look up, hence the size
    // read back from the file just written.
    const QString legacy = legacyDir + QStringLiteral("/") + QString::number(QFileInfo(doc).size())
                           + QStringLiteral(".locked.pfixture.xml");
    QVERIFY(QDir().mkpath(legacy));
    QCOMPARE(m_document->openDocument(doc, VUrl::fromPath(doc), fixtureMime()), Document::OpenSuccess);
    QCOMPARE(CoreTestAccess::docDataPath(m_document), QString());
    // Closing is what normally writes the data file, so the folder is examined only afterwards.
    m_document->closeDocument();
    const QStringList dataFiles = QDir(docDataDir()).entryList(QDir::Files);
    QVERIFY2(dataFiles.isEmpty(), qPrintable(dataFiles.join(QLatin1Char('|'))));
    QDir(legacy).removeRecursively();
}

void DocumentDataTest::writesEnvelope()
{
    const QString data = openWith(QStringLiteral("env.pfixture"), "pages 3 100 200\n");
    QVERIFY(!data.isEmpty());
    // Rotation and page are changed so that both show up in the file: the rotation as 2, and page
    // 0 as a visited entry ahead of the current page 1.
    m_document->setRotation(2);
    m_document->setViewportPage(1);
    m_document->closeDocument();
    const QString path = m_dir.filePath(QStringLiteral("env.pfixture"));
    // The whole file is compared, down to the one-space indentation and the empty elements in
    // their short form. The document type line and the order of the parts are thereby fixed too.
    const QString expected = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                            "<!DOCTYPE documentInfo>\n"
                                            "<documentInfo url=\"%1\">\n"
                                            " <pageList/>\n"
                                            " <generalInfo>\n"
                                            "  <rotation>2</rotation>\n"
                                            "  <history>\n"
                                            "   <oldPage viewport=\"%2\"/>\n"
                                            "   <current viewport=\"%3\"/>\n"
                                            "  </history>\n"
                                            "  <views/>\n"
                                            " </generalInfo>\n"
                                            "</documentInfo>\n")
                                 .arg(path, DocumentViewport(0).toString(), DocumentViewport(1).toString());
    QCOMPARE(readAll(data), expected);
}

void DocumentDataTest::pythonReadsIt()
{
    // Reading with an independent parser shows that the file is well-formed XML beyond Qt's own
    // reader. Where python3 is not installed the test is skipped.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        QSKIP("no python3");
    ZoomView view(QStringLiteral("PageView"), View::CapabilityReadable | View::CapabilityWritable);
    // A third has no finite decimal form, so the expected 0.333333 pins down the six significant
    // digits kept in the file.
    view.factor = 1.0 / 3.0;
    m_document->registerView(&view);
    const QString data = openWith(QStringLiteral("py.pfixture"), "pages 2 100 200\n");
    m_document->setViewportPage(1);
    m_document->closeDocument();
    // The view is a local that is destroyed before the document, so it is taken out of the
    // document once closing has saved its zoom.
    m_document->unregisterView(&view);

    QProcess process;
    process.start(python, {QStringLiteral("-c"),
                           QStringLiteral("import sys, xml.etree.ElementTree as E\n"
                                          "r = E.parse(sys.argv[1]).getroot()\n"
                                          "g = r.find('generalInfo')\n"
                                          "z = g.find('views/view/zoom')\n"
                                          "print(r.tag, len(g.find('history')), g.find('views/view').get('name'),"
                                          " z.get('value'), z.get('mode'))\n"),
                           data});
    QVERIFY(process.waitForFinished(60000));
    // The 2 counts the children of history: the old entry for page 0 and the current one for page
    // 1. The final 1 is the view's default mode.
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
             QStringLiteral("documentInfo 2 PageView 0.333333 1"));
}

void DocumentDataTest::history_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QList<int>>("written");
    // At most ten entries before the cursor are written, then the cursor's own. With the cursor on
    // index 19 that is 9 to 19, eleven entries; the five after it, 20 to 24, are dropped.
    QTest::newRow("25 with the cursor on 20") << 25 << 19 << QList<int>{9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    // Nothing precedes the cursor here, so the four later entries vanish and a single one remains.
    QTest::newRow("cursor on the oldest") << 5 << 0 << QList<int>{0};
    QTest::newRow("fewer than ten back") << 4 << 3 << QList<int>{0, 1, 2, 3};
}

void DocumentDataTest::history()
{
    QFETCH(int, entries);
    QFETCH(int, cursor);
    QFETCH(QList<int>, written);
    const QString data = openWith(QStringLiteral("hist.pfixture"), "pages 30 100 200\n");
    // The history is built by hand because its length and the cursor's place matter, not how the
    // pages were visited.
    CoreTestAccess::viewportHistory(m_document).clear();
    for (int i = 0; i < entries; ++i)
        CoreTestAccess::viewportHistory(m_document).append(DocumentViewport(i));
    // Clearing the list invalidates the old cursor, so it is set anew before anything uses it, and
    // only after the list has its final contents. Entry i holds page i, which makes the index and
    // the page number the same.
    CoreTestAccess::historyCursor(m_document) = CoreTestAccess::viewportHistory(m_document).begin() + cursor;
    CoreTestAccess::saveDocumentInfo(m_document);

    QDomDocument doc;
    QVERIFY(doc.setContent(readAll(data)));
    const QDomElement history = doc.documentElement()
                                    .firstChildElement(QStringLiteral("generalInfo"))
                                    .firstChildElement(QStringLiteral("history"));
    QList<int> pages;
    QStringList names;
    // Walks the elements in file order, so the comparison covers the sequence of the pages as well
    // as which ones were kept.
    for (QDomElement e = history.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        pages.append(DocumentViewport(e.attribute(QStringLiteral("viewport"))).pageNumber);
        names.append(e.tagName());
    }
    QCOMPARE(pages, written);
    // The current entry closes the list and is the only one of its name; the ones before it are
    // old pages.
    QCOMPARE(names.last(), QStringLiteral("current"));
    QCOMPARE(names.count(QStringLiteral("current")), 1);

    m_document->closeDocument();
    reopen(QStringLiteral("hist.pfixture"));
    QCOMPARE(CoreTestAccess::viewportHistory(m_document).count(), written.count());
    // After reading, the cursor stands on the last entry, as the later ones were not stored. There
    // is nothing to go forward to.
    QVERIFY(CoreTestAccess::historyCursor(m_document) == --CoreTestAccess::viewportHistory(m_document).end());
    QCOMPARE(m_document->currentPage(), written.last());
}

void DocumentDataTest::longHistoryKeepsNewest()
{
    QByteArray xml = "<documentInfo><generalInfo><history>";
    // Entry i points at page i % 7, so the page of the last entry tells whether the newest entries
    // survived.
    for (int i = 0; i < 10000; ++i)
        xml += "<oldPage viewport=\"" + DocumentViewport(i % 7).toString().toUtf8() + "\"/>";
    xml += "</history></generalInfo></documentInfo>";
    openWith(QStringLiteral("long.pfixture"), "pages 7 100 200\n", xml);
    // Of the 10000 entries 100 stay. The last is number 9999, and 9999 % 7 is 3, so it is the
    // oldest that have been discarded.
    QCOMPARE(CoreTestAccess::viewportHistory(m_document).count(), 100);
    QCOMPARE(CoreTestAccess::viewportHistory(m_document).last().pageNumber, 9999 % 7);
}

void DocumentDataTest::reading_data()
{
    QTest::addColumn<QByteArray>("generalInfo");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("page");
    const QByteArray current = "<history><current viewport=\"" + DocumentViewport(3).toString().toUtf8()
                               + "\"/></history>";
    // Rotations count quarter turns and wrap at four: 5 becomes 1, and 4 in a later row becomes 0.
    QTest::newRow("rotation 5") << QByteArray("<rotation>5</rotation>") << 1 << 0;
    QTest::newRow("rotation 3") << QByteArray("<rotation>3</rotation>") << 3 << 0;
    QTest::newRow("rotation 4") << QByteArray("<rotation>4</rotation>") << 0 << 0;
    QTest::newRow("rotation 0") << QByteArray("<rotation>0</rotation>") << 0 << 0;
    // Text that is no number, like the negative number in the next row, leaves the document
    // unrotated.
    QTest::newRow("rotation text") << QByteArray("<rotation>left</rotation>") << 0 << 0;
    QTest::newRow("rotation negative") << QByteArray("<rotation>-1</rotation>") << 0 << 0;
    QTest::newRow("history") << current << 0 << 3;
    // An unknown element ahead of the history is passed over, and page 3 is still found.
    QTest::newRow("history after other elements") << QByteArray("<unknown/>" + current) << 0 << 3;
    // A comment node, unlike an unknown element, ends the reading of the general information, so
    // the history behind it has no effect and the page stays 0.
    QTest::newRow("history after a comment") << QByteArray("<!-- x -->" + current) << 0 << 0;
    QTest::newRow("empty history") << QByteArray("<history/>") << 0 << 0;
}

void DocumentDataTest::reading()
{
    QFETCH(QByteArray, generalInfo);
    QFETCH(int, rotation);
    QFETCH(int, page);
    openWith(QStringLiteral("read.pfixture"), "pages 5 100 200\n",
             "<documentInfo><pageList/><generalInfo>" + generalInfo + "</generalInfo></documentInfo>");
    QCOMPARE(m_document->rotation(), rotation);
    QCOMPARE(m_document->currentPage(), page);
    // The restored rotation is no change the observers hear of.
    for (const QString &line : m_observer.log)
        QVERIFY2(!line.startsWith(QLatin1String("cleared")), qPrintable(line));
}

void DocumentDataTest::zooms_data()
{
    QTest::addColumn<QByteArray>("zoom");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("applied");
    const int readable = View::CapabilityReadable;
    QTest::newRow("both") << QByteArray("<zoom value=\"1.5\" mode=\"0\"/>") << readable
                          << QStringList{"factor 1.5", "mode 0"};
    // A missing value counts as a factor of 1, whereas a value of 0 in the next row is not applied
    // at all.
    QTest::newRow("no value") << QByteArray("<zoom mode=\"1\"/>") << readable << QStringList{"factor 1", "mode 1"};
    QTest::newRow("value 0") << QByteArray("<zoom value=\"0\" mode=\"1\"/>") << readable << QStringList{"mode 1"};
    // A missing mode counts as 2, while one that is present but not a whole number, like the 1.5
    // in the next row, is left out and only the factor is applied.
    QTest::newRow("no mode") << QByteArray("<zoom value=\"2\"/>") << readable << QStringList{"factor 2", "mode 2"};
    QTest::newRow("odd mode") << QByteArray("<zoom value=\"2\" mode=\"1.5\"/>") << readable << QStringList{"factor 2"};
    QTest::newRow("odd value") << QByteArray("<zoom value=\"x\" mode=\"1\"/>") << readable << QStringList{"mode 1"};
    QTest::newRow("storable") << QByteArray("<zoom value=\"2\" mode=\"1\"/>") << int(View::CapabilityStorable)
                              << QStringList{"factor 2", "mode 1"};
    // The stored zoom is applied to views flagged readable or storable. One flagged writable alone
    // gets nothing, although the file has values for it.
    QTest::newRow("writable only") << QByteArray("<zoom value=\"2\" mode=\"1\"/>") << int(View::CapabilityWritable)
                                   << QStringList();
}

void DocumentDataTest::zooms()
{
    QFETCH(QByteArray, zoom);
    QFETCH(int, flags);
    QFETCH(QStringList, applied);
    ZoomView view(QStringLiteral("PageView"), View::CapabilityFlags(flags));
    ZoomView other(QStringLiteral("Other"), View::CapabilityReadable);
    m_document->registerView(&view);
    m_document->registerView(&other);
    // The views must be registered by now, since the stored zooms are handed out during opening.
    // The entry for "Nobody" matches no registered view and must be passed over, and "Other" has
    // no entry and must stay untouched.
    openWith(QStringLiteral("zoom.pfixture"), "pages 2 100 200\n",
             "<documentInfo><generalInfo><views><view name=\"PageView\">" + zoom
                 + "</view><view name=\"Nobody\"><zoom/></view></views></generalInfo></documentInfo>");
    QCOMPARE(view.applied, applied);
    QVERIFY2(other.applied.isEmpty(), qPrintable(other.applied.join(QLatin1Char('|'))));
    m_document->closeDocument();
    m_document->unregisterView(&view);
    m_document->unregisterView(&other);
}

void DocumentDataTest::viewWithoutZoomGetsElement()
{
    // Without the readable flag the document does not take the zoom from the view when saving. The
    // view still gets its element, just with no zoom inside.
    ZoomView view(QStringLiteral("Thumbnails"), View::CapabilityWritable);
    m_document->registerView(&view);
    const QString data = openWith(QStringLiteral("noz.pfixture"), "pages 2 100 200\n");
    m_document->closeDocument();
    m_document->unregisterView(&view);
    QVERIFY2(readAll(data).contains(QLatin1String("<views>\n   <view name=\"Thumbnails\"/>\n  </views>")),
             qPrintable(readAll(data)));
}

void DocumentDataTest::brokenXml()
{
    // The message belongs to a debug category, which is switched on so that it is emitted.
    // ignoreMessage then does more than hide it: the test fails if the message does not arrive.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.4700.debug=true"));
    QTest::ignoreMessage(QtDebugMsg, "Can't load XML pair! Check for broken xml.");
    openWith(QStringLiteral("broken.pfixture"), "pages 5 100 200\n", "<documentInfo><generalInfo><rotation>1");
    QLoggingCategory::setFilterRules(QString());
    // The text breaks off after a rotation of 1. The expected 0 shows that nothing is taken from
    // the readable part of a file that fails to parse.
    QCOMPARE(m_document->rotation(), 0);
    QCOMPARE(m_document->pages(), 5u);
}

void DocumentDataTest::hostileXmlIgnored_data()
{
    // Also has to set up the "xml" column that hostileXmlIgnored fetches, as no column is added
    // here.
    HostileXml::addRows("documentInfo");
    // The valid rotation comes first, so a reader that applied elements as it went would have
    // turned the document before reaching the nesting.
    QTest::newRow("rotation before 100,000 nested elements")
        << "<documentInfo><generalInfo><rotation>1</rotation></generalInfo>" + HostileXml::deepNesting(100000)
               + "</documentInfo>";
}

// A hostile data file fails like a broken one: silently, the document
// opening as if there were none.
void DocumentDataTest::hostileXmlIgnored()
{
    QFETCH(QByteArray, xml);
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.4700.debug=true"));
    QTest::ignoreMessage(QtDebugMsg, "Can't load XML pair! Check for broken xml.");
    openWith(QStringLiteral("hostile.pfixture"), "pages 5 100 200\n", xml);
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(m_document->rotation(), 0);
    QCOMPARE(m_document->pages(), 5u);
}

void DocumentDataTest::wrongRootIsOverwritten()
{
    // Well-formed XML with a usable rotation, but under another root element; the contents are
    // ignored as a whole.
    const QString data = openWith(QStringLiteral("root.pfixture"), "pages 5 100 200\n",
                                  "<other><generalInfo><rotation>1</rotation></generalInfo></other>");
    QCOMPARE(m_document->rotation(), 0);
    // Closing replaces the foreign file instead of preserving it or merging into it.
    m_document->closeDocument();
    QDomDocument doc;
    QVERIFY(doc.setContent(readAll(data)));
    QCOMPARE(doc.documentElement().tagName(), QStringLiteral("documentInfo"));
}

void DocumentDataTest::storedViewportClamped_data()
{
    QTest::addColumn<QByteArray>("history");
    QTest::addColumn<int>("page");
    QTest::newRow("beyond the last page")
        << QByteArray("<current viewport=\"" + DocumentViewport(120).toString().toUtf8() + "\"/>") << 99;
    QTest::newRow("inside") << QByteArray("<current viewport=\"" + DocumentViewport(42).toString().toUtf8() + "\"/>")
                            << 42;
    QTest::newRow("none") << QByteArray() << 0;
}

void DocumentDataTest::storedViewportClamped()
{
    QFETCH(QByteArray, history);
    QFETCH(int, page);
    openWith(QStringLiteral("clamp.pfixture"), "pages 100 100 200\n",
             "<documentInfo><generalInfo><history>" + history + "</history></generalInfo></documentInfo>");
    QCOMPARE(m_document->currentPage(), page);
}

void DocumentDataTest::pendingViewportWins()
{
    // Set before opening, the viewport competes with the page 3 in the data file and takes
    // precedence.
    m_document->setNextDocumentViewport(DocumentViewport(7));
    openWith(QStringLiteral("pending.pfixture"), "pages 10 100 200\n",
             "<documentInfo><generalInfo><history><current viewport=\"" + DocumentViewport(3).toString().toUtf8()
                 + "\"/></history></generalInfo></documentInfo>");
    QCOMPARE(m_document->currentPage(), 7);
    m_document->closeDocument();
    reopen(QStringLiteral("pending.pfixture"));
    // The file's original page 3 must not come back after the close and the second opening.
    QCOMPARE(m_document->currentPage(), 7);
}

void DocumentDataTest::annotationsRoundTrip()
{
    const QByteArray body = "pages 4 100 200\n";
    const QString data = openWith(QStringLiteral("annots.pfixture"), body);
    addNote(m_document, 2, QStringLiteral("note-1"), QStringLiteral("remember"));
    m_document->closeDocument();

    const QString written = readAll(data);
    // The page number in the file counts from 0, like the index given to addNote.
    QVERIFY2(written.contains(QLatin1String("<page number=\"2\">")), qPrintable(written));
    reopen(QStringLiteral("annots.pfixture"));
    QCOMPARE(m_document->page(2)->annotations().count(), 1);
    QCOMPARE(m_document->page(2)->annotations().first()->contents(), QStringLiteral("remember"));
    // A neighbouring page is checked too, so a note restored to the wrong page would be noticed.
    QCOMPARE(m_document->page(1)->annotations().size(), 0);
}

void DocumentDataTest::saveSelection()
{
    // While the document must be saved under a name to keep annotations,
    // the data file keeps the annotations as they were read.
    const QByteArray body = "pages 2 100 200\n";
    const QString data = openWith(QStringLiteral("sel.pfixture"), body);
    addNote(m_document, 0, QStringLiteral("kept"));
    // Closing writes "kept" to the file, so that the next opening has an annotation that was read
    // and not merely added.
    m_document->closeDocument();

    reopen(QStringLiteral("sel.pfixture"));
    addNote(m_document, 0, QStringLiteral("added-later"));
    CoreTestAccess::saveAsRequiredForAnnotations(m_document) = true;
    CoreTestAccess::saveDocumentInfo(m_document);
    const QString asRead = readAll(data);
    QVERIFY2(asRead.contains(QLatin1String("kept")), qPrintable(asRead));
    QVERIFY2(!asRead.contains(QLatin1String("added-later")), qPrintable(asRead));
    // With the flag cleared the same call writes the present annotations, which shows that the
    // flag alone held back the second note.
    CoreTestAccess::saveAsRequiredForAnnotations(m_document) = false;
    CoreTestAccess::saveDocumentInfo(m_document);
    const QString saved = readAll(data);
    QVERIFY2(saved.contains(QLatin1String("added-later")), qPrintable(saved));
}

void DocumentDataTest::unwritableKeepsOldFile()
{
    const QString data = openWith(QStringLiteral("ro.pfixture"), "pages 3 100 200\n");
    m_document->setRotation(1);
    // Puts a rotation of 1 into the file. The document is turned to 3 below, so a later write that
    // got through would change the text and be noticed.
    CoreTestAccess::saveDocumentInfo(m_document);
    const QString before = readAll(data);
    QVERIFY2(before.contains(QLatin1String("<rotation>1</rotation>")), qPrintable(before));

    // A folder in the file's place is left alone.
    m_document->setRotation(3);
    CoreTestAccess::docDataPath(m_document) = m_dir.filePath(QStringLiteral("afolder"));
    QVERIFY(QDir().mkpath(CoreTestAccess::docDataPath(m_document)));
    CoreTestAccess::saveDocumentInfo(m_document);
    QVERIFY(QFileInfo(CoreTestAccess::docDataPath(m_document)).isDir());
    // Points the document back at its real file, which the next save and the one on closing will
    // aim at.
    CoreTestAccess::docDataPath(m_document) = data;

    // Takes away the right to write in the folder, while reading and entering it remain possible
    // so that the file can still be examined.
    QFile::setPermissions(docDataDir(), QFile::ReadOwner | QFile::ExeOwner);
    CoreTestAccess::saveDocumentInfo(m_document);
    // Restored before any check can leave the function, because the next init has to be able to
    // empty the folder.
    QFile::setPermissions(docDataDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Permission bits do not bind a privileged user, in which case the save goes through and the
    // test has nothing to show.
    if (readAll(data) != before)
        QSKIP("the folder's permissions do not hold for this user");
    QCOMPARE(readAll(data), before);
}

void DocumentDataTest::savePageDocumentInfo()
{
    openWith(QStringLiteral("archive.pfixture"), "pages 2 100 200\n");
    addNote(m_document, 1, QStringLiteral("in-archive"));

    VTemporaryFile file;
    QVERIFY(CoreTestAccess::savePageDocumentInfo(m_document, &file, AllPageItems));
    QVERIFY(file.isOpen());
    // The file is left open with its position behind the written text, so it has to be rewound
    // before reading.
    file.seek(0);
    QDomDocument doc;
    QVERIFY(doc.setContent(file.readAll()));
    QCOMPARE(doc.doctype().name(), QStringLiteral("documentInfo"));
    // This form leaves out the url attribute that the root of the regular data file carries.
    QVERIFY(!doc.documentElement().hasAttributes());
    QCOMPARE(doc.documentElement().firstChildElement().tagName(), QStringLiteral("pageList"));
    // Page 0 has no annotations and gets no element, so the first entry in the list is already
    // page 1.
    QCOMPARE(doc.documentElement().firstChildElement().firstChildElement().attribute(QStringLiteral("number")),
             QStringLiteral("1"));

    VTemporaryFile unopenable;
    // The folders in the template do not exist, so the temporary file cannot be created and the
    // function has to report false.
    unopenable.setFileTemplate(m_dir.filePath(QStringLiteral("missing/dir/XXXXXX")));
    QVERIFY(!CoreTestAccess::savePageDocumentInfo(m_document, &unopenable, AllPageItems));
}

void DocumentDataTest::fuzzedFilesDoNotCrash()
{
    // The starting text already holds awkward values: page numbers that are negative, fractional,
    // too large or absent, a meaningless viewport, a zoom beyond the range of a double and a mode
    // beyond that of an int. The edits are made on top of these.
    const QByteArray valid =
        "<documentInfo url=\"x\"><pageList><page number=\"1\"><annotationList><annotation type=\"1\"><base "
        "author=\"a\"/></annotation></annotationList></page><page number=\"-1\"/><page number=\"1.5\"/><page "
        "number=\"99\"/><page/></pageList><generalInfo><rotation>2</rotation><history><oldPage viewport=\"3;C2:0.5:"
        "0.5:1\"/><current viewport=\"nonsense\"/></history><views><view name=\"PageView\"><zoom value=\"1e400\" "
        "mode=\"99999999999\"/></view></views></generalInfo></documentInfo>";
    ZoomView view(QStringLiteral("PageView"), View::CapabilityReadable);
    m_document->registerView(&view);
    const QString path = docPath(QStringLiteral("fuzz.pfixture"), "pages 3 100 200\n");
    const QString data = CoreTestAccess::docDataFileName(VUrl::fromPath(path), QFileInfo(path).size());
    // A fixed seed makes the sequence of edits the same in each run, so a failing round can be
    // repeated.
    quint32 seed = 12345;
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = valid;
        const int edits = 1 + round % 5;
        for (int e = 0; e < edits; ++e) {
            seed = seed * 1103515245u + 12345u;
            // The low bits of such a generator repeat after a short period, so the position is
            // taken from the higher ones. The divisor cannot be zero: a round makes at most five
            // edits of nine removed bytes, 45 in all, from a text of several hundred.
            const int at = int((seed >> 8) % quint32(bytes.size()));
            seed = seed * 1103515245u + 12345u;
            switch (seed % 3) {
            case 0:
                // Cuts out one to nine bytes; near the end of the text QByteArray removes just
                // what is left.
                bytes.remove(at, int(seed >> 20) % 9 + 1);
                break;
            case 1:
                // Any byte value may result, including zero and sequences that are not valid
                // UTF-8.
                bytes[at] = char(seed >> 16);
                break;
            default:
                // Copies up to twelve bytes from elsewhere in the text, which tends to double tags
                // and attributes.
                bytes.insert(at, bytes.mid(int(seed >> 12) % bytes.size(), 12));
                break;
            }
        }
        // Closing in the previous round wrote a proper file to this path, so each round puts its
        // damaged text there again.
        QVERIFY(writeFile(data, bytes));
        QCOMPARE(m_document->openDocument(path, VUrl::fromPath(path), fixtureMime()), Document::OpenSuccess);
        // Whatever the file says, the document must open and stand on one of its three pages.
        QVERIFY2(m_document->currentPage() >= 0 && m_document->currentPage() < 3,
                 qPrintable(QString::number(m_document->currentPage())));
        m_document->closeDocument();
    }
    m_document->unregisterView(&view);
}

void DocumentDataTest::pageSizeTexts_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("measure");
    QTest::addColumn<QString>("pageText");
    QTest::addColumn<QString>("allText");
    const int metric = VLocale::Metric;
    const int imperial = VLocale::Imperial;
    // A size of 612 by 792 at 72 to the inch is 8.5 by 11 inches. Times 25.4 that is 215.9 by
    // 279.4, shown rounded as 216 by 279 mm.
    QTest::newRow("letter, metric") << QByteArray("sizeunit 1\npages 2 612 792\n") << metric
                                    << "216 x 279 mm (portrait letter)" << "216 x 279 mm (portrait letter)";
    QTest::newRow("letter, imperial") << QByteArray("sizeunit 1\npages 2 612 792\n") << imperial
                                      << "8.5 x 11 in (portrait letter)" << "8.5 x 11 in (portrait letter)";
    QTest::newRow("letter sideways") << QByteArray("sizeunit 1\npage 792 612\n") << metric
                                     << "279 x 216 mm (landscape letter)" << "279 x 216 mm (landscape letter)";
    QTest::newRow("A4") << QByteArray("sizeunit 1\npage 595 842\n") << metric << "210 x 297 mm (portrait DIN/ISO A4)"
                        << "210 x 297 mm (portrait DIN/ISO A4)";
    // About 3% more than A4 in both directions, 613.2 against 595 and 867.2 against 842, is too
    // far off to be named as A4, though the orientation is still given.
    QTest::newRow("3% over A4") << QByteArray("sizeunit 1\npage 613.2 867.2\n") << metric
                                << "216 x 306 mm (unknown portrait paper size)"
                                << "216 x 306 mm (unknown portrait paper size)";
    QTest::newRow("tabloid") << QByteArray("sizeunit 1\npage 792 1224\n") << imperial << "11 x 17 in (tabloid)"
                             << "11 x 17 in (tabloid)";
    QTest::newRow("ledger") << QByteArray("sizeunit 1\npage 1224 792\n") << imperial << "17 x 11 in (ledger)"
                            << "17 x 11 in (ledger)";
    // Each page has a size of its own, but a single point of difference is enough for the document
    // to have no common size, so the second text is empty.
    QTest::newRow("one point apart") << QByteArray("sizeunit 1\npage 612 792\npage 613 792\n") << metric
                                     << "216 x 279 mm (portrait letter)" << QString();
    // Without a unit the numbers cannot be turned into a physical length, and both texts stay
    // empty.
    QTest::newRow("no size unit") << QByteArray("pages 2 612 792\n") << metric << QString() << QString();
    QTest::newRow("pixels at 72 dpi") << QByteArray("sizeunit 2\npage 612 792\n") << imperial
                                      << "8.5 x 11 in (portrait letter)" << "8.5 x 11 in (portrait letter)";
}

void DocumentDataTest::pageSizeTexts()
{
    QFETCH(QByteArray, body);
    QFETCH(int, measure);
    QFETCH(QString, pageText);
    QFETCH(QString, allText);
    // Must precede the size requests, as the texts follow the global measure system.
    VGlobal::locale()->setMeasureSystem(VLocale::MeasureSystem(measure));
    Generator *generator = FixtureHost::openDocument(m_document, m_dir.path(), body);
    QVERIFY(generator);
    // Matters to the row that gives its size in pixels, which come to the same inches as the
    // letter rows at this resolution.
    generator->setDPI(QSizeF(72, 72));
    QCOMPARE(m_document->pageSizeString(0), pageText);
    QCOMPARE(CoreTestAccess::pagesSizeString(m_document), allText);
    // Page numbers just outside either end yield an empty text.
    QCOMPARE(m_document->pageSizeString(-1), QString());
    QCOMPARE(m_document->pageSizeString(int(m_document->pages())), QString());
    // Picks out the rows whose pages have a size but not a common one; the document reports that
    // as -1 by -1.
    if (allText.isEmpty() && !pageText.isEmpty())
        QCOMPARE(m_document->allPagesSize(), QSizeF(-1, -1));
}

void DocumentDataTest::pixelsWithoutResolution()
{
    Generator *generator = FixtureHost::openDocument(m_document, m_dir.path(), "sizeunit 2\npage 612 792\n");
    QVERIFY(generator);
    generator->setDPI(QSizeF(0, 0));
    QCOMPARE(m_document->pageSizeString(0), QString());
    QCOMPARE(CoreTestAccess::pagesSizeString(m_document), QString());
    // One usable direction is not enough: a resolution of 0 in the other still gives no text.
    generator->setDPI(QSizeF(144, 0));
    QCOMPARE(m_document->pageSizeString(0), QString());
    generator->setDPI(QSizeF(144, 144));
    // The new resolution takes effect without opening the document again. At 144 pixels to the
    // inch, 612 by 792 is 4.25 by 5.5 inches, or 107.95 by 139.7 mm, shown as 108 by 140.
    QCOMPARE(m_document->pageSizeString(0), QStringLiteral("108 x 140 mm (unknown portrait paper size)"));
    m_document->closeDocument();
    // Once closed, the document has no pages left, and both queries answer as for an unknown size.
    QCOMPARE(m_document->allPagesSize(), QSizeF(-1, -1));
    QCOMPARE(m_document->pageSizeString(0), QString());
}

void DocumentDataTest::orientation_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("orientation");
    QTest::newRow("portrait") << QByteArray("page 100 200\n") << 0;
    QTest::newRow("landscape") << QByteArray("page 200 100\n") << 1;
    // One page each way gives 0, so landscape, 1, takes more wide pages than others. A square page
    // does not count as wide.
    QTest::newRow("tie") << QByteArray("page 200 100\npage 100 200\n") << 0;
    QTest::newRow("square") << QByteArray("page 100 100\n") << 0;
    QTest::newRow("majority") << QByteArray("page 200 100\npage 200 100\npage 100 200\n") << 1;
}

void DocumentDataTest::orientation()
{
    QFETCH(QByteArray, body);
    QFETCH(int, orientation);
    QVERIFY(FixtureHost::openDocument(m_document, m_dir.path(), body));
    QCOMPARE(m_document->orientation(), orientation);
}

int main(int argc, char **argv)
{
    // Comes before the application object, so whatever it prepares is in place when Qt starts up.
    FixtureHost::setUp();
    QApplication app(argc, argv);
    DocumentDataTest test;
    // The result is the number of failed tests, so the process ends with 0 only when none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "documentdatatest.moc"
