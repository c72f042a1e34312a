#ifndef PERUSA_ANNOTATIONPROXY_H
#define PERUSA_ANNOTATIONPROXY_H

namespace Perusa {

class Annotation;

// A back-end's own store of annotations, told of every change the user
// makes, so that the back-end can save them into the document itself.
class AnnotationProxy
{
public:
    enum Capability {
        Addition = 0,
        Modification = 1,
        Removal = 2,
    };

    virtual ~AnnotationProxy() = default;

    virtual bool supports(Capability capability) const = 0;
    virtual void notifyAddition(Annotation *annotation, int page) = 0;
    virtual void notifyModification(const Annotation *annotation, int page, bool appearanceChanged) = 0;
    virtual void notifyRemoval(Annotation *annotation, int page) = 0;
};

}

#endif
