#ifndef PENNA_ANNOTATIONINTERFACE_H
#define PENNA_ANNOTATIONINTERFACE_H

// Per-line annotations of a document (blame, history), given by a model.

#include <QtGlobal>
#include <QObject>

namespace Penna
{
class AnnotationModel;

class AnnotationInterface
{
public:
    AnnotationInterface();
    virtual ~AnnotationInterface();

    // The model is not owned.
    virtual void setAnnotationModel(AnnotationModel *model) = 0;
    virtual AnnotationModel *annotationModel() const = 0;

    // Signal of the implementing object:
    //   void annotationModelChanged(Penna::AnnotationModel *oldModel, Penna::AnnotationModel *newModel);
};
}

Q_DECLARE_INTERFACE(Penna::AnnotationInterface, "org.vexa.Penna.AnnotationInterface")

#endif
