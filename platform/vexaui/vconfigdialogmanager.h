#ifndef VCONFIGDIALOGMANAGER_H
#define VCONFIGDIALOGMANAGER_H

// Binds the widgets of a settings page to the items of a configuration
// skeleton: a widget named "vcfg_" and an item's name shows that item, is
// written back by updateSettings() and reset by updateWidgetsDefault().
// Which property carries the value and which signal tells of a change is
// looked up by the widget's class; a class the table does not know is
// registered in changedMap() and carries its value in its user property.
// Owned by its parent object; the widgets stay the page's.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QVariant>

class QWidget;
class VConfigSkeleton;
class VConfigSkeletonItem;

class VConfigDialogManager : public QObject
{
    Q_OBJECT
public:
    VConfigDialogManager(QObject *parent, VConfigSkeleton *config);
    ~VConfigDialogManager() override;

    // Binds the widget and its descendants and shows the items' values.
    void addWidget(QWidget *widget);

    // The values shown differ from the items'.
    bool hasChanged() const;
    // The values shown are the items' defaults.
    bool isDefault() const;

    // Class name -> normalised signature of the signal that announces a
    // change ("changed()"), shared by every manager of the process.
    static QHash<QString, QByteArray> *changedMap();

public Q_SLOTS:
    // Takes the shown values into the items and writes the skeleton when
    // one of them changed.
    void updateSettings();
    void updateWidgets();
    void updateWidgetsDefault();

Q_SIGNALS:
    // A bound widget was edited (or filled: the manager sends it once after
    // each fill, so listeners can re-check hasChanged()).
    void widgetModified();
    void settingsChanged();

private Q_SLOTS:
    void slotWidgetModified();

private:
    struct Binding {
        QPointer<QWidget> widget;
        VConfigSkeletonItem *item;
    };

    void bind(QWidget *widget, VConfigSkeletonItem *item);
    static QVariant widgetValue(const QWidget *widget, const VConfigSkeletonItem *item);
    static void setWidgetValue(QWidget *widget, const VConfigSkeletonItem *item, const QVariant &value);

    VConfigSkeleton *m_config;
    QList<Binding> m_bound;
    bool m_filling = false;
};

#endif
