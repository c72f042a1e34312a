/*
 * Loads the default text styles of a schema on first use, caches them per schema and shows them in
 * a style tree. The cached lists are what apply and export write, and the tree is filled with the
 * same attribute pointers. Preview colours come from the colour tab's tree, so that tab has to
 * switch schema before this one does.
 */
#include "orvikschemaconfigdefaultstylestab.h"

#include "orvikhlmanager.h"
#include "orvikschemaconfigcolortab.h"
#include "orvikstyletreewidget.h"

#include <vlocalizedstring.h>

#include <QGridLayout>
#include <QShowEvent>

ZazodSchemaConfigDefaultStylesTab::ZazodSchemaConfigDefaultStylesTab(ZazodSchemaConfigColorTab *colorTab)
    : m_colorTab(colorTab)
{
    QGridLayout *grid = new QGridLayout(this);
    m_defaultStyles = new ZazodStyleTreeWidget(this, false);
    m_defaultStyles->setRootIsDecorated(false);
    connect(m_defaultStyles, &ZazodStyleTreeWidget::changed, this, &ZazodSchemaConfigDefaultStylesTab::changed);
    grid->addWidget(m_defaultStyles, 0, 0);

    m_defaultStyles->setWhatsThis(
        i18n("<p>This list displays the default styles for the current schema and offers the means to edit them. "
             "The style name reflects the current style settings.</p><p>To edit the colors, click the colored "
             "squares, or select the color to edit from the popup menu.</p><p>You can unset the Background and "
             "Selected Background colors from the popup menu when appropriate.</p>"));
}

ZazodSchemaConfigDefaultStylesTab::~ZazodSchemaConfigDefaultStylesTab()
{
    qDeleteAll(m_defaultStyleLists);
}

ZazodSchemaConfigDefaultStylesTab::AttributeList *
ZazodSchemaConfigDefaultStylesTab::attributeList(const QString &schema)
{
    if (!m_defaultStyleLists.contains(schema)) {
        // Lists live on the heap, so a pointer handed out stays valid when the hash grows. It
        // dangles after reload, so callers should fetch it anew each time.
        AttributeList *list = new AttributeList();
        ZazodHlManager::self()->getDefaults(schema, *list);
        m_defaultStyleLists.insert(schema, list);
    }
    return m_defaultStyleLists.value(schema);
}

void ZazodSchemaConfigDefaultStylesTab::schemaChanged(const QString &schema)
{
    m_currentSchema = schema;
    m_defaultStyles->clear();

    AttributeList *l = attributeList(schema);
    // Style 0 supplies the plain text colour for the previews.
    updateColorPalette(l->at(0)->foreground().color());

    for (int i = 0; i < ZazodHlManager::defaultStyles(); ++i)
        m_defaultStyles->addItem(ZazodHlManager::defaultStyleName(i, true), l->at(i));
}

void ZazodSchemaConfigDefaultStylesTab::updateColorPalette(const QColor &textColor)
{
    m_defaultStyles->setPreviewColors(m_colorTab->backgroundColor(), m_colorTab->selectionColor(), textColor);
}

void ZazodSchemaConfigDefaultStylesTab::reload()
{
    // The tree is emptied before its lists are deleted; schemaChanged then loads the current
    // schema afresh.
    m_defaultStyles->clear();
    qDeleteAll(m_defaultStyleLists);
    m_defaultStyleLists.clear();
    schemaChanged(m_currentSchema);
}

void ZazodSchemaConfigDefaultStylesTab::apply()
{
    // Every cached schema is written, edited or not, and the cache is kept afterwards.
    for (auto it = m_defaultStyleLists.constBegin(); it != m_defaultStyleLists.constEnd(); ++it)
        ZazodHlManager::self()->setDefaults(it.key(), *it.value());
}

void ZazodSchemaConfigDefaultStylesTab::exportSchema(const QString &schema, VConfig *cfg)
{
    ZazodHlManager::self()->setDefaults(schema, *attributeList(schema), cfg);
}

void ZazodSchemaConfigDefaultStylesTab::importSchema(const QString &schemaName, const QString &schema, VConfig *cfg)
{
    // The name in the file and the target schema may differ. Only the cached list is filled; the
    // tree is not refilled here.
    ZazodHlManager::self()->getDefaults(schemaName, *attributeList(schema), cfg);
}

void ZazodSchemaConfigDefaultStylesTab::showEvent(QShowEvent *event)
{
    // The colour tab may have been edited while this tab was hidden, so the preview colours are
    // fetched again. Spontaneous events come from the window system, such as restoring a minimised
    // window, and need no refresh.
    if (!event->spontaneous() && !m_currentSchema.isEmpty()) {
        AttributeList *l = attributeList(m_currentSchema);
        updateColorPalette(l->at(0)->foreground().color());
    }
    QWidget::showEvent(event);
}
