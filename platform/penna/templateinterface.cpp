/*
 * Checks the insert position, completes the caller's field values from the template text and hands
 * the result to the virtual implementation. The completion is one left-to-right scan that tracks
 * where the open field starts and where the last closed one ended. Closed fields yield names and
 * defaults, which then fill the gaps in the caller's values. The scan is static and touches no
 * object state.
 */
#include "templateinterface.h"

#include <QHash>
#include <QStringList>

namespace Penna
{
namespace
{
// Counts the backslashes directly before position, looking back no further than from. Callers test
// the parity: one backslash escapes the character, two are an escaped backslash and leave it
// active.
int backslashesBefore(const QString &text, int position, int from)
{
    int count = 0;
    while (position - count - 1 >= from && text.at(position - count - 1) == QLatin1Char('\\'))
        ++count;
    return count;
}
}

TemplateInterface::TemplateInterface() = default;
TemplateInterface::~TemplateInterface() = default;

bool TemplateInterface::insertTemplateText(const Cursor &insertPosition, const QString &templateString,
                                           const QMap<QString, QString> &initialValues)
{
    if (!insertPosition.isValid()) {
        return false;
    }
    return insertTemplateTextImplementation(insertPosition, templateString,
                                            templateInitialValues(templateString, initialValues));
}

QMap<QString, QString> TemplateInterface::templateInitialValues(const QString &templateString,
                                                                const QMap<QString, QString> &initialValues)
{
    // The fields are found as the editor's template scan finds them: an
    // opening not escaped by an odd run of backslashes, a default text up to
    // an unescaped brace, a regular-expression part up to its third slash;
    // a line break abandons an open field.
    QStringList names;
    QHash<QString, QString> defaults;
    const QString &text = templateString;
    int fieldStart = -1;
    // Moves just past each closed field, so that backslashes inside that field cannot escape the
    // next opening.
    int literalStart = 0;
    int i = 0;
    while (i < text.length()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n')) {
            fieldStart = -1;
            ++i;
            continue;
        }
        if ((c == QLatin1Char('$') || c == QLatin1Char('%')) && i + 1 < text.length()
            && text.at(i + 1) == QLatin1Char('{')) {
            // An opening inside a field that is still open restarts it: "${a${b}" yields b alone.
            if (backslashesBefore(text, i, literalStart) % 2 == 0)
                fieldStart = i;
            i += 2;
            continue;
        }
        if (c == QLatin1Char(':') && fieldStart >= 0) {
            // Stops on the brace or line break without consuming it, so the outer loop closes or
            // abandons the field.
            while (i < text.length() && text.at(i) != QLatin1Char('\n')
                   && !(text.at(i) == QLatin1Char('}') && backslashesBefore(text, i, fieldStart) % 2 == 0))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && fieldStart >= 0) {
            int slashes = 0;
            // The slash that starts the part counts even after a backslash; the next two must be
            // unescaped. Braces before the third are skipped, so "${a/x{2}/y/}" closes at its last
            // brace.
            while (i < text.length() && text.at(i) != QLatin1Char('\n') && slashes < 3) {
                if (text.at(i) == QLatin1Char('/') && (slashes == 0 || backslashesBefore(text, i, fieldStart) % 2 == 0))
                    ++slashes;
                ++i;
            }
            continue;
        }
        if (c == QLatin1Char('}') && fieldStart >= 0) {
            const QString content = text.mid(fieldStart + 2, i - fieldStart - 2);
            const int slash = content.indexOf(QLatin1Char('/'));
            const int colon = content.indexOf(QLatin1Char(':'));
            const int backtick = content.indexOf(QLatin1Char('`'));
            QString name = content;
            bool hasDefault = false;
            QString defaultText;
            // Whichever separator comes first decides: in "a/b:c/d/" the colon belongs to the
            // expression, in "p:/usr" the slash belongs to the default.
            if (slash >= 0 && (colon < 0 || slash < colon)) {
                name = content.left(slash);
            } else if (colon >= 0) {
                name = content.left(colon);
                hasDefault = true;
                defaultText = content.mid(colon + 1);
                defaultText.replace(QLatin1String("\\}"), QLatin1String("}"));
            } else if (backtick >= 0) {
                name = content.left(backtick);
            }
            const int at = name.indexOf(QLatin1Char('@'));
            if (at >= 0)
                name = name.left(at);
            if (!names.contains(name))
                names.append(name);
            // The first default wins, even after a bare use: "${a} ${a:1} ${a:2}" gives a the
            // value 1.
            if (hasDefault && !defaults.contains(name))
                defaults.insert(name, defaultText);
            fieldStart = -1;
            literalStart = i + 1;
        }
        ++i;
    }

    QMap<QString, QString> values = initialValues;
    for (const QString &name : qAsConst(names)) {
        // Tests for the key and not its value, so a field the caller preset to an empty string
        // stays empty.
        if (values.contains(name))
            continue;
        if (name == QLatin1String("cursor") || name == QLatin1String("selection"))
            values.insert(name, QString());
        else
            values.insert(name, defaults.value(name, name));
    }
    return values;
}
}
