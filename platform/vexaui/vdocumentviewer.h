#ifndef VDOCUMENTVIEWER_H
#define VDOCUMENTVIEWER_H

// What a host may ask of any embedded document viewer, whatever the
// product: open a document at a page, move to a page, start a presentation
// and name the document types it reads. A viewer component derives from it
// besides its part class; hosts reach it through qobject_cast.

#include <vurl.h>

#include <QObject>
#include <QStringList>

class VDocumentViewer
{
public:
    virtual ~VDocumentViewer() {}

    virtual bool openDocument(const VUrl &url, uint page) = 0;
    virtual void goToPage(uint page) = 0;
    virtual void startPresentation() = 0;
    virtual QStringList supportedMimeTypes() const = 0;
};

Q_DECLARE_INTERFACE(VDocumentViewer, "org.vexa.vdocumentviewer/0.1")

#endif
