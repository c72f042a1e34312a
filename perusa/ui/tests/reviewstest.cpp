/*
 * Checks the Reviews panel against a real four-page document: the tree it builds from annotations,
 * its tool bar switches, its saved search options, row activation and the context menu. QtTest
 * calls init() and cleanup() around each test, so document, panel and recording observer are new
 * every time, while the Settings singleton is shared and put back to its defaults in init(). A
 * test usually puts notes into the document with add(), lets the panel pick them up as an
 * observer, and compares the tree as text through shape().
 */
#include "reviews.h"

#include "annotations.h"
#include "coretestaccess.h"
#include "document.h"
#include "documentviewport.h"
#include "fixturehost.h"
#include "menurecorder.h"
#include "page.h"
#include "settings.h"
#include "testicontheme.h"
#include "treeshape.h"
#include "vtreeviewsearchline.h"

#include <vconfig.h>
#include <vdialogresponder.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

using namespace Perusa;

class ReviewsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void construction();
    void groupedAtStart();
    void switchesStayInMemory();
    void searchOptionsWritten();
    void currentPageOnly();
    void activation();
    void contextMenuOverPage();
    void retrieveAnnotations();
    void emptyHint();

private:
    // Pages count from 0 here but from 1 in the tree: add(1, ...) shows up under "Page 2".
    TextAnnotation *add(int page, const QString &author,
                        const NormalizedRect &rect = NormalizedRect(0.1, 0.1, 0.3, 0.3));
    QTreeView *tree() const { return m_reviews->findChild<QTreeView *>(); }
    QAction *action(const QString &text) const;
    QString settingsFile() const;
    QString shape() const;

    // Lives as long as the test object, since the icon theme is installed once for the whole run;
    // the pointers below belong to a single test and are made in init().
    QTemporaryDir m_themeDir;
    QTemporaryDir *m_dir = nullptr;
    Document *m_document = nullptr;
    Reviews *m_reviews = nullptr;
    RecordingObserver *m_recorder = nullptr;
};

void ReviewsTest::initTestCase()
{
    QVERIFY(TestIconTheme::install(
        m_themeDir.path(), {"text-x-generic", "user-identity", "arrow-down", "user-away", "text-plain", "perusa"}, 0));
}

void ReviewsTest::init()
{
    // Defaults go into memory first and from there to disk, so switches a former test has flipped
    // reach neither the new panel nor the file that settingsFile() reads.
    Settings::self()->setDefaults();
    Settings::self()->writeConfig();
    m_dir = new QTemporaryDir;
    m_document = new Document(nullptr);
    QVERIFY(FixtureHost::openDocument(m_document, m_dir->path(), "pages 4 200 100\n"));
    // The one-time note on where annotations are kept is not what these tests look at.
    CoreTestAccess::showLimitedAnnotSupportWarning(m_document) = false;
    m_reviews = new Reviews(nullptr, m_document);
    m_document->addObserver(m_reviews);
    m_recorder = new RecordingObserver;
    m_document->addObserver(m_recorder);
    m_reviews->resize(300, 400);
}

void ReviewsTest::cleanup()
{
    VDialogResponder::install(nullptr);
    // The panel was built on the document and goes before it. The recorder is taken off the
    // document before it is freed, so the document is not left with a pointer to it. The directory
    // goes last, as the document was opened from it.
    delete m_reviews;
    m_reviews = nullptr;
    m_document->removeObserver(m_recorder);
    delete m_recorder;
    delete m_document;
    m_document = nullptr;
    delete m_dir;
}

TextAnnotation *ReviewsTest::add(int page, const QString &author, const NormalizedRect &rect)
{
    auto *note = new TextAnnotation;
    note->setAuthor(author);
    note->setBoundingRectangle(rect);
    m_document->addPageAnnotation(page, note);
    return note;
}

QAction *ReviewsTest::action(const QString &text) const
{
    for (QAction *a : m_reviews->findChild<QToolBar *>()->actions()) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}

QString ReviewsTest::settingsFile() const
{
    // Reads the file itself rather than Settings, which lets a test tell a saved value from one
    // that is only in memory. A file that cannot be opened gives an empty string.
    QFile file(Settings::self()->config()->filePath());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString ReviewsTest::shape() const
{
    // Children stand in brackets after their parent and siblings are parted by commas, so
    // "B[x,y],A[z]" is two top rows, the first with two children and the second with one.
    return treeShape(tree()->model());
}

void ReviewsTest::construction()
{
    auto *bar = m_reviews->findChild<QToolBar *>();
    QVERIFY(bar);
    QCOMPARE(bar->objectName(), QStringLiteral("reviewOptsBar"));
    QCOMPARE(bar->iconSize(), QSize(16, 16));
    QVERIFY(!bar->isMovable());
    QCOMPARE(bar->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
    const QList<QAction *> actions = bar->actions();
    QCOMPARE(actions.count(), 4);
    QCOMPARE(actions.at(0)->text(), QStringLiteral("Group by Page"));
    QCOMPARE(actions.at(0)->icon().name(), QStringLiteral("text-x-generic"));
    QCOMPARE(actions.at(1)->text(), QStringLiteral("Group by Author"));
    QCOMPARE(actions.at(1)->icon().name(), QStringLiteral("user-identity"));
    QVERIFY(actions.at(2)->isSeparator());
    QCOMPARE(actions.at(3)->text(), QStringLiteral("Show reviews for current page only"));
    QCOMPARE(actions.at(3)->icon().name(), QStringLiteral("arrow-down"));
    for (QAction *a : actions) {
        if (!a->isSeparator())
            QVERIFY(a->isCheckable());
    }
    // The state that the other tests start from: trigger() flips a switch, so their first trigger
    // of a grouping turns it off and their first trigger of the page filter turns it on.
    QVERIFY(actions.at(0)->isChecked());
    QVERIFY(actions.at(1)->isChecked());
    QVERIFY(!actions.at(3)->isChecked());

    QVERIFY(tree()->isHeaderHidden());
    QVERIFY(tree()->alternatingRowColors());
    QCOMPARE(tree()->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(tree()->contextMenuPolicy(), Qt::CustomContextMenu);
    QVERIFY(m_reviews->findChild<VTreeViewSearchLine *>());
}

void ReviewsTest::groupedAtStart()
{
    // B comes before A and again after it: the expected tree has the groups in order of first
    // appearance, not by alphabet, and the later B joins the first group.
    add(1, QStringLiteral("B"));
    add(1, QStringLiteral("A"));
    add(1, QStringLiteral("B"));
    QCOMPARE(shape(), QStringLiteral("Page 2[B[Pop-up Note,Pop-up Note],A[Pop-up Note]]"));

    action(QStringLiteral("Group by Page"))->trigger();
    QCOMPARE(shape(), QStringLiteral("B[Pop-up Note,Pop-up Note],A[Pop-up Note]"));
    action(QStringLiteral("Group by Author"))->trigger();
    QCOMPARE(shape(), QStringLiteral("Pop-up Note,Pop-up Note,Pop-up Note"));
}

void ReviewsTest::switchesStayInMemory()
{
    // Taken after init() has written the defaults, so a switch saved later would make the two
    // texts differ.
    const QString before = settingsFile();
    action(QStringLiteral("Group by Page"))->trigger();
    action(QStringLiteral("Group by Author"))->trigger();
    action(QStringLiteral("Show reviews for current page only"))->trigger();
    QVERIFY(!Settings::groupByPage());
    QVERIFY(!Settings::groupByAuthor());
    QVERIFY(Settings::currentPageOnly());
    QCOMPARE(settingsFile(), before);
}

void ReviewsTest::searchOptionsWritten()
{
    auto *line = m_reviews->findChild<VTreeViewSearchLine *>();
    QCOMPARE(line->caseSensitivity(), Qt::CaseInsensitive);
    QVERIFY(!line->regularExpression());

    line->setCaseSensitivity(Qt::CaseSensitive);
    QString file = settingsFile();
    QVERIFY2(file.contains(QLatin1String("ReviewsSearchCaseSensitive=true")), qPrintable(file));
    line->setRegularExpression(true);
    file = settingsFile();
    QVERIFY2(file.contains(QLatin1String("ReviewsSearchRegularExpression=true")), qPrintable(file));
    QVERIFY2(file.contains(QLatin1String("ReviewsSearchCaseSensitive=true")), qPrintable(file));

    // Both options come back from the settings; neither is lost to the other.
    Settings::setReviewsSearchCaseSensitive(false);
    Settings::setReviewsSearchRegularExpression(false);
    m_reviews->reparseConfig();
    QCOMPARE(line->caseSensitivity(), Qt::CaseInsensitive);
    QVERIFY(!line->regularExpression());
    // Checked after the line has changed, because changing the line also saves: if taking over the
    // first option stored the line's old value of the second, true would be back here.
    QVERIFY(!Settings::reviewsSearchCaseSensitive());
    QVERIFY(!Settings::reviewsSearchRegularExpression());
}

void ReviewsTest::currentPageOnly()
{
    add(0, QStringLiteral("A"));
    add(2, QStringLiteral("B"));
    m_document->setViewportPage(0);
    action(QStringLiteral("Group by Author"))->trigger();
    action(QStringLiteral("Show reviews for current page only"))->trigger();
    QCOMPARE(shape(), QStringLiteral("Page 1[Pop-up Note]"));
    m_document->setViewportPage(2);
    QCOMPARE(shape(), QStringLiteral("Page 3[Pop-up Note]"));
    m_document->setViewportPage(1);
    QCOMPARE(tree()->model()->rowCount(), 0);
    action(QStringLiteral("Show reviews for current page only"))->trigger();
    QCOMPARE(tree()->model()->rowCount(), 2);
}

void ReviewsTest::activation()
{
    add(0, QStringLiteral("A"));
    // The centre of this rectangle is ((0.2 + 0.4) / 2, (0.4 + 0.8) / 2) = (0.3, 0.6), the point
    // the viewport is expected at below.
    add(3, QStringLiteral("B"), NormalizedRect(0.2, 0.4, 0.4, 0.8));
    m_recorder->takeLog();
    // Page and author rows do nothing.
    const QModelIndex page = tree()->model()->index(1, 0);
    const QModelIndex author = tree()->model()->index(0, 0, page);
    emit tree() -> activated(page);
    emit tree() -> activated(author);
    QVERIFY(m_recorder->takeLog().isEmpty());

    emit tree() -> activated(tree()->model()->index(0, 0, author));
    QCOMPARE(m_recorder->takeLog().filter(QStringLiteral("viewport")), QStringList{"viewport 1"});
    const DocumentViewport vp = m_document->viewport();
    QCOMPARE(vp.pageNumber, 3);
    QVERIFY(vp.position.enabled);
    QCOMPARE(vp.position.anchor, DocumentViewport::AnchorCentre);
    QVERIFY2(qAbs(vp.position.x - 0.3) < 0.02, qPrintable(QString::number(vp.position.x)));
    QVERIFY2(qAbs(vp.position.y - 0.6) < 0.02, qPrintable(QString::number(vp.position.y)));
}

void ReviewsTest::contextMenuOverPage()
{
    add(1, QStringLiteral("A"));
    add(1, QStringLiteral("B"));
    add(2, QStringLiteral("C"));
    const QModelIndex page = tree()->model()->index(0, 0);
    // The page row stands for the two notes below it: the menu counts them, and Delete removes
    // both although neither is selected itself.
    tree()->selectionModel()->select(page, QItemSelectionModel::Select);

    MenuRecorder responder;
    responder.choice = QStringLiteral("&Delete");
    m_reviews->contextMenuRequested(QPoint(3, 3));
    QCOMPARE(responder.menus, 1);
    QCOMPARE(responder.entries.value(0), QStringLiteral("2 Annotations (disabled)"));
    QVERIFY(!m_document->page(1)->hasAnnotations());
    QVERIFY(m_document->page(2)->hasAnnotations());

    // One annotation row: "Annotation", and the note opens through the panel.
    QList<int> open;
    // A null annotation would be recorded as -1, so finding page index 2 below also shows that the
    // signal carried a note.
    connect(m_reviews, &Reviews::openAnnotationWindow, this,
            [&open](Annotation *annotation, int page) { open.append(annotation ? page : -1); });
    tree()->selectionModel()->clearSelection();
    // With page index 1 empty after the deletion, the first top row is now "Page 3"; the nested
    // calls go down through author C to its note.
    const QModelIndex note = tree()->model()->index(0, 0, tree()->model()->index(0, 0, tree()->model()->index(0, 0)));
    tree()->selectionModel()->select(note, QItemSelectionModel::Select);
    responder.choice = QStringLiteral("&Open Pop-up Note");
    m_reviews->contextMenuRequested(QPoint(3, 3));
    QCOMPARE(responder.entries.value(0), QStringLiteral("Annotation (disabled)"));
    QCOMPARE(open.count(), 1);
    QCOMPARE(open.at(0), 2);

    // Nothing selected: no menu.
    tree()->selectionModel()->clearSelection();
    m_reviews->contextMenuRequested(QPoint(3, 3));
    // The count is a running total: two menus from the calls above and none from this one.
    QCOMPARE(responder.menus, 2);
}

void ReviewsTest::retrieveAnnotations()
{
    add(1, QStringLiteral("A"));
    add(1, QStringLiteral("B"));
    const QAbstractItemModel *model = tree()->model();
    const QModelIndex page = model->index(0, 0);
    QCOMPARE(m_reviews->retrieveAnnotations(page).count(), 2);
    const QModelIndex leaf = model->index(0, 0, model->index(1, 0, page));
    // Index equality includes the model, so the result must hold indexes of the tree's own model.
    // A note row yields itself, an invalid index an empty list.
    QCOMPARE(m_reviews->retrieveAnnotations(leaf), QModelIndexList{leaf});
    QVERIFY(m_reviews->retrieveAnnotations(QModelIndex()).isEmpty());
}

void ReviewsTest::emptyHint()
{
    m_reviews->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_reviews));
    QImage empty = tree()->viewport()->grab().toImage();
    // The framed hint draws in the window colour over the tree's base.
    const QColor frame = tree()->palette().color(QPalette::Window);
    QCOMPARE(QColor(empty.pixel(30, 30)), frame);

    add(0, QStringLiteral("A"));
    QImage filled = tree()->viewport()->grab().toImage();
    QVERIFY(filled != empty);
    QCOMPARE(tree()->model()->rowCount(), 1);
}

int main(int argc, char **argv)
{
    // The tests compare English texts, and on Unix the QApplication takes its locale from the
    // environment, so this is set before the application is made.
    qputenv("LC_ALL", "en_US.UTF-8");
    FixtureHost::setUp();
    QApplication app(argc, argv);
    // Names the settings file before init() calls Settings::self().
    Settings::instance(QStringLiteral("perusareviewstestrc"));
    ReviewsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "reviewstest.moc"
