#include "orvikbookmarks.h"

#include "orvikview.h"

ZazodBookmarks::ZazodBookmarks(ZazodView *view, Sorting sort)
    : QObject(view)
    , m_view(view)
    , m_sorting(sort)
{
}
