#ifndef VCONFIGDIALOG_H
#define VCONFIGDIALOG_H

// A settings dialog over a configuration skeleton: pages added by whoever
// has settings to show; OK and Apply write the skeleton and announce the
// change with the dialog's name.

#include "vpagedialog.h"

class VConfigSkeleton;
class VPageWidgetItem;

class VConfigDialog : public VPageDialog
{
    Q_OBJECT
public:
    VConfigDialog(QWidget *parent, const QString &name, VConfigSkeleton *config);
    ~VConfigDialog() override;

    VConfigSkeleton *config() const;
    VPageWidgetItem *addPage(QWidget *page, const QString &itemName, const QString &iconName = QString(),
                             const QString &header = QString());

public Q_SLOTS:
    // Writes the skeleton (when there is one) and emits settingsChanged().
    void updateSettings();

Q_SIGNALS:
    void settingsChanged(const QString &dialogName);

private:
    VConfigSkeleton *m_config;
};

#endif
