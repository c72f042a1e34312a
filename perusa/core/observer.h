#ifndef PERUSA_OBSERVER_H
#define PERUSA_OBSERVER_H

#include <QVector>

namespace Perusa
{

class Page;

// Anything that shows a viewer document and owns page images: the document
// notifies it of what changed, and keys every page image, tiles manager and
// queued request by the observer's address. Registered with
// Document::addObserver; never owned by the document.
class DocumentObserver
{
public:
    // Passed to notifySetup.
    enum SetupFlag {
        NewDocument = 1, // the pages belong to another document than before
        NewLayout = 2, // same document, page sizes or orientations changed
    };

    // Passed to notifyPageChanged and notifyContentsCleared.
    enum ChangeFlag {
        PixmapChanged = 1,
        BookmarkChanged = 2,
        HighlightsChanged = 4,
        TextSelectionChanged = 8,
        AnnotationsChanged = 16,
        BoundingBoxChanged = 32,
        SaveAsNeeded = 64,
    };

    DocumentObserver();
    virtual ~DocumentObserver();

    virtual void notifySetup(const QVector<Perusa::Page *> &pages, int setupFlags);
    virtual void notifyViewportChanged(bool smoothMove);
    virtual void notifyPageChanged(int pageNumber, int changedFlags);
    virtual void notifyContentsCleared(int changedFlags);
    virtual void notifyVisibleRectsChanged();
    // A step of 1 or more zooms in, less than 1 zooms out.
    virtual void notifyZoom(int factor);
    // Whether the memory manager may evict this observer's image of a page.
    virtual bool canUnloadPixmap(int pageNumber) const;
    virtual void notifyCurrentPageChanged(int previous, int current);
};

}

#endif
