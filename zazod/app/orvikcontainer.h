#ifndef ORVIK_CONTAINER_H
#define ORVIK_CONTAINER_H

// What the editor application offers the editor component as its container:
// the views' bars placed in their main window's view-bar area, and the active
// view, documents and views in the application's terms. Handed to the editor
// by the document manager; a child of the application.

#include <penna/mdicontainer.h>
#include <penna/viewbarcontainer.h>

#include <QObject>

class ZazodApp;
class ZazodMainWindow;

class ZazodContainer : public QObject, public Penna::ViewBarContainer, public Penna::MdiContainer
{
    Q_OBJECT
    Q_INTERFACES(Penna::ViewBarContainer Penna::MdiContainer)
public:
    explicit ZazodContainer(ZazodApp *parent);
    ~ZazodContainer() override;

    // Penna::ViewBarContainer: only the top and the bottom position are served.
    QWidget *getViewBarParent(Penna::View *view, Position position) override;
    void addViewBarToLayout(Penna::View *view, QWidget *bar, Position position) override;
    void showViewBarForView(Penna::View *view, Position position) override;
    void hideViewBarForView(Penna::View *view, Position position) override;
    void deleteViewBarForView(Penna::View *view, Position position) override;

    // Penna::MdiContainer, on the active main window.
    void setActiveView(Penna::View *view) override;
    Penna::View *activeView() override;
    Penna::Document *createDocument() override;
    bool closeDocument(Penna::Document *doc) override;
    Penna::View *createView(Penna::Document *doc) override;
    bool closeView(Penna::View *view) override;

private:
    // The view's own main window; null (with the debug line) when it has none.
    static ZazodMainWindow *mainWindowOf(Penna::View *view);
    // Whether the view is one of the active main window's views.
    bool isActiveWindowView(Penna::View *view) const;

    ZazodApp *m_app;
};

#endif
