#ifndef PENNA_ANNOTATIONVIEWINTERFACE_H
#define PENNA_ANNOTATIONVIEWINTERFACE_H

// The annotation border of a view.

#include <QtGlobal>
#include <QObject>

class QMenu;

namespace Penna
{
class AnnotationModel;
class View;

class AnnotationViewInterface
{
public:
    AnnotationViewInterface();
    virtual ~AnnotationViewInterface();

    virtual void setAnnotationModel(AnnotationModel *model) = 0;
    virtual AnnotationModel *annotationModel() const = 0;
    virtual void setAnnotationBorderVisible(bool visible) = 0;
    virtual bool isAnnotationBorderVisible() const = 0;

    // Signals: the implementing object declares these as its signals.
    virtual void annotationContextMenuAboutToShow(Penna::View *view, QMenu *menu, int line) = 0;
    virtual void annotationActivated(Penna::View *view, int line) = 0;
    virtual void annotationBorderVisibilityChanged(Penna::View *view, bool visible) = 0;
};
}

Q_DECLARE_INTERFACE(Penna::AnnotationViewInterface, "org.vexa.Penna.AnnotationViewInterface")

#endif
