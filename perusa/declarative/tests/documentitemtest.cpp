/*
 * Drives a DocumentItem as a scene would, by setting its path, page and search text, and checks
 * the properties and signals that result. The documents are small text files that write() puts in
 * one temporary directory; their lines declare page sizes, words, contents entries and a title.
 * Where the item's own interface is not enough, the tests go through document() to the bookmark
 * manager, the search and the generator's event log. Signals are watched with QSignalSpy or, where
 * their order matters, with SignalRecorder. Log text is caught by collect(), which fills the list
 * that messages points to while a test has the handler installed.
 */
#include "documentitem.h"

#include "bookmarkmanager.h"
#include "generator.h"
#include "page.h"
#include "fixturehost.h"
#include "settings.h"
#include "tocmodel.h"

#include <vglobal.h>
#include <vlocale.h>

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using Perusa::Settings;

namespace
{

// Null except in the few lines where a test captures log output. It then points to a list local to
// that test, so it has to be reset before the list goes out of scope.
QStringList *messages = nullptr;

// Takes the place of the previous handler without calling it, so captured text is not printed.
// Tests restore the old handler before their checks, which keeps QtTest's own reports out of the
// list.
void collect(QtMsgType, const QMessageLogContext &, const QString &text)
{
    if (messages)
        messages->append(text);
}

// Records the names of the signals an object emits, in order.
class SignalRecorder : public QObject
{
    Q_OBJECT
public:
    // Connects by method index, so one recorder fits whatever class is watched. The loop starts at
    // methodOffset(), which leaves out inherited signals such as destroyed() and
    // objectNameChanged(). Signals emitted before the recorder is attached are not in the list.
    explicit SignalRecorder(QObject *watched)
    {
        const QMetaObject *meta = watched->metaObject();
        // indexOfSlot() returns an absolute index, which is the form the index-based connect()
        // expects. Signals with arguments can be connected too, because a slot may take fewer
        // parameters than the signal.
        const int slot = metaObject()->indexOfSlot("record()");
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                QMetaObject::connect(watched, i, this, slot);
        }
    }
    QStringList names;

public Q_SLOTS:
    // Works only when called through a signal connection: outside one, sender() is null and there
    // is no signal index to look up.
    void record() { names << QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name()); }
};

// Unpacks page numbers so that QCOMPARE works on plain ints. toInt() yields 0 for a value that is
// no number, which would then look like page 0.
QList<int> ints(const QVariantList &list)
{
    QList<int> result;
    for (const QVariant &v : list)
        result << v.toInt();
    return result;
}

}

class DocumentItemTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void pluginRegistersTypes();
    void openEmitsSignalsInOrder();
    void unopenablePaths_data();
    void unopenablePaths();
    void anotherPathClosesTheOpenDocument();
    void anotherPathWithoutContentsEmptiesTheContents();
    void failedOpenKeepsTheContents();
    void pathAsUrl_data();
    void pathAsUrl();
    void windowTitle_data();
    void windowTitle();
    void currentPage();
    void search_data();
    void search();
    void otherSearchIdsAreIgnored();
    void bookmarks();
    void secondItemKeepsSettings();
    void observersHearTheirDocument();

private:
    QString write(const QString &name, const QByteArray &body);
    // Shared by the whole run and deleted with the test object. Files stay from one test to the
    // next, and a name used again, as in the rows of windowTitle(), relies on write() replacing
    // the contents.
    QTemporaryDir m_dir;
};

void DocumentItemTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

QString DocumentItemTest::write(const QString &name, const QByteArray &body)
{
    return FixtureHost::writeDocument(m_dir.path(), name, body);
}

void DocumentItemTest::pluginRegistersTypes()
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(PERUSA_QML_IMPORT));
    for (const char *type : {"DocumentItem", "PageItem", "ThumbnailItem"}) {
        QQmlComponent component(&engine);
        component.setData(QByteArray("import org.vexa.perusa 0.1\n") + type + " {}\n", QUrl());
        QScopedPointer<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        // A bare "DocumentItem {}" adds no properties of its own, so className() is still the C++
        // name and shows which class the QML name was bound to.
        QCOMPARE(QString::fromLatin1(object->metaObject()->className()), QLatin1String(type));
    }
    // Checked after the loop because the catalog is inserted by registerTypes(), which runs only
    // once an engine has imported the module.
    QVERIFY(VGlobal::locale()->isCatalogInserted(QStringLiteral("org.vexa.perusa")));

    // The contents model comes only through tableOfContents.
    QQmlComponent toc(&engine);
    toc.setData("import org.vexa.perusa 1.0\nTOCModel {}\n", QUrl());
    QVERIFY(!toc.create());
    // A null object could also come from a failed import, so the error text has to show that
    // creation itself was refused.
    QVERIFY2(toc.errorString().contains(QLatin1String("Do not create objects of this type.")),
             qPrintable(toc.errorString()));

    QQmlComponent scene(&engine);
    // The binding copies the model into a property of the scene, which proves that QML can read
    // the pointer although it cannot create the type.
    scene.setData("import org.vexa.perusa 0.1\nDocumentItem { property var toc: tableOfContents }\n", QUrl());
    QScopedPointer<QObject> item(scene.create());
    QVERIFY2(item, qPrintable(scene.errorString()));
    QVERIFY(item->property("toc").value<QObject *>());
}

void DocumentItemTest::openEmitsSignalsInOrder()
{
    const QString path = write(QStringLiteral("four.pfixture"), "pages 4 100 200\n");
    DocumentItem item;
    // Attached after construction, so the list holds only what setPath() emits. Comparing the
    // whole list makes an additional or repeated signal fail as well as a changed order.
    SignalRecorder recorder(&item);
    item.setPath(path);
    QCOMPARE(recorder.names, QStringList({"matchingPagesChanged", "pathChanged", "pageCountChanged", "openedChanged",
                                          "supportsSearchingChanged", "windowTitleForDocumentChanged"}));
    QVERIFY(item.isOpened());
    QCOMPARE(item.pageCount(), 4);
    QCOMPARE(ints(item.matchingPages()), QList<int>({0, 1, 2, 3}));
    QCOMPARE(item.path(), VUrl(path).prettyUrl());
    QVERIFY(!item.isSearchInProgress());
    QVERIFY(item.tableOfContents());
}

void DocumentItemTest::unopenablePaths_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("folder") << "folder";
    QTest::newRow("random bytes") << "random";
    QTest::newRow("empty path") << "empty";
}

void DocumentItemTest::unopenablePaths()
{
    QFETCH(QString, kind);
    QString path;
    if (kind == QLatin1String("missing")) {
        // No test may create nothing.pfixture: this row and failedOpenKeepsTheContents() both need
        // it to be missing.
        path = m_dir.filePath(QStringLiteral("nothing.pfixture"));
    } else if (kind == QLatin1String("folder")) {
        path = m_dir.filePath(QStringLiteral("folder.pfixture"));
        // The folder carries the fixture extension, so the name alone does not tell it from a
        // document.
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("random")) {
        path = m_dir.filePath(QStringLiteral("noise.pfixture"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray noise;
        // Looks random but is the same on every run. The bytes start 13, 252, 235, and as 7919 is
        // odd, all 256 values occur before the sequence repeats.
        for (int i = 0; i < 4096; ++i)
            noise.append(char((i * 7919 + 13) % 256));
        file.write(noise);
    }
    DocumentItem item;
    SignalRecorder recorder(&item);
    item.setPath(path);
    // A failed open emits as many signals as the successful one in openEmitsSignalsInOrder(), so
    // bindings are refreshed either way and have to read isOpened() to learn the outcome.
    QCOMPARE(recorder.names.size(), 6);
    QVERIFY(!item.isOpened());
    QCOMPARE(item.pageCount(), 0);
    QCOMPARE(item.matchingPages(), QVariantList());
    QCOMPARE(item.bookmarkedPages(), QVariantList());
    QCOMPARE(item.bookmarks(), QStringList());
    // A search with no document open must not leave the progress flag set, or a scene would show a
    // search that never ends.
    item.searchText(QStringLiteral("anything"));
    QTRY_VERIFY(!item.isSearchInProgress());
}

void DocumentItemTest::anotherPathClosesTheOpenDocument()
{
    DocumentItem item;
    item.setPath(write(QStringLiteral("first.pfixture"), "pages 3 100 200\n"));
    QVERIFY(item.isOpened());
    Perusa::Generator *first = FixtureHost::generator(item.document());
    QVERIFY(first);
    // Drops the events of the first opening, so that the first entry read below belongs to the
    // change of path. The pointer is used again after that change, so the test needs the generator
    // to outlive the closing of its document.
    FixtureHost::clearEvents(first);

    // The document opens nothing over an open one: the first file is
    // closed, its back-end told so, before the second is read.
    item.setPath(write(QStringLiteral("second.pfixture"), "pages 2 50 60\n"));
    const QStringList events = FixtureHost::events(first);
    QVERIFY2(!events.isEmpty() && events.first() == QLatin1String("close"), qPrintable(events.join(QLatin1Char('\n'))));
    QVERIFY(item.isOpened());
    QCOMPARE(item.pageCount(), 2);
    QCOMPARE(ints(item.matchingPages()), QList<int>({0, 1}));
    // The first file's pages are 100 wide, so 50 shows that the pages come from the second file
    // and not just the page count.
    QCOMPARE(item.document()->page(0)->width(), 50.0);
}

void DocumentItemTest::anotherPathWithoutContentsEmptiesTheContents()
{
    DocumentItem item;
    item.setPath(write(QStringLiteral("chapters.pfixture"), "pages 2 10 10\ntoc 0 Chapter One\ntoc 0 Chapter Two\n"));
    QCOMPARE(item.tableOfContents()->rowCount(), 2);

    // The entries of the first file lead nowhere in the second.
    item.setPath(write(QStringLiteral("plain.pfixture"), "pages 1 10 10\n"));
    QVERIFY(item.isOpened());
    QCOMPARE(item.tableOfContents()->rowCount(), 0);
    QVERIFY(item.tableOfContents()->isEmpty());
}

// A file that does not open has no contents of its own: the model keeps
// what it showed.
void DocumentItemTest::failedOpenKeepsTheContents()
{
    DocumentItem item;
    item.setPath(write(QStringLiteral("chapters.pfixture"), "pages 2 10 10\ntoc 0 Chapter One\ntoc 0 Chapter Two\n"));
    QCOMPARE(item.tableOfContents()->rowCount(), 2);
    item.setPath(m_dir.filePath(QStringLiteral("nothing.pfixture")));
    QVERIFY(!item.isOpened());
    QCOMPARE(item.tableOfContents()->rowCount(), 2);
}

// The path property takes back the URL it reports, and what a scene makes
// with Qt.resolvedUrl; a URL that is no local file opens nothing and says so.
void DocumentItemTest::pathAsUrl_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("opens");
    QTest::newRow("plain path") << "path" << true;
    QTest::newRow("the reported path") << "reported" << true;
    QTest::newRow("file URL") << "url" << true;
    QTest::newRow("file URL with a space") << "url with space" << true;
    QTest::newRow("Qt.resolvedUrl") << "qml" << true;
    QTest::newRow("remote URL") << "remote" << false;
}

void DocumentItemTest::pathAsUrl()
{
    QFETCH(QString, form);
    QFETCH(bool, opens);
    const QString plain = write(QStringLiteral("url.pfixture"), "pages 4 10 10\n");
    const QString spaced = write(QStringLiteral("with space.pfixture"), "pages 4 10 10\n");
    DocumentItem item;
    QString path;
    if (form == QLatin1String("path")) {
        path = plain;
    } else if (form == QLatin1String("reported")) {
        item.setPath(plain);
        QVERIFY(item.isOpened());
        path = item.path();
        QVERIFY2(path.startsWith(QLatin1String("file://")), qPrintable(path));
        // Closes the document that was opened to obtain the reported path. Otherwise isOpened()
        // could still be true from that first opening.
        item.setPath(QString());
    } else if (form == QLatin1String("url")) {
        path = QUrl::fromLocalFile(plain).toString();
    } else if (form == QLatin1String("url with space")) {
        // FullyEncoded writes the space as %20, so the item has to decode the URL to find the file
        // on disk.
        path = QUrl::fromLocalFile(spaced).toString(QUrl::FullyEncoded);
    } else if (form == QLatin1String("qml")) {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The component's URL serves only as the base for Qt.resolvedUrl(): scene.qml itself is
        // never written, and the result is url.pfixture in the same directory.
        component.setData("import QtQml 2.0\nQtObject { property string p: Qt.resolvedUrl('url.pfixture') }",
                          QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("scene.qml"))));
        QScopedPointer<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        path = object->property("p").toString();
    } else {
        path = QStringLiteral("http://127.0.0.1:9/url.pfixture");
    }
    QStringList warnings;
    messages = &warnings;
    const QtMessageHandler old = qInstallMessageHandler(collect);
    item.setPath(path);
    // Restored straight after setPath(), before the checks. A QVERIFY or QCOMPARE that fails
    // returns from the function, which would leave the handler installed and messages pointing to
    // a dead list.
    qInstallMessageHandler(old);
    messages = nullptr;
    QCOMPARE(item.isOpened(), opens);
    QCOMPARE(item.pageCount(), opens ? 4 : 0);
    if (!opens)
        QVERIFY2(!warnings.filter(QStringLiteral("not a local file")).isEmpty(), qPrintable(warnings.join('|')));
}

void DocumentItemTest::windowTitle_data()
{
    QTest::addColumn<int>("nameOrPath");
    QTest::addColumn<bool>("showTitle");
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<QString>("expected");
    QTest::newRow("file name") << 0 << false << QByteArray("info title The Title\n") << "titled.pfixture";
    // PATH is a marker: the temporary directory is known only at run time, so windowTitle() swaps
    // in the real path before comparing.
    QTest::newRow("full path") << 1 << false << QByteArray() << "PATH";
    // The first space after "title" separates the key from its value and the second belongs to the
    // title, so the expected text begins with a space.
    QTest::newRow("document title, untrimmed") << 0 << true << QByteArray("info title  The Title\n") << " The Title";
    // A title of spaces only counts as none, so the title falls back to the name or path setting,
    // here the full path.
    QTest::newRow("blank title is ignored") << 1 << true << QByteArray("info title    \n") << "PATH";
    QTest::newRow("no title") << 0 << true << QByteArray() << "titled.pfixture";
}

void DocumentItemTest::windowTitle()
{
    QFETCH(int, nameOrPath);
    QFETCH(bool, showTitle);
    QFETCH(QByteArray, info);
    QFETCH(QString, expected);
    DocumentItem item;
    // These settings are shared by the whole process. Each row sets both, so its result does not
    // depend on the row before it.
    Settings::setDisplayDocumentNameOrPath(nameOrPath);
    Settings::setDisplayDocumentTitle(showTitle);
    const QString path = write(QStringLiteral("titled.pfixture"), "pages 1 10 10\n" + info);
    item.setPath(path);
    if (expected == QLatin1String("PATH"))
        expected = path;
    QCOMPARE(item.windowTitleForDocument(), expected);
}

void DocumentItemTest::currentPage()
{
    DocumentItem item;
    item.setPath(write(QStringLiteral("three.pfixture"), "pages 3 10 10\n"));
    QSignalSpy changed(&item, &DocumentItem::currentPageChanged);
    item.setCurrentPage(2);
    QCOMPARE(item.currentPage(), 2);
    item.setCurrentPage(2);
    // Two calls with the same page give two signals, so a listener cannot take currentPageChanged
    // to mean that the value differs.
    QCOMPARE(changed.size(), 2);
    // With three pages the last index is 2. A page out of range is ignored, not clamped.
    item.setCurrentPage(99);
    QCOMPARE(item.currentPage(), 2);
}

void DocumentItemTest::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("matching");
    QTest::newRow("case-insensitive") << "hello" << QList<int>({0, 2});
    QTest::newRow("nothing found") << "absent" << QList<int>();
}

void DocumentItemTest::search()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, matching);
    DocumentItem item;
    // Pages 0 and 2 hold the same word in different case and page 1 holds another, so "hello" has
    // to give exactly 0 and 2.
    item.setPath(write(QStringLiteral("words.pfixture"),
                       "pages 3 100 100\nfeature text\ntext 0 0.1 0.1 0.3 0.2 Hello\n"
                       "text 1 0.1 0.1 0.3 0.2 World\ntext 2 0.5 0.5 0.7 0.6 HELLO\n"));
    QVERIFY(item.supportsSearching());
    QSignalSpy progress(&item, &DocumentItem::searchInProgressChanged);
    QSignalSpy matches(&item, &DocumentItem::matchingPagesChanged);
    item.searchText(text);
    QTRY_COMPARE(matches.size(), 1);
    QCOMPARE(ints(item.matchingPages()), matching);
    QVERIFY(!item.isSearchInProgress());
    // One change when the search starts and one when it ends.
    QCOMPARE(progress.size(), 2);

    // An empty text resets: every page again.
    item.searchText(QString());
    // Checked without waiting: the reset takes effect inside searchText(). It adds one
    // matchingPagesChanged and no progress signal, since no search is started.
    QCOMPARE(ints(item.matchingPages()), QList<int>({0, 1, 2}));
    QVERIFY(!item.isSearchInProgress());
    QCOMPARE(matches.size(), 2);
    QCOMPARE(progress.size(), 2);
    // The list of matching pages would not reveal highlights left behind, so the pages themselves
    // are asked.
    for (int page = 0; page < 3; ++page)
        QVERIFY(!item.document()->page(page)->hasHighlights(2));
}

void DocumentItemTest::otherSearchIdsAreIgnored()
{
    DocumentItem item;
    item.setPath(
        write(QStringLiteral("other.pfixture"), "pages 2 100 100\nfeature text\ntext 1 0.1 0.1 0.3 0.2 word\n"));
    QSignalSpy matches(&item, &DocumentItem::matchingPagesChanged);
    QSignalSpy finished(item.document(), &Perusa::Document::searchFinished);
    // Searches on the document directly, bypassing the item, under an id of the test's own. Page 1
    // contains the word, so an item that took the result as its own would shrink its list to page
    // 1.
    item.document()->searchText(5, QStringLiteral("word"), true, Qt::CaseInsensitive, Perusa::Document::FindAll, false,
                                Qt::red);
    // The wait matters: without it the silence of the item would prove nothing, as the search
    // might still be running.
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(matches.size(), 0);
    QCOMPARE(ints(item.matchingPages()), QList<int>({0, 1}));
}

void DocumentItemTest::bookmarks()
{
    DocumentItem item;
    item.setPath(write(QStringLiteral("marked.pfixture"), "pages 5 100 100\n"));
    QSignalSpy pagesChanged(&item, &DocumentItem::bookmarkedPagesChanged);
    QSignalSpy listChanged(&item, &DocumentItem::bookmarksChanged);
    Perusa::BookmarkManager *manager = item.document()->bookmarkManager();
    // Two bookmarks at different positions on page 3 and one on page 1, added last. The page list
    // has to come out sorted and without duplicates, 1 and 3, while the bookmark list keeps all
    // three.
    Perusa::DocumentViewport a(3);
    a.position.enabled = true;
    a.position.x = 0.1;
    a.position.y = 0.2;
    Perusa::DocumentViewport b(3);
    b.position.enabled = true;
    b.position.x = 0.5;
    b.position.y = 0.9;
    manager->addBookmark(a);
    manager->addBookmark(b);
    manager->addBookmark(Perusa::DocumentViewport(1));
    QCOMPARE(ints(item.bookmarkedPages()), QList<int>({1, 3}));
    QCOMPARE(item.bookmarks().size(), 3);
    for (const QString &bookmark : item.bookmarks())
        QVERIFY2(bookmark.contains(QLatin1String("marked.pfixture#")), qPrintable(bookmark));
    // At least one signal per added bookmark; the exact number is left open, but both signals have
    // to come equally often.
    QVERIFY2(pagesChanged.size() >= 3, qPrintable(QString::number(pagesChanged.size())));
    QCOMPARE(listChanged.size(), pagesChanged.size());
    // Page 3 leaves the list only when both of its bookmarks are gone, and each is removed by its
    // own position.
    manager->removeBookmark(a);
    manager->removeBookmark(b);
    QCOMPARE(ints(item.bookmarkedPages()), QList<int>({1}));
}

void DocumentItemTest::secondItemKeepsSettings()
{
    DocumentItem first;
    const QString file = Settings::self()->config()->name();
    QVERIFY2(file.endsWith(QLatin1String("perusaproviderrc")), qPrintable(file));
    QStringList log;
    messages = &log;
    // The expected text is a debug message, so its category is switched on for the construction of
    // the second item and the rules are cleared afterwards.
    QLoggingCategory::setFilterRules(QStringLiteral("vexa.area.0.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    DocumentItem second;
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    messages = nullptr;
    // contains() on a string list compares whole entries, so the message has to match exactly.
    QVERIFY2(log.contains(QStringLiteral("Settings::instance called after the first use - ignoring")),
             qPrintable(log.join(QLatin1Char('\n'))));
    QCOMPARE(Settings::self()->config()->name(), file);
}

void DocumentItemTest::observersHearTheirDocument()
{
    DocumentItem item;
    Observer *thumbnails = item.thumbnailObserver();
    Observer *pages = item.pageviewObserver();
    QVERIFY(thumbnails != pages);
    // The observer is not made anew for each call: the same pointer comes back, and the item owns
    // it as its QObject parent.
    QCOMPARE(item.thumbnailObserver(), thumbnails);
    QCOMPARE(thumbnails->parent(), &item);
    QSignalSpy heard(pages, &Observer::pageChanged);
    item.setPath(write(QStringLiteral("observed.pfixture"), "pages 2 100 100\n"));
    Perusa::BookmarkManager *manager = item.document()->bookmarkManager();
    manager->addBookmark(Perusa::DocumentViewport(1));
    QVERIFY2(!heard.isEmpty(), "the page observer heard of no page change");
    // Looks at the last signal because opening the file may already have been heard. Its arguments
    // are the page and the change flag.
    QCOMPARE(heard.last().at(0).toInt(), 1);
    QCOMPARE(heard.last().at(1).toInt(), int(Perusa::DocumentObserver::BookmarkChanged));
}

int main(int argc, char **argv)
{
    // A handwritten main() lets the fixture host be set up before the application object and any
    // test exist.
    FixtureHost::setUp();
    QGuiApplication app(argc, argv);
    DocumentItemTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "documentitemtest.moc"
