#ifndef VPAGEWIDGETITEM_H
#define VPAGEWIDGETITEM_H

// One page of a page dialog: its widget, name, header and icon.

#include "vicon.h"

#include <QObject>
#include <QScopedPointer>

class QWidget;
class VPageWidgetItemPrivate;

class VPageWidgetItem : public QObject
{
    Q_OBJECT
public:
    explicit VPageWidgetItem(QWidget *widget, const QString &name = QString());
    ~VPageWidgetItem() override;

    QWidget *widget() const;
    void setName(const QString &name);
    QString name() const;
    // The title shown above the page; the name when never set.
    void setHeader(const QString &header);
    QString header() const;
    void setIcon(const VIcon &icon);
    VIcon icon() const;
    void setCheckable(bool checkable);
    bool isCheckable() const;
    bool isChecked() const;
    bool isEnabled() const;

public Q_SLOTS:
    void setChecked(bool checked);
    void setEnabled(bool enabled);

Q_SIGNALS:
    void changed();
    void toggled(bool checked);

private:
    QScopedPointer<VPageWidgetItemPrivate> d;
};

#endif
