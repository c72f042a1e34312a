#ifndef VORLAGE_LEXER_P_H
#define VORLAGE_LEXER_P_H

#include "token.h"

#include <QList>
#include <QString>

namespace Vorlage
{

// Cuts the text of one template into text, variable and block tokens
// (comments are dropped). A small state machine fed one UTF-16 unit at a
// time; malformed or unclosed tags come out as text, so it never fails.
class Lexer
{
public:
    enum TrimType { NoSmartTrim = 0, SmartTrim = 1 };

    explicit Lexer(const QString &templateString);
    ~Lexer();

    QList<Token> tokenize(TrimType type = NoSmartTrim);

    // The actions of the machine's transitions.
    void reset();
    void clearMarkers();
    void markStartSyntax();
    void markEndSyntax();
    void markNewline();
    void finalizeToken();
    void finalizeToken(int nextPosition, bool processSyntax);
    void finalizeTokenWithTrimmedWhitespace();

private:
    enum State {
        Text,
        LineStart,
        OpenBrace,
        BlockTag,
        CommentTag,
        VariableStart,
        VariableBody,
        BlockClose,
        CommentClose,
        VariableClose,
        TagEnd,
        TagEndSpace,
        Finished
    };

    void enter(State state);
    void processCharacter(QChar c);
    void processEnd();

    QString m_templateString;
    QList<Token> m_tokenList;
    int m_lineCount;
    int m_upToPosition;
    int m_processedUpToPosition;
    int m_startSyntaxPosition;
    int m_endSyntaxPosition;
    int m_newlinePosition;

    State m_state;
    bool m_smartTrim;
};

}

#endif
