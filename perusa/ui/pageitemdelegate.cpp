/*
 * Splits an item's display rectangle between its text and a page column. paint stores the index
 * and enters the base class, which calls back into drawDisplay; that reads the page roles through
 * the stored index and draws twice, first the text, then the page. drawDisplay therefore relies on
 * paint having run for the same item.
 */
#include "pageitemdelegate.h"

#include "settings.h"

#include <QApplication>
#include <QModelIndex>
#include <QStyle>
#include <QTextDocument>

class PageItemDelegate::Private
{
public:
    // drawDisplay is given no index: paint leaves it here.
    QModelIndex index;
};

PageItemDelegate::PageItemDelegate(QObject *parent)
    : QItemDelegate(parent)
    , d(new Private)
{
}

PageItemDelegate::~PageItemDelegate()
{
    delete d;
}

void PageItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    d->index = index;
    QItemDelegate::paint(painter, option, index);
}

void PageItemDelegate::drawDisplay(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                                   const QString &text) const
{
    const QVariant pageVariant = d->index.data(PageRole);
    const QVariant labelVariant = d->index.data(PageLabelRole);
    // An item with neither a label string nor a page value that converts to text keeps the whole
    // rectangle, as does any item while the column is switched off.
    if ((labelVariant.type() != QVariant::String && !pageVariant.canConvert(QVariant::String))
        || !Perusa::Settings::tocPageColumn()) {
        QItemDelegate::drawDisplay(painter, option, rect, text);
        return;
    }
    QString label = labelVariant.toString();
    const QString page = label.isEmpty() ? pageVariant.toString() : label;

    // Serves only to measure how wide the page text is in the item's font.
    QTextDocument document;
    document.setPlainText(page);
    document.setDefaultFont(option.font);
    const int margin = QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, nullptr);
    const int pageRectWidth = int(document.size().width());

    QRect newRect(rect);
    QRect pageRect(rect);
    if (option.direction == Qt::RightToLeft) {
        pageRect.setRight(pageRect.left() + pageRectWidth + 2 * margin + 1);
        newRect.setLeft(newRect.left() + pageRectWidth + 3);
    } else {
        // With a right edge of 199, a text width of 20 and a margin of 2, the column starts at
        // 174.
        pageRect.setLeft(pageRect.right() - pageRectWidth - 2 * margin - 1);
        newRect.setRight(newRect.right() - pageRectWidth - 3);
    }

    QItemDelegate::drawDisplay(painter, option, newRect, text);
    QStyleOptionViewItem newOption(option);
    newOption.displayAlignment = (option.displayAlignment & ~Qt::AlignHorizontal_Mask) | Qt::AlignRight;
    QItemDelegate::drawDisplay(painter, newOption, pageRect, page);
}
