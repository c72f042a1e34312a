/*
 * Gives the standard actions fixed numbers and declares the functions that build an action or look
 * up its parts by number. create() works for every id that has a table row; the functions from
 * openNew() on are shorthands for some of them. Others, such as OpenRecent or Mail, have no
 * shorthand and are made through create().
 */
#ifndef VSTANDARDACTION_H
#define VSTANDARDACTION_H

// The platform's standard actions (Cut, Save, Find, ...): each with its
// collection name, text, icon and standard shortcut. The numbers are stored
// by callers and stay as they are.

#include <QString>

class QAction;
class QObject;

namespace VStandardAction
{
// The numbers also index a lookup table, so they should stay small and not negative. A new action
// takes the next free number before ActionCount and needs a row in s_infos; without the row,
// create() and name() return null for it.
enum StandardAction {
    // Has no table row, so it behaves like an unknown id.
    ActionNone = 0,
    New = 1,
    Open = 2,
    OpenRecent = 3,
    Save = 4,
    SaveAs = 5,
    Revert = 6,
    Close = 7,
    Print = 8,
    PrintPreview = 9,
    Mail = 10,
    Quit = 11,
    Undo = 12,
    Redo = 13,
    Cut = 14,
    Copy = 15,
    Paste = 16,
    SelectAll = 17,
    Deselect = 18,
    Find = 19,
    FindNext = 20,
    FindPrev = 21,
    Replace = 22,
    ActualSize = 23,
    FitToPage = 24,
    FitToWidth = 25,
    FitToHeight = 26,
    ZoomIn = 27,
    ZoomOut = 28,
    Zoom = 29,
    Redisplay = 30,
    Up = 31,
    Back = 32,
    Forward = 33,
    Home = 34,
    Prior = 35,
    Next = 36,
    Goto = 37,
    GotoPage = 38,
    GotoLine = 39,
    FirstPage = 40,
    LastPage = 41,
    DocumentBack = 42,
    DocumentForward = 43,
    AddBookmark = 44,
    EditBookmarks = 45,
    Spelling = 46,
    // This and the next two are made as toggle actions.
    ShowMenubar = 47,
    ShowToolbar = 48,
    ShowStatusbar = 49,
    SaveOptions = 50,
    KeyBindings = 51,
    Preferences = 52,
    ConfigureToolbars = 53,
    Help = 54,
    // Shares shortcut and icon with Help but has its own name, "help_contents".
    HelpContents = 55,
    WhatsThis = 56,
    ReportBug = 57,
    AboutApp = 58,
    AboutPlatform = 59,
    TipofDay = 60,
    ConfigureNotifications = 61,
    FullScreen = 62,
    Clear = 63,
    // Carries the same object name as Paste, "edit_paste", so a search by name cannot tell the two
    // apart.
    PasteText = 64,
    SwitchApplicationLanguage = 65,
    // One above the last id, now 66, and not an action itself; a loop from New up to but not
    // including it visits each id.
    ActionCount
};

// A new action of that kind, triggering slot of recvr (when given), with
// parent as its parent; named after the action. Null for an unknown id.
QAction *create(StandardAction id, const QObject *recvr, const char *slot, QObject *parent);
// The collection name ("edit_cut", "file_save", ...); null for an unknown id.
const char *name(StandardAction id);
// The translated text with its mnemonic ampersand; empty for an unknown id.
QString text(StandardAction id);
// Empty for an unknown id or an action without an icon, such as Replace.
QString iconName(StandardAction id);

// This and the functions below make a new action on each call, as create() does with the matching
// id. A null recvr or slot leaves the action unconnected.
QAction *openNew(const QObject *recvr, const char *slot, QObject *parent);
QAction *open(const QObject *recvr, const char *slot, QObject *parent);
QAction *save(const QObject *recvr, const char *slot, QObject *parent);
QAction *saveAs(const QObject *recvr, const char *slot, QObject *parent);
QAction *close(const QObject *recvr, const char *slot, QObject *parent);
QAction *print(const QObject *recvr, const char *slot, QObject *parent);
QAction *quit(const QObject *recvr, const char *slot, QObject *parent);
QAction *undo(const QObject *recvr, const char *slot, QObject *parent);
QAction *redo(const QObject *recvr, const char *slot, QObject *parent);
QAction *cut(const QObject *recvr, const char *slot, QObject *parent);
QAction *copy(const QObject *recvr, const char *slot, QObject *parent);
QAction *paste(const QObject *recvr, const char *slot, QObject *parent);
QAction *selectAll(const QObject *recvr, const char *slot, QObject *parent);
QAction *deselect(const QObject *recvr, const char *slot, QObject *parent);
QAction *find(const QObject *recvr, const char *slot, QObject *parent);
QAction *findNext(const QObject *recvr, const char *slot, QObject *parent);
QAction *findPrev(const QObject *recvr, const char *slot, QObject *parent);
QAction *replace(const QObject *recvr, const char *slot, QObject *parent);
QAction *zoomIn(const QObject *recvr, const char *slot, QObject *parent);
QAction *zoomOut(const QObject *recvr, const char *slot, QObject *parent);
QAction *prior(const QObject *recvr, const char *slot, QObject *parent);
QAction *next(const QObject *recvr, const char *slot, QObject *parent);
QAction *documentBack(const QObject *recvr, const char *slot, QObject *parent);
QAction *documentForward(const QObject *recvr, const char *slot, QObject *parent);
QAction *gotoLine(const QObject *recvr, const char *slot, QObject *parent);
QAction *gotoPage(const QObject *recvr, const char *slot, QObject *parent);
QAction *spelling(const QObject *recvr, const char *slot, QObject *parent);
QAction *preferences(const QObject *recvr, const char *slot, QObject *parent);
// Pass a widget as parent, because the action is also given it as its widget.
QAction *fullScreen(const QObject *recvr, const char *slot, QObject *parent);
}

#endif
