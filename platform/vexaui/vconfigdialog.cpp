#include "vconfigdialog.h"

#include "vconfigskeleton.h"
#include "vicon.h"
#include "vpagewidgetitem.h"

#include <QComboBox>
#include <QMetaProperty>
#include <QPushButton>

namespace {

// The value a widget edits: its user property, or a combo box's index for a
// number item.
QVariant widgetValue(const QWidget *widget, const VConfigSkeletonItem *item)
{
    if (auto *combo = qobject_cast<const QComboBox *>(widget)) {
        if (item->property().type() == QVariant::Int)
            return combo->currentIndex();
    }
    const QMetaProperty user = widget->metaObject()->userProperty();
    return user.isValid() ? user.read(widget) : QVariant();
}

void setWidgetValue(QWidget *widget, const VConfigSkeletonItem *item)
{
    const QVariant value = item->property();
    if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        if (value.type() == QVariant::Int) {
            combo->setCurrentIndex(value.toInt());
            return;
        }
    }
    const QMetaProperty user = widget->metaObject()->userProperty();
    if (user.isValid())
        user.write(widget, value);
}

}

VConfigDialog::VConfigDialog(QWidget *parent, const QString &name, VConfigSkeleton *config)
    : VPageDialog(parent)
    , m_config(config)
{
    setObjectName(name);
    setButtons(Ok | Apply | Cancel);
    setDefaultButton(Ok);
    connect(this, &QDialog::accepted, this, &VConfigDialog::updateSettings);
    if (QPushButton *apply = button(Apply))
        connect(apply, &QPushButton::clicked, this, &VConfigDialog::updateSettings);
}

VConfigDialog::~VConfigDialog() = default;

VConfigSkeleton *VConfigDialog::config() const
{
    return m_config;
}

VPageWidgetItem *VConfigDialog::addPage(QWidget *page, const QString &itemName, const QString &iconName,
                                        const QString &header)
{
    VPageWidgetItem *item = VPageDialog::addPage(page, itemName);
    bindWidgets(page);
    if (!iconName.isEmpty())
        item->setIcon(VIcon(iconName));
    if (!header.isEmpty())
        item->setHeader(header);
    return item;
}

void VConfigDialog::bindWidgets(QWidget *page)
{
    if (!m_config || !page)
        return;
    const QString prefix = QStringLiteral("vcfg_");
    QList<QWidget *> widgets = page->findChildren<QWidget *>();
    widgets.prepend(page);
    for (QWidget *widget : qAsConst(widgets)) {
        if (!widget->objectName().startsWith(prefix))
            continue;
        VConfigSkeletonItem *configItem = m_config->findItem(widget->objectName().mid(prefix.size()));
        if (!configItem)
            continue;
        m_bound.append(qMakePair(QPointer<QWidget>(widget), configItem));
        setWidgetValue(widget, configItem);
    }
}

void VConfigDialog::updateWidgets()
{
    for (const auto &binding : qAsConst(m_bound)) {
        if (binding.first)
            setWidgetValue(binding.first, binding.second);
    }
}

void VConfigDialog::updateSettings()
{
    for (const auto &binding : qAsConst(m_bound)) {
        if (!binding.first)
            continue;
        const QVariant value = widgetValue(binding.first, binding.second);
        if (value.isValid() && !binding.second->isEqual(value))
            binding.second->setProperty(value);
    }
    if (m_config)
        m_config->writeConfig();
    emit settingsChanged(objectName());
}
