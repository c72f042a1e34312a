#ifndef ORVIK_AUTOINDENT_H
#define ORVIK_AUTOINDENT_H

// The indenter of one document: the indentation mode in use and its
// settings. Owned by the document.

#include <penna/cursor.h>
#include <penna/range.h>

#include <QObject>
#include <QString>
#include <QStringList>

class ZazodDocument;
class ZazodView;

class ZazodAutoIndent : public QObject
{
    Q_OBJECT

public:
    explicit ZazodAutoIndent(ZazodDocument *doc);
    ~ZazodAutoIndent() override;

    // Reads the indentation settings of the document again.
    void updateConfig();
    // Switches to the named mode; an unknown or empty name means "normal".
    void setMode(const QString &name);
    const QString &modeName() const { return m_mode; }

    // A character was typed at position (behind it): in the normal mode a
    // line feed gives the new line the indentation of the line before.
    void userTypedChar(ZazodView *view, const Penna::Cursor &position, QChar typedChar);
    // Indents (change above 0) or unindents each non-empty line of the range
    // by change levels of the indentation width; empty lines, and a last line
    // the range ends at column 0 of, only when no other line changed.
    bool changeIndent(const Penna::Range &range, int change);
    // Recomputes the indentation of the range's lines with the mode's
    // indentation script; nothing in the modes without one.
    void indent(ZazodView *view, const Penna::Range &range);

    // The indentation modes: "none", "normal", then one per indentation
    // script; their display names in the same order.
    static QStringList listIdentifiers();
    static QStringList listModes();
    // The identifier of mode number index ("none" outside the list), and
    // the number of an identifier (0 for an unknown one).
    static QString modeName(int index);
    static int modeNumber(const QString &name);

private:
    // Gives one line change levels more (or fewer) of indentation.
    void doIndent(int line, int change);

    ZazodDocument *m_doc;
    QString m_mode = QStringLiteral("normal");
    int m_configUpdates = 0;
};

#endif
