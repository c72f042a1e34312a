#ifndef PENNA_VIEWBARCONTAINER_H
#define PENNA_VIEWBARCONTAINER_H

// A host that places the views' bars (search, command line) in its own layout.

#include <QtGlobal>
#include <QObject>

class QWidget;

namespace Penna
{
class View;

class ViewBarContainer
{
public:
    enum Position { LeftBar = 0, TopBar = 1, RightBar = 2, BottomBar = 3 };

    ViewBarContainer();
    virtual ~ViewBarContainer();

    // The parent for the view's bar at that position; null: the view keeps the bar itself.
    virtual QWidget *getViewBarParent(View *view, Position position) = 0;
    virtual void addViewBarToLayout(View *view, QWidget *bar, Position position) = 0;
    virtual void showViewBarForView(View *view, Position position) = 0;
    virtual void hideViewBarForView(View *view, Position position) = 0;
    virtual void deleteViewBarForView(View *view, Position position) = 0;
};
}

Q_DECLARE_INTERFACE(Penna::ViewBarContainer, "org.vexa.Penna.ViewBarContainer")

#endif
