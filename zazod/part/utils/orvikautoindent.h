#ifndef ORVIK_AUTOINDENT_H
#define ORVIK_AUTOINDENT_H

// The indenter of one document: the indentation modes of the editor, the
// document's current mode with its active indentation script, and every
// change of leading white space the document makes. Owned by the document.

#include <penna/cursor.h>
#include <penna/range.h>

#include <QObject>
#include <QString>
#include <QStringList>

class ZazodDocument;
class ZazodHighlighting;
class ZazodIndentScript;
class ZazodView;

class ZazodAutoIndent : public QObject
{
    Q_OBJECT

public:
    // Reads no setting: the document makes its settings after its indenter.
    explicit ZazodAutoIndent(ZazodDocument *doc);
    ~ZazodAutoIndent() override;

    // The modes: 0 "none", 1 "normal", then one per indentation script of
    // the script manager, in its order.
    static int modeCount();
    // The identifier of a mode; "none" outside the list.
    static QString modeName(int mode);
    // The translated display name; "None" outside the list.
    static QString modeDescription(int mode);
    // The highlighting style a script mode needs; empty for the others.
    static QString modeRequiredStyle(int mode);
    // The first mode with exactly that identifier; 0 for none.
    static int modeNumber(const QString &identifier);
    static QStringList listModes();
    static QStringList listIdentifiers();
    // True when the script needs no style or the highlighting has its style.
    static bool isStyleProvided(const ZazodIndentScript *script, const ZazodHighlighting *highlighting);

    // The identifier of the current mode; null before the first setMode.
    const QString &modeName() const { return m_mode; }

    // Selects a mode; an unknown identifier, or a script whose style the
    // highlighting lacks, gives normal mode. The document's setting is
    // left as it is.
    void setMode(const QString &identifier);
    // Leaves a script mode whose style the document's highlighting lacks,
    // by setting the document's mode to "normal".
    void checkRequiredStyle();
    // Reads the tab and indentation settings of the document again.
    void updateConfig();

    // A character was typed; position is just behind it (the start of the
    // new line for a line break).
    void userTypedChar(ZazodView *view, const Penna::Cursor &position, QChar typedChar);
    // Indents (levels above 0) or unindents every non-empty line of the
    // range by levels indentation widths; empty lines, and an end line the
    // range ends at column 0 of, only when the range has no other line.
    bool changeIndent(const Penna::Range &range, int levels);
    // Re-indents every line of the range through the active script, as one
    // undo step; nothing without a script.
    void indent(ZazodView *view, const Penna::Range &range);
    // Asks the active script for the indentation of position's line and
    // applies its answer.
    void scriptIndent(ZazodView *view, const Penna::Cursor &position, QChar typedChar);

    // Gives the line depth columns of indentation followed by spaces up to
    // the alignment column; false for a line outside the document.
    bool doIndent(int line, int depth, int alignment);
    // Shifts the indentation of the line by change columns.
    bool doIndentRelative(int line, int change);
    // Copies the leading white space of the nearest line above that has a
    // character.
    void keepIndent(int line);
    // Leading white space of length columns (at most 256), then spaces up to
    // the alignment column (at most 256 of them).
    QString tabString(int length, int alignment) const;

public Q_SLOTS:
    // The scripts were loaded again: looks the current mode up once more.
    void reloadScript();

private:
    // The view's cursor stays put on an insertion at its position: after a
    // change of line's leading white space (oldLength characters before),
    // a cursor inside that white space goes behind the new white space and
    // one further right moves with the text.
    void followIndentation(ZazodView *view, int line, const Penna::Cursor &cursor, int oldLength);
    void warnStyleNotProvided(const QString &identifier) const;
    // A script that was stopped for running too long gives way to the
    // normal indenter for good; true when it just did.
    bool dropStoppedScript();

    ZazodDocument *m_doc;
    // Documented defaults until the first updateConfig.
    int m_tabWidth = 8;
    int m_indentWidth = 2;
    bool m_useSpaces = false;
    bool m_keepExtraSpaces = false;
    QString m_mode;
    ZazodIndentScript *m_script = nullptr;
};

#endif
