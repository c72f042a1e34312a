// The bookmark store: entries and addresses, the file written whole before a
// change is announced, damaged and unwritable files, and one store per file.

#include <conduit/vbookmarkaction.h>
#include <conduit/vbookmarkgroup.h>
#include <conduit/vbookmarkmanager.h>
#include <conduit/vbookmarkowner.h>
#include <hostilexml.h>

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// A file that can't be opened gives an empty array, just like an empty file, so comparing with
// expected content fails in both cases.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only if every byte was accepted. The file is closed when the function returns, so a store
// opened next reads the full content.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Notes the URL it is asked to open and opens nothing, so action() can check what a trigger passes
// on.
class RecordingOwner : public VBookmarkOwner
{
public:
    void openBookmark(const VBookmark &bookmark, Qt::MouseButtons, Qt::KeyboardModifiers) override
    {
        opened.append(bookmark.url().toString());
    }
    QStringList opened;
};

}

class BookmarkStoreTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void entriesAndAddresses();
    void writtenBeforeAnnounced();
    void oneStorePerFile();
    void readsBack();
    void damagedFileKeptAside();
    void hostileFileKeptAside_data();
    void hostileFileKeptAside();
    void unwritableKeepsOldFile();
    void action();

private:
    // Shared by all tests. A file has one store for as long as the program runs, so each test
    // needs a file name of its own or it would start with another test's entries.
    QTemporaryDir m_dir;
};

void BookmarkStoreTest::entriesAndAddresses()
{
    VBookmarkManager *store = VBookmarkManager::managerForFile(m_dir.filePath(QStringLiteral("entries.xml")),
                                                               QStringLiteral("test"));
    VBookmarkGroup root = store->root();
    QVERIFY(root.isGroup());
    QCOMPARE(root.address(), QString());
    // No file exists yet: the store starts with an empty root and no error.
    QVERIFY(root.first().isNull());

    // An address is the path of zero-based positions from the root. First is "/0", Second is "/1",
    // and B, the second child of Second, is "/1/1".
    VBookmarkGroup first = root.createNewFolder(QStringLiteral("First"));
    VBookmarkGroup second = root.createNewFolder(QStringLiteral("Second"));
    second.setUrl(VUrl(QStringLiteral("file:///docs/b.pdf")));
    const VBookmark a = second.addBookmark(QStringLiteral("A"), VUrl(QStringLiteral("file:///docs/b.pdf#1")),
                                           QString());
    // The ampersand is special in XML; fullText() must return it as typed.
    const VBookmark b = second.addBookmark(QStringLiteral("B & C"), VUrl(QStringLiteral("file:///docs/b.pdf#2")),
                                           QStringLiteral("icon"));
    QCOMPARE(first.address(), QStringLiteral("/0"));
    QCOMPARE(b.address(), QStringLiteral("/1/1"));
    QCOMPARE(store->findByAddress(QStringLiteral("/1/1")), b);
    // Second has only two children, so index 5 finds nothing, and "x" is no index at all. Both
    // give a null bookmark, not a neighbour or a crash.
    QVERIFY(store->findByAddress(QStringLiteral("/1/5")).isNull());
    QVERIFY(store->findByAddress(QStringLiteral("/x")).isNull());
    // The empty address is the root's own, so it must find the root and not count as invalid.
    QCOMPARE(store->findByAddress(QString()), VBookmark(root));
    QCOMPARE(b.parentGroup(), VBookmark(second));
    QVERIFY(root.parentGroup().isNull());
    QCOMPARE(second.next(a), b);
    // The walk ends with a null bookmark after the last child, and also when the given entry
    // belongs to another folder.
    QVERIFY(second.next(b).isNull());
    QVERIFY(first.next(a).isNull());
    QCOMPARE(b.fullText(), QStringLiteral("B & C"));
    QCOMPARE(b.icon(), QStringLiteral("icon"));
    QCOMPARE(b.url().htmlRef(), QStringLiteral("2"));
    // A plain bookmark doesn't convert into a group; the result is null.
    QVERIFY(a.toGroup().isNull());
    QCOMPARE(second.fullText(), QStringLiteral("Second"));

    // A folder deletes only its own children, so asking First to delete an entry of Second must
    // change nothing.
    first.deleteBookmark(a);
    QCOMPARE(second.first(), a);
    second.deleteBookmark(a);
    QCOMPARE(second.first(), b);
    // An address is a position, not an identity: with A gone, B moves from "/1/1" to "/1/0", while
    // the handle b still refers to the same entry.
    QCOMPARE(b.address(), QStringLiteral("/1/0"));
}

void BookmarkStoreTest::writtenBeforeAnnounced()
{
    const QString path = m_dir.filePath(QStringLiteral("announce.xml"));
    VBookmarkManager *store = VBookmarkManager::managerForFile(path, QStringLiteral("test"));
    VBookmarkGroup folder = store->root().createNewFolder(QStringLiteral("Docs"));
    folder.addBookmark(QStringLiteral("kept"), VUrl(QStringLiteral("file:///a#3")), QString());
    QStringList seen;
    // The slot reads the file while the signal is being delivered, so each string holds the
    // address, a space and what was on disk at that very moment. A store that wrote after the
    // signal would fail the check for "kept".
    connect(store, &VBookmarkManager::changed, this,
            [&](const QString &address, const QString &) { seen.append(address + QLatin1Char(' ') + readFile(path)); });
    QVERIFY(store->emitChanged(folder));
    QCOMPARE(seen.size(), 1);
    // Docs is the first child of the root, so the text starts with its address "/0" and the space.
    QVERIFY2(seen.first().startsWith(QLatin1String("/0 ")), qPrintable(seen.first()));
    QVERIFY2(seen.first().contains(QLatin1String("kept")), "the file holds the change when it is announced");
    // Without a group the change is announced for the root, whose address is empty; the text
    // therefore starts with the space.
    QVERIFY(store->emitChanged());
    QVERIFY2(seen.last().startsWith(QLatin1Char(' ')), qPrintable(seen.last()));
}

void BookmarkStoreTest::oneStorePerFile()
{
    const QString path = m_dir.filePath(QStringLiteral("shared.xml"));
    // Two spellings of one path must give the same object. With two stores on one file, each would
    // overwrite the entries of the other.
    QCOMPARE(VBookmarkManager::managerForFile(path, QStringLiteral("a")),
             VBookmarkManager::managerForFile(m_dir.path() + QStringLiteral("/./shared.xml"), QStringLiteral("a")));
    QVERIFY(VBookmarkManager::managerForFile(path, QStringLiteral("a"))
            != VBookmarkManager::managerForFile(m_dir.filePath(QStringLiteral("other.xml")), QStringLiteral("a")));
}

void BookmarkStoreTest::readsBack()
{
    const QString path = m_dir.filePath(QStringLiteral("readback.xml"));
    // Written by hand and not by the store, so the test fixes the file format itself and not just
    // that the store can read its own output.
    QVERIFY(writeFile(path, "<!DOCTYPE vexa-bookmarks><bookmarks version=\"1\"><folder href=\"file:///r.pdf\">"
                            "<title>R</title><separator/><bookmark href=\"file:///r.pdf#4\"><title>Four</title>"
                            "</bookmark></folder></bookmarks>"));
    VBookmarkManager *store = VBookmarkManager::managerForFile(path, QStringLiteral("test"));
    const VBookmarkGroup folder = store->root().first().toGroup();
    QCOMPARE(folder.fullText(), QStringLiteral("R"));
    // The title isn't counted as a child: the separator comes first, and next() steps from it to
    // the bookmark.
    QVERIFY(folder.first().isSeparator());
    QCOMPARE(folder.next(folder.first()).fullText(), QStringLiteral("Four"));
}

void BookmarkStoreTest::damagedFileKeptAside()
{
    const QString path = m_dir.filePath(QStringLiteral("damaged.xml"));
    // Ends in the middle of the title with three elements open, so it can't be parsed as XML.
    const QByteArray damaged = "<bookmarks><folder><title>half";
    QVERIFY(writeFile(path, damaged));
    VBookmarkManager *store = VBookmarkManager::managerForFile(path, QStringLiteral("test"));
    // Damage isn't fatal: the store is empty but usable.
    QVERIFY(store->root().first().isNull());
    VBookmarkGroup folder = store->root().createNewFolder(QStringLiteral("New"));
    QVERIFY(store->emitChanged(folder));
    // The write replaced the file, so the old bytes must have been copied first, unchanged, for
    // the user to recover them.
    QCOMPARE(readFile(path + QStringLiteral(".unreadable")), damaged);
    QVERIFY2(readFile(path).contains("New"), readFile(path).constData());
    // Later writes leave the copy alone.
    folder.setFullText(QStringLiteral("Newer"));
    QVERIFY(store->emitChanged(folder));
    QCOMPARE(readFile(path + QStringLiteral(".unreadable")), damaged);
}

void BookmarkStoreTest::hostileFileKeptAside_data()
{
    // The rows come from a shared helper; each one brings an "xml" column, which the test fetches.
    HostileXml::addRows("bookmarks");
}

// A hostile file counts as damaged: read as an empty store, kept aside
// before the first write.
void BookmarkStoreTest::hostileFileKeptAside()
{
    QFETCH(QByteArray, xml);
    // Named after the row, since a second row using the same path would get the first row's store
    // and never read its own file.
    const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".xml"));
    QVERIFY(writeFile(path, xml));
    VBookmarkManager *store = VBookmarkManager::managerForFile(path, QStringLiteral("test"));
    QVERIFY(store->root().first().isNull());
    VBookmarkGroup folder = store->root().createNewFolder(QStringLiteral("New"));
    QVERIFY(store->emitChanged(folder));
    QCOMPARE(readFile(path + QStringLiteral(".unreadable")), xml);
    QVERIFY2(readFile(path).contains("New"), readFile(path).constData());
}

void BookmarkStoreTest::unwritableKeepsOldFile()
{
    // A folder in the file's place cannot be replaced.
    const QString path = m_dir.filePath(QStringLiteral("blocked.xml"));
    // Creates a folder at the very path where the store wants its file, which blocks the write
    // whatever rights the user has.
    QVERIFY(QDir().mkpath(path));
    VBookmarkManager *store = VBookmarkManager::managerForFile(path, QStringLiteral("test"));
    store->root().createNewFolder(QStringLiteral("Lost"));
    QSignalSpy changed(store, &VBookmarkManager::changed);
    // The caller learns of the failed write through the return value, and the folder in the way
    // must still be there.
    QVERIFY(!store->emitChanged());
    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(changed.count(), 1);
}

void BookmarkStoreTest::action()
{
    VBookmarkManager *store = VBookmarkManager::managerForFile(m_dir.filePath(QStringLiteral("action.xml")),
                                                               QStringLiteral("test"));
    VBookmarkGroup folder = store->root().createNewFolder(QStringLiteral("F"));
    const VBookmark bookmark = folder.addBookmark(QStringLiteral("Tom & Jerry"),
                                                  VUrl(QStringLiteral("file:///t.pdf#2")), QString());
    RecordingOwner owner;
    VBookmarkAction action(bookmark, &owner, nullptr);
    // A single ampersand in an action's text marks the shortcut letter, so a literal one has to be
    // doubled to be shown.
    QCOMPARE(action.text(), QStringLiteral("Tom && Jerry"));
    QCOMPARE(action.bookmark(), bookmark);
    action.trigger();
    // The whole URL reaches the owner, with the fragment that names the place in the document.
    QCOMPARE(owner.opened, QStringList{"file:///t.pdf#2"});
    // RecordingOwner doesn't override these two, so the defaults of the base class are what is
    // tested.
    QVERIFY(owner.enableOption(VBookmarkOwner::ShowAddBookmark));
    QVERIFY(!owner.supportsTabs());
}

int main(int argc, char **argv)
{
    // Created before the test object and therefore destroyed after it, so the application exists
    // for as long as the tests use actions.
    QApplication app(argc, argv);
    BookmarkStoreTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "bookmarkstoretest.moc"
