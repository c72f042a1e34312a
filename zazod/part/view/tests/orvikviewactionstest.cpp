// The view's action table: every action with its text, default shortcut and
// target, the rows a document created read-only lacks, the order in which
// other parts add theirs, the shortcut scope, the GUI description files, and
// the rules that enable, check and show the actions afterwards.

#include "orvikhighlightingmenu.h"
#include "orvikmodemenu.h"
#include "orvikpastemenu.h"
#include "orvikscriptactionmenu.h"
#include "orvikviewencodingaction.h"
#include "orvikviewindentationaction.h"
#include "orvikviewschemaaction.h"
#include "orvikconfig.h"
#include "orvikiconborder.h"
#include "orvikspellingmenu.h"
#include "syntaxtestdata.h"
#include "viewfixture.h"

#include <vaction.h>
#include <vactioncollection.h>
#include <vselectaction.h>
#include <vstandardaction.h>
#include <vstandardshortcut.h>
#include <vtoggleaction.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <functional>

using namespace ViewFixture;

// Whether the action reaches its target: a connection to the slot (taken
// apart by the check), or the kind of menu it is.
using TargetCheck = std::function<bool(ZazodView *, QAction *)>;
// Test data columns hold their values through Qt's meta-type system, so a std::function type has
// to be declared before addColumn and QFETCH can use it. The macro must stand at global scope,
// outside the unnamed namespace below. Shortcuts needs no such line, because Qt registers a QList
// of a known type by itself.
Q_DECLARE_METATYPE(TargetCheck)
using Shortcuts = QList<QKeySequence>;
// Something a host, the user or the document does to a view.
using ViewChange = std::function<void(ZazodView *)>;
// A separate declaration is needed although both aliases are std::function: the signatures differ,
// so they are different types to Qt.
Q_DECLARE_METATYPE(ViewChange)

namespace
{
// Builds a check that succeeds when action's triggered signal is connected to the given slot of
// the view. Qt offers no public query for a single connection, so the check tries to remove it:
// disconnect returns true when there was one to remove. A second call on the same action would
// therefore fail, and an action that passed no longer works. Connections to lambdas do not match a
// member function pointer and count as missing.
template <typename Slot> TargetCheck onView(Slot slot)
{
    // The slot pointer is captured by value because the check runs long after the data function
    // has returned.
    return [slot](ZazodView *view, QAction *action) {
        return bool(QObject::disconnect(action, &QAction::triggered, view, slot));
    };
}

// The same check with the document as receiver. The receiver is part of the match: an action that
// reaches the document by way of a view slot fails here and needs onView instead.
template <typename Slot> TargetCheck onDocument(Slot slot)
{
    return [slot](ZazodView *view, QAction *action) {
        return bool(QObject::disconnect(action, &QAction::triggered, view->doc(), slot));
    };
}

// The same check for actions handled by the text area inside the view, which is the object
// viewInternal() returns.
template <typename Slot> TargetCheck onTextArea(Slot slot)
{
    return [slot](ZazodView *view, QAction *action) {
        return bool(QObject::disconnect(action, &QAction::triggered, view->viewInternal(), slot));
    };
}

// The variant for actions that offer a choice and hand the chosen index to the view.
// VSelectAction::triggered is overloaded, so QOverload picks the int signal; disconnecting the
// plain QAction signal would not find this connection.
TargetCheck onIndex(void (ZazodView::*slot)(int))
{
    return [slot](ZazodView *view, QAction *action) {
        auto *select = qobject_cast<VSelectAction *>(action);
        // The null test comes first, so an action of another class gives false and disconnect is
        // not called with a null sender.
        return select && QObject::disconnect(select, QOverload<int>::of(&VSelectAction::triggered), view, slot);
    };
}

// For rows that are menus of their own there is no single slot to look for, so the class is
// checked. Menu cannot be deduced from an argument and must be written at the call, as in
// isA<ZazodPasteMenu>(). A subclass of Menu passes as well.
template <typename Menu> TargetCheck isA()
{
    return [](ZazodView *, QAction *action) { return qobject_cast<Menu *>(action) != nullptr; };
}

// Builds the expected shortcut list, the primary key first. An alternate of 0 stands for none:
// keys(Qt::Key_F10) gives one entry, keys(Qt::Key_Backspace, Qt::SHIFT + Qt::Key_Backspace) gives
// two. The order counts, because actionRows compares whole lists.
Shortcuts keys(int key, int alternate = 0)
{
    Shortcuts list{QKeySequence(key)};
    if (alternate)
        list.append(QKeySequence(alternate));
    return list;
}

// Keeps the order of the actions, which the tests on insertion order and on the edit list rely on.
// An action without an object name still takes a place, as an empty entry, so the indexes stay
// aligned.
QStringList namesOf(const QList<QAction *> &actions)
{
    QStringList names;
    for (QAction *action : actions)
        names.append(action->objectName());
    return names;
}

// The names of the rows that only a document that may be written gets.
const QStringList writableRows = {
    QStringLiteral("file_save"),
    QStringLiteral("edit_undo"),
    QStringLiteral("edit_redo"),
    QStringLiteral("tools_scripts"),
    QStringLiteral("tools_apply_wordwrap"),
    QStringLiteral("tools_cleanIndent"),
    QStringLiteral("tools_align"),
    QStringLiteral("tools_comment"),
    QStringLiteral("tools_uncomment"),
    QStringLiteral("tools_toggle_comment"),
    QStringLiteral("tools_toggle_write_lock"),
    QStringLiteral("tools_uppercase"),
    QStringLiteral("tools_lowercase"),
    QStringLiteral("tools_capitalize"),
    QStringLiteral("tools_join_lines"),
    QStringLiteral("tools_invoke_code_completion"),
    QStringLiteral("tools_create_snippet"),
    QStringLiteral("tools_snippets"),
    QStringLiteral("transpose_char"),
    QStringLiteral("delete_line"),
    QStringLiteral("delete_word_left"),
    QStringLiteral("delete_word_right"),
    QStringLiteral("delete_next_character"),
    QStringLiteral("backspace"),
    QStringLiteral("insert_tabulator"),
    QStringLiteral("smart_newline"),
    QStringLiteral("tools_indent"),
    QStringLiteral("tools_unindent"),
};

// A document of two lines with one view; createdReadOnly makes it a
// read-only component.
struct ReadOnlyFixture {
    // The constructor argument reaches the document as its third parameter and is fixed from then
    // on, unlike setReadWrite(), which tests call later to lock and unlock an existing document.
    explicit ReadOnlyFixture(bool createdReadOnly)
        : doc(new ZazodDocument(false, false, createdReadOnly))
    {
        // The text is set before the view exists. Many tests select Range(0, 0, 0, 5), which on
        // this first line covers the word "first".
        doc->setText(QStringLiteral("first line\nsecond line"));
        view = new ZazodView(doc.get(), nullptr);
    }
    // The fixture owns the document and keeps the view as a plain pointer. Tests that create a
    // second view on the same document delete that one themselves.
    std::unique_ptr<ZazodDocument> doc;
    ZazodView *view;
};

// The names of the icons the view's actions may ask for. The test platform
// has no icon theme, and an icon the theme lacks keeps no name: these get a
// small theme of their own, so that each action's icon name can be compared.
const char *const themeIconNames[] = {
    "application-exit",
    "bookmark-new",
    "bookmarks-organize",
    "code-context",
    "configure-shortcuts",
    "configure-toolbars",
    "document-close",
    "document-new",
    "document-open",
    "document-open-recent",
    "document-print",
    "document-print-preview",
    "document-revert",
    "document-save",
    "document-save-as",
    "edit-clear",
    "edit-copy",
    "edit-cut",
    "edit-find",
    "edit-find-replace",
    "edit-paste",
    "edit-redo",
    "edit-select-all",
    "edit-select-none",
    "edit-undo",
    "format-indent-less",
    "format-indent-more",
    "go-down-search",
    "go-jump",
    "go-up-search",
    "help-contents",
    "tools-check-spelling",
    "view-refresh",
    "zoom-in",
    "zoom-out",
};

// Writes the theme into dir and makes it the application's.
bool installIconTheme(const QString &dir)
{
    // The directory name has to equal the name given to QIcon::setThemeName below, since Qt looks
    // for a theme as a subdirectory of a search path. mkpath also creates the missing parent.
    const QString themeDir = dir + QStringLiteral("/viewtest");
    if (!QDir().mkpath(themeDir + QStringLiteral("/16x16")))
        return false;
    QFile index(themeDir + QStringLiteral("/index.theme"));
    if (!index.open(QIODevice::WriteOnly))
        return false;
    // Qt accepts a directory as a theme by its index.theme, and looks for icons only in the
    // subdirectories listed under Directories. The group [16x16] must therefore carry the same
    // name as the directory made above.
    index.write("[Icon Theme]\nName=viewtest\nDirectories=16x16\n\n[16x16]\nSize=16\nType=Fixed\n");
    index.close();
    // One image serves for every icon: the tests compare icon names, not pixels. It only has to be
    // a readable file for the lookup to succeed.
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    for (const char *name : themeIconNames) {
        // The first file that cannot be written ends the setup. A partly filled theme would
        // otherwise show up later as empty icon names in constructionState, far from the cause.
        if (!image.save(themeDir + QStringLiteral("/16x16/") + QLatin1String(name) + QStringLiteral(".png")))
            return false;
    }
    // The search path is the parent of the theme directory. This call replaces the list of search
    // paths, so an icon theme installed on the machine cannot lend its names to the recorded
    // states.
    QIcon::setThemeSearchPaths({dir});
    QIcon::setThemeName(QStringLiteral("viewtest"));
    return true;
}

// One line per action of the collection, in its order, with everything a
// host or the user sees of it right after construction; then the view's
// focus chain with each widget's visibility.
QStringList stateAfterConstruction(ZazodView *view)
{
    // Each action becomes one line of fields joined by '|'. The first eleven fields are written
    // for every action; default= follows for a VAction, items= and current= for a VSelectAction,
    // and widgets= comes last. The recorded files in data/ have this format, so a change of field
    // order or separators makes all of them differ.
    QStringList lines;
    // Escapes a text so that an action stays on one line, which the split at newlines in
    // constructionState depends on. Backslashes are doubled first: in the other order the
    // backslash just written for a newline would be doubled too, and a real newline could no
    // longer be told from a typed backslash and n. The parameter is a copy, so the action's own
    // text is not changed.
    auto field = [](QString text) {
        return text.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    };
    // Asking the view for its collection makes the actions if they do not exist yet. For a view
    // that is to be examined before that, use actionsMadeSoFar instead.
    const QList<QAction *> actions = view->actionCollection()->actions();
    for (QAction *action : actions) {
        QStringList shortcuts;
        // PortableText writes key names the same way on every platform and in every language; the
        // native form would tie the recorded files to one machine.
        for (const QKeySequence &sequence : action->shortcuts())
            shortcuts.append(sequence.toString(QKeySequence::PortableText));
        // The scope is written as Qt's enum number, so Qt::WidgetWithChildrenShortcut appears as
        // 3. The last field has three values: "-" for an action that cannot be checked keeps it
        // apart from one that can be but is unchecked.
        QStringList parts{action->objectName(),
                          QLatin1String(action->metaObject()->className()),
                          field(action->text()),
                          shortcuts.join(QLatin1Char(';')),
                          QString::number(int(action->shortcutContext())),
                          action->icon().name(),
                          field(action->whatsThis()),
                          field(action->toolTip()),
                          action->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                          action->isVisible() ? QStringLiteral("visible") : QStringLiteral("hidden"),
                          action->isCheckable()
                              ? (action->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked"))
                              : QStringLiteral("-")};
        // The active shortcuts are in the list already. The defaults are recorded separately,
        // because they are what a user's reset returns to, and the two can differ once shortcuts
        // have been configured.
        if (auto *vaction = qobject_cast<VAction *>(action)) {
            QStringList defaults;
            for (const QKeySequence &sequence : vaction->shortcuts(VAction::DefaultShortcut))
                defaults.append(sequence.toString(QKeySequence::PortableText));
            parts.append(QStringLiteral("default=") + defaults.join(QLatin1Char(';')));
        }
        if (auto *select = qobject_cast<VSelectAction *>(action))
            parts.append(QStringLiteral("items=") + field(select->items().join(QLatin1Char(';')))
                         + QStringLiteral(" current=") + QString::number(select->currentItem()));
        // Records which widgets the action was added to. The view itself is written as "view",
        // others by class name, so that the line does not depend on object names or addresses.
        QStringList widgets;
        for (QWidget *widget : action->associatedWidgets())
            widgets.append(widget == view ? QStringLiteral("view") : QLatin1String(widget->metaObject()->className()));
        parts.append(QStringLiteral("widgets=") + widgets.join(QLatin1Char(';')));
        lines.append(parts.join(QLatin1Char('|')));
    }
    lines.append(QStringLiteral("-- focus chain"));
    // Qt's focus chain is a ring through all widgets of the window. The walk starts after the view
    // and ends when it comes round to it; widgets that are not inside the view are passed over.
    for (QWidget *widget = view->nextInFocusChain(); widget && widget != view; widget = widget->nextInFocusChain()) {
        if (!view->isAncestorOf(widget))
            continue;
        // isVisibleTo(view) tells whether the widget would show if the view did. Plain isVisible()
        // would say hidden for everything here, since the view is not shown when the state is
        // taken.
        lines.append(QLatin1String(widget->metaObject()->className()) + QLatin1Char('|') + widget->objectName()
                     + QLatin1Char('|')
                     + (widget->isVisibleTo(view) ? QStringLiteral("visible") : QStringLiteral("hidden")));
    }
    return lines;
}

// How many actions the view's collection holds, asked without making them.
int actionsMadeSoFar(ZazodView *view)
{
    // The qualified call goes to the base class's collection directly. view->actionCollection()
    // would make the whole table, as the row "collection" of actionsAreMadeOnFirstUse shows, and
    // the count could then never be 0.
    return static_cast<VXMLGUIClient *>(view)->VXMLGUIClient::actionCollection()->count();
}

// Counts the paints of the widget it watches.
class PaintCounter : public QObject
{
public:
    // Starts at 0 and is read directly by the tests: one waits until it rises, another requires
    // that it has stayed 0.
    int paints = 0;

protected:
    // An event filter sees the event before the widget does. Returning false lets it go on to the
    // widget, so that counting does not suppress the painting it counts.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
}

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the test of the same name, which then runs once per row. initTestCase runs once before
// all others, and cleanup after every row. Tests share the process-wide ZazodGlobal and
// ZazodViewConfig::global(), so whatever a test changes there has to be put back.
class ViewActionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void actionRows_data();
    void actionRows();
    void whatsThis_data();
    void whatsThis();
    void selectItems();
    void standardSearchActionsOnTheViewWidget();
    void insertionsOfOtherParts_data();
    void insertionsOfOtherParts();
    void createdReadOnlyLacksTheWritingRows();
    void editActionList_data();
    void editActionList();
    void shortcutsOnlyInsideTheTextArea();

    void guiDescriptionFiles_data();
    void guiDescriptionFiles();

    void writeLockSwitch();
    void commentActionsFollowTheHighlighting();
    void undoAndRedoFollowTheCounts();
    void pasteMenuFollowsTheClipboardHistory();
    void wrapIndicatorsFollowDynamicWrap();
    void dictionaryRangesActionFollowsTheDocument();
    void viInputModeOwnsTheEditList();
    void cutStaysOffForReadOnlyDocuments_data();
    void cutStaysOffForReadOnlyDocuments();
    void creationStates();
    void onTheFlySpellCheckStatus();
    void constructionState_data();
    void constructionState();
    void actionsAreMadeOnFirstUse_data();
    void actionsAreMadeOnFirstUse();
    void viewGoneBeforeItsActions();
    void actionsMadeLateShowTheViewsState_data();
    void actionsMadeLateShowTheViewsState();
    void shortcutTypedBeforeTheFirstPaint_data();
    void shortcutTypedBeforeTheFirstPaint();

private:
    // Kept as a member so that the icon files stay on disk while the tests run: Qt reads a theme's
    // icons when they are asked for, not when the theme is named. The directory is removed
    // together with the test object.
    QTemporaryDir m_iconTheme;
};

// Prepares what all tests share: the icon theme and two small syntax definitions. If a check fails
// here, Qt Test runs none of the test functions.
void ViewActionsTest::initTestCase()
{
    // isValid() is asked first, since without a temporary directory there is no path to write the
    // theme to.
    QVERIFY2(m_iconTheme.isValid() && installIconTheme(m_iconTheme.path()), "the icon theme could not be written");
    SyntaxTest::clean();
    // The body both languages share: one context that stays as it is at the line end, and one
    // style. It declares no comment markers, which is all that matters to the test that uses it.
    const QByteArray contexts = "<highlighting><contexts>"
                                "<context name=\"Normal\" attribute=\"Text\" lineEndContext=\"#stay\"/>"
                                "</contexts><itemDatas><itemData name=\"Text\" defStyleNum=\"dsNormal\"/>"
                                "</itemDatas></highlighting>";
    // An empty result counts as a failed write. The name NoComments is the one
    // commentActionsFollowTheHighlighting passes to setHighlightingMode, so the two have to change
    // together.
    QVERIFY2(!SyntaxTest::write(QStringLiteral("nocomments.xml"),
                                SyntaxTest::language("name=\"NoComments\" section=\"Test\"", contexts))
                  .isEmpty(),
             "nocomments.xml could not be written");
    // Differs from NoComments in the general section alone, which declares '#' as the single-line
    // comment marker. Whatever the comment actions do differently under the two languages comes
    // from that.
    QVERIFY2(!SyntaxTest::write(QStringLiteral("hashcomments.xml"),
                                SyntaxTest::language("name=\"HashComments\" section=\"Test\"",
                                                     contexts
                                                         + "<general><comments><comment name=\"singleLine\" "
                                                           "start=\"#\"/></comments></general>"))
                  .isEmpty(),
             "hashcomments.xml could not be written");
}

// Runs after every row, also when it failed. That matters because QVERIFY and QCOMPARE leave the
// test function at once, so a reset written at its end would be skipped. The vi input mode in the
// global view configuration is not reset here: constructionState does that itself before its first
// check.
void ViewActionsTest::cleanup()
{
    // Asked first so that a row which left no global object behind is not followed by a call to
    // self().
    if (ZazodGlobal::exists()) {
        ZazodGlobal::self()->setSimpleMode(false);
        ZazodGlobal::self()->setContainer(nullptr);
    }
}

// One row per action: object name, visible text, expected shortcuts, and a check that the action
// arrives where it should. The row's tag is the action's name, so a single action can be run as
// actionRows:tools_align. A new action of the view needs a row here, and one in writableRows too
// if a document created read-only must not get it.
void ViewActionsTest::actionRows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Shortcuts>("shortcuts");
    QTest::addColumn<TargetCheck>("target");

    using V = ZazodView;
    using D = ZazodDocument;
    using S = VStandardAction::StandardAction;
    namespace SC = VStandardShortcut;
    // For actions the platform defines. Name and text are asked from VStandardAction instead of
    // being written out, so they agree with the platform's wording and translation; the shortcuts
    // are still given by the caller.
    const auto standard = [](S id, const Shortcuts &shortcuts, const TargetCheck &target) {
        const QString name = QLatin1String(VStandardAction::name(id));
        // The values must follow the order and the exact types of the columns above. Taking target
        // as a TargetCheck parameter converts a caller's lambda in time; a bare lambda streamed
        // into the row would not match the column.
        QTest::newRow(qPrintable(name)) << name << VStandardAction::text(id) << shortcuts << target;
    };
    // For the view's own actions, whose text is written out with its '&' accelerators. The name
    // serves both as tag and as lookup key, so it has to match the object name letter by letter.
    const auto row = [](const char *name, const QString &text, const Shortcuts &shortcuts, const TargetCheck &target) {
        QTest::newRow(name) << QString::fromLatin1(name) << text << shortcuts << target;
    };
    // An empty list is an expectation as well: such an action must have neither an active nor a
    // default shortcut.
    const Shortcuts none;

    // The main table, in creation order.
    standard(VStandardAction::Cut, SC::cut(), onView(&V::cut));
    // Paste is checked by its effect. With the cursor at the start of "first line", triggering the
    // action must turn the line into "pasted first line". The clipboard is set here, so the
    // outcome does not depend on what it held before.
    standard(VStandardAction::PasteText, SC::paste(), [](ZazodView *view, QAction *action) {
        QApplication::clipboard()->setText(QStringLiteral("pasted "));
        view->setCursorPosition(Penna::Cursor(0, 0));
        action->trigger();
        return view->doc()->line(0).startsWith(QLatin1String("pasted "));
    });
    standard(VStandardAction::Copy, SC::copy(), onView(&V::copy));
    row("edit_paste_menu", QStringLiteral("Clipboard &History"), none, isA<ZazodPasteMenu>());
    standard(VStandardAction::Save, SC::save(), onDocument(&D::documentSave));
    standard(VStandardAction::Undo, SC::undo(), onDocument(&D::undo));
    standard(VStandardAction::Redo, SC::redo(), onDocument(&D::redo));
    row("tools_scripts", QStringLiteral("&Scripts"), none, isA<ZazodScriptActionMenu>());
    row("tools_apply_wordwrap", QStringLiteral("Apply &Word Wrap"), none, onView(&V::applyWordWrap));
    row("tools_cleanIndent", QStringLiteral("&Clean Indentation"), none, onView(&V::cleanIndent));
    row("tools_align", QStringLiteral("&Align"), none, onView(&V::align));
    row("tools_comment", QStringLiteral("C&omment"), keys(Qt::CTRL + Qt::Key_D), onView(&V::comment));
    row("tools_uncomment", QStringLiteral("Unco&mment"), keys(Qt::CTRL + Qt::SHIFT + Qt::Key_D), onView(&V::uncomment));
    row("tools_toggle_comment", QStringLiteral("Toggle Comment"), none, onView(&V::toggleComment));
    row("tools_toggle_write_lock", QStringLiteral("&Read Only Mode"), none, onView(&V::toggleWriteLock));
    row("tools_uppercase", QStringLiteral("Uppercase"), keys(Qt::CTRL + Qt::Key_U), onView(&V::uppercase));
    row("tools_lowercase", QStringLiteral("Lowercase"), keys(Qt::CTRL + Qt::SHIFT + Qt::Key_U), onView(&V::lowercase));
    row("tools_capitalize", QStringLiteral("Capitalize"), keys(Qt::CTRL + Qt::ALT + Qt::Key_U), onView(&V::capitalize));
    row("tools_join_lines", QStringLiteral("Join Lines"), keys(Qt::CTRL + Qt::Key_J), onView(&V::joinLines));
    // This slot is the one for a completion the user asks for, so the row names it and not a
    // general completion call.
    row("tools_invoke_code_completion", QStringLiteral("Invoke Code Completion"), keys(Qt::CTRL + Qt::Key_Space),
        onView(&V::userInvokedCompletion));
    row("tools_create_snippet", QStringLiteral("Create Snippet"), none, onView(&V::createSnippet));
    row("tools_snippets", QStringLiteral("Snippets..."), none, onView(&V::showSnippetsDialog));
    standard(VStandardAction::Print, SC::print(), onDocument(&D::print));
    row("file_reload", QStringLiteral("Reloa&d"), SC::reload(), onView(&V::reloadFile));
    standard(VStandardAction::SaveAs, SC::shortcut(SC::SaveAs), onDocument(&D::documentSaveAs));
    standard(VStandardAction::GotoLine, SC::gotoLine(), onView(&V::gotoLine));
    row("modified_line_up", QStringLiteral("Move to Previous Modified Line"), none, onView(&V::toPrevModifiedLine));
    row("modified_line_down", QStringLiteral("Move to Next Modified Line"), none, onView(&V::toNextModifiedLine));
    row("set_confdlg", QStringLiteral("&Configure Editor..."), none, onView(&V::slotConfigDialog));
    row("tools_mode", QStringLiteral("&Mode"), none, isA<ZazodModeMenu>());
    row("tools_highlighting", QStringLiteral("&Highlighting"), none, isA<ZazodHighlightingMenu>());
    row("view_schemas", QStringLiteral("&Schema"), none, isA<ZazodViewSchemaAction>());
    row("tools_indentation", QStringLiteral("&Indentation"), none, isA<ZazodViewIndentationAction>());
    standard(VStandardAction::SelectAll, SC::selectAll(), onView(&V::selectAll));
    // Also checked by its effect: five characters are selected first so that there is something to
    // clear, and the check holds when the view has no selection afterwards.
    standard(VStandardAction::Deselect, SC::deselect(), [](ZazodView *view, QAction *action) {
        view->setSelection(Penna::Range(0, 0, 0, 5));
        action->trigger();
        return !view->selection();
    });
    row("view_inc_font_sizes", QStringLiteral("Enlarge Font"), SC::zoomIn(),
        onTextArea(&ZazodViewInternal::slotIncFontSizes));
    row("view_dec_font_sizes", QStringLiteral("Shrink Font"), SC::zoomOut(),
        onTextArea(&ZazodViewInternal::slotDecFontSizes));
    row("set_verticalSelect", QStringLiteral("Bl&ock Selection Mode"), keys(Qt::CTRL + Qt::SHIFT + Qt::Key_B),
        onView(&V::toggleBlockSelection));
    row("set_insert", QStringLiteral("Overwr&ite Mode"), keys(Qt::Key_Insert), onView(&V::toggleInsert));
    row("view_dynamic_word_wrap", QStringLiteral("&Dynamic Word Wrap"), keys(Qt::Key_F10),
        onView(&V::toggleDynWordWrap));
    // Choosing an entry sends its index, so the target is checked through the int signal; set_eol
    // below is the other such row.
    row("dynamic_word_wrap_indicators", QStringLiteral("Dynamic Word Wrap Indicators"), none,
        onIndex(&V::setDynWrapIndicators));
    row("view_folding_markers", QStringLiteral("Show Folding &Markers"), keys(Qt::Key_F9),
        onView(&V::toggleFoldingMarkers));
    row("view_border", QStringLiteral("Show &Icon Border"), keys(Qt::Key_F6), onView(&V::toggleIconBorder));
    row("view_line_numbers", QStringLiteral("Show &Line Numbers"), keys(Qt::Key_F11), onView(&V::toggleLineNumbersOn));
    row("view_scrollbar_marks", QStringLiteral("Show Scroll&bar Marks"), none, onView(&V::toggleScrollBarMarks));
    row("view_scrollbar_minimap", QStringLiteral("Show Scrollbar Mini-Map"), none, onView(&V::toggleScrollBarMiniMap));
    row("view_word_wrap_marker", QStringLiteral("Show Static &Word Wrap Marker"), none, onView(&V::toggleWWMarker));
    row("switch_to_cmd_line", QStringLiteral("Switch to Command Line"), keys(Qt::Key_F7), onView(&V::switchToCmdLine));
    row("view_vi_input_mode", QStringLiteral("&VI Input Mode"), keys(Qt::CTRL + Qt::META + Qt::Key_V),
        onView(&V::toggleViInputMode));
    row("set_eol", QStringLiteral("&End of Line"), none, onIndex(&V::setEol));
    row("add_bom", QStringLiteral("Add &Byte Order Mark (BOM)"), none, onView(&V::setAddBom));
    row("set_encoding", QStringLiteral("E&ncoding"), none, isA<ZazodViewEncodingAction>());
    standard(VStandardAction::Find, SC::find(), onView(&V::find));
    row("edit_find_selected", QStringLiteral("Find Selected"), keys(Qt::CTRL + Qt::Key_H),
        onView(&V::findSelectedForwards));
    row("edit_find_selected_backwards", QStringLiteral("Find Selected Backwards"),
        keys(Qt::CTRL + Qt::SHIFT + Qt::Key_H), onView(&V::findSelectedBackwards));
    standard(VStandardAction::FindNext, SC::findNext(), onView(&V::findNext));
    // Written out because the object name and the platform's entry are set separately: the view
    // uses edit_find_prev, while text and shortcuts still come from the platform's FindPrev.
    // standardSearchActionsOnTheViewWidget relies on the same name.
    QTest::newRow("edit_find_prev") << QStringLiteral("edit_find_prev")
                                    << VStandardAction::text(VStandardAction::FindPrev) << SC::findPrev()
                                    << onView(&V::findPrevious);
    standard(VStandardAction::Replace, SC::replace(), onView(&V::replace));
    row("tools_toggle_automatic_spell_checking", QStringLiteral("Automatic Spell Checking"),
        keys(Qt::CTRL + Qt::SHIFT + Qt::Key_O), onView(&V::toggleOnTheFlySpellCheck));
    row("tools_change_dictionary", QStringLiteral("Change Dictionary..."), none, onView(&V::changeDictionary));
    row("tools_clear_dictionary_ranges", QStringLiteral("Clear Dictionary Ranges"), none,
        onDocument(&D::clearDictionaryRanges));

    // The editing keys.
    row("word_left", QStringLiteral("Move Word Left"), SC::backwardWord(), onView(&V::wordLeft));
    row("select_char_left", QStringLiteral("Select Character Left"), keys(Qt::SHIFT + Qt::Key_Left),
        onView(&V::shiftCursorLeft));
    row("select_word_left", QStringLiteral("Select Word Left"), keys(Qt::CTRL + Qt::SHIFT + Qt::Key_Left),
        onView(&V::shiftWordLeft));
    row("word_right", QStringLiteral("Move Word Right"), SC::forwardWord(), onView(&V::wordRight));
    row("select_char_right", QStringLiteral("Select Character Right"), keys(Qt::SHIFT + Qt::Key_Right),
        onView(&V::shiftCursorRight));
    row("select_word_right", QStringLiteral("Select Word Right"), keys(Qt::CTRL + Qt::SHIFT + Qt::Key_Right),
        onView(&V::shiftWordRight));
    row("beginning_of_line", QStringLiteral("Move to Beginning of Line"), SC::beginningOfLine(), onView(&V::home));
    row("beginning_of_document", QStringLiteral("Move to Beginning of Document"), SC::begin(), onView(&V::top));
    row("select_beginning_of_line", QStringLiteral("Select to Beginning of Line"), keys(Qt::SHIFT + Qt::Key_Home),
        onView(&V::shiftHome));
    row("select_beginning_of_document", QStringLiteral("Select to Beginning of Document"),
        keys(Qt::CTRL + Qt::SHIFT + Qt::Key_Home), onView(&V::shiftTop));
    row("end_of_line", QStringLiteral("Move to End of Line"), SC::endOfLine(), onView(&V::end));
    row("end_of_document", QStringLiteral("Move to End of Document"), SC::end(), onView(&V::bottom));
    row("select_end_of_line", QStringLiteral("Select to End of Line"), keys(Qt::SHIFT + Qt::Key_End),
        onView(&V::shiftEnd));
    row("select_end_of_document", QStringLiteral("Select to End of Document"), keys(Qt::CTRL + Qt::SHIFT + Qt::Key_End),
        onView(&V::shiftBottom));
    row("select_line_up", QStringLiteral("Select to Previous Line"), keys(Qt::SHIFT + Qt::Key_Up), onView(&V::shiftUp));
    row("scroll_line_up", QStringLiteral("Scroll Line Up"), keys(Qt::CTRL + Qt::Key_Up), onView(&V::scrollUp));
    row("move_line_down", QStringLiteral("Move to Next Line"), keys(Qt::Key_Down), onView(&V::down));
    row("move_line_up", QStringLiteral("Move to Previous Line"), keys(Qt::Key_Up), onView(&V::up));
    row("move_cursor_right", QStringLiteral("Move Cursor Right"), keys(Qt::Key_Right), onView(&V::cursorRight));
    row("move_cusor_left", QStringLiteral("Move Cursor Left"), keys(Qt::Key_Left), onView(&V::cursorLeft));
    row("select_line_down", QStringLiteral("Select to Next Line"), keys(Qt::SHIFT + Qt::Key_Down),
        onView(&V::shiftDown));
    row("scroll_line_down", QStringLiteral("Scroll Line Down"), keys(Qt::CTRL + Qt::Key_Down), onView(&V::scrollDown));
    row("scroll_page_up", QStringLiteral("Scroll Page Up"), SC::prior(), onView(&V::pageUp));
    row("select_page_up", QStringLiteral("Select Page Up"), keys(Qt::SHIFT + Qt::Key_PageUp), onView(&V::shiftPageUp));
    row("move_top_of_view", QStringLiteral("Move to Top of View"), keys(Qt::CTRL + Qt::Key_PageUp),
        onView(&V::topOfView));
    row("select_top_of_view", QStringLiteral("Select to Top of View"), keys(Qt::CTRL + Qt::SHIFT + Qt::Key_PageUp),
        onView(&V::shiftTopOfView));
    row("scroll_page_down", QStringLiteral("Scroll Page Down"), SC::next(), onView(&V::pageDown));
    row("select_page_down", QStringLiteral("Select Page Down"), keys(Qt::SHIFT + Qt::Key_PageDown),
        onView(&V::shiftPageDown));
    row("move_bottom_of_view", QStringLiteral("Move to Bottom of View"), keys(Qt::CTRL + Qt::Key_PageDown),
        onView(&V::bottomOfView));
    row("select_bottom_of_view", QStringLiteral("Select to Bottom of View"),
        keys(Qt::CTRL + Qt::SHIFT + Qt::Key_PageDown), onView(&V::shiftBottomOfView));
    row("to_matching_bracket", QStringLiteral("Move to Matching Bracket"), keys(Qt::CTRL + Qt::Key_6),
        onView(&V::toMatchingBracket));
    row("select_matching_bracket", QStringLiteral("Select to Matching Bracket"), keys(Qt::CTRL + Qt::SHIFT + Qt::Key_6),
        onView(&V::shiftToMatchingBracket));
    // The ten rows from here to tools_unindent change the text, so their names also stand in
    // writableRows. The first eight of them belong to the view's edit list as well, which accounts
    // for the difference between the two counts in editActionList_data.
    row("transpose_char", QStringLiteral("Transpose Characters"), keys(Qt::CTRL + Qt::Key_T), onView(&V::transpose));
    row("delete_line", QStringLiteral("Delete Line"), keys(Qt::CTRL + Qt::Key_K), onView(&V::killLine));
    row("delete_word_left", QStringLiteral("Delete Word Left"), SC::deleteWordBack(), onView(&V::deleteWordLeft));
    row("delete_word_right", QStringLiteral("Delete Word Right"), SC::deleteWordForward(), onView(&V::deleteWordRight));
    row("delete_next_character", QStringLiteral("Delete Next Character"), keys(Qt::Key_Delete), onView(&V::keyDelete));
    row("backspace", QStringLiteral("Backspace"), keys(Qt::Key_Backspace, Qt::SHIFT + Qt::Key_Backspace),
        onView(&V::backspace));
    row("insert_tabulator", QStringLiteral("Insert Tab"), none, onView(&V::insertTab));
    // Return and keypad Enter are different keys to Qt, so both are listed to make either one
    // work.
    row("smart_newline", QStringLiteral("Insert Smart Newline"),
        keys(Qt::SHIFT + Qt::Key_Return, Qt::SHIFT + Qt::Key_Enter), onView(&V::smartNewline));
    row("tools_indent", QStringLiteral("&Indent"), keys(Qt::CTRL + Qt::Key_I), onView(&V::indent));
    row("tools_unindent", QStringLiteral("&Unindent"), keys(Qt::CTRL + Qt::SHIFT + Qt::Key_I), onView(&V::unIndent));

    // Code folding.
    row("folding_toplevel", QStringLiteral("Fold Toplevel Nodes"), keys(Qt::CTRL + Qt::SHIFT + Qt::Key_Minus),
        onView(&V::slotFoldToplevelNodes));
    row("folding_collapselocal", QStringLiteral("Fold Current Node"), none, onView(&V::slotCollapseLocal));
    row("folding_expandlocal", QStringLiteral("Unfold Current Node"), none, onView(&V::slotExpandLocal));
}

// Each row gets a fresh document and view, because the target check may take a connection apart or
// change the text.
void ViewActionsTest::actionRows()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(Shortcuts, shortcuts);
    QFETCH(TargetCheck, target);

    Fixture f({QStringLiteral("first line"), QStringLiteral("second line")});
    QAction *action = f.view->actionCollection()->action(name);
    QVERIFY2(action, qPrintable(QStringLiteral("no action named %1").arg(name)));
    QCOMPARE(action->text(), text);

    // The default shortcut is a notion of VAction, not of QAction, so the comparison of both lists
    // below depends on this cast.
    auto *vaction = qobject_cast<VAction *>(action);
    QVERIFY2(vaction, "every action of the table is a platform action");
    // Active and default shortcuts must both equal the table. An action whose shortcut was set
    // without making it the default would pass one comparison and fail the other.
    QCOMPARE(vaction->shortcuts(VAction::ActiveShortcut), shortcuts);
    QCOMPARE(vaction->shortcuts(VAction::DefaultShortcut), shortcuts);

    // This check comes last because it can use the action up; text and shortcuts are compared
    // while it is still whole.
    QVERIFY2(target(f.view, action), qPrintable(QStringLiteral("%1 does not reach its target").arg(name)));
}

// A sample, not the full table: a few actions with help text, among them long ones, and two that
// have none.
void ViewActionsTest::whatsThis_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("whatsThis");
    QTest::newRow("cut") << QStringLiteral("edit_cut")
                         << QStringLiteral("Cut the selected text and move it to the clipboard");
    QTest::newRow("undo") << QStringLiteral("edit_undo") << QStringLiteral("Revert the most recent editing actions");
    QTest::newRow("comment") << QStringLiteral("tools_comment")
                             << QStringLiteral("This command comments out the current line or a selected block of "
                                               "text.<br /><br />The characters for single/multiple line comments "
                                               "are defined within the language's highlighting.");
    QTest::newRow("find previous") << QStringLiteral("edit_find_prev")
                                   << QStringLiteral("Look up the previous occurrence of the search phrase.");
    QTest::newRow("indicators") << QStringLiteral("dynamic_word_wrap_indicators")
                                << QStringLiteral("Choose when the Dynamic Word Wrap Indicators should be displayed");
    QTest::newRow("smart newline") << QStringLiteral("smart_newline")
                                   << QStringLiteral("Insert newline including leading characters of the current "
                                                     "line which are not letters or numbers.");
    QTest::newRow("unindent") << QStringLiteral("tools_unindent")
                              << QStringLiteral("Use this to unindent a selected block of text.");
    QTest::newRow("no help for toggle comment") << QStringLiteral("tools_toggle_comment") << QString();
    QTest::newRow("no help for the moves") << QStringLiteral("word_left") << QString();
}

void ViewActionsTest::whatsThis()
{
    QFETCH(QString, name);
    QFETCH(QString, whatsThis);
    ReadOnlyFixture f(false);
    QAction *action = f.view->actionCollection()->action(name);
    QVERIFY(action);
    QCOMPARE(action->whatsThis(), whatsThis);
}

void ViewActionsTest::selectItems()
{
    ReadOnlyFixture f(false);
    auto *indicators = qobject_cast<VSelectAction *>(f.view->action("dynamic_word_wrap_indicators"));
    QVERIFY(indicators);
    // Reads the texts from the entries' own actions, with the '&' accelerators they were given,
    // and in the order shown to the user.
    const auto texts = [](VSelectAction *select) {
        QStringList list;
        for (QAction *item : select->actions())
            list.append(item->text());
        return list;
    };
    QCOMPARE(texts(indicators), QStringList({QStringLiteral("&Off"), QStringLiteral("Follow &Line Numbers"),
                                             QStringLiteral("&Always On")}));
    // The order of these entries carries meaning, since the view receives the position and not the
    // text.
    auto *eol = qobject_cast<VSelectAction *>(f.view->action("set_eol"));
    QVERIFY(eol);
    QCOMPARE(texts(eol),
             QStringList({QStringLiteral("&UNIX"), QStringLiteral("&Windows/DOS"), QStringLiteral("&Macintosh")}));

    // Choosing an item reaches the view by its index.
    eol->action(1)->trigger();
    // Entry 1 is Windows/DOS, and 1 is what arrives in the document's configuration. If an entry
    // were moved, this index would select a different line end.
    QCOMPARE(f.doc->config()->eol(), 1);
}

void ViewActionsTest::standardSearchActionsOnTheViewWidget()
{
    ReadOnlyFixture f(false);
    // These are the actions added to the widget itself, not those of the collection. An action
    // that is in the collection but not here has to reach the user in another way, as edit_replace
    // does.
    const QStringList onWidget = namesOf(f.view->actions());
    for (const char *name : {"edit_find", "edit_find_next", "edit_find_prev"})
        QVERIFY2(onWidget.contains(QLatin1String(name)), name);
    QVERIFY2(!onWidget.contains(QStringLiteral("edit_replace")), qPrintable(onWidget.join(QLatin1Char('|'))));
    // action() returns null for an unknown name. Find Previous must be reachable under
    // edit_find_prev and not under this name too.
    QVERIFY(!f.view->action("edit_find_last"));
}

void ViewActionsTest::insertionsOfOtherParts_data()
{
    QTest::addColumn<bool>("simple");
    QTest::newRow("full") << false;
    QTest::newRow("simple mode") << true;
}

// Checks the order of the collection where several parts of the view contribute to it. Positions
// are found by name, so adding an action elsewhere in the table does not disturb the test.
void ViewActionsTest::insertionsOfOtherParts()
{
    QFETCH(bool, simple);
    // Set before the fixture, since the view is built according to the mode in force then. The
    // comparison after the construction confirms that the document took it over; cleanup puts the
    // global back.
    ZazodGlobal::self()->setSimpleMode(simple);
    ReadOnlyFixture f(false);
    QCOMPARE(f.doc->simpleMode(), simple);
    const QStringList names = namesOf(f.view->actionCollection()->actions());

    // The spell-check dialog's three right after Replace.
    const int replace = names.indexOf(QStringLiteral("edit_replace"));
    // Without this check a missing edit_replace would give -1, and mid(0, 4) would compare the
    // first four names of the collection, a confusing failure.
    QVERIFY2(replace >= 0, qPrintable(names.join(QLatin1Char('|'))));
    // The fourth name is the view's own action that follows. Including it shows that exactly three
    // were inserted and that they did not land elsewhere.
    QCOMPARE(names.mid(replace + 1, 4),
             QStringList({QStringLiteral("tools_spelling"), QStringLiteral("tools_spelling_from_cursor"),
                          QStringLiteral("tools_spelling_selection"),
                          QStringLiteral("tools_toggle_automatic_spell_checking")}));

    // The spelling menu after the dictionary ranges, then the bookmark
    // actions up to the editing keys (none in simple mode).
    const int ranges = names.indexOf(QStringLiteral("tools_clear_dictionary_ranges"));
    // value() gives an empty string past the end of the list, where at() would stop the program.
    QCOMPARE(names.value(ranges + 1), QStringLiteral("spelling_suggestions"));
    const int firstMove = names.indexOf(QStringLiteral("word_left"));
    // Takes the names strictly between the spelling menu and the first move. With ranges at 60 the
    // spelling menu is at 61; five bookmark actions put word_left at 67, and mid(62, 5) returns
    // those five. In simple mode word_left follows at 62, the length is 0 and the list is empty.
    const QStringList between = names.mid(ranges + 2, firstMove - ranges - 2);
    const QStringList bookmarks = {QStringLiteral("bookmarks_toggle"), QStringLiteral("bookmarks_clear"),
                                   QStringLiteral("bookmarks_next"), QStringLiteral("bookmarks_previous"),
                                   QStringLiteral("bookmarks")};
    QCOMPARE(between, simple ? QStringList() : bookmarks);
}

// Compares a view on a writable document with one on a document created read-only. The expected
// difference is the list writableRows plus the entries of the script menu, nothing else.
void ViewActionsTest::createdReadOnlyLacksTheWritingRows()
{
    ReadOnlyFixture writable(false);
    ReadOnlyFixture readOnly(true);
    VActionCollection *full = writable.view->actionCollection();
    VActionCollection *reduced = readOnly.view->actionCollection();

    // Both directions are needed: a misspelt name in writableRows would be absent from the reduced
    // collection too and would go unnoticed without the first check.
    for (const QString &name : writableRows) {
        QVERIFY2(full->action(name), qPrintable(name));
        QVERIFY2(!reduced->action(name), qPrintable(name));
    }

    // Everything else is the same; the script menu's entries come with it.
    int scriptEntries = 0;
    // The trailing underscore matters: it selects the entries of the menu but not tools_scripts
    // itself, which is already counted in writableRows.
    for (QAction *action : full->actions())
        scriptEntries += action->objectName().startsWith(QLatin1String("tools_scripts_")) ? 1 : 0;
    // writableRows has 28 names. If the full collection held 150 actions, three of them script
    // entries, the reduced one would have to hold 150 - 28 - 3 = 119.
    QCOMPARE(full->count() - writableRows.size() - scriptEntries, reduced->count());

    // These three do exist without write access, but switched off. They are therefore missing from
    // writableRows, and code that looks them up need not expect null.
    for (const char *name : {"edit_cut", "edit_paste", "edit_paste_menu"}) {
        QAction *action = reduced->action(QLatin1String(name));
        QVERIFY2(action, name);
        QVERIFY2(!action->isEnabled(), name);
    }
    // Selecting does not bring Cut back.
    readOnly.view->setSelection(Penna::Range(0, 0, 0, 5));
    QVERIFY(!reduced->action(QStringLiteral("edit_cut"))->isEnabled());
    // Copy being enabled shows that the selection did reach the rules, so Cut is off because of
    // the document and not because nothing was selected.
    QVERIFY(reduced->action(QStringLiteral("edit_copy"))->isEnabled());

    // The state rules skip what is missing.
    readOnly.view->slotReadWriteChanged();
    // The slots are called directly on a view that has no undo, redo or comment actions. They have
    // to test each action before touching it; reaching the end of the function is the actual
    // result here.
    readOnly.view->slotUpdateUndo();
    readOnly.view->slotHlChanged();
    QVERIFY(readOnly.view->defaultContextMenu(nullptr));
}

// The 32 are the moves, scrolls and selections from word_left to select_matching_bracket. A
// writable document adds the eight from transpose_char to smart_newline, which makes 40.
void ViewActionsTest::editActionList_data()
{
    QTest::addColumn<bool>("createdReadOnly");
    QTest::addColumn<int>("count");
    QTest::newRow("read-write") << false << 40;
    QTest::newRow("created read-only") << true << 32;
}

void ViewActionsTest::editActionList()
{
    QFETCH(bool, createdReadOnly);
    QFETCH(int, count);
    ReadOnlyFixture f(createdReadOnly);
    const QStringList names = namesOf(f.view->editActions());
    QCOMPARE(names.size(), count);
    QCOMPARE(names.first(), QStringLiteral("word_left"));
    // The first and last names pin down where the list starts and stops, which the count alone
    // does not.
    QCOMPARE(names.last(),
             createdReadOnly ? QStringLiteral("select_matching_bracket") : QStringLiteral("smart_newline"));
    // Indent and unindent come right after smart_newline in the table but stay outside this list.
    // The list is switched as a whole with focus and vi input mode, and these two follow the write
    // lock instead.
    QVERIFY2(!names.contains(QStringLiteral("tools_indent")), qPrintable(names.join(QLatin1Char('|'))));
    QVERIFY2(!names.contains(QStringLiteral("tools_unindent")), qPrintable(names.join(QLatin1Char('|'))));
}

// Two widgets share one window, so that the focus can be inside the view or beside it. The same
// key is sent to each in turn and must change the document only in the first case.
void ViewActionsTest::shortcutsOnlyInsideTheTextArea()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *doc = new ZazodDocument;
    doc->setText(QStringLiteral("abc"));
    auto *view = new ZazodView(doc, &window);
    auto *other = new QLineEdit(&window);
    layout->addWidget(view);
    layout->addWidget(other);
    window.resize(400, 300);
    window.show();
    // Keyboard focus needs a window that is really on screen, so the test waits before it moves
    // the focus.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QList<QAction *> actions = view->actionCollection()->actions();
    // With this scope Qt offers the shortcut only while the view or one of its children has the
    // focus. A window-wide scope would make two views in one window compete for the same keys.
    for (QAction *action : actions)
        QVERIFY2(action->shortcutContext() == Qt::WidgetWithChildrenShortcut, qPrintable(action->objectName()));

    // Ctrl+U upper-cases only while the focus is in the text area.
    view->setCursorPosition(Penna::Cursor(0, 0));
    other->setFocus();
    // A focus change may arrive with a later event, hence the waiting form of the check.
    QTRY_VERIFY(other->hasFocus());
    QTest::keyClick(other, Qt::Key_U, Qt::ControlModifier);
    // The key went to the line edit, so the document must be as before.
    QCOMPARE(doc->line(0), QStringLiteral("abc"));
    view->viewInternal()->setFocus();
    QTRY_VERIFY(view->viewInternal()->hasFocus());
    QTest::keyClick(view->viewInternal(), Qt::Key_U, Qt::ControlModifier);
    // Without a selection the action works on the character at the cursor, which stands at the
    // start: "abc" becomes "Abc" and not "ABC".
    QCOMPARE(doc->line(0), QStringLiteral("Abc"));

    // The view goes before the document it shows. Both are deleted here, ahead of the window: the
    // view is the window's child and would otherwise outlive the document.
    delete view;
    delete doc;
}

// The tags name the file each mode should load, for the reader of a test log; the test itself
// receives only the mode.
void ViewActionsTest::guiDescriptionFiles_data()
{
    QTest::addColumn<bool>("simple");
    QTest::newRow("orvikpartui.rc") << false;
    QTest::newRow("orvikpartsimpleui.rc") << true;
}

// Checks the GUI description against the collection: each action the file mentions must exist, or
// a host would build a menu with gaps in it.
void ViewActionsTest::guiDescriptionFiles()
{
    QFETCH(bool, simple);
    ZazodGlobal::self()->setSimpleMode(simple);
    ReadOnlyFixture f(false);

    const QDomDocument gui = f.view->domDocument();
    // A file that was not found gives an empty document, in which the loops below would find
    // nothing to object to. The message names the file the view asked for.
    QVERIFY2(!gui.isNull() && !gui.documentElement().isNull(),
             qPrintable(QStringLiteral("%1 was not found or not read").arg(f.view->xmlFile())));

    // The search covers menus at any depth, because elementsByTagName visits the whole tree. The
    // tag and the name are both case-sensitive.
    bool popup = false;
    const QDomNodeList menus = gui.elementsByTagName(QStringLiteral("Menu"));
    for (int i = 0; i < menus.count(); ++i)
        popup = popup || menus.at(i).toElement().attribute(QStringLiteral("name")) == QLatin1String("penna_popup");
    QVERIFY2(popup, "the file declares the menu penna_popup");

    const QDomNodeList actions = gui.elementsByTagName(QStringLiteral("Action"));
    // Makes sure that the loop has something to check. A file read without its actions would pass
    // otherwise.
    QVERIFY2(actions.count() > 10, qPrintable(QStringLiteral("%1 actions").arg(actions.count())));
    for (int i = 0; i < actions.count(); ++i) {
        const QString name = actions.at(i).toElement().attribute(QStringLiteral("name"));
        QVERIFY2(f.view->actionCollection()->action(name),
                 qPrintable(QStringLiteral("the view has no action %1").arg(name)));
    }
}

// Locks and unlocks a document through the view's own action and checks three groups: actions that
// follow the lock, actions that keep their state, and Cut, which depends on the selection as well.
void ViewActionsTest::writeLockSwitch()
{
    Fixture f({QStringLiteral("first line")});
    VActionCollection *ac = f.view->actionCollection();
    // The actions that must go off with the lock and come back with its removal. An action that
    // follows other conditions too needs separate treatment in the last loop, as the comment
    // actions get.
    const QStringList followers = {
        QStringLiteral("edit_cut"),
        QStringLiteral("edit_paste"),
        QStringLiteral("set_eol"),
        QStringLiteral("edit_replace"),
        QStringLiteral("tools_spelling"),
        QStringLiteral("tools_indent"),
        QStringLiteral("tools_unindent"),
        QStringLiteral("tools_cleanIndent"),
        QStringLiteral("tools_align"),
        QStringLiteral("tools_comment"),
        QStringLiteral("tools_uncomment"),
        QStringLiteral("tools_toggle_comment"),
        QStringLiteral("tools_uppercase"),
        QStringLiteral("tools_lowercase"),
        QStringLiteral("tools_capitalize"),
        QStringLiteral("tools_join_lines"),
        QStringLiteral("tools_apply_wordwrap"),
        QStringLiteral("tools_spelling_from_cursor"),
        QStringLiteral("tools_spelling_selection"),
        QStringLiteral("tools_create_snippet"),
    };
    // The selection and the focus set the starting point: Cut has something to cut, and the edit
    // list is on, so that later checks can tell "unchanged" from "off all along".
    f.view->setSelection(Penna::Range(0, 0, 0, 5));
    f.area()->setFocus();
    QTRY_VERIFY(f.area()->hasFocus());
    QVERIFY(f.view->editActions().first()->isEnabled());

    // The spy has to exist before the trigger, since it records only signals sent after its
    // creation.
    QSignalSpy modeChanged(f.view, &Penna::View::viewModeChanged);
    ac->action(QStringLiteral("tools_toggle_write_lock"))->trigger();
    QVERIFY(!f.doc->isReadWrite());
    QVERIFY(ac->action(QStringLiteral("tools_toggle_write_lock"))->isChecked());
    QVERIFY2(!modeChanged.isEmpty(), "the view mode did not change");
    for (const QString &name : followers)
        QVERIFY2(!ac->action(name)->isEnabled(), qPrintable(name));
    // Checked apart from the others because unlocking does not have to bring it back: with an
    // empty clipboard history it stays off for a writable document too.
    QVERIFY(!ac->action(QStringLiteral("edit_paste_menu"))->isEnabled());
    // The edit list and the byte-order mark keep their state.
    for (QAction *action : f.view->editActions())
        QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
    QVERIFY(ac->action(QStringLiteral("add_bom"))->isEnabled());

    // A later selection change leaves Cut off: cutting would only copy.
    f.view->setSelection(Penna::Range(0, 1, 0, 4));
    QVERIFY(!ac->action(QStringLiteral("edit_cut"))->isEnabled());

    // Triggering the same action again takes the lock off. The selection made just before is still
    // there, so Cut is expected back with the rest.
    ac->action(QStringLiteral("tools_toggle_write_lock"))->trigger();
    QVERIFY(f.doc->isReadWrite());
    for (const QString &name : followers) {
        if (name == QLatin1String("tools_comment") || name == QLatin1String("tools_uncomment")
            || name == QLatin1String("tools_toggle_comment"))
            continue; // their state follows the highlighting as well
        QVERIFY2(ac->action(name)->isEnabled(), qPrintable(name));
    }
}

// Uses the two languages written by initTestCase. They differ only in their comment marker, so a
// change of the three actions can come from nothing else.
void ViewActionsTest::commentActionsFollowTheHighlighting()
{
    ReadOnlyFixture f(false);
    VActionCollection *ac = f.view->actionCollection();
    const QStringList comments = {QStringLiteral("tools_comment"), QStringLiteral("tools_uncomment"),
                                  QStringLiteral("tools_toggle_comment")};

    // The result is verified because an unknown mode name would leave the old highlighting, and
    // the checks below would then judge the wrong language.
    QVERIFY(f.doc->setHighlightingMode(QStringLiteral("NoComments")));
    for (const QString &name : comments)
        QVERIFY2(!ac->action(name)->isEnabled(), qPrintable(name));

    QVERIFY(f.doc->setHighlightingMode(QStringLiteral("HashComments")));
    for (const QString &name : comments)
        QVERIFY2(ac->action(name)->isEnabled(), qPrintable(name));

    // Not even a read-only document is consulted.
    f.doc->setReadWrite(false);
    // The detour through NoComments makes the next call a real change of highlighting; setting
    // HashComments while it is already active might not run the rule again.
    QVERIFY(f.doc->setHighlightingMode(QStringLiteral("NoComments")));
    QVERIFY(f.doc->setHighlightingMode(QStringLiteral("HashComments")));
    QVERIFY(ac->action(QStringLiteral("tools_comment"))->isEnabled());
}

// Follows one edit through its life: typed, undone, locked and unlocked. Undo and Redo must match
// the document's counts after each step without the view being asked to update.
void ViewActionsTest::undoAndRedoFollowTheCounts()
{
    ZazodDocument doc;
    auto *view = new ZazodView(&doc, nullptr);
    QAction *undo = view->action("edit_undo");
    QAction *redo = view->action("edit_redo");
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());

    // One insertion gives one undo step and no redo step.
    doc.insertText(Penna::Cursor(0, 0), QStringLiteral("x"));
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());

    // Triggering Undo moves that step to the other side: the line is empty again, the undo count
    // is 0 and the redo count 1.
    undo->trigger();
    QCOMPARE(doc.line(0), QString());
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());

    // The lock switches Redo off although a step is waiting. Unlocking must work out the state
    // from the counts again, not simply leave it off.
    doc.setReadWrite(false);
    QVERIFY(!redo->isEnabled());
    doc.setReadWrite(true);
    QVERIFY(redo->isEnabled());
}

void ViewActionsTest::pasteMenuFollowsTheClipboardHistory()
{
    ReadOnlyFixture f(false);
    QAction *menu = f.view->action("edit_paste_menu");
    // The history belongs to ZazodGlobal and not to this view, so it has to be empty before the
    // test can show the first state. The message lists the entries to help find the test that put
    // them there.
    QVERIFY2(ZazodGlobal::self()->clipboardHistory().isEmpty(),
             qPrintable(ZazodGlobal::self()->clipboardHistory().join(QLatin1Char('|'))));
    QVERIFY2(!menu->isEnabled(), "an empty history leaves the menu off, even read-write");

    // copy() is called on the view directly, so the test covers the way from the history to the
    // menu and not the Copy action.
    f.view->setSelection(Penna::Range(0, 0, 0, 5));
    f.view->copy();
    QVERIFY2(!ZazodGlobal::self()->clipboardHistory().isEmpty(), "the copy is not in the clipboard history");
    QVERIFY(menu->isEnabled());

    // A second view created now starts with the menu on.
    auto *second = new ZazodView(f.doc.get(), nullptr);
    // No change of the history happens while this view exists. It must therefore read the current
    // history when its actions are made and not wait for a signal.
    QVERIFY(second->action("edit_paste_menu")->isEnabled());
    delete second;
}

// The indicator choice is useful only while dynamic wrapping is on, so its action is enabled and
// disabled with the wrap action.
void ViewActionsTest::wrapIndicatorsFollowDynamicWrap()
{
    ReadOnlyFixture f(false);
    QAction *wrap = f.view->action("view_dynamic_word_wrap");
    QAction *indicators = f.view->action("dynamic_word_wrap_indicators");
    // Sets a known start, whatever the default is; the first trigger then means on and the second
    // off.
    f.view->config()->setDynWordWrap(false);
    QVERIFY(!wrap->isChecked());
    QVERIFY(!indicators->isEnabled());
    // The trigger goes through the view's slot, so setting, check mark and the dependent action
    // are all checked for one user step.
    wrap->trigger();
    QVERIFY(f.view->config()->dynWordWrap());
    QVERIFY(wrap->isChecked());
    QVERIFY(indicators->isEnabled());
    wrap->trigger();
    QVERIFY(!indicators->isEnabled());
}

void ViewActionsTest::dictionaryRangesActionFollowsTheDocument()
{
    ReadOnlyFixture f(false);
    QAction *clear = f.view->action("tools_clear_dictionary_ranges");
    QVERIFY(!clear->isVisible());
    // The document's signal is sent by hand, which saves creating real dictionary ranges. The
    // action is hidden rather than disabled when there are none, hence isVisible().
    emit f.doc->dictionaryRangesPresent(true);
    QVERIFY(clear->isVisible());
    emit f.doc->dictionaryRangesPresent(false);
    QVERIFY(!clear->isVisible());
}

// Outside vi input mode the edit list follows the focus; inside it the list stays off, because the
// mode handles those keys itself. The test enters and leaves the mode by the action and by the
// configuration, and then checks that the focus is in charge again.
void ViewActionsTest::viInputModeOwnsTheEditList()
{
    Fixture f({QStringLiteral("first line")});
    const QList<QAction *> &edits = f.view->editActions();
    f.area()->setFocus();
    QTRY_VERIFY(f.area()->hasFocus());
    QVERIFY(edits.first()->isEnabled());

    f.view->action("view_vi_input_mode")->trigger();
    QVERIFY(f.view->viInputMode());
    for (QAction *action : edits)
        QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));

    // Focus changes leave the list alone now.
    f.view->slotLostFocus();
    // Gaining the focus is what would switch the list on in normal mode, so this call is the one
    // that could break the rule. First and last stand for the whole list.
    f.view->slotGotFocus();
    QVERIFY(!edits.first()->isEnabled());
    QVERIFY(!edits.last()->isEnabled());

    f.view->action("view_vi_input_mode")->trigger();
    QVERIFY(!f.view->viInputMode());
    // Leaving the mode has to restore the state that fits the focus. The last focus event was a
    // gain, so the list comes back on.
    QVERIFY(edits.first()->isEnabled());

    // Switched through the settings, as the configuration dialog does.
    f.view->config()->setViInputMode(true);
    // The check mark shows that the action follows the setting as well as setting it.
    QVERIFY(f.view->action("view_vi_input_mode")->isChecked());
    QVERIFY(!edits.first()->isEnabled());
    f.view->config()->setViInputMode(false);
    QVERIFY(edits.first()->isEnabled());

    f.view->slotLostFocus();
    QVERIFY(!edits.first()->isEnabled());
}

// The two ways a document can be read-only: locked after creation, when the view has all its rows,
// or created so, when the writing rows are missing. Cut exists in both cases.
void ViewActionsTest::cutStaysOffForReadOnlyDocuments_data()
{
    QTest::addColumn<bool>("createdReadOnly");
    QTest::newRow("switched read-only") << false;
    QTest::newRow("created read-only") << true;
}

void ViewActionsTest::cutStaysOffForReadOnlyDocuments()
{
    QFETCH(bool, createdReadOnly);
    ReadOnlyFixture f(createdReadOnly);
    f.doc->setReadWrite(false);
    // With smart copy and cut, an empty selection means the current line. This would make Cut
    // available without a selection, so it is the setting under which the read-only rule is really
    // tested.
    f.view->config()->setSmartCopyCut(true);
    f.view->slotSelectionChanged();
    QVERIFY(!f.view->action("edit_cut")->isEnabled());
    QVERIFY2(f.view->action("edit_copy")->isEnabled(), "smart copy copies the line without a selection");
    f.view->config()->setSmartCopyCut(false);
    // No slot is called by hand this time: changing the setting must itself update Copy, which has
    // no selection to work on now.
    QVERIFY(!f.view->action("edit_copy")->isEnabled());
}

// The settings are changed before the second view exists, so no change signal can help it. It has
// to read its starting states from the document.
void ViewActionsTest::creationStates()
{
    ReadOnlyFixture f(false);
    f.doc->config()->setEol(2);
    f.doc->config()->setBom(true);
    f.doc->setReadWrite(false);
    auto *second = new ZazodView(f.doc.get(), nullptr);
    QVERIFY(second->action("tools_toggle_write_lock")->isChecked());
    // Index 2 is the third entry, Macintosh, the value given to setEol above.
    QCOMPARE(qobject_cast<VSelectAction *>(second->action("set_eol"))->currentItem(), 2);
    QVERIFY(second->action("add_bom")->isChecked());
    QVERIFY(!second->action("edit_deselect")->isEnabled());
    delete second;
}

void ViewActionsTest::onTheFlySpellCheckStatus()
{
    ReadOnlyFixture f(false);
    QAction *toggle = f.view->action("tools_toggle_automatic_spell_checking");
    // The view is told the status directly; no spell checker runs. The check mark and the
    // visibility of the spelling menu must change together in both directions.
    f.view->reflectOnTheFlySpellCheckStatus(true);
    QVERIFY(toggle->isChecked());
    QVERIFY(f.view->spellingMenu()->isVisible());
    f.view->reflectOnTheFlySpellCheckStatus(false);
    QVERIFY(!toggle->isChecked());
    QVERIFY(!f.view->spellingMenu()->isVisible());
}

// Each row names a recorded file and the conditions to recreate for it: "writable" stands for
// data/viewactions-writable.txt. The row "write-locked" differs from "created read-only" in that
// all rows exist and are merely switched off.
void ViewActionsTest::constructionState_data()
{
    QTest::addColumn<QString>("recorded");
    QTest::addColumn<bool>("createdReadOnly");
    QTest::addColumn<bool>("simple");
    QTest::addColumn<bool>("viInputMode");
    QTest::addColumn<bool>("readWrite");

    QTest::newRow("writable") << QStringLiteral("writable") << false << false << false << true;
    QTest::newRow("created read-only") << QStringLiteral("createdreadonly") << true << false << false << true;
    QTest::newRow("simple mode") << QStringLiteral("simple") << false << true << false << true;
    QTest::newRow("vi input mode") << QStringLiteral("viinputmode") << false << false << true << true;
    QTest::newRow("write-locked") << QStringLiteral("writelocked") << false << false << false << false;
}

// What a new view offers is recorded in data/: a change that only makes the
// construction cheaper must leave every line as it is. On a difference the
// lines made now are written beside the test program.
void ViewActionsTest::constructionState()
{
    QFETCH(QString, recorded);
    QFETCH(bool, createdReadOnly);
    QFETCH(bool, simple);
    QFETCH(bool, viInputMode);
    QFETCH(bool, readWrite);

    // All conditions are in place before the view is constructed, because the recording is about
    // what a view starts with and not about how it reacts to later changes.
    ZazodGlobal::self()->setSimpleMode(simple);
    ZazodViewConfig::global()->setViInputMode(viInputMode);
    auto doc = std::make_unique<ZazodDocument>(false, false, createdReadOnly);
    doc->setText(QStringLiteral("first line\nsecond line"));
    doc->setReadWrite(readWrite);
    auto *view = new ZazodView(doc.get(), nullptr);
    const QStringList lines = stateAfterConstruction(view);
    // Reset at once, before the first check. A failing check leaves the function, and cleanup does
    // not restore this setting, so later tests would start in vi input mode.
    ZazodViewConfig::global()->setViInputMode(false);

    QFile file(QStringLiteral(VEXA_TEST_SOURCE_DIR "/data/viewactions-%1.txt").arg(recorded));
    // Failure to open is remembered and reported further down. This way the current lines are
    // written out even when no recording exists yet, and can serve as the first one.
    const bool opened = file.open(QIODevice::ReadOnly);
    // The file ends with a newline, which would give an extra empty entry; SkipEmptyParts drops
    // it. No real line is empty, since the fields of an action are joined by separators.
    const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines != expected) {
        // Written in the same format as the recording, a newline after each line, so the two files
        // can be compared directly.
        QFile actual(QStringLiteral(VEXA_TEST_BUILD_DIR "/viewactions-%1.txt").arg(recorded));
        if (actual.open(QIODevice::WriteOnly))
            actual.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    QVERIFY2(opened, qPrintable(file.fileName()));
    // Comparing line by line makes the report show the first action that differs. Only the common
    // length is walked; the size check afterwards catches lines missing or added at the end.
    for (int i = 0; i < qMin(lines.size(), expected.size()); ++i)
        QCOMPARE(lines.at(i), expected.at(i));
    QCOMPARE(lines.size(), expected.size());
}

// Each row is one way in which a host or a user can first need the actions. A new public way to
// reach them belongs here as well, or a caller could find an empty collection.
void ViewActionsTest::actionsAreMadeOnFirstUse_data()
{
    QTest::addColumn<ViewChange>("use");
    QTest::newRow("action by name") << ViewChange([](ZazodView *view) { view->action("edit_undo"); });
    QTest::newRow("collection") << ViewChange([](ZazodView *view) { view->actionCollection(); });
    QTest::newRow("GUI file name") << ViewChange([](ZazodView *view) { view->xmlFile(); });
    QTest::newRow("GUI document") << ViewChange([](ZazodView *view) { view->domDocument(); });
    QTest::newRow("GUI document to read") << ViewChange([](ZazodView *view) { view->domDocumentToRead(); });
    QTest::newRow("edit actions") << ViewChange([](ZazodView *view) { view->editActions(); });
    // The menu is deleted because the caller has to dispose of it here; the row is interested only
    // in the actions made on the way.
    QTest::newRow("default context menu") << ViewChange([](ZazodView *view) { delete view->defaultContextMenu(); });
    QTest::newRow("key press") << ViewChange(
        [](ZazodView *view) { QTest::keyClick(view->viewInternal(), Qt::Key_Right); });
    QTest::newRow("mouse press on the border") << ViewChange([](ZazodView *view) {
        QTest::mouseClick(view->viewInternal()->leftBorder(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    });
    QTest::newRow("wheel on the scroll bar") << ViewChange([](ZazodView *view) {
        // A wheel event on the scroll bar does not pass through the text area first, so it is a
        // case of its own. The angle of -120 is one usual wheel step downwards; sendEvent delivers
        // it before returning.
        QWidget *bar = view->viewInternal()->verticalScrollBar();
        QWheelEvent wheel(QPointF(2, 2), bar->mapToGlobal(QPoint(2, 2)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &wheel);
    });
    // The first paint does not make the actions itself but asks for it to be done in the event
    // loop. The row therefore waits twice, for the paint and then for the actions. On a timeout
    // the macro returns from the lambda only, and the test's own checks follow.
    QTest::newRow("event loop after the first paint") << ViewChange([](ZazodView *view) {
        PaintCounter counter;
        view->viewInternal()->installEventFilter(&counter);
        view->show();
        QTRY_VERIFY(counter.paints > 0);
        // The counter is a local object; the filter is taken off as soon as the paint was seen, so
        // the second wait runs without it.
        view->viewInternal()->removeEventFilter(&counter);
        QTRY_VERIFY(actionsMadeSoFar(view) > 0);
    });
}

// A new view makes its action table when something first needs it, not
// before; its GUI file is named with it.
void ViewActionsTest::actionsAreMadeOnFirstUse()
{
    QFETCH(ViewChange, use);
    ReadOnlyFixture f(false);
    f.view->resize(400, 300);
    // Neither the construction nor the resize may have made anything, or the use below would prove
    // nothing.
    QCOMPARE(actionsMadeSoFar(f.view), 0);
    use(f.view);
    // The limit of 100 shows that the whole table was made and not just the action asked for.
    QVERIFY2(actionsMadeSoFar(f.view) > 100, qPrintable(QString::number(actionsMadeSoFar(f.view))));
    // Read from the base class for the same reason as in actionsMadeSoFar: the view's own
    // xmlFile() would make the actions and set the name by being asked.
    QCOMPARE(static_cast<VXMLGUIClient *>(f.view)->VXMLGUIClient::xmlFile(), QStringLiteral("orvikpartui.rc"));
    // An action that is not among the rows of actionRows_data. It has to be there too, whichever
    // way the making was started.
    QVERIFY(f.view->action("doccomplete_fw"));
}

// A view deleted while the making that its first paint asked for is still
// waiting in the event loop, or before anything asked: nothing is made for
// it and nothing it held is touched.
void ViewActionsTest::viewGoneBeforeItsActions()
{
    // The document outlives both views on purpose, so that its list of views can be examined at
    // the end.
    ZazodDocument doc;
    doc.setText(QStringLiteral("first line"));
    auto *painted = new ZazodView(&doc, nullptr);
    painted->resize(300, 200);
    QImage image(painted->viewInternal()->size(), QImage::Format_RGB32);
    // render() paints at once into the image, without a shown window and without running the event
    // loop. The request made by the paint is then still waiting when the view is deleted.
    painted->viewInternal()->render(&image);
    QCOMPARE(actionsMadeSoFar(painted), 0);
    delete painted;
    // The second case: this view is neither painted nor asked for anything.
    delete new ZazodView(&doc, nullptr);
    // Now whatever was left in the queue is delivered. A request that still pointed to the deleted
    // view would be carried out here.
    QCoreApplication::processEvents();
    QVERIFY(doc.views().isEmpty());
}

// Each row is a change applied before the late view has any action. Several rows use the same
// steps in a different order, because the state of an action can depend on which change came last,
// and making the actions late must not lose that.
void ViewActionsTest::actionsMadeLateShowTheViewsState_data()
{
    QTest::addColumn<bool>("createdReadOnly");
    QTest::addColumn<ViewChange>("change");

    // The parameter type turns the lambdas into the ViewChange the column expects. All rows made
    // with this helper use a writable document.
    const auto row = [](const char *name, const ViewChange &change) { QTest::newRow(name) << false << change; };
    const auto select = [](ZazodView *view) { view->setSelection(Penna::Range(0, 0, 0, 5)); };
    const auto lock = [](ZazodView *view) { view->doc()->setReadWrite(false); };
    const auto unlock = [](ZazodView *view) { view->doc()->setReadWrite(true); };
    // On a failure QVERIFY returns from this lambda only; the failure is still recorded for the
    // row.
    const auto noComments = [](ZazodView *view) {
        QVERIFY(view->doc()->setHighlightingMode(QStringLiteral("NoComments")));
    };

    // The base case: without any change, making the actions late must already give the same
    // result.
    row("unchanged", [](ZazodView *) { });
    row("selection", select);
    row("undo step", [](ZazodView *view) { view->doc()->insertText(Penna::Cursor(0, 0), QStringLiteral("x")); });
    row("undone step", [](ZazodView *view) {
        view->doc()->insertText(Penna::Cursor(0, 0), QStringLiteral("x"));
        view->doc()->undo();
    });
    row("vi input mode on", [](ZazodView *view) { view->toggleViInputMode(); });
    row("vi input mode on, focus out and in", [](ZazodView *view) {
        view->toggleViInputMode();
        view->slotLostFocus();
        view->slotGotFocus();
    });
    row("vi input mode on and off", [](ZazodView *view) {
        view->toggleViInputMode();
        view->toggleViInputMode();
    });
    row("focus in", [](ZazodView *view) { view->slotGotFocus(); });
    row("wrap toggled", [](ZazodView *view) { view->toggleDynWordWrap(); });
    // Wrapping is switched on first so that the indicator action is enabled. Index 2 is the entry
    // "Always On".
    row("wrap indicators", [](ZazodView *view) {
        view->config()->setDynWordWrap(true);
        view->setDynWrapIndicators(2);
    });
    row("read-only", lock);
    // The small lambdas are captured by value. They are locals of this data function, and
    // references to them would dangle when the test runs the row.
    row("read-only and back", [=](ZazodView *view) {
        lock(view);
        unlock(view);
    });
    row("selection after the write lock", [=](ZazodView *view) {
        lock(view);
        select(view);
    });
    row("write lock after a selection", [=](ZazodView *view) {
        select(view);
        lock(view);
    });
    row("highlighting without comments", noComments);
    // Together with the next row this covers both orders of the two conditions on the comment
    // actions: the write lock and the highlighting each set their state.
    row("write lock switched after a highlighting without comments", [=](ZazodView *view) {
        noComments(view);
        lock(view);
        unlock(view);
    });
    row("highlighting without comments after the write lock", [=](ZazodView *view) {
        lock(view);
        noComments(view);
    });
    row("border and scroll bar toggles", [](ZazodView *view) {
        view->toggleLineNumbersOn();
        view->toggleIconBorder();
        view->toggleFoldingMarkers();
        view->toggleScrollBarMarks();
        view->toggleScrollBarMiniMap();
    });
    row("word wrap marker", [](ZazodView *view) { view->toggleWWMarker(); });
    row("block selection", [](ZazodView *view) { view->setBlockSelection(true); });
    row("overwrite mode", [](ZazodView *view) { view->toggleInsert(); });
    row("end of line and byte order mark", [](ZazodView *view) {
        view->doc()->config()->setEol(2);
        view->doc()->config()->setBom(true);
    });
    row("smart copy and cut", [](ZazodView *view) { view->config()->setSmartCopyCut(true); });
    row("bookmark", [](ZazodView *view) { view->doc()->addMark(0, 1); });
    row("on-the-fly spell checking shown", [](ZazodView *view) { view->reflectOnTheFlySpellCheckStatus(true); });
    row("dictionary ranges", [](ZazodView *view) { emit view->doc()->dictionaryRangesPresent(true); });
    // Written out because the helper above fixes the first column to false. The explicit
    // ViewChange does the conversion that the helper's parameter does elsewhere.
    QTest::newRow("created read-only, with a selection") << true << ViewChange(select);
}

// Two views on equal documents see the same changes: one had its actions
// made at once, the other only after the changes. A host, the user and the
// menus must find both alike: every action with its text, shortcuts,
// scope, checked, enabled and visible state and current item.
void ViewActionsTest::actionsMadeLateShowTheViewsState()
{
    QFETCH(bool, createdReadOnly);
    QFETCH(ViewChange, change);

    ReadOnlyFixture atOnce(createdReadOnly);
    // The result is not used; asking for the collection makes this view's actions before the
    // change, so that they follow it step by step.
    atOnce.view->actionCollection();
    ReadOnlyFixture late(createdReadOnly);
    // Remembered before the change. If views had their actions from the start, the check below
    // would not apply and the comparison of the two views would still hold.
    const bool madeLate = actionsMadeSoFar(late.view) == 0;

    change(atOnce.view);
    change(late.view);
    // A change that makes the actions on its way would turn the late view into one that follows
    // the change as well, and the row would compare two equal cases.
    if (madeLate)
        QVERIFY2(actionsMadeSoFar(late.view) == 0, "the change made the actions");

    const QStringList expected = stateAfterConstruction(atOnce.view);
    // Here the late view makes its actions, since stateAfterConstruction asks for the collection.
    // They must work out their state from the view and the document as they are now.
    const QStringList lines = stateAfterConstruction(late.view);
    for (int i = 0; i < qMin(lines.size(), expected.size()); ++i)
        QCOMPARE(lines.at(i), expected.at(i));
    QCOMPARE(lines.size(), expected.size());
}

// Each row gives the text, the cursor, a key with modifiers and a check of the outcome. The test
// inserts an "x" in front of the text first, so "abc" is "xabc" when the key arrives.
void ViewActionsTest::shortcutTypedBeforeTheFirstPaint_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Penna::Cursor>("cursor");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<ViewChange>("check");

    // One redo step shows that Ctrl+Z was carried out by the document.
    QTest::newRow("undo") << QStringLiteral("abc") << Penna::Cursor(0, 0) << int(Qt::Key_Z) << int(Qt::ControlModifier)
                          << ViewChange([](ZazodView *view) {
                                 QCOMPARE(view->doc()->redoCount(), 1);
                                 QVERIFY(view->doc()->line(0) != QLatin1String("xabc"));
                             });
    // Column 1 lies between the inserted x and the a, so only the a is changed: "xabc" becomes
    // "xAbc".
    QTest::newRow("uppercase") << QStringLiteral("abc") << Penna::Cursor(0, 1) << int(Qt::Key_U)
                               << int(Qt::ControlModifier) << ViewChange([](ZazodView *view) {
                                      QCOMPARE(view->doc()->line(0), QStringLiteral("xAbc"));
                                  });
    QTest::newRow("vi input mode") << QStringLiteral("abc") << Penna::Cursor(0, 0) << int(Qt::Key_V)
                                   << int(Qt::ControlModifier | Qt::MetaModifier)
                                   << ViewChange([](ZazodView *view) { QVERIFY(view->viInputMode()); });
    // The first line is "x ab" and the cursor at column 4 stands behind "ab". The only longer word
    // beginning with it is "abcdef" on the second line, so completion gives "x abcdef".
    QTest::newRow("word completion") << QStringLiteral(" ab\nabcdef") << Penna::Cursor(0, 4) << int(Qt::Key_9)
                                     << int(Qt::ControlModifier) << ViewChange([](ZazodView *view) {
                                            QCOMPARE(view->doc()->line(0), QStringLiteral("x abcdef"));
                                        });
}

// A view put into a shown window and given the focus takes a shortcut typed
// before anything was painted: the key goes through the same actions as
// later keys do.
void ViewActionsTest::shortcutTypedBeforeTheFirstPaint()
{
    QFETCH(QString, text);
    QFETCH(Penna::Cursor, cursor);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(ViewChange, check);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLineEdit(&window));
    window.resize(400, 300);
    window.show();
    // The window must be active before the view is added: setFocus() then takes effect at once,
    // and no event loop has to run afterwards.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    ZazodDocument doc;
    doc.setText(text);
    // One step to undo, before the line's own text.
    doc.insertText(Penna::Cursor(0, 0), QStringLiteral("x"));
    auto *view = new ZazodView(&doc, &window);
    // Installed before the view is shown, so that no paint can escape the count.
    PaintCounter counter;
    view->viewInternal()->installEventFilter(&counter);
    layout->addWidget(view);
    view->show();
    view->viewInternal()->setFocus();
    // Checked without waiting. QTRY_VERIFY would run the event loop, and the view could be painted
    // before the key is sent.
    QVERIFY(view->viewInternal()->hasFocus());
    view->setCursorPosition(cursor);

    QTest::keyClick(view->viewInternal(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Confirms the condition the test is about: had a paint come first, the actions might have
    // been made by it and not by the key.
    QCOMPARE(counter.paints, 0);
    check(view);
    // The document is declared after the window and is therefore destroyed before it. Deleting the
    // view here keeps the window from holding a view whose document is gone.
    delete view;
}

// Provides main() with a QApplication, which the widgets and the clipboard need. The class is
// declared in a source file, so its generated meta-object code has to be included after this line.
QTEST_MAIN(ViewActionsTest)

#include "orvikviewactionstest.moc"
