#include "vconfigdialog.h"

#include "vconfigskeleton.h"
#include "vicon.h"
#include "vpagewidgetitem.h"

#include <QPushButton>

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
    if (!iconName.isEmpty())
        item->setIcon(VIcon(iconName));
    if (!header.isEmpty())
        item->setHeader(header);
    return item;
}

void VConfigDialog::updateSettings()
{
    if (m_config)
        m_config->writeConfig();
    emit settingsChanged(objectName());
}
