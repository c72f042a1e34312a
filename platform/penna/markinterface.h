#ifndef PENNA_MARKINTERFACE_H
#define PENNA_MARKINTERFACE_H

// Per-line marks of a document (bookmarks and other line markers): each line
// carries a mask of mark types; the document keeps one record per marked line.

#include <penna/mark.h>
#include <QColor>
#include <QHash>
#include <QObject>
#include <QPixmap>

class QPoint;

namespace Penna
{
class Document;

class MarkInterface
{
public:
    // The mark types, one bit each.
    enum MarkTypes : uint {
        markType01 = 0x1,
        markType02 = 0x2,
        markType03 = 0x4,
        markType04 = 0x8,
        markType05 = 0x10,
        markType06 = 0x20,
        markType07 = 0x40,
        markType08 = 0x80,
        markType09 = 0x100,
        markType10 = 0x200,
        markType11 = 0x400,
        markType12 = 0x800,
        markType13 = 0x1000,
        markType14 = 0x2000,
        markType15 = 0x4000,
        markType16 = 0x8000,
        markType17 = 0x10000,
        markType18 = 0x20000,
        markType19 = 0x40000,
        markType20 = 0x80000,
        markType21 = 0x100000,
        markType22 = 0x200000,
        markType23 = 0x400000,
        markType24 = 0x800000,
        markType25 = 0x1000000,
        markType26 = 0x2000000,
        markType27 = 0x4000000,
        markType28 = 0x8000000,
        markType29 = 0x10000000,
        markType30 = 0x20000000,
        markType31 = 0x40000000,
        markType32 = 0x80000000,
        Bookmark = markType01,
        BreakpointActive = markType02,
        BreakpointReached = markType03,
        BreakpointDisabled = markType04,
        Execution = markType05,
        Warning = markType06,
        Error = markType07,
        SearchMatch = markType08
    };
    // Carried by markChanged: the mark was added (0) or removed (1).
    enum MarkChangeAction { MarkAdded = 0, MarkRemoved = 1 };

    MarkInterface();
    virtual ~MarkInterface();

    static int reservedMarkersCount() { return 7; }

    virtual uint mark(int line) = 0;
    virtual void setMark(int line, uint markType) = 0;
    virtual void clearMark(int line) = 0;
    virtual void addMark(int line, uint markType) = 0;
    virtual void removeMark(int line, uint markType) = 0;
    virtual const QHash<int, Penna::Mark *> &marks() = 0;
    virtual void clearMarks() = 0;

    virtual void setMarkPixmap(MarkTypes mark, const QPixmap &pixmap) = 0;
    virtual QPixmap markPixmap(MarkTypes mark) const = 0;
    virtual void setMarkDescription(MarkTypes mark, const QString &text) = 0;
    virtual QString markDescription(MarkTypes mark) const = 0;
    virtual QColor markColor(MarkTypes mark) const = 0;
    // The types the user may set and clear in the icon border.
    virtual void setEditableMarks(uint markMask) = 0;
    virtual uint editableMarks() const = 0;

    // Signals: the implementing object declares these as its signals.
    virtual void marksChanged(Penna::Document *document) = 0;
    virtual void markChanged(Penna::Document *document, Penna::Mark mark,
                             Penna::MarkInterface::MarkChangeAction action) = 0;

    // Further signals of the implementing object:
    //   void markToolTipRequested(Penna::Document *document, Penna::Mark mark, QPoint position, bool &handled);
    //   void markContextMenuRequested(Penna::Document *document, Penna::Mark mark, QPoint pos, bool &handled);
    //   void markClicked(Penna::Document *document, Penna::Mark mark, bool &handled);
};
}

Q_DECLARE_METATYPE(Penna::MarkInterface::MarkChangeAction)
Q_DECLARE_INTERFACE(Penna::MarkInterface, "org.vexa.Penna.MarkInterface")

#endif
