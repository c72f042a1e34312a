/*
 * Inserts the current date and time at the cursor for the command date. exec() gives the typed
 * text and the current time to format(), which picks the pattern and builds the text, and then
 * inserts the result into the view's document. format() takes the time as a parameter and touches
 * no view, so it can be called alone with a chosen time.
 */
#include "orvikdatecommand.h"

#include <penna/document.h>
#include <penna/view.h>
#include <vlocalizedstring.h>

#include <QDateTime>

namespace ZazodCommands
{
Date *Date::m_instance = nullptr;

Date::Date() = default;

Date::~Date()
{
    // Cleared just when this is the shared object, so that builtIn() in orvikglobal.cpp makes a
    // new one next time.
    if (m_instance == this)
        m_instance = nullptr;
}

const QStringList &Date::cmds()
{
    static const QStringList names{QStringLiteral("date")};
    return names;
}

QString Date::format(const QString &cmd, const QDateTime &now)
{
    if (!cmd.startsWith(QLatin1String("date")))
        return QString();
    // What follows the name and the one character after it.
    const QString pattern = cmd.mid(5);
    // date hh:mm at five past nine gives 09:05. A bare date leaves the pattern empty, which gives
    // empty text and so the default format.
    QString text = now.toString(pattern);
    if (text.isEmpty())
        text = now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    return text;
}

bool Date::exec(Penna::View *view, const QString &cmd, QString &msg)
{
    Q_UNUSED(msg);
    // format() marks foreign text by a null string, so the test below is isNull() and not
    // isEmpty(). On failure msg stays untouched.
    const QString text = format(cmd, QDateTime::currentDateTime());
    if (text.isNull() || !view)
        return false;
    view->document()->insertText(view->cursorPosition(), text);
    return true;
}

bool Date::help(Penna::View *view, const QString &cmd, QString &msg)
{
    Q_UNUSED(view);
    // The bare name gets help; date yyyy does not.
    if (cmd.trimmed() != QLatin1String("date"))
        return false;
    static const char *const rows[][2] = {
        {"d", "The day as number without a leading zero (1-31)."},
        {"dd", "The day as number with a leading zero (01-31)."},
        {"ddd", "The abbreviated localized day name (e.g. 'Mon'..'Sun')."},
        {"dddd", "The long localized day name (e.g. 'Monday'..'Sunday')."},
        {"M", "The month as number without a leading zero (1-12)."},
        {"MM", "The month as number with a leading zero (01-12)."},
        {"MMM", "The abbreviated localized month name (e.g. 'Jan'..'Dec')."},
        {"yy", "The year as two digit number (00-99)."},
        {"yyyy", "The year as four digit number (1752-8000)."},
        {"h", "The hour without a leading zero (0..23 or 1..12 if AM/PM display)."},
        {"hh", "The hour with a leading zero (00..23 or 01..12 if AM/PM display)."},
        {"m", "The minute without a leading zero (0..59)."},
        {"mm", "The minute with a leading zero (00..59)."},
        {"s", "The second without a leading zero (0..59)."},
        {"ss", "The second with a leading zero (00..59)."},
        {"z", "The milliseconds without leading zeroes (0..999)."},
        {"zzz", "The milliseconds with leading zeroes (000..999)."},
        {"AP", "Use AM/PM display. AP will be replaced by either \"AM\" or \"PM\"."},
        {"ap", "Use am/pm display. ap will be replaced by either \"am\" or \"pm\"."},
    };
    QString text = QStringLiteral("<p>date or date <b>format</b></p><p>Inserts a date/time string as defined by the "
                                  "specified format, or the format yyyy-MM-dd hh:mm:ss if none is specified.</p>"
                                  "<p>Possible format specifiers are:<table>");
    for (const auto &row : rows)
        text += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>").arg(QLatin1String(row[0]), QLatin1String(row[1]));
    text += QStringLiteral("</table></p>");
    // The byte array is a temporary that lives to the end of this statement, so the pointer holds
    // during the call.
    msg = i18n(text.toUtf8().constData());
    return true;
}
}
