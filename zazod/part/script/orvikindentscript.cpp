/*
 * Asks an indentation script for its trigger characters and for the indentation of a line. Both
 * questions run through runLimited() of the base class, and the results become C++ values inside
 * the lambda, while the time limit still applies. A failure leaves a default value, not an error
 * for the caller.
 */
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
    // Set before the run, so a script that fails to load or is stopped leaves the string empty and
    // is not asked again.
    m_triggerCharactersSet = true;
    // A getter or a toString of the script's may run for ever.
    QString characters;
    if (runLimited([&] {
            const QScriptValue value = global(QStringLiteral("triggerCharacters"));
            characters = value.isValid() ? value.toString() : QString();
        }))
        m_triggerCharacters = characters;
    return m_triggerCharacters;
}

QPair<int, int> ZazodIndentScript::indent(ZazodView *view, const Penna::Cursor &position, QChar typedChar,
                                          int indentWidth)
{
    QPair<int, int> answer(-2, -2);
    if (!setView(view))
        return answer;
    runLimited([&] {
        // An exception left by an earlier call would make the checks below reject this one.
        clearExceptions();
        QScriptValue indentFunction = function(QStringLiteral("indent"));
        if (!indentFunction.isValid())
            return;

        QScriptValueList arguments;
        // A null typedChar reaches the script as an empty string.
        arguments << QScriptValue(position.line()) << QScriptValue(indentWidth)
                  << QScriptValue(typedChar.isNull() ? QString() : QString(typedChar));
        const QScriptValue result = indentFunction.call(QScriptValue(), arguments);
        if (engine()->hasUncaughtException()) {
            displayBacktrace(result, i18n("Error calling indent()"));
            return;
        }

        // Read here: a value whose conversion runs script code may run for
        // ever or throw in it.
        int indentation;
        int alignment = -2;
        // An array [8, 12] gives (8, 12), a plain 4 gives (4, -2).
        if (result.isArray()) {
            indentation = result.property(0).toInt32();
            alignment = result.property(1).toInt32();
        } else {
            indentation = result.toInt32();
        }
        // Catches a throw from the conversions; answer is still (-2, -2) here.
        if (engine()->hasUncaughtException()) {
            displayBacktrace(QScriptValue(), i18n("Bad return type (must be integer)"));
            return;
        }
        answer = QPair<int, int>(indentation, alignment);
    });
    // A stopped script's answer does not count.
    return stopped() ? QPair<int, int>(-2, -2) : answer;
}
