#include "lexer_p.h"

using namespace Vorlage;

// The machine is written as a flat table: each state tries its transitions
// in a fixed order, and a character that none accepts is consumed with no
// effect. Entering Text clears the marks; in plain mode entering TagEnd
// emits the tag and moves on to Text at once. In smart-trim mode a closed
// tag waits for the next character, so that a tag alone on its line can
// take the line break before it and its indentation with it.

Lexer::Lexer(const QString &templateString)
    : m_templateString(templateString)
    , m_lineCount(0)
    , m_upToPosition(0)
    , m_processedUpToPosition(0)
    , m_startSyntaxPosition(-1)
    , m_endSyntaxPosition(-1)
    , m_newlinePosition(-1)
    , m_state(Text)
    , m_smartTrim(false)
{
}

Lexer::~Lexer() = default;

QList<Token> Lexer::tokenize(TrimType type)
{
    m_smartTrim = type == SmartTrim;
    reset();
    enter(m_smartTrim ? LineStart : Text);

    const QChar *data = m_templateString.constData();
    const int size = m_templateString.size();
    for (; m_upToPosition < size; ++m_upToPosition)
        processCharacter(data[m_upToPosition]);
    processEnd();

    const QList<Token> tokens = m_tokenList;
    m_tokenList.clear();
    return tokens;
}

void Lexer::reset()
{
    m_tokenList.clear();
    m_lineCount = 0;
    m_upToPosition = 0;
    m_processedUpToPosition = 0;
    clearMarkers();
}

void Lexer::clearMarkers()
{
    m_startSyntaxPosition = -1;
    m_endSyntaxPosition = -1;
    m_newlinePosition = -1;
}

void Lexer::markStartSyntax()
{
    m_startSyntaxPosition = m_upToPosition;
}

void Lexer::markEndSyntax()
{
    m_endSyntaxPosition = m_upToPosition + 1;
}

void Lexer::markNewline()
{
    m_newlinePosition = m_upToPosition;
    ++m_lineCount;
}

void Lexer::finalizeToken()
{
    // A tag that has closed and not been emitted yet ends the text before
    // its opening brace.
    if (m_endSyntaxPosition > m_startSyntaxPosition && m_startSyntaxPosition >= m_processedUpToPosition)
        finalizeToken(m_startSyntaxPosition - 1, true);
    else
        finalizeToken(m_upToPosition, false);
}

void Lexer::finalizeTokenWithTrimmedWhitespace()
{
    int cut = m_startSyntaxPosition - 1;
    if (m_newlinePosition >= 0 && m_newlinePosition >= m_processedUpToPosition)
        cut = qMin(cut, m_newlinePosition);
    finalizeToken(cut, true);
}

void Lexer::finalizeToken(int nextPosition, bool processSyntax)
{
    Token text;
    text.tokenType = TextToken;
    text.linenumber = m_lineCount;
    text.content = m_templateString.mid(m_processedUpToPosition, nextPosition - m_processedUpToPosition);
    m_tokenList.append(text);
    m_processedUpToPosition = nextPosition;

    if (!processSyntax)
        return;
    m_processedUpToPosition = m_endSyntaxPosition;
    const QChar kind = m_templateString.at(m_startSyntaxPosition);
    if (kind == QLatin1Char('#'))
        return;
    Token tag;
    tag.tokenType = kind == QLatin1Char('{') ? VariableToken : BlockToken;
    tag.linenumber = m_lineCount;
    tag.content = m_templateString.mid(m_startSyntaxPosition + 1, m_endSyntaxPosition - m_startSyntaxPosition - 3)
                      .trimmed();
    m_tokenList.append(tag);
}

void Lexer::enter(State state)
{
    m_state = state;
    if (state == Text) {
        clearMarkers();
    } else if (state == TagEnd && !m_smartTrim) {
        finalizeToken();
        enter(Text);
    }
}

void Lexer::processCharacter(QChar c)
{
    const ushort u = c.unicode();
    const State newlineTarget = m_smartTrim ? LineStart : Text;

    switch (m_state) {
    case Text:
        if (u == '\n') {
            markNewline();
            enter(newlineTarget);
        } else if (u == '{') {
            enter(OpenBrace);
        }
        return;
    case LineStart:
        if (u == '\n') {
            markNewline();
            enter(LineStart);
        } else if (u == '{') {
            enter(OpenBrace);
        } else if (!c.isSpace()) {
            enter(Text);
        }
        return;
    case OpenBrace:
        if (u == '%') {
            markStartSyntax();
            enter(BlockTag);
        } else if (u == '#') {
            markStartSyntax();
            enter(CommentTag);
        } else if (u == '{') {
            markStartSyntax();
            enter(VariableStart);
        } else if (u == '\n') {
            markNewline();
            enter(newlineTarget);
        } else {
            enter(Text);
        }
        return;
    case BlockTag:
        if (u == '\n') {
            markNewline();
            enter(newlineTarget);
        } else if (u == '%') {
            enter(BlockClose);
        }
        return;
    case CommentTag:
        if (u == '\n') {
            markNewline();
            enter(newlineTarget);
        } else if (u == '#') {
            enter(CommentClose);
        }
        return;
    case VariableStart:
        if (u == '%') {
            markStartSyntax();
            enter(BlockTag);
        } else if (u == '#') {
            markStartSyntax();
            enter(CommentTag);
        } else if (u == '\n') {
            markNewline();
            enter(newlineTarget);
        } else {
            enter(VariableBody);
        }
        return;
    case VariableBody:
        if (u == '\n') {
            markNewline();
            enter(newlineTarget);
        } else if (u == '}') {
            enter(VariableClose);
        }
        return;
    case BlockClose:
    case CommentClose:
    case VariableClose:
        if (u == '\n') {
            markNewline();
            enter(newlineTarget);
        } else if (u == '}') {
            markEndSyntax();
            enter(TagEnd);
        } else {
            enter(m_state == BlockClose ? BlockTag : m_state == CommentClose ? CommentTag : VariableBody);
        }
        return;
    case TagEnd:
    case TagEndSpace:
        // Only smart trim stays here; plain mode has left TagEnd already.
        if (u == '\n') {
            finalizeTokenWithTrimmedWhitespace();
            markNewline();
            enter(LineStart);
        } else if (u == '{') {
            finalizeToken();
            markStartSyntax();
            enter(OpenBrace);
        } else if (!c.isSpace()) {
            finalizeToken();
            enter(Text);
        } else if (m_state == TagEnd) {
            enter(TagEndSpace);
        }
        return;
    case Finished:
        return;
    }
}

void Lexer::processEnd()
{
    // The last tag, followed by nothing or white space only, is trimmed as
    // if a line break followed; that white space is not emitted.
    if (m_smartTrim && (m_state == TagEnd || m_state == TagEndSpace))
        finalizeTokenWithTrimmedWhitespace();
    else
        finalizeToken();
    m_state = Finished;
}
