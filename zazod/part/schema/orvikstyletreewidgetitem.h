#ifndef ORVIKSTYLETREEWIDGETITEM_H
#define ORVIKSTYLETREEWIDGETITEM_H

// One row of the style tree. A row without an actual style edits a default
// style in place; a row with one edits a private copy of its default with
// the actual style's properties over it, and writes every change back into
// the actual style. Owned by the tree or its group heading.

#include "orvikextendedattribute.h"

#include <penna/attribute.h>

#include <QTreeWidgetItem>

class ZazodStyleTreeWidget;

class ZazodStyleTreeWidgetItem : public QTreeWidgetItem
{
public:
    // The columns; 1 to 9 are also the property numbers of changeProperty.
    enum Columns {
        Context = 0,
        Bold,
        Italic,
        Underline,
        StrikeOut,
        Foreground,
        SelectedForeground,
        Background,
        SelectedBackground,
        UseDefaultStyle,
        NumColumns
    };
    // The two unset actions.
    enum UnsetColor { UnsetBackground = 100, UnsetSelectedBackground = 101 };

    ZazodStyleTreeWidgetItem(QTreeWidgetItem *parent, const QString &styleName,
                             const Penna::Attribute::Ptr &defaultstyle,
                             const ZazodExtendedAttribute::Ptr &data = ZazodExtendedAttribute::Ptr());
    ZazodStyleTreeWidgetItem(QTreeWidget *parent, const QString &styleName, const Penna::Attribute::Ptr &defaultstyle,
                             const ZazodExtendedAttribute::Ptr &data = ZazodExtendedAttribute::Ptr());
    ~ZazodStyleTreeWidgetItem() override;

    void initStyle();
    void updateStyle();
    void changeProperty(int p);
    void toggleDefStyle();
    void setColor(int column);
    void unsetColor(int c);

    // A row that edits a default style itself.
    bool isDefault() const { return !m_actualStyle; }
    // Whether the actual style's properties differ from the default's.
    bool defStyle() const;

    Penna::Attribute::Ptr currentStyle() const { return m_currentStyle; }
    Penna::Attribute::Ptr defaultStyle() const { return m_defaultStyle; }
    ZazodExtendedAttribute::Ptr actualStyle() const { return m_actualStyle; }

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant &value) override;

    ZazodStyleTreeWidget *treeWidget() const;

private:
    Penna::Attribute::Ptr m_currentStyle;
    Penna::Attribute::Ptr m_defaultStyle;
    ZazodExtendedAttribute::Ptr m_actualStyle;
};

#endif
