/*
 * Takes a typed line from key press to executed command. keyPressEvent() tracks where the
 * command's name ends and changes the completion from command names to the command's own
 * arguments. slotReturnPressed() splits off a range, runs the command and leaves the outcome as
 * text in the line. m_msgMode marks that text, and the next focus puts m_oldText back in its
 * place. m_cmdend and m_command describe the line being typed and are cleared after a command has
 * run.
 */
#include "orvikcmdlineedit.h"

#include "orvikcmd.h"
#include "orvikcommandlinebar.h"
#include "orvikcommandrangeexpressionparser.h"
#include "orvikview.h"
#include "orvikviinputmodemanager.h"

#include <penna/command.h>
#include <penna/commandextension.h>
#include <penna/rangecommand.h>

#include <vcompletion.h>
#include <vlocalizedstring.h>
#include <vnotification.h>

#include <QKeyEvent>
#include <QRegExp>
#include <QRegularExpression>
#include <QTimer>
#include <QWhatsThis>

namespace
{

// A command's message stays this long before the bar hides itself, long
// enough to read a line of feedback.
const int s_messageHideDelayMs = 4000;

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_');
}

// The end of the command name in a line: the first character after the
// line's first letter that cannot be part of a name.
int commandNameEnd(const QString &text)
{
    // Anything before the first letter, such as a range, is passed over. For "1,5goto 3" the first
    // letter is at 3 and the result is 7, the index of the space. A text without letters gives its
    // full length.
    int i = 0;
    while (i < text.length() && !text.at(i).isLetter())
        ++i;
    if (i == text.length())
        return text.length();
    for (++i; i < text.length(); ++i) {
        if (!isNameCharacter(text.at(i)))
            return i;
    }
    return text.length();
}

} // namespace

ZazodCmdLineEdit::ZazodCmdLineEdit(ZazodCommandLineBar *bar, ZazodView *view)
    : VLineEdit(bar->centralWidget())
    , m_view(view)
    , m_bar(bar)
    , m_hideTimer(new QTimer(this))
{
    // The signal has more than one signature, so the one that carries the text is picked by type.
    connect(this, QOverload<const QString &>::of(&VLineEdit::returnPressed), this,
            &ZazodCmdLineEdit::slotReturnPressed);

    setCompletionObject(ZazodCmd::self()->commandCompletionObject(), false);

    m_hideTimer->setSingleShot(true);
    connect(m_hideTimer, &QTimer::timeout, this, &ZazodCmdLineEdit::hideLineEdit);
    // The bar stays open while the user works in the view.
    connect(m_view, &Penna::View::focusOut, m_hideTimer, &QTimer::stop);
}

void ZazodCmdLineEdit::hideLineEdit()
{
    // The timer may run out while the user is typing the next command; the focus then keeps the
    // bar open.
    if (!hasFocus())
        emit hideRequested();
}

QString ZazodCmdLineEdit::helptext(const QPoint &) const
{
    return helpTextFor(text());
}

QString ZazodCmdLineEdit::helpTextFor(const QString &line) const
{
    const QString head = QStringLiteral(
        "<qt background=\"white\"><div><table width=\"100%\"><tr><td bgcolor=\"brown\"><font color=\"white\">"
        "<b>Help: <big>");
    const QString middle = QStringLiteral("</big></b></font></td></tr><tr><td>");
    const QString tail = QStringLiteral("</td></tr></table></div><qt>");

    // Needs white space after the word, so "help" alone falls through to the general page, while
    // "help list" captures "list".
    QRegExp re(QStringLiteral("\\s*help\\s+(.*)"));
    if (re.indexIn(line) > -1) {
        const QString name = re.cap(1);
        // The name is typed text: it goes into the page escaped.
        const QString shownName = name.toHtmlEscaped();
        if (name == QLatin1String("list")) {
            return head + i18n("Available Commands") + middle + ZazodCmd::self()->commandList().join(QLatin1Char(' '))
                   + i18n("<p>For help on individual commands, do <code>'help &lt;command&gt;'</code></p>") + tail;
        }
        if (!name.isEmpty()) {
            Penna::Command *command = ZazodCmd::self()->queryCommand(name);
            if (!command)
                return head + middle + i18n("No such command <b>%1</b>", shownName) + tail;
            QString help;
            if (command->help(m_view, name, help))
                return head + shownName + middle + help + tail;
            return head + shownName + middle + i18n("No help for '%1'", shownName) + tail;
        }
    }

    return head + middle
           + i18n("<p>This is the Revuvidur <b>command line</b>.<br />"
                  "Syntax: <code><b>command [ arguments ]</b></code><br />"
                  "For a list of available commands, enter <code><b>help list</b></code><br />"
                  "For help for individual commands, enter <code><b>help &lt;command&gt;</b></code></p>")
           + tail;
}

void ZazodCmdLineEdit::showPopup(const QString &text)
{
    // Kept apart from the popup, because Qt offers no way to read back the text being shown.
    m_popupText = text;
    QWhatsThis::showText(mapToGlobal(QPoint(0, 0)), text);
}

void ZazodCmdLineEdit::restoreCommandCompletion()
{
    // A command's own completion object is owned here and goes with this.
    VCompletion *commands = ZazodCmd::self()->commandCompletionObject();
    // Nothing is set when the registry's object is already in place.
    if (completionObject() != commands)
        setCompletionObject(commands, false);
}

void ZazodCmdLineEdit::slotReturnPressed(const QString &text)
{
    // Leading spaces and colons are skipped, so ":goto 3" and "goto 3" run the same. A line of
    // nothing else is ignored and leaves all state as it was.
    int start = 0;
    while (start < text.length() && (text.at(start).isSpace() || text.at(start) == QLatin1Char(':')))
        ++start;
    if (start == text.length())
        return;

    ZazodCmd *registry = ZazodCmd::self();
    QString cmd = text.mid(start);
    QString leadingRangeExpression;
    // From here on cmd is treated as the command without its range. leadingRangeExpression is put
    // back in front of it for m_oldText and for the history.
    const Penna::Range range = CommandRangeExpressionParser::parseRangeExpression(cmd, m_view, leadingRangeExpression,
                                                                                  cmd);

    // Help is answered before the registry is asked for a command. It returns early: the line is
    // emptied and gets no message, so m_msgMode is not set.
    if (cmd.startsWith(QLatin1String("help"))) {
        showPopup(helpTextFor(cmd));
        clear();
        registry->appendHistory(cmd);
        m_histpos = registry->historyLength();
        m_oldText.clear();
        return;
    }

    static const QRegExp bufferCommands(
        QStringLiteral("buffer|b|new|vnew|bp|bprev|bn|bnext|bf|bfirst|bl|blast|edit|e"));
    bool hidesFirst = false;

    if (!cmd.isEmpty()) {
        Penna::Command *command = registry->queryCommand(cmd);
        // The cast gives null for an unknown command as well as for one that takes no range, so
        // the branches below test both pointers.
        Penna::RangeCommand *rangeCommand = dynamic_cast<Penna::RangeCommand *>(command);

        // Stored before the run, so that after a failure focusInEvent() can offer the same line
        // again for correction. A success empties it.
        m_oldText = leadingRangeExpression + cmd;
        m_msgMode = true;

        // Commands that switch documents take the view away: the bar goes first.
        if (bufferCommands.exactMatch(cmd.section(QLatin1Char(' '), 0, 0))) {
            hidesFirst = true;
            emit hideRequested();
        }

        // A range is refused, not silently dropped, when the command cannot use it; the command is
        // not run at all.
        if (range.isValid() && command && (!rangeCommand || !rangeCommand->supportsRange(cmd))) {
            setText(i18n("Error: No range allowed for command \"%1\".", cmd));
        } else if (!command) {
            setText(i18n("No such command: \"%1\"", cmd));
            VNotification::beep();
        } else {
            QString msg;
            // A ranged run is final: running the command again on the cursor
            // line after it failed would repeat a script or edit text that
            // was not asked for.
            bool ok;
            if (rangeCommand && range.isValid())
                ok = rangeCommand->exec(m_view, cmd, msg, range);
            else
                ok = command->exec(m_view, cmd, msg);

            if (ok) {
                // Only commands that succeeded enter the history here. Setting the position to the
                // length makes the next Up fetch this newest entry.
                registry->appendHistory(leadingRangeExpression + cmd);
                m_histpos = registry->historyLength();
                m_oldText.clear();
                // A message keeps the bar open until the timer ends. Without one there is nothing
                // to read, and the bar is asked to hide unless it is hidden already.
                if (!msg.isEmpty())
                    setText(i18n("Success: ") + msg);
                else if (isVisible())
                    emit hideRequested();
            } else {
                // The line has room for one row of text, so a message with line breaks goes into a
                // popup.
                if (msg.isEmpty())
                    setText(i18n("Command \"%1\" failed.", cmd));
                else if (!msg.contains(QLatin1Char('\n')))
                    setText(msg);
                else
                    showPopup(msg);
                VNotification::beep();
            }
        }
    }

    // The next line starts without a recognised command: names are completed again, and both the
    // end of the name and the command are forgotten together.
    restoreCommandCompletion();
    m_cmdend = 0;
    m_command = nullptr;

    // The focus must leave the line, or hideLineEdit() would do nothing when the timer ends. After
    // a command that switches documents the focus is not pulled back to this view.
    if (!hidesFirst)
        m_view->setFocus(Qt::OtherFocusReason);

    if (isVisible())
        m_hideTimer->start(s_messageHideDelayMs);

    if (m_view->viInputMode())
        if (ZazodViInputModeManager *vi = m_view->getViInputModeManager())
            vi->reset();
}

bool ZazodCmdLineEdit::event(QEvent *event)
{
    // The page depends on the current text, so it is made when Qt asks. Accepting the event tells
    // Qt that help exists here.
    if (event->type() == QEvent::QueryWhatsThis) {
        setWhatsThis(helptext(QPoint()));
        event->accept();
        return true;
    }
    return VLineEdit::event(event);
}

void ZazodCmdLineEdit::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+[ counts as Escape, as it does in terminals.
    if (event->key() == Qt::Key_Escape
        || (event->key() == Qt::Key_BracketLeft && event->modifiers() == Qt::ControlModifier)) {
        m_view->setFocus(Qt::OtherFocusReason);
        if (!hasFocus())
            emit hideRequested();
        if (m_view->viInputMode())
            if (ZazodViInputModeManager *vi = m_view->getViInputModeManager())
                vi->reset();
        clear();
    } else if (event->key() == Qt::Key_Up) {
        fromHistory(true);
    } else if (event->key() == Qt::Key_Down) {
        fromHistory(false);
    }

    // Read before the base class inserts the character, so it is the index at which that character
    // lands. After "goto", a typed space gives 4, which becomes m_cmdend if the registry knows the
    // name; the next character, at 5, already counts as an argument.
    const int cursorpos = cursorPosition();
    VLineEdit::keyPressEvent(event);

    ZazodCmd *registry = ZazodCmd::self();

    // Typing the arguments of a recognised command.
    if (m_cmdend && m_cmdend < cursorpos) {
        auto *extension = dynamic_cast<Penna::CommandExtension *>(m_command);
        if (extension) {
            const QString name = text().left(m_cmdend).trimmed();
            // Keys that produce no text, such as the arrows, are not passed on to the command.
            if (extension->wantsToProcessText(name) && !event->text().isEmpty())
                extension->processText(m_view, text());
        }
        return;
    }

    const QChar c = event->text().isEmpty() ? QChar() : event->text().at(0);
    if (!m_cmdend && !c.isNull()) {
        // The first separator after a name ends the name.
        if (!isNameCharacter(c)) {
            m_command = registry->queryCommand(text().trimmed());
            if (m_command)
                m_cmdend = cursorpos;
        }
    } else {
        // Reached by keys without text, or when a key acts at or before the end of a recognised
        // name. The name may have changed, so it is looked up again, and a failed lookup brings
        // back the completion of names.
        m_command = registry->queryCommand(text().trimmed());
        if (m_command) {
            m_cmdend = commandNameEnd(text());
        } else {
            restoreCommandCompletion();
            m_cmdend = 0;
        }
    }

    if (auto *extension = dynamic_cast<Penna::CommandExtension *>(m_command)) {
        const QString name = text().left(m_cmdend).trimmed();
        if (VCompletion *completion = extension->completionObject(m_view, name))
            setCompletionObject(completion, true);
    }
}

void ZazodCmdLineEdit::fromHistory(bool up)
{
    ZazodCmd *registry = ZazodCmd::self();
    const int length = registry->historyLength();
    if (length == 0)
        return;

    QString entry;
    // m_histpos runs from 0 to the history's length, where the length means the line not yet in
    // the history. Up stops at 0; Down past the newest entry shows m_oldText.
    if (up) {
        if (m_histpos > 0) {
            --m_histpos;
            entry = registry->fromHistory(m_histpos);
        }
    } else if (m_histpos < length - 1) {
        ++m_histpos;
        entry = registry->fromHistory(m_histpos);
    } else {
        m_histpos = length;
        setText(m_oldText);
    }

    // Empty when no entry was fetched, so the line stays as it is.
    if (entry.isEmpty())
        return;
    setText(entry);
    // The arguments come selected, ready to be typed over. The greedy
    // backtracking match leaves the last argument to the capture.
    static const QRegularExpression arguments(QStringLiteral("\\A.*[\\w\\-]+(?:[^a-zA-Z0-9_-]|:\\w+)(.*)"));
    // For "goto 12" the capture is "12", so two characters from index 5 are selected. A lone
    // "goto" does not match and nothing is selected.
    const QRegularExpressionMatch match = arguments.match(text());
    if (match.hasMatch())
        setSelection(match.capturedStart(1), match.capturedLength(1));
}

void ZazodCmdLineEdit::focusInEvent(QFocusEvent *event)
{
    // The outcome's text is replaced by the line that failed, selected so that typing overwrites
    // it; after a success m_oldText is empty.
    if (m_msgMode) {
        m_msgMode = false;
        setText(m_oldText);
        selectAll();
    }
    VLineEdit::focusInEvent(event);
}
