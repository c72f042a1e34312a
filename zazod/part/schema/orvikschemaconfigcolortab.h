#ifndef ORVIKSCHEMACONFIGCOLORTAB_H
#define ORVIKSCHEMACONFIGCOLORTAB_H

// The "Colors" tab of the fonts-and-colours page: the editor colours of the
// page's current schema, with the unapplied edits of every schema shown
// since the last apply or reload. A colour at its default is stored by
// leaving its key out of the schema's group. Owned by the page.

#include "orvikcoloritem.h"

#include <QMap>
#include <QVector>
#include <QWidget>

class QPushButton;
class VConfigGroup;
class ZazodColorTreeWidget;

class ZazodSchemaConfigColorTab : public QWidget
{
    Q_OBJECT

public:
    ZazodSchemaConfigColorTab();
    ~ZazodSchemaConfigColorTab() override;

    // The colours in force in the tree now, before any apply.
    QColor backgroundColor() const;
    QColor selectionColor() const;

    ZazodColorTreeWidget *tree() const { return m_ui; }

public Q_SLOTS:
    void apply();
    void reload();
    void schemaChanged(const QString &newSchema);

    // Takes the current schema's colours from a group of an export file;
    // the file itself is left as it is.
    void importSchema(VConfigGroup &config);
    // Writes every colour in force, defaults too, into config.
    void exportSchema(VConfigGroup &config);

Q_SIGNALS:
    void changed();

private:
    // The configurable colours with their defaults, all at their defaults.
    QVector<ZazodColorItem> colorItemList() const;
    // That list with the colours of a group. An entry that is not a colour
    // counts as default; it is removed from the group when removeInvalid.
    QVector<ZazodColorItem> readConfig(VConfigGroup &config, bool removeInvalid) const;
    void showItems(const QVector<ZazodColorItem> &items);

    QMap<QString, QVector<ZazodColorItem>> m_schemas;
    QString m_currentSchema;
    ZazodColorTreeWidget *m_ui;
    QPushButton *m_defaultsButton;
};

#endif
