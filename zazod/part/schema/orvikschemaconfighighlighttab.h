#ifndef ORVIKSCHEMACONFIGHIGHLIGHTTAB_H
#define ORVIKSCHEMACONFIGHIGHLIGHTTAB_H

// The "Highlighting Text Styles" tab of the fonts-and-colours page: the item
// styles of one highlighting for the page's current schema, with the tab's
// own copies of every highlighting and schema shown since the last reload,
// and the export and import of one highlighting's styles (".orvikhlcolor").
// Owned by the page.

#include "orvikextendedattribute.h"

#include <QHash>
#include <QList>
#include <QWidget>

class QComboBox;
class VConfig;
class ZazodSchemaConfigColorTab;
class ZazodSchemaConfigDefaultStylesTab;
class ZazodStyleTreeWidget;

class ZazodSchemaConfigHighlightTab : public QWidget
{
    Q_OBJECT

public:
    ZazodSchemaConfigHighlightTab(ZazodSchemaConfigDefaultStylesTab *page, ZazodSchemaConfigColorTab *colorTab);
    ~ZazodSchemaConfigHighlightTab() override;

    // Copies the item styles of every highlighting for schema; always true.
    bool loadAllHlsForSchema(const QString &schema);
    // The highlighting numbers the tab holds styles of for schema.
    QList<int> hlsForSchema(const QString &schema);

    QComboBox *hlCombo() const { return m_hlCombo; }
    ZazodStyleTreeWidget *styleTree() const { return m_styles; }
    int currentHl() const { return m_hl; }

public Q_SLOTS:
    void apply();
    void reload();
    void schemaChanged(const QString &schema);
    void updateColorPalette(const QColor &textColor);

    void hlChanged(int z);
    // An empty schema is the current one, -1 the highlighting shown; without
    // cfg the user is asked for a file.
    void exportHl(QString schema = QString(), int hl = -1, VConfig *cfg = nullptr);
    void importHl(const QString &fromSchemaName = QString(), QString schema = QString(), int hl = -1,
                  VConfig *cfg = nullptr);

Q_SIGNALS:
    void changed();

protected:
    void showEvent(QShowEvent *event) override;

private:
    ZazodSchemaConfigDefaultStylesTab *m_defaults;
    ZazodSchemaConfigColorTab *m_colorTab;
    QComboBox *m_hlCombo;
    ZazodStyleTreeWidget *m_styles;
    QString m_schema;
    int m_hl = 0;
    QHash<QString, QHash<int, QList<ZazodExtendedAttribute::Ptr>>> m_hlDict;
};

#endif
