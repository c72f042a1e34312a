#ifndef SIDEBAR_H
#define SIDEBAR_H

// The outermost widget of the viewer component: a list of panel icons, a
// panel area that shows one panel under its title, and right of a splitter
// the component's main widget. Panels are switched by clicking or dragging
// along the icons; clicking the current icon collapses the panel area.
// The component owns it; it owns its panels, main and bottom widgets.

#include "vurl.h"

#include <QWidget>

class QIcon;
class QListWidgetItem;
class QAction;
class SidebarPrivate;

class Sidebar : public QWidget
{
    Q_OBJECT
public:
    enum SetCurrentIndexBehaviour {
        ExpandIfCollapsed = 0,
        KeepCollapsed = 1,
    };

    explicit Sidebar(QWidget *parent = nullptr);
    ~Sidebar() override;

    // The new panel's index, -1 for a null widget.
    int addItem(QWidget *widget, const QIcon &icon, const QString &text);

    void setMainWidget(QWidget *widget);
    void setBottomWidget(QWidget *widget);

    void setItemEnabled(int index, bool enabled);
    bool isItemEnabled(int index) const;

    void setCurrentIndex(int index, SetCurrentIndexBehaviour b = ExpandIfCollapsed);
    int currentIndex() const;

    void setSidebarVisibility(bool visible);
    bool isSidebarVisible() const;

    void setCollapsed(bool collapsed);
    bool isCollapsed() const;

Q_SIGNALS:
    void urlsDropped(const VUrl::List &urls);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private Q_SLOTS:
    void itemClicked(QListWidgetItem *item);
    void splitterMoved(int pos, int index);
    void listContextMenu(const QPoint &pos);
    void showTextToggled(bool on);
    void iconSizeChanged(QAction *action);
    void appearanceChanged();

private:
    void itemClicked(QListWidgetItem *item, SetCurrentIndexBehaviour b);
    void saveSplitterSize() const;

    SidebarPrivate *const d;
};

#endif
