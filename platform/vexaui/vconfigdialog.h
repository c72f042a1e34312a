#ifndef VCONFIGDIALOG_H
#define VCONFIGDIALOG_H

// A settings dialog over a configuration skeleton: pages added by whoever
// has settings to show; OK and Apply write the skeleton and announce the
// change with the dialog's name, Defaults shows the items' defaults. A
// widget on a managed page named "vcfg_" and an item's name shows that item
// (VConfigDialogManager); Apply is enabled while a shown value differs
// from its item.

#include "vpagedialog.h"

class VConfigDialogManager;
class VConfigSkeleton;
class VPageWidgetItem;

class VConfigDialog : public VPageDialog
{
    Q_OBJECT
public:
    VConfigDialog(QWidget *parent, const QString &name, VConfigSkeleton *config);
    ~VConfigDialog() override;

    VConfigSkeleton *config() const;
    // Adds a page; with manage its "vcfg_" widgets are bound at once.
    VPageWidgetItem *addPage(QWidget *page, const QString &itemName, const QString &iconName = QString(),
                             const QString &header = QString(), bool manage = true);
    VConfigDialogManager *manager() const;

public Q_SLOTS:
    // Takes the bound widgets' values into their items, writes the skeleton
    // (when there is one) and emits settingsChanged().
    void updateSettings();
    // Shows the items' values in the bound widgets again.
    void updateWidgets();
    // Shows the items' defaults; nothing is stored until OK or Apply.
    void updateWidgetsDefault();

Q_SIGNALS:
    void settingsChanged(const QString &dialogName);

private:
    void updateButtons();

    VConfigSkeleton *m_config;
    VConfigDialogManager *m_manager;
};

#endif
