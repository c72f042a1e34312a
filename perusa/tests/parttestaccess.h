#ifndef PARTTESTACCESS_H
#define PARTTESTACCESS_H

// How the tests and benchmarks of the viewer component reach what the
// component keeps to itself: the fields of its private record and its
// protected slots. This is the one test-side file that includes part_p.h;
// part.h names no test class, so a change to the private record shows
// here first. Fields come by reference, so that a test can also set them.

#include "part.h"
#include "part_p.h"

#include <QList>
#include <QPoint>
#include <QPointer>

class QAction;
class QTimer;
class FindBar;
class MiniBar;
class PageView;
class PresentationWidget;
class SearchWidget;

namespace PartTestAccess
{

using namespace Perusa;

inline PartPrivate *partState(Part *part)
{
    return PartPrivate::get(part);
}

// The fields, by name.
inline QList<QAction *> &bookmarkActions(Part *part)
{
    return partState(part)->m_bookmarkActions;
}

inline FindBar *&findBar(Part *part)
{
    return partState(part)->m_findBar;
}

inline QTimer *&infoTimer(Part *part)
{
    return partState(part)->m_infoTimer;
}

inline QPointer<MiniBar> &pageBar(Part *part)
{
    return partState(part)->m_pageBar;
}

inline QPointer<MiniBar> &pageNumberTool(Part *part)
{
    return partState(part)->m_pageNumberTool;
}

inline QPointer<PageView> &pageView(Part *part)
{
    return partState(part)->m_pageView;
}

inline QPointer<PresentationWidget> &presentationWidget(Part *part)
{
    return partState(part)->m_presentationWidget;
}

inline SearchWidget *&thumbnailFilter(Part *part)
{
    return partState(part)->m_thumbnailFilter;
}

namespace Detail
{
// Names the protected slots so that a pointer to them can be taken; never
// instantiated.
struct PartSlots : Part {
    using Part::slotAnnotationPreferences;
    using Part::slotFindNext;
    using Part::slotFindPrev;
    using Part::slotGetNewStuff;
    using Part::slotGoToPage;
    using Part::slotHideFindBar;
    using Part::slotRenameBookmarkFromMenu;
    using Part::slotShowFindBar;
    using Part::slotShowMenu;
};
}

// The protected slots, called directly as a connection would.
inline void slotAnnotationPreferences(Part *part)
{
    (part->*&Detail::PartSlots::slotAnnotationPreferences)();
}

inline void slotFindNext(Part *part)
{
    (part->*&Detail::PartSlots::slotFindNext)();
}

inline void slotFindPrev(Part *part)
{
    (part->*&Detail::PartSlots::slotFindPrev)();
}

inline void slotGetNewStuff(Part *part)
{
    (part->*&Detail::PartSlots::slotGetNewStuff)();
}

inline void slotGoToPage(Part *part)
{
    (part->*&Detail::PartSlots::slotGoToPage)();
}

inline void slotHideFindBar(Part *part)
{
    (part->*&Detail::PartSlots::slotHideFindBar)();
}

inline void slotRenameBookmarkFromMenu(Part *part)
{
    (part->*&Detail::PartSlots::slotRenameBookmarkFromMenu)();
}

inline void slotShowFindBar(Part *part)
{
    (part->*&Detail::PartSlots::slotShowFindBar)();
}

inline void slotShowMenu(Part *part, const Perusa::Page *page, const QPoint &point)
{
    (part->*&Detail::PartSlots::slotShowMenu)(page, point);
}

}

#endif
