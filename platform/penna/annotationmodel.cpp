#include "annotationmodel.h"

namespace Penna
{
AnnotationModel::AnnotationModel(QObject *parent)
    : QObject(parent)
{
}

AnnotationModel::~AnnotationModel() = default;
}
