#ifndef VDOCUMENTVIEWER_H
#define VDOCUMENTVIEWER_H

// What a host asks of a component that shows documents page by page:
// open at a page, turn to a page, present. A component offers it by
// listing it in Q_INTERFACES, so qobject_cast finds it on the plain object.

#include <vurl.h>

#include <QStringList>
#include <QtPlugin>

class VDocumentViewer
{
public:
    virtual ~VDocumentViewer() { }

    // Opens the document at the top of the page (1-based; 0 leaves the
    // place to the document).
    virtual bool openDocument(const VUrl &url, uint page) = 0;
    virtual void goToPage(uint page) = 0;
    virtual void startPresentation() = 0;
    virtual QStringList supportedMimeTypes() const = 0;
};

Q_DECLARE_INTERFACE(VDocumentViewer, "org.vexa.vdocumentviewer/0.1")

#endif
