/*
 * Exercises Document and its DocumentInfo and DocumentSynopsis helpers against a scripted back-end
 * from FixtureHost. Test functions that need an open document write a small text file whose lines
 * set the back-end's features, page counts and fonts, open it through openFile(), then compare the
 * answers of Document with expected values and with the event log the back-end keeps.
 * CoreTestAccess gives a view of caches and threads that Document does not expose publicly. Test
 * functions start from a fresh, closed Document, while the temporary directory and the settings
 * singleton are shared by the whole run.
 */
#include "coretestaccess.h"
#include "document.h"
#include "documentinfo.h"
#include "documentsynopsis.h"
#include "fixturehost.h"
#include "generator.h"
#include "generator_p.h"
#include "settingscore.h"
#include "vglobal.h"
#include "vlocale.h"

#include <QApplication>
#include <QColor>
#include <QLoggingCategory>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

using namespace Perusa;

namespace
{

// Writes body to dir/name, opens it under the given MIME type and hands back the back-end that
// serves it, or nullptr when opening fails. Callers wrap the result in QVERIFY, so a failed open
// ends the test before later checks run against a closed document. The file name and MIME type are
// passed separately and have to be kept in step: the tests pair .pfixture with the plain type and
// .pfixsave with the saving one.
Generator *openFile(Document *document, const QString &dir, const QString &name, const QByteArray &body,
                    const QString &mime)
{
    const QString path = FixtureHost::writeDocument(dir, name, body);
    if (document->openDocument(path, VUrl::fromPath(path), FixtureHost::mimeType(mime)) != Document::OpenSuccess)
        return nullptr;
    Generator *generator = FixtureHost::generator(document);
    // Wiping the log after the open leaves just the events the test itself causes. The filters
    // used later match substrings, so an open event carrying a path such as "saves.pfixsave" would
    // otherwise count as a "save".
    FixtureHost::clearEvents(generator);
    return generator;
}

}

// Qt Test runs the private slots in declaration order and pairs a function with its _data twin by
// name. Q_OBJECT sits in a .cpp here, so the .moc include at the end of the file is required for
// the slots to be found.
class DocumentInfoTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void keys_data();
    void keys();
    void setTwiceChangesOneElement();
    void invalidKey();
    void synopsisType();
    void infoWithoutBackendEntries();
    void backendPagesKept();
    void neutralWithoutDocument();
    void pageSizesCached();
    void fontScanOnceThenReplay();
    void stoppedScanJoinedBeforeClose();
    void printErrors_data();
    void printErrors();
    void saving();
    void printExtension();
    void metaData_data();
    void metaData();

private:
    // Lives as long as the test object, so fixture files pile up across functions and a reused
    // name such as print.pfixture is simply rewritten.
    QTemporaryDir m_dir;
    Document *m_document = nullptr;
};

void DocumentInfoTest::initTestCase()
{
    // Names the configuration before the first Document is built in init(), so the tests work on
    // their own settings file and not the user's.
    SettingsCore::instance(QStringLiteral("documentinfotestrc"));
    // The page size text depends on this: infoWithoutBackendEntries() expects millimetres.
    VGlobal::locale()->setMeasureSystem(VLocale::Metric);
}

void DocumentInfoTest::init()
{
    // Runs for each data row as well as each plain test function, so caches, fonts and open files
    // cannot leak from one row to the next.
    m_document = new Document(nullptr);
}

void DocumentInfoTest::cleanup()
{
    // Qt Test calls cleanup() even after a failed QVERIFY has returned early, which makes this the
    // one place where the document is released.
    delete m_document;
    m_document = nullptr;
}

void DocumentInfoTest::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("string");
    QTest::addColumn<QString>("title");
    // Row order is the numeric order of DocumentInfo::Key, since the index is cast straight to the
    // enum in keys(). Inserting or moving an enumerator means moving its row here too.
    const char *const table[][2] = {
        {"title", "Title"},
        {"subject", "Subject"},
        {"description", "Description"},
        {"author", "Author"},
        {"creator", "Creator"},
        {"producer", "Producer"},
        {"copyright", "Copyright"},
        {"pages", "Pages"},
        {"creationDate", "Created"},
        {"modificationDate", "Modified"},
        {"mimeType", "Mime Type"},
        {"category", "Category"},
        {"keywords", "Keywords"},
        {"filePath", "File Path"},
        {"documentSize", "File Size"},
        {"pageSize", "Page Size"},
    };
    for (int key = 0; key < 16; ++key)
        QTest::newRow(table[key][0]) << key << QString::fromLatin1(table[key][0]) << QString::fromLatin1(table[key][1]);
    // One past the last table row and one below the first: both must give empty strings rather
    // than a neighbouring key's text.
    QTest::newRow("16") << 16 << QString() << QString();
    QTest::newRow("-1") << -1 << QString() << QString();
}

void DocumentInfoTest::keys()
{
    QFETCH(int, key);
    QFETCH(QString, string);
    QFETCH(QString, title);
    QCOMPARE(DocumentInfo::getKeyString(DocumentInfo::Key(key)), string);
    QCOMPARE(DocumentInfo::getKeyTitle(DocumentInfo::Key(key)), title);
    // Out-of-range keys have no element name, so there is nothing to store or look up for them.
    if (string.isEmpty())
        return;
    DocumentInfo info;
    info.set(DocumentInfo::Key(key), QStringLiteral("v"));
    // The info is fresh and holds one entry, so the first child has to be the element that set()
    // just made. Value and title are stored as attributes of it, not as text content.
    const QDomElement element = info.documentElement().firstChildElement();
    QCOMPARE(element.tagName(), string);
    QCOMPARE(element.attribute(QStringLiteral("value")), QStringLiteral("v"));
    QCOMPARE(element.attribute(QStringLiteral("title")), title);
    QCOMPARE(info.get(string), QStringLiteral("v"));
}

void DocumentInfoTest::setTwiceChangesOneElement()
{
    DocumentInfo info;
    QCOMPARE(info.doctype().name(), QStringLiteral("DocumentInformation"));
    QCOMPARE(info.documentElement().tagName(), QStringLiteral("DocumentInfo"));
    info.set(QStringLiteral("own"), QStringLiteral("one"), QStringLiteral("Own"));
    // The second call has to find the element named "own" and overwrite both attributes. Appending
    // instead would leave two children, with get() free to return the stale "one".
    info.set(QStringLiteral("own"), QStringLiteral("two"), QStringLiteral("Own again"));
    QCOMPARE(info.documentElement().childNodes().count(), 1);
    QCOMPARE(info.get(QStringLiteral("own")), QStringLiteral("two"));
    QCOMPARE(info.documentElement().firstChildElement().attribute(QStringLiteral("title")),
             QStringLiteral("Own again"));
    // A missing entry gives a null string, which callers can tell apart from an entry stored with
    // an empty value.
    QVERIFY(info.get(QStringLiteral("missing")).isNull());
}

void DocumentInfoTest::invalidKey()
{
    DocumentInfo info;
    // Has to be registered before the call that warns. It also makes the warning mandatory,
    // because Qt Test fails the function if the announced message does not arrive.
    QTest::ignoreMessage(QtWarningMsg, "Invalid key passed");
    info.set(DocumentInfo::Invalid, QStringLiteral("x"));
    QVERIFY(!info.documentElement().hasChildNodes());
}

void DocumentInfoTest::synopsisType()
{
    const DocumentSynopsis synopsis;
    QCOMPARE(synopsis.doctype().name(), QStringLiteral("DocumentSynopsis"));
    QDomDocument toc(QStringLiteral("DocumentSynopsis"));
    toc.appendChild(toc.createElement(QStringLiteral("Chapter")));
    // Building from an existing QDomDocument must carry its content over, so the root of the
    // result is the Chapter element and not an empty tree.
    const DocumentSynopsis copy(toc);
    QCOMPARE(copy.documentElement().tagName(), QStringLiteral("Chapter"));
}

void DocumentInfoTest::infoWithoutBackendEntries()
{
    // The fixture supplies no info lines, so the entries checked below have to be filled in by
    // Document itself.
    QVERIFY(openFile(m_document, m_dir.path(), QStringLiteral("info.pfixture"), "sizeunit 1\npages 3 612 792\n",
                     QStringLiteral("application/x-perusa-fixture")));
    const DocumentInfo *info = m_document->documentInfo();
    QVERIFY(info);
    // A second request returns the same object, so the information is built once per open document
    // and callers receive a pointer they must not delete.
    QCOMPARE(m_document->documentInfo(), info);
    QCOMPARE(info->get(QStringLiteral("filePath")), m_dir.filePath(QStringLiteral("info.pfixture")));
    QCOMPARE(info->get(QStringLiteral("pages")), QStringLiteral("3"));
    QCOMPARE(info->get(QStringLiteral("documentSize")),
             VGlobal::locale()->formatByteSize(QFileInfo(m_dir.filePath(QStringLiteral("info.pfixture"))).size()));
    // With 612 x 792 read as 1/72 inch, 612 / 72 * 25.4 = 215.9 and 792 / 72 * 25.4 = 279.4, which
    // round to 216 and 279. Height exceeds width, hence portrait.
    QCOMPARE(info->get(QStringLiteral("pageSize")), QStringLiteral("216 x 279 mm (portrait letter)"));

    m_document->closeDocument();
    // Closing drops the cached information, so the pointer fetched above must not be used from
    // here on.
    QVERIFY(!m_document->documentInfo());
    // Without a size unit there is no page size entry.
    QVERIFY(openFile(m_document, m_dir.path(), QStringLiteral("nosize.pfixture"), "pages 2 612 792\n",
                     QStringLiteral("application/x-perusa-fixture")));
    QVERIFY(m_document->documentInfo()->get(QStringLiteral("pageSize")).isNull());
    QCOMPARE(m_document->documentInfo()->get(QStringLiteral("pages")), QStringLiteral("2"));
}

void DocumentInfoTest::backendPagesKept()
{
    // The back-end reports its own "pages" entry as a word, which cannot be confused with the
    // count of 3 that Document would supply.
    QVERIFY(openFile(m_document, m_dir.path(), QStringLiteral("own.pfixture"),
                     "pages 3 100 200\ninfo pages twelve\ninfo title A report\n",
                     QStringLiteral("application/x-perusa-fixture")));
    const DocumentInfo *info = m_document->documentInfo();
    QCOMPARE(info->get(QStringLiteral("pages")), QStringLiteral("twelve"));
    QCOMPARE(info->get(QStringLiteral("title")), QStringLiteral("A report"));
    // Guards against Document adding a second "pages" element beside the one from the back-end.
    QCOMPARE(info->documentElement().elementsByTagName(QStringLiteral("pages")).count(), 1);
}

void DocumentInfoTest::neutralWithoutDocument()
{
    QPrinter printer(QPrinter::HighResolution);
    // Non-empty starting values reveal whether a call writes to its output arguments. With no
    // document open, saveChanges() and walletDataForFile() must leave them as they were.
    QString error = QStringLiteral("untouched");
    QString name = QStringLiteral("n"), folder = QStringLiteral("f"), key = QStringLiteral("k");
    QVERIFY(!m_document->documentInfo());
    QVERIFY(!m_document->documentSynopsis());
    QVERIFY(!m_document->embeddedFiles());
    QVERIFY(!m_document->metaData(QStringLiteral("NamedViewport"), QStringLiteral("x")).isValid());
    QVERIFY(!m_document->canProvideFontInformation());
    QVERIFY(!m_document->supportsPageSizes());
    QVERIFY(!m_document->supportsTiles());
    QCOMPARE(m_document->pageSizes().size(), 0);
    QVERIFY(m_document->fontData(FontInfo()).isEmpty());
    QVERIFY(!m_document->canExportToText());
    QVERIFY(!m_document->exportToText(m_dir.filePath(QStringLiteral("t.txt"))));
    QCOMPARE(m_document->exportFormats().size(), 0);
    QVERIFY(!m_document->exportTo(m_dir.filePath(QStringLiteral("t.x")), ExportFormat()));
    QCOMPARE(m_document->printingSupport(), 0);
    QVERIFY(!m_document->supportsPrintToFile());
    QVERIFY(!m_document->canConfigurePrinter());
    QVERIFY(!m_document->print(printer));
    // Read after the refused print() on purpose: a refusal for lack of a document leaves no error
    // text behind.
    QCOMPARE(m_document->printError(), QString());
    QVERIFY(!m_document->printConfigurationWidget());
    QVERIFY(!m_document->canSaveChanges());
    QVERIFY(!m_document->canSaveChanges(Document::SaveAnnotationsCapability));
    // Failure here comes without a message, so a caller cannot count on the error string being
    // filled whenever the result is false.
    QVERIFY(!m_document->saveChanges(m_dir.filePath(QStringLiteral("s.pdf")), &error));
    QCOMPARE(error, QStringLiteral("untouched"));
    m_document->walletDataForFile(QStringLiteral("x"), &name, &folder, &key);
    QCOMPARE(name + folder + key, QStringLiteral("nfk"));
    QSignalSpy ended(m_document, &Document::fontReadingEnded);
    // Starting and stopping without a document must be harmless and silent; an ended signal would
    // tell listeners that a scan took place.
    m_document->startFontReading();
    m_document->stopFontReading();
    QCOMPARE(ended.count(), 0);
    QCOMPARE(m_document->pageSizeString(0), QString());
    QCOMPARE(m_document->orientation(), 0);
}

void DocumentInfoTest::pageSizesCached()
{
    QVERIFY(openFile(m_document, m_dir.path(), QStringLiteral("papers.pfixture"),
                     "feature pagesizes\npapersize 100 200 small\npapersize 300 400 large\npages 2 100 200\n",
                     QStringLiteral("application/x-perusa-fixture")));
    QVERIFY(m_document->supportsPageSizes());
    const PageSize::List sizes = m_document->pageSizes();
    QCOMPARE(sizes.count(), 2);
    QCOMPARE(sizes.at(1).name(), QStringLiteral("large"));
    // The first pageSizes() call fills the cache, and the repeated call below must give the same
    // list.
    QCOMPARE(CoreTestAccess::pageSizesCache(m_document), sizes);
    QCOMPARE(m_document->pageSizes(), sizes);
    m_document->closeDocument();
    // A list left over from the closed file would be offered for the next one, so closing has to
    // empty the cache.
    QCOMPARE(CoreTestAccess::pageSizesCache(m_document).size(), 0);
    QCOMPARE(m_document->pageSizes().size(), 0);
}

void DocumentInfoTest::fontScanOnceThenReplay()
{
    // Page -1 stands apart from the three real pages 0 to 2; page 1 has no font and page 2 has
    // two, so fonts and pages do not map one to one.
    QVERIFY(openFile(m_document, m_dir.path(), QStringLiteral("fonts.pfixture"),
                     "feature fonts\npages 3 100 200\nfont -1 Doc\nfont 0 Sans\nfont 2 Serif\nfont 2 Mono\n",
                     QStringLiteral("application/x-perusa-fixture")));
    QVERIFY(m_document->canProvideFontInformation());
    QSignalSpy fonts(m_document, &Document::gotFont);
    QSignalSpy progress(m_document, &Document::fontReadingProgress);
    QSignalSpy ended(m_document, &Document::fontReadingEnded);
    m_document->startFontReading();
    // Held in a QPointer because the thread object may be deleted once it is done, and a QPointer
    // then turns null instead of dangling.
    QPointer<FontExtractionThread> first = CoreTestAccess::fontScanThread(m_document);
    QVERIFY(first);
    // A request during a running scan must join the scan in progress. A second thread would report
    // the fonts twice.
    m_document->startFontReading();
    QCOMPARE(CoreTestAccess::fontScanThread(m_document), first);
    // The scan works in its own thread, so its results need a running event loop to reach this
    // one.
    QVERIFY(ended.wait(30000));
    QCOMPARE(ended.count(), 1);
    QCOMPARE(fonts.count(), 4);
    QVERIFY(!CoreTestAccess::fontScanThread(m_document));
    // Four back-end calls fit one for page -1 plus one for each of pages 0, 1 and 2. The same
    // count at the end of the test proves that the replay did not go back to the back-end.
    QCOMPARE(FixtureHost::events(FixtureHost::generator(m_document)).filter(QStringLiteral("fonts ")).count(), 4);

    fonts.clear();
    progress.clear();
    ended.clear();
    m_document->startFontReading();
    // No wait this time: the replay emits its signals inside startFontReading(), so they are
    // already recorded when it returns.
    QCOMPARE(ended.count(), 1);
    QStringList names;
    for (const QList<QVariant> &args : fonts)
        names.append(args.first().value<FontInfo>().name());
    QCOMPARE(names, (QStringList{"Doc", "Sans", "Serif", "Mono"}));
    QList<int> steps;
    for (const QList<QVariant> &args : progress)
        steps.append(args.first().toInt());
    // Four known fonts over three pages: the values match the font's index divided by the page
    // count in whole numbers, so 0/3, 1/3 and 2/3 give 0 and 3/3 gives 1.
    QCOMPARE(steps, (QList<int>{0, 0, 0, 1}));
    QCOMPARE(FixtureHost::events(FixtureHost::generator(m_document)).filter(QStringLiteral("fonts ")).count(), 4);
}

void DocumentInfoTest::stoppedScanJoinedBeforeClose()
{
    // Slowed down so that the stop lands while the thread is still inside a back-end call.
    Generator *generator = openFile(m_document, m_dir.path(), QStringLiteral("slow.pfixture"),
                                    "feature fonts\nslowfonts 40\npages 4 100 200\nfont 1 Sans\n",
                                    QStringLiteral("application/x-perusa-fixture"));
    QVERIFY(generator);
    QSignalSpy ended(m_document, &Document::fontReadingEnded);
    m_document->startFontReading();
    QPointer<FontExtractionThread> thread = CoreTestAccess::fontScanThread(m_document);
    QVERIFY(thread);
    // Wait until the scan is inside the back-end, then stop it.
    QTRY_VERIFY_WITH_TIMEOUT(!FixtureHost::events(generator).filter(QStringLiteral("fonts")).isEmpty(), 30000);
    m_document->stopFontReading();
    // stopFontReading() lets go of the thread without a guarantee that it has finished, and it
    // discards partial results, so a later start cannot replay an incomplete font list.
    QVERIFY(!CoreTestAccess::fontScanThread(m_document));
    QCOMPARE(CoreTestAccess::knownFonts(m_document).size(), 0);

    const QStringList before = FixtureHost::events(generator);
    // Closing has to wait for the stopped thread, since that thread may still be using the
    // back-end that is about to be closed.
    m_document->closeDocument();
    // Either outcome is fine: the thread object is already deleted, or it exists but has run to
    // its end.
    QVERIFY(!thread || thread->isFinished());
    // The generator is read after closeDocument(), so this test relies on the back-end object
    // outliving the document it served.
    const QStringList events = FixtureHost::events(generator);
    // The back-end closed only after the scan left it.
    QCOMPARE(events.last(), QStringLiteral("close"));
    QVERIFY2(events.filter(QStringLiteral("fonts")).last().endsWith(QLatin1String("done")),
             qPrintable(events.join(QLatin1Char(','))));
    // A stopped scan is not a completed one and must not announce its end.
    QCOMPARE(ended.count(), 0);
    Q_UNUSED(before);
}

void DocumentInfoTest::printErrors_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // Codes 0 and 1 both yield an empty text; messages begin at 2 and end at 12, and 13 checks
    // that a code past the end falls back to empty.
    QTest::newRow("0") << 0 << QString();
    QTest::newRow("1") << 1 << QString();
    QTest::newRow("2") << 2 << "Could not open a temporary file";
    QTest::newRow("3") << 3 << "Print conversion failed";
    QTest::newRow("4") << 4 << "Printing process crashed";
    QTest::newRow("5") << 5 << "Printing process could not start";
    QTest::newRow("6") << 6 << "Printing to file failed";
    QTest::newRow("7") << 7 << "Printer was in invalid state";
    QTest::newRow("8") << 8 << "Unable to find file to print";
    QTest::newRow("9") << 9 << "There was no file to print";
    QTest::newRow("10") << 10
                        << "Could not find a suitable binary for printing. Make sure CUPS lpr binary is available";
    QTest::newRow("11") << 11 << "The page print size is invalid";
    QTest::newRow("12") << 12 << "Printing process failed";
    QTest::newRow("unknown code") << 13 << QString();
    QTest::newRow("back-end default") << -1 << QString();
}

void DocumentInfoTest::printErrors()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    // A negative code leaves the printerror line out, so that row tests what the back-end reports
    // when the script says nothing.
    const QByteArray body = "pages 1 100 200\n" + (code >= 0 ? "printerror " + QByteArray::number(code) + "\n" : "");
    QVERIFY(openFile(m_document, m_dir.path(), QStringLiteral("print.pfixture"), body,
                     QStringLiteral("application/x-perusa-fixture")));
    QCOMPARE(m_document->printError(), text);
}

void DocumentInfoTest::saving()
{
    // A plain back-end cannot save.
    QVERIFY(openFile(m_document, m_dir.path(), QStringLiteral("plain.pfixture"), "pages 1 100 200\n",
                     QStringLiteral("application/x-perusa-fixture")));
    QVERIFY(!m_document->canSaveChanges());
    QVERIFY(!m_document->canSaveChanges(Document::SaveFormsCapability));
    QVERIFY(!m_document->saveChanges(m_dir.filePath(QStringLiteral("out.pdf"))));
    m_document->closeDocument();

    Generator *generator = openFile(m_document, m_dir.path(), QStringLiteral("saves.pfixsave"), "pages 1 100 200\n",
                                    QStringLiteral("application/x-perusa-fixture-save"));
    QVERIFY(generator);
    QVERIFY(m_document->canSaveChanges());
    QVERIFY(m_document->canSaveChanges(Document::SaveFormsCapability));
    // Annotation saving depends on a proxy offered by the back-end as well as on its ability to
    // save. The fixture opened at the end of this test adds "feature proxy" and gets the opposite
    // answer.
    QVERIFY2(!m_document->canSaveChanges(Document::SaveAnnotationsCapability), "no annotation proxy");
    QVERIFY(!m_document->canSaveChanges(Document::SaveCapability(3)));
    // An empty file name is refused by Document before the back-end is asked, which the empty
    // event list below confirms.
    QVERIFY(!m_document->saveChanges(QString()));
    QVERIFY2(FixtureHost::events(generator).filter(QStringLiteral("save")).isEmpty(),
             qPrintable(FixtureHost::events(generator).filter(QStringLiteral("save")).join(QLatin1Char('|'))));
    const QString target = m_dir.filePath(QStringLiteral("out.pdf"));
    QVERIFY(m_document->saveChanges(target));
    // Comparing the whole filtered list shows that the successful call reached the back-end
    // exactly once and with the full path.
    QCOMPARE(FixtureHost::events(generator).filter(QStringLiteral("save")),
             QStringList{QStringLiteral("save %1 1").arg(target)});
    QString error;
    // The back-end's own reason has to travel through Document to the caller unchanged.
    QVERIFY(!m_document->saveChanges(m_dir.filePath(QStringLiteral("out.fail")), &error));
    QCOMPARE(error, QStringLiteral("fixture refuses"));
    m_document->closeDocument();

    QVERIFY(openFile(m_document, m_dir.path(), QStringLiteral("proxy.pfixsave"), "feature proxy\npages 1 100 200\n",
                     QStringLiteral("application/x-perusa-fixture-save")));
    QVERIFY(m_document->canSaveChanges(Document::SaveAnnotationsCapability));
}

void DocumentInfoTest::printExtension()
{
    QVERIFY(openFile(m_document, m_dir.path(), QStringLiteral("plain.pfixture"), "pages 1 100 200\n",
                     QStringLiteral("application/x-perusa-fixture")));
    QVERIFY(!m_document->canConfigurePrinter());
    QVERIFY(!m_document->printConfigurationWidget());
    m_document->closeDocument();
    QVERIFY(openFile(m_document, m_dir.path(), QStringLiteral("print.pfixsave"), "pages 1 100 200\n",
                     QStringLiteral("application/x-perusa-fixture-save")));
    QVERIFY(m_document->canConfigurePrinter());
    // The caller owns the returned widget, so the scoped pointer deletes it at the end of the
    // test.
    QScopedPointer<QWidget> widget(m_document->printConfigurationWidget());
    QVERIFY(widget);
}

void DocumentInfoTest::metaData_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("option");
    QTest::addColumn<int>("renderMode");
    QTest::addColumn<bool>("changeColors");
    QTest::addColumn<int>("toggle");
    QTest::addColumn<QVariant>("expected");
    const int paper = SettingsCore::EnumRenderMode::Paper;
    const int inverted = SettingsCore::EnumRenderMode::Inverted;
    // The expected colour must equal the one metaData() stores with setPaperColor(). It takes both
    // the Paper render mode and the change-colours switch to get it, even with the option false.
    QTest::newRow("paper colour") << "PaperColor" << QVariant(false) << paper << true << 0
                                  << QVariant(QColor(10, 20, 30));
    QTest::newRow("paper mode without change")
        << "PaperColor" << QVariant(true) << paper << false << 0 << QVariant(QColor(Qt::white));
    // When the paper colour does not apply, the option picks the fallback: true asks for white,
    // false for an invalid QColor, as the next row shows.
    QTest::newRow("other mode, option true")
        << "PaperColor" << QVariant(true) << inverted << true << 0 << QVariant(QColor(Qt::white));
    QTest::newRow("other mode, option false")
        << "PaperColor" << QVariant(false) << inverted << true << 0 << QVariant(QColor());
    // The three rendering keys share one mapping of the stored setting: 0 becomes false, 1 becomes
    // true, and another value such as 2 gives no answer at all.
    for (const char *key : {"TextAntialias", "GraphicsAntialias", "TextHinting"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 off").arg(key)))
            << key << QVariant() << paper << false << 0 << QVariant(false);
        QTest::newRow(qPrintable(QStringLiteral("%1 on").arg(key)))
            << key << QVariant() << paper << false << 1 << QVariant(true);
        QTest::newRow(qPrintable(QStringLiteral("%1 other").arg(key)))
            << key << QVariant() << paper << false << 2 << QVariant();
    }
    QTest::newRow("unknown key") << "ZoomFactor" << QVariant() << paper << false << 1 << QVariant();
}

void DocumentInfoTest::metaData()
{
    QFETCH(QString, key);
    QFETCH(QVariant, option);
    QFETCH(int, renderMode);
    QFETCH(bool, changeColors);
    QFETCH(int, toggle);
    QFETCH(QVariant, expected);
    // Settings outlive a row because the singleton is shared, so each one that affects an answer
    // is set again here. No file is opened: the answers come from Document and the settings alone.
    SettingsCore::setRenderMode(renderMode);
    SettingsCore::setChangeColors(changeColors);
    SettingsCore::setPaperColor(QColor(10, 20, 30));
    SettingsCore::setTextAntialias(toggle);
    SettingsCore::setGraphicsAntialias(toggle);
    SettingsCore::setTextHinting(toggle);
    const QVariant answer = CoreTestAccess::documentMetaData(m_document, key, option);
    // Checked separately because an invalid QVariant means "no answer", whereas false, or a
    // QVariant holding an invalid QColor, is an answer.
    QCOMPARE(answer.isValid(), expected.isValid());
    if (expected.type() == QVariant::Color) {
        QCOMPARE(answer.value<QColor>().isValid(), expected.value<QColor>().isValid());
        QCOMPARE(answer.value<QColor>(), expected.value<QColor>());
    } else {
        QCOMPARE(answer, expected);
    }
}

int main(int argc, char **argv)
{
    // Written by hand instead of using QTEST_MAIN so that the fixture host is set up before the
    // QApplication is constructed. A full QApplication is needed because printExtension() creates
    // a widget.
    FixtureHost::setUp();
    QApplication app(argc, argv);
    // Declared after app, so the test object and its temporary directory are destroyed while the
    // application still exists.
    DocumentInfoTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "documentinfotest.moc"
