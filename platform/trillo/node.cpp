/*
 * Writes a literal as a double-quoted N3 string, going through the text once and escaping what
 * could end or break the literal.
 */
#include "node.h"

namespace Trillo
{

QString Node::literalToN3(const LiteralValue &literal)
{
    const QString text = literal.toString();
    QString result;
    result.reserve(text.size() + 2);
    result += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            result += QLatin1String("\\\"");
            break;
        case '\\':
            result += QLatin1String("\\\\");
            break;
        case '\n':
            result += QLatin1String("\\n");
            break;
        case '\r':
            result += QLatin1String("\\r");
            break;
        case '\t':
            result += QLatin1String("\\t");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7f)
                result += QLatin1String("\\u")
                          + QString::number(c.unicode(), 16).rightJustified(4, QLatin1Char('0')).toUpper();
            else
                result += c;
        }
    }
    result += QLatin1Char('"');
    return result;
}

}
