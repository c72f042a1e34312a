#ifndef VORLAGE_TOKEN_H
#define VORLAGE_TOKEN_H

#include <QMetaType>
#include <QString>

namespace Vorlage
{

enum TokenType { TextToken = 0, VariableToken = 1, BlockToken = 2 };

// One piece of a template's text as the lexer cut it: literal text, or the
// trimmed content of a variable or block tag, with the line it ended on.
struct Token {
    int tokenType = TextToken;
    int linenumber = 0;
    QString content;
};

}

Q_DECLARE_METATYPE(Vorlage::Token)

#endif
