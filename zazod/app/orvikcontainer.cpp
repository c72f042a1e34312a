/*
 * Forwards the editor component's container requests to the application's own objects. Bar
 * requests go to the main window that holds the view, requests about views to the active main
 * window, and those about documents to the document manager. Nothing is kept here but the
 * application pointer, so each call looks its window up afresh and does nothing, or returns null
 * or false, when the window it needs is missing.
 */
#include "orvikcontainer.h"

#include "orvikapp.h"
#include "orvikappdebugarea.h"
#include "orvikdocmanager.h"
#include "orvikmainwindow.h"
#include "orvikviewmanager.h"

#include <penna/document.h>
#include <penna/view.h>
#include <vdebug.h>

namespace
{
bool isServed(Penna::ViewBarContainer::Position position)
{
    return position == Penna::ViewBarContainer::TopBar || position == Penna::ViewBarContainer::BottomBar;
}
}

ZazodContainer::ZazodContainer(ZazodApp *parent)
    : QObject(parent)
    , m_app(parent)
{
}

ZazodContainer::~ZazodContainer() = default;

ZazodMainWindow *ZazodContainer::mainWindowOf(Penna::View *view)
{
    // window() gives the top-level widget, so a view placed in some other window fails the cast
    // and yields null, as a null view does.
    ZazodMainWindow *window = view ? qobject_cast<ZazodMainWindow *>(view->window()) : nullptr;
    if (!window) {
        vDebug(ZazodAppDebugArea) << "main window is not a orvikmainwindow";
    }
    return window;
}

QWidget *ZazodContainer::getViewBarParent(Penna::View *view, Position position)
{
    // Other positions get null before the view is looked at.
    if (!isServed(position)) {
        return nullptr;
    }
    ZazodMainWindow *window = view ? qobject_cast<ZazodMainWindow *>(view->window()) : nullptr;
    if (!window) {
        vDebug(ZazodAppDebugArea) << "returning hardcoded 0, views window is not a ZazodMainWindow";
        return nullptr;
    }
    return window->viewBarContainer(position);
}

void ZazodContainer::addViewBarToLayout(Penna::View *view, QWidget *bar, Position position)
{
    if (ZazodMainWindow *window = mainWindowOf(view)) {
        window->addViewBar(view, bar, position);
    }
}

void ZazodContainer::showViewBarForView(Penna::View *view, Position position)
{
    if (ZazodMainWindow *window = mainWindowOf(view)) {
        window->showViewBar(view, position);
    }
}

void ZazodContainer::hideViewBarForView(Penna::View *view, Position position)
{
    if (ZazodMainWindow *window = mainWindowOf(view)) {
        window->hideViewBar(view, position);
    }
}

void ZazodContainer::deleteViewBarForView(Penna::View *view, Position position)
{
    if (ZazodMainWindow *window = mainWindowOf(view)) {
        window->deleteViewBar(view, position);
    }
}

bool ZazodContainer::isActiveWindowView(Penna::View *view) const
{
    ZazodMainWindow *window = m_app->activeMainWindow();
    return view && window && window->viewManager()->views().contains(view);
}

void ZazodContainer::setActiveView(Penna::View *view)
{
    if (isActiveWindowView(view)) {
        m_app->activeMainWindow()->viewManager()->setActiveView(view);
    }
}

Penna::View *ZazodContainer::activeView()
{
    ZazodMainWindow *window = m_app->activeMainWindow();
    return window ? window->viewManager()->activeView() : nullptr;
}

Penna::Document *ZazodContainer::createDocument()
{
    return m_app->documentManager()->createDoc(ZazodDocumentInfo());
}

bool ZazodContainer::closeDocument(Penna::Document *doc)
{
    ZazodDocManager *manager = m_app->documentManager();
    // The lookup compares the pointer without following it, so a document the manager does not
    // list is refused before anything touches it.
    if (!doc || manager->findDocument(doc) < 0) {
        return false;
    }
    return manager->closeDocument(doc, true);
}

Penna::View *ZazodContainer::createView(Penna::Document *doc)
{
    ZazodMainWindow *window = m_app->activeMainWindow();
    if (!doc || !window || m_app->documentManager()->findDocument(doc) < 0) {
        return nullptr;
    }
    ZazodViewManager *viewManager = window->viewManager();
    // The new view is read back as the active one, which relies on createView making it active.
    return viewManager->createView(doc) ? viewManager->activeView() : nullptr;
}

bool ZazodContainer::closeView(Penna::View *view)
{
    // A view of another main window is refused unclosed, since only the active window's views are
    // searched.
    return isActiveWindowView(view) && view->close();
}
