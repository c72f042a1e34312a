#ifndef PENNA_MDICONTAINER_H
#define PENNA_MDICONTAINER_H

// The host's documents and views, for editor code that needs the active view.

#include <QtGlobal>
#include <QObject>

namespace Penna
{
class Document;
class View;

class MdiContainer
{
public:
    MdiContainer();
    virtual ~MdiContainer();

    virtual void setActiveView(View *view) = 0;
    virtual View *activeView() = 0;
    virtual Document *createDocument() = 0;
    virtual bool closeDocument(Document *doc) = 0;
    virtual View *createView(Document *doc) = 0;
    virtual bool closeView(View *view) = 0;
};
}

Q_DECLARE_INTERFACE(Penna::MdiContainer, "org.vexa.Penna.MdiContainer")

#endif
