#ifndef ACTIVEVIEWCONTAINER_H
#define ACTIVEVIEWCONTAINER_H

// A host container for editor tests: it offers the MDI interface with an
// active view the test sets, and creates or closes nothing. Link
// vexapennatest to use it.

#include <penna/mdicontainer.h>

#include <QObject>

namespace VexaTest
{
class ActiveViewContainer : public QObject, public Penna::MdiContainer
{
    Q_OBJECT
    Q_INTERFACES(Penna::MdiContainer)
public:
    Penna::View *view = nullptr;
    void setActiveView(Penna::View *v) override { view = v; }
    Penna::View *activeView() override { return view; }
    Penna::Document *createDocument() override { return nullptr; }
    bool closeDocument(Penna::Document *) override { return false; }
    Penna::View *createView(Penna::Document *) override { return nullptr; }
    bool closeView(Penna::View *) override { return false; }
};
}

#endif
