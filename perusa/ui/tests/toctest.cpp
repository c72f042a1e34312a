#include "toc.h"
#include "tocmodel.h"

#include "document.h"
#include "documentsynopsis.h"
#include "fixturehost.h"
#include "pageitemdelegate.h"
#include "settings.h"
#include "vtreeviewsearchline.h"

#include "vrun.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

using Perusa::Document;
using Perusa::DocumentViewport;

namespace
{

const QByteArray sample = "pages 5 100 100\n"
                          "label 2 iii\n"
                          "dest second 3\n"
                          "toc 0 Intro | Viewport=0\n"
                          "toc 1 Part A | Viewport=2 | Open=TRUE\n"
                          "toc 2 Part A.1 | Viewport=2\n"
                          "toc 1 Same page | Viewport=0 | Open=1\n"
                          "toc 2 Leaf | Open=yes\n"
                          "toc 0 Named | ViewportName=second | Open=false\n"
                          "toc 1 x | Open=0\n"
                          "toc 0 Unknown | ViewportName=nowhere | Open=\n"
                          "toc 1 y\n"
                          "toc 0 Late | Viewport=9\n"
                          "toc 0 2nd chapter with digits | Viewport=abc\n"
                          "toc 0 Bad | Viewport=-4\n"
                          "toc 0 Web | URL=https://example.org/ | Viewport=4\n"
                          "toc 0 Other file | ExternalFileName=other.pfixture | Viewport=1\n";

// Rows in tree order, indented by depth, as "title" or "title [page]".
QStringList rows(const QAbstractItemModel *model, const QModelIndex &parent = QModelIndex(), int depth = 0)
{
    QStringList list;
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex index = model->index(r, 0, parent);
        list.append(QString(depth, QLatin1Char(' ')) + index.data().toString());
        list += rows(model, index, depth + 1);
    }
    return list;
}

QModelIndex find(const QAbstractItemModel *model, const QString &title)
{
    const QModelIndexList found = model->match(model->index(0, 0), Qt::DisplayRole, title, 1,
                                               Qt::MatchExactly | Qt::MatchRecursive);
    return found.value(0);
}

QStringList expandedTitles(const QTreeView *view, const QModelIndex &parent = QModelIndex())
{
    QStringList list;
    const QAbstractItemModel *model = view->model();
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex index = model->index(r, 0, parent);
        if (view->isExpanded(index))
            list.append(index.data().toString());
        list += expandedTitles(view, index);
    }
    return list;
}

}

class TOCTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void modelShape();
    void roles_data();
    void roles();
    void highlightFirstOnPage_data();
    void highlightFirstOnPage();
    void openEntriesExpanded();
    void parentWithoutExpand();
    void hasTOC_data();
    void hasTOC();
    void activation_data();
    void activation();
    void searchOptionsInSettings();
    void reloadKeepsExpansion();
    void reloadWithChangedContents_data();
    void reloadWithChangedContents();
    void rollbackReload();
    void reloadWithoutContents();
    void deepContents();

private:
    QTreeView *treeOf(TOC *toc) const { return toc->findChild<QTreeView *>(); }
    bool open(const QByteArray &body);

    QTemporaryDir *m_dir = nullptr;
    QWidget *m_window = nullptr;
    Document *m_document = nullptr;
};

void TOCTest::initTestCase()
{
    Perusa::Settings::instance(QStringLiteral("perusatoctestrc"));
}

void TOCTest::init()
{
    m_dir = new QTemporaryDir;
    m_window = new QWidget;
    m_document = new Document(m_window);
}

void TOCTest::cleanup()
{
    delete m_document;
    delete m_window;
    delete m_dir;
    VRun::setOpener(VRun::Opener());
}

bool TOCTest::open(const QByteArray &body)
{
    m_document->closeDocument();
    return FixtureHost::openDocument(m_document, m_dir->path(), body);
}

void TOCTest::modelShape()
{
    TOCModel empty(m_document, nullptr);
    QVERIFY(empty.isEmpty());
    QVERIFY(empty.hasChildren(QModelIndex()));
    QCOMPARE(empty.rowCount(), 0);
    QCOMPARE(empty.columnCount(), 1);
    QCOMPARE(empty.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Topics"));
    QVERIFY(!empty.headerData(0, Qt::Vertical).isValid());
    QVERIFY(!empty.headerData(1, Qt::Horizontal).isValid());
    empty.fill(nullptr);
    QVERIFY(empty.isEmpty());

    QVERIFY(open(sample));
    TOCModel model(m_document, nullptr);
    model.fill(m_document->documentSynopsis());
    QCOMPARE(rows(&model),
             (QStringList{"Intro", " Part A", "  Part A.1", " Same page", "  Leaf", "Named", " x", "Unknown", " y",
                          "Late", "2nd chapter with digits", "Bad", "Web", "Other file"}));
    const QModelIndex partA = find(&model, QStringLiteral("Part A"));
    QCOMPARE(model.parent(partA), find(&model, QStringLiteral("Intro")));
    QVERIFY(!model.parent(find(&model, QStringLiteral("Intro"))).isValid());
    QVERIFY(!model.index(0, 1).isValid());
    QVERIFY(!model.index(-1, 0).isValid());
    QVERIFY(!model.index(99, 0).isValid());
    QVERIFY(!model.data(QModelIndex()).isValid());
    QVERIFY(model.equals(&model));
    QVERIFY(!model.equals(nullptr));
    QVERIFY(!model.equals(&empty));
    model.clear();
    QVERIFY(model.isEmpty());
}

void TOCTest::roles_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QVariant>("page");
    QTest::addColumn<QVariant>("label");

    QTest::newRow("a viewport") << "Intro" << QVariant(1) << QVariant(QString());
    QTest::newRow("a page with a label") << "Part A" << QVariant(3) << QVariant(QStringLiteral("iii"));
    QTest::newRow("a named viewport") << "Named" << QVariant(4) << QVariant(QString());
    QTest::newRow("an unknown name") << "Unknown" << QVariant() << QVariant();
    QTest::newRow("no viewport") << "y" << QVariant() << QVariant();
    QTest::newRow("a page past the end") << "Late" << QVariant(10) << QVariant();
    QTest::newRow("a page that does not parse") << "2nd chapter with digits" << QVariant(1) << QVariant(QString());
    QTest::newRow("a negative page") << "Bad" << QVariant() << QVariant();
}

void TOCTest::roles()
{
    QFETCH(QString, title);
    QFETCH(QVariant, page);
    QFETCH(QVariant, label);

    QVERIFY(open(sample));
    TOCModel model(m_document, nullptr);
    model.fill(m_document->documentSynopsis());
    const QModelIndex index = find(&model, title);
    QVERIFY2(index.isValid(), qPrintable(title));
    QCOMPARE(index.data(Qt::DisplayRole).toString(), title);
    QCOMPARE(index.data(Qt::ToolTipRole).toString(), title);
    QCOMPARE(index.data(PageItemDelegate::PageRole), page);
    QCOMPARE(index.data(PageItemDelegate::PageLabelRole), label);
    QVERIFY(!index.data(Qt::DecorationRole).isValid());
    QVERIFY(!index.data(Qt::UserRole).isValid());
}

void TOCTest::highlightFirstOnPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("marked");
    QTest::newRow("a parent before its child on the same page") << 0 << "Intro";
    QTest::newRow("a child before its sibling's child") << 2 << "Part A";
    QTest::newRow("a named viewport") << 3 << "Named";
    QTest::newRow("no entry") << 7 << "";
}

void TOCTest::highlightFirstOnPage()
{
    QFETCH(int, page);
    QFETCH(QString, marked);

    QVERIFY(open(sample));
    TOCModel model(m_document, nullptr);
    model.fill(m_document->documentSynopsis());
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setCurrentViewport(DocumentViewport(4));
    QCOMPARE(changed.count(), 1);
    model.setCurrentViewport(DocumentViewport(page));
    // The old mark goes, the new one comes.
    QCOMPARE(changed.count(), marked.isEmpty() ? 2 : 3);
    QStringList decorated;
    for (const QString &title : rows(&model)) {
        if (find(&model, title.trimmed()).data(Qt::DecorationRole).isValid())
            decorated.append(title.trimmed());
    }
    QCOMPARE(decorated, marked.isEmpty() ? QStringList() : QStringList{marked});
}

void TOCTest::openEntriesExpanded()
{
    QVERIFY(open(sample));
    QTreeView view;
    auto *model = new TOCModel(m_document, &view);
    view.setModel(model);
    model->fill(m_document->documentSynopsis());
    // Queued: nothing before the event loop runs.
    QVERIFY(expandedTitles(&view).isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(expandedTitles(&view), (QStringList{"Part A", "Same page", "Leaf"}));
}

void TOCTest::parentWithoutExpand()
{
    QVERIFY(open(sample));
    QObject owner;
    auto *model = new TOCModel(m_document, &owner);
    model->fill(m_document->documentSynopsis());
    QCoreApplication::processEvents();
    // A second fill before the queued expansion drops what was queued.
    QTreeView view;
    auto *shown = new TOCModel(m_document, &view);
    view.setModel(shown);
    shown->fill(m_document->documentSynopsis());
    shown->fill(m_document->documentSynopsis());
    shown->clear();
    QCoreApplication::processEvents();
    QVERIFY(expandedTitles(&view).isEmpty());
}

void TOCTest::hasTOC_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("has");
    QTest::newRow("no contents") << QByteArray("pages 2 100 100\n") << false;
    QTest::newRow("empty contents") << QByteArray("pages 2 100 100\ntoc\n") << false;
    QTest::newRow("contents") << sample << true;
}

void TOCTest::hasTOC()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, has);
    TOC toc(nullptr, m_document);
    m_document->addObserver(&toc);
    QSignalSpy spy(&toc, &TOC::hasTOC);
    QVERIFY(open(body));
    QVERIFY(!spy.isEmpty());
    QCOMPARE(spy.last().at(0).toBool(), has);
    // A new layout of the same document leaves the panel alone.
    spy.clear();
    toc.notifySetup(QVector<Perusa::Page *>(), Perusa::DocumentObserver::NewLayout);
    QVERIFY(spy.isEmpty());
}

void TOCTest::activation_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("browsed");
    QTest::addColumn<bool>("opensFile");

    QTest::newRow("a viewport") << "Part A" << 2 << "" << false;
    QTest::newRow("a URL before its viewport") << "Web" << 1 << "https://example.org/" << false;
    QTest::newRow("another file") << "Other file" << 1 << "" << true;
    QTest::newRow("an unknown name") << "Unknown" << 1 << "" << false;
}

void TOCTest::activation()
{
    QFETCH(QString, title);
    QFETCH(int, page);
    QFETCH(QString, browsed);
    QFETCH(bool, opensFile);

    QStringList opened;
    VRun::setOpener([&opened](const VUrl &url, const QString &) {
        opened.append(url.url());
        return true;
    });
    TOC toc(nullptr, m_document);
    m_document->addObserver(&toc);
    QVERIFY(open(sample));
    m_document->setViewportPage(1);
    QSignalSpy openUrl(m_document, &Document::openUrl);
    QTreeView *view = treeOf(&toc);
    const QModelIndex index = find(view->model(), title);
    QVERIFY(index.isValid());
    emit view->activated(index);
    QCOMPARE(m_document->currentPage(), page);
    QCOMPARE(opened, browsed.isEmpty() ? QStringList() : QStringList{browsed});
    QCOMPARE(openUrl.count(), opensFile ? 1 : 0);
    if (opensFile)
        QVERIFY2(openUrl.first().at(0).value<VUrl>().url().endsWith(QStringLiteral("other.pfixture")),
                 qPrintable(openUrl.first().at(0).value<VUrl>().url()));
}

void TOCTest::searchOptionsInSettings()
{
    Perusa::Settings::setContentsSearchCaseSensitive(true);
    Perusa::Settings::setContentsSearchRegularExpression(false);
    TOC toc(nullptr, m_document);
    auto *line = toc.findChild<VTreeViewSearchLine *>();
    QVERIFY(line);
    QCOMPARE(line->caseSensitivity(), Qt::CaseSensitive);
    QVERIFY(!line->regularExpression());

    line->setRegularExpression(true);
    QVERIFY(Perusa::Settings::contentsSearchRegularExpression());
    line->setCaseSensitivity(Qt::CaseInsensitive);
    QVERIFY(!Perusa::Settings::contentsSearchCaseSensitive());

    // Both options change at once; neither is lost to the other.
    Perusa::Settings::setContentsSearchCaseSensitive(true);
    Perusa::Settings::setContentsSearchRegularExpression(false);
    toc.reparseConfig();
    QCOMPARE(line->caseSensitivity(), Qt::CaseSensitive);
    QVERIFY(!line->regularExpression());
    QVERIFY(Perusa::Settings::contentsSearchCaseSensitive());
    QVERIFY(!Perusa::Settings::contentsSearchRegularExpression());
    Perusa::Settings::setContentsSearchCaseSensitive(false);
    Perusa::Settings::self()->writeConfig();
}

void TOCTest::reloadKeepsExpansion()
{
    TOC toc(nullptr, m_document);
    m_document->addObserver(&toc);
    QVERIFY(open(sample));
    QCoreApplication::processEvents();
    QTreeView *view = treeOf(&toc);
    // The user's choice instead of the document's.
    view->collapse(find(view->model(), QStringLiteral("Part A")));
    view->expand(find(view->model(), QStringLiteral("Named")));
    view->expand(find(view->model(), QStringLiteral("Unknown")));
    const QStringList before = expandedTitles(view);
    QCOMPARE(before, (QStringList{"Same page", "Leaf", "Named", "Unknown"}));

    toc.prepareForReload();
    QVERIFY(open(sample));
    toc.finishReload();
    QCoreApplication::processEvents();
    QCOMPARE(expandedTitles(view), before);
}

void TOCTest::reloadWithChangedContents_data()
{
    QTest::addColumn<QByteArray>("changed");
    QByteArray title = sample;
    title.replace("toc 2 Leaf", "toc 2 Leaves");
    QTest::newRow("a title") << title;
    QByteArray nesting = sample;
    nesting.replace("toc 1 y", "toc 0 y");
    QTest::newRow("the nesting") << nesting;
}

void TOCTest::reloadWithChangedContents()
{
    QFETCH(QByteArray, changed);
    TOC toc(nullptr, m_document);
    m_document->addObserver(&toc);
    QVERIFY(open(sample));
    QCoreApplication::processEvents();
    QTreeView *view = treeOf(&toc);
    view->expand(find(view->model(), QStringLiteral("Named")));

    toc.prepareForReload();
    QVERIFY(open(changed + "toc 0 New | Open=true\n"));
    toc.finishReload();
    QCoreApplication::processEvents();
    const QStringList expanded = expandedTitles(view);
    QVERIFY2(!expanded.contains(QStringLiteral("Named")), qPrintable(expanded.join(QLatin1Char(','))));
    QVERIFY2(expanded.contains(QStringLiteral("Part A")), qPrintable(expanded.join(QLatin1Char(','))));
}

void TOCTest::rollbackReload()
{
    TOC toc(nullptr, m_document);
    m_document->addObserver(&toc);
    QVERIFY(open(sample));
    QTreeView *view = treeOf(&toc);
    QAbstractItemModel *shown = view->model();
    const QStringList before = rows(shown);

    toc.prepareForReload();
    QVERIFY(!open("fail\n"));
    toc.rollbackReload();
    QCOMPARE(view->model(), shown);
    QCOMPARE(rows(view->model()), before);
    // The panel goes on with the old model.
    toc.notifyCurrentPageChanged(0, 2);
    toc.rollbackReload();
    QCOMPARE(rows(view->model()), before);
}

void TOCTest::reloadWithoutContents()
{
    TOC toc(nullptr, m_document);
    m_document->addObserver(&toc);
    QVERIFY(open("pages 2 100 100\n"));
    QTreeView *view = treeOf(&toc);
    QAbstractItemModel *shown = view->model();
    toc.prepareForReload();
    toc.rollbackReload();
    QCOMPARE(view->model(), shown);
    toc.prepareForReload();
    QVERIFY(open("pages 2 100 100\n"));
    toc.finishReload();
    QCOMPARE(view->model()->rowCount(), 0);
    // Contents that disappear on reload drop the kept model at once.
    QVERIFY(open(sample));
    toc.prepareForReload();
    QVERIFY(open("pages 2 100 100\n"));
    toc.finishReload();
    QCOMPARE(view->model()->rowCount(), 0);
}

void TOCTest::deepContents()
{
    // Nested as deep as the toolkit's own document tree safely holds.
    const int depth = 100000;
    TOC toc(nullptr, m_document);
    m_document->addObserver(&toc);
    QSignalSpy spy(&toc, &TOC::hasTOC);
    QVERIFY(open("pages 3 100 100\ntocdeep " + QByteArray::number(depth) + " Level\n"));
    QCOMPARE(spy.last().at(0).toBool(), true);
    QTreeView *view = treeOf(&toc);
    QAbstractItemModel *model = view->model();

    // Down to the last entry.
    QModelIndex index = model->index(0, 0);
    int levels = 0;
    for (QModelIndex next = index; next.isValid(); next = model->index(0, 0, next)) {
        index = next;
        ++levels;
    }
    QCOMPARE(levels, depth);
    QCOMPARE(index.data().toString(), QStringLiteral("Level %1").arg(depth));
    QCOMPARE(model->parent(index).data().toString(), QStringLiteral("Level %1").arg(depth - 1));

    auto *line = toc.findChild<VTreeViewSearchLine *>();
    line->updateSearch(QStringLiteral("Level %1").arg(depth));
    QVERIFY(!view->isRowHidden(0, QModelIndex()));
    line->updateSearch(QStringLiteral("nothing like it"));
    QVERIFY(view->isRowHidden(0, QModelIndex()));
    line->updateSearch(QString(""));

    m_document->setViewportPage(2);
    QVERIFY(model->index(0, 0, model->index(0, 0)).data(Qt::DecorationRole).isValid());

    view->expand(model->index(0, 0));
    toc.prepareForReload();
    QVERIFY(open("pages 3 100 100\ntocdeep " + QByteArray::number(depth) + " Level\n"));
    toc.finishReload();
    QCoreApplication::processEvents();
    QVERIFY(view->isExpanded(view->model()->index(0, 0)));
    m_document->closeDocument();
    QCOMPARE(view->model()->rowCount(), 0);
}

int main(int argc, char **argv)
{
    FixtureHost::setUp();
    QApplication app(argc, argv);
    TOCTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "toctest.moc"
