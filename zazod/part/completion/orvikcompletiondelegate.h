#ifndef ORVIK_COMPLETIONDELEGATE_H
#define ORVIK_COMPLETIONDELEGATE_H

// The item delegate of both lists of a completion popup: the first cell of a
// row is selected in its match colour, item texts take the model's custom
// highlighting, and a click that changes a row's height refits the popup.
// Owned by the popup.

#include "expandingdelegate.h"

class ZazodCompletionWidget;
class ZazodDocument;
class ZazodRenderer;

class ZazodCompletionDelegate : public ExpandingDelegate
{
    Q_OBJECT
public:
    ZazodCompletionDelegate(ExpandingWidgetModel *model, ZazodCompletionWidget *parent);

    ZazodCompletionWidget *widget() const;
    ZazodRenderer *renderer() const;
    ZazodDocument *document() const;

protected:
    void adjustStyle(const QModelIndex &index, QStyleOptionViewItem &option) const override;
    QList<QTextLayout::FormatRange> createHighlighting(const QModelIndex &index,
                                                       QStyleOptionViewItem &option) const override;
    void heightChanged() const override;
};

#endif
