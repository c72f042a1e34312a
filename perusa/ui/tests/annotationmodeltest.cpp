/*
 * Drives a real document and checks that an annotation tree model, and three proxies stacked over
 * it, follow along in their rows, roles and signals. Each test starts with a freshly opened
 * document and a model on it. Annotations are then added, removed or edited, mostly through the
 * document's own calls, and the model has to pick the changes up from the document's
 * notifications. Proxy tests call buildChain, which hangs filter, page grouping and author
 * grouping over the model in that order. Teardown runs the other way, from the testers and the
 * topmost proxy down to the document.
 */
#include "annotationmodel.h"

#include "annotations.h"
#include "authorgroupproxymodel.h"
#include "coretestaccess.h"
#include "document.h"
#include "fixturehost.h"
#include "page.h"
#include "pagefilterproxymodel.h"
#include "pagegroupproxymodel.h"
#include "testicontheme.h"
#include "treeshape.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QIcon>
#include <QItemSelection>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Perusa;

// The annotation model and the three proxies over it, as the reviews panel
// chains them, each watched by the model tester.
class AnnotationModelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void rolesAndHeader();
    void setupFillsPages();
    void widgetsLeftOut();
    void firstAnnotationInsertsPageRow();
    void lastAnnotationRemovesPageRow();
    void colourChangeReportsBranch();
    void replacedAnnotation();
    void documentDestroyedFirst();

    void treeShapes_data();
    void treeShapes();
    void authorsInOrderOfAppearance();
    void authorRows();
    void emptyAuthor_data();
    void emptyAuthor();
    void currentPageOnly();
    void dataChangesPassThrough();
    void authorEditRegroups();
    void mapSelectionDropsAuthors();
    void closingEmptiesChain();

private:
    TextAnnotation *add(int page, const QString &author, const QString &text = QString());
    // The chain over the model: filter -> page grouping -> author grouping.
    void buildChain(bool byPage, bool byAuthor);
    // The tree of the author grouping as text: "Page 2[Ada[note]]".
    QString shape() const;
    // Needed where a test edits a Page directly. Changes made through the document's own calls
    // reach the model without it.
    void notifyPage(int page) { CoreTestAccess::notifyAnnotationChanges(m_document, page); }

    // Held by value, so the icon theme lasts for the whole run, while m_dir is made anew for each
    // test.
    QTemporaryDir m_themeDir;
    QTemporaryDir *m_dir = nullptr;
    Document *m_document = nullptr;
    AnnotationModel *m_model = nullptr;
    // Held by pointer so that a test can drop the tester before it takes the model or the document
    // apart.
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    PageFilterProxyModel *m_filter = nullptr;
    PageGroupProxyModel *m_group = nullptr;
    AuthorGroupProxyModel *m_author = nullptr;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_proxyTesters;
};

// Later tests compare icon names, so the theme with these four icons has to be in place before a
// model is asked for a decoration.
void AnnotationModelTest::initTestCase()
{
    QVERIFY(TestIconTheme::install(m_themeDir.path(), {"text-plain", "perusa", "user-identity", "user-away"}, 0));
}

// Leaves the proxies null. Tests that need them call buildChain themselves, mostly after adding
// their annotations.
void AnnotationModelTest::init()
{
    m_dir = new QTemporaryDir;
    m_document = new Document(nullptr);
    QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), "pages 6 200 100\n"));
    // The one-time note on where annotations are kept is not what these tests look at.
    CoreTestAccess::showLimitedAnnotSupportWarning(m_document) = false;
    // The document is open but has no annotations yet, so the model starts without rows and the
    // first add of a test creates row 0.
    m_model = new AnnotationModel(m_document);
    // In QtTest mode a broken model rule counts as a failure of the running test. The tester
    // checks on the model's own signals, so plain adds and removals are checked too.
    m_tester.reset(new QAbstractItemModelTester(m_model, QAbstractItemModelTester::FailureReportingMode::QtTest));
}

// Testers go before the models they watch, and proxies from the top of the chain down, so that no
// proxy loses its source while it is still in use. The proxy, model and document pointers go back
// to null because deleting null does nothing: tests without a chain, or ones that deleted the
// document themselves, can share this path.
void AnnotationModelTest::cleanup()
{
    m_proxyTesters.clear();
    delete m_author;
    delete m_group;
    delete m_filter;
    m_author = nullptr;
    m_group = nullptr;
    m_filter = nullptr;
    m_tester.reset();
    delete m_model;
    m_model = nullptr;
    delete m_document;
    m_document = nullptr;
    delete m_dir;
}

// Goes through the document, so the model hears of the new note without notifyPage. Pages count
// from zero here, while the page rows show the number plus one: page 2 reads "Page 3". The
// rectangle is the same for all notes, as position plays no part in these tests.
TextAnnotation *AnnotationModelTest::add(int page, const QString &author, const QString &text)
{
    auto *note = new TextAnnotation;
    note->setAuthor(author);
    note->setContents(text);
    note->setBoundingRectangle(NormalizedRect(0.1, 0.1, 0.2, 0.2));
    m_document->addPageAnnotation(page, note);
    return note;
}

// Call it once per init, since it overwrites the three pointers without freeing what they held.
// The sources are connected before the groupings are switched, so the switch has to rearrange rows
// that are already there. The testers come last and watch only what happens after the chain has
// settled.
void AnnotationModelTest::buildChain(bool byPage, bool byAuthor)
{
    m_filter = new PageFilterProxyModel;
    m_group = new PageGroupProxyModel;
    m_author = new AuthorGroupProxyModel;
    m_filter->setSourceModel(m_model);
    m_group->setSourceModel(m_filter);
    m_author->setSourceModel(m_group);
    m_group->groupByPage(byPage);
    m_author->groupByAuthor(byAuthor);
    // The three proxies are of different classes, and a braced list in a range-for needs one
    // common element type, hence the casts.
    for (QAbstractItemModel *model :
         {static_cast<QAbstractItemModel *>(m_filter), static_cast<QAbstractItemModel *>(m_group),
          static_cast<QAbstractItemModel *>(m_author)}) {
        m_proxyTesters.emplace_back(
            new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest));
    }
}

// Needs buildChain first, as m_author is null until then. Children stand in brackets after their
// parent's text, and siblings are separated by commas.
QString AnnotationModelTest::shape() const
{
    return treeShape(m_author);
}

void AnnotationModelTest::rolesAndHeader()
{
    // The roles are pinned as numbers, so a role put in before them in the enum shows up here.
    QCOMPARE(int(AnnotationModel::AuthorRole), 1032);
    QCOMPARE(int(AnnotationModel::PageRole), 1033);
    QCOMPARE(m_model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Annotations"));
    QVERIFY(!m_model->headerData(0, Qt::Vertical).isValid());

    TextAnnotation *note = add(2, QStringLiteral("Ada"), QStringLiteral("text"));
    const QModelIndex page = m_model->index(0, 0);
    const QModelIndex row = m_model->index(0, 0, page);
    // The text is for people and counts from one, while PageRole gives the document's index: the
    // note added on page 2 gives "Page 3" and 2.
    QCOMPARE(page.data().toString(), QStringLiteral("Page 3"));
    QCOMPARE(page.data(AnnotationModel::PageRole).toInt(), 2);
    // A page row has no author, no tooltip and no annotation behind it. Code that walks the tree
    // has to expect an invalid variant or a null pointer for such rows.
    QVERIFY(!page.data(AnnotationModel::AuthorRole).isValid());
    QVERIFY(!page.data(Qt::ToolTipRole).isValid());
    QVERIFY(!m_model->annotationForIndex(page));
    QVERIFY(!m_model->isAnnotation(page));
    QCOMPARE(page.data(Qt::DecorationRole).value<QIcon>().name(), QStringLiteral("text-plain"));

    QCOMPARE(m_model->annotationForIndex(row), note);
    QVERIFY(m_model->isAnnotation(row));
    QCOMPARE(row.data().toString(), QStringLiteral("Pop-up Note"));
    QCOMPARE(row.data(AnnotationModel::AuthorRole).toString(), QStringLiteral("Ada"));
    // The annotation row answers PageRole as well, so the page can be read without going to the
    // parent.
    QCOMPARE(row.data(AnnotationModel::PageRole).toInt(), 2);
    QCOMPARE(row.data(Qt::DecorationRole).value<QIcon>().name(), QStringLiteral("perusa"));
    QVERIFY2(row.data(Qt::ToolTipRole).toString().contains(QLatin1String("Ada")),
             qPrintable(row.data(Qt::ToolTipRole).toString()));
    // The invalid root index gives null just as a page row does.
    QVERIFY(!m_model->annotationForIndex(QModelIndex()));
}

void AnnotationModelTest::setupFillsPages()
{
    // Page 4 is filled before page 1 on purpose: the rows must come out in page order, "Page 2"
    // and then "Page 5", and not in the order of adding.
    add(4, QStringLiteral("A"));
    add(1, QStringLiteral("B"));
    add(1, QStringLiteral("C"));

    // A second model on a document that already has pages fills itself.
    AnnotationModel model(m_document);
    // Declared after the model, so it is destroyed before it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Page 2"));
    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("Page 5"));
    QCOMPARE(model.rowCount(model.index(0, 0)), 2);
    // Within a page the order of adding counts: B is row 0 and C is row 1.
    QCOMPARE(model.index(1, 0, model.index(0, 0)).data(AnnotationModel::AuthorRole).toString(), QStringLiteral("C"));

    // Closing the document empties it.
    m_document->closeDocument();
    QCOMPARE(model.rowCount(), 0);
}

void AnnotationModelTest::widgetsLeftOut()
{
    // Opens a second document in the same Document object, so the model from init has to follow
    // the switch. Its form field must give neither an annotation row nor a page row.
    QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), "pages 2 200 100\nfield 0 text name = x\n"));
    QCOMPARE(m_model->rowCount(), 0);
    // The annotations are locals that go into no page. The filter works on the pointers alone and
    // must return the note's very pointer.
    QLinkedList<Annotation *> list;
    WidgetAnnotation widget;
    TextAnnotation note;
    list << &widget << &note;
    QCOMPARE(filterOutWidgetAnnotations(list), QLinkedList<Annotation *>{&note});
}

void AnnotationModelTest::firstAnnotationInsertsPageRow()
{
    add(0, QStringLiteral("A"));
    add(4, QStringLiteral("B"));
    // Set up after the first two adds, so that it records just the signals of the third.
    QSignalSpy inserted(m_model, &QAbstractItemModel::rowsInserted);
    add(2, QStringLiteral("C"));
    // One add gives two signals, first the page row under the root and then the note under that
    // row. The page row lands at 1 because page 2 falls between pages 0 and 4. The signal's
    // arguments are parent, first and last, so at(0).at(1) is the first row of the first
    // insertion.
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(inserted.at(0).at(0).value<QModelIndex>(), QModelIndex());
    QCOMPARE(inserted.at(0).at(1).toInt(), 1);
    QCOMPARE(inserted.at(1).at(0).value<QModelIndex>(), m_model->index(1, 0));
    QCOMPARE(inserted.at(1).at(1).toInt(), 0);
    QStringList pages;
    for (int row = 0; row < m_model->rowCount(); ++row)
        pages << m_model->index(row, 0).data().toString();
    QCOMPARE(pages, (QStringList{"Page 1", "Page 3", "Page 5"}));
}

void AnnotationModelTest::lastAnnotationRemovesPageRow()
{
    TextAnnotation *first = add(3, QStringLiteral("A"));
    TextAnnotation *second = add(3, QStringLiteral("B"));
    add(5, QStringLiteral("C"));
    QSignalSpy removed(m_model, &QAbstractItemModel::rowsRemoved);

    m_document->removePageAnnotation(3, first);
    // Page 3 still holds the second note, so just the note's row goes, and the signal's parent is
    // the page row.
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).value<QModelIndex>(), m_model->index(0, 0));
    QCOMPARE(m_model->annotationForIndex(m_model->index(0, 0, m_model->index(0, 0))), second);

    m_document->removePageAnnotation(3, second);
    // With the last note the page row itself is removed, under the root. That is a single signal
    // for the whole branch: the count goes from 1 to 2, not to 3.
    QCOMPARE(removed.count(), 2);
    QCOMPARE(removed.at(1).at(0).value<QModelIndex>(), QModelIndex());
    QCOMPARE(m_model->rowCount(), 1);
    QCOMPARE(m_model->index(0, 0).data().toString(), QStringLiteral("Page 6"));

    // Undo brings the row back.
    m_document->undo();
    // Only the last removal is undone. The second note returns and brings its page row with it,
    // next to the one for page 5.
    QCOMPARE(m_model->rowCount(), 2);
}

void AnnotationModelTest::colourChangeReportsBranch()
{
    TextAnnotation *a = add(1, QStringLiteral("A"));
    add(1, QStringLiteral("B"));
    add(1, QStringLiteral("C"));
    QSignalSpy changed(m_model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(m_model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(m_model, &QAbstractItemModel::rowsRemoved);

    // The document is told before the edit, while the annotation still has its old colour, and
    // again afterwards. The second call is what makes the model report the change.
    m_document->prepareToModifyAnnotationProperties(a);
    a->style().setColor(Qt::red);
    m_document->modifyPageAnnotationProperties(1, a);
    // One note changed, yet the three notes of the page are reported, with one signal per row.
    // Each signal covers a single index, so its two corners are equal.
    QCOMPARE(changed.count(), 3);
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(changed.at(row).at(0).value<QModelIndex>().row(), row);
        QCOMPARE(changed.at(row).at(0), changed.at(row).at(1));
    }
    // A change of looks must not move rows, or views would lose their selection and expanded
    // branches.
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(removed.count(), 0);
}

void AnnotationModelTest::replacedAnnotation()
{
    add(2, QStringLiteral("A"));
    TextAnnotation *old = add(2, QStringLiteral("B"));
    // The document hands out const pages. The cast lets the test edit the page behind the
    // document's back, so that the removal and the addition reach the model in one notification.
    Page *page = const_cast<Page *>(m_document->page(2));

    // One change that takes one annotation away and puts another in.
    auto *replacement = new TextAnnotation;
    replacement->setAuthor(QStringLiteral("R"));
    replacement->setBoundingRectangle(NormalizedRect(0.3, 0.3, 0.4, 0.4));
    QVERIFY(page->removeAnnotation(old));
    // The page hands a removed annotation back to its caller.
    const std::unique_ptr<TextAnnotation> removed(old);
    // The old annotation stays alive until the end of the test, and so past the notification in
    // which the model, which still lists it, has to let go of it.
    page->addAnnotation(replacement);
    notifyPage(2);

    const QModelIndex pageIndex = m_model->index(0, 0);
    // The page has two notes before and after, so a model that compared counts alone would see no
    // change. It has to compare the annotations themselves.
    QCOMPARE(m_model->rowCount(pageIndex), 2);
    QCOMPARE(m_model->index(0, 0, pageIndex).data(AnnotationModel::AuthorRole).toString(), QStringLiteral("A"));
    QCOMPARE(m_model->annotationForIndex(m_model->index(1, 0, pageIndex)), replacement);
    QCOMPARE(m_model->index(1, 0, pageIndex).data(AnnotationModel::AuthorRole).toString(), QStringLiteral("R"));
}

void AnnotationModelTest::documentDestroyedFirst()
{
    add(0, QStringLiteral("A"));
    // The tester goes first, so that it does not question the model while the document is being
    // taken down. The model must then get through the loss of its document and its own deletion.
    // The null pointers keep cleanup from deleting either one again.
    m_tester.reset();
    delete m_document;
    m_document = nullptr;
    delete m_model;
    m_model = nullptr;
}

void AnnotationModelTest::treeShapes_data()
{
    QTest::addColumn<bool>("byPage");
    QTest::addColumn<bool>("byAuthor");
    QTest::addColumn<QString>("tree");

    // Traced from the notes in treeShapes: page 1 gets Bea, Al, Bea, so Bea's row comes first and
    // collects both of her notes. Al has a row on each of the two pages.
    QTest::newRow("page and author") << true << true
                                     << "Page 2[Bea[Pop-up Note,Pop-up Note],Al[Pop-up Note]],Page 4[Al[Pop-up Note]]";
    QTest::newRow("page only") << true << false << "Page 2[Pop-up Note,Pop-up Note,Pop-up Note],Page 4[Pop-up Note]";
    // Without page rows an author's notes are gathered across pages: Al's two come from pages 1
    // and 3.
    QTest::newRow("author only") << false << true << "Bea[Pop-up Note,Pop-up Note],Al[Pop-up Note,Pop-up Note]";
    QTest::newRow("flat") << false << false << "Pop-up Note,Pop-up Note,Pop-up Note,Pop-up Note";
}

void AnnotationModelTest::treeShapes()
{
    QFETCH(bool, byPage);
    QFETCH(bool, byAuthor);
    QFETCH(QString, tree);

    add(1, QStringLiteral("Bea"));
    add(1, QStringLiteral("Al"));
    add(1, QStringLiteral("Bea"));
    add(3, QStringLiteral("Al"));
    // The four notes exist before the chain does, so this covers filling the proxies from a source
    // that already has rows. The add further down covers growth.
    buildChain(byPage, byAuthor);
    QCOMPARE(shape(), tree);

    // A new annotation goes through the whole chain.
    add(0, QStringLiteral("Cy"));
    // Page 0 comes before pages 1 and 3, so the new note is expected at the very front. The
    // outermost grouping that is switched on decides what the text starts with.
    const QString grown = shape();
    QVERIFY2(grown.startsWith(byPage     ? QStringLiteral("Page 1[")
                              : byAuthor ? QStringLiteral("Cy[")
                                         : QStringLiteral("Pop-up Note,")),
             qPrintable(grown));
}

void AnnotationModelTest::authorsInOrderOfAppearance()
{
    TextAnnotation *b1 = add(0, QStringLiteral("B"));
    TextAnnotation *a = add(2, QStringLiteral("A"));
    TextAnnotation *b2 = add(4, QStringLiteral("B"));
    buildChain(false, true);
    // Three notes by two authors give two rows. B leads although A comes first in the alphabet,
    // because B's note on page 0 is met first.
    QCOMPARE(m_author->rowCount(), 2);
    const QModelIndex b = m_author->index(0, 0);
    QCOMPARE(b.data().toString(), QStringLiteral("B"));
    QCOMPARE(m_author->rowCount(b), 2);
    QCOMPARE(m_author->index(1, 0).data().toString(), QStringLiteral("A"));

    // Down the chain to the model's annotations.
    auto annotationOf = [this](const QModelIndex &index) {
        // An index has to be mapped back by the proxy it belongs to, so the calls run from the
        // author grouping inwards until the index is one of m_model.
        return m_model->annotationForIndex(m_filter->mapToSource(m_group->mapToSource(m_author->mapToSource(index))));
    };
    QCOMPARE(annotationOf(m_author->index(0, 0, b)), b1);
    QCOMPARE(annotationOf(m_author->index(1, 0, b)), b2);
    QCOMPARE(annotationOf(m_author->index(0, 0, m_author->index(1, 0))), a);
    // And back up again.
    const QModelIndex source = m_author->mapToSource(m_author->index(1, 0, b));
    // In the flat source this note is row 2, after b1 and a. The author grouping has to find it
    // again as row 1 under B.
    QCOMPARE(m_author->mapFromSource(source), m_author->index(1, 0, b));
    QVERIFY(!m_author->mapFromSource(QModelIndex()).isValid());
}

void AnnotationModelTest::authorRows()
{
    add(0, QStringLiteral("Ada"));
    buildChain(true, true);
    const QModelIndex page = m_author->index(0, 0);
    const QModelIndex author = m_author->index(0, 0, page);
    QCOMPARE(author.data().toString(), QStringLiteral("Ada"));
    QCOMPARE(author.data(Qt::DecorationRole).value<QIcon>().name(), QStringLiteral("user-identity"));
    // The author row shows the name as its text but leaves AuthorRole empty, so that role tells a
    // note from the row it is grouped under.
    QVERIFY(!author.data(AnnotationModel::AuthorRole).isValid());
    QCOMPARE(m_author->flags(author), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // Author rows are made by the proxy and have nothing behind them in the source. Code that maps
    // down the chain has to be ready for an invalid index here.
    QVERIFY(m_author->itemData(author).isEmpty());
    QVERIFY(!m_author->mapToSource(author).isValid());
    QVERIFY(m_author->isAuthorItem(author));
    // Other rows answer from the source.
    const QModelIndex note = m_author->index(0, 0, author);
    QCOMPARE(note.data(AnnotationModel::AuthorRole).toString(), QStringLiteral("Ada"));
    // The flags must come through the three proxies unchanged from the model's own row.
    QCOMPARE(m_author->flags(note), m_model->flags(m_model->index(0, 0, m_model->index(0, 0))));
    QVERIFY(!m_author->itemData(note).isEmpty());
}

void AnnotationModelTest::emptyAuthor_data()
{
    QTest::addColumn<bool>("byPage");
    QTest::addColumn<QString>("tree");

    // The second author row has an empty text, so nothing stands before its bracket.
    QTest::newRow("within a page") << true << "Page 1[Ada[Pop-up Note],[Pop-up Note]]";
    // A flat list's annotation without author is no page row: it too goes
    // under an author row of its own.
    QTest::newRow("flat list") << false << "Ada[Pop-up Note],[Pop-up Note]";
}

void AnnotationModelTest::emptyAuthor()
{
    QFETCH(bool, byPage);
    QFETCH(QString, tree);

    add(0, QStringLiteral("Ada"));
    add(0, QString());
    buildChain(byPage, true);
    QCOMPARE(shape(), tree);
    // With page rows the authors sit one level down, under the page. Without them they are
    // top-level rows.
    const QModelIndex parent = byPage ? m_author->index(0, 0) : QModelIndex();
    const QModelIndex noAuthor = m_author->index(1, 0, parent);
    // The row's text is empty, so the separate icon is what sets it apart from the row of a named
    // author.
    QCOMPARE(noAuthor.data(Qt::DecorationRole).value<QIcon>().name(), QStringLiteral("user-away"));
    QVERIFY(m_author->isAuthorItem(noAuthor));
}

void AnnotationModelTest::currentPageOnly()
{
    add(0, QStringLiteral("A"));
    add(2, QStringLiteral("B"));
    add(2, QStringLiteral("C"));
    buildChain(true, false);
    QCOMPARE(shape(), QStringLiteral("Page 1[Pop-up Note],Page 3[Pop-up Note,Pop-up Note]"));

    // Switched on with the current page still unknown: nothing.
    m_filter->groupByCurrentPage(true);
    QCOMPARE(m_author->rowCount(), 0);
    // The filter takes the zero-based page, so 2 leaves "Page 3" standing.
    m_filter->setCurrentPage(2);
    QCOMPARE(shape(), QStringLiteral("Page 3[Pop-up Note,Pop-up Note]"));
    // Page 1 has no annotations, which leaves an empty tree and not the rows of the page before
    // it.
    m_filter->setCurrentPage(1);
    QCOMPARE(m_author->rowCount(), 0);

    m_filter->groupByCurrentPage(false);
    QCOMPARE(m_author->rowCount(), 2);

    // Off: a new current page does not filter again.
    QSignalSpy reset(m_group, &QAbstractItemModel::modelReset);
    QSignalSpy removed(m_filter, &QAbstractItemModel::rowsRemoved);
    m_filter->setCurrentPage(0);
    // With the filter off, neither proxy may touch its rows. The page is still remembered, as the
    // last comparison shows.
    QCOMPARE(removed.count(), 0);
    QCOMPARE(reset.count(), 0);
    QCOMPARE(m_filter->currentPage(), 0);
}

void AnnotationModelTest::dataChangesPassThrough()
{
    TextAnnotation *a = add(1, QStringLiteral("A"), QStringLiteral("old"));
    add(1, QStringLiteral("B"));
    for (bool byPage : {true, false}) {
        // Starts over for each layout, since buildChain frees nothing. The old note goes with its
        // document, so the pointer has to be taken afresh after init.
        cleanup();
        init();
        a = add(1, QStringLiteral("A"), QStringLiteral("old"));
        add(1, QStringLiteral("B"));
        buildChain(byPage, true);
        QSignalSpy groupChanged(m_group, &QAbstractItemModel::dataChanged);
        QSignalSpy authorChanged(m_author, &QAbstractItemModel::dataChanged);
        QSignalSpy authorReset(m_author, &QAbstractItemModel::modelReset);

        m_document->prepareToModifyAnnotationProperties(a);
        a->style().setColor(Qt::blue);
        m_document->modifyPageAnnotationProperties(1, a);
        // The model reports both notes of the page, and each signal must come through the grouping
        // proxies one for one, with page rows and without.
        QCOMPARE(groupChanged.count(), 2);
        QCOMPARE(authorChanged.count(), 2);
        QCOMPARE(authorReset.count(), 0);
        const QModelIndex changed = authorChanged.at(0).at(0).value<QModelIndex>();
        // The index in the signal must be the proxy's own and not one passed on from the source.
        // It is a note's row, as an author row would give no AuthorRole.
        QCOMPARE(changed.model(), m_author);
        QCOMPARE(changed.data(AnnotationModel::AuthorRole).toString(), QStringLiteral("A"));
    }
}

void AnnotationModelTest::authorEditRegroups()
{
    TextAnnotation *a = add(1, QStringLiteral("A"));
    add(1, QStringLiteral("B"));
    buildChain(true, true);
    QCOMPARE(shape(), QStringLiteral("Page 2[A[Pop-up Note],B[Pop-up Note]]"));

    m_document->prepareToModifyAnnotationProperties(a);
    a->setAuthor(QStringLiteral("B"));
    m_document->modifyPageAnnotationProperties(1, a);
    // Unlike a colour change, this one moves rows: A's row is left without notes and goes, and the
    // note joins the other one under B.
    QCOMPARE(shape(), QStringLiteral("Page 2[B[Pop-up Note,Pop-up Note]]"));
}

void AnnotationModelTest::mapSelectionDropsAuthors()
{
    add(0, QStringLiteral("A"));
    add(0, QStringLiteral("B"));
    buildChain(false, true);
    // This row has no counterpart in the source, while the note under B has one. Of the two
    // selected ranges just the note's may come out, and A's own note is not selected in place of
    // its author row.
    const QModelIndex authorA = m_author->index(0, 0);
    const QModelIndex noteB = m_author->index(0, 0, m_author->index(1, 0));
    QItemSelection selection;
    selection.select(authorA, authorA);
    selection.select(noteB, noteB);

    const QItemSelection source = m_author->mapSelectionToSource(selection);
    QCOMPARE(source.count(), 1);
    QCOMPARE(source.at(0).topLeft(), m_author->mapToSource(noteB));
    QCOMPARE(source.at(0).topLeft().data(AnnotationModel::AuthorRole).toString(), QStringLiteral("B"));
}

void AnnotationModelTest::closingEmptiesChain()
{
    add(0, QStringLiteral("A"));
    add(3, QStringLiteral("B"));
    buildChain(true, true);
    m_document->closeDocument();
    QCOMPARE(m_author->rowCount(), 0);
    // The same model and proxies stay in use for the second document, so closing must not leave
    // them cut off from what is opened next.
    QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), "pages 2 200 100\n"));
    CoreTestAccess::showLimitedAnnotSupportWarning(m_document) = false;
    add(1, QStringLiteral("C"));
    QCOMPARE(shape(), QStringLiteral("Page 2[C[Pop-up Note]]"));
}

int main(int argc, char **argv)
{
    // Runs before the application object exists, so what it sets up is in place when QApplication
    // starts.
    FixtureHost::setUp();
    QApplication app(argc, argv);
    AnnotationModelTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "annotationmodeltest.moc"
