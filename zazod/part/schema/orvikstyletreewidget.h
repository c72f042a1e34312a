#ifndef ORVIKSTYLETREEWIDGET_H
#define ORVIKSTYLETREEWIDGET_H

// The table in which text styles are edited: one row per style with its name
// drawn in that style, bold, italic, underline and strike-out boxes, four
// colour cells and, where asked for, whether the row still equals its
// default style. Edits go straight into the attributes the hosting tab
// holds. Owned by the default-styles or the highlighting tab.

#include "orvikextendedattribute.h"

#include <penna/attribute.h>

#include <QTreeWidget>

class ZazodStyleTreeWidget : public QTreeWidget
{
    Q_OBJECT
    friend class ZazodStyleTreeWidgetItem;

public:
    explicit ZazodStyleTreeWidget(QWidget *parent = nullptr, bool showUseDefaults = false);

    void emitChanged();

    // A top-level style row.
    void addItem(const QString &styleName, const Penna::Attribute::Ptr &defaultstyle,
                 const ZazodExtendedAttribute::Ptr &data = ZazodExtendedAttribute::Ptr());
    // A style row under a group heading.
    void addItem(QTreeWidgetItem *parent, const QString &styleName, const Penna::Attribute::Ptr &defaultstyle,
                 const ZazodExtendedAttribute::Ptr &data = ZazodExtendedAttribute::Ptr());

    void resizeColumns();
    // Paints the rows over the schema's background and selection colours,
    // with its normal text colour.
    void setPreviewColors(const QColor &background, const QColor &selection, const QColor &text);

public Q_SLOTS:
    // Context-menu entries: the entry's data names the property.
    void changeProperty();
    void unsetColor();
    void updateGroupHeadings();

Q_SIGNALS:
    void changed();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    QColor m_bgColor;
};

// A square icon filled with colour and outlined in black.
QIcon brushIcon(const QColor &color);

#endif
