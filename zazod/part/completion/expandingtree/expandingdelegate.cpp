/*
 * Paints the cells of a tree whose rows can grow, and turns mouse releases into expansion changes.
 * paint() leaves the index, alignment, background and highlights of the current cell in mutable
 * members; the base class then calls drawDisplay() and drawDecoration(), which read them because
 * their parameters don't carry that state. Row heights come from sizeHint(), whose additions have
 * to match the geometry ExpandingWidgetModel computes for its widgets and notices.
 */
#include "expandingdelegate.h"

#include "expandingwidgetmodel.h"
#include "orvikdebugareas.h"

#include <vdebug.h>

#include <QApplication>
#include <QBrush>
#include <QMouseEvent>
#include <QPainter>
#include <QTextCharFormat>
#include <QTreeView>

#include <cmath>

namespace
{
// How far apart two colours look, weighting green most: red counts half and
// blue not at all.
double readabilityContrast(QColor a, QColor b)
{
    // With blue cleared in both colours the last term of the sum is 0. Black against white gives
    // 255 for green plus 127 for halved red, so 382 is the largest result.
    a.setBlue(0);
    b.setBlue(0);
    a.setRed(a.red() / 2);
    b.setRed(b.red() / 2);
    return double(std::abs(a.green() - b.green()) + std::abs(a.red() - b.red()) + std::abs(a.blue() - b.blue()));
}
}

ExpandingDelegate::ExpandingDelegate(ExpandingWidgetModel *model, QObject *parent)
    : QItemDelegate(parent)
    , m_cachedAlignment(Qt::Alignment())
    , m_model(model)
{
}

void ExpandingDelegate::paint(QPainter *painter, const QStyleOptionViewItem &optionOld, const QModelIndex &index) const
{
    QStyleOptionViewItem option(optionOld);
    m_currentIndex = index;

    adjustStyle(index, option);

    // The widget belongs to the row, not to a cell, so placing it from column 0 alone is enough.
    if (index.column() == 0) {
        m_model->placeExpandingWidget(index);
    }

    // A notice above the text takes the upper part of the row, so the text moves to the bottom
    // edge; otherwise it stays at the top and the added height lies below it.
    m_cachedAlignment = m_model->isPartiallyExpanded(index) == ExpandingWidgetModel::PartialAbove ? Qt::AlignBottom
                                                                                                  : Qt::AlignTop;
    option.decorationAlignment = m_cachedAlignment;
    option.displayAlignment = m_cachedAlignment;

    // Group headers get no new highlights further down, so without this they would be drawn with
    // the ranges of an earlier cell.
    m_cachedHighlights.clear();
    // drawDisplay() measures text contrast against this colour, so it follows what lies behind the
    // cell: the highlight of the matching colour group, the model's brush, or the application's
    // base colour.
    if (option.showDecorationSelected && (option.state & QStyle::State_Selected)) {
        QPalette::ColorGroup group = QPalette::Active;
        if (!(option.state & QStyle::State_Enabled)) {
            group = QPalette::Disabled;
        } else if (!(option.state & QStyle::State_Active)) {
            group = QPalette::Inactive;
        }
        m_backgroundColor = option.palette.color(group, QPalette::Highlight);
    } else {
        const QVariant background = index.data(Qt::BackgroundRole);
        if (background.canConvert<QBrush>()) {
            m_backgroundColor = background.value<QBrush>().color();
        } else {
            m_backgroundColor = QApplication::palette().color(QPalette::Base);
        }
    }

    if (m_model->indexIsItem(index)) {
        // Reset before the hook runs, so that an override of createHighlighting() can set an
        // offset without inheriting the last cell's.
        m_currentColumnStart = 0;
        m_cachedHighlights = createHighlighting(index, option);
    }

    QItemDelegate::paint(painter, option, index);

    if (m_model->isExpanded(index)) {
        if (QWidget *widget = m_model->expandingWidget(index)) {
            widget->update();
        }
    }
}

QList<QTextLayout::FormatRange> ExpandingDelegate::createHighlighting(const QModelIndex &, QStyleOptionViewItem &) const
{
    // With no ranges, drawDisplay() covers the whole text with one range in the palette's text
    // colour.
    return QList<QTextLayout::FormatRange>();
}

void ExpandingDelegate::adjustStyle(const QModelIndex &, QStyleOptionViewItem &) const { }

void ExpandingDelegate::heightChanged() const { }

QSize ExpandingDelegate::basicSizeHint(const QModelIndex &index) const
{
    // Calls the base class directly, so the growth added in sizeHint() is left out;
    // basicRowHeight() needs this to find where the text part of a grown row ends.
    return QItemDelegate::sizeHint(QStyleOptionViewItem(), index);
}

QSize ExpandingDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize s = QItemDelegate::sizeHint(option, index);
    QWidget *widget = m_model->isExpanded(index) ? m_model->expandingWidget(index) : nullptr;
    if (widget) {
        // placeExpandingWidget() starts the widget 5 pixels below the basic height, which leaves
        // the other 5 under it.
        s.rheight() += widget->height() + 10;
    } else if (m_model->isPartiallyExpanded(index) != ExpandingWidgetModel::PartialNone) {
        // partialExpandRect() stays 5 pixels away from both ends, so 30 of these 40 remain for the
        // notice.
        s.rheight() += 40;
    }
    return s;
}

void ExpandingDelegate::adjustRect(QRect &rect) const
{
    if (m_model->indexIsItem(m_currentIndex)) {
        return;
    }
    QTreeView *tree = m_model->treeView();
    if (!tree) {
        return;
    }
    rect.setLeft(tree->columnViewportPosition(0));
    const int columns = m_model->columnCount(m_currentIndex.parent());
    if (columns > 0) {
        // A last column at 100 with a width of 50 puts the edge at 150.
        rect.setRight(tree->columnViewportPosition(columns - 1) + tree->columnWidth(columns - 1));
    }
}

void ExpandingDelegate::drawDisplay(QPainter *painter, const QStyleOptionViewItem &option, const QRect &_rect,
                                    const QString &text) const
{
    QRect rect = _rect;
    adjustRect(rect);

    QTextLayout layout(text, option.font, painter->device());

    QVector<QTextLayout::FormatRange> additionalFormats;
    const int s = m_currentColumnStart;
    for (int i = 0; i < m_cachedHighlights.count(); ++i) {
        const QTextLayout::FormatRange &h = m_cachedHighlights.at(i);
        // Ranges ending at or before the offset have no text in this cell. With an offset of 10, a
        // range from 4 of length 6 is dropped, while one starting at 12 starts at 2 here.
        if (h.start + h.length <= s) {
            continue;
        }
        if (additionalFormats.isEmpty() && i != 0) {
            const QTextLayout::FormatRange &before = m_cachedHighlights.at(i - 1);
            if (before.start + before.length > s) {
                QTextLayout::FormatRange fr;
                fr.start = 0;
                fr.length = before.start + before.length - s;
                fr.format = before.format;
                additionalFormats.append(fr);
            }
        }
        QTextLayout::FormatRange fr;
        fr.start = h.start - s;
        fr.length = h.length;
        fr.format = h.format;
        additionalFormats.append(fr);
    }

    // Text after the last range gets the palette's text colour. For 10 characters and a last range
    // at 2 of length 3, missing is 5 and the extra range starts at 5.
    const int missing = additionalFormats.isEmpty()
                            ? text.length()
                            : text.length() - (additionalFormats.last().start + additionalFormats.last().length);
    if (missing > 0) {
        QTextLayout::FormatRange fr;
        fr.start = text.length() - missing;
        fr.length = missing;
        QTextCharFormat fm;
        fm.setForeground(option.palette.brush(QPalette::Text));
        fr.format = fm;
        additionalFormats.append(fr);
    }

    if (m_backgroundColor.isValid()) {
        for (QTextLayout::FormatRange &fr : additionalFormats) {
            const QColor background = fr.format.hasProperty(QTextFormat::BackgroundBrush)
                                          ? fr.format.background().color()
                                          : m_backgroundColor;
            const QColor foreground = fr.format.foreground().color();
            const QColor inverted = QColor::fromRgb(255 - foreground.red(), 255 - foreground.green(),
                                                    255 - foreground.blue());
            // Black on a background of (40, 40, 40) scores 40 + 20 = 60 and its inverse, white,
            // 215 + 107 = 322, so the text turns white. On a tie the original colour stays.
            if (readabilityContrast(inverted, background) > readabilityContrast(foreground, background)) {
                QBrush brush = fr.format.foreground();
                brush.setColor(inverted);
                fr.format.setForeground(brush);
            }
        }
    }

    // Runs backwards so that removeAt() doesn't shift entries still to be visited. Formats are
    // rebuilt from colours, underline and weight; other properties, such as italics, don't reach
    // the layout.
    for (int i = additionalFormats.count() - 1; i >= 0; --i) {
        if (additionalFormats[i].length == 0) {
            additionalFormats.removeAt(i);
            continue;
        }
        const QTextCharFormat old = additionalFormats[i].format;
        QTextCharFormat fresh;
        fresh.setForeground(QBrush(old.foreground().color()));
        if (old.hasProperty(QTextFormat::BackgroundBrush)) {
            fresh.setBackground(old.background());
        }
        fresh.setUnderlineStyle(old.underlineStyle());
        fresh.setUnderlineColor(old.underlineColor());
        fresh.setFontWeight(old.fontWeight());
        additionalFormats[i].format = fresh;
    }

    layout.setFormats(additionalFormats);

    QTextOption to;
    // The base class can replace displayAlignment by the model's TextAlignmentRole, so the
    // vertical edge chosen in paint() is added again.
    to.setAlignment(m_cachedAlignment | option.displayAlignment);
    to.setWrapMode(QTextOption::WrapAnywhere);
    layout.setTextOption(to);

    // Only one line is laid out, so text beyond its width isn't drawn; WrapAnywhere lets it break
    // inside a word and fill the cell.
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLineWidth(option.displayAlignment == Qt::AlignRight ? rect.width() - 8 : rect.width());
    }
    layout.endLayout();

    // QTextLayout handles horizontal alignment only, so the bottom edge is applied by hand.
    if (to.alignment() & Qt::AlignBottom) {
        const int lineHeight = line.isValid() ? int(line.height()) : 0;
        layout.draw(painter, QPoint(rect.left(), rect.bottom() - lineHeight));
    } else {
        layout.draw(painter, rect.topLeft());
    }
}

void ExpandingDelegate::drawDecoration(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                                       const QPixmap &pixmap) const
{
    if (m_model->indexIsItem(m_currentIndex)) {
        QItemDelegate::drawDecoration(painter, option, rect, pixmap);
    }
}

bool ExpandingDelegate::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &,
                                    const QModelIndex &index)
{
    // setExpanded() ignores rows that can't expand, but their release is consumed and
    // heightChanged() called all the same.
    if (event->type() == QEvent::MouseButtonRelease) {
        event->accept();
        m_model->setExpanded(index, !m_model->isExpanded(index));
        heightChanged();
        return true;
    }
    event->ignore();
    return false;
}

QList<QTextLayout::FormatRange> ExpandingDelegate::highlightingFromVariantList(const QList<QVariant> &customHighlights)
{
    QList<QTextLayout::FormatRange> ret;
    // The bound drops an incomplete triple at the end: 7 entries yield two triples.
    for (int i = 0; i + 2 < customHighlights.count(); i += 3) {
        bool startOk = false;
        bool lengthOk = false;
        const int start = customHighlights[i].toInt(&startOk);
        const int length = customHighlights[i + 1].toInt(&lengthOk);
        if (!startOk || !lengthOk || !customHighlights[i + 2].canConvert<QTextFormat>()) {
            vWarning(ZazodDebugArea::General) << "Unable to convert triple to custom formatting.";
            continue;
        }
        const QTextFormat textFormat = customHighlights[i + 2].value<QTextFormat>();
        QTextLayout::FormatRange format;
        format.start = start;
        format.length = length;
        format.format = textFormat.toCharFormat();
        if (!textFormat.isCharFormat()) {
            vWarning(ZazodDebugArea::General) << "Format is not valid";
        }
        ret << format;
    }
    return ret;
}
