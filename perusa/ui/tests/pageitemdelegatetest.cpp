/*
 * Paints one-row models through PageItemDelegate into small images and checks by pixels where the
 * entry's text and its page column land. drawDisplay() gets no index, so display() first runs
 * paint() on a throwaway image and then calls drawDisplay() with a rectangle of its own. The
 * editing state turns the rectangles into red outlines, and outlineColumns() reads their x
 * positions for comparison with computed ones. Rows without a page column are compared pixel by
 * pixel with a plain QItemDelegate.
 */
#include "pageitemdelegate.h"

#include "settings.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyle>
#include <QTextDocument>
#include <QtTest>

#include <algorithm>

using Perusa::Settings;

namespace
{

// Makes drawDisplay() public, so that display() can call it with a rectangle of its own choice.
class Delegate : public PageItemDelegate
{
public:
    using PageItemDelegate::drawDisplay;
};

// The same for Qt's base class, whose picture is the reference for rows without a page column.
class PlainDelegate : public QItemDelegate
{
public:
    using QItemDelegate::drawDisplay;
};

const QColor outline(255, 0, 0);

QStyleOptionViewItem editingOption(Qt::LayoutDirection direction)
{
    // Edited: the display part draws its rectangle's outline in the text
    // colour, so that both rectangles can be measured.
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 300, 40);
    option.font = QApplication::font();
    option.direction = direction;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.state = QStyle::State_Enabled | QStyle::State_Editing | QStyle::State_Active;
    option.palette.setColor(QPalette::Text, outline);
    return option;
}

// The x of the outline's pixels in a row above the text.
QList<int> outlineColumns(const QImage &image)
{
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        // Row 3 is below the outline's top edge and above the centred text. The text is red as
        // well, so a row through it would report false columns.
        if (QColor(image.pixel(x, 3)) == outline)
            columns.append(x);
    }
    return columns;
}

// Measured with a QTextDocument, so the result includes the document's margins and is wider than
// the bare glyphs. pageColumn() derives its expected columns from it.
int textWidth(const QString &text)
{
    QTextDocument document;
    document.setDefaultFont(QApplication::font());
    document.setPlainText(text);
    return int(document.size().width());
}

// The flag must match the delegate's real class, because the static_casts below are unchecked.
QImage display(QAbstractItemDelegate *delegate, const QModelIndex &index, const QStyleOptionViewItem &option,
               const QRect &rect, bool plain)
{
    QImage scratch(300, 40, QImage::Format_RGB32);
    QPainter scratchPainter(&scratch);
    // Gives the delegate the index before drawDisplay() runs. The scratch image is never read, so
    // it needs no fill.
    delegate->paint(&scratchPainter, option, index);
    scratchPainter.end();

    QImage image(300, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QString text = QStringLiteral("Entry");
    if (plain)
        static_cast<PlainDelegate *>(delegate)->drawDisplay(&painter, option, rect, text);
    else
        static_cast<Delegate *>(delegate)->drawDisplay(&painter, option, rect, text);
    painter.end();
    return image;
}

QImage paintRow(QAbstractItemDelegate *delegate, const QModelIndex &index)
{
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 300, 24);
    option.font = QApplication::font();
    option.state = QStyle::State_Enabled;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = index.data().toString();
    QImage image(300, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    delegate->paint(&painter, option, index);
    return image;
}

}

class PageItemDelegateTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void roles();
    void pageColumn_data();
    void pageColumn();
    void plainRows_data();
    void plainRows();

private:
    // Owns the appended items. init() empties it, so a test finds its own item at row 0.
    QStandardItemModel m_model;
};

// Runs before each data row as well, so a setting changed by plainRows() does not reach the next
// one.
void PageItemDelegateTest::init()
{
    Settings::setTocPageColumn(true);
    m_model.clear();
}

void PageItemDelegateTest::roles()
{
    QCOMPARE(int(PageItemDelegate::PageRole), 0xf0001);
    QCOMPARE(int(PageItemDelegate::PageLabelRole), 0xf0002);
}

void PageItemDelegateTest::pageColumn_data()
{
    QTest::addColumn<QVariant>("page");
    QTest::addColumn<QVariant>("label");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("direction");

    // The label takes precedence when it has text; an empty or missing one falls back to the page.
    QTest::newRow("empty label, page 12") << QVariant(12) << QVariant(QString()) << "12" << int(Qt::LeftToRight);
    QTest::newRow("page as text") << QVariant(QStringLiteral("7")) << QVariant() << "7" << int(Qt::LeftToRight);
    QTest::newRow("label wins") << QVariant(3) << QVariant(QStringLiteral("iii")) << "iii" << int(Qt::LeftToRight);
    QTest::newRow("long label") << QVariant(3) << QVariant(QStringLiteral("Appendix B-104")) << "Appendix B-104"
                                << int(Qt::LeftToRight);
    QTest::newRow("label, no page") << QVariant() << QVariant(QStringLiteral("x")) << "x" << int(Qt::LeftToRight);
    QTest::newRow("right to left") << QVariant(12) << QVariant(QString()) << "12" << int(Qt::RightToLeft);
    QTest::newRow("right to left, long") << QVariant(3) << QVariant(QStringLiteral("Appendix B-104"))
                                         << "Appendix B-104" << int(Qt::RightToLeft);
}

void PageItemDelegateTest::pageColumn()
{
    QFETCH(QVariant, page);
    QFETCH(QVariant, label);
    QFETCH(QString, shown);
    QFETCH(int, direction);

    QStandardItem *item = new QStandardItem(QStringLiteral("Entry"));
    item->setData(page, PageItemDelegate::PageRole);
    item->setData(label, PageItemDelegate::PageLabelRole);
    m_model.appendRow(item);

    Delegate delegate;
    const QRect rect(10, 0, 280, 40);
    const QImage image = display(&delegate, m_model.index(0, 0), editingOption(Qt::LayoutDirection(direction)), rect,
                                 false);
    const int w = textWidth(shown);
    const int m = QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, nullptr);
    QList<int> expected;
    // Example with w = 20 and m = 2: the text outline spans 10 to 266 and the column 264 to 289,
    // which is 26 pixels wide. The two overlap, so the list is not yet in ascending order.
    if (direction == Qt::LeftToRight) {
        // Text: 10 .. 289 - (w + 3); page column: width w + 2m + 2 at the right.
        expected = {10, 289 - w - 3, 289 - w - 2 * m - 1, 289};
    } else {
        // Mirrored: with the same numbers the column spans 10 to 35 and the text 33 to 289.
        expected = {10, 10 + w + 2 * m + 1, 10 + w + 3, 289};
    }
    // With a focus margin of 1 the two rectangles share a column.
    std::sort(expected.begin(), expected.end());
    // std::unique drops equal neighbours only, so it has to follow the sort.
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    QCOMPARE(outlineColumns(image), expected);
}

void PageItemDelegateTest::plainRows_data()
{
    QTest::addColumn<bool>("column");
    QTest::addColumn<bool>("withRoles");

    // Either condition alone must suppress the column: here the data is present, in the next row
    // the setting is on.
    QTest::newRow("setting off") << false << true;
    QTest::newRow("no page data") << true << false;
}

void PageItemDelegateTest::plainRows()
{
    QFETCH(bool, column);
    QFETCH(bool, withRoles);

    Settings::setTocPageColumn(column);
    QStandardItem *item = new QStandardItem(QStringLiteral("An entry of the contents"));
    if (withRoles) {
        item->setData(12, PageItemDelegate::PageRole);
        item->setData(QStringLiteral("xii"), PageItemDelegate::PageLabelRole);
    }
    m_model.appendRow(item);

    PageItemDelegate delegate;
    QItemDelegate plain;
    QCOMPARE(paintRow(&delegate, m_model.index(0, 0)), paintRow(&plain, m_model.index(0, 0)));

    // The display part uses the whole rectangle, also for an invalid index.
    const QRect rect(10, 0, 280, 40);
    PlainDelegate plainDisplay;
    const QStyleOptionViewItem option = editingOption(Qt::LeftToRight);
    const QImage expected = display(&plainDisplay, m_model.index(0, 0), option, rect, true);
    // The parentheses keep the comma in the list from splitting the macro's arguments.
    QCOMPARE(outlineColumns(expected), (QList<int>{10, 289}));
    // One delegate serves both calls, so the invalid index is painted after a valid one.
    Delegate pageDelegate;
    QCOMPARE(display(&pageDelegate, m_model.index(0, 0), option, rect, false), expected);
    QCOMPARE(display(&pageDelegate, QModelIndex(), option, rect, false), expected);
}

// The application object must exist before fonts and styles are used, and the settings get their
// test name before init() writes to them.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Settings::instance(QStringLiteral("perusapageitemdelegatetestrc"));
    PageItemDelegateTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "pageitemdelegatetest.moc"
