#include "orvikindentscript.h"

#include <vlocalizedstring.h>

#include <QScriptEngine>
#include <QScriptValue>

ZazodIndentScript::ZazodIndentScript(const QString &path, const ZazodIndentScriptHeader &header)
    : ZazodScript(path, InputFile)
    , m_indentHeader(header)
{
}

ZazodIndentScript::~ZazodIndentScript() = default;

const QString &ZazodIndentScript::triggerCharacters()
{
    if (m_triggerCharactersSet)
        return m_triggerCharacters;
    m_triggerCharactersSet = true;
    const QScriptValue value = global(QStringLiteral("triggerCharacters"));
    m_triggerCharacters = value.isValid() ? value.toString() : QString();
    return m_triggerCharacters;
}

QPair<int, int> ZazodIndentScript::indent(ZazodView *view, const Penna::Cursor &position, QChar typedChar,
                                          int indentWidth)
{
    const QPair<int, int> none(-2, -2);
    if (!setView(view))
        return none;
    clearExceptions();
    QScriptValue indentFunction = function(QStringLiteral("indent"));
    if (!indentFunction.isValid())
        return none;

    QScriptValueList arguments;
    arguments << QScriptValue(position.line()) << QScriptValue(indentWidth)
              << QScriptValue(typedChar.isNull() ? QString() : QString(typedChar));
    const QScriptValue result = indentFunction.call(QScriptValue(), arguments);
    if (engine()->hasUncaughtException()) {
        displayBacktrace(result, i18n("Error calling indent()"));
        return none;
    }

    int indentation;
    int alignment = -2;
    if (result.isArray()) {
        indentation = result.property(0).toInt32();
        alignment = result.property(1).toInt32();
    } else {
        indentation = result.toInt32();
    }
    // A value whose conversion runs script code may throw in it.
    if (engine()->hasUncaughtException()) {
        displayBacktrace(QScriptValue(), i18n("Bad return type (must be integer)"));
        return none;
    }
    return QPair<int, int>(indentation, alignment);
}
