#ifndef ORVIKSCHEMACONFIGDEFAULTSTYLESTAB_H
#define ORVIKSCHEMACONFIGDEFAULTSTYLESTAB_H

// The "Default Text Styles" tab of the fonts-and-colours page: the 14
// default styles of the page's current schema, with the lists of every
// schema shown since the last reload. Owned by the page; the lists are its.

#include <penna/attribute.h>

#include <QHash>
#include <QList>
#include <QWidget>

class VConfig;
class ZazodSchemaConfigColorTab;
class ZazodStyleTreeWidget;

class ZazodSchemaConfigDefaultStylesTab : public QWidget
{
    Q_OBJECT

public:
    typedef QList<Penna::Attribute::Ptr> AttributeList;

    explicit ZazodSchemaConfigDefaultStylesTab(ZazodSchemaConfigColorTab *colorTab);
    ~ZazodSchemaConfigDefaultStylesTab() override;

    // The 14 default styles of schema, loaded on first use; the tab keeps them.
    AttributeList *attributeList(const QString &schema);

    void exportSchema(const QString &schema, VConfig *cfg);
    void importSchema(const QString &schemaName, const QString &schema, VConfig *cfg);

    ZazodStyleTreeWidget *styleTree() const { return m_defaultStyles; }

public Q_SLOTS:
    void apply();
    void reload();
    void schemaChanged(const QString &schema);
    void updateColorPalette(const QColor &textColor);

Q_SIGNALS:
    void changed();

protected:
    void showEvent(QShowEvent *event) override;

private:
    ZazodStyleTreeWidget *m_defaultStyles;
    QHash<QString, AttributeList *> m_defaultStyleLists;
    ZazodSchemaConfigColorTab *m_colorTab;
    QString m_currentSchema;
};

#endif
