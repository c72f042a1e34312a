/*
 * Runs VTreeWidgetSearchLine against small trees and compares which rows stay visible. The shown()
 * helper reduces a tree to the texts of its visible rows, so the filter tests can compare plain
 * string lists. The table-driven test calls updateSearch() itself and checks the result at once,
 * while the typing test goes through setText() and has to wait for the event loop. The other tests
 * cover rows added after a search and the set of attached trees, including one that is deleted
 * while attached.
 */
#include "vtreewidgetsearchline.h"

#include "vexatest.h"

#include <QApplication>
#include <QTreeWidget>
#include <QtTest>

namespace
{

// Column 0 texts in depth-first order. isHidden() speaks for the item alone, so the ancestors are
// walked too: a row under a hidden parent is left out even if its own flag is clear. Collapsed
// rows still count as shown.
QStringList shown(const QTreeWidget &tree)
{
    QStringList list;
    // QTreeWidgetItemIterator wants a non-const tree; the items are just read here.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&tree)); *it; ++it) {
        bool hidden = false;
        for (QTreeWidgetItem *item = *it; item; item = item->parent())
            hidden = hidden || item->isHidden();
        if (!hidden)
            list.append((*it)->text(0));
    }
    return list;
}

}

class VTreeWidgetSearchLineTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void filters_data();
    void filters();
    void typingIsCoalesced();
    void newItemsFollowText();
    void treeWidgets();
    void cleanupTestCase();
};

void VTreeWidgetSearchLineTest::filters_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("empty") << "" << false << QStringList{"File", "Chapter", "Appendix", "Other", "x"};
    // "chap" matches Chapter alone. File stays because parents of a match are kept, while its
    // other child Appendix goes.
    QTest::newRow("a child keeps its parent") << "chap" << false << QStringList{"File", "Chapter"};
    // The match does not extend downwards: Other stays, its child x is hidden.
    QTest::newRow("the top row itself") << "other" << false << QStringList{"Other"};
    QTest::newRow("case sensitive") << "chap" << true << QStringList();
    // As a regular expression the dot would match the "h" of Chapter; taken literally it matches
    // nothing.
    QTest::newRow("no pattern syntax") << "C.apter" << false << QStringList();
}

void VTreeWidgetSearchLineTest::filters()
{
    QFETCH(QString, pattern);
    QFETCH(bool, caseSensitive);
    QFETCH(QStringList, expected);
    QTreeWidget tree;
    auto *file = new QTreeWidgetItem(&tree, QStringList{QStringLiteral("File")});
    new QTreeWidgetItem(file, QStringList{QStringLiteral("Chapter")});
    new QTreeWidgetItem(file, QStringList{QStringLiteral("Appendix")});
    auto *other = new QTreeWidgetItem(&tree, QStringList{QStringLiteral("Other")});
    new QTreeWidgetItem(other, QStringList{QStringLiteral("x")});
    VTreeWidgetSearchLine line(nullptr, &tree);
    QCOMPARE(line.caseSensitivity(), Qt::CaseInsensitive);
    QVERIFY(line.keepParentsVisible());
    line.setCaseSensitivity(caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    line.updateSearch(pattern);
    QCOMPARE(shown(tree), expected);
}

void VTreeWidgetSearchLineTest::typingIsCoalesced()
{
    QTreeWidget tree;
    new QTreeWidgetItem(&tree, QStringList{QStringLiteral("alpha")});
    new QTreeWidgetItem(&tree, QStringList{QStringLiteral("beta")});
    VTreeWidgetSearchLine line(nullptr, &tree);
    line.setText(QStringLiteral("b"));
    line.setText(QStringLiteral("be"));
    // No events have been processed since setText(), so the filter has not run yet and both rows
    // are still there.
    QCOMPARE(shown(tree).count(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(shown(tree), QStringList{QStringLiteral("beta")}, 10000);
}

void VTreeWidgetSearchLineTest::newItemsFollowText()
{
    QTreeWidget tree;
    auto *file = new QTreeWidgetItem(&tree, QStringList{QStringLiteral("File")});
    VTreeWidgetSearchLine line(nullptr, &tree);
    line.setText(QStringLiteral("keep"));
    line.updateSearch();
    new QTreeWidgetItem(file, QStringList{QStringLiteral("drop me")});
    new QTreeWidgetItem(file, QStringList{QStringLiteral("keep me")});
    // The hidden flags are read right after the insertion, with no event processing and no second
    // updateSearch() in between.
    QVERIFY(file->child(0)->isHidden());
    QVERIFY(!file->child(1)->isHidden());
}

void VTreeWidgetSearchLineTest::treeWidgets()
{
    VTreeWidgetSearchLine line;
    QVERIFY(!line.isEnabled());
    QVERIFY(!line.treeWidget());
    auto *first = new QTreeWidget;
    QTreeWidget second;
    line.addTreeWidget(first);
    line.addTreeWidget(&second);
    QVERIFY(line.isEnabled());
    // With two trees attached there is no single tree to return, so treeWidget() gives null.
    QVERIFY(!line.treeWidget());
    // A deleted tree has to drop out of the line by itself; after that the remaining one counts as
    // the single tree again.
    delete first;
    QCOMPARE(line.treeWidget(), &second);
    line.removeTreeWidget(&second);
    QVERIFY(!line.isEnabled());
    QVERIFY(line.treeWidgets().isEmpty());
}

// The search line's clear button fades as the tests type into it.
void VTreeWidgetSearchLineTest::cleanupTestCase()
{
    VexaTest::letToolkitAnimationsEnd();
}

QTEST_MAIN(VTreeWidgetSearchLineTest)

#include "vtreewidgetsearchlinetest.moc"
