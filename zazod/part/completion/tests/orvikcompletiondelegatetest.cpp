// Painting the rows of the completion lists: the match colour of the first
// cell, custom highlighting, grown size hints, clicks that expand, and the
// partial-expansion text drawn by the tree.

#include "expandingtree.h"
#include "orvikcompletiondelegate.h"
#include "rowsmodel.h"

#include <penna/codecompletionmodel.h>

#include <QMouseEvent>
#include <QPainter>
#include <QTextCharFormat>
#include <QtTest>

using CCM = Penna::CodeCompletionModel;

namespace
{
// Opens the delegate's hooks and counts height changes.
class OpenDelegate : public ZazodCompletionDelegate
{
public:
    explicit OpenDelegate(ExpandingWidgetModel *model)
        : ZazodCompletionDelegate(model, nullptr)
    {
    }
    using ExpandingDelegate::m_cachedAlignment;
    using ZazodCompletionDelegate::adjustStyle;
    using ZazodCompletionDelegate::createHighlighting;
    // Sends a left button release through editorEvent() and returns whether the delegate took it.
    // The option is left at its defaults, so only the event and the index decide the outcome.
    bool click(const QModelIndex &index)
    {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        return editorEvent(&release, model(), QStyleOptionViewItem(), index);
    }
    // Replaces the inherited reaction with a count. The hook is const, which is why the counter
    // has to be mutable.
    void heightChanged() const override { ++heightChanges; }
    mutable int heightChanges = 0;
};

// A tree whose painting can be asked for directly.
class PaintTree : public ExpandingTree
{
public:
    PaintTree()
        : ExpandingTree(nullptr)
    {
    }
};

// Returned as the base class so that a QVariant made from it holds a QTextFormat, the type the
// highlight lists carry. Nothing is lost, as QTextFormat itself stores the kind of format and its
// properties.
QTextFormat colourFormat(const QColor &colour)
{
    QTextCharFormat format;
    format.setForeground(colour);
    return format;
}

// Describes a cell that is selected in an enabled, active view. Highlight is set to plain blue for
// the three colour groups, so a test can tell whether the delegate replaced it.
QStyleOptionViewItem selectedOption(const QRect &rect)
{
    QStyleOptionViewItem option;
    option.rect = rect;
    option.state = QStyle::State_Selected | QStyle::State_Enabled | QStyle::State_Active;
    option.showDecorationSelected = true;
    option.palette.setColor(QPalette::Highlight, Qt::blue);
    option.font = QFont();
    return option;
}
}

Q_DECLARE_METATYPE(QList<QVariant>)

class OrvikCompletionDelegateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void matchColourOnlyInFirstColumn();
    void highlighting_data();
    void highlighting();
    void highlightingFromVariantList_data();
    void highlightingFromVariantList();
    void sizeHints();
    void clickToggles();
    void alignment();
    void partialExpansionText();
};

void OrvikCompletionDelegateTest::matchColourOnlyInFirstColumn()
{
    RowsModel model(2);
    // Only row 0 gets a match quality; row 1 is the counter-example at the end of the test.
    model.roles[0].insert(CCM::MatchQualityRole, 8);
    OpenDelegate delegate(&model);
    const QColor match = QColor::fromRgba(model.matchColor(model.index(0, 0)));
    // The expected colour comes from the model. It must differ from blue, or the comparisons below
    // could not tell a replaced colour from one left alone.
    QVERIFY2(match.isValid() && match != Qt::blue, qPrintable(match.name()));

    for (int column = 0; column < 2; ++column) {
        QStyleOptionViewItem option = selectedOption(QRect(0, 0, 120, 20));
        delegate.adjustStyle(model.index(0, column), option);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled, QPalette::Inactive}) {
            QCOMPARE(option.palette.color(group, QPalette::Highlight), column == 0 ? match : QColor(Qt::blue));
        }

        // Painted: the selected cell's background is the chosen colour.
        QImage image(120, 20, QImage::Format_ARGB32);
        // White is neither of the expected colours, so a background that was never painted fails
        // too.
        image.fill(Qt::white);
        QPainter painter(&image);
        delegate.paint(&painter, selectedOption(QRect(0, 0, 120, 20)), model.index(0, column));
        painter.end();
        // The pixel lies near the right edge at half height, away from where the text of the cell
        // starts, so it shows background.
        QCOMPARE(QColor(image.pixel(118, 10)), column == 0 ? match : QColor(Qt::blue));
    }

    // A row without match quality keeps the ordinary selection colour.
    QStyleOptionViewItem option = selectedOption(QRect(0, 0, 120, 20));
    delegate.adjustStyle(model.index(1, 0), option);
    QCOMPARE(option.palette.color(QPalette::Active, QPalette::Highlight), QColor(Qt::blue));
}

void OrvikCompletionDelegateTest::highlighting_data()
{
    QTest::addColumn<QVariant>("method");
    QTest::addColumn<QList<QVariant>>("custom");
    QTest::addColumn<int>("ranges");
    // The list is flat, in triples of start, length and format: two characters from 0 in red, then
    // one character from 3 in green, which makes two ranges.
    const QList<QVariant> two{0, 2, colourFormat(Qt::red), 3, 1, colourFormat(Qt::green)};
    // The custom ranges count only for the methods 2 and 3. With 1, with text that is no number or
    // with no value at all, the same list gives none.
    QTest::newRow("custom and internal") << QVariant(3) << two << 2;
    QTest::newRow("custom") << QVariant(2) << two << 2;
    QTest::newRow("internal only") << QVariant(1) << two << 0;
    QTest::newRow("not a number") << QVariant(QStringLiteral("custom")) << two << 0;
    QTest::newRow("none") << QVariant() << two << 0;
    // The start of the first triple is no number, so that triple is dropped with a warning, while
    // the second still gives its range.
    QTest::newRow("one malformed triple")
        << QVariant(2) << QList<QVariant>{QStringLiteral("x"), 2, colourFormat(Qt::red), 3, 1, colourFormat(Qt::green)}
        << 1;
}

void OrvikCompletionDelegateTest::highlighting()
{
    QFETCH(QVariant, method);
    QFETCH(QList<QVariant>, custom);
    QFETCH(int, ranges);
    RowsModel model(1);
    model.roles[0].insert(CCM::HighlightMethodRole, method);
    model.roles[0].insert(CCM::CustomHighlightRole, custom);
    OpenDelegate delegate(&model);
    // Only the malformed row expects one range, so the count also tells when the warning is due.
    // It must be announced before the call, and the test fails if it does not come.
    if (ranges == 1)
        QTest::ignoreMessage(QtWarningMsg, "Unable to convert triple to custom formatting.");
    QStyleOptionViewItem option;
    QCOMPARE(delegate.createHighlighting(model.index(0, 1), option).count(), ranges);
}

void OrvikCompletionDelegateTest::highlightingFromVariantList_data()
{
    QTest::addColumn<QList<QVariant>>("list");
    QTest::addColumn<int>("ranges");
    QTest::addColumn<QString>("warning");
    const QTextFormat red = colourFormat(Qt::red);
    // Seven items make two whole triples, and the odd one at the end is ignored without a warning.
    QTest::newRow("seven items") << QList<QVariant>{0, 1, red, 1, 1, red, 5} << 2 << QString();
    // A block format draws a warning, yet the range is still counted. A length that is no number,
    // in the next row, costs the whole triple.
    QTest::newRow("not a character format")
        << QList<QVariant>{0, 1, QVariant(QTextFormat(QTextFormat::BlockFormat))} << 1 << "Format is not valid";
    QTest::newRow("length not a number") << QList<QVariant>{0, QStringLiteral("long"), red} << 0
                                         << "Unable to convert triple to custom formatting.";
}

void OrvikCompletionDelegateTest::highlightingFromVariantList()
{
    QFETCH(QList<QVariant>, list);
    QFETCH(int, ranges);
    QFETCH(QString, warning);
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    QCOMPARE(ExpandingDelegate::highlightingFromVariantList(list).count(), ranges);
}

void OrvikCompletionDelegateTest::sizeHints()
{
    RowsModel model(3);
    QTreeView tree;
    model.tree = &tree;
    tree.setModel(&model);
    OpenDelegate delegate(&model);
    tree.setItemDelegate(&delegate);

    auto *widget = new QWidget;
    widget->resize(100, 50);
    model.roles[0].insert(CCM::ExpandableRole, true);
    model.roles[0].insert(CCM::ExpandWidgetRole, QVariant::fromValue<QWidget *>(widget));
    model.roles[1].insert(CCM::SelectionNoticeRole, QStringLiteral("notice"));

    const QStyleOptionViewItem option;
    // The plain height is taken before the row expands, as the base for the sums below.
    const int basic = delegate.basicSizeHint(model.index(0, 0)).height();
    model.setExpanded(model.index(0, 0), true);
    // The expanded row grows by the widget's height of 50 plus 10 more, hence 60.
    QCOMPARE(delegate.sizeHint(option, model.index(0, 0)).height(), basic + 60);
    model.rowSelected(model.index(1, 0));
    QVERIFY2(model.isPartiallyExpanded(model.index(1, 0)) != ExpandingWidgetModel::PartialNone,
             "row 1 is not partially expanded");
    // Selecting a row that has a notice expands it partially, which adds a fixed 40. Row 2 below
    // is neither expanded nor noticed and keeps its basic size.
    QCOMPARE(delegate.sizeHint(option, model.index(1, 0)).height(),
             delegate.basicSizeHint(model.index(1, 0)).height() + 40);
    QCOMPARE(delegate.sizeHint(option, model.index(2, 0)), delegate.basicSizeHint(model.index(2, 0)));
    // Collapsed while the tree still exists, so that no row is left expanded when the tree and
    // then the model are destroyed.
    model.setExpanded(model.index(0, 0), false);
}

void OrvikCompletionDelegateTest::clickToggles()
{
    RowsModel model(2);
    model.roles[0].insert(CCM::ExpandableRole, true);
    model.roles[0].insert(CCM::ExpandWidgetRole, QStringLiteral("details"));
    OpenDelegate delegate(&model);

    QVERIFY(delegate.click(model.index(0, 0)));
    QVERIFY(model.isExpanded(model.index(0, 0)));
    QCOMPARE(delegate.heightChanges, 1);

    // A row that cannot expand: nothing changes, yet the click is handled.
    QVERIFY(delegate.click(model.index(1, 0)));
    QVERIFY(!model.isExpanded(model.index(1, 0)));
    // The height change is reported for a handled click even if the row did not expand, so the
    // count rises to 2.
    QCOMPARE(delegate.heightChanges, 2);

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The call goes through the base class, where editorEvent() is public. A press must be left
    // unhandled, since only the release toggles; otherwise one click would act twice.
    QVERIFY(!static_cast<QAbstractItemDelegate &>(delegate).editorEvent(&press, &model, QStyleOptionViewItem(),
                                                                        model.index(0, 0)));
    model.setExpanded(model.index(0, 0), false);
}

void OrvikCompletionDelegateTest::alignment()
{
    RowsModel model(3);
    QTreeView tree;
    model.tree = &tree;
    tree.setModel(&model);
    OpenDelegate delegate(&model);
    model.roles[2].insert(CCM::SelectionNoticeRole, QStringLiteral("notice"));
    // Selecting row 2 after row 0 expands it upwards.
    model.roles[0].insert(CCM::SelectionNoticeRole, QStringLiteral("notice"));
    model.rowSelected(model.index(0, 0));
    model.rowSelected(model.index(2, 0));
    QCOMPARE(model.isPartiallyExpanded(model.index(2, 0)), ExpandingWidgetModel::PartialAbove);

    QImage image(120, 60, QImage::Format_ARGB32);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 120, 60);
    // Painting sets the cached alignment. Row 2 is expanded upwards, so its own text goes to the
    // bottom, below the notice.
    delegate.paint(&painter, option, model.index(2, 1));
    QCOMPARE(delegate.m_cachedAlignment, Qt::Alignment(Qt::AlignBottom));
    // Row 1 is not expanded. Painting it right after row 2 shows that the alignment is worked out
    // anew for the row and not left over.
    delegate.paint(&painter, option, model.index(1, 1));
    QCOMPARE(delegate.m_cachedAlignment, Qt::Alignment(Qt::AlignTop));
}

void OrvikCompletionDelegateTest::partialExpansionText()
{
    RowsModel model(3);
    PaintTree tree;
    model.tree = &tree;
    tree.setModel(&model);
    OpenDelegate delegate(&model);
    tree.setItemDelegate(&delegate);
    // Alternating colours would paint some rows in a colour other than Base, and the red check at
    // the end relies on Base.
    tree.setAlternatingRowColors(false);
    QPalette palette = tree.palette();
    palette.setColor(QPalette::Base, Qt::red);
    tree.setPalette(palette);
    tree.resize(300, 200);
    tree.show();
    // The text rectangle and the grabbed image depend on real geometry, so the window has to be on
    // screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&tree));

    model.roles[1].insert(CCM::SelectionNoticeRole, QStringLiteral("<b>x</b>"));
    model.rowSelected(model.index(1, 0));
    // The selection made row 1 taller, so the rows are laid out again before its rectangle is
    // asked for.
    tree.doItemsLayout();
    const QRect rect = model.partialExpandRect(model.index(1, 0));
    QVERIFY2(rect.isValid(), "the partially expanded row has a text rectangle");

    const QImage image = tree.viewport()->grab().toImage();
    // bottomRight() is the last pixel inside the rectangle. Two pixels further in there is
    // background and no text, and it must be white although Base is red.
    const QPoint inside = rect.bottomRight() - QPoint(2, 2);
    QCOMPARE(QColor(image.pixel(inside)), QColor(Qt::white));
    // Three pixels past the right edge the tree's red shows again, so the white area ends with the
    // rectangle.
    QCOMPARE(QColor(image.pixel(rect.right() + 3, rect.bottom())), QColor(Qt::red));
}

QTEST_MAIN(OrvikCompletionDelegateTest)
#include "orvikcompletiondelegatetest.moc"
