/*
 * Drives a bookmark panel through Qt Test and compares its tree with the bookmarks kept for three
 * file addresses, a, b and c. Before each test the store is emptied and a new document object and
 * folder are made. The test then builds the panel itself: bookmarks added before that point
 * exercise the initial fill, later ones exercise the updates. Tests that follow the document
 * register the panel as its observer once it is built. Menus are answered by a scripted responder,
 * and user actions are imitated by emitting the tree's signals or changing row text. Viewports
 * count pages from 0 and rows from 1, so viewport 4 shows as [5].
 */
#include "bookmarklist.h"

#include "bookmarkmanager.h"
#include "document.h"
#include "fixturehost.h"
#include "pageitemdelegate.h"
#include "paneltestsupport.h"
#include "settings.h"

#include "vscripteddialogresponder.h"
#include "vtreewidgetsearchline.h"

#include <conduit/vbookmarkgroup.h>
#include <conduit/vbookmarkmanager.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

using Perusa::Document;
using Perusa::DocumentViewport;

namespace
{

using PanelTestSupport::store;

// DocumentViewport(page) alone names a page; this also fills in a place on it. filesAndOrder uses
// it to put several bookmarks on page index 2 that differ just by x and y.
DocumentViewport positioned(int page, double x, double y)
{
    DocumentViewport viewport(page);
    viewport.position.enabled = true;
    viewport.position.x = x;
    viewport.position.y = y;
    viewport.position.anchor = DocumentViewport::AnchorTopLeft;
    return viewport;
}

// Rows in tree order: a file row as its title, a bookmark row indented, with
// its page column when it has one.
QStringList rows(const QTreeWidget *tree)
{
    QStringList list;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = tree->topLevelItem(i);
        auto describe = [](const QTreeWidgetItem *row) {
            // A file row, or a bookmark whose address gives no usable page, has an invalid
            // QVariant here and so gets no bracketed suffix.
            const QVariant page = row->data(0, PageItemDelegate::PageRole);
            return row->text(0) + (page.isValid() ? QStringLiteral(" [%1]").arg(page.toString()) : QString());
        };
        list.append(describe(item));
        // Two levels are enough: files and their bookmarks. When the panel lists bookmarks at the
        // top level they come out without the leading space, so "#2 [2]" and " #2 [2]" tell the
        // two layouts apart.
        for (int c = 0; c < item->childCount(); ++c)
            list.append(QStringLiteral(" ") + describe(item->child(c)));
    }
    return list;
}

}

// Qt Test finds the private slots by name. initTestCase runs once, init and cleanup run around
// each test function and again for each row of its _data function, so no test sees the panel or
// document of another.
class BookmarkListTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void layout();
    void filesAndOrder();
    void tooltips_data();
    void tooltips();
    void firstAndLastBookmark();
    void currentDocumentOnly();
    void documentChange();
    void bookmarkMenu();
    void fileMenu_data();
    void fileMenu();
    void goToOtherFile();
    void renames();
    void badFragment();

private:
    // Both lookups go through m_list, so a test must have built the panel before it uses them or
    // the helpers below.
    QTreeWidget *tree() const { return m_list->findChild<QTreeWidget *>(); }
    // Relies on the action being the first one in the panel's tool bar; an action inserted before
    // it would be triggered instead.
    QAction *currentOnly() const { return m_list->findChild<QToolBar *>()->actions().first(); }
    QTreeWidgetItem *rowNamed(const QString &text) const;
    QStringList menuFor(QTreeWidgetItem *item, const QString &choice);
    bool openA();

    // Lives as long as the test object, unlike m_dir, because the icon theme installed once in
    // initTestCase is used by all the tests.
    QTemporaryDir m_icons;
    QTemporaryDir *m_dir = nullptr;
    QWidget *m_window = nullptr;
    Document *m_document = nullptr;
    BookmarkList *m_list = nullptr;
    // Addresses set anew in init, since they lie inside the folder made for that test.
    VUrl m_a, m_b, m_c;
};

void BookmarkListTest::initTestCase()
{
    // Comes first, so that the settings instance is set up with the test's own configuration name
    // before a document or panel is made.
    Perusa::Settings::instance(QStringLiteral("perusabookmarklisttestrc"));
    // The panel's icons, so that the marker shows.
    QVERIFY(m_icons.isValid());
    QVERIFY(PanelTestSupport::installIconTheme(m_icons.path(), {"bookmarks", "edit-rename", "list-remove"}, Qt::blue));
}

void BookmarkListTest::init()
{
    // The store is shared by all the tests in the process. Bookmarks left from an earlier test
    // would add rows and upset the exact comparisons.
    PanelTestSupport::clearStore();
    m_dir = new QTemporaryDir;
    m_window = new QWidget;
    m_document = new Document(m_window);
    m_a = VUrl::fromPath(FixtureHost::writeDocument(m_dir->path(), QStringLiteral("a.pfixture"), "pages 12 100 100\n"));
    m_b = VUrl::fromPath(FixtureHost::writeDocument(m_dir->path(), QStringLiteral("b.pfixture"), "pages 3 100 100\n"));
    // Just an address: no file is written for c. The tests bookmark it without opening it, which
    // shows that a file needs no presence on disk to get a row.
    m_c = VUrl::fromPath(m_dir->path() + QStringLiteral("/c.pfixture"));
}

void BookmarkListTest::cleanup()
{
    // The panel was built on the document and may be registered as its observer, so it goes first.
    // The window handed to the document's constructor outlives the document, and the folder goes
    // last because deleting it removes the fixture files from disk.
    delete m_list;
    // A test that fails before it builds a panel leaves the pointer as it is, and the next cleanup
    // would then delete the same panel twice.
    m_list = nullptr;
    delete m_document;
    delete m_window;
    delete m_dir;
}

// Returns true just for OpenSuccess, so callers wrap it in QVERIFY. It can be called with or
// without a document open, and documentChange also uses it to reopen a while a is already open.
bool BookmarkListTest::openA()
{
    // A document opens nothing over an open one (the pages of the first would
    // be left to nobody): as the viewer component does, close it first.
    m_document->closeDocument();
    return m_document->openDocument(m_a.toLocalFile(), m_a,
                                    FixtureHost::mimeType(QStringLiteral("application/x-perusa-fixture")))
           == Document::OpenSuccess;
}

// Looks through both levels for an exact match in the first column. The result is null when
// nothing matches and the first match when several rows share the text, so tests give the rows
// they look up distinct names.
QTreeWidgetItem *BookmarkListTest::rowNamed(const QString &text) const
{
    const QList<QTreeWidgetItem *> found = tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.value(0);
}

// Asks for the context menu at the middle of the row, picks the entry named by choice and returns
// the entries the menu offered, or an empty list when no menu came. The row must be laid out,
// since its position is taken from visualItemRect; that is why the menu tests show the panel
// first.
QStringList BookmarkListTest::menuFor(QTreeWidgetItem *item, const QString &choice)
{
    VScriptedDialogResponder responder;
    VDialogResponder::Answer answer;
    answer.value = choice;
    // The answer has to be queued before the signal is emitted. The signal runs its handlers
    // directly, so the menu has been answered by the time requests() is read.
    responder.expect(VDialogResponder::PopupMenu, answer);
    emit tree() -> customContextMenuRequested(tree()->visualItemRect(item).center());
    return responder.requests().isEmpty() ? QStringList() : responder.requests().first().buttons;
}

// Checks the panel as it is with no document open and no bookmarks: the parts it is made of, their
// settings, and an empty tree.
void BookmarkListTest::layout()
{
    m_list = new BookmarkList(m_document, nullptr);
    QVERIFY(m_list->findChild<VTreeWidgetSearchLine *>());
    QTreeWidget *t = tree();
    QCOMPARE(t->headerItem()->text(0), QStringLiteral("Bookmarks"));
    QCOMPARE(t->columnCount(), 1);
    QVERIFY(t->header()->isHidden());
    QVERIFY(qobject_cast<PageItemDelegate *>(t->itemDelegate()));
    // F2 is the usual platform edit key, so a double click, which activates a row, does not start
    // a rename as well.
    QCOMPARE(t->editTriggers(), QAbstractItemView::EditKeyPressed);
    QCOMPARE(t->contextMenuPolicy(), Qt::CustomContextMenu);
    auto *bar = m_list->findChild<QToolBar *>();
    QCOMPARE(bar->objectName(), QStringLiteral("BookmarkControlBar"));
    QCOMPARE(bar->iconSize(), QSize(16, 16));
    QCOMPARE(currentOnly()->text(), QStringLiteral("Current document only"));
    QVERIFY(currentOnly()->isCheckable());
    QVERIFY(!currentOnly()->isChecked());
    QCOMPARE(t->topLevelItemCount(), 0);
}

// Adds the bookmarks out of order and expects files and bookmarks sorted. On page index 2 the one
// without a position comes first, then by height and last by x: y 0.1 goes before y 0.2, and of
// the two at y 0.2 the one at x 0.1 goes before the one at x 0.9.
void BookmarkListTest::filesAndOrder()
{
    QVERIFY(openA());
    Perusa::BookmarkManager *manager = m_document->bookmarkManager();
    QVERIFY(manager->addBookmark(m_a, DocumentViewport(9), QStringLiteral("ten")));
    QVERIFY(manager->addBookmark(m_a, positioned(2, 0.9, 0.2), QStringLiteral("three right")));
    QVERIFY(manager->addBookmark(m_a, positioned(2, 0.5, 0.1), QStringLiteral("three high")));
    QVERIFY(manager->addBookmark(m_a, DocumentViewport(2), QStringLiteral("three")));
    QVERIFY(manager->addBookmark(m_a, positioned(2, 0.1, 0.2), QStringLiteral("three left")));
    // c is added before b, yet b's row is expected first, so the order of adding does not decide
    // the order of files.
    QVERIFY(manager->addBookmark(m_c, DocumentViewport(0), QStringLiteral("c one")));
    QVERIFY(manager->addBookmark(m_b, DocumentViewport(1), QStringLiteral("b two")));

    m_list = new BookmarkList(m_document, nullptr);
    m_document->addObserver(m_list);
    QCOMPARE(rows(tree()),
             (QStringList{m_a.toLocalFile(), " three [3]", " three high [3]", " three left [3]", " three right [3]",
                          " ten [10]", m_b.toLocalFile(), " b two [2]", m_c.toLocalFile(), " c one [1]"}));
    QTreeWidgetItem *fileA = tree()->topLevelItem(0);
    // The item type tells file rows from bookmark rows, and a file row carries its address under
    // the role checked next.
    QCOMPARE(fileA->type(), 1002);
    QCOMPARE(fileA->data(0, Qt::UserRole + 1).value<VUrl>(), m_a);
    QCOMPARE(fileA->child(0)->type(), 1001);
    QVERIFY(fileA->flags() & Qt::ItemIsEditable);
    // The open document's file row starts expanded and has the marker icon; the other files start
    // collapsed without one.
    QVERIFY(fileA->isExpanded());
    QVERIFY(!fileA->icon(0).isNull());
    QVERIFY(!tree()->topLevelItem(1)->isExpanded());
    QVERIFY(tree()->topLevelItem(1)->icon(0).isNull());
    QCOMPARE(fileA->child(0)->data(0, Qt::ToolTipRole).toString(), QStringLiteral("three"));
}

void BookmarkListTest::tooltips_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("tail");
    QTest::newRow("one") << 1 << "\n\nOne bookmark";
    QTest::newRow("five") << 5 << "\n\n5 bookmarks";
}

// A file row's tooltip is its path, a blank line and the number of bookmarks, with separate
// wording for exactly one. No document is opened, so the count has to come from the store alone.
void BookmarkListTest::tooltips()
{
    QFETCH(int, count);
    QFETCH(QString, tail);
    for (int i = 0; i < count; ++i)
        QVERIFY(m_document->bookmarkManager()->addBookmark(m_b, DocumentViewport(i)));
    m_list = new BookmarkList(m_document, nullptr);
    QCOMPARE(tree()->topLevelItem(0)->data(0, Qt::ToolTipRole).toString(), m_b.toLocalFile() + tail);
}

// Covers changes made while the panel exists: a file row has to appear with the file's first
// bookmark and vanish with its last.
void BookmarkListTest::firstAndLastBookmark()
{
    QVERIFY(openA());
    Perusa::BookmarkManager *manager = m_document->bookmarkManager();
    QVERIFY(manager->addBookmark(m_b, DocumentViewport(0), QStringLiteral("b")));
    m_list = new BookmarkList(m_document, nullptr);
    m_document->addObserver(m_list);
    QCOMPARE(tree()->topLevelItemCount(), 1);

    // The current document's first bookmark: a row at its place, marked.
    manager->addBookmark(DocumentViewport(4));
    QCOMPARE(tree()->topLevelItemCount(), 2);
    QTreeWidgetItem *fileA = tree()->topLevelItem(0);
    QCOMPARE(fileA->text(0), m_a.toLocalFile());
    QVERIFY(fileA->isExpanded());
    QVERIFY(!fileA->icon(0).isNull());
    QCOMPARE(fileA->child(0)->data(0, PageItemDelegate::PageRole).toString(), QStringLiteral("5"));

    // Another file's first bookmark.
    QVERIFY(manager->addBookmark(m_c, DocumentViewport(0), QStringLiteral("c")));
    QCOMPARE(tree()->topLevelItem(2)->text(0), m_c.toLocalFile());
    QVERIFY(!tree()->topLevelItem(2)->isExpanded());

    // The last one of a file takes its row along.
    manager->removeBookmark(DocumentViewport(4));
    QCOMPARE(rows(tree()), (QStringList{m_b.toLocalFile(), " b [1]", m_c.toLocalFile(), " c [1]"}));
}

// Follows the filter through both layouts the tree can have. The first bookmark after an empty
// rebuild arrives under a file row, while a rebuild that finds bookmarks puts them straight at the
// top level.
void BookmarkListTest::currentDocumentOnly()
{
    QVERIFY(openA());
    Perusa::BookmarkManager *manager = m_document->bookmarkManager();
    QVERIFY(manager->addBookmark(m_b, DocumentViewport(0), QStringLiteral("b")));
    m_list = new BookmarkList(m_document, nullptr);
    m_document->addObserver(m_list);
    // Switches the filter on. Just b has a bookmark and a is open, so nothing is left to show.
    currentOnly()->trigger();
    QCOMPARE(tree()->topLevelItemCount(), 0);

    // No bookmarks at the last rebuild: the first one comes in a file row.
    manager->addBookmark(DocumentViewport(1));
    QCOMPARE(rows(tree()), (QStringList{m_a.toLocalFile(), " #2 [2]"}));
    // Rebuilt: the bookmarks at the top.
    currentOnly()->trigger();
    currentOnly()->trigger();
    manager->addBookmark(DocumentViewport(3));
    QCOMPARE(rows(tree()), (QStringList{"#2 [2]", "#4 [4]"}));
    // Other files are left alone.
    QVERIFY(manager->addBookmark(m_c, DocumentViewport(0), QStringLiteral("c")));
    QCOMPARE(rows(tree()), (QStringList{"#2 [2]", "#4 [4]"}));
    manager->removeBookmark(DocumentViewport(1));
    manager->removeBookmark(DocumentViewport(3));
    QCOMPARE(tree()->topLevelItemCount(), 0);
}

// Opening another document has to move the marker and expand the new file's row, while keeping the
// existing items. Opening also clears the search text.
void BookmarkListTest::documentChange()
{
    Perusa::BookmarkManager *manager = m_document->bookmarkManager();
    QVERIFY(manager->addBookmark(m_a, DocumentViewport(0), QStringLiteral("a")));
    QVERIFY(manager->addBookmark(m_b, DocumentViewport(0), QStringLiteral("b")));
    m_list = new BookmarkList(m_document, nullptr);
    m_document->addObserver(m_list);
    auto *line = m_list->findChild<VTreeWidgetSearchLine *>();
    line->setText(QStringLiteral("something"));
    QVERIFY(openA());
    QVERIFY(line->text().isEmpty());
    // Kept as pointers so that the later comparison can tell items that were kept from new ones
    // with the same text.
    QTreeWidgetItem *fileA = tree()->topLevelItem(0);
    QTreeWidgetItem *fileB = tree()->topLevelItem(1);
    QVERIFY(!fileA->icon(0).isNull());
    QVERIFY(fileA->isExpanded());

    m_document->closeDocument();
    QVERIFY(m_document->openDocument(m_b.toLocalFile(), m_b,
                                     FixtureHost::mimeType(QStringLiteral("application/x-perusa-fixture")))
            == Document::OpenSuccess);
    // The same rows; only the marker moved.
    QCOMPARE(tree()->topLevelItem(0), fileA);
    QCOMPARE(tree()->topLevelItem(1), fileB);
    QVERIFY(fileA->icon(0).isNull());
    QVERIFY(!fileB->icon(0).isNull());
    QVERIFY(fileB->isExpanded());

    // The filter now follows b, the open document, and lists its bookmark without a file row.
    currentOnly()->trigger();
    QCOMPARE(rows(tree()), QStringList{"b [1]"});

    // The panel's own changes to its rows are never written to the store.
    QSignalSpy written(store(), &VBookmarkManager::changed);
    currentOnly()->trigger();
    m_document->closeDocument();
    QVERIFY(openA());
    currentOnly()->trigger();
    QVERIFY(openA());
    QCOMPARE(written.count(), 0);
}

// Runs the three entries of a bookmark's menu in turn. "#5" stands for viewport 4, so going there
// must leave the document at page index 4.
void BookmarkListTest::bookmarkMenu()
{
    QVERIFY(openA());
    Perusa::BookmarkManager *manager = m_document->bookmarkManager();
    manager->addBookmark(DocumentViewport(4));
    manager->addBookmark(DocumentViewport(6));
    m_list = new BookmarkList(m_document, nullptr);
    m_document->addObserver(m_list);
    m_list->resize(300, 400);
    m_list->show();
    // Without a visible, sized tree the rows have no useful position for menuFor and no editor
    // could open in place.
    QVERIFY(QTest::qWaitForWindowExposed(m_list));

    const QStringList entries = menuFor(rowNamed(QStringLiteral("#5")), QStringLiteral("Go to This Bookmark"));
    QCOMPARE(entries, (QStringList{"Go to This Bookmark", "Rename Bookmark", "Remove Bookmark"}));
    QCOMPARE(m_document->currentPage(), 4);

    menuFor(rowNamed(QStringLiteral("#7")), QStringLiteral("Remove Bookmark"));
    QVERIFY(!manager->isBookmarked(6));
    QCOMPARE(rows(tree()), (QStringList{m_a.toLocalFile(), " #5 [5]"}));

    menuFor(rowNamed(QStringLiteral("#5")), QStringLiteral("Rename Bookmark"));
    // In-place editing of the row has begun.
    auto *editor = tree()->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("#5"));
}

void BookmarkListTest::fileMenu_data()
{
    QTest::addColumn<bool>("current");
    QTest::newRow("the current document") << true;
    QTest::newRow("another document") << false;
}

// Runs once with the bookmarks on the open document and once with them on b. "Open Document" is
// offered just in the second case. Either way a single file has bookmarks, so its row is at index
// 0.
void BookmarkListTest::fileMenu()
{
    QFETCH(bool, current);
    QVERIFY(openA());
    Perusa::BookmarkManager *manager = m_document->bookmarkManager();
    QVERIFY(manager->addBookmark(current ? m_a : m_b, DocumentViewport(1), QStringLiteral("one")));
    QVERIFY(manager->addBookmark(current ? m_a : m_b, DocumentViewport(2), QStringLiteral("two")));
    m_list = new BookmarkList(m_document, nullptr);
    m_document->addObserver(m_list);
    m_list->resize(300, 400);
    m_list->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_list));
    QTreeWidgetItem *file = tree()->topLevelItem(0);

    // Nothing in this test acts on openUrl, so a stays open after the request and b still counts
    // as another document for the second menu.
    QSignalSpy openUrl(m_document, &Document::openUrl);
    const QStringList entries = menuFor(file, current ? QString() : QStringLiteral("Open Document"));
    if (current) {
        QCOMPARE(entries, (QStringList{"Rename Bookmark", "Remove Bookmarks"}));
    } else {
        QCOMPARE(entries, (QStringList{"Open Document", "Rename Bookmark", "Remove Bookmarks"}));
        QCOMPARE(openUrl.count(), 1);
        QCOMPARE(openUrl.first().at(0).value<VUrl>().toLocalFile(), m_b.toLocalFile());
    }

    menuFor(tree()->topLevelItem(0), QStringLiteral("Remove Bookmarks"));
    // Removing from the file row takes both bookmarks out of the store, and the row goes with
    // them.
    QVERIFY(manager->bookmarks(current ? m_a : m_b).isEmpty());
    QCOMPARE(tree()->topLevelItemCount(), 0);
}

// Activating a bookmark of a file that is not open must ask the host for that file once and end on
// the bookmarked page, index 2.
void BookmarkListTest::goToOtherFile()
{
    QVERIFY(openA());
    QVERIFY(m_document->bookmarkManager()->addBookmark(m_b, DocumentViewport(2), QStringLiteral("b three")));
    m_list = new BookmarkList(m_document, nullptr);
    m_document->addObserver(m_list);
    // The host opens the other document at once, as the component does.
    QList<VUrl> asked;
    // Runs inside the itemActivated emission, so the document is already exchanged when the
    // panel's handler gets control back. The old document is closed first, for the reason given in
    // openA.
    connect(m_document, &Document::openUrl, this, [this, &asked](const VUrl &url) {
        asked.append(url);
        m_document->closeDocument();
        m_document->openDocument(url.toLocalFile(), url,
                                 FixtureHost::mimeType(QStringLiteral("application/x-perusa-fixture")));
    });
    emit tree() -> itemActivated(rowNamed(QStringLiteral("b three")), 0);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.first().toLocalFile(), m_b.toLocalFile());
    QCOMPARE(m_document->currentDocument(), m_b);
    QCOMPARE(m_document->currentPage(), 2);
    // Activating a file row does nothing.
    emit tree() -> itemActivated(tree()->topLevelItem(0), 0);
    QCOMPARE(asked.count(), 1);
}

// Setting the text of a row has the same effect on the tree as finishing an in-place edit: the
// item reports a change, and the panel is expected to pass it on to the store. A bookmark row
// changes the bookmark's name, a file row the title kept for its address.
void BookmarkListTest::renames()
{
    QVERIFY(openA());
    Perusa::BookmarkManager *manager = m_document->bookmarkManager();
    manager->addBookmark(DocumentViewport(4));
    m_list = new BookmarkList(m_document, nullptr);
    m_document->addObserver(m_list);

    rowNamed(QStringLiteral("#5"))->setText(0, QStringLiteral("Chapter five"));
    QCOMPARE(manager->bookmark(DocumentViewport(4)).fullText(), QStringLiteral("Chapter five"));

    tree()->topLevelItem(0)->setText(0, QStringLiteral("My document"));
    QCOMPARE(manager->titleForUrl(m_a), QStringLiteral("My document"));
    // The row now shows the title in place of the path, so a lookup by path would no longer find
    // it.
    QCOMPARE(rows(tree()), (QStringList{"My document", " Chapter five [5]"}));
}

// Entries whose address gives no usable page must still be listed, but they offer no page, no
// jump, no menu and no rename that reaches the store.
void BookmarkListTest::badFragment()
{
    QVERIFY(openA());
    Perusa::BookmarkManager *manager = m_document->bookmarkManager();
    QVERIFY(manager->addBookmark(m_b, DocumentViewport(0), QStringLiteral("good")));
    // Entries written by hand: no viewport, a negative page.
    VBookmarkGroup root = store()->root();
    // The store was emptied in init, so the one folder found here is the one made for b. The new
    // entries go into that folder and not into the root, which leaves this walk over the root
    // undisturbed.
    for (VBookmark entry = root.first(); !entry.isNull(); entry = root.next(entry)) {
        if (!entry.isGroup())
            continue;
        VBookmarkGroup folder = entry.toGroup();
        VUrl none = m_b;
        folder.addBookmark(QStringLiteral("no place"), none, QString());
        VUrl negative = m_b;
        negative.setHTMLRef(QStringLiteral("-2"));
        folder.addBookmark(QStringLiteral("negative"), negative, QString());
    }
    // A folder whose address is no URL.
    root.createNewFolder(QString());
    // The entries were added directly to the store and not through the manager, so the change has
    // to be announced by hand.
    store()->emitChanged();

    m_list = new BookmarkList(m_document, nullptr);
    m_document->addObserver(m_list);
    m_list->resize(300, 400);
    m_list->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_list));
    // b is not the open document, so its row starts collapsed, and children of a collapsed row
    // have no position to ask a menu for.
    tree()->expandAll();
    for (const QString &name : {QStringLiteral("no place"), QStringLiteral("negative")}) {
        QTreeWidgetItem *item = rowNamed(name);
        QVERIFY2(item, qPrintable(name));
        QVERIFY(!item->data(0, PageItemDelegate::PageRole).isValid());
        QSignalSpy openUrl(m_document, &Document::openUrl);
        emit tree() -> itemActivated(item, 0);
        QCOMPARE(openUrl.count(), 0);
        // No menu: an unexpected one would stop the test.
        {
            VScriptedDialogResponder responder;
            emit tree() -> customContextMenuRequested(tree()->visualItemRect(item).center());
            QVERIFY(responder.requests().isEmpty());
        }
        // The row itself accepts the new text; what must not happen is that the name reaches a
        // bookmark in the store.
        item->setText(0, QStringLiteral("renamed"));
        QCOMPARE(rowNamed(QStringLiteral("renamed")), item);
        // Makes sure that the loop below has something to look at, since it would pass on an empty
        // list.
        QVERIFY(!manager->bookmarks(m_b).isEmpty());
        bool written = false;
        for (const VBookmark &bookmark : manager->bookmarks(m_b))
            written = written || bookmark.fullText() == QStringLiteral("renamed");
        QVERIFY(!written);
        // Puts the name back before the next round. Otherwise two rows would be called "renamed"
        // and rowNamed could return the wrong one.
        item->setText(0, name);
    }
}

// The test object is declared after the application and so is destroyed before it. qExec returns
// the number of failed tests, which makes the exit code non-zero on failure.
int main(int argc, char **argv)
{
    FixtureHost::setUp();
    QApplication app(argc, argv);
    BookmarkListTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "bookmarklisttest.moc"
