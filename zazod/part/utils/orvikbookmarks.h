#ifndef ORVIK_BOOKMARKS_H
#define ORVIK_BOOKMARKS_H

// The bookmark actions and the Bookmarks menu of one view (a child object of
// it). The marks themselves belong to the document, so all views of a
// document share them.

#include <QObject>

class QMenu;
class VAction;
class VActionCollection;
class VToggleAction;
class ZazodView;

class ZazodBookmarks : public QObject
{
    Q_OBJECT

public:
    enum Sorting { Position = 0, Creation = 1 };

    ZazodBookmarks(ZazodView *view, Sorting sort);
    ~ZazodBookmarks() override;

    // Creates the bookmark actions and the "bookmarks" menu in the collection
    // and puts the actions on the view widget, so their shortcuts work there.
    void createActions(VActionCollection *collection);

    Sorting sorting() const { return m_sorting; }
    // Takes effect the next time the menu is shown.
    void setSorting(Sorting sort) { m_sorting = sort; }

    // Appends the bookmarked lines to the menu, with Previous and Next entries
    // for the nearest bookmarks around the cursor's line.
    void insertBookmarks(QMenu &menu);

    // The menu of the "bookmarks" action; null until the actions exist.
    QMenu *menu() const { return m_bookmarksMenu; }

public Q_SLOTS:
    void toggleBookmark();
    void clearBookmarks();
    // Goes to the line kept in the data of the action that sent the signal.
    void gotoLine();
    void gotoLine(int line);
    void bookmarkMenuAboutToShow();
    void goNext();
    void goPrevious();
    void marksChanged();

private:
    ZazodView *m_view;
    VToggleAction *m_bookmarkToggle = nullptr;
    VAction *m_bookmarkClear = nullptr;
    VAction *m_goNext = nullptr;
    VAction *m_goPrevious = nullptr;
    Sorting m_sorting;
    QMenu *m_bookmarksMenu = nullptr;
};

#endif
