// The view's action table: every user command of the view as a named action
// of its GUI client, built once when it is first needed, and the rules by
// which the view enables, checks and shows those actions afterwards.

#include "orvikview.h"
#include "orvikview_p.h"

#include "orvikbookmarks.h"
#include "orvikconfig.h"
#include "orvikdocument.h"
#include "orvikglobal.h"
#include "orvikhighlight.h"
#include "orvikhighlightingmenu.h"
#include "orvikiconborder.h"
#include "orvikmodemenu.h"
#include "orvikpastemenu.h"
#include "orvikrendererconfig.h"
#include "orvikscriptactionmenu.h"
#include "orvikscrollbar.h"
#include "orviksnippetglobal.h"
#include "orviksearchbar.h"
#include "orvikspellcheckdialog.h"
#include "orvikspellingmenu.h"
#include "orvikviewbar.h"
#include "orvikviewconfig.h"
#include "orvikviewencodingaction.h"
#include "orvikviewindentationaction.h"
#include "orvikviewinternal.h"
#include "orvikviewschemaaction.h"
#include "orvikwordcompletionview.h"

#include <vaction.h>
#include <vactioncollection.h>
#include <vicon.h>
#include <vlocalizedstring.h>
#include <vselectaction.h>
#include <vstandardaction.h>
#include <vstandardshortcut.h>
#include <vtoggleaction.h>

#include <QPointer>

#include <algorithm>
#include <iterator>
#include <utility>

namespace
{

using ViewSlot = void (ZazodView::*)();

// The default shortcut of a row: one of the desktop's standard shortcuts, or
// up to two fixed key combinations.
struct RowKeys {
    // A value other than AccelNone wins over the two fixed keys. A default RowKeys() has AccelNone
    // and no keys, which is how a row says it has no default shortcut.
    VStandardShortcut::StandardShortcut standard = VStandardShortcut::AccelNone;
    // Zero means no key here; setRowShortcut skips it instead of making an empty sequence.
    int key = 0;
    int alternate = 0;
};

// Sets fixed keys and leaves standard at AccelNone. The first key becomes the primary sequence and
// the alternate the second: keys(Qt::Key_Backspace, Qt::SHIFT + Qt::Key_Backspace) yields a list
// of two, keys(Qt::Key_F7) a list of one.
RowKeys keys(int key, int alternate = 0)
{
    RowKeys k;
    k.key = key;
    k.alternate = alternate;
    return k;
}

// Stores just the identifier. The real key sequence is looked up by setRowShortcut when the action
// is made, so the static tables below can use this before the application is running.
RowKeys standardKeys(VStandardShortcut::StandardShortcut id)
{
    RowKeys k;
    k.standard = id;
    return k;
}

// Installs the shortcut as the action's active and default one.
void setRowShortcut(QAction *action, const RowKeys &rowKeys)
{
    QList<QKeySequence> sequences;
    // The standard shortcut may itself stand for several sequences, or for none; in the latter
    // case the empty check below applies and the fixed keys are not tried as a fallback.
    if (rowKeys.standard != VStandardShortcut::AccelNone) {
        sequences = VStandardShortcut::shortcut(rowKeys.standard);
    } else {
        if (rowKeys.key)
            sequences.append(QKeySequence(rowKeys.key));
        if (rowKeys.alternate)
            sequences.append(QKeySequence(rowKeys.alternate));
    }
    // An action without a default shortcut is left untouched, so whatever it already had stays.
    if (sequences.isEmpty())
        return;
    // A plain QAction has a single set of shortcuts and no separate default, so it gets the simple
    // call.
    if (auto *vaction = qobject_cast<VAction *>(action))
        vaction->setShortcuts(sequences, VAction::ActiveShortcut | VAction::DefaultShortcut);
    else
        action->setShortcuts(sequences);
}

// One row of the editing keys and of the folding commands: plain actions only.
struct PlainRow {
    // The name the action has in the collection. The state rules below look actions up by such
    // names (writingActions, for instance), so renaming a row here means changing those lists too;
    // a name that no longer matches is skipped silently.
    const char *name;
    // The texts are translated when the action is made.
    const char *text;
    // Needs static-safe values: the table is filled before main runs, so nothing here may depend
    // on the application object or on settings already being loaded.
    RowKeys shortcut;
    // A slot of the view that takes no arguments. The checked flag that QAction::triggered carries
    // is dropped by the connection.
    ViewSlot slot;
    // In the list that follows the focus and vi input mode.
    bool editList;
    // Made only for a document that was not created read-only.
    bool writable;
    // Theme icon name; null makes the action without an icon.
    const char *icon;
    // Null becomes an empty string in ActionTable::plain, which then leaves the help text unset.
    const char *whatsThis;
};

// The editing keys, in the order the edit-action list keeps them: the moves
// for every document, then the edits for documents that may be written.
const PlainRow editRows[] = {
    {"word_left", "Move Word Left", standardKeys(VStandardShortcut::BackwardWord), &ZazodView::wordLeft, true, false,
     nullptr, nullptr},
    {"select_char_left", "Select Character Left", keys(Qt::SHIFT + Qt::Key_Left), &ZazodView::shiftCursorLeft, true,
     false, nullptr, nullptr},
    {"select_word_left", "Select Word Left", keys(Qt::SHIFT + Qt::CTRL + Qt::Key_Left), &ZazodView::shiftWordLeft, true,
     false, nullptr, nullptr},
    {"word_right", "Move Word Right", standardKeys(VStandardShortcut::ForwardWord), &ZazodView::wordRight, true, false,
     nullptr, nullptr},
    {"select_char_right", "Select Character Right", keys(Qt::SHIFT + Qt::Key_Right), &ZazodView::shiftCursorRight, true,
     false, nullptr, nullptr},
    {"select_word_right", "Select Word Right", keys(Qt::SHIFT + Qt::CTRL + Qt::Key_Right), &ZazodView::shiftWordRight,
     true, false, nullptr, nullptr},
    {"beginning_of_line", "Move to Beginning of Line", standardKeys(VStandardShortcut::BeginningOfLine),
     &ZazodView::home, true, false, nullptr, nullptr},
    {"beginning_of_document", "Move to Beginning of Document", standardKeys(VStandardShortcut::Begin), &ZazodView::top,
     true, false, nullptr, nullptr},
    {"select_beginning_of_line", "Select to Beginning of Line", keys(Qt::SHIFT + Qt::Key_Home), &ZazodView::shiftHome,
     true, false, nullptr, nullptr},
    {"select_beginning_of_document", "Select to Beginning of Document", keys(Qt::SHIFT + Qt::CTRL + Qt::Key_Home),
     &ZazodView::shiftTop, true, false, nullptr, nullptr},
    {"end_of_line", "Move to End of Line", standardKeys(VStandardShortcut::EndOfLine), &ZazodView::end, true, false,
     nullptr, nullptr},
    {"end_of_document", "Move to End of Document", standardKeys(VStandardShortcut::End), &ZazodView::bottom, true,
     false, nullptr, nullptr},
    {"select_end_of_line", "Select to End of Line", keys(Qt::SHIFT + Qt::Key_End), &ZazodView::shiftEnd, true, false,
     nullptr, nullptr},
    {"select_end_of_document", "Select to End of Document", keys(Qt::SHIFT + Qt::CTRL + Qt::Key_End),
     &ZazodView::shiftBottom, true, false, nullptr, nullptr},
    {"select_line_up", "Select to Previous Line", keys(Qt::SHIFT + Qt::Key_Up), &ZazodView::shiftUp, true, false,
     nullptr, nullptr},
    {"scroll_line_up", "Scroll Line Up", keys(Qt::CTRL + Qt::Key_Up), &ZazodView::scrollUp, true, false, nullptr,
     nullptr},
    {"move_line_down", "Move to Next Line", keys(Qt::Key_Down), &ZazodView::down, true, false, nullptr, nullptr},
    {"move_line_up", "Move to Previous Line", keys(Qt::Key_Up), &ZazodView::up, true, false, nullptr, nullptr},
    {"move_cursor_right", "Move Cursor Right", keys(Qt::Key_Right), &ZazodView::cursorRight, true, false, nullptr,
     nullptr},
    // The name is misspelt, but hosts and users' shortcut files know it so.
    {"move_cusor_left", "Move Cursor Left", keys(Qt::Key_Left), &ZazodView::cursorLeft, true, false, nullptr, nullptr},
    {"select_line_down", "Select to Next Line", keys(Qt::SHIFT + Qt::Key_Down), &ZazodView::shiftDown, true, false,
     nullptr, nullptr},
    {"scroll_line_down", "Scroll Line Down", keys(Qt::CTRL + Qt::Key_Down), &ZazodView::scrollDown, true, false,
     nullptr, nullptr},
    {"scroll_page_up", "Scroll Page Up", standardKeys(VStandardShortcut::Prior), &ZazodView::pageUp, true, false,
     nullptr, nullptr},
    {"select_page_up", "Select Page Up", keys(Qt::SHIFT + Qt::Key_PageUp), &ZazodView::shiftPageUp, true, false,
     nullptr, nullptr},
    {"move_top_of_view", "Move to Top of View", keys(Qt::CTRL + Qt::Key_PageUp), &ZazodView::topOfView, true, false,
     nullptr, nullptr},
    {"select_top_of_view", "Select to Top of View", keys(Qt::CTRL + Qt::SHIFT + Qt::Key_PageUp),
     &ZazodView::shiftTopOfView, true, false, nullptr, nullptr},
    {"scroll_page_down", "Scroll Page Down", standardKeys(VStandardShortcut::Next), &ZazodView::pageDown, true, false,
     nullptr, nullptr},
    {"select_page_down", "Select Page Down", keys(Qt::SHIFT + Qt::Key_PageDown), &ZazodView::shiftPageDown, true, false,
     nullptr, nullptr},
    {"move_bottom_of_view", "Move to Bottom of View", keys(Qt::CTRL + Qt::Key_PageDown), &ZazodView::bottomOfView, true,
     false, nullptr, nullptr},
    {"select_bottom_of_view", "Select to Bottom of View", keys(Qt::CTRL + Qt::SHIFT + Qt::Key_PageDown),
     &ZazodView::shiftBottomOfView, true, false, nullptr, nullptr},
    {"to_matching_bracket", "Move to Matching Bracket", keys(Qt::CTRL + Qt::Key_6), &ZazodView::toMatchingBracket, true,
     false, nullptr, nullptr},
    {"select_matching_bracket", "Select to Matching Bracket", keys(Qt::SHIFT + Qt::CTRL + Qt::Key_6),
     &ZazodView::shiftToMatchingBracket, true, false, nullptr, nullptr},
    {"transpose_char", "Transpose Characters", keys(Qt::CTRL + Qt::Key_T), &ZazodView::transpose, true, true, nullptr,
     nullptr},
    {"delete_line", "Delete Line", keys(Qt::CTRL + Qt::Key_K), &ZazodView::killLine, true, true, nullptr, nullptr},
    {"delete_word_left", "Delete Word Left", standardKeys(VStandardShortcut::DeleteWordBack),
     &ZazodView::deleteWordLeft, true, true, nullptr, nullptr},
    {"delete_word_right", "Delete Word Right", standardKeys(VStandardShortcut::DeleteWordForward),
     &ZazodView::deleteWordRight, true, true, nullptr, nullptr},
    {"delete_next_character", "Delete Next Character", keys(Qt::Key_Delete), &ZazodView::keyDelete, true, true, nullptr,
     nullptr},
    {"backspace", "Backspace", keys(Qt::Key_Backspace, Qt::SHIFT + Qt::Key_Backspace), &ZazodView::backspace, true,
     true, nullptr, nullptr},
    {"insert_tabulator", "Insert Tab", RowKeys(), &ZazodView::insertTab, true, true, nullptr, nullptr},
    {"smart_newline", "Insert Smart Newline", keys(Qt::SHIFT + Qt::Key_Return, Qt::SHIFT + Qt::Key_Enter),
     &ZazodView::smartNewline, true, true, nullptr,
     "Insert newline including leading characters of the current line which are not letters or numbers."},
    {"tools_indent", "&Indent", keys(Qt::CTRL + Qt::Key_I), &ZazodView::indent, false, true, "format-indent-more",
     "Use this to indent a selected block of text.<br /><br />You can configure whether tabs should be honored and "
     "used or replaced with spaces, in the configuration dialog."},
    {"tools_unindent", "&Unindent", keys(Qt::CTRL + Qt::SHIFT + Qt::Key_I), &ZazodView::unIndent, false, true,
     "format-indent-less", "Use this to unindent a selected block of text."},
};

// The folding commands change what is shown and not the text, so they are not marked writable and
// exist for read-only documents too. They are also outside the edit-action list, so the focus and
// vi rule does not switch them.
const PlainRow foldingRows[] = {
    {"folding_toplevel", "Fold Toplevel Nodes", keys(Qt::CTRL + Qt::SHIFT + Qt::Key_Minus),
     &ZazodView::slotFoldToplevelNodes, false, false, nullptr, nullptr},
    {"folding_collapselocal", "Fold Current Node", RowKeys(), &ZazodView::slotCollapseLocal, false, false, nullptr,
     nullptr},
    {"folding_expandlocal", "Unfold Current Node", RowKeys(), &ZazodView::slotExpandLocal, false, false, nullptr,
     nullptr},
};

// Creation helpers over one collection; each returns the action it added.
class ActionTable
{
public:
    // Both pointers are borrowed. The table is a short-lived local of the setup methods and holds
    // no state of its own, so several can be used one after another on the same collection.
    ActionTable(ZazodView *view, VActionCollection *collection)
        : m_view(view)
        , m_collection(collection)
    {
    }

    // Makes an ordinary command. Pass a null slot when the receiver is not the view or the slot
    // does not fit ViewSlot, and connect the returned action afterwards; the font size commands do
    // this because their receiver is the text area.
    QAction *plain(const QString &name, const QString &text, const RowKeys &shortcut, ViewSlot slot,
                   const QString &whatsThis = QString(), const char *icon = nullptr)
    {
        // Made with its text and icon, which the constructor takes without
        // the change notice a setter sends, and complete before it joins the
        // collection; the collection owns it, as one it makes itself.
        auto *action = icon ? new VAction(VIcon(QLatin1String(icon)), text, m_collection)
                            : new VAction(text, m_collection);
        // Set before the action joins the collection, so the shortcut is never registered there
        // with Qt's default window-wide context.
        ZazodView::limitToTextArea(action);
        setRowShortcut(action, shortcut);
        if (!whatsThis.isEmpty())
            action->setWhatsThis(whatsThis);
        m_collection->addAction(name, action);
        if (slot)
            QObject::connect(action, &QAction::triggered, m_view, slot);
        return action;
    }

    // Makes the action for a table row. The texts are translated here, at run time, because the
    // tables are built before translations can be available.
    QAction *plain(const PlainRow &row)
    {
        return plain(QLatin1String(row.name), i18n(row.text), row.shortcut, row.slot,
                     row.whatsThis ? i18n(row.whatsThis) : QString(), row.icon);
    }

    // Makes a checkable command. The slot hangs on triggered, which Qt sends when the user
    // activates the action but not on setChecked(). The state rules can therefore set the check
    // mark to match the view without calling the slot back and toggling the setting again.
    VToggleAction *toggle(const QString &name, const QString &text, const RowKeys &shortcut, ViewSlot slot,
                          const QString &whatsThis)
    {
        auto *action = new VToggleAction(text, m_view);
        m_collection->addAction(name, action);
        ZazodView::limitToTextArea(action);
        setRowShortcut(action, shortcut);
        action->setWhatsThis(whatsThis);
        if (slot)
            QObject::connect(action, &QAction::triggered, m_view, slot);
        return action;
    }

    // Makes a submenu of exclusive choices. The slot gets the index of the chosen item, counted
    // from 0 in the order of items, so that order is part of the contract with the slot and with
    // the callers of setCurrentItem().
    VSelectAction *select(const QString &name, const QString &text, const QStringList &items,
                          void (ZazodView::*slot)(int), const QString &whatsThis)
    {
        auto *action = new VSelectAction(text, m_view);
        m_collection->addAction(name, action);
        ZazodView::limitToTextArea(action);
        action->setItems(items);
        action->setWhatsThis(whatsThis);
        // The signal name is overloaded, as QAction's own triggered carries a bool, so the int
        // version has to be picked explicitly.
        QObject::connect(action, QOverload<int>::of(&VSelectAction::triggered), m_view, slot);
        return action;
    }

    // Lets the collection make one of the desktop's standard actions, which brings its own name,
    // text and shortcut. Nothing is connected here: the caller must connect the returned action,
    // or the command does nothing.
    QAction *standard(VStandardAction::StandardAction id, const QString &whatsThis)
    {
        QAction *action = m_collection->addAction(id);
        ZazodView::limitToTextArea(action);
        action->setWhatsThis(whatsThis);
        return action;
    }

    // Registers an action the caller has already made, typically a menu with its own class. Its
    // parent stays the one the caller gave it, the view in the calls below.
    QAction *menu(const QString &name, QAction *action, const QString &whatsThis = QString())
    {
        m_collection->addAction(name, action);
        ZazodView::limitToTextArea(action);
        if (!whatsThis.isEmpty())
            action->setWhatsThis(whatsThis);
        return action;
    }

private:
    ZazodView *m_view;
    VActionCollection *m_collection;
};

} // namespace

// Fills the action collection; makeActions() calls it once. It expects the document, the config,
// the text area and the three search actions to exist, since it uses them without a null test. The
// initial states set here are provisional: makeActions() afterwards replays the state rules over
// them. The action pointers kept in d->actions are what those rules work on, and they test them
// for null because some actions are not made for some documents.
void ZazodView::setupActions()
{
    VActionCollection *ac = actionCollection();
    ActionTable table(this, ac);
    // Decides which actions exist, for the whole life of the view. This differs from
    // isReadWrite(), which can change later and only decides whether existing actions are enabled.
    const bool createdReadOnly = d->m_doc->isReadOnlyRequested();

    // Stays null for a document created read-only, as the toggle is made just in the writable
    // branch below. The read-write rule tests for this.
    d->actions.m_toggleWriteLock = nullptr;

    d->actions.m_cut = table.standard(VStandardAction::Cut, i18n("Cut the selected text and move it to the clipboard"));
    connect(d->actions.m_cut, &QAction::triggered, this, &ZazodView::cut);
    d->actions.m_paste = table.standard(VStandardAction::PasteText,
                                        i18n("Paste previously copied or cut clipboard contents"));
    // The lambda calls paste() with its default arguments, so the checked flag of triggered is not
    // passed on as one of them.
    connect(d->actions.m_paste, &QAction::triggered, this, [this] { paste(); });
    d->actions.m_copy = table.standard(
        VStandardAction::Copy, i18n("Use this command to copy the currently selected text to the system clipboard."));
    connect(d->actions.m_copy, &QAction::triggered, this, &ZazodView::copy);

    d->actions.m_pasteMenu = table.menu(QStringLiteral("edit_paste_menu"),
                                        new ZazodPasteMenu(i18n("Clipboard &History"), this));
    // The history is shared by the whole program, so a copy made in another view also has to
    // refresh this view's menu.
    connect(ZazodGlobal::self(), &ZazodGlobal::clipboardHistoryChanged, this, &ZazodView::slotClipboardHistoryChanged);

    // Cut and paste still exist for a document created read-only, but disabled, so menus keep
    // their entries. Undo and redo are not made at all and their pointers are null, as are the
    // editing commands of the other branch.
    if (createdReadOnly) {
        d->actions.m_cut->setEnabled(false);
        d->actions.m_paste->setEnabled(false);
        d->actions.m_pasteMenu->setEnabled(false);
        d->actions.m_editUndo = nullptr;
        d->actions.m_editRedo = nullptr;
    } else {
        QAction *save = table.standard(VStandardAction::Save, i18n("Save the current document"));
        // Save, undo and redo go straight to the document, since they act on the text that all its
        // views share and not on this view.
        connect(save, &QAction::triggered, d->m_doc, &ZazodDocument::documentSave);
        d->actions.m_editUndo = table.standard(VStandardAction::Undo, i18n("Revert the most recent editing actions"));
        connect(d->actions.m_editUndo, &QAction::triggered, d->m_doc, &ZazodDocument::undo);
        d->actions.m_editRedo = table.standard(VStandardAction::Redo, i18n("Revert the most recent undo operation"));
        connect(d->actions.m_editRedo, &QAction::triggered, d->m_doc, &ZazodDocument::redo);

        table.menu(QStringLiteral("tools_scripts"), new ZazodScriptActionMenu(this, i18n("&Scripts")));

        table.plain(QStringLiteral("tools_apply_wordwrap"), i18n("Apply &Word Wrap"), RowKeys(),
                    &ZazodView::applyWordWrap,
                    i18n("Use this command to wrap all lines of the current document which are longer than the "
                         "width of the current view, to fit into this view.<br /><br /> This is a static word wrap, "
                         "meaning it is not updated when the view is resized."));
        table.plain(QStringLiteral("tools_cleanIndent"), i18n("&Clean Indentation"), RowKeys(), &ZazodView::cleanIndent,
                    i18n("Use this to clean the indentation of a selected block of text (only tabs/only "
                         "spaces).<br /><br />You can configure whether tabs should be honored and used or replaced "
                         "with spaces, in the configuration dialog."));
        table.plain(QStringLiteral("tools_align"), i18n("&Align"), RowKeys(), &ZazodView::align,
                    i18n("Use this to align the current line or block of text to its proper indent level."));
        table.plain(QStringLiteral("tools_comment"), i18n("C&omment"), keys(Qt::CTRL + Qt::Key_D), &ZazodView::comment,
                    i18n("This command comments out the current line or a selected block of text.<br /><br />The "
                         "characters for single/multiple line comments are defined within the language's "
                         "highlighting."));
        table.plain(QStringLiteral("tools_uncomment"), i18n("Unco&mment"), keys(Qt::CTRL + Qt::SHIFT + Qt::Key_D),
                    &ZazodView::uncomment,
                    i18n("This command removes comments from the current line or a selected block of text.<br /><br "
                         "/>The characters for single/multiple line comments are defined within the language's "
                         "highlighting."));
        table.plain(QStringLiteral("tools_toggle_comment"), i18n("Toggle Comment"), RowKeys(),
                    &ZazodView::toggleComment);

        d->actions.m_toggleWriteLock = table.toggle(QStringLiteral("tools_toggle_write_lock"), i18n("&Read Only Mode"),
                                                    RowKeys(), &ZazodView::toggleWriteLock,
                                                    i18n("Lock/unlock the document for writing"));
        // Inverted, because a checked box means read-only: a writable document gives false and an
        // unchecked box.
        d->actions.m_toggleWriteLock->setChecked(!d->m_doc->isReadWrite());

        table.plain(QStringLiteral("tools_uppercase"), i18n("Uppercase"), keys(Qt::CTRL + Qt::Key_U),
                    &ZazodView::uppercase,
                    i18n("Convert the selection to uppercase, or the character to the right of the cursor if no "
                         "text is selected."));
        table.plain(QStringLiteral("tools_lowercase"), i18n("Lowercase"), keys(Qt::CTRL + Qt::SHIFT + Qt::Key_U),
                    &ZazodView::lowercase,
                    i18n("Convert the selection to lowercase, or the character to the right of the cursor if no "
                         "text is selected."));
        table.plain(QStringLiteral("tools_capitalize"), i18n("Capitalize"), keys(Qt::CTRL + Qt::ALT + Qt::Key_U),
                    &ZazodView::capitalize,
                    i18n("Capitalize the selection, or the word under the cursor if no text is selected."));
        table.plain(QStringLiteral("tools_join_lines"), i18n("Join Lines"), keys(Qt::CTRL + Qt::Key_J),
                    &ZazodView::joinLines);
        table.plain(QStringLiteral("tools_invoke_code_completion"), i18n("Invoke Code Completion"),
                    keys(Qt::CTRL + Qt::Key_Space), &ZazodView::userInvokedCompletion,
                    i18n("Manually invoke command completion, usually by using a shortcut bound to this action."));
        // The empty string holds the place of the help text so that the icon can be given as the
        // last argument.
        table.plain(QStringLiteral("tools_create_snippet"), i18n("Create Snippet"), RowKeys(),
                    &ZazodView::createSnippet, QString(), "document-new");
        table.plain(QStringLiteral("tools_snippets"), i18n("Snippets..."), RowKeys(), &ZazodView::showSnippetsDialog);
    }

    QAction *print = table.standard(VStandardAction::Print, i18n("Print the current document."));
    connect(print, &QAction::triggered, d->m_doc, &ZazodDocument::print);

    table.plain(QStringLiteral("file_reload"), i18n("Reloa&d"), standardKeys(VStandardShortcut::Reload),
                &ZazodView::reloadFile, i18n("Reload the current document from disk."), "view-refresh");

    QAction *saveAs = table.standard(VStandardAction::SaveAs,
                                     i18n("Save the current document to disk, with a name of your choice."));
    connect(saveAs, &QAction::triggered, d->m_doc, &ZazodDocument::documentSaveAs);

    QAction *gotoLineAction = table.standard(
        VStandardAction::GotoLine,
        i18n("This command opens a dialog and lets you choose a line that you want the cursor to move to."));
    connect(gotoLineAction, &QAction::triggered, this, &ZazodView::gotoLine);

    table.plain(QStringLiteral("modified_line_up"), i18n("Move to Previous Modified Line"), RowKeys(),
                &ZazodView::toPrevModifiedLine, i18n("Move upwards to the previous modified line."));
    table.plain(QStringLiteral("modified_line_down"), i18n("Move to Next Modified Line"), RowKeys(),
                &ZazodView::toNextModifiedLine, i18n("Move downwards to the next modified line."));

    table.plain(QStringLiteral("set_confdlg"), i18n("&Configure Editor..."), RowKeys(), &ZazodView::slotConfigDialog,
                i18n("Configure various aspects of this editor."));

    auto *modeMenu = new ZazodModeMenu(i18n("&Mode"), this);
    table.menu(QStringLiteral("tools_mode"), modeMenu,
               i18n("Here you can choose which mode should be used for the current document. This will influence "
                    "the highlighting and folding being used, for example."));
    // Filled after the menu is in the collection. The highlighting and schema menus below follow
    // the same order: make, register, then update from the current document or view.
    modeMenu->updateMenu(d->m_doc);

    auto *highlightingMenu = new ZazodHighlightingMenu(i18n("&Highlighting"), this);
    table.menu(QStringLiteral("tools_highlighting"), highlightingMenu,
               i18n("Here you can choose how the current document should be highlighted."));
    highlightingMenu->updateMenu(d->m_doc);

    auto *schemaMenu = new ZazodViewSchemaAction(i18n("&Schema"), this);
    table.menu(QStringLiteral("view_schemas"), schemaMenu);
    schemaMenu->updateMenu(this);

    table.menu(QStringLiteral("tools_indentation"),
               new ZazodViewIndentationAction(d->m_doc, i18n("&Indentation"), this));

    d->actions.m_selectAll = table.standard(VStandardAction::SelectAll,
                                            i18n("Select the entire text of the current document."));
    connect(d->actions.m_selectAll, &QAction::triggered, this, &ZazodView::selectAll);
    d->actions.m_deSelect = table.standard(
        VStandardAction::Deselect,
        i18n("If you have selected something within the current document, this will no longer be selected."));
    // A lambda again, so that clearSelection() runs with its default arguments instead of
    // receiving the checked flag.
    connect(d->actions.m_deSelect, &QAction::triggered, this, [this] { clearSelection(); });

    // Made without a slot because the text area, not the view, changes the font size; the
    // connection follows. The same goes for the shrink command.
    QAction *enlarge = table.plain(QStringLiteral("view_inc_font_sizes"), i18n("Enlarge Font"),
                                   standardKeys(VStandardShortcut::ZoomIn), nullptr,
                                   i18n("This increases the display font size."), "zoom-in");
    connect(enlarge, &QAction::triggered, d->m_viewInternal, &ZazodViewInternal::slotIncFontSizes);
    QAction *shrink = table.plain(QStringLiteral("view_dec_font_sizes"), i18n("Shrink Font"),
                                  standardKeys(VStandardShortcut::ZoomOut), nullptr,
                                  i18n("This decreases the display font size."), "zoom-out");
    connect(shrink, &QAction::triggered, d->m_viewInternal, &ZazodViewInternal::slotDecFontSizes);

    d->actions.m_toggleBlockSelection = table.toggle(
        QStringLiteral("set_verticalSelect"), i18n("Bl&ock Selection Mode"), keys(Qt::CTRL + Qt::SHIFT + Qt::Key_B),
        &ZazodView::toggleBlockSelection,
        i18n("This command allows switching between the normal (line based) selection mode and the block selection "
             "mode."));

    d->actions.m_toggleInsert = table.toggle(
        QStringLiteral("set_insert"), i18n("Overwr&ite Mode"), keys(Qt::Key_Insert), &ZazodView::toggleInsert,
        i18n("Choose whether you want the text you type to be inserted or to overwrite existing text."));

    d->actions.m_toggleDynWrap = table.toggle(
        QStringLiteral("view_dynamic_word_wrap"), i18n("&Dynamic Word Wrap"), keys(Qt::Key_F10),
        &ZazodView::toggleDynWordWrap,
        i18n("If this option is checked, the text lines will be wrapped at the view border on the screen."));

    // The item order carries meaning: applyConfigToActions() passes the configured indicator value
    // as the index, so 0 shows Off, 1 Follow Line Numbers and 2 Always On. Reordering the items
    // would show the wrong choice for stored settings.
    d->actions.m_setDynWrapIndicators = table.select(
        QStringLiteral("dynamic_word_wrap_indicators"), i18n("Dynamic Word Wrap Indicators"),
        {i18n("&Off"), i18n("Follow &Line Numbers"), i18n("&Always On")}, &ZazodView::setDynWrapIndicators,
        i18n("Choose when the Dynamic Word Wrap Indicators should be displayed"));
    // The indicators only matter while lines are wrapped dynamically, so the choice is disabled
    // otherwise.
    d->actions.m_setDynWrapIndicators->setEnabled(d->m_config->dynWordWrap());

    d->actions.m_toggleFoldingMarkers = table.toggle(
        QStringLiteral("view_folding_markers"), i18n("Show Folding &Markers"), keys(Qt::Key_F9),
        &ZazodView::toggleFoldingMarkers,
        i18n("You can choose if the codefolding marks should be shown, if codefolding is possible."));

    d->actions.m_toggleIconBar = table.toggle(
        QStringLiteral("view_border"), i18n("Show &Icon Border"), keys(Qt::Key_F6), &ZazodView::toggleIconBorder,
        i18n("Show/hide the icon border.<br /><br />The icon border shows bookmark symbols, for instance."));

    d->actions.m_toggleLineNumbers = table.toggle(
        QStringLiteral("view_line_numbers"), i18n("Show &Line Numbers"), keys(Qt::Key_F11),
        &ZazodView::toggleLineNumbersOn, i18n("Show/hide the line numbers on the left hand side of the view."));

    d->actions.m_toggleScrollBarMarks = table.toggle(
        QStringLiteral("view_scrollbar_marks"), i18n("Show Scroll&bar Marks"), RowKeys(),
        &ZazodView::toggleScrollBarMarks,
        i18n("Show/hide the marks on the vertical scrollbar.<br /><br />The marks show bookmarks, for instance."));

    d->actions.m_toggleScrollBarMiniMap = table.toggle(
        QStringLiteral("view_scrollbar_minimap"), i18n("Show Scrollbar Mini-Map"), RowKeys(),
        &ZazodView::toggleScrollBarMiniMap,
        i18n("Show/hide the mini-map on the vertical scrollbar.<br /><br />The mini-map shows an overview of the "
             "whole document."));

    d->actions.m_toggleWWMarker = table.toggle(
        QStringLiteral("view_word_wrap_marker"), i18n("Show Static &Word Wrap Marker"), RowKeys(),
        &ZazodView::toggleWWMarker,
        i18n("Show/hide the Word Wrap Marker, a vertical line drawn at the word wrap column as defined in the "
             "editing properties"));

    d->actions.m_switchCmdLine = table.plain(QStringLiteral("switch_to_cmd_line"), i18n("Switch to Command Line"),
                                             keys(Qt::Key_F7), &ZazodView::switchToCmdLine,
                                             i18n("Show/hide the command line on the bottom of the view."));

    d->actions.m_viInputModeAction = table.toggle(QStringLiteral("view_vi_input_mode"), i18n("&VI Input Mode"),
                                                  keys(Qt::CTRL + Qt::META + Qt::Key_V), &ZazodView::toggleViInputMode,
                                                  i18n("Activate/deactivate VI input mode"));

    // The item order has to match the values of the document's end-of-line setting, since that
    // value is used directly as the index below: 0 selects UNIX, 1 Windows/DOS and 2 Macintosh.
    d->actions.m_setEndOfLine = table.select(
        QStringLiteral("set_eol"), i18n("&End of Line"),
        {i18nc("@item:inmenu End of Line", "&UNIX"), i18nc("@item:inmenu End of Line", "&Windows/DOS"),
         i18nc("@item:inmenu End of Line", "&Macintosh")},
        &ZazodView::setEol, i18n("Choose which line endings should be used, when you save the document"));
    d->actions.m_setEndOfLine->setCurrentItem(d->m_doc->config()->eol());

    d->actions.m_addBom = table.toggle(
        QStringLiteral("add_bom"), i18n("Add &Byte Order Mark (BOM)"), RowKeys(), nullptr,
        i18n("Enable/disable adding of byte order markers for UTF-8/UTF-16 encoded files while saving"));
    // Taken from the document's config once, here; applyConfigToActions() does not touch this
    // action.
    d->actions.m_addBom->setChecked(d->m_doc->config()->bom());
    connect(d->actions.m_addBom, &QAction::triggered, this, &ZazodView::setAddBom);

    table.menu(QStringLiteral("set_encoding"), new ZazodViewEncodingAction(d->m_doc, this, i18n("E&ncoding"), this));

    // The search commands were made with the view, on its widget.
    ac->addAction(d->actions.m_find->objectName(), d->actions.m_find);

    table.plain(QStringLiteral("edit_find_selected"), i18n("Find Selected"), keys(Qt::CTRL + Qt::Key_H),
                &ZazodView::findSelectedForwards, i18n("Finds next occurrence of selected text."));
    table.plain(QStringLiteral("edit_find_selected_backwards"), i18n("Find Selected Backwards"),
                keys(Qt::CTRL + Qt::SHIFT + Qt::Key_H), &ZazodView::findSelectedBackwards,
                i18n("Finds previous occurrence of selected text."));

    // The object names serve as the collection names, so these must be set before this point;
    // makeViewWidgetActions() sees to that.
    ac->addAction(d->actions.m_findNext->objectName(), d->actions.m_findNext);
    ac->addAction(d->actions.m_findPrev->objectName(), d->actions.m_findPrev);

    QAction *replaceAction = table.standard(
        VStandardAction::Replace,
        i18n("Look up a piece of text or regular expression and replace the result with some given text."));
    connect(replaceAction, &QAction::triggered, this, &ZazodView::replace);

    // Must come before applySelectionToActions() further down, which asks the spell checker to
    // update the actions made here.
    d->m_spell->createActions(ac);

    d->actions.m_toggleOnTheFlySpellCheck = table.toggle(
        QStringLiteral("tools_toggle_automatic_spell_checking"), i18n("Automatic Spell Checking"),
        keys(Qt::CTRL + Qt::SHIFT + Qt::Key_O), nullptr, i18n("Enable/disable automatic spell checking"));
    connect(d->actions.m_toggleOnTheFlySpellCheck, &QAction::triggered, this, &ZazodView::toggleOnTheFlySpellCheck);

    table.plain(QStringLiteral("tools_change_dictionary"), i18n("Change Dictionary..."), RowKeys(),
                &ZazodView::changeDictionary, i18n("Change the dictionary that is used for spell checking."));

    QAction *clearRanges = table.plain(
        QStringLiteral("tools_clear_dictionary_ranges"), i18n("Clear Dictionary Ranges"), RowKeys(), nullptr,
        i18n("Remove all the separate dictionary ranges that were set for spell checking."));
    // The document may have announced its ranges before this action existed, so the first state
    // comes from the remembered flag. After that the signal below keeps the visibility up to date.
    clearRanges->setVisible(d->actions.m_dictionaryRangesShown);
    connect(clearRanges, &QAction::triggered, d->m_doc, &ZazodDocument::clearDictionaryRanges);
    connect(d->m_doc, &ZazodDocument::dictionaryRangesPresent, clearRanges, &QAction::setVisible);

    d->m_spellingMenu->createActions(ac);

    // Simple mode leaves the bookmark commands out of the collection.
    if (!d->actions.m_simpleMode)
        d->m_bookmarks->createActions(ac);

    // Gives copy, deselect, cut and the snippet command their state for the current selection,
    // whether or not the selection rule has run before. The replay in makeActions() runs it again
    // only if it has.
    d->applySelectionToActions();

    setupEditActions();
    setupCodeFolding();

    // The history may already hold entries, or none, and the change signal connected above only
    // reports later changes, so the paste menu is brought up to date once by hand.
    slotClipboardHistoryChanged();

    // The shortcut context used throughout is relative to the widgets an action belongs to. Tying
    // the collection to the text area is what gives limitToTextArea() its widget; without it the
    // shortcuts would have no place to fire.
    ac->addAssociatedWidget(d->m_viewInternal);
    // The shortcuts of every action are limited to the text area once the
    // word completion's actions are in the collection too (makeActions).
}

// Makes the keyboard editing commands from editRows and collects those marked editList in
// m_editActions, which is switched as a group. It must run only once per view, since it appends to
// that list and does not clear it.
void ZazodView::setupEditActions()
{
    ActionTable table(this, actionCollection());
    const bool createdReadOnly = d->m_doc->isReadOnlyRequested();

    for (const PlainRow &row : editRows) {
        // Commands that change the text are not made at all for a document created read-only, so
        // looking one up by name then finds nothing. Callers have to expect null.
        if (row.writable && createdReadOnly)
            continue;
        QAction *action = table.plain(row);
        // Indent and unindent stay out of the list: they are menu commands, enabled by the
        // read-write rule instead, and should not go off when the focus leaves the text.
        if (row.editList)
            d->actions.m_editActions.append(action);
    }

    // As the focus rule and vi input mode last left the list; the view's
    // constructor ran the rule.
    d->applyEditActionsState();
}

// Makes all of foldingRows without a read-only check. Their initial enabled state is the default,
// on.
void ZazodView::setupCodeFolding()
{
    ActionTable table(this, actionCollection());
    for (const PlainRow &row : foldingRows)
        table.plain(row);
}

// With this context a shortcut fires only when the focus is in a widget the action was added to,
// or in one of its children. Qt's default context, the whole window, would make two views in one
// window compete for the same keys. Static, so code without a view at hand can use it.
void ZazodView::limitToTextArea(QAction *action)
{
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
}

// Applies the limit to the whole collection, including actions that did not come through
// ActionTable, such as those of the spelling menu, the bookmarks and the word completion. Doing it
// again for the others changes nothing. Actions added after this call have to set the context
// themselves.
void ZazodViewPrivate::limitShortcutsToTextArea()
{
    const QList<QAction *> actions = q->actionCollection()->actions();
    for (QAction *action : actions)
        ZazodView::limitToTextArea(action);
}

// Makes find, find next and find previous ahead of the rest, so that their shortcuts work before
// the full table exists. It has to run before setupActions(), which takes these three pointers and
// adds them to the collection without a null test.
void ZazodViewPrivate::makeViewWidgetActions()
{
    // The bare collection: asking the view for it would make every action.
    VActionCollection *ac = q->Penna::View::actionCollection();
    // An empty name keeps the object name that the standard action comes with.
    const auto make = [this, ac](VStandardAction::StandardAction id, const QString &name, const QString &whatsThis,
                                 void (ZazodView::*slot)()) {
        // Made without a receiver; the connection to the view is made below with a typed slot. The
        // collection is the parent and so owns the action, although it is not yet registered there
        // under a name.
        QAction *action = VStandardAction::create(id, nullptr, nullptr, ac);
        if (!name.isEmpty())
            action->setObjectName(name);
        // The same context as elsewhere, but on a different widget: the action is added to the
        // whole view below, so the search bar and the other children of the view count as inside.
        ZazodView::limitToTextArea(action);
        action->setWhatsThis(whatsThis);
        QObject::connect(action, &QAction::triggered, q, slot);
        // They also work while the focus is in one of the view's bars.
        q->addAction(action);
        return action;
    };
    actions.m_find = make(VStandardAction::Find, QString(),
                          i18n("Look up the first occurrence of a piece of text or regular expression."),
                          &ZazodView::find);
    actions.m_findNext = make(VStandardAction::FindNext, QString(),
                              i18n("Look up the next occurrence of the search phrase."), &ZazodView::findNext);
    // Named explicitly because setupActions() registers it under its object name; the other two
    // keep their standard names.
    actions.m_findPrev = make(VStandardAction::FindPrev, QStringLiteral("edit_find_prev"),
                              i18n("Look up the previous occurrence of the search phrase."), &ZazodView::findPrevious);
}

// Makes a view's actions at the first input that reaches the view before
// they exist (a shortcut typed at once is looked up after its shortcut
// override, so it still fires), and from the event loop after the text
// area's first paint. Owned by the view; gone once the actions are made.
class ZazodViewFirstUseTrigger : public QObject
{
public:
    // The view is the QObject parent, so the trigger goes with the view if the actions are never
    // asked for. The text area is kept apart from the watched list because only its paint events
    // count.
    ZazodViewFirstUseTrigger(ZazodView *view, QWidget *textArea, const QList<QWidget *> &widgets)
        : QObject(view)
        , m_view(view)
        , m_textArea(textArea)
    {
        // Null entries are allowed and skipped, so the caller may pass bars that do not exist.
        for (QWidget *widget : widgets) {
            if (!widget)
                continue;
            m_watched.append(widget);
            widget->installEventFilter(this);
        }
    }

    // Ends the watch. It can run in the middle of this object's own eventFilter(), since asking
    // for the collection there leads to makeActions() and back here. For that reason the object is
    // only scheduled for deletion, while the filters are removed at once so that no further events
    // arrive.
    void stop()
    {
        // Watched widgets can be destroyed before the trigger; their guarded pointers are then
        // null and need no removal.
        for (const QPointer<QWidget> &widget : qAsConst(m_watched)) {
            if (widget)
                widget->removeEventFilter(this);
        }
        m_watched.clear();
        deleteLater();
    }

protected:
    // Looks at events on their way to the watched widgets and lets all of them pass. Input makes
    // the actions immediately, before the event is delivered, so that a shortcut or context menu
    // already finds them. Painting only schedules the work, so the text appears first.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::Drop:
            // Called for its side effect: asking the view for its collection makes the actions.
            // This object may be scheduled for deletion afterwards but is still valid until
            // control is back in the event loop.
            m_view->actionCollection();
            break;
        case QEvent::Paint:
            // Paints of the borders, scroll bars and bars do not count. The flag keeps several
            // paints that arrive before the queued call has run from posting it again.
            if (watched == m_textArea && !m_madeAfterPaint) {
                m_madeAfterPaint = true;
                // The lambda captures the view and not this trigger, which may be gone by the time
                // the call runs. The view is also the context object, so Qt drops the call if the
                // view is destroyed first. If input made the actions in the meantime, the call
                // finds them made and does nothing more.
                ZazodView *view = m_view;
                QMetaObject::invokeMethod(view, [view] { view->actionCollection(); }, Qt::QueuedConnection);
            }
            break;
        default:
            break;
        }
        // False means not handled: the watched widget still gets its event.
        return false;
    }

private:
    ZazodView *m_view;
    QWidget *m_textArea;
    // Guarded pointers, because the trigger does not own the widgets and they may disappear
    // earlier.
    QList<QPointer<QWidget>> m_watched;
    bool m_madeAfterPaint = false;
};

// Starts the wait for the first use. The text area must already exist, since its border and scroll
// bars are fetched here; the two view bars may be null. If the actions are made or being made,
// there is nothing to wait for.
void ZazodViewPrivate::watchForFirstUse()
{
    if (actions.m_made != ZazodViewActionTable::Made::No)
        return;
    const QList<QWidget *> watched = {q,
                                      m_viewInternal,
                                      m_viewInternal->leftBorder(),
                                      m_viewInternal->verticalScrollBar(),
                                      m_viewInternal->horizontalScrollBar(),
                                      bars.m_topViewBar,
                                      bars.m_bottomViewBar};
    actions.m_trigger = new ZazodViewFirstUseTrigger(q, m_viewInternal, watched);
}

// Makes the whole action table on demand, at most once. The steps depend on their order: stop the
// trigger, choose the UI file, fill the collection, limit the shortcuts, mark the table as made,
// then bring the actions to the state they would have had if they had existed from the start.
// State changes before this point are only recorded in flags and stamps, which the last step
// reads.
void ZazodViewPrivate::makeActions()
{
    // The middle state, Making, guards against recursion: setupActions() and its helpers ask the
    // view for its collection themselves, which would otherwise start all over again.
    if (actions.m_made != ZazodViewActionTable::Made::No || actions.m_viewGoing)
        return;
    actions.m_made = ZazodViewActionTable::Made::Making;
    // Stopped before any action is made, so events during the work no longer reach the filter. The
    // pointer is cleared because stop() schedules the trigger's deletion.
    if (actions.m_trigger) {
        static_cast<ZazodViewFirstUseTrigger *>(actions.m_trigger)->stop();
        actions.m_trigger = nullptr;
    }

    // Simple mode uses a separate, simpler description of menus and toolbars.
    q->setXMLFile(actions.m_simpleMode ? QStringLiteral("orvikpartsimpleui.rc") : QStringLiteral("orvikpartui.rc"),
                  false, true);
    q->setupActions();
    // Without a word completion view there are simply no such actions. They have to be in the
    // collection before the shortcuts are limited below.
    if (completion.m_wordCompletionView)
        completion.m_wordCompletionView->createActions(q->actionCollection());
    // Every action's shortcut, the word completion's too, works only in the
    // text area: with two views in one window they would otherwise be
    // ambiguous and neither would fire.
    limitShortcutsToTextArea();
    actions.m_made = ZazodViewActionTable::Made::Yes;

    // What the rules decided since the view was made, as if the actions had
    // followed them: those that depend on the view's state alone first, then
    // those that share actions in the order they last ran.
    if (actions.m_editUndo)
        actions.m_editUndo->setEnabled(m_undoAvailable);
    // The flags were kept by slotUpdateUndo(). For a document created read-only both action
    // pointers are null and this is skipped.
    if (actions.m_editRedo)
        actions.m_editRedo->setEnabled(m_redoAvailable);
    applyConfigToActions();
    // The marker toggle is taken from the renderer's config only if the flag says the view follows
    // it; otherwise it stays unchecked, as it was made.
    if (actions.m_wordWrapMarkerFollows && actions.m_toggleWWMarker)
        actions.m_toggleWWMarker->setChecked(m_renderer->config()->wordWrapMarker());

    // The three rules touch some of the same actions, so the last one to run decides. Each slot
    // stamps its rule as it runs, and sorting by stamp repeats that order. With stamps selection
    // 3, read-write 5 and highlighting 2, the order is highlighting, selection, read-write, and
    // the comment commands end up as the read-write rule sets them.
    std::pair<int, void (ZazodViewPrivate::*)()> rules[] = {
        {actions.m_selectionRuleAt, &ZazodViewPrivate::applySelectionToActions},
        {actions.m_readWriteRuleAt, &ZazodViewPrivate::applyReadWriteToActions},
        {actions.m_highlightingRuleAt, &ZazodViewPrivate::applyHighlightingToActions},
    };
    std::sort(std::begin(rules), std::end(rules), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &rule : rules) {
        // A stamp of 0 means the rule has not run since the view was made; it is skipped, so the
        // actions keep the state that setupActions() gave them.
        if (rule.first > 0)
            (this->*rule.second)();
    }

    // The snippet repositories are read here, with the first view's actions,
    // rather than with the view: the files are read by the time snippets are
    // first asked for, as before, and a broken one is reported as soon.
    if (ZazodSnippetGlobal *snippets = ZazodGlobal::self()->snippetGlobal())
        snippets->readRepositories();
}

// ---------------------------------------------------------------- state rules

void ZazodView::slotSelectionChanged()
{
    // Stamped even while there are no actions yet, so that makeActions() can later place this rule
    // correctly among the others.
    d->actions.m_selectionRuleAt = d->stampRule();
    // Whether cutting is possible is worked out at the moment of the change and remembered,
    // because the actions may be made much later. For a document created read-only the flag is
    // left alone.
    if (!d->m_doc->isReadOnlyRequested())
        d->actions.m_cutOn = d->cutAllowed();
    if (d->actionsMade())
        d->applySelectionToActions();
}

// Sets the actions that depend on the selection. It runs from the slot above, once in
// setupActions(), and in the replay of makeActions(). Cut uses the remembered m_cutOn and not a
// fresh cutAllowed(), so that a late replay gives the result the slot had at the time.
void ZazodViewPrivate::applySelectionToActions()
{
    if (actions.m_copy)
        actions.m_copy->setEnabled(copyAllowed());
    if (actions.m_deSelect)
        actions.m_deSelect->setEnabled(q->selection());

    // For a document created read-only, cut stays disabled as setupActions() left it, and the
    // snippet command does not exist.
    if (m_doc->isReadOnlyRequested())
        return;

    if (actions.m_cut)
        actions.m_cut->setEnabled(actions.m_cutOn);

    // The read-write rule sets this action as well, which is one of the reasons the rules are
    // replayed in their original order.
    if (QAction *snippet = q->actionCollection()->action(QStringLiteral("tools_create_snippet")))
        snippet->setEnabled(q->selection());

    m_spell->updateActions();
}

// True for a selection, or without one if smart copy is on. With smart copy on and nothing
// selected the result is true; with it off and nothing selected, false.
bool ZazodViewPrivate::copyAllowed() const
{
    // Smart copy takes the cursor's line when nothing is selected.
    return q->selection() || m_config->smartCopyCut();
}

// Adds writability to the copy condition. With smart copy on and no selection, a writable document
// gives true and a locked one false.
bool ZazodViewPrivate::cutAllowed() const
{
    // Cutting from a document that may not be written would only copy.
    return m_doc->isReadWrite() && copyAllowed();
}

// Brings the view in line with the document after it became writable or was locked. The edit flag
// and m_cutOn are updated first, because the rule and the listeners of the signals below read the
// new state.
void ZazodView::slotReadWriteChanged()
{
    d->m_editable = d->m_doc->isReadWrite();

    d->actions.m_readWriteRuleAt = d->stampRule();
    d->actions.m_cutOn = d->cutAllowed();
    if (d->actionsMade())
        d->applyReadWriteToActions();

    // Undo and redo depend on writability as well as on the history, so they are worked out again
    // here. This happens whether or not the actions exist, as their flags are remembered.
    slotUpdateUndo();

    // The search bar may not exist yet, in which case there is nothing to tell.
    if (d->bars.m_searchBar)
        d->bars.m_searchBar->slotReadWriteChanged();

    // The status text carries the read-only mark.
    emit viewModeChanged(this);
    emit viewEditModeChanged(this, viewEditMode());
}

// Sets the actions that depend on whether the document may be written. Commands with a pointer in
// actions are set directly; the others are found by name and skipped if they were not made.
void ZazodViewPrivate::applyReadWriteToActions()
{
    const bool readWrite = m_doc->isReadWrite();
    // A checked lock means read-only, hence the negation.
    if (actions.m_toggleWriteLock)
        actions.m_toggleWriteLock->setChecked(!readWrite);
    if (actions.m_cut)
        actions.m_cut->setEnabled(actions.m_cutOn);
    if (actions.m_paste)
        actions.m_paste->setEnabled(readWrite);
    // The paste menu needs a non-empty history as well as a writable document, so its own rule
    // decides instead of readWrite alone.
    q->slotClipboardHistoryChanged();
    if (actions.m_setEndOfLine)
        actions.m_setEndOfLine->setEnabled(readWrite);

    // Names of commands that change the text and have no pointer of their own in actions. A new
    // writing command outside the edit-action list belongs here too, or it stays enabled while the
    // document is locked. The comment commands are also set by the highlighting rule, and the
    // snippet command by the selection rule.
    static const char *const writingActions[] = {
        "edit_replace",
        "tools_spelling",
        "tools_indent",
        "tools_unindent",
        "tools_cleanIndent",
        "tools_align",
        "tools_comment",
        "tools_uncomment",
        "tools_toggle_comment",
        "tools_uppercase",
        "tools_lowercase",
        "tools_capitalize",
        "tools_join_lines",
        "tools_apply_wordwrap",
        "tools_spelling_from_cursor",
        "tools_spelling_selection",
        "tools_create_snippet",
    };
    VActionCollection *ac = q->actionCollection();
    for (const char *name : writingActions) {
        // Lookup by name gives null for commands this view does not have, such as most of the list
        // when the document was created read-only.
        if (QAction *action = ac->action(QLatin1String(name)))
            action->setEnabled(readWrite);
    }
}

// Works out the undo and redo state and remembers it, so that makeActions() can apply it later. A
// writable document with two undo steps and no redo steps gives undo on, redo off; locking it
// turns both off while the history stays.
void ZazodView::slotUpdateUndo()
{
    if (d->m_doc->isReadOnlyRequested())
        return;

    d->m_undoAvailable = d->m_doc->isReadWrite() && d->m_doc->undoCount() > 0;
    d->m_redoAvailable = d->m_doc->isReadWrite() && d->m_doc->redoCount() > 0;
    if (d->actions.m_editUndo)
        d->actions.m_editUndo->setEnabled(d->m_undoAvailable);
    if (d->actions.m_editRedo)
        d->actions.m_editRedo->setEnabled(d->m_redoAvailable);
}

// Enables the paste menu only if the document may be written and the history has something to
// offer. Before the actions are made the pointer is null and nothing happens; setupActions() calls
// this again at its end.
void ZazodView::slotClipboardHistoryChanged()
{
    if (d->actions.m_pasteMenu)
        d->actions.m_pasteMenu->setEnabled(d->m_doc->isReadWrite()
                                           && !ZazodGlobal::self()->clipboardHistory().isEmpty());
}

// After a change of highlighting, the comment commands may have become possible or impossible. The
// rule is stamped first and applied only if the actions exist.
void ZazodView::slotHlChanged()
{
    d->actions.m_highlightingRuleAt = d->stampRule();
    if (d->actionsMade())
        d->applyHighlightingToActions();

    // Runs even without actions, since it also updates the icon border, which exists from the
    // start.
    updateFoldingConfig();
}

// The comment commands need comment marks from the highlighting. They are enabled if there is a
// highlighting and it defines a block comment start or a single-line one for attribute 0; a
// language with only a single-line mark is enough. No highlighting at all disables them.
void ZazodViewPrivate::applyHighlightingToActions()
{
    ZazodHighlighting *highlighting = m_doc->highlight();
    const bool commentable = highlighting
                             && (!highlighting->getCommentStart(0).isEmpty()
                                 || !highlighting->getCommentSingleLineStart(0).isEmpty());

    VActionCollection *ac = q->actionCollection();
    for (const char *name : {"tools_comment", "tools_uncomment", "tools_toggle_comment"}) {
        if (QAction *action = ac->action(QLatin1String(name)))
            action->setEnabled(commentable);
    }
}

// Passes the folding bar setting to the border and, if it exists, to the toggle. If the actions
// are made later, applyConfigToActions() reads the same setting, so nothing has to be remembered
// here.
void ZazodView::updateFoldingConfig()
{
    const bool on = d->m_config->foldingBar();
    d->m_viewInternal->leftBorder()->setFoldingMarkersOn(on);
    if (d->actions.m_toggleFoldingMarkers)
        d->actions.m_toggleFoldingMarkers->setChecked(on);
}

// Shows a spell checking state that was decided elsewhere; it does not switch the checking itself.
// The value is remembered for actions that are made later, and setChecked() does not trigger the
// toggle's slot, so this cannot start a loop.
void ZazodView::reflectOnTheFlySpellCheckStatus(bool enabled)
{
    d->m_spellCheckOnTheFly = enabled;
    d->m_spellingMenu->setVisible(enabled);
    d->actions.m_onTheFlySpellCheckChecked = enabled;
    if (d->actions.m_toggleOnTheFlySpellCheck)
        d->actions.m_toggleOnTheFlySpellCheck->setChecked(enabled);
}

// Copies the current settings into the check marks and enabled states. It can be called at any
// time, because each action is tested for null first. The values are read fresh from the config,
// except for the automatic spell checking and cut states, which come from remembered flags.
void ZazodViewPrivate::applyConfigToActions()
{
    const bool wrap = m_config->dynWordWrap();
    if (actions.m_setDynWrapIndicators) {
        // The current item is set even when wrapping is off and the list is disabled, so the right
        // choice shows as soon as wrapping is turned on.
        actions.m_setDynWrapIndicators->setEnabled(wrap);
        actions.m_setDynWrapIndicators->setCurrentItem(m_config->dynWordWrapIndicators());
    }
    if (actions.m_toggleDynWrap)
        actions.m_toggleDynWrap->setChecked(wrap);
    if (actions.m_toggleLineNumbers)
        actions.m_toggleLineNumbers->setChecked(m_config->lineNumbers());
    if (actions.m_toggleIconBar)
        actions.m_toggleIconBar->setChecked(m_config->iconBar());
    if (actions.m_toggleScrollBarMarks)
        actions.m_toggleScrollBarMarks->setChecked(m_config->scrollBarMarks());
    if (actions.m_toggleScrollBarMiniMap)
        actions.m_toggleScrollBarMiniMap->setChecked(m_config->scrollBarMiniMap());
    // This comes from the view itself and not from its config, as the next one comes from the
    // document's config.
    if (actions.m_toggleBlockSelection)
        actions.m_toggleBlockSelection->setChecked(q->blockSelection());
    // Checked means overwrite mode, despite the action's name set_insert.
    if (actions.m_toggleInsert)
        actions.m_toggleInsert->setChecked(m_doc->config()->ovr());
    if (actions.m_viInputModeAction)
        actions.m_viInputModeAction->setChecked(m_config->viInputMode());
    if (actions.m_toggleFoldingMarkers)
        actions.m_toggleFoldingMarkers->setChecked(m_config->foldingBar());
    if (actions.m_toggleOnTheFlySpellCheck)
        actions.m_toggleOnTheFlySpellCheck->setChecked(actions.m_onTheFlySpellCheckChecked);
    if (actions.m_cut)
        actions.m_cut->setEnabled(actions.m_cutOn);
    // Copy depends on the smart copy setting, so a config change can alter it without any change
    // of selection.
    if (actions.m_copy)
        actions.m_copy->setEnabled(copyAllowed());
}

// Switches all the listed editing keys together, so that they can be handed over to another input
// handler or widget in one step. Before setupEditActions() has run the list is empty and this does
// nothing; that method calls it again once the list is filled.
void ZazodViewPrivate::applyEditActionsState()
{
    for (QAction *action : qAsConst(actions.m_editActions))
        action->setEnabled(actions.m_editActionsOn);
}
