/*
 * Runs the built-in editing and settings commands of the command line from one static table,
 * coreCommands. exec() splits the typed text into a name and words, finds the table row, and lets
 * checkArguments() test and convert the first word by the row's Argument kind. Then it calls the
 * row's handler with a Call that holds the view, document, settings and converted value. A handler
 * reports failure by returning false, with or without a text in msg. Listing, help, range support
 * and completion read the same rows.
 */
#include "orvikcorecommands.h"

#include "orvikautoindent.h"
#include "orvikcmdshellcompletion.h"
#include "orvikconfig.h"
#include "orvikdocument.h"
#include "orvikhlmanager.h"
#include "orvikrenderer.h"
#include "orviktextfolding.h"
#include "orvikview.h"
#include "orvikviewconfig.h"

#include <penna/range.h>
#include <vlocalizedstring.h>

#include <QRegExp>

namespace ZazodCommands
{
// Null until someone makes an object and stores it here; the constructor does not do so itself.
// builtIn() in orvikglobal.cpp fills it.
CoreCommands *CoreCommands::m_instance = nullptr;

CoreCommands::CoreCommands() = default;

CoreCommands::~CoreCommands()
{
    // Cleared just when it names this object, so destroying a second one leaves the shared one in
    // place. builtIn() makes a new object when it finds null; a stale pointer would be handed out
    // again after the editor object is rebuilt.
    if (m_instance == this)
        m_instance = nullptr;
}

namespace
{
// What a command's first argument must be before its handler runs.
enum class Argument {
    None, // ignored
    Text, // at least one word
    Number, // a base-10 integer, with a sign where one is typed
    Switch, // on|off|1|0|true|false, in any case
    // checkArguments() lets such a call through even with no words, so the handler must test
    // args.size() before it reads args.first().
    Custom, // the handler checks its arguments itself
};

// The argument completion a command offers.
enum class Completion { None, Highlightings, TrailingSpaceModes, IndentModes };

// One run of a command: what it works on, its arguments as checked by its
// kind, and the message it may leave.
struct Call {
    Penna::View *view;
    ZazodView *zazodView;
    ZazodDocument *doc;
    ZazodDocumentConfig *settings;
    // A reference, like args, range and msg below: a Call is valid while exec() runs, and a
    // handler must not keep it for later.
    const QString &name;
    const QStringList &args;
    const Penna::Range &range;
    QString &msg;
    // Written by checkArguments() for the kind Number and 0 otherwise. It may be zero or negative;
    // handlers that need a range test it with inRange().
    int number = 0; // Argument::Number
    bool on = false; // Argument::Switch
};

using Handler = bool (*)(Call &call);

// The table rows are positional initialisers, so the order of these fields is the order of the
// values in each row of coreCommands.
struct CoreCommand {
    const char *name;
    // Answers supportsRange() and nothing else. exec() passes a range on whatever this says, and a
    // handler such as goToLine() does not read it.
    bool takesRange;
    Argument argument;
    Completion completion;
    Handler handler; // null: listed and helped, but not run
    const char *help; // null: no help text
};

// An on/off argument: 1 on, 0 off, -1 neither.
int switchValue(const QString &argument)
{
    // Lowering first makes ON, On and on equal. ON gives 1, FALSE gives 0, and yes gives -1, which
    // checkArguments() turns into a usage message.
    const QString value = argument.toLower();
    if (value == QLatin1String("on") || value == QLatin1String("1") || value == QLatin1String("true"))
        return 1;
    if (value == QLatin1String("off") || value == QLatin1String("0") || value == QLatin1String("false"))
        return 0;
    return -1;
}

// The editing commands: over a range they work line by line in one edit
// transaction; without one they are the view's own commands, which work on
// the selection or the cursor line.
template <void (ZazodView::*viewCommand)()>
bool editLines(Call &call, void (*lineEdit)(Call &call, int first, int line))
{
    // An invalid range is how the exec() without a range says that none was given. lineEdit is a
    // plain function pointer, so the lambdas passed in can capture nothing and get the line
    // numbers as arguments.
    if (!call.range.isValid()) {
        (call.zazodView->*viewCommand)();
        return true;
    }
    const int first = call.range.start().line();
    // Lines past the document's end have nothing to change.
    const int last = qMin(call.range.end().line(), call.doc->lines() - 1);
    // last is fixed before the edits start, so a lineEdit that removes lines still runs once per
    // original line. editStart() and editEnd() must stay paired; no return may come between them.
    call.doc->editStart();
    for (int line = first; line <= last; ++line)
        lineEdit(call, first, line);
    call.doc->editEnd();
    return true;
}

// Passes an empty range at column 0, so that the document's indent() gets a single line. change is
// 1 for indent, -1 for unindent and 0 for cleanindent.
void indentLine(Call &call, int line, int change)
{
    call.doc->indent(Penna::Range(Penna::Cursor(line, 0), Penna::Cursor(line, 0)), change);
}

// line comes from the loop in editLines(), which starts at the first line of a valid range, so it
// is not negative and the cast to uint keeps its value.
void commentLine(Call &call, int line, int change)
{
    call.doc->comment(call.zazodView, uint(line), 0, change);
}

bool indent(Call &call)
{
    return editLines<&ZazodView::indent>(call, [](Call &c, int, int line) { indentLine(c, line, 1); });
}

bool unindent(Call &call)
{
    return editLines<&ZazodView::unIndent>(call, [](Call &c, int, int line) { indentLine(c, line, -1); });
}

bool cleanIndent(Call &call)
{
    return editLines<&ZazodView::cleanIndent>(call, [](Call &c, int, int line) { indentLine(c, line, 0); });
}

bool comment(Call &call)
{
    return editLines<&ZazodView::comment>(call, [](Call &c, int, int line) { commentLine(c, line, 1); });
}

bool uncomment(Call &call)
{
    return editLines<&ZazodView::uncomment>(call, [](Call &c, int, int line) { commentLine(c, line, -1); });
}

bool killLine(Call &call)
{
    // Each removal moves the next line up to the range's first line.
    return editLines<&ZazodView::killLine>(call, [](Call &c, int first, int) { c.doc->removeLine(first); });
}

// Serves fold and tfold, which differ in their flags: fold adds KeepWhenUnfolded.
bool fold(Call &call, Zazod::TextFolding::FoldingRangeFlags flags)
{
    const Penna::Range foldRange = call.range.isValid() ? call.range : call.zazodView->selectionRange();
    // A result of -1 means that no folding range was made. The command then fails without leaving
    // a message.
    return call.zazodView->textFolding().newFoldingRange(foldRange, flags) != -1;
}

bool unfold(Call &call)
{
    // Stays false when no range starts on the cursor's line or those that do are unfolded already;
    // the command then fails without a message.
    bool unfolded = false;
    Zazod::TextFolding &folding = call.zazodView->textFolding();
    // auto without a reference makes this a list of its own, so unfolding, which changes the
    // folding object, cannot disturb the loop. An entry pairs a range's number with its flags.
    const auto ranges = folding.foldingRangesStartingOnLine(call.view->cursorPosition().line());
    for (const auto &entry : ranges) {
        // unfoldRange() stands left of the ||, so it is called for each folded range. With the
        // operands swapped, the first success would suppress the later calls.
        if (entry.second & Zazod::TextFolding::IsFolded)
            unfolded = folding.unfoldRange(entry.first, false) || unfolded;
    }
    return unfolded;
}

bool goToLine(Call &call)
{
    // There is a first word, as checkArguments() has made sure, and it has a character, as exec()
    // drops empty words.
    const QChar sign = call.args.first().at(0);
    int line = (sign == QLatin1Char('-') || sign == QLatin1Char('+')) ? call.view->cursorPosition().line() + call.number
                                                                      : call.number - 1;
    line = qBound(0, line, qMax(0, call.doc->lines() - 1));
    call.view->setCursorPosition(Penna::Cursor(line, 0));
    return true;
}

// A width or column below 1 or above the largest the settings take is
// refused with the message given: the setting would ignore it.
bool inRange(Call &call, int largest, const char *below, const char *above)
{
    // The limits themselves are allowed: 1 and largest both pass. In the second message, largest
    // replaces %1, so the text shows the limit that was tested.
    if (call.number < 1) {
        call.msg = i18n(below);
        return false;
    }
    if (call.number > largest) {
        call.msg = ki18n(above).subsCount(largest).toString();
        return false;
    }
    return true;
}

bool setTabWidth(Call &call)
{
    if (!inRange(call, ZazodDocumentConfig::MaxTabWidth, "Width must be at least 1.", "Width must be at most %1."))
        return false;
    call.settings->setTabWidth(call.number);
    return true;
}

bool setIndentWidth(Call &call)
{
    if (!inRange(call, ZazodDocumentConfig::MaxIndentationWidth, "Width must be at least 1.",
                 "Width must be at most %1."))
        return false;
    call.settings->setIndentationWidth(call.number);
    return true;
}

bool setWordWrapColumn(Call &call)
{
    if (!inRange(call, ZazodDocumentConfig::MaxWordWrapColumn, "Column must be at least 1.",
                 "Column must be at most %1."))
        return false;
    // inRange() has refused zero and negative numbers, so the cast to uint cannot wrap.
    call.doc->setWordWrapAt(uint(call.number));
    return true;
}

bool setIndentMode(Call &call)
{
    // exec() has split the text at white space, so a mode name of several words is put together
    // again, with one space between words whatever was typed.
    call.settings->setIndentationMode(call.args.join(QLatin1Char(' ')));
    // A later change of file type keeps what the user chose.
    call.doc->setIndentationModeChosenByUser();
    return true;
}

bool setHighlight(Call &call)
{
    // The flag below is set after a success alone, so a failed command leaves the document's
    // behaviour on saving as it was.
    if (!call.doc->setHighlightingMode(call.args.first())) {
        call.msg = i18n("No such highlighting '%1'", call.args.first());
        return false;
    }
    call.doc->setDontChangeHlOnSave();
    return true;
}

bool setMode(Call &call)
{
    call.doc->setMode(call.args.first());
    return true;
}

bool setRemoveTrailingSpaces(Call &call)
{
    // The kind is Custom, so a call without a word arrives here as well and has to be refused
    // before args.first() is read.
    if (call.args.size() != 1) {
        call.msg = i18n("Usage: set-remove-trailing-spaces 0|-|none or 1|+|mod|modified or 2|*|all");
        return false;
    }
    const QString word = call.args.first().toLower().trimmed();
    // Start value and also the result for none, 0 and -. MOD is lowered to mod and gives 1; *
    // gives 2.
    int mode = 0;
    if (word == QLatin1String("1") || word == QLatin1String("modified") || word == QLatin1String("mod")
        || word == QLatin1String("+"))
        mode = 1;
    else if (word == QLatin1String("2") || word == QLatin1String("all") || word == QLatin1String("*"))
        mode = 2;
    call.settings->setRemoveSpaces(uint(mode));
    return true;
}

bool printDocument(Call &call)
{
    call.doc->printDialog();
    return true;
}

// The command line's names in the order the registry lists them, with what
// each takes, runs and says in help. The view's switches are its own
// settings; the others are the document's.
const CoreCommand coreCommands[] = {
    {"indent", true, Argument::None, Completion::None, indent,
     "<p>indent</p><p>Indents the selected lines or the current line</p>"},
    {"unindent", true, Argument::None, Completion::None, unindent,
     "<p>unindent</p><p>Unindents the selected lines or current line.</p>"},
    {"cleanindent", true, Argument::None, Completion::None, cleanIndent,
     "<p>cleanindent</p><p>Cleans up the indentation of the selected lines or current line according to the "
     "indentation settings in the document. </p>"},
    {"fold", true, Argument::None, Completion::None,
     [](Call &call) { return fold(call, Zazod::TextFolding::IsFolded | Zazod::TextFolding::KeepWhenUnfolded); },
     nullptr},
    {"tfold", true, Argument::None, Completion::None,
     [](Call &call) { return fold(call, Zazod::TextFolding::IsFolded); }, nullptr},
    {"unfold", false, Argument::None, Completion::None, unfold, nullptr},
    {"comment", true, Argument::None, Completion::None, comment,
     "<p>comment</p><p>Inserts comment markers to make the selection or selected lines or current line a comment "
     "according to the text format as defined by the syntax highlight definition for the document.</p>"},
    {"uncomment", true, Argument::None, Completion::None, uncomment,
     "<p>uncomment</p><p>Removes comment markers from the selection or selected lines or current line according to the "
     "text format as defined by the syntax highlight definition for the document.</p>"},
    {"goto", false, Argument::Number, Completion::None, goToLine,
     "<p>goto <b>line number</b></p><p>This command navigates to the specified line number.</p>"},
    {"kill-line", true, Argument::None, Completion::None, killLine, "Deletes the current line."},
    {"set-tab-width", false, Argument::Number, Completion::None, setTabWidth,
     "<p>set-tab-width <b>width</b></p><p>Sets the tab width to the number <b>width</b></p>"},
    {"set-replace-tabs", false, Argument::Switch, Completion::None,
     [](Call &call) {
         // call.on already holds the converted word. Bad words were refused before the handler
         // ran, so the switch handlers pass it on without a check.
         call.settings->setReplaceTabsDyn(call.on);
         return true;
     },
     "<p>set-replace-tabs <b>enable</b></p><p>If enabled, typed tabs are replaced with spaces while typing.</p><p> "
     "possible true values: 1 on true<br/>possible false values: 0 off false</p>"},
    {"set-show-tabs", false, Argument::Switch, Completion::None,
     [](Call &call) {
         call.settings->setShowTabs(call.on);
         return true;
     },
     "<p>set-show-tabs <b>enable</b></p><p>If enabled, TAB characters and trailing whitespace will be visualized by a "
     "small dot.</p><p>Possible true values: 1 on true<br/>possible false values: 0 off false</p>"},
    {"set-indent-width", false, Argument::Number, Completion::None, setIndentWidth,
     "<p>set-indent-width <b>width</b></p><p>Sets the indentation width to the number <b>width</b>. Used only if you "
     "are indenting with spaces.</p>"},
    {"set-indent-mode", false, Argument::Text, Completion::IndentModes, setIndentMode,
     "<p>set-indent-mode <b>mode</b></p><p>The mode parameter is a value as seen in the Tools - Indentation menu</p>"},
    // Listed and helped, but bound to no setting: running it is an unknown
    // command.
    {"set-auto-indent", false, Argument::None, Completion::None, nullptr,
     "<p>set-auto-indent <b>enable</b></p><p>Enable or disable autoindentation.</p><p>possible true values: 1 on "
     "true<br/>possible false values: 0 off false</p>"},
    {"set-line-numbers", false, Argument::Switch, Completion::None,
     [](Call &call) {
         // This switch and the next two write to the config object of the view given to exec(),
         // not to call.settings.
         call.zazodView->config()->setLineNumbers(call.on);
         return true;
     },
     "<p>set-line-numbers <b>enable</b></p><p>Sets the visibility of the line numbers pane.</p><p> possible true "
     "values: 1 on true<br/>possible false values: 0 off false</p>"},
    {"set-folding-markers", false, Argument::Switch, Completion::None,
     [](Call &call) {
         call.zazodView->config()->setFoldingBar(call.on);
         return true;
     },
     "<p>set-folding-markers <b>enable</b></p><p>Sets the visibility of the folding markers pane.</p><p> possible true "
     "values: 1 on true<br/>possible false values: 0 off false</p>"},
    {"set-icon-border", false, Argument::Switch, Completion::None,
     [](Call &call) {
         call.zazodView->config()->setIconBar(call.on);
         return true;
     },
     "<p>set-icon-border <b>enable</b></p><p>Sets the visibility of the icon border.</p><p> possible true values: 1 on "
     "true<br/>possible false values: 0 off false</p>"},
    {"set-indent-pasted-text", false, Argument::Switch, Completion::None,
     [](Call &call) {
         call.settings->setIndentPastedText(call.on);
         return true;
     },
     "<p>set-indent-pasted-text <b>enable</b></p><p>If enabled, indentation of text pasted from the clipboard is "
     "adjusted using the current indenter.</p><p>Possible true values: 1 on true<br/>possible false values: 0 off "
     "false</p>"},
    {"set-word-wrap", false, Argument::Switch, Completion::None,
     [](Call &call) {
         call.doc->setWordWrap(call.on);
         return true;
     },
     "<p>set-word-wrap <b>enable</b></p><p>Enables dynamic word wrap according to <b>enable</b></p><p> possible true "
     "values: 1 on true<br/>possible false values: 0 off false</p>"},
    {"set-word-wrap-column", false, Argument::Number, Completion::None, setWordWrapColumn,
     "<p>set-word-wrap-column <b>width</b></p><p>Sets the line width for hard wrapping to <b>width</b>. This is used "
     "if you are having your text wrapped automatically.</p>"},
    // Its argument is checked like every switch's, but no setting is bound
    // to it.
    {"set-replace-tabs-save", false, Argument::Switch, Completion::None, [](Call &) { return true; },
     "<p>set-replace-tabs-save <b>enable</b></p><p>When enabled, tabs will be replaced with whitespace whenever the "
     "document is saved.</p><p> possible true values: 1 on true<br/>possible false values: 0 off false</p>"},
    {"set-remove-trailing-spaces", false, Argument::Custom, Completion::TrailingSpaceModes, setRemoveTrailingSpaces,
     "<p>set-remove-trailing-spaces <b>mode</b></p><p>Removes the trailing spaces in the document depending on the "
     "<b>mode</b>.</p><p>Possible values:<ul><li><b>none</b>: never remove trailing spaces.</li><li><b>modified</b>: "
     "remove trailing spaces only of modified lines.</li><li><b>all</b>: remove trailing spaces in the entire "
     "document.</li></ul></p>"},
    {"set-highlight", false, Argument::Text, Completion::Highlightings, setHighlight,
     "<p>set-highlight <b>highlight</b></p><p>Sets the syntax highlighting system for the document. The argument must "
     "be a valid highlight name, as seen in the Tools \u2192 Highlighting menu. This command provides an "
     "autocompletion list for its argument.</p>"},
    {"set-mode", false, Argument::Text, Completion::None, setMode,
     "<p>set-mode <b>mode</b></p><p>Sets the mode as seen in Tools - Mode</p>"},
    {"set-show-indent", false, Argument::Switch, Completion::None,
     [](Call &call) {
         // Held by the view's renderer, unlike the border switches above, which go through the
         // view's config.
         call.zazodView->renderer()->setShowIndentLines(call.on);
         return true;
     },
     "<p>set-show-indent <b>enable</b></p><p>If enabled, indentation will be visualized by a vertical dotted "
     "line.</p><p> possible true values: 1 on true<br/>possible false values: 0 off false</p>"},
    {"print", false, Argument::None, Completion::None, printDocument,
     "<p>Open the Print dialog to print the current document.</p>"},
};

// The table's entry of an exact, case-sensitive name, or null.
const CoreCommand *findCommand(const QString &name)
{
    // The names in the table differ, so at most one row matches. The pointer returned refers to
    // the static table and stays valid while the program runs.
    for (const CoreCommand &command : coreCommands) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

// Checks the arguments of the command's kind, leaving their values in the
// call; false with the usage message when they do not fit.
bool checkArguments(const CoreCommand &command, Call &call)
{
    switch (command.argument) {
    case Argument::None:
    case Argument::Custom:
        return true;
    case Argument::Text:
    case Argument::Number:
        if (call.args.isEmpty()) {
            call.msg = i18n("Missing argument. Usage: %1 <value>", call.name);
            return false;
        }
        // Number shares the test for a missing word with Text and then converts the first word. 12
        // and -3 pass; 0x10, 4px and a value too large for an int set ok to false.
        if (command.argument == Argument::Number) {
            bool ok = false;
            call.number = call.args.first().toInt(&ok, 10);
            if (!ok) {
                call.msg = i18n("Failed to convert argument '%1' to integer.", call.args.first());
                return false;
            }
        }
        return true;
    case Argument::Switch: {
        if (call.args.isEmpty()) {
            call.msg = i18n("Usage: %1 on|off|1|0|true|false", call.name);
            return false;
        }
        const int value = switchValue(call.args.first());
        // -1 has to be caught before the value becomes a bool, where it would read as off.
        if (value < 0) {
            call.msg = i18n("Bad argument '%1'. Usage: %2 on|off|1|0|true|false", call.args.first(), call.name);
            return false;
        }
        call.on = value == 1;
        return true;
    }
    }
    return false;
}
}

const QStringList &CoreCommands::cmds()
{
    // Built on the first call and then kept, so the returned reference stays valid. Rows are taken
    // without a look at their handler, which is why set-auto-indent is listed too.
    static const QStringList names = [] {
        QStringList list;
        for (const CoreCommand &command : coreCommands)
            list << QString::fromLatin1(command.name);
        return list;
    }();
    return names;
}

bool CoreCommands::exec(Penna::View *view, const QString &cmd, QString &msg)
{
    // An invalid range stands for no range; editLines() and fold() test for it.
    return exec(view, cmd, msg, Penna::Range::invalid());
}

bool CoreCommands::exec(Penna::View *view, const QString &cmd, QString &msg, const Penna::Range &range)
{
    if (!view) {
        msg = i18n("Could not access view");
        return false;
    }
    // White space of any length separates words and blanks at the ends add none, so goto, three
    // blanks and 12 become two words.
    QStringList args = cmd.split(QRegExp(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // takeFirst() also removes the name, so args.first() is the first argument. Text without a
    // word gives an empty name, which ends as an unknown command.
    const QString name = args.isEmpty() ? QString() : args.takeFirst();
    // The cast gives null for a view of another class, which is refused like a missing one. This
    // happens before the name is looked up, so without a usable view an unknown name is not
    // reported as such.
    ZazodView *zazodView = qobject_cast<ZazodView *>(view);
    ZazodDocument *doc = zazodView ? zazodView->doc() : nullptr;
    if (!doc) {
        msg = i18n("Could not access view");
        return false;
    }

    const CoreCommand *command = findCommand(name);
    if (!command || !command->handler) {
        msg = i18n("Unknown command '%1'", name);
        return false;
    }
    // The values follow the order of Call's fields. number and on are left out and keep their
    // defaults until checkArguments() sets them.
    Call call{view, zazodView, doc, doc->config(), name, args, range, msg};
    // The && keeps the handler from running on refused arguments. Handlers rely on this when they
    // read args.first(), number or on.
    return checkArguments(*command, call) && command->handler(call);
}

bool CoreCommands::help(Penna::View *view, const QString &cmd, QString &msg)
{
    Q_UNUSED(view);
    const CoreCommand *command = findCommand(cmd.trimmed());
    // A row without help text, such as fold, is treated like an unknown name and leaves msg
    // untouched. Text with arguments, such as goto 5, finds no row either.
    if (!command || !command->help)
        return false;
    msg = i18n(command->help);
    return true;
}

bool CoreCommands::supportsRange(const QString &cmd)
{
    // Expects the bare name; blanks or arguments around it give false.
    const CoreCommand *command = findCommand(cmd);
    return command && command->takesRange;
}

VCompletion *CoreCommands::completionObject(Penna::View *view, const QString &cmdname)
{
    Q_UNUSED(view);
    const CoreCommand *command = findCommand(cmdname);
    QStringList items;
    // An unknown name counts as a command without completion, and both return null. The cases that
    // end in break share the code below the switch.
    switch (command ? command->completion : Completion::None) {
    case Completion::None:
        return nullptr;
    case Completion::Highlightings: {
        ZazodHlManager *highlightings = ZazodHlManager::self();
        for (int i = 0; i < highlightings->highlights(); ++i)
            items << highlightings->hlName(i);
        break;
    }
    case Completion::TrailingSpaceModes:
        items << QStringLiteral("none") << QStringLiteral("modified") << QStringLiteral("all");
        break;
    case Completion::IndentModes:
        items = ZazodAutoIndent::listIdentifiers();
        break;
    }
    // A new object is made on each such call, and no pointer to it is kept here.
    auto *completion = new ZazodCmdShellCompletion;
    completion->setItems(items);
    completion->setIgnoreCase(true);
    return completion;
}

void CoreCommands::flagCompletions(QStringList &list)
{
    Q_UNUSED(list);
}

bool CoreCommands::wantsToProcessText(const QString &cmdname)
{
    // No command name is claimed, so processText() has no work to do.
    Q_UNUSED(cmdname);
    return false;
}

void CoreCommands::processText(Penna::View *view, const QString &text)
{
    Q_UNUSED(view);
    Q_UNUSED(text);
}
}
