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
CoreCommands *CoreCommands::m_instance = nullptr;

CoreCommands::CoreCommands() = default;

CoreCommands::~CoreCommands()
{
    if (m_instance == this)
        m_instance = nullptr;
}

const QStringList &CoreCommands::cmds()
{
    static const QStringList names{
        QStringLiteral("indent"),           QStringLiteral("unindent"),
        QStringLiteral("cleanindent"),      QStringLiteral("fold"),
        QStringLiteral("tfold"),            QStringLiteral("unfold"),
        QStringLiteral("comment"),          QStringLiteral("uncomment"),
        QStringLiteral("goto"),             QStringLiteral("kill-line"),
        QStringLiteral("set-tab-width"),    QStringLiteral("set-replace-tabs"),
        QStringLiteral("set-show-tabs"),    QStringLiteral("set-indent-width"),
        QStringLiteral("set-indent-mode"),  QStringLiteral("set-auto-indent"),
        QStringLiteral("set-line-numbers"), QStringLiteral("set-folding-markers"),
        QStringLiteral("set-icon-border"),  QStringLiteral("set-indent-pasted-text"),
        QStringLiteral("set-word-wrap"),    QStringLiteral("set-word-wrap-column"),
        QStringLiteral("set-replace-tabs-save"), QStringLiteral("set-remove-trailing-spaces"),
        QStringLiteral("set-highlight"),    QStringLiteral("set-mode"),
        QStringLiteral("set-show-indent"),  QStringLiteral("print"),
    };
    return names;
}

bool CoreCommands::exec(Penna::View *view, const QString &cmd, QString &msg)
{
    return exec(view, cmd, msg, Penna::Range::invalid());
}

namespace
{
// An on/off argument: 1 on, 0 off, -1 neither.
int switchValue(const QString &argument)
{
    const QString value = argument.toLower();
    if (value == QLatin1String("on") || value == QLatin1String("1") || value == QLatin1String("true"))
        return 1;
    if (value == QLatin1String("off") || value == QLatin1String("0") || value == QLatin1String("false"))
        return 0;
    return -1;
}
}

bool CoreCommands::exec(Penna::View *view, const QString &cmd, QString &msg, const Penna::Range &range)
{
    if (!view) {
        msg = i18n("Could not access view");
        return false;
    }
    QStringList args = cmd.split(QRegExp(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const QString name = args.isEmpty() ? QString() : args.takeFirst();
    ZazodView *zazodView = qobject_cast<ZazodView *>(view);
    ZazodDocument *doc = zazodView ? zazodView->doc() : nullptr;
    if (!doc) {
        msg = i18n("Could not access view");
        return false;
    }
    ZazodDocumentConfig *settings = doc->config();

    if (name == QLatin1String("set-indent-mode") || name == QLatin1String("set-highlight")
        || name == QLatin1String("set-mode")) {
        if (args.isEmpty()) {
            msg = i18n("Missing argument. Usage: %1 <value>", name);
            return false;
        }
        if (name == QLatin1String("set-indent-mode")) {
            settings->setIndentationMode(args.join(QLatin1Char(' ')));
            // A later change of file type keeps what the user chose.
            doc->setIndentationModeChosenByUser();
            return true;
        }
        if (name == QLatin1String("set-highlight")) {
            if (!doc->setHighlightingMode(args.first())) {
                msg = i18n("No such highlighting '%1'", args.first());
                return false;
            }
            doc->setDontChangeHlOnSave();
            return true;
        }
        doc->setMode(args.first());
        return true;
    }

    static const QStringList numberCommands{QStringLiteral("set-tab-width"), QStringLiteral("set-indent-width"),
                                            QStringLiteral("set-word-wrap-column"), QStringLiteral("goto")};
    if (numberCommands.contains(name)) {
        if (args.isEmpty()) {
            msg = i18n("Missing argument. Usage: %1 <value>", name);
            return false;
        }
        bool ok = false;
        const int value = args.first().toInt(&ok, 10);
        if (!ok) {
            msg = i18n("Failed to convert argument '%1' to integer.", args.first());
            return false;
        }
        if (name == QLatin1String("set-tab-width") || name == QLatin1String("set-indent-width")) {
            if (value < 1) {
                msg = i18n("Width must be at least 1.");
                return false;
            }
            if (name == QLatin1String("set-tab-width"))
                settings->setTabWidth(value);
            else
                settings->setIndentationWidth(value);
            return true;
        }
        if (name == QLatin1String("set-word-wrap-column")) {
            if (value < 1) {
                msg = i18n("Column must be at least 1.");
                return false;
            }
            doc->setWordWrapAt(uint(value));
            return true;
        }
        const QChar sign = args.first().at(0);
        int line = (sign == QLatin1Char('-') || sign == QLatin1Char('+')) ? view->cursorPosition().line() + value
                                                                           : value - 1;
        line = qBound(0, line, qMax(0, doc->lines() - 1));
        view->setCursorPosition(Penna::Cursor(line, 0));
        return true;
    }

    static const QStringList switchCommands{
        QStringLiteral("set-icon-border"),        QStringLiteral("set-folding-markers"),
        QStringLiteral("set-line-numbers"),       QStringLiteral("set-show-indent"),
        QStringLiteral("set-indent-pasted-text"), QStringLiteral("set-replace-tabs"),
        QStringLiteral("set-show-tabs"),          QStringLiteral("set-word-wrap"),
        QStringLiteral("set-replace-tabs-save")};
    if (switchCommands.contains(name)) {
        if (args.isEmpty()) {
            msg = i18n("Usage: %1 on|off|1|0|true|false", name);
            return false;
        }
        const int value = switchValue(args.first());
        if (value < 0) {
            msg = i18n("Bad argument '%1'. Usage: %2 on|off|1|0|true|false", args.first(), name);
            return false;
        }
        const bool on = value == 1;
        // The view's switches are its own settings.
        if (name == QLatin1String("set-icon-border"))
            zazodView->config()->setIconBar(on);
        else if (name == QLatin1String("set-folding-markers"))
            zazodView->config()->setFoldingBar(on);
        else if (name == QLatin1String("set-line-numbers"))
            zazodView->config()->setLineNumbers(on);
        else if (name == QLatin1String("set-show-indent"))
            zazodView->renderer()->setShowIndentLines(on);
        else if (name == QLatin1String("set-indent-pasted-text"))
            settings->setIndentPastedText(on);
        else if (name == QLatin1String("set-replace-tabs"))
            settings->setReplaceTabsDyn(on);
        else if (name == QLatin1String("set-show-tabs"))
            settings->setShowTabs(on);
        else if (name == QLatin1String("set-word-wrap"))
            doc->setWordWrap(on);
        return true;
    }

    if (name == QLatin1String("set-remove-trailing-spaces")) {
        if (args.size() != 1) {
            msg = i18n("Usage: set-remove-trailing-spaces 0|-|none or 1|+|mod|modified or 2|*|all");
            return false;
        }
        const QString word = args.first().toLower().trimmed();
        int mode = 0;
        if (word == QLatin1String("1") || word == QLatin1String("modified") || word == QLatin1String("mod")
            || word == QLatin1String("+"))
            mode = 1;
        else if (word == QLatin1String("2") || word == QLatin1String("all") || word == QLatin1String("*"))
            mode = 2;
        settings->setRemoveSpaces(uint(mode));
        return true;
    }

    if (name == QLatin1String("fold") || name == QLatin1String("tfold")) {
        const Penna::Range foldRange = range.isValid() ? range : zazodView->selectionRange();
        Zazod::TextFolding::FoldingRangeFlags flags = Zazod::TextFolding::IsFolded;
        if (name == QLatin1String("fold"))
            flags |= Zazod::TextFolding::KeepWhenUnfolded;
        return zazodView->textFolding().newFoldingRange(foldRange, flags) != -1;
    }
    if (name == QLatin1String("unfold")) {
        bool unfolded = false;
        Zazod::TextFolding &folding = zazodView->textFolding();
        const auto ranges = folding.foldingRangesStartingOnLine(view->cursorPosition().line());
        for (const auto &entry : ranges) {
            if (entry.second & Zazod::TextFolding::IsFolded)
                unfolded = folding.unfoldRange(entry.first, false) || unfolded;
        }
        return unfolded;
    }
    if (name == QLatin1String("print")) {
        doc->printDialog();
        return true;
    }

    // Over a range the editing commands work line by line in one edit
    // transaction; without one they are the view's own commands, which work
    // on the selection or the cursor line.
    static const QStringList editCommands{QStringLiteral("indent"),  QStringLiteral("unindent"),
                                          QStringLiteral("cleanindent"), QStringLiteral("comment"),
                                          QStringLiteral("uncomment"), QStringLiteral("kill-line")};
    if (editCommands.contains(name) && !range.isValid()) {
        if (name == QLatin1String("indent"))
            zazodView->indent();
        else if (name == QLatin1String("unindent"))
            zazodView->unIndent();
        else if (name == QLatin1String("cleanindent"))
            zazodView->cleanIndent();
        else if (name == QLatin1String("comment"))
            zazodView->comment();
        else if (name == QLatin1String("uncomment"))
            zazodView->uncomment();
        else
            zazodView->killLine();
        return true;
    }
    if (editCommands.contains(name)) {
        const int first = range.start().line();
        // Lines past the document's end have nothing to change.
        const int last = qMin(range.end().line(), doc->lines() - 1);
        doc->editStart();
        if (name == QLatin1String("kill-line")) {
            for (int i = first; i <= last; ++i)
                doc->removeLine(first);
        } else if (name.endsWith(QLatin1String("comment"))) {
            const int change = name == QLatin1String("comment") ? 1 : -1;
            for (int line = first; line <= last; ++line)
                doc->comment(zazodView, uint(line), 0, change);
        } else {
            const int change = name == QLatin1String("indent") ? 1 : name == QLatin1String("unindent") ? -1 : 0;
            for (int line = first; line <= last; ++line)
                doc->indent(Penna::Range(Penna::Cursor(line, 0), Penna::Cursor(line, 0)), change);
        }
        doc->editEnd();
        return true;
    }

    msg = i18n("Unknown command '%1'", name);
    return false;
}

bool CoreCommands::help(Penna::View *view, const QString &cmd, QString &msg)
{
    Q_UNUSED(view);
    static const char *const texts[][2] = {
        {"indent", "<p>indent</p><p>Indents the selected lines or the current line</p>"},
        {"unindent", "<p>unindent</p><p>Unindents the selected lines or current line.</p>"},
        {"cleanindent", "<p>cleanindent</p><p>Cleans up the indentation of the selected lines or current line according to the indentation settings in the document. </p>"},
        {"comment", "<p>comment</p><p>Inserts comment markers to make the selection or selected lines or current line a comment according to the text format as defined by the syntax highlight definition for the document.</p>"},
        {"uncomment", "<p>uncomment</p><p>Removes comment markers from the selection or selected lines or current line according to the text format as defined by the syntax highlight definition for the document.</p>"},
        {"goto", "<p>goto <b>line number</b></p><p>This command navigates to the specified line number.</p>"},
        {"set-indent-pasted-text", "<p>set-indent-pasted-text <b>enable</b></p><p>If enabled, indentation of text pasted from the clipboard is adjusted using the current indenter.</p><p>Possible true values: 1 on true<br/>possible false values: 0 off false</p>"},
        {"kill-line", "Deletes the current line."},
        {"set-tab-width", "<p>set-tab-width <b>width</b></p><p>Sets the tab width to the number <b>width</b></p>"},
        {"set-show-tabs", "<p>set-show-tabs <b>enable</b></p><p>If enabled, TAB characters and trailing whitespace will be visualized by a small dot.</p><p>Possible true values: 1 on true<br/>possible false values: 0 off false</p>"},
        {"set-remove-trailing-spaces", "<p>set-remove-trailing-spaces <b>mode</b></p><p>Removes the trailing spaces in the document depending on the <b>mode</b>.</p><p>Possible values:<ul><li><b>none</b>: never remove trailing spaces.</li><li><b>modified</b>: remove trailing spaces only of modified lines.</li><li><b>all</b>: remove trailing spaces in the entire document.</li></ul></p>"},
        {"set-indent-width", "<p>set-indent-width <b>width</b></p><p>Sets the indentation width to the number <b>width</b>. Used only if you are indenting with spaces.</p>"},
        {"set-indent-mode", "<p>set-indent-mode <b>mode</b></p><p>The mode parameter is a value as seen in the Tools - Indentation menu</p>"},
        {"set-auto-indent", "<p>set-auto-indent <b>enable</b></p><p>Enable or disable autoindentation.</p><p>possible true values: 1 on true<br/>possible false values: 0 off false</p>"},
        {"set-line-numbers", "<p>set-line-numbers <b>enable</b></p><p>Sets the visibility of the line numbers pane.</p><p> possible true values: 1 on true<br/>possible false values: 0 off false</p>"},
        {"set-folding-markers", "<p>set-folding-markers <b>enable</b></p><p>Sets the visibility of the folding markers pane.</p><p> possible true values: 1 on true<br/>possible false values: 0 off false</p>"},
        {"set-icon-border", "<p>set-icon-border <b>enable</b></p><p>Sets the visibility of the icon border.</p><p> possible true values: 1 on true<br/>possible false values: 0 off false</p>"},
        {"set-word-wrap", "<p>set-word-wrap <b>enable</b></p><p>Enables dynamic word wrap according to <b>enable</b></p><p> possible true values: 1 on true<br/>possible false values: 0 off false</p>"},
        {"set-word-wrap-column", "<p>set-word-wrap-column <b>width</b></p><p>Sets the line width for hard wrapping to <b>width</b>. This is used if you are having your text wrapped automatically.</p>"},
        {"set-replace-tabs-save", "<p>set-replace-tabs-save <b>enable</b></p><p>When enabled, tabs will be replaced with whitespace whenever the document is saved.</p><p> possible true values: 1 on true<br/>possible false values: 0 off false</p>"},
        {"set-highlight", "<p>set-highlight <b>highlight</b></p><p>Sets the syntax highlighting system for the document. The argument must be a valid highlight name, as seen in the Tools \u2192 Highlighting menu. This command provides an autocompletion list for its argument.</p>"},
        {"set-mode", "<p>set-mode <b>mode</b></p><p>Sets the mode as seen in Tools - Mode</p>"},
        {"set-show-indent", "<p>set-show-indent <b>enable</b></p><p>If enabled, indentation will be visualized by a vertical dotted line.</p><p> possible true values: 1 on true<br/>possible false values: 0 off false</p>"},
        {"print", "<p>Open the Print dialog to print the current document.</p>"},
        {"set-replace-tabs", "<p>set-replace-tabs <b>enable</b></p><p>If enabled, typed tabs are replaced with spaces while typing.</p><p> possible true values: 1 on true<br/>possible false values: 0 off false</p>"},
    };
    const QString name = cmd.trimmed();
    for (const auto &entry : texts) {
        if (name == QLatin1String(entry[0])) {
            msg = i18n(entry[1]);
            return true;
        }
    }
    return false;
}

bool CoreCommands::supportsRange(const QString &cmd)
{
    static const QStringList ranged{
        QStringLiteral("indent"),  QStringLiteral("unindent"),  QStringLiteral("cleanindent"),
        QStringLiteral("comment"), QStringLiteral("uncomment"), QStringLiteral("kill-line"),
        QStringLiteral("fold"),    QStringLiteral("tfold"),
    };
    return ranged.contains(cmd);
}

VCompletion *CoreCommands::completionObject(Penna::View *view, const QString &cmdname)
{
    Q_UNUSED(view);
    QStringList items;
    if (cmdname == QLatin1String("set-highlight")) {
        ZazodHlManager *highlightings = ZazodHlManager::self();
        for (int i = 0; i < highlightings->highlights(); ++i)
            items << highlightings->hlName(i);
    } else if (cmdname == QLatin1String("set-remove-trailing-spaces")) {
        items << QStringLiteral("none") << QStringLiteral("modified") << QStringLiteral("all");
    } else if (cmdname == QLatin1String("set-indent-mode")) {
        items = ZazodAutoIndent::listIdentifiers();
    } else {
        return nullptr;
    }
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
    Q_UNUSED(cmdname);
    return false;
}

void CoreCommands::processText(Penna::View *view, const QString &text)
{
    Q_UNUSED(view);
    Q_UNUSED(text);
}
}
