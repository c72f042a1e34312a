#include "annotationviewinterface.h"

namespace Penna
{
AnnotationViewInterface::AnnotationViewInterface() = default;
AnnotationViewInterface::~AnnotationViewInterface() = default;
}
