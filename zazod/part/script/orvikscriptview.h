#ifndef ORVIK_SCRIPTVIEW_H
#define ORVIK_SCRIPTVIEW_H

// The "view" that scripts see: the cursor and the selection of the view a
// script runs for. One per loaded script, owned by it and pointed at a view
// before every call; every invokable method is visible to scripts.

#include <penna/cursor.h>
#include <penna/range.h>

#include <QObject>
#include <QScriptable>

class ZazodView;

class ZazodScriptView : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    explicit ZazodScriptView(QObject *parent = nullptr);

    void setView(ZazodView *view) { m_view = view; }
    ZazodView *view() const { return m_view; }

    Q_INVOKABLE Penna::Cursor cursorPosition();
    Q_INVOKABLE void setCursorPosition(int line, int column);
    Q_INVOKABLE void setCursorPosition(const Penna::Cursor &cursor);

    Q_INVOKABLE Penna::Cursor virtualCursorPosition();
    Q_INVOKABLE void setVirtualCursorPosition(int line, int column);
    Q_INVOKABLE void setVirtualCursorPosition(const Penna::Cursor &cursor);

    Q_INVOKABLE QString selectedText();
    Q_INVOKABLE bool hasSelection();
    Q_INVOKABLE Penna::Range selection();
    Q_INVOKABLE void setSelection(const Penna::Range &range);
    Q_INVOKABLE void removeSelectedText();
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void clearSelection();

private:
    ZazodView *m_view = nullptr;
};

#endif
