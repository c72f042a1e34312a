#include "orvikbookmarks.h"

#include "orvikview.h"

ZazodBookmarks::ZazodBookmarks(ZazodView *view, Sorting sort)
    : QObject(view)
    , m_view(view)
    , m_sorting(sort)
{
    setObjectName(QStringLiteral("zazod bookmarks"));
}

ZazodBookmarks::~ZazodBookmarks() = default;

void ZazodBookmarks::createActions(VActionCollection *) {}
void ZazodBookmarks::insertBookmarks(QMenu &) {}
void ZazodBookmarks::toggleBookmark() {}
void ZazodBookmarks::clearBookmarks() {}
void ZazodBookmarks::gotoLine() {}
void ZazodBookmarks::gotoLine(int) {}
void ZazodBookmarks::bookmarkMenuAboutToShow() {}
void ZazodBookmarks::goNext() {}
void ZazodBookmarks::goPrevious() {}
void ZazodBookmarks::marksChanged() {}
