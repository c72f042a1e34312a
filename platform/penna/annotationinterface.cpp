#include "annotationinterface.h"

namespace Penna
{
AnnotationInterface::AnnotationInterface() = default;
AnnotationInterface::~AnnotationInterface() = default;
}
