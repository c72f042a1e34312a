#ifndef PLEXA_PART_H
#define PLEXA_PART_H

// An embeddable component: an object with a widget and a GUI client whose
// actions the host merges. By default the part deletes its widget when it
// goes, and goes when its widget is deleted.

#include <vxmlguiclient.h>

#include <QObject>
#include <QScopedPointer>

class QWidget;

namespace Plexa
{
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

Q_SIGNALS:
    void setWindowCaption(const QString &caption);
    void setStatusBarText(const QString &text);

protected:
    virtual void setWidget(QWidget *widget);

private:
    QScopedPointer<PartPrivate> d;
};
}

#endif
