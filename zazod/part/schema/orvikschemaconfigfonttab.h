#ifndef ORVIKSCHEMACONFIGFONTTAB_H
#define ORVIKSCHEMACONFIGFONTTAB_H

// The "Font" tab of the fonts-and-colours page: the text font of the page's
// current schema, with the fonts chosen for every schema since the last
// apply or reload. Owned by the page.

#include <QFont>
#include <QMap>
#include <QWidget>

class VConfigGroup;
class VFontChooser;

class ZazodSchemaConfigFontTab : public QWidget
{
    Q_OBJECT

public:
    ZazodSchemaConfigFontTab();
    ~ZazodSchemaConfigFontTab() override;

    // Takes the font of a group of an export file for the current schema.
    void importSchema(VConfigGroup &config);
    // Writes the font shown into a group of an export file.
    void exportSchema(VConfigGroup &config);

    VFontChooser *fontChooser() const { return m_fontchooser; }

public Q_SLOTS:
    void apply();
    void reload();
    void schemaChanged(const QString &newSchema);

Q_SIGNALS:
    void changed();

private Q_SLOTS:
    void slotFontSelected(const QFont &font);

private:
    void showFont(const QFont &font);

    VFontChooser *m_fontchooser;
    QMap<QString, QFont> m_fonts;
    QString m_currentSchema;
};

#endif
