#ifndef VCONFIGDIALOG_H
#define VCONFIGDIALOG_H

// A settings dialog over a configuration skeleton: pages added by whoever
// has settings to show; OK and Apply write the skeleton and announce the
// change with the dialog's name. A widget on a page named "vcfg_" and an
// item's name shows that item and writes it back on OK and Apply.

#include "vpagedialog.h"

#include <QList>
#include <QPair>
#include <QPointer>

class VConfigSkeleton;
class VConfigSkeletonItem;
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
    // Takes the bound widgets' values into their items, writes the skeleton
    // (when there is one) and emits settingsChanged().
    void updateSettings();
    // Shows the items' values in the bound widgets again.
    void updateWidgets();

Q_SIGNALS:
    void settingsChanged(const QString &dialogName);

private:
    void bindWidgets(QWidget *page);

    VConfigSkeleton *m_config;
    QList<QPair<QPointer<QWidget>, VConfigSkeletonItem *>> m_bound;
};

#endif
