#ifndef PERUSA_OBSERVER_H
#define PERUSA_OBSERVER_H

namespace Perusa {

// Anything that shows a viewer document and owns page images; the document
// and its pages key per-view data by the observer's address.
class DocumentObserver
{
public:
    DocumentObserver();
    virtual ~DocumentObserver();
};

}

#endif
