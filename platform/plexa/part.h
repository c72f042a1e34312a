#ifndef PLEXA_PART_H
#define PLEXA_PART_H

// An embeddable component: an object with a widget and a GUI client whose
// actions the host merges. By default the part deletes its widget when it
// goes, and goes when its widget is deleted.

#include <vxmlguiclient.h>

#include <QObject>
#include <QScopedPointer>

class QWidget;
class VIconLoader;

namespace Plexa
{
class GUIActivateEvent;
class PartPrivate;

class Part : public QObject, virtual public VXMLGUIClient
{
    Q_OBJECT
public:
    explicit Part(QObject *parent = nullptr);
    ~Part() override;

    virtual QWidget *widget();
    void setAutoDeleteWidget(bool autoDeleteWidget);
    void setAutoDeletePart(bool autoDeletePart);
    // The icon loader of the part's component, made on first use.
    VIconLoader *iconLoader();

Q_SIGNALS:
    void setWindowCaption(const QString &caption);
    void setStatusBarText(const QString &text);

protected:
    virtual void setWidget(QWidget *widget);
    // Hands a GUIActivateEvent to guiActivateEvent.
    void customEvent(QEvent *event) override;
    virtual void guiActivateEvent(GUIActivateEvent *event);

private:
    QScopedPointer<PartPrivate> d;
};
}

#endif
