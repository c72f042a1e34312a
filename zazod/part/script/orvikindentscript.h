#ifndef ORVIK_INDENTSCRIPT_H
#define ORVIK_INDENTSCRIPT_H

// An indentation script: the characters whose typing makes the indenter ask
// it, and its indent(line, indentWidth, ch) turned into an indentation and
// an alignment. Owned by the script manager; indenters borrow it.

#include "orvikindentscriptheader.h"
#include "orvikscript.h"

#include <penna/cursor.h>

#include <QPair>
#include <QString>

class ZazodView;

class ZazodIndentScript : public ZazodScript
{
public:
    ZazodIndentScript(const QString &path, const ZazodIndentScriptHeader &header);
    ~ZazodIndentScript() override;

    const ZazodIndentScriptHeader *indentHeader() const { return &m_indentHeader; }

    // The script's triggerCharacters, read on the first call only.
    const QString &triggerCharacters();

    // The script's answer for the line of position: (indentation,
    // alignment); (-2, -2) when the script cannot answer.
    QPair<int, int> indent(ZazodView *view, const Penna::Cursor &position, QChar typedChar, int indentWidth);

private:
    QString m_triggerCharacters;
    bool m_triggerCharactersSet = false;
    ZazodIndentScriptHeader m_indentHeader;
};

#endif
