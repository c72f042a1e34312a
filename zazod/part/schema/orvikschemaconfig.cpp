#include "orvikschemaconfig.h"

#include "orvikglobal.h"
#include "orvikrendererconfig.h"
#include "orvikschemamanager.h"

#include <vconfig.h>
#include <vlocalizedstring.h>

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

ZazodSchemaConfigPage::ZazodSchemaConfigPage(QWidget *parent)
    : ZazodConfigPage(parent)
    , m_defaultSchemaCombo(new QComboBox(this))
{
    m_defaultSchemaCombo->setObjectName(QStringLiteral("defaultSchemaCombo"));
    QVBoxLayout *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel *label = new QLabel(i18n("Default schema for %1:", QStringLiteral("Zazod")), this);
    label->setBuddy(m_defaultSchemaCombo);
    layout->addWidget(label);
    layout->addWidget(m_defaultSchemaCombo);
    layout->addStretch();
    reload();
    connect(m_defaultSchemaCombo, QOverload<int>::of(&QComboBox::activated), this, &ZazodConfigPage::slotChanged);
}

ZazodSchemaConfigPage::~ZazodSchemaConfigPage() = default;

void ZazodSchemaConfigPage::apply()
{
    ZazodRendererConfig *renderer = ZazodRendererConfig::global();
    // The schemas are identified by their raw names, kept as item data.
    renderer->setSchema(m_defaultSchemaCombo->currentData().toString());
    renderer->reloadSchema();
    takeChanged();
}

void ZazodSchemaConfigPage::reload()
{
    m_defaultSchemaCombo->clear();
    QStringList names = ZazodGlobal::self()->schemaManager()->config().groupList();
    if (!names.contains(QStringLiteral("Normal")))
        names.prepend(QStringLiteral("Normal"));
    for (const QString &name : qAsConst(names))
        m_defaultSchemaCombo->addItem(i18nc("Color Schema", name.toUtf8().constData()), name);
    const int current = m_defaultSchemaCombo->findData(ZazodRendererConfig::global()->schema());
    m_defaultSchemaCombo->setCurrentIndex(current < 0 ? 0 : current);
}

void ZazodSchemaConfigPage::reset()
{
    reload();
}

void ZazodSchemaConfigPage::defaults()
{
    m_defaultSchemaCombo->setCurrentIndex(m_defaultSchemaCombo->findData(QStringLiteral("Normal")));
}
