#ifndef PENNA_MOVINGCURSOR_H
#define PENNA_MOVINGCURSOR_H

// A position in a document that follows every edit of its text. Created by
// the document's moving interface and owned by whoever asked for it.

#include <penna/cursor.h>

class QDebug;

namespace Penna
{
class Document;
class MovingRange;

class MovingCursor
{
public:
    // What text inserted exactly at the cursor does to it.
    enum InsertBehavior {
        StayOnInsert = 0x0,
        MoveOnInsert = 0x1,
    };

    virtual void setInsertBehavior(InsertBehavior insertBehavior) = 0;
    virtual InsertBehavior insertBehavior() const = 0;
    virtual Document *document() const = 0;
    // The range whose boundary this cursor is, or none.
    virtual MovingRange *range() const = 0;
    virtual void setPosition(const Cursor &position) = 0;
    virtual int line() const = 0;
    virtual int column() const = 0;
    virtual ~MovingCursor();

    void setPosition(int line, int column) { setPosition(Cursor(line, column)); }
    void setLine(int line) { setPosition(Cursor(line, column())); }
    void setColumn(int column) { setPosition(Cursor(line(), column)); }

    bool isValid() const { return line() >= 0 && column() >= 0; }
    bool atStartOfLine() const { return isValid() && column() == 0; }
    bool atStartOfDocument() const { return line() == 0 && column() == 0; }

    Cursor toCursor() const { return Cursor(line(), column()); }
    operator Cursor() const { return toCursor(); }

    MovingCursor &operator=(const Cursor &position)
    {
        setPosition(position);
        return *this;
    }

    friend bool operator==(const MovingCursor &a, const MovingCursor &b) { return a.toCursor() == b.toCursor(); }
    friend bool operator!=(const MovingCursor &a, const MovingCursor &b) { return !(a == b); }
    friend bool operator<(const MovingCursor &a, const MovingCursor &b) { return a.toCursor() < b.toCursor(); }
    friend bool operator>(const MovingCursor &a, const MovingCursor &b) { return b < a; }
    friend bool operator<=(const MovingCursor &a, const MovingCursor &b) { return !(b < a); }
    friend bool operator>=(const MovingCursor &a, const MovingCursor &b) { return !(a < b); }

protected:
    MovingCursor();

private:
    MovingCursor(const MovingCursor &) = delete;
    MovingCursor &operator=(const MovingCursor &) = delete;
};

QDebug operator<<(QDebug s, const MovingCursor *cursor);
QDebug operator<<(QDebug s, const MovingCursor &cursor);
}

#endif
