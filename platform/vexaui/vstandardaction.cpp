/*
 * Builds the standard actions from one constant table that ties each id to a shortcut, an object
 * name, a text and an icon. info() finds the row of an id through an index made on first use, and
 * create(), name(), text() and iconName() all start from it. create() picks the action class,
 * fills the action from the row and connects the slot. The functions from openNew() to
 * fullScreen() each hand one fixed id to create(), so a change there reaches all of them.
 */
#include "vstandardaction.h"

#include "vaction.h"
#include "vicon.h"
#include "vlocalizedstring.h"
#include "vstandardshortcut.h"
#include "vtoggleaction.h"
#include "vtogglefullscreenaction.h"

#include <vector>

namespace VStandardAction
{
namespace
{
// One table row. The strings are literals, so pointers to them stay valid for the whole run. A
// null icon means the action has none, and AccelNone means it gets no standard shortcut.
struct Info {
    StandardAction id;
    VStandardShortcut::StandardShortcut shortcut;
    const char *name;
    const char *text;
    const char *icon;
};

// Rows are found by id, so their order matters only if an id occurs twice. Different ids may share
// values: Help and HelpContents have the same shortcut, while Paste and PasteText agree in
// everything but the id. An ampersand marks the next letter as the menu mnemonic, as A in "Save
// &As...". Names do not always follow the ids: FindPrev is "edit_find_last" and Prior is
// "go_previous".
const Info s_infos[] = {
    {New, VStandardShortcut::New, "file_new", "&New", "document-new"},
    {Open, VStandardShortcut::Open, "file_open", "&Open...", "document-open"},
    {OpenRecent, VStandardShortcut::AccelNone, "file_open_recent", "Open &Recent", "document-open-recent"},
    {Save, VStandardShortcut::Save, "file_save", "&Save", "document-save"},
    {SaveAs, VStandardShortcut::SaveAs, "file_save_as", "Save &As...", "document-save-as"},
    {Revert, VStandardShortcut::AccelNone, "file_revert", "Re&vert", "document-revert"},
    {Close, VStandardShortcut::Close, "file_close", "&Close", "document-close"},
    {Print, VStandardShortcut::Print, "file_print", "&Print...", "document-print"},
    {PrintPreview, VStandardShortcut::AccelNone, "file_print_preview", "Print Previe&w", "document-print-preview"},
    {Mail, VStandardShortcut::AccelNone, "file_mail", "&Mail...", "mail-send"},
    {Quit, VStandardShortcut::Quit, "file_quit", "&Quit", "application-exit"},
    {Undo, VStandardShortcut::Undo, "edit_undo", "&Undo", "edit-undo"},
    {Redo, VStandardShortcut::Redo, "edit_redo", "Re&do", "edit-redo"},
    {Cut, VStandardShortcut::Cut, "edit_cut", "Cu&t", "edit-cut"},
    {Copy, VStandardShortcut::Copy, "edit_copy", "&Copy", "edit-copy"},
    {Paste, VStandardShortcut::Paste, "edit_paste", "&Paste", "edit-paste"},
    {SelectAll, VStandardShortcut::SelectAll, "edit_select_all", "Select &All", "edit-select-all"},
    {Deselect, VStandardShortcut::Deselect, "edit_deselect", "Dese&lect", nullptr},
    {Find, VStandardShortcut::Find, "edit_find", "&Find...", "edit-find"},
    {FindNext, VStandardShortcut::FindNext, "edit_find_next", "Find &Next", "go-down-search"},
    {FindPrev, VStandardShortcut::FindPrev, "edit_find_last", "Find Pre&vious", "go-up-search"},
    {Replace, VStandardShortcut::Replace, "edit_replace", "&Replace...", nullptr},
    {ActualSize, VStandardShortcut::ActualSize, "view_actual_size", "&Actual Size", "zoom-original"},
    {FitToPage, VStandardShortcut::AccelNone, "view_fit_to_page", "&Fit to Page", "zoom-fit-best"},
    {FitToWidth, VStandardShortcut::AccelNone, "view_fit_to_width", "Fit to Page &Width", "zoom-fit-width"},
    {FitToHeight, VStandardShortcut::AccelNone, "view_fit_to_height", "Fit to Page &Height", "zoom-fit-height"},
    {ZoomIn, VStandardShortcut::ZoomIn, "view_zoom_in", "Zoom &In", "zoom-in"},
    {ZoomOut, VStandardShortcut::ZoomOut, "view_zoom_out", "Zoom &Out", "zoom-out"},
    {Zoom, VStandardShortcut::AccelNone, "view_zoom", "&Zoom...", "zoom-select"},
    {Redisplay, VStandardShortcut::Reload, "view_redisplay", "&Redisplay", "view-refresh"},
    {Up, VStandardShortcut::Up, "go_up", "&Up", "go-up"},
    {Back, VStandardShortcut::Back, "go_back", "&Back", "go-previous"},
    {Forward, VStandardShortcut::Forward, "go_forward", "&Forward", "go-next"},
    {Home, VStandardShortcut::Home, "go_home", "&Home", "go-home"},
    {Prior, VStandardShortcut::Prior, "go_previous", "&Previous Page", "go-previous-view-page"},
    {Next, VStandardShortcut::Next, "go_next", "&Next Page", "go-next-view-page"},
    {Goto, VStandardShortcut::AccelNone, "go_goto", "&Go To...", nullptr},
    {GotoPage, VStandardShortcut::AccelNone, "go_goto_page", "&Go to Page...", "go-jump"},
    {GotoLine, VStandardShortcut::GotoLine, "go_goto_line", "&Go to Line...", nullptr},
    {FirstPage, VStandardShortcut::Begin, "go_first", "&First Page", "go-first-view-page"},
    {LastPage, VStandardShortcut::End, "go_last", "&Last Page", "go-last-view-page"},
    {DocumentBack, VStandardShortcut::DocumentBack, "go_document_back", "&Back in the Document", "go-previous"},
    {DocumentForward, VStandardShortcut::DocumentForward, "go_document_forward", "&Forward in the Document", "go-next"},
    {AddBookmark, VStandardShortcut::AddBookmark, "bookmark_add", "&Add Bookmark", "bookmark-new"},
    {EditBookmarks, VStandardShortcut::AccelNone, "bookmark_edit", "&Edit Bookmarks...", "bookmarks-organize"},
    {Spelling, VStandardShortcut::AccelNone, "tools_spelling", "&Spelling...", "tools-check-spelling"},
    {ShowMenubar, VStandardShortcut::ShowMenubar, "options_show_menubar", "Show &Menubar", "show-menu"},
    {ShowToolbar, VStandardShortcut::AccelNone, "options_show_toolbar", "Show &Toolbar", nullptr},
    {ShowStatusbar, VStandardShortcut::AccelNone, "options_show_statusbar", "Show St&atusbar", nullptr},
    {SaveOptions, VStandardShortcut::AccelNone, "options_save_options", "&Save Settings", nullptr},
    {KeyBindings, VStandardShortcut::AccelNone, "options_configure_keybinding", "Configure S&hortcuts...",
     "configure-shortcuts"},
    {Preferences, VStandardShortcut::Preferences, "options_configure", "&Configure...", "configure"},
    {ConfigureToolbars, VStandardShortcut::AccelNone, "options_configure_toolbars", "Configure Tool&bars...",
     "configure-toolbars"},
    {Help, VStandardShortcut::Help, "help", "&Help", "help-contents"},
    {HelpContents, VStandardShortcut::Help, "help_contents", "&Handbook", "help-contents"},
    {WhatsThis, VStandardShortcut::WhatsThis, "help_whats_this", "What's &This?", "help-contextual"},
    {ReportBug, VStandardShortcut::AccelNone, "help_report_bug", "&Report Bug...", "tools-report-bug"},
    {AboutApp, VStandardShortcut::AccelNone, "help_about_app", "&About the Application", "help-about"},
    {AboutPlatform, VStandardShortcut::AccelNone, "help_about_platform", "About &Vexa", "help-about"},
    {TipofDay, VStandardShortcut::AccelNone, "help_show_tip", "Tip of the &Day", "help-hint"},
    {ConfigureNotifications, VStandardShortcut::AccelNone, "options_configure_notifications",
     "Configure &Notifications...", "preferences-desktop-notification"},
    {FullScreen, VStandardShortcut::FullScreen, "fullscreen", "F&ull Screen Mode", "view-fullscreen"},
    {Clear, VStandardShortcut::AccelNone, "edit_clear", "C&lear", "edit-clear"},
    {PasteText, VStandardShortcut::Paste, "edit_paste", "&Paste", "edit-paste"},
    {SwitchApplicationLanguage, VStandardShortcut::AccelNone, "switch_application_language",
     "Switch Application &Language...", "preferences-desktop-locale"},
};

// The entry of each action by its number, made once per process; the first
// entry of a number is the one that counts.
const Info *info(StandardAction id)
{
    // A local static is initialised once, even when several threads get here first. It stores
    // pointers into s_infos, which is never changed or moved.
    static const std::vector<const Info *> byId = [] {
        std::vector<const Info *> table;
        for (const Info &entry : s_infos) {
            // Grows the index just far enough and fills gaps with null. The first row, New with id
            // 1, takes it from 0 to 2 slots and leaves slot 0 null; the highest id, 65, brings it
            // to 66 slots.
            if (entry.id >= int(table.size())) {
                table.resize(entry.id + 1, nullptr);
            }
            if (entry.id >= 0 && !table[entry.id]) {
                table[entry.id] = &entry;
            }
        }
        return table;
    }();
    // The range is tested before indexing because an enum variable can hold a number read from
    // elsewhere. ActionCount is 66, equal to the index size, and so gives null, as does ActionNone
    // through its empty slot.
    return id >= 0 && id < int(byId.size()) ? byId[id] : nullptr;
}
}

QAction *create(StandardAction id, const QObject *recvr, const char *slot, QObject *parent)
{
    // Looked up before anything is allocated, so an unknown id leaves no object behind.
    const Info *entry = info(id);
    if (!entry) {
        return nullptr;
    }
    // Full screen and the three show/hide options get toggle classes, all other ids a plain
    // VAction. The full-screen action takes the parent twice, first as a widget: qobject_cast
    // gives null there when the parent is null or no widget, while the second argument still
    // passes it on.
    VAction *action = id == FullScreen ? new VToggleFullScreenAction(qobject_cast<QWidget *>(parent), parent)
                      : (id == ShowMenubar || id == ShowToolbar || id == ShowStatusbar) ? new VToggleAction(parent)
                                                                                        : new VAction(parent);
    // The shortcuts dialog stores shortcuts under the object name, so renaming a row cuts its
    // action off from entries already saved.
    action->setObjectName(QLatin1String(entry->name));
    // The table keeps the source text; the translation is looked up on each call, not when the
    // table is set up.
    action->setText(i18n(entry->text));
    // Rows such as Deselect and Replace have a null icon, and their actions are left without one.
    if (entry->icon) {
        action->setIcon(VIcon(QLatin1String(entry->icon)));
    }
    // Rows with AccelNone, such as Revert and Mail, skip the call and keep the shortcuts the
    // action was constructed with.
    if (entry->shortcut != VStandardShortcut::AccelNone) {
        action->setShortcuts(VStandardShortcut::shortcut(entry->shortcut));
    }
    // With either one null the action is returned unconnected, and the caller can connect it
    // later.
    if (recvr && slot) {
        // A slot taking a bool gets the toggle state, any other the plain trigger.
        const QByteArray signature(slot);
        // The slot arrives as the text made by SLOT(), so its parameter list can be searched. Qt
        // refuses a connection whose slot takes more arguments than the signal: "setShown(bool)"
        // needs triggered(bool), while "save()" is served by triggered().
        if (signature.contains("bool")) {
            QObject::connect(action, SIGNAL(triggered(bool)), recvr, slot);
        } else {
            QObject::connect(action, SIGNAL(triggered()), recvr, slot);
        }
    }
    return action;
}

const char *name(StandardAction id)
{
    // The result points at a literal in the table, so the caller must not free it.
    const Info *entry = info(id);
    return entry ? entry->name : nullptr;
}

QString text(StandardAction id)
{
    const Info *entry = info(id);
    // Still contains the ampersand of the mnemonic; a caller that shows it outside menus and
    // buttons has to remove it.
    return entry ? i18n(entry->text) : QString();
}

QString iconName(StandardAction id)
{
    const Info *entry = info(id);
    // Empty for an unknown id and also for a known one without an icon, so it cannot serve as a
    // test for a valid id.
    return entry && entry->icon ? QLatin1String(entry->icon) : QString();
}

// "new" is a C++ keyword, so this function cannot simply take its action's name as the others do.
QAction *openNew(const QObject *r, const char *s, QObject *p)
{
    return create(New, r, s, p);
}
// Shares its name with a POSIX function, as close() does, and is kept apart from it by the
// namespace.
QAction *open(const QObject *r, const char *s, QObject *p)
{
    return create(Open, r, s, p);
}
QAction *save(const QObject *r, const char *s, QObject *p)
{
    return create(Save, r, s, p);
}
QAction *saveAs(const QObject *r, const char *s, QObject *p)
{
    return create(SaveAs, r, s, p);
}
QAction *close(const QObject *r, const char *s, QObject *p)
{
    return create(Close, r, s, p);
}
QAction *print(const QObject *r, const char *s, QObject *p)
{
    return create(Print, r, s, p);
}
QAction *quit(const QObject *r, const char *s, QObject *p)
{
    return create(Quit, r, s, p);
}
QAction *undo(const QObject *r, const char *s, QObject *p)
{
    return create(Undo, r, s, p);
}
QAction *redo(const QObject *r, const char *s, QObject *p)
{
    return create(Redo, r, s, p);
}
QAction *cut(const QObject *r, const char *s, QObject *p)
{
    return create(Cut, r, s, p);
}
QAction *copy(const QObject *r, const char *s, QObject *p)
{
    return create(Copy, r, s, p);
}
// Makes the Paste action; create() with PasteText gives one with the same name, text, icon and
// shortcuts.
QAction *paste(const QObject *r, const char *s, QObject *p)
{
    return create(Paste, r, s, p);
}
QAction *selectAll(const QObject *r, const char *s, QObject *p)
{
    return create(SelectAll, r, s, p);
}
// The action has a standard shortcut but no icon, so a tool bar has only its text to show.
QAction *deselect(const QObject *r, const char *s, QObject *p)
{
    return create(Deselect, r, s, p);
}
QAction *find(const QObject *r, const char *s, QObject *p)
{
    return create(Find, r, s, p);
}
QAction *findNext(const QObject *r, const char *s, QObject *p)
{
    return create(FindNext, r, s, p);
}
// The object name is "edit_find_last"; a search by name has to use that.
QAction *findPrev(const QObject *r, const char *s, QObject *p)
{
    return create(FindPrev, r, s, p);
}
QAction *replace(const QObject *r, const char *s, QObject *p)
{
    return create(Replace, r, s, p);
}
QAction *zoomIn(const QObject *r, const char *s, QObject *p)
{
    return create(ZoomIn, r, s, p);
}
QAction *zoomOut(const QObject *r, const char *s, QObject *p)
{
    return create(ZoomOut, r, s, p);
}
// The object name is "go_previous" and the text speaks of the previous page, unlike Back, which is
// "go_back".
QAction *prior(const QObject *r, const char *s, QObject *p)
{
    return create(Prior, r, s, p);
}
QAction *next(const QObject *r, const char *s, QObject *p)
{
    return create(Next, r, s, p);
}
// Has the same icon as Back, but its own name and shortcut, so both can be in one collection.
QAction *documentBack(const QObject *r, const char *s, QObject *p)
{
    return create(DocumentBack, r, s, p);
}
QAction *documentForward(const QObject *r, const char *s, QObject *p)
{
    return create(DocumentForward, r, s, p);
}
QAction *gotoLine(const QObject *r, const char *s, QObject *p)
{
    return create(GotoLine, r, s, p);
}
// Unlike gotoLine(), this action comes without a standard shortcut.
QAction *gotoPage(const QObject *r, const char *s, QObject *p)
{
    return create(GotoPage, r, s, p);
}
QAction *spelling(const QObject *r, const char *s, QObject *p)
{
    return create(Spelling, r, s, p);
}
// The object name is "options_configure", not one formed from the function's name.
QAction *preferences(const QObject *r, const char *s, QObject *p)
{
    return create(Preferences, r, s, p);
}
// The parent should be a widget, since create() also passes it as the widget of the full-screen
// action. A slot taking a bool receives the new checked state.
QAction *fullScreen(const QObject *r, const char *s, QObject *p)
{
    return create(FullScreen, r, s, p);
}
}
