#ifndef ORVIK_BOOKMARKS_H
#define ORVIK_BOOKMARKS_H

// The bookmark actions and bookmark menu of one view (a child object of it).

#include <QObject>

class ZazodView;

class ZazodBookmarks : public QObject
{
    Q_OBJECT

public:
    enum Sorting { Position = 0, Creation = 1 };

    ZazodBookmarks(ZazodView *view, Sorting sort);

    Sorting sorting() const { return m_sorting; }
    void setSorting(Sorting sort) { m_sorting = sort; }

private:
    ZazodView *m_view;
    Sorting m_sorting;
};

#endif
