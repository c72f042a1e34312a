// The argument hints of the completion popup: the rows of the hint model,
// what they show, how well the selected item fits, and the hint window's
// size, place and navigation.

#include "completionpopupfixture.h"
#include "orvikargumenthintmodel.h"
#include "orvikargumenthinttree.h"
#include "orvikcompletionmodel.h"
#include "orvikcompletiontree.h"
#include "orvikrenderer.h"
#include "orvikrendererconfig.h"

#include <QScreen>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QtTest>

namespace
{
QMap<int, QVariant> depth(const QVariant &value)
{
    return {{Penna::CodeCompletionModel::HintDepthRole, value}};
}

// A popup over an empty line with the rows of model (and other, when given)
// in a user-started completion.
struct HintFixture {
    explicit HintFixture(RecordingModel &model, RecordingModel *other = nullptr)
        : popup({QString()})
    {
        popup.popup->registerCompletionModel(&model);
        if (other)
            popup.popup->registerCompletionModel(other);
        popup.view->setCursorPosition(Penna::Cursor(0, 0));
        popup.popup->userInvokedCompletion();
        hints = popup.popup->argumentHintModel();
        tree = popup.popup->argumentHintTree();
    }
    QString text(int row) const { return hints->index(row, 1).data().toString(); }
    PopupFixture popup;
    ZazodArgumentHintModel *hints = nullptr;
    ZazodArgumentHintTree *tree = nullptr;
};
}

class OrvikArgumentHintTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsByDepth();
    void markerRow();
    void displayText();
    void customHighlighting();
    void contextMatchQuality();
    void clearAnnounces();
    void noRowsHides();
    void wideHints();
    void keptOnScreen_data();
    void keptOnScreen();
    void topCut();
    void navigation();
    void popupWithHints();
};

void OrvikArgumentHintTest::rowsByDepth()
{
    RecordingModel model;
    model.addRow(QStringLiteral("a"), depth(1));
    model.addRow(QStringLiteral("b"), depth(1));
    model.addRow(QStringLiteral("c"), depth(2));
    model.addRow(QStringLiteral("d"), depth(QStringLiteral("3")));
    HintFixture fixture(model);
    QCOMPARE(fixture.hints->rowCount(), 5);
    const QList<bool> items{false, true, false, true, true};
    for (int row = 0; row < 5; ++row)
        QCOMPARE(fixture.hints->indexIsItem(fixture.hints->index(row, 0)), items.at(row));
    QCOMPARE(fixture.text(1).trimmed(), QStringLiteral("c"));
    QCOMPARE(fixture.text(3).trimmed(), QStringLiteral("b"));
    QCOMPARE(fixture.text(4).trimmed(), QStringLiteral("a"));
    QCOMPARE(fixture.hints->columnCount(), 2);
    QCOMPARE(fixture.hints->rowCount(fixture.hints->index(1, 0)), 0);
    QVERIFY(!fixture.hints->mapToSource(fixture.hints->index(0, 0)).isValid());
    const QModelIndex source = fixture.hints->mapToSource(fixture.hints->index(1, 1));
    QCOMPARE(source.column(), 1);
    QCOMPARE(source.sibling(source.row(), Penna::CodeCompletionModel::Name).data().toString(), QStringLiteral("c"));
    QVERIFY(!fixture.hints->index(9, 1).data().isValid());
}

void OrvikArgumentHintTest::markerRow()
{
    RecordingModel model;
    model.addRow(QStringLiteral("a"), depth(1));
    HintFixture fixture(model);
    const QModelIndex marker = fixture.hints->index(0, 0);
    QVERIFY(!fixture.hints->indexIsItem(marker));
    const QVariant text = marker.data(Qt::DisplayRole);
    QVERIFY(text.isValid());
    QCOMPARE(text.toString(), QString());
    QVERIFY(!fixture.hints->index(0, 1).data(Qt::DisplayRole).isValid());
    const QPalette palette = QApplication::palette();
    QCOMPARE(marker.data(Qt::ForegroundRole).value<QColor>(), palette.brush(QPalette::ToolTipText).color());
    QCOMPARE(marker.data(Qt::BackgroundRole).value<QColor>(), palette.brush(QPalette::ToolTipBase).color());
}

void OrvikArgumentHintTest::displayText()
{
    RecordingModel model;
    RecordingModel::Node *node = model.addRow(QStringLiteral("foo"), depth(1));
    node->texts[Penna::CodeCompletionModel::Prefix] = QStringLiteral("void");
    node->texts[Penna::CodeCompletionModel::Arguments] = QStringLiteral("(int a)");
    node->texts[Penna::CodeCompletionModel::Scope] = QStringLiteral("Skipped::");
    HintFixture fixture(model);
    QCOMPARE(fixture.text(1), QStringLiteral("void  foo (int a)  "));
    QVERIFY(!fixture.hints->index(1, 0).data(Qt::DisplayRole).isValid());
}

void OrvikArgumentHintTest::customHighlighting()
{
    RecordingModel model;
    QMap<int, QVariant> roles = depth(1);
    roles.insert(Penna::CodeCompletionModel::CustomHighlightRole,
                 QVariantList{0, 2, QVariant::fromValue<QTextFormat>(QTextFormat())});
    roles.insert(Penna::CodeCompletionModel::HighlightMethodRole, 2);
    model.addRow(QStringLiteral("abc"), roles);
    QMap<int, QVariant> plain = depth(2);
    plain.insert(Penna::CodeCompletionModel::HighlightMethodRole, 1);
    model.addRow(QStringLiteral("def"), plain);
    HintFixture fixture(model);
    // Rows: marker 2, "def", marker 1, "abc".
    QCOMPARE(fixture.text(3).trimmed(), QStringLiteral("abc"));
    const QModelIndex hint = fixture.hints->index(3, 1);
    QCOMPARE(hint.data(Penna::CodeCompletionModel::HighlightMethodRole), QVariant(2));
    QVERIFY(!fixture.hints->index(1, 1).data(Penna::CodeCompletionModel::HighlightMethodRole).isValid());

    // Every column gives (0, 2, invalid): each empty text has a gap of one,
    // so the Name column's triple starts at 4 ("" + " " three times).
    const QVariantList merged = hint.data(Penna::CodeCompletionModel::CustomHighlightRole).toList();
    QVERIFY2(merged.size() >= 3, qPrintable(QStringLiteral("%1 entries").arg(merged.size())));
    bool yellow = false;
    for (int i = 2; i < merged.size(); i += 3) {
        const QTextFormat format = merged.at(i).value<QTextFormat>();
        QVERIFY(format.isValid());
        yellow = yellow || format.background().color() == QColor(Qt::yellow);
    }
    QVERIFY(yellow);
}

void OrvikArgumentHintTest::contextMatchQuality()
{
    RecordingModel model;
    model.addRow(QStringLiteral("item"), {{Penna::CodeCompletionModel::MatchQualityRole, 7}});
    model.addRow(QStringLiteral("inner"), depth(1));
    model.addRow(QStringLiteral("outer"), depth(2));
    RecordingModel other;
    other.addRow(QStringLiteral("foreign"), depth(1));
    HintFixture fixture(model, &other);
    const QModelIndex current = fixture.popup.popup->treeView()->currentIndex();
    QVERIFY(current.isValid());
    const QModelIndex selected = fixture.popup.popup->model()->mapToSource(current);
    QCOMPARE(selected.sibling(selected.row(), Penna::CodeCompletionModel::Name).data().toString(),
             QStringLiteral("item"));
    QMap<QString, int> quality;
    for (int row = 0; row < fixture.hints->rowCount(); ++row) {
        const QModelIndex index = fixture.hints->index(row, 1);
        if (fixture.hints->indexIsItem(index))
            quality.insert(fixture.text(row).trimmed(), fixture.hints->contextMatchQuality(index));
    }
    QCOMPARE(quality.value(QStringLiteral("outer")), -1);
    QCOMPARE(quality.value(QStringLiteral("inner")), 7);
    QCOMPARE(quality.value(QStringLiteral("foreign")), -1);
    QVERIFY2(model.matchContextAsked.contains(QStringLiteral("inner")),
             qPrintable(QStringLiteral("%1 contexts asked").arg(model.matchContextAsked.size())));
    QCOMPARE(fixture.hints->contextMatchQuality(fixture.hints->index(0, 0)), -1);
}

void OrvikArgumentHintTest::clearAnnounces()
{
    RecordingModel model;
    model.addRow(QStringLiteral("a"), depth(1));
    HintFixture fixture(model);
    QSignalSpy resets(fixture.hints, &QAbstractItemModel::modelReset);
    fixture.hints->clear();
    QCOMPARE(resets.count(), 1);
    QCOMPARE(fixture.hints->rowCount(), 0);
}

void OrvikArgumentHintTest::noRowsHides()
{
    RecordingModel model;
    model.addRow(QStringLiteral("plain"));
    HintFixture fixture(model);
    QCOMPARE(fixture.hints->rowCount(), 0);
    fixture.tree->show();
    const QRect rect(10, 100, 50, 20);
    fixture.tree->updateGeometry(rect);
    QVERIFY(fixture.tree->isHidden());
    QCOMPARE(fixture.tree->geometry(), rect);
}

void OrvikArgumentHintTest::wideHints()
{
    RecordingModel model;
    model.addRow(QString(300, QLatin1Char('w')), depth(1));
    HintFixture fixture(model);
    const QRect screen = fixture.popup.view->screen()->geometry();
    QCOMPARE(screen.width() * 3 / 4, 600);
    fixture.tree->setColumnWidth(0, 900);
    const QRect rect(0, 300, 100, 10);
    fixture.tree->updateGeometry(rect);
    const QRect geometry = fixture.tree->geometry();
    QCOMPARE(geometry.width(), 600);
    QCOMPARE(geometry.bottom(), rect.bottom());
    QCOMPARE(fixture.tree->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    int rows = 0;
    for (int row = 0; row < fixture.hints->rowCount(); ++row)
        rows += fixture.tree->rowHeight(fixture.hints->index(row, 0));
    QCOMPARE(geometry.height(),
             rows + 2 * fixture.tree->frameWidth() + fixture.tree->horizontalScrollBar()->height() + 2);

    // The same rectangle again changes nothing.
    fixture.tree->updateGeometry(rect);
    QCOMPARE(fixture.tree->geometry(), geometry);
}

void OrvikArgumentHintTest::keptOnScreen_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("rightEdge");
    QTest::newRow("past the right edge") << 790 << true;
    QTest::newRow("before the left edge") << -40 << false;
}

void OrvikArgumentHintTest::keptOnScreen()
{
    QFETCH(int, left);
    QFETCH(bool, rightEdge);
    RecordingModel model;
    model.addRow(QStringLiteral("call(int a, int b)"), depth(1));
    HintFixture fixture(model);
    const QRect screen = fixture.popup.view->screen()->geometry();
    fixture.tree->setColumnWidth(0, 20);
    fixture.tree->setColumnWidth(1, 200);
    fixture.tree->updateGeometry(QRect(left, 300, 100, 10));
    const QRect geometry = fixture.tree->geometry();
    QVERIFY2(geometry.width() < 600, qPrintable(QStringLiteral("width %1").arg(geometry.width())));
    if (rightEdge)
        QCOMPARE(geometry.right(), screen.right());
    else
        QCOMPARE(geometry.left(), screen.left());
    QCOMPARE(fixture.tree->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

void OrvikArgumentHintTest::topCut()
{
    RecordingModel model;
    for (int i = 0; i < 6; ++i)
        model.addRow(QStringLiteral("hint%1").arg(i), depth(1));
    HintFixture fixture(model);
    const QModelIndex last = fixture.hints->index(fixture.hints->rowCount() - 1, 1);
    fixture.tree->setCurrentIndex(last);
    const QRect screen = fixture.tree->screen()->geometry();
    const int rowHeight = fixture.tree->rowHeight(last);
    fixture.tree->updateGeometry(QRect(0, 0, 100, 2 * rowHeight));
    const QRect geometry = fixture.tree->geometry();
    QCOMPARE(geometry.top(), screen.top());
    QCOMPARE(geometry.bottom(), 2 * rowHeight - 1);
    QVERIFY2(fixture.tree->verticalScrollBar()->value() > 0,
             qPrintable(QStringLiteral("scrolled to %1").arg(fixture.tree->verticalScrollBar()->value())));
}

void OrvikArgumentHintTest::navigation()
{
    RecordingModel model;
    model.addRow(QStringLiteral("a"), depth(1));
    model.addRow(QStringLiteral("b"), depth(1));
    model.addRow(QStringLiteral("c"), depth(2));
    HintFixture fixture(model);
    ZazodArgumentHintTree *tree = fixture.tree;
    // Rows: marker 2, c, marker 1, b, a.
    tree->setCurrentIndex(fixture.hints->index(4, 0));
    QVERIFY(!tree->nextCompletion());
    QCOMPARE(tree->currentIndex().row(), 4);
    tree->setCurrentIndex(fixture.hints->index(2, 0));
    QVERIFY(tree->nextCompletion());
    QCOMPARE(tree->currentIndex().row(), 3);
    QVERIFY(tree->previousCompletion());
    QCOMPARE(tree->currentIndex().row(), 1);
    QVERIFY(!tree->previousCompletion());
    QCOMPARE(tree->currentIndex().row(), 1);
    tree->bottom();
    QCOMPARE(tree->currentIndex().row(), 4);
    tree->top();
    QCOMPARE(tree->currentIndex().row(), 1);
}

// The popup places the hints above itself, moves between its list and the
// hints, and executes a hint.
void OrvikArgumentHintTest::popupWithHints()
{
    RecordingModel model;
    model.addRow(QStringLiteral("item"));
    model.addRow(QStringLiteral("h1"), depth(1));
    model.addRow(QStringLiteral("h2"), depth(1));
    PopupFixture f({QString()});
    f.view->move(50, 300);
    f.popup->registerCompletionModel(&model);
    f.view->setCursorPosition(Penna::Cursor(0, 0));
    f.popup->userInvokedCompletion();
    ZazodArgumentHintTree *tree = f.popup->argumentHintTree();
    QVERIFY(f.popup->isVisible());
    QVERIFY(tree->isVisible());
    const int lineHeight = int(f.view->renderer()->config()->fontMetrics().height());
    QCOMPARE(tree->geometry().bottom(), f.popup->y() - 2 * lineHeight);
    QCOMPARE(tree->x(), f.popup->x());

    // Up from the first item goes to the last hint, down from it back.
    QVERIFY(f.popup->treeView()->currentIndex().isValid());
    f.popup->cursorUp();
    QVERIFY(!f.popup->treeView()->currentIndex().isValid());
    QCOMPARE(tree->currentIndex().row(), 2);
    f.popup->cursorDown();
    QVERIFY(!tree->currentIndex().isValid());
    const QModelIndex current = f.popup->model()->mapToSource(f.popup->treeView()->currentIndex());
    QCOMPARE(current.sibling(current.row(), Penna::CodeCompletionModel::Name).data().toString(),
             QStringLiteral("item"));

    f.popup->cursorUp();
    f.popup->execute();
    QCOMPARE(model.executed, QStringList{QStringLiteral("h1")});
    QVERIFY(!f.popup->isCompletionActive());
}

QTEST_MAIN(OrvikArgumentHintTest)

#include "orvikargumenthinttest.moc"
