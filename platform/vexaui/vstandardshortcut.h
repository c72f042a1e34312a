#ifndef VSTANDARDSHORTCUT_H
#define VSTANDARDSHORTCUT_H

// The desktop's user-configurable standard shortcuts (Copy, Find, Word left, ...).

#include <QKeySequence>
#include <QList>
#include <QString>

namespace VStandardShortcut
{
enum StandardShortcut {
    AccelNone = 0,
    Open,
    New,
    Close,
    Save,
    Print,
    Quit,
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    PasteSelection,
    SelectAll,
    Deselect,
    DeleteWordBack,
    DeleteWordForward,
    Find,
    FindNext,
    FindPrev,
    Replace,
    Home,
    Begin,
    End,
    Prior,
    Next,
    Up,
    Back,
    Forward,
    Reload,
    BeginningOfLine,
    EndOfLine,
    GotoLine,
    BackwardWord,
    ForwardWord,
    AddBookmark,
    ZoomIn,
    ZoomOut,
    FullScreen,
    ShowMenubar,
    TabNext,
    TabPrev,
    Help,
    WhatsThis,
    TextCompletion,
    PrevCompletion,
    NextCompletion,
    SubstringCompletion,
    RotateUp,
    RotateDown,
    SaveAs,
    ActualSize,
    DocumentBack,
    DocumentForward,
    Preferences,
    StandardShortcutCount
};

// The shortcut in force: the user's choice when set, else the default.
QList<QKeySequence> shortcut(StandardShortcut id);
QList<QKeySequence> hardcodedDefaultShortcut(StandardShortcut id);
// The user's choice for this process; an empty list goes back to the default.
void saveShortcut(StandardShortcut id, const QList<QKeySequence> &newShortcut);
// The standard shortcut that holds the sequence, or AccelNone.
StandardShortcut find(const QKeySequence &keySeq);
QString name(StandardShortcut id);
QString label(StandardShortcut id);

QList<QKeySequence> open();
QList<QKeySequence> openNew();
QList<QKeySequence> close();
QList<QKeySequence> save();
QList<QKeySequence> print();
QList<QKeySequence> quit();
QList<QKeySequence> undo();
QList<QKeySequence> redo();
QList<QKeySequence> cut();
QList<QKeySequence> copy();
QList<QKeySequence> paste();
QList<QKeySequence> pasteSelection();
QList<QKeySequence> selectAll();
QList<QKeySequence> deselect();
QList<QKeySequence> deleteWordBack();
QList<QKeySequence> deleteWordForward();
QList<QKeySequence> find();
QList<QKeySequence> findNext();
QList<QKeySequence> findPrev();
QList<QKeySequence> replace();
QList<QKeySequence> home();
QList<QKeySequence> begin();
QList<QKeySequence> end();
QList<QKeySequence> prior();
QList<QKeySequence> next();
QList<QKeySequence> up();
QList<QKeySequence> back();
QList<QKeySequence> forward();
QList<QKeySequence> reload();
QList<QKeySequence> beginningOfLine();
QList<QKeySequence> endOfLine();
QList<QKeySequence> gotoLine();
QList<QKeySequence> backwardWord();
QList<QKeySequence> forwardWord();
QList<QKeySequence> addBookmark();
QList<QKeySequence> zoomIn();
QList<QKeySequence> zoomOut();
QList<QKeySequence> fullScreen();
QList<QKeySequence> showMenubar();
QList<QKeySequence> tabNext();
QList<QKeySequence> tabPrev();
QList<QKeySequence> help();
QList<QKeySequence> whatsThis();
QList<QKeySequence> completion();
QList<QKeySequence> prevCompletion();
QList<QKeySequence> nextCompletion();
QList<QKeySequence> substringCompletion();
QList<QKeySequence> rotateUp();
QList<QKeySequence> rotateDown();
}

#endif
