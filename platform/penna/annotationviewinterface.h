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

    // Signals of the implementing object:
    //   void annotationContextMenuAboutToShow(Penna::View *view, QMenu *menu, int line);
    //   void annotationActivated(Penna::View *view, int line);
    //   void annotationBorderVisibilityChanged(Penna::View *view, bool visible);
};
}

Q_DECLARE_INTERFACE(Penna::AnnotationViewInterface, "org.vexa.Penna.AnnotationViewInterface")

#endif
