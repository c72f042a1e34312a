#include "vstandardshortcut.h"

#include "vlocalizedstring.h"

#include <QHash>

#include <vector>

namespace VStandardShortcut
{
namespace
{
struct Info {
    StandardShortcut id;
    const char *name;
    const char *label;
    int key1;
    int key2;
};

const Info s_infos[] = {
    {AccelNone, "", "", 0, 0},
    {Open, "Open", "Open", Qt::CTRL + Qt::Key_O, 0},
    {New, "New", "New", Qt::CTRL + Qt::Key_N, 0},
    {Close, "Close", "Close", Qt::CTRL + Qt::Key_W, Qt::CTRL + Qt::Key_Escape},
    {Save, "Save", "Save", Qt::CTRL + Qt::Key_S, 0},
    {Print, "Print", "Print", Qt::CTRL + Qt::Key_P, 0},
    {Quit, "Quit", "Quit", Qt::CTRL + Qt::Key_Q, 0},
    {Undo, "Undo", "Undo", Qt::CTRL + Qt::Key_Z, 0},
    {Redo, "Redo", "Redo", Qt::CTRL + Qt::SHIFT + Qt::Key_Z, 0},
    {Cut, "Cut", "Cut", Qt::CTRL + Qt::Key_X, Qt::SHIFT + Qt::Key_Delete},
    {Copy, "Copy", "Copy", Qt::CTRL + Qt::Key_C, Qt::CTRL + Qt::Key_Insert},
    {Paste, "Paste", "Paste", Qt::CTRL + Qt::Key_V, Qt::SHIFT + Qt::Key_Insert},
    {PasteSelection, "Paste Selection", "Paste Selection", Qt::CTRL + Qt::SHIFT + Qt::Key_Insert, 0},
    {SelectAll, "SelectAll", "Select All", Qt::CTRL + Qt::Key_A, 0},
    {Deselect, "Deselect", "Deselect", Qt::CTRL + Qt::SHIFT + Qt::Key_A, 0},
    {DeleteWordBack, "DeleteWordBack", "Delete Word Backwards", Qt::CTRL + Qt::Key_Backspace, 0},
    {DeleteWordForward, "DeleteWordForward", "Delete Word Forward", Qt::CTRL + Qt::Key_Delete, 0},
    {Find, "Find", "Find", Qt::CTRL + Qt::Key_F, 0},
    {FindNext, "FindNext", "Find Next", Qt::Key_F3, 0},
    {FindPrev, "FindPrev", "Find Prev", Qt::SHIFT + Qt::Key_F3, 0},
    {Replace, "Replace", "Replace", Qt::CTRL + Qt::Key_R, 0},
    {Home, "Home", "Home", Qt::ALT + Qt::Key_Home, Qt::Key_HomePage},
    {Begin, "Begin", "Begin", Qt::CTRL + Qt::Key_Home, 0},
    {End, "End", "End", Qt::CTRL + Qt::Key_End, 0},
    {Prior, "Prior", "Prior", Qt::Key_PageUp, 0},
    {Next, "Next", "Next", Qt::Key_PageDown, 0},
    {Up, "Up", "Up", Qt::ALT + Qt::Key_Up, 0},
    {Back, "Back", "Back", Qt::ALT + Qt::Key_Left, Qt::Key_Back},
    {Forward, "Forward", "Forward", Qt::ALT + Qt::Key_Right, Qt::Key_Forward},
    {Reload, "Reload", "Reload", Qt::Key_F5, Qt::Key_Refresh},
    {BeginningOfLine, "BeginningOfLine", "Beginning of Line", Qt::Key_Home, 0},
    {EndOfLine, "EndOfLine", "End of Line", Qt::Key_End, 0},
    {GotoLine, "GotoLine", "Go to Line", Qt::CTRL + Qt::Key_G, 0},
    {BackwardWord, "BackwardWord", "Backward Word", Qt::CTRL + Qt::Key_Left, 0},
    {ForwardWord, "ForwardWord", "Forward Word", Qt::CTRL + Qt::Key_Right, 0},
    {AddBookmark, "AddBookmark", "Add Bookmark", Qt::CTRL + Qt::Key_B, 0},
    {ZoomIn, "ZoomIn", "Zoom In", Qt::CTRL + Qt::Key_Plus, Qt::CTRL + Qt::Key_Equal},
    {ZoomOut, "ZoomOut", "Zoom Out", Qt::CTRL + Qt::Key_Minus, 0},
    {FullScreen, "FullScreen", "Full Screen Mode", Qt::CTRL + Qt::SHIFT + Qt::Key_F, 0},
    {ShowMenubar, "ShowMenubar", "Show Menu Bar", Qt::CTRL + Qt::Key_M, 0},
    {TabNext, "Activate Next Tab", "Activate Next Tab", Qt::CTRL + Qt::Key_Period, Qt::CTRL + Qt::Key_BracketRight},
    {TabPrev, "Activate Previous Tab", "Activate Previous Tab", Qt::CTRL + Qt::Key_Comma,
     Qt::CTRL + Qt::Key_BracketLeft},
    {Help, "Help", "Help", Qt::Key_F1, 0},
    {WhatsThis, "WhatsThis", "What's This", Qt::SHIFT + Qt::Key_F1, 0},
    {TextCompletion, "TextCompletion", "Text Completion", Qt::CTRL + Qt::Key_E, 0},
    {PrevCompletion, "PrevCompletion", "Previous Completion Match", Qt::CTRL + Qt::Key_Up, 0},
    {NextCompletion, "NextCompletion", "Next Completion Match", Qt::CTRL + Qt::Key_Down, 0},
    {SubstringCompletion, "SubstringCompletion", "Substring Completion", Qt::CTRL + Qt::Key_T, 0},
    {RotateUp, "RotateUp", "Previous Item in List", Qt::Key_Up, 0},
    {RotateDown, "RotateDown", "Next Item in List", Qt::Key_Down, 0},
    {SaveAs, "SaveAs", "Save As", Qt::CTRL + Qt::SHIFT + Qt::Key_S, 0},
    {ActualSize, "ActualSize", "Actual Size", 0, 0},
    {DocumentBack, "DocumentBack", "Document Back", Qt::ALT + Qt::SHIFT + Qt::Key_Left, 0},
    {DocumentForward, "DocumentForward", "Document Forward", Qt::ALT + Qt::SHIFT + Qt::Key_Right, 0},
    {Preferences, "Preferences", "Configure Application", Qt::CTRL + Qt::SHIFT + Qt::Key_Comma, 0},
};
static_assert(sizeof(s_infos) / sizeof(s_infos[0]) == StandardShortcutCount,
              "one entry per standard shortcut, in enum order");

QHash<int, QList<QKeySequence>> &userShortcuts()
{
    static QHash<int, QList<QKeySequence>> shortcuts;
    return shortcuts;
}

bool valid(StandardShortcut id)
{
    return id > AccelNone && id < StandardShortcutCount;
}
}

QList<QKeySequence> hardcodedDefaultShortcut(StandardShortcut id)
{
    // The key lists are made once per process; callers get shared copies.
    static const std::vector<QList<QKeySequence>> lists = [] {
        std::vector<QList<QKeySequence>> made(StandardShortcutCount);
        for (int i = AccelNone + 1; i < StandardShortcutCount; ++i) {
            if (s_infos[i].key1) {
                made[i] << QKeySequence(s_infos[i].key1);
            }
            if (s_infos[i].key2) {
                made[i] << QKeySequence(s_infos[i].key2);
            }
        }
        return made;
    }();
    return valid(id) ? lists[id] : QList<QKeySequence>();
}

QList<QKeySequence> shortcut(StandardShortcut id)
{
    auto it = userShortcuts().constFind(id);
    return it != userShortcuts().constEnd() ? it.value() : hardcodedDefaultShortcut(id);
}

void saveShortcut(StandardShortcut id, const QList<QKeySequence> &newShortcut)
{
    if (!valid(id)) {
        return;
    }
    if (newShortcut.isEmpty()) {
        userShortcuts().remove(id);
    } else {
        userShortcuts().insert(id, newShortcut);
    }
}

StandardShortcut find(const QKeySequence &keySeq)
{
    if (keySeq.isEmpty()) {
        return AccelNone;
    }
    for (int id = AccelNone + 1; id < StandardShortcutCount; ++id) {
        if (shortcut(StandardShortcut(id)).contains(keySeq)) {
            return StandardShortcut(id);
        }
    }
    return AccelNone;
}

QString name(StandardShortcut id)
{
    return valid(id) ? QString::fromLatin1(s_infos[id].name) : QString();
}

QString label(StandardShortcut id)
{
    return valid(id) ? i18n(s_infos[id].label) : QString();
}

QList<QKeySequence> open()
{
    return shortcut(Open);
}
QList<QKeySequence> openNew()
{
    return shortcut(New);
}
QList<QKeySequence> close()
{
    return shortcut(Close);
}
QList<QKeySequence> save()
{
    return shortcut(Save);
}
QList<QKeySequence> print()
{
    return shortcut(Print);
}
QList<QKeySequence> quit()
{
    return shortcut(Quit);
}
QList<QKeySequence> undo()
{
    return shortcut(Undo);
}
QList<QKeySequence> redo()
{
    return shortcut(Redo);
}
QList<QKeySequence> cut()
{
    return shortcut(Cut);
}
QList<QKeySequence> copy()
{
    return shortcut(Copy);
}
QList<QKeySequence> paste()
{
    return shortcut(Paste);
}
QList<QKeySequence> pasteSelection()
{
    return shortcut(PasteSelection);
}
QList<QKeySequence> selectAll()
{
    return shortcut(SelectAll);
}
QList<QKeySequence> deselect()
{
    return shortcut(Deselect);
}
QList<QKeySequence> deleteWordBack()
{
    return shortcut(DeleteWordBack);
}
QList<QKeySequence> deleteWordForward()
{
    return shortcut(DeleteWordForward);
}
QList<QKeySequence> find()
{
    return shortcut(Find);
}
QList<QKeySequence> findNext()
{
    return shortcut(FindNext);
}
QList<QKeySequence> findPrev()
{
    return shortcut(FindPrev);
}
QList<QKeySequence> replace()
{
    return shortcut(Replace);
}
QList<QKeySequence> home()
{
    return shortcut(Home);
}
QList<QKeySequence> begin()
{
    return shortcut(Begin);
}
QList<QKeySequence> end()
{
    return shortcut(End);
}
QList<QKeySequence> prior()
{
    return shortcut(Prior);
}
QList<QKeySequence> next()
{
    return shortcut(Next);
}
QList<QKeySequence> up()
{
    return shortcut(Up);
}
QList<QKeySequence> back()
{
    return shortcut(Back);
}
QList<QKeySequence> forward()
{
    return shortcut(Forward);
}
QList<QKeySequence> reload()
{
    return shortcut(Reload);
}
QList<QKeySequence> beginningOfLine()
{
    return shortcut(BeginningOfLine);
}
QList<QKeySequence> endOfLine()
{
    return shortcut(EndOfLine);
}
QList<QKeySequence> gotoLine()
{
    return shortcut(GotoLine);
}
QList<QKeySequence> backwardWord()
{
    return shortcut(BackwardWord);
}
QList<QKeySequence> forwardWord()
{
    return shortcut(ForwardWord);
}
QList<QKeySequence> addBookmark()
{
    return shortcut(AddBookmark);
}
QList<QKeySequence> zoomIn()
{
    return shortcut(ZoomIn);
}
QList<QKeySequence> zoomOut()
{
    return shortcut(ZoomOut);
}
QList<QKeySequence> fullScreen()
{
    return shortcut(FullScreen);
}
QList<QKeySequence> showMenubar()
{
    return shortcut(ShowMenubar);
}
QList<QKeySequence> tabNext()
{
    return shortcut(TabNext);
}
QList<QKeySequence> tabPrev()
{
    return shortcut(TabPrev);
}
QList<QKeySequence> help()
{
    return shortcut(Help);
}
QList<QKeySequence> whatsThis()
{
    return shortcut(WhatsThis);
}
QList<QKeySequence> completion()
{
    return shortcut(TextCompletion);
}
QList<QKeySequence> prevCompletion()
{
    return shortcut(PrevCompletion);
}
QList<QKeySequence> nextCompletion()
{
    return shortcut(NextCompletion);
}
QList<QKeySequence> substringCompletion()
{
    return shortcut(SubstringCompletion);
}
QList<QKeySequence> rotateUp()
{
    return shortcut(RotateUp);
}
QList<QKeySequence> rotateDown()
{
    return shortcut(RotateDown);
}
}
