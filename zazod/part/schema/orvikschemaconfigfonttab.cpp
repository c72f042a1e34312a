/*
 * Shows a schema's font in a font chooser and records the fonts picked, by schema, until apply
 * writes them. Merely viewing a schema records nothing, so apply leaves the font entries of
 * untouched schemas alone.
 */
#include "orvikschemaconfigfonttab.h"

#include "orvikglobal.h"
#include "orvikschemamanager.h"

#include <vconfiggroup.h>
#include <vfontchooser.h>
#include <vglobalsettings.h>

#include <QGridLayout>

ZazodSchemaConfigFontTab::ZazodSchemaConfigFontTab()
{
    QGridLayout *grid = new QGridLayout(this);
    m_fontchooser = new VFontChooser(this, VFontChooser::NoDisplayFlags, QStringList(), 8, nullptr);
    grid->addWidget(m_fontchooser, 0, 0);
}

ZazodSchemaConfigFontTab::~ZazodSchemaConfigFontTab() = default;

void ZazodSchemaConfigFontTab::slotFontSelected(const QFont &font)
{
    if (m_currentSchema.isEmpty())
        return;
    m_fonts[m_currentSchema] = font;
    Q_EMIT changed();
}

void ZazodSchemaConfigFontTab::apply()
{
    ZazodSchemaManager *store = ZazodGlobal::self()->schemaManager();
    for (auto it = m_fonts.constBegin(); it != m_fonts.constEnd(); ++it)
        store->schema(it.key()).writeEntry("Font", it.value());
    m_fonts.clear();
}

void ZazodSchemaConfigFontTab::reload()
{
    m_fonts.clear();
    schemaChanged(m_currentSchema);
}

void ZazodSchemaConfigFontTab::schemaChanged(const QString &newSchema)
{
    m_currentSchema = newSchema;

    QFont font;
    // An unapplied choice wins over the stored font.
    if (m_fonts.contains(newSchema))
        font = m_fonts.value(newSchema);
    else
        font = ZazodGlobal::self()->schemaManager()->schema(newSchema).readEntry("Font", VGlobalSettings::fixedFont());

    showFont(font);
}

// This is also where the chooser gets connected at all, as the constructor does not do it.
// Disconnecting first keeps repeated calls from stacking connections, which would run the slot
// several times per choice.
void ZazodSchemaConfigFontTab::showFont(const QFont &font)
{
    // Showing a font is no edit.
    disconnect(m_fontchooser, &VFontChooser::fontSelected, this, &ZazodSchemaConfigFontTab::slotFontSelected);
    m_fontchooser->setFont(font);
    connect(m_fontchooser, &VFontChooser::fontSelected, this, &ZazodSchemaConfigFontTab::slotFontSelected);
}

void ZazodSchemaConfigFontTab::importSchema(VConfigGroup &config)
{
    showFont(config.readEntry("Font", VGlobalSettings::fixedFont()));
    // showFont bypasses slotFontSelected, so the imported font must be recorded here for apply to
    // write it. A file without a "Font" entry yields the system's fixed font.
    m_fonts[m_currentSchema] = m_fontchooser->font();
}

void ZazodSchemaConfigFontTab::exportSchema(VConfigGroup &config)
{
    config.writeEntry("Font", m_fontchooser->font());
}
