#ifndef PERUSA_ANNOTATIONPROXY_H
#define PERUSA_ANNOTATIONPROXY_H

namespace Perusa
{

class Annotation;

// A back-end's own store of annotations, told of every change the user
// makes, so that the back-end can save them into the document itself. The
// back-end's save extension hands it out; the document asks anew each time.
class AnnotationProxy
{
public:
    // The operation codes of canHandle().
    enum Capability {
        Addition = 0,
        Modification = 1,
        Removal = 2,
    };

    virtual ~AnnotationProxy() = default;

    virtual bool canHandle(Capability capability) const = 0;
    // After the annotation was added to page pageNumber (0-based).
    virtual void annotationAdded(Annotation *annotation, int pageNumber) = 0;
    // After a change; appearanceChanged tells whether what the page shows of
    // it changed.
    virtual void annotationModified(Annotation *annotation, int pageNumber, bool appearanceChanged) = 0;
    // Before the annotation is removed from its page.
    virtual void annotationRemoved(Annotation *annotation, int pageNumber) = 0;
};

}

#endif
