#ifndef ORVIK_SCRIPTDOCUMENT_H
#define ORVIK_SCRIPTDOCUMENT_H

// The "document" that scripts see: reading, editing and searching the text
// of the document a script runs for. One per loaded script, owned by it and
// pointed at a document before every call; every invokable method is
// visible to scripts.

#include <penna/cursor.h>
#include <penna/range.h>

#include <QObject>
#include <QScriptable>
#include <QStringList>

class ZazodDocument;

class ZazodScriptDocument : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    explicit ZazodScriptDocument(QObject *parent = nullptr);

    void setDocument(ZazodDocument *document) { m_document = document; }
    ZazodDocument *document() const { return m_document; }

    // Document information.
    Q_INVOKABLE QString fileName();
    Q_INVOKABLE QString url();
    Q_INVOKABLE QString mimeType();
    Q_INVOKABLE QString encoding();
    Q_INVOKABLE QString highlightingMode();
    Q_INVOKABLE QStringList embeddedHighlightingModes();
    Q_INVOKABLE QString highlightingModeAt(const Penna::Cursor &pos);
    Q_INVOKABLE bool isModified();

    // Reading text.
    Q_INVOKABLE QString text();
    Q_INVOKABLE QString text(int fromLine, int fromColumn, int toLine, int toColumn);
    Q_INVOKABLE QString text(const Penna::Cursor &from, const Penna::Cursor &to);
    Q_INVOKABLE QString text(const Penna::Range &range);
    Q_INVOKABLE QString line(int line);
    Q_INVOKABLE QString wordAt(int line, int column);
    Q_INVOKABLE QString wordAt(const Penna::Cursor &cursor);
    Q_INVOKABLE Penna::Range wordRangeAt(int line, int column);
    Q_INVOKABLE Penna::Range wordRangeAt(const Penna::Cursor &cursor);
    Q_INVOKABLE QString charAt(int line, int column);
    Q_INVOKABLE QString charAt(const Penna::Cursor &cursor);
    Q_INVOKABLE QString firstChar(int line);
    Q_INVOKABLE QString lastChar(int line);
    Q_INVOKABLE bool isSpace(int line, int column);
    Q_INVOKABLE bool isSpace(const Penna::Cursor &cursor);
    Q_INVOKABLE bool matchesAt(int line, int column, const QString &s);
    Q_INVOKABLE bool matchesAt(const Penna::Cursor &cursor, const QString &s);
    Q_INVOKABLE bool startsWith(int line, const QString &pattern, bool skipWhiteSpaces);
    Q_INVOKABLE bool endsWith(int line, const QString &pattern, bool skipWhiteSpaces);
    Q_INVOKABLE int lines();
    Q_INVOKABLE int length();
    Q_INVOKABLE int lineLength(int line);
    Q_INVOKABLE Penna::Range documentRange();
    Q_INVOKABLE Penna::Cursor documentEnd();

    // Editing.
    Q_INVOKABLE bool setText(const QString &s);
    Q_INVOKABLE bool clear();
    Q_INVOKABLE bool truncate(int line, int column);
    Q_INVOKABLE bool truncate(const Penna::Cursor &cursor);
    Q_INVOKABLE bool insertText(int line, int column, const QString &s);
    Q_INVOKABLE bool insertText(const Penna::Cursor &cursor, const QString &s);
    Q_INVOKABLE bool removeText(int fromLine, int fromColumn, int toLine, int toColumn);
    Q_INVOKABLE bool removeText(const Penna::Cursor &from, const Penna::Cursor &to);
    Q_INVOKABLE bool removeText(const Penna::Range &range);
    Q_INVOKABLE bool insertLine(int line, const QString &s);
    Q_INVOKABLE bool removeLine(int line);
    Q_INVOKABLE bool wrapLine(int line, int column);
    Q_INVOKABLE bool wrapLine(const Penna::Cursor &cursor);
    Q_INVOKABLE void joinLines(int startLine, int endLine);
    Q_INVOKABLE void editBegin();
    Q_INVOKABLE void editEnd();

    // Columns and lines.
    Q_INVOKABLE int firstColumn(int line);
    Q_INVOKABLE int lastColumn(int line);
    Q_INVOKABLE int prevNonSpaceColumn(int line, int column);
    Q_INVOKABLE int prevNonSpaceColumn(const Penna::Cursor &cursor);
    Q_INVOKABLE int nextNonSpaceColumn(int line, int column);
    Q_INVOKABLE int nextNonSpaceColumn(const Penna::Cursor &cursor);
    Q_INVOKABLE int prevNonEmptyLine(int line);
    Q_INVOKABLE int nextNonEmptyLine(int line);

    // Virtual columns: tabs at the document's tab width.
    Q_INVOKABLE int firstVirtualColumn(int line);
    Q_INVOKABLE int lastVirtualColumn(int line);
    Q_INVOKABLE int toVirtualColumn(int line, int column);
    Q_INVOKABLE int toVirtualColumn(const Penna::Cursor &cursor);
    Q_INVOKABLE Penna::Cursor toVirtualCursor(const Penna::Cursor &cursor);
    Q_INVOKABLE int fromVirtualColumn(int line, int virtualColumn);
    Q_INVOKABLE int fromVirtualColumn(const Penna::Cursor &virtualCursor);
    Q_INVOKABLE Penna::Cursor fromVirtualCursor(const Penna::Cursor &virtualCursor);

    // Words and comments of the highlighting.
    Q_INVOKABLE bool isInWord(const QString &character, int attribute);
    Q_INVOKABLE bool canBreakAt(const QString &character, int attribute);
    Q_INVOKABLE bool canComment(int startAttribute, int endAttribute);
    Q_INVOKABLE QString commentMarker(int attribute);
    Q_INVOKABLE QString commentStart(int attribute);
    Q_INVOKABLE QString commentEnd(int attribute);

    // Attributes and default styles.
    Q_INVOKABLE int attribute(int line, int column);
    Q_INVOKABLE int attribute(const Penna::Cursor &cursor);
    Q_INVOKABLE bool isAttribute(int line, int column, int attr);
    Q_INVOKABLE bool isAttribute(const Penna::Cursor &cursor, int attr);
    Q_INVOKABLE QString attributeName(int line, int column);
    Q_INVOKABLE QString attributeName(const Penna::Cursor &cursor);
    Q_INVOKABLE bool isAttributeName(int line, int column, const QString &name);
    Q_INVOKABLE bool isAttributeName(const Penna::Cursor &cursor, const QString &name);
    Q_INVOKABLE int defStyleNum(int line, int column);
    Q_INVOKABLE int defStyleNum(const Penna::Cursor &cursor);
    Q_INVOKABLE bool isCode(int line, int column);
    Q_INVOKABLE bool isCode(const Penna::Cursor &cursor);
    Q_INVOKABLE bool isComment(int line, int column);
    Q_INVOKABLE bool isComment(const Penna::Cursor &cursor);
    Q_INVOKABLE bool isString(int line, int column);
    Q_INVOKABLE bool isString(const Penna::Cursor &cursor);
    Q_INVOKABLE bool isRegionMarker(int line, int column);
    Q_INVOKABLE bool isRegionMarker(const Penna::Cursor &cursor);
    Q_INVOKABLE bool isChar(int line, int column);
    Q_INVOKABLE bool isChar(const Penna::Cursor &cursor);
    Q_INVOKABLE bool isOthers(int line, int column);
    Q_INVOKABLE bool isOthers(const Penna::Cursor &cursor);

    // Searching.
    Q_INVOKABLE Penna::Cursor rfind(int line, int column, const QString &text, int attribute = -1);
    Q_INVOKABLE Penna::Cursor rfind(const Penna::Cursor &cursor, const QString &text, int attribute = -1);
    Q_INVOKABLE Penna::Cursor anchor(int line, int column, QChar character);
    Q_INVOKABLE Penna::Cursor anchor(const Penna::Cursor &cursor, QChar character);

    // Variables and indentation.
    Q_INVOKABLE QString variable(const QString &name);
    Q_INVOKABLE QString setVariable(const QString &name, const QString &value);
    Q_INVOKABLE void indent(const Penna::Range &range, int change);
    Q_INVOKABLE void align(const Penna::Range &range);

    // Whether a default style counts as code (not string, character,
    // comment, "Others" or region marker).
    static bool isCodeStyle(int defaultStyle);

private:
    bool isStyle(int line, int column, int style);
    // The default style of the attribute a position has in the line's
    // stored runs, without highlighting the line; -1 when unknown.
    int storedDefStyle(int line, int column);

    ZazodDocument *m_document = nullptr;
};

#endif
