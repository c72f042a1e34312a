#ifndef ORVIK_VIEWSPACE_H
#define ORVIK_VIEWSPACE_H

// One pane of a main window's split layout: a stack of editor views, one of
// them shown, kept in the order they were last shown, with a status bar of
// its own underneath. Created and deleted by the view manager.

#include <vvbox.h>

#include <QList>

class QStackedWidget;
class VConfig;
class ZazodViewManager;
class ZazodVSStatusBar;

namespace Penna
{
class Document;
class View;
}

class ZazodViewSpace : public VVBox
{
    Q_OBJECT
public:
    ZazodViewSpace(ZazodViewManager *viewManager, QWidget *parent = nullptr, const char *name = nullptr);
    ~ZazodViewSpace() override;

    // Adds a view to the stack; show makes it the shown view, otherwise it
    // goes behind the others and the shown view stays.
    void addView(Penna::View *view, bool show = true);
    // Takes the view out of the stack (the caller deletes it).
    void removeView(Penna::View *view);
    // Shows the most recently shown view of the document; false when the space has none.
    bool showView(Penna::Document *document);
    Penna::View *currentView();
    // The views, least recently shown first.
    QList<Penna::View *> views() const { return m_viewList; }
    // The stack the views live in (their widget parent).
    QStackedWidget *stack() const { return m_stack; }
    ZazodVSStatusBar *statusBar() const { return m_statusBar; }
    ZazodViewManager *viewManager() const { return m_viewManager; }

    bool isActiveSpace() const;
    // The status bar is enabled exactly while the space is active.
    void setActive(bool active);

    // The configuration group the space's views were restored from; addView
    // lets each view read its settings from "<group> <URL>".
    QString group() const { return m_group; }
    void setGroup(const QString &group) { m_group = group; }

    // Writes "<viewConfGrp>-ViewSpace <myIndex>": the view count, the shown
    // document and the documents of the views, each view's own settings in
    // "<that group> <URL>".
    void saveConfig(VConfig *config, int myIndex, const QString &viewConfGrp);
    // Recreates the view of the shown document (the first document when it is
    // not open) through the view manager; the space must be the active one.
    void restoreConfig(ZazodViewManager *viewMan, const VConfig *config, const QString &groupname);

public Q_SLOTS:
    // Shows the status bar exactly when the main window's option is on.
    void statusBarToggled();

private:
    QStackedWidget *m_stack;
    bool m_isActiveSpace = false;
    ZazodVSStatusBar *m_statusBar;
    QList<Penna::View *> m_viewList;
    ZazodViewManager *m_viewManager;
    QString m_group;
};

#endif
