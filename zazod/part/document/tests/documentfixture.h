#ifndef DOCUMENTFIXTURE_H
#define DOCUMENTFIXTURE_H

// Helpers shared by the document and undo tests: filling a document as if
// freshly loaded, and typing, pressing Enter or Backspace in a view the way
// the text area does (one transaction, the cursor moved inside it).

#include "orvikbuffer.h"
#include "orvikdocument.h"
#include "orviktextbuffer.h"
#include "orvikundomanager.h"
#include "orvikview.h"

#include <penna/message.h>

#include <QAction>
#include <QPointer>
#include <QStringList>
#include <QtTest>

namespace DocumentFixture
{
// The lines, without undo steps, line flags or modified flag.
inline void fill(ZazodDocument &doc, const QStringList &lines)
{
    ZazodBuffer &buffer = doc.buffer();
    buffer.clear();
    buffer.startEditing();
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            buffer.wrapLine(Penna::Cursor(i - 1, buffer.line(i - 1)->length()));
        buffer.insertText(Penna::Cursor(i, 0), lines.at(i));
    }
    buffer.finishEditing();
    for (int i = 0; i < buffer.lines(); ++i) {
        buffer.line(i)->markAsModified(false);
        buffer.line(i)->markAsSavedOnDisk(false);
    }
    doc.undoManager()->clearUndo();
    doc.undoManager()->clearRedo();
    doc.setModified(false);
}

// 300 lines of the small editing language; a string opens on line 20 and
// closes on line 150.
inline QStringList linesWithString()
{
    QStringList lines;
    for (int i = 0; i < 300; ++i) {
        if (i == 20)
            lines << QStringLiteral("    say \"open");
        else if (i == 150)
            lines << QStringLiteral("  close\" x // note");
        else
            lines << QStringLiteral("    x = %1; // c").arg(i);
    }
    return lines;
}

inline QStringList linesOf(const ZazodDocument &doc)
{
    QStringList lines;
    for (int i = 0; i < doc.lines(); ++i)
        lines.append(doc.line(i));
    return lines;
}

// The line's modification markers: "" (none), "M" (modified), "S" (saved).
inline QString lineState(const ZazodDocument &doc, int line)
{
    Zazod::TextLine l = doc.plainZazodTextLine(line);
    if (!l)
        return QStringLiteral("?");
    QString state;
    if (l->markedAsModified())
        state += QLatin1Char('M');
    if (l->markedAsSavedOnDisk())
        state += QLatin1Char('S');
    return state;
}

// Typing at the view's cursor, one transaction per character.
inline void type(ZazodView *view, const QString &text)
{
    ZazodDocument *doc = view->doc();
    for (const QChar c : text) {
        const Penna::Cursor at = view->cursorPosition();
        doc->editStart();
        doc->editInsertText(at.line(), at.column(), QString(c));
        view->setCursorPosition(Penna::Cursor(at.line(), at.column() + 1));
        doc->editEnd();
    }
}

inline void enter(ZazodView *view)
{
    ZazodDocument *doc = view->doc();
    const Penna::Cursor at = view->cursorPosition();
    doc->editStart();
    doc->editWrapLine(at.line(), at.column());
    view->setCursorPosition(Penna::Cursor(at.line() + 1, 0));
    doc->editEnd();
}

inline void backspace(ZazodView *view)
{
    ZazodDocument *doc = view->doc();
    const Penna::Cursor at = view->cursorPosition();
    if (at.column() == 0)
        return;
    doc->editStart();
    doc->editRemoveText(at.line(), at.column() - 1, 1);
    view->setCursorPosition(Penna::Cursor(at.line(), at.column() - 1));
    doc->editEnd();
}

inline void del(ZazodView *view)
{
    ZazodDocument *doc = view->doc();
    const Penna::Cursor at = view->cursorPosition();
    doc->editStart();
    doc->editRemoveText(at.line(), at.column(), 1);
    doc->editEnd();
}

// What a save does to the undo history: not modified, a safe point, and
// the line markers brought in line with the file.
inline void save(ZazodDocument &doc)
{
    doc.setModified(false);
    doc.undoManager()->undoSafePoint();
    doc.buffer().markModifiedLinesAsSaved();
    doc.undoManager()->updateLineModifications();
}

// The save in the middle of the comparisons of two documents: the markers
// the undo items keep follow the file, as after a save.
inline void markSaved(ZazodDocument &doc)
{
    doc.buffer().markModifiedLinesAsSaved();
    doc.undoManager()->updateLineModifications();
}

inline QString rangeText(const Penna::Range &range)
{
    return QStringLiteral("(%1,%2)-(%3,%4)")
        .arg(range.start().line())
        .arg(range.start().column())
        .arg(range.end().line())
        .arg(range.end().column());
}

// Undo and redo of an edit made on two documents (Side: a doc and its
// state()) that must agree, with saves in between: with the edit done (the
// walk over its redo side) and undone (its undo side). The edit is done on
// both; before it they held the lines.
template <typename Side> void compareUndoRedoAcrossSaves(Side &edited, Side &reference, const QStringList &lines)
{
    auto both = [&](void (ZazodDocument::*step)()) {
        (edited.doc.get()->*step)();
        (reference.doc.get()->*step)();
    };
    markSaved(*edited.doc);
    markSaved(*reference.doc);
    both(&ZazodDocument::undo);
    QCOMPARE(linesOf(*edited.doc), lines);
    QCOMPARE(edited.state(), reference.state());
    both(&ZazodDocument::redo);
    QCOMPARE(edited.state(), reference.state());
    both(&ZazodDocument::undo);
    markSaved(*edited.doc);
    markSaved(*reference.doc);
    both(&ZazodDocument::redo);
    QCOMPARE(edited.state(), reference.state());
    both(&ZazodDocument::undo);
    QCOMPARE(edited.state(), reference.state());
}

// A document that keeps the messages posted to it (instead of showing them
// in views); they go with the document. A message does not own its actions:
// whoever it is posted to does, as the document itself does, so they stay
// alive for the test after the message is gone, and go with the document.
class MessageDocument : public ZazodDocument
{
public:
    ~MessageDocument() override
    {
        qDeleteAll(posted);
        qDeleteAll(postedActions);
    }

    bool postMessage(Penna::Message *message) override
    {
        posted.append(message);
        for (QAction *action : message->actions()) {
            if (!postedActions.contains(action))
                postedActions.append(action);
        }
        return true;
    }

    // The live messages (deleted ones drop out).
    QList<Penna::Message *> messages() const
    {
        QList<Penna::Message *> live;
        for (const QPointer<Penna::Message> &m : posted) {
            if (m)
                live.append(m);
        }
        return live;
    }

    QStringList texts() const
    {
        QStringList result;
        for (Penna::Message *m : messages())
            result << m->text();
        return result;
    }

    // The message's action with that text, or null.
    static QAction *action(Penna::Message *message, const QString &text)
    {
        for (QAction *a : message->actions()) {
            if (a->text() == text)
                return a;
        }
        return nullptr;
    }

    QList<QPointer<Penna::Message>> posted;
    QList<QAction *> postedActions;
};

// The edits of whole lines a buffer announces while this watches it: the
// spans removed and put in at once, and how many single lines it split or
// joined.
struct LineRunEdits {
    explicit LineRunEdits(Zazod::TextBuffer *buffer)
        : connections{
              QObject::connect(buffer, &Zazod::TextBuffer::linesRemoved,
                               [this](int first, int last) { removed.append({first, last}); }),
              QObject::connect(buffer, &Zazod::TextBuffer::linesInserted,
                               [this](int first, int last) { inserted.append({first, last}); }),
              QObject::connect(buffer, &Zazod::TextBuffer::lineWrapped, [this] { ++lineEdits; }),
              QObject::connect(buffer, &Zazod::TextBuffer::lineUnwrapped, [this] { ++lineEdits; }),
          }
    {
    }
    ~LineRunEdits()
    {
        for (const QMetaObject::Connection &connection : connections)
            QObject::disconnect(connection);
    }
    LineRunEdits(const LineRunEdits &) = delete;
    LineRunEdits &operator=(const LineRunEdits &) = delete;

    QList<QPair<int, int>> removed;
    QList<QPair<int, int>> inserted;
    int lineEdits = 0;
    const QMetaObject::Connection connections[4];
};
}

#endif
