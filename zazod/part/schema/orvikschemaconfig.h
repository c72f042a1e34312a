#ifndef ORVIK_SCHEMACONFIG_H
#define ORVIK_SCHEMACONFIG_H

// The Fonts & Colors page: the colour schemas with their colours, font,
// default text styles and per-highlighting styles on four tabs, new, delete,
// export and import of whole schemas, and the schema new views use. Nothing
// reaches the store before apply, except a deletion and imported
// highlighting styles. Made by the editor object for the configuration
// dialog, which owns it.

#include "orvikconfigpage.h"

class QComboBox;
class QPushButton;
class QTabWidget;
class ZazodSchemaConfigColorTab;
class ZazodSchemaConfigDefaultStylesTab;
class ZazodSchemaConfigFontTab;
class ZazodSchemaConfigHighlightTab;

class ZazodSchemaConfigPage : public ZazodConfigPage
{
    Q_OBJECT

public:
    explicit ZazodSchemaConfigPage(QWidget *parent);
    ~ZazodSchemaConfigPage() override;

    QComboBox *defaultSchemaCombo() const { return m_defaultSchemaCombo; }
    QComboBox *schemaCombo() const { return m_schemaCombo; }
    QPushButton *deleteButton() const { return m_btndel; }
    QTabWidget *tabWidget() const { return m_tabWidget; }
    ZazodSchemaConfigColorTab *colorTab() const { return m_colorTab; }
    ZazodSchemaConfigFontTab *fontTab() const { return m_fontTab; }
    ZazodSchemaConfigDefaultStylesTab *defaultStylesTab() const { return m_defaultStylesTab; }
    ZazodSchemaConfigHighlightTab *highlightTab() const { return m_highlightTab; }
    QString currentSchema() const { return m_currentSchema; }

public Q_SLOTS:
    void apply() override;
    void reload();
    void reset() override;
    void defaults() override;

    void exportFullSchema();
    void importFullSchema();
    void deleteSchema();
    // Adds a schema (asking for its name when none is given); true when one
    // was added. An empty or blank name adds nothing.
    bool newSchema(const QString &newName = QString());

    void schemaChanged(const QString &schema);
    void comboBoxIndexChanged(int currentIndex);

private:
    // Asks how to import; the target schema's raw name, empty to abandon.
    QString requestSchemaName(const QString &suggestedName);
    void refillCombos(const QString &schemaName, const QString &defaultSchemaName);

    QString m_currentSchema;
    QTabWidget *m_tabWidget;
    QPushButton *m_btndel;
    QComboBox *m_defaultSchemaCombo;
    QComboBox *m_schemaCombo;
    ZazodSchemaConfigColorTab *m_colorTab;
    ZazodSchemaConfigFontTab *m_fontTab;
    ZazodSchemaConfigDefaultStylesTab *m_defaultStylesTab;
    ZazodSchemaConfigHighlightTab *m_highlightTab;
};

#endif
