#ifndef PENNA_MOVINGINTERFACE_H
#define PENNA_MOVINGINTERFACE_H

// The document interface that hands out moving cursors and ranges and lets
// holders of plain positions carry them across edits through revisions.
// A document implementing it also emits, as its own signals,
// aboutToDeleteMovingInterfaceContent(Penna::Document*) and
// aboutToInvalidateMovingInterfaceContent(Penna::Document*).

#include <penna/movingcursor.h>
#include <penna/movingrange.h>

#include <QObject>

namespace Penna
{
class MovingInterface
{
public:
    MovingInterface();
    virtual ~MovingInterface();

    // The caller owns the returned cursor or range.
    virtual MovingCursor *newMovingCursor(const Cursor &position,
                                          MovingCursor::InsertBehavior insertBehavior = MovingCursor::StayOnInsert) = 0;
    virtual MovingRange *newMovingRange(const Range &range,
                                        MovingRange::InsertBehaviors insertBehaviors = MovingRange::DoNotExpand,
                                        MovingRange::EmptyBehavior emptyBehavior = MovingRange::AllowEmpty) = 0;

    virtual qint64 revision() const = 0;
    // The revision of the last save, -1 when there was none since the text
    // was last loaded or cleared.
    virtual qint64 lastSavedRevision() const = 0;
    virtual void lockRevision(qint64 revision) = 0;
    virtual void unlockRevision(qint64 revision) = 0;

    // -1 as a revision means the current one.
    virtual void transformCursor(Cursor &cursor, MovingCursor::InsertBehavior insertBehavior, qint64 fromRevision,
                                 qint64 toRevision = -1) = 0;
    virtual void transformCursor(int &line, int &column, MovingCursor::InsertBehavior insertBehavior,
                                 qint64 fromRevision, qint64 toRevision = -1) = 0;
    virtual void transformRange(Range &range, MovingRange::InsertBehaviors insertBehaviors,
                                MovingRange::EmptyBehavior emptyBehavior, qint64 fromRevision,
                                qint64 toRevision = -1) = 0;

private:
    MovingInterface(const MovingInterface &) = delete;
    MovingInterface &operator=(const MovingInterface &) = delete;
};
}

Q_DECLARE_INTERFACE(Penna::MovingInterface, "org.vexa.Penna.MovingInterface")

#endif
