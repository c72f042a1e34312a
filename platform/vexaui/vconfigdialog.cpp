/*
 * Ties a paged dialog to a manager that handles the widgets on its pages and their settings.
 * Accepting the dialog or pressing Apply runs updateSettings, the Default button runs
 * updateWidgetsDefault, and changes the manager reports lead to updateButtons.
 */
#include "vconfigdialog.h"

#include "vconfigdialogmanager.h"
#include "vconfigskeleton.h"
#include "vicon.h"
#include "vpagewidgetitem.h"

#include <QPushButton>

VConfigDialog::VConfigDialog(QWidget *parent, const QString &name, VConfigSkeleton *config)
    : VPageDialog(parent)
    , m_config(config)
    , m_manager(new VConfigDialogManager(this, config))
{
    setObjectName(name);
    setButtons(Default | Ok | Apply | Cancel | Help);
    setDefaultButton(Ok);
    enableButtonApply(false);
    // Any way of accepting the dialog stores the settings; rejecting it has no connection here and
    // stores nothing.
    connect(this, &QDialog::accepted, this, &VConfigDialog::updateSettings);
    connect(this, &VDialog::applyClicked, this, &VConfigDialog::updateSettings);
    connect(this, &VDialog::defaultClicked, this, &VConfigDialog::updateWidgetsDefault);
    connect(m_manager, &VConfigDialogManager::widgetModified, this, &VConfigDialog::updateButtons);
}

VConfigDialog::~VConfigDialog() = default;

VConfigSkeleton *VConfigDialog::config() const
{
    return m_config;
}

VConfigDialogManager *VConfigDialog::manager() const
{
    return m_manager;
}

VPageWidgetItem *VConfigDialog::addPage(QWidget *page, const QString &itemName, const QString &iconName,
                                        const QString &header, bool manage)
{
    VPageWidgetItem *item = VPageDialog::addPage(page, itemName);
    // A page added with manage off is not handed to the manager, so its code must look after its
    // own values.
    if (manage)
        m_manager->addWidget(page);
    if (!iconName.isEmpty())
        item->setIcon(VIcon(iconName));
    if (!header.isEmpty())
        item->setHeader(header);
    // The new page may change what the manager reports, so both buttons are refreshed.
    updateButtons();
    return item;
}

void VConfigDialog::updateWidgets()
{
    m_manager->updateWidgets();
}

void VConfigDialog::updateWidgetsDefault()
{
    m_manager->updateWidgetsDefault();
}

void VConfigDialog::updateSettings()
{
    // The manager goes first, so that its values are in place when the configuration is written
    // below.
    m_manager->updateSettings();
    // Values written by page code rather than through a bound widget are
    // stored as well.
    if (m_config)
        m_config->writeConfig();
    updateButtons();
    // Emitted on each call, even if no value changed, with the name given at construction unless
    // it was reset since.
    emit settingsChanged(objectName());
}

void VConfigDialog::updateButtons()
{
    enableButtonApply(m_manager->hasChanged());
    // Default is offered only while some value differs from its default, as the manager reports
    // it.
    enableButton(Default, !m_manager->isDefault());
}
