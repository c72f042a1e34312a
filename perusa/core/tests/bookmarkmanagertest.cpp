/*
 * Checks how bookmarks are added, titled, found, removed and renamed, and how those changes reach
 * the store, the signals and the observers. All documents share one XML store with a folder for
 * each document. init() empties it and opens a ten-page fixture, whose BookmarkManager the cases
 * then use. Some cases change the store without that manager, either through store() or by running
 * this executable again as a second process, which main() sends to addInOtherProcess(). Page
 * numbers are zero-based in the calls and one-based in titles and page ranges.
 */
#include "bookmarkmanager.h"
#include "coretestaccess.h"
#include "document.h"
#include "fixturehost.h"
#include "settingscore.h"
#include "vstandarddirs.h"

#include <conduit/vbookmarkgroup.h>
#include <conduit/vbookmarkmanager.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace Perusa;

namespace
{

// Has to name the same file that the manager under test writes; storeLayout() checks that it
// exists after the first bookmark.
QString storePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/perusa/bookmarks.xml");
}

// Asked for anew at each use. The callers rely on getting the same manager for the same path:
// init() edits the root from one call and announces the change through another.
VBookmarkManager *store()
{
    return VBookmarkManager::managerForFile(storePath(), QStringLiteral("perusa"));
}

// Read from the disk, not from the manager, so it shows what has really been written. A file that
// cannot be opened gives an empty array.
QByteArray storeBytes()
{
    QFile file(storePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A viewport at a point of the page, given as fractions of its size. Without the enabled flag the
// coordinates would not count and it would stand for the page as a whole.
DocumentViewport positioned(int page, double x, double y)
{
    DocumentViewport viewport(page);
    viewport.position.enabled = true;
    viewport.position.x = x;
    viewport.position.y = y;
    viewport.position.anchor = DocumentViewport::AnchorTopLeft;
    return viewport;
}

// Shares its name with a test slot of the class below, so the cases have to call it as ::titles().
QStringList titles(const VBookmark::List &list)
{
    QStringList result;
    for (const VBookmark &bookmark : list)
        result.append(bookmark.fullText());
    return result;
}

// Run as a second process: adds a bookmark to the folder of the URL through
// a store of its own, as another viewer would.
int addInOtherProcess(const QString &url, const QString &fragment)
{
    // The exit status tells the parent what happened: 0 for a bookmark that was written, 1 if the
    // URL has no folder, 2 if the change could not be saved.
    VBookmarkManager *other = store();
    VBookmarkGroup root = other->root();
    for (VBookmark entry = root.first(); !entry.isNull(); entry = root.next(entry)) {
        // Looks among the top-level entries for the folder by its URL. The folder is not created
        // here, so the parent has to add a first bookmark for the document beforehand.
        if (entry.isGroup() && entry.url() == VUrl(url)) {
            VBookmarkGroup folder = entry.toGroup();
            VUrl target(url);
            target.setHTMLRef(fragment);
            folder.addBookmark(QStringLiteral("from elsewhere"), target, QString());
            return other->emitChanged(folder) ? 0 : 2;
        }
    }
    return 1;
}

}

class BookmarkManagerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void storeLayout();
    void titles();
    void sameViewportRefused();
    void pageBookmarkOnMarkedPage();
    void removeFirstOnly();
    void folderFoundByTitle();
    void removeBookmarksOfOtherFolder();
    void removeChecksFolder();
    void otherDocumentsWithoutOpenDocument();
    void badInput();
    void changeFromOtherProcess();
    void navigation();
    void actions();
    void renameAndSave();
    void bookmarkedPages_data();
    void bookmarkedPages();

private:
    QTemporaryDir m_dir;
    Document *m_document = nullptr;
    // A child of the document, as storeLayout() checks, so it is not deleted separately and must
    // not be used after cleanup().
    BookmarkManager *m_manager = nullptr;
    // Identifies the folder of the open document in the store.
    VUrl m_url;
    RecordingObserver m_observer;
};

void BookmarkManagerTest::initTestCase()
{
    SettingsCore::instance(QStringLiteral("bookmarkmanagertestrc"));
}

void BookmarkManagerTest::init()
{
    // Every test starts on an empty store.
    VBookmarkGroup root = store()->root();
    // Takes the first entry each time instead of stepping through the list, as an entry cannot be
    // used to find the next one once it is deleted.
    while (!root.first().isNull())
        root.deleteBookmark(root.first());
    // Announced before the document is created, so that the document starts from the emptied
    // store.
    store()->emitChanged();

    m_document = new Document(nullptr);
    m_document->addObserver(&m_observer);
    // If the fixture cannot be opened, the failure in init() makes QtTest skip the case instead of
    // running it without a document.
    QVERIFY(FixtureHost::openDocument(m_document, m_dir.path(), "pages 10 100 200\n"));
    m_url = m_document->currentDocument();
    m_manager = m_document->bookmarkManager();
    m_observer.log.clear();
}

void BookmarkManagerTest::cleanup()
{
    delete m_document;
    m_document = nullptr;
}

void BookmarkManagerTest::storeLayout()
{
    QCOMPARE(m_manager->objectName(), QStringLiteral("Perusa::BookmarkManager"));
    QCOMPARE(m_manager->parent(), m_document);
    QCOMPARE(m_manager->url(), m_url);
    m_manager->addBookmark(4);
    QCOMPARE(m_observer.takeLog(), QStringList{"page 4 2"});
    QVERIFY(m_manager->isBookmarked(4));
    QVERIFY(QFile::exists(storePath()));

    QCOMPARE(m_manager->files(), QList<VUrl>{m_url});
    QCOMPARE(m_manager->titleForUrl(m_url), m_url.toLocalFile());
    const VBookmark bookmark = m_manager->bookmark(4);
    // The default title counts from one, so page 4 is called "#5".
    QCOMPARE(bookmark.fullText(), QStringLiteral("#5"));
    // The place inside the document is kept as the fragment of the bookmark's URL, in the text
    // form of the viewport.
    QCOMPARE(bookmark.url().htmlRef(), DocumentViewport(4).toString());
    QCOMPARE(bookmark.parentGroup().url(), m_url);

    // What was written is read back by a fresh document.
    const QByteArray stored = storeBytes();
    QVERIFY2(stored.contains("#5"), stored.constData());
    Document other(nullptr);
    // Setting the URL is enough to get at the bookmarks; this second document opens nothing.
    other.bookmarkManager()->setUrl(m_url);
    QVERIFY(other.bookmarkManager()->isBookmarked(4));
}

// Default titles are numbered within a page: the first bookmark of page 4 is "#5", the next ones
// "#5-1" and "#5-2". A title that is given is used as it is, and page 6 starts again with a plain
// "#7".
void BookmarkManagerTest::titles()
{
    m_manager->addBookmark(4);
    QVERIFY(m_manager->addBookmark(m_url, positioned(4, 0.3, 0.4)));
    QVERIFY(m_manager->addBookmark(m_url, positioned(4, 0.3, 0.6)));
    QVERIFY(m_manager->addBookmark(m_url, positioned(4, 0.1, 0.1), QStringLiteral("Chapter two")));
    QVERIFY(m_manager->addBookmark(m_url, positioned(6, 0.1, 0.1)));
    // The list keeps the order in which the bookmarks were added. "Chapter two" lies highest on
    // the page, at 0.1, and still comes last.
    QCOMPARE(::titles(m_manager->bookmarks(4)), (QStringList{"#5", "#5-1", "#5-2", "Chapter two"}));
    QCOMPARE(::titles(m_manager->bookmarks(6)), QStringList{"#7"});
    QCOMPARE(m_observer.takeLog(), (QStringList{"page 4 2", "page 4 2", "page 4 2", "page 4 2", "page 6 2"}));
}

// A second bookmark at the same place is refused without any trace: no write, no signal, no
// observer call.
void BookmarkManagerTest::sameViewportRefused()
{
    QVERIFY(m_manager->addBookmark(m_url, positioned(2, 0.25, 0.5)));
    const QByteArray before = storeBytes();
    // Created after the first bookmark has been added, so a count of 0 speaks for the refused ones
    // alone.
    QSignalSpy changed(store(), &VBookmarkManager::changed);
    m_observer.log.clear();
    QVERIFY(!m_manager->addBookmark(m_url, positioned(2, 0.25, 0.5)));
    // The position is off by 0.0000005, which still counts as the same place, so viewports are not
    // compared bit by bit.
    QVERIFY(!m_manager->addBookmark(m_url, positioned(2, 0.2500005, 0.5)));
    QVERIFY(m_manager->isBookmarked(positioned(2, 0.2500005, 0.5)));
    QCOMPARE(storeBytes(), before);
    QCOMPARE(changed.count(), 0);
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
    // Another anchor is another viewport.
    DocumentViewport centred = positioned(2, 0.25, 0.5);
    centred.position.anchor = DocumentViewport::AnchorCentre;
    QVERIFY(m_manager->addBookmark(m_url, centred));
}

// Adding by page number does nothing on a page that already has a bookmark, even one at another
// position. The form that takes a viewport is not limited like this, as titles() shows.
void BookmarkManagerTest::pageBookmarkOnMarkedPage()
{
    QVERIFY(m_manager->addBookmark(m_url, positioned(3, 0.5, 0.5)));
    const QByteArray before = storeBytes();
    m_observer.log.clear();
    m_manager->addBookmark(3);
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
    QCOMPARE(storeBytes(), before);
    QCOMPARE(m_manager->bookmarks(3).count(), 1);
}

void BookmarkManagerTest::removeFirstOnly()
{
    m_manager->addBookmark(5);
    QVERIFY(m_manager->addBookmark(m_url, positioned(5, 0.1, 0.9)));
    m_observer.log.clear();
    // Removing by page number takes the first bookmark of the page and leaves the rest.
    m_manager->removeBookmark(5);
    QCOMPARE(m_observer.takeLog(), QStringList{"page 5 2"});
    // The remaining bookmark keeps its title; it does not move up to "#6".
    QCOMPARE(::titles(m_manager->bookmarks(5)), QStringList{"#6-1"});
    QVERIFY(m_manager->isBookmarked(5));
    m_manager->removeBookmark(5);
    QVERIFY(!m_manager->isBookmarked(5));
    m_observer.log.clear();
    // Nothing is left on the page, so neither this form nor the one with a viewport may report a
    // change.
    m_manager->removeBookmark(5);
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
    m_manager->removeBookmark(positioned(5, 0.1, 0.9));
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
}

void BookmarkManagerTest::folderFoundByTitle()
{
    // A folder without a usable URL: its title names the document.
    VBookmarkGroup folder = store()->root().createNewFolder(m_url.toLocalFile());
    VUrl target = m_url;
    target.setHTMLRef(DocumentViewport(7).toString());
    folder.addBookmark(QStringLiteral("by title"), target, QString());
    store()->emitChanged(folder);
    // Confirms the setup: if the folder had a valid URL, the case would no longer test the search
    // by title.
    QVERIFY(!folder.url().isValid());

    m_manager->setUrl(m_url);
    QVERIFY(m_manager->isBookmarked(7));
    QCOMPARE(::titles(m_manager->bookmarks()), QStringList{"by title"});
    // The URL reported for the folder is derived from the title, as the folder has none of its
    // own.
    QCOMPARE(m_manager->files(), QList<VUrl>{m_url});
}

void BookmarkManagerTest::removeBookmarksOfOtherFolder()
{
    const VUrl other = VUrl::fromPath(m_dir.filePath(QStringLiteral("other.pdf")));
    QVERIFY(m_manager->addBookmark(other, DocumentViewport(1)));
    m_manager->addBookmark(1);
    QSignalSpy changed(store(), &VBookmarkManager::changed);
    m_observer.log.clear();
    // The bookmarks belong to another folder than the URL names. Nothing is removed, and the store
    // does not even announce a change.
    m_manager->removeBookmarks(m_url, m_manager->bookmarks(other));
    QCOMPARE(changed.count(), 0);
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
    QCOMPARE(m_manager->bookmarks(other).count(), 1);

    m_manager->addBookmark(2);
    m_observer.log.clear();
    m_manager->removeBookmarks(m_url, m_manager->bookmarks());
    // One change for adding page 2 and one for the removal, which handles both bookmarks together.
    // Removing them one at a time would give three.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(m_observer.takeLog(), (QStringList{"page 1 2", "page 2 2"}));
    QCOMPARE(m_manager->bookmarks().size(), 0);
}

// A bookmark is removed only through the URL of its own folder. The result is the page it was on,
// or -1 if nothing was removed.
void BookmarkManagerTest::removeChecksFolder()
{
    const VUrl other = VUrl::fromPath(m_dir.filePath(QStringLiteral("other.pdf")));
    // Both documents get a bookmark on page 3 on purpose, so that mixing up the folders or the
    // counts would show.
    QVERIFY(m_manager->addBookmark(other, DocumentViewport(3)));
    m_manager->addBookmark(3);
    m_observer.log.clear();
    const VBookmark foreign = m_manager->bookmarks(other).first();
    QCOMPARE(m_manager->removeBookmark(m_url, foreign), -1);
    QVERIFY(m_manager->isBookmarked(3));
    QCOMPARE(m_manager->bookmarks(other).count(), 1);
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
    // The right folder this time: the bookmark goes, while the open document still has its own on
    // that page and its observer hears nothing.
    QCOMPARE(m_manager->removeBookmark(other, foreign), 3);
    QVERIFY2(m_manager->isBookmarked(3), "another document's bookmark leaves the counts alone");
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
    QCOMPARE(m_manager->removeBookmark(m_url, m_manager->bookmark(3)), 3);
    QCOMPARE(m_observer.takeLog(), QStringList{"page 3 2"});
}

void BookmarkManagerTest::otherDocumentsWithoutOpenDocument()
{
    m_document->closeDocument();
    const VUrl other = VUrl::fromPath(m_dir.filePath(QStringLiteral("closed.pdf")));
    // Page 40 lies beyond the ten pages of the fixture. It is accepted, because the URL is not
    // that of an open document whose page count could be checked.
    QVERIFY(m_manager->addBookmark(other, DocumentViewport(40), QStringLiteral("far in")));
    QCOMPARE(::titles(m_manager->bookmarks(other)), QStringList{"far in"});
    // The form with just a page number means the open document, so without one it has no effect.
    m_manager->addBookmark(0);
    QVERIFY(!m_manager->isBookmarked(0));
}

// Sends invalid URLs, pages, bookmarks and pointers through each kind of call. They have to be
// refused quietly: no observer call and no folder created along the way.
void BookmarkManagerTest::badInput()
{
    QVERIFY(!m_manager->addBookmark(VUrl(), DocumentViewport(1)));
    QVERIFY(!m_manager->addBookmark(m_url, DocumentViewport(-1)));
    // The fixture has ten pages, 0 to 9, so 10 is the first number past the end.
    QVERIFY(!m_manager->addBookmark(m_url, DocumentViewport(10)));
    m_manager->addBookmark(-1);
    m_manager->addBookmark(10);
    m_manager->removeBookmark(-1);
    m_manager->removeBookmark(99);
    // -1 stands for nothing removed, whether the URL or just the bookmark is invalid.
    QCOMPARE(m_manager->removeBookmark(VUrl(), VBookmark()), -1);
    QCOMPARE(m_manager->removeBookmark(m_url, VBookmark()), -1);
    m_manager->removeBookmarks(VUrl(), VBookmark::List());
    m_manager->renameBookmark(nullptr, QStringLiteral("x"));
    m_manager->renameBookmark(VUrl(), QStringLiteral("x"));
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
    QCOMPARE(m_manager->files().size(), 0);
    QVERIFY(m_manager->bookmark(DocumentViewport()).isNull());
    QCOMPARE(m_manager->titleForUrl(m_url), QString());
    QCOMPARE(m_manager->actionsForUrl(m_url).size(), 0);
}

// Changes the store from a second process and checks that the manager notices, names the right
// document and reports only pages whose bookmarks have changed.
void BookmarkManagerTest::changeFromOtherProcess()
{
    m_manager->addBookmark(1);
    m_manager->addBookmark(2);
    const VUrl other = VUrl::fromPath(m_dir.filePath(QStringLiteral("other.pdf")));
    // Creates the folder of the other document, which the child needs to find later on.
    QVERIFY(m_manager->addBookmark(other, DocumentViewport(0)));
    m_observer.log.clear();
    QSignalSpy changedUrls(m_manager, &BookmarkManager::bookmarksChanged);
    QSignalSpy saved(m_manager, &BookmarkManager::saved);

    const auto addElsewhere = [](const VUrl &url, const QString &fragment) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--add-in-other-process"), url.toString(), fragment});
        // Waits up to a minute for the child. This blocks the event loop, so news of the change is
        // handled in the waits that follow each call.
        return child.waitForFinished(60000) && child.exitCode() == 0;
    };

    // Page 2 gets a second bookmark, page 6 its first.
    QVERIFY(addElsewhere(m_url, DocumentViewport(6).toString()));
    // The news from the other process arrives through the event loop at some later time, hence the
    // long limit of 30 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 1, 30000);
    QCOMPARE(changedUrls.count(), 1);
    QCOMPARE(changedUrls.first().first().value<VUrl>(), m_url);
    // Pages 1 and 2 were marked before and are unchanged, so page 6 alone is reported.
    QCOMPARE(m_observer.takeLog(), QStringList{"page 6 2"});
    QVERIFY(m_manager->isBookmarked(6));

    QVERIFY(addElsewhere(m_url, positioned(2, 0.5, 0.7).toString()));
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 2, 30000);
    // Page 2 was already marked. Going from one bookmark to two is reported as well, not just the
    // change between none and one.
    QCOMPARE(m_observer.takeLog(), QStringList{"page 2 2"});

    QVERIFY(addElsewhere(other, DocumentViewport(3).toString()));
    QTRY_COMPARE_WITH_TIMEOUT(saved.count(), 3, 30000);
    QCOMPARE(changedUrls.last().first().value<VUrl>(), other);
    // The signal names the other document, but the observer watches the open one and must not be
    // called.
    QVERIFY2(m_observer.log.isEmpty(), qPrintable(m_observer.log.join(QLatin1Char('|'))));
    QCOMPARE(m_manager->bookmarks(other).count(), 2);
}

// Moves through the bookmarks in the order of the document. Page 2 has one for the whole page and
// one at a position, and the one for the whole page comes first.
void BookmarkManagerTest::navigation()
{
    m_manager->addBookmark(2);
    QVERIFY(m_manager->addBookmark(m_url, positioned(2, 0.5, 0.5)));
    m_manager->addBookmark(6);
    QCOMPARE(m_manager->nextBookmark(DocumentViewport(0)).fullText(), QStringLiteral("#3"));
    // The bookmark at the starting viewport itself is passed over, so the step leads to the second
    // one on the same page.
    QCOMPARE(m_manager->nextBookmark(DocumentViewport(2)).fullText(), QStringLiteral("#3-1"));
    QCOMPARE(m_manager->nextBookmark(positioned(2, 0.5, 0.5)).fullText(), QStringLiteral("#7"));
    // There is no wrapping around: past the last bookmark, and before the first, the result is
    // null.
    QVERIFY(m_manager->nextBookmark(DocumentViewport(6)).isNull());
    QCOMPARE(m_manager->previousBookmark(DocumentViewport(6)).fullText(), QStringLiteral("#3-1"));
    QVERIFY(m_manager->previousBookmark(DocumentViewport(0)).isNull());
}

void BookmarkManagerTest::actions()
{
    QVERIFY(m_manager->addBookmark(m_url, positioned(4, 0.2, 0.2), QStringLiteral("Chapter two")));
    m_manager->addBookmark(1);
    const QList<QAction *> actions = m_manager->actionsForUrl(m_url);
    QCOMPARE(actions.count(), 2);
    // The actions follow the page order, not the order of adding: page 1 was added second and
    // comes first. The text holds the page counted from one and the title.
    QCOMPARE(actions.at(0)->text(), QStringLiteral("2 - #2"));
    QCOMPARE(actions.at(1)->text(), QStringLiteral("5 - Chapter two"));
    QCOMPARE(actions.at(1)->property("pageNumber").toInt(), 5);
    QCOMPARE(actions.at(1)->property("htmlRef").toString(), positioned(4, 0.2, 0.2).toString());
    // Without a parent the actions belong to the caller, which is why they are deleted at the end.
    QVERIFY(!actions.at(1)->parent());

    QSignalSpy opened(m_manager, &BookmarkManager::openUrl);
    actions.at(1)->trigger();
    QCOMPARE(opened.count(), 1);
    const VUrl target = opened.first().first().value<VUrl>();
    QCOMPARE(target.htmlRef(), positioned(4, 0.2, 0.2).toString());
    // Without its fragment the URL is that of the document; the fragment carries the viewport to
    // go to.
    QCOMPARE(target.adjusted(QUrl::RemoveFragment), m_url);
    qDeleteAll(actions);
}

void BookmarkManagerTest::renameAndSave()
{
    m_manager->addBookmark(0);
    VBookmark bookmark = m_manager->bookmark(0);
    // Given a bookmark, the call renames that one. Given a URL, as in the next line, it renames
    // the document's folder, whose title titleForUrl() returns.
    m_manager->renameBookmark(&bookmark, QStringLiteral("Start"));
    m_manager->renameBookmark(m_url, QStringLiteral("The report"));
    QCOMPARE(m_manager->titleForUrl(m_url), QStringLiteral("The report"));
    // Read before save() is called: the new title of a bookmark is in the file right after the
    // renaming.
    const QByteArray withStart = storeBytes();
    QVERIFY2(withStart.contains("Start"), withStart.constData());
    QSignalSpy saved(m_manager, &BookmarkManager::saved);
    m_manager->save();
    QCOMPARE(saved.count(), 1);
    const QByteArray withReport = storeBytes();
    // The title of the folder is looked for in the file after save(), which also has to emit its
    // signal exactly once.
    QVERIFY2(withReport.contains("The report"), withReport.constData());
}

void BookmarkManagerTest::bookmarkedPages_data()
{
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<QString>("range");
    // Pages 0, 1 and 2 form a run and become 1-3; page 5 stands alone and becomes 6.
    QTest::newRow("runs") << QList<int>{0, 1, 2, 5} << "1-3,6";
    QTest::newRow("single pages") << QList<int>{1, 3} << "2,4";
    QTest::newRow("every page") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << "1-10";
    // A run of just two pages is also written with a dash, and it may end at the last page.
    QTest::newRow("last page") << QList<int>{8, 9} << "9-10";
    QTest::newRow("none") << QList<int>() << "";
}

void BookmarkManagerTest::bookmarkedPages()
{
    QFETCH(QList<int>, pages);
    QFETCH(QString, range);
    for (int page : qAsConst(pages))
        m_manager->addBookmark(page);
    // The list counts pages from one, so {1, 3} is expected back as {2, 4}.
    QList<int> expected;
    for (int page : qAsConst(pages))
        expected.append(page + 1);
    QCOMPARE(m_document->bookmarkedPageList(), expected);
    QCOMPARE(m_document->bookmarkedPageRange(), range);
}

int main(int argc, char **argv)
{
    FixtureHost::setUp();
    QApplication app(argc, argv);
    // Checked after setUp() and the creation of the application, so the child has the same
    // surroundings as the parent and reaches the same store. The URL and the fragment arrive in
    // the order in which changeFromOtherProcess() passes them.
    if (argc == 4 && qstrcmp(argv[1], "--add-in-other-process") == 0)
        return addInOtherProcess(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    BookmarkManagerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "bookmarkmanagertest.moc"
