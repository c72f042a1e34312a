#ifndef EXPANDINGDELEGATE_H
#define EXPANDINGDELEGATE_H

// The item delegate of the rows of an ExpandingWidgetModel: cell text with
// legible highlight ranges, text kept at the edge of grown rows, grown size
// hints and full expansion toggled by a click. Owned by the completion popup.

#include <QItemDelegate>
#include <QList>
#include <QModelIndex>
#include <QTextLayout>
#include <QVariant>

class ExpandingWidgetModel;

class ExpandingDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    ExpandingDelegate(ExpandingWidgetModel *model, QObject *parent);

    ExpandingWidgetModel *model() const { return m_model; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The row's size without any expansion.
    QSize basicSizeHint(const QModelIndex &index) const;

    // Reads a custom-highlighting list (start, length, format triples);
    // malformed triples are skipped.
    static QList<QTextLayout::FormatRange> highlightingFromVariantList(const QList<QVariant> &customHighlights);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    void drawDisplay(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                     const QString &text) const override;
    void drawDecoration(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                        const QPixmap &pixmap) const override;

    // Hooks for derived delegates: the style of a cell before it is painted,
    // the highlight ranges of an item cell, and a row height changed by a click.
    virtual void adjustStyle(const QModelIndex &index, QStyleOptionViewItem &option) const;
    virtual QList<QTextLayout::FormatRange> createHighlighting(const QModelIndex &index,
                                                               QStyleOptionViewItem &option) const;
    virtual void heightChanged() const;

    // A group header's text spans all columns.
    void adjustRect(QRect &rect) const;

    // Offset subtracted from the highlight starts of the cell being drawn.
    mutable int m_currentColumnStart = 0;
    mutable QList<QTextLayout::FormatRange> m_cachedHighlights;
    mutable Qt::Alignment m_cachedAlignment;
    mutable QColor m_backgroundColor;
    mutable QModelIndex m_currentIndex;

private:
    ExpandingWidgetModel *m_model;
};

#endif
