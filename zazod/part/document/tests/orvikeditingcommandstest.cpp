// The document's keyboard editing commands through a view: typing, Enter,
// Backspace, Delete, Tab, paste, transpose and indentation, with and without
// selections (persistent, block), overwrite and vi replace mode.

#include "documentfixture.h"
#include "orvikconfig.h"
#include "orvikviewconfig.h"
#include "orvikviinputmodemanager.h"
#include "orvikvireplacemode.h"

#include "pennatest.h"

#include <QSignalSpy>
#include <QtTest>

using namespace DocumentFixture;

namespace
{
// How a row sets up the view and the document before the command.
struct Setup {
    // While this stays invalid, apply() sets no selection; since init() makes a new view for each
    // row, such a row starts with nothing selected.
    Penna::Range selection = Penna::Range::invalid();
    bool block = false;
    bool persistent = false;
    bool overwrite = false;
};
}
// Setup travels through a QTest column, which stores its values as QVariant, so the type has to be
// declared to the meta-type system. The macro must stand at global scope and after the full struct
// definition.
Q_DECLARE_METATYPE(Setup)

class ZazodEditingCommandsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void typeChars_data();
    void typeChars();
    void typeInViReplaceMode();
    void newLine_data();
    void newLine();
    void backspace_data();
    void backspace();
    void del_data();
    void del();
    void insertTab_data();
    void insertTab();
    void insertTabReadOnly();
    void paste_data();
    void paste();
    void pasteNeverMergesInUndo();
    void transpose_data();
    void transpose();
    void indent_data();
    void indent();

private:
    // Shared arrange step of the data-driven tests that need a view; transpose() and indent() work
    // on the document alone and call fill() directly.
    void apply(const QStringList &lines, const Penna::Cursor &cursor, const Setup &setup);

    ZazodDocument *m_doc = nullptr;
    // Made from m_doc in init(). cleanup() deletes only the document and then drops this pointer,
    // so it must not be used beyond the row.
    ZazodView *m_view = nullptr;
};

void ZazodEditingCommandsTest::initTestCase()
{
    // QSignalSpy can keep only arguments whose types are known at run time, so the cursor type is
    // registered once, before any test creates a spy.
    qRegisterMetaType<Penna::Cursor>();
}

// Qt Test calls this before every data row as well as before every plain test, so options, marks,
// selection and undo history of one row cannot reach the next.
void ZazodEditingCommandsTest::init()
{
    m_doc = new ZazodDocument();
    // createView() hands back the general view interface; the tests also need members of the
    // concrete class, such as config() and getViInputModeManager().
    m_view = static_cast<ZazodView *>(m_doc->createView(nullptr));
    // The expected texts of the indent and unindent rows are worked out with this width: one level
    // is two blanks. Another value here would change the results of both indent() and backspace().
    m_doc->config()->setIndentationWidth(2);
    // With replacement off, the Tab command puts a real tab character into the text, which is what
    // the insertTab rows compare with.
    m_doc->config()->setReplaceTabsDyn(false);
}

// Qt Test runs this after a failed check too, so the document is released even when a test
// function returned early.
void ZazodEditingCommandsTest::cleanup()
{
    delete m_doc;
    m_doc = nullptr;
    m_view = nullptr;
}

// Brings document and view into the state a row asks for. The text comes first because the
// selection and the cursor refer to its lines, and the block flag comes before the selection it
// applies to.
void ZazodEditingCommandsTest::apply(const QStringList &lines, const Penna::Cursor &cursor, const Setup &setup)
{
    fill(*m_doc, lines);
    // The three switches are written for every row, also when false, so the row states its whole
    // mode and does not depend on the defaults of the configuration.
    m_view->config()->setPersistentSelection(setup.persistent);
    m_doc->config()->setOvr(setup.overwrite);
    m_view->setBlockSelection(setup.block);
    if (setup.selection.isValid())
        m_view->setSelection(setup.selection);
    // Set last, so that the row's cursor wins over any cursor change made by the steps before.
    // Rows with a selection count on it surviving this move.
    m_view->setCursorPosition(cursor);
}

// The flags are positional: block, persistent, overwrite. A single true after the range therefore
// means a block selection, while false, false, true means a normal selection in overwrite mode.
static Setup selected(const Penna::Range &range, bool block = false, bool persistent = false, bool overwrite = false)
{
    Setup s;
    s.selection = range;
    s.block = block;
    s.persistent = persistent;
    s.overwrite = overwrite;
    return s;
}

static Setup overwriting()
{
    Setup s;
    s.overwrite = true;
    return s;
}

// Each row gives the state before, the typed characters and the state after. The column "inserted"
// is both the expected return value and the condition for the textInserted signal.
void ZazodEditingCommandsTest::typeChars_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Cursor>("cursor");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("chars");
    QTest::addColumn<bool>("inserted");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<Penna::Cursor>("cursorAfter");
    QTest::addColumn<Penna::Range>("selectionAfter");
    // An invalid range in the last column tells typeChars() to check that the view has no
    // selection at all, instead of comparing ranges.
    const Penna::Range none = Penna::Range::invalid();
    QTest::newRow("plain") << QStringList{"xyz"} << Penna::Cursor(0, 1) << Setup() << "ab" << true
                           << QStringList{"xabyz"} << Penna::Cursor(0, 3) << none;
    // All three characters, the line feed included, are filtered out. With nothing left to insert
    // the command returns false and leaves text and cursor as they were.
    QTest::newRow("only control characters") << QStringList{"xyz"} << Penna::Cursor(0, 1) << Setup() << "\x01\x1b\n"
                                             << false << QStringList{"xyz"} << Penna::Cursor(0, 1) << none;
    // Of the four characters, "a", the tab and "b" remain, so the cursor ends in column 3: it
    // counts characters, not the display width of the tab.
    QTest::newRow("control characters dropped, tab kept")
        << QStringList{"xyz"} << Penna::Cursor(0, 0) << Setup() << "a\x01\tb" << true << QStringList{"a\tbxyz"}
        << Penna::Cursor(0, 3) << none;
    // Only "c" is left to overwrite at column 2: "X" takes its place and "Y" is appended, so the
    // line grows from three to four characters.
    QTest::newRow("overwrite one before the end") << QStringList{"abc"} << Penna::Cursor(0, 2) << overwriting() << "XY"
                                                  << true << QStringList{"abXY"} << Penna::Cursor(0, 4) << none;
    QTest::newRow("overwrite at the end") << QStringList{"abc"} << Penna::Cursor(0, 3) << overwriting() << "XY" << true
                                          << QStringList{"abcXY"} << Penna::Cursor(0, 5) << none;
    // The selection goes first: without "bc" the line is "adef" with the cursor in column 1. Then
    // "XY" overwrites "de", which leaves "aXYf". Typing thus consumes characters behind the
    // selection as well.
    QTest::newRow("overwrite over a selection")
        << QStringList{"abcdef"} << Penna::Cursor(0, 3) << selected(Penna::Range(0, 1, 0, 3), false, false, true)
        << "XY" << true << QStringList{"aXYf"} << Penna::Cursor(0, 3) << none;
    QTest::newRow("over a selection") << QStringList{"abcdef"} << Penna::Cursor(0, 3)
                                      << selected(Penna::Range(0, 1, 0, 3)) << "X" << true << QStringList{"aXdef"}
                                      << Penna::Cursor(0, 2) << none;
    // A persistent selection is not replaced by typing. The text goes in at the cursor in column
    // 3, exactly where the selection ends, and the selection must not grow to take in the new
    // character.
    QTest::newRow("persistent selection stays")
        << QStringList{"abcdef"} << Penna::Cursor(0, 3) << selected(Penna::Range(0, 1, 0, 3), false, true) << "X"
        << true << QStringList{"abcXdef"} << Penna::Cursor(0, 4) << Penna::Range(0, 1, 0, 3);
    QTest::newRow("zero-width block over lines 2 to 5")
        << QStringList{"line0", "line1", "line2", "l", "line4", "line5"} << Penna::Cursor(5, 2)
        << selected(Penna::Range(2, 2, 5, 2), true) << "X" << true
        << QStringList{"line0", "line1", "liXne2", "l X", "liXne4", "liXne5"} << Penna::Cursor(2, 3)
        << Penna::Range(2, 3, 5, 3);
}

void ZazodEditingCommandsTest::typeChars()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Cursor, cursor);
    QFETCH(Setup, setup);
    QFETCH(QString, chars);
    QFETCH(bool, inserted);
    QFETCH(QStringList, expected);
    QFETCH(Penna::Cursor, cursorAfter);
    QFETCH(Penna::Range, selectionAfter);
    apply(lines, cursor, setup);
    // Created after apply(), so signals from preparing the row are not counted.
    QSignalSpy announced(m_view, &Penna::View::textInserted);

    QCOMPARE(m_doc->typeChars(m_view, chars), inserted);

    QCOMPARE(linesOf(*m_doc), expected);
    QCOMPARE(m_view->cursorPosition(), cursorAfter);
    if (selectionAfter.isValid())
        QCOMPARE(m_view->selectionRange(), selectionAfter);
    else
        QVERIFY(!m_view->selection());
    // One signal per successful call, however many characters were typed and however many lines a
    // block covers.
    QCOMPARE(announced.count(), inserted ? 1 : 0);
}

// Replace mode overwrites without the document's overwrite option, and it collects the characters
// it replaced. The steps below build on each other: text and collected characters carry over from
// one to the next.
void ZazodEditingCommandsTest::typeInViReplaceMode()
{
    fill(*m_doc, {QStringLiteral("abcd")});
    m_view->config()->setViInputMode(true);
    QVERIFY(m_view->viInputMode());
    ZazodViInputModeManager *vi = m_view->getViInputModeManager();
    vi->changeViMode(ZazodViInputModeManager::ReplaceMode);
    m_view->setCursorPosition(Penna::Cursor(0, 1));

    QVERIFY(m_doc->typeChars(m_view, QStringLiteral("X")));
    QVERIFY(m_doc->typeChars(m_view, QStringLiteral("Y")));
    // Starting in column 1, "X" replaces "b" and "Y" replaces "c". The second call relies on the
    // first having moved the view's cursor.
    QCOMPARE(m_doc->line(0), QStringLiteral("aXYd"));
    // Characters replaced by separate calls are joined in typing order, not reset by each call.
    QCOMPARE(vi->getViReplaceMode()->overwritten(), QStringLiteral("bc"));

    // At the line end nothing is overwritten, nothing handed over.
    m_view->setCursorPosition(Penna::Cursor(0, 4));
    QVERIFY(m_doc->typeChars(m_view, QStringLiteral("Z")));
    QCOMPARE(m_doc->line(0), QStringLiteral("aXYdZ"));
    QCOMPARE(vi->getViReplaceMode()->overwritten(), QStringLiteral("bc"));

    // A tab typed over a character in overwrite mode hands it over too.
    m_doc->config()->setOvr(true);
    // Column 1 now holds the "X" typed earlier. The tab replaces it, so that "X", and not the
    // original "b", is added to the collected characters.
    m_view->setCursorPosition(Penna::Cursor(0, 1));
    m_doc->insertTab(m_view, m_view->cursorPosition());
    QCOMPARE(m_doc->line(0), QStringLiteral("a\tYdZ"));
    QCOMPARE(vi->getViReplaceMode()->overwritten(), QStringLiteral("bcX"));
    m_doc->config()->setOvr(false);
    m_view->config()->setViInputMode(false);
}

void ZazodEditingCommandsTest::newLine_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Cursor>("cursor");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<Penna::Cursor>("cursorAfter");
    QTest::addColumn<Penna::Range>("selectionAfter");
    const Penna::Range none = Penna::Range::invalid();
    QTest::newRow("split") << QStringList{"abcd"} << Penna::Cursor(0, 2) << Setup() << QStringList{"ab", "cd"}
                           << Penna::Cursor(1, 0) << none;
    // Removing "bc" leaves "adef" with the cursor in column 1, and the split happens there: "a"
    // and "def".
    QTest::newRow("selection replaced") << QStringList{"abcdef"} << Penna::Cursor(0, 3)
                                        << selected(Penna::Range(0, 1, 0, 3)) << QStringList{"a", "def"}
                                        << Penna::Cursor(1, 0) << none;
    // The line is split at the cursor, column 4, and the selected text is kept. The selection lies
    // wholly in front of the split, so its range stays the same.
    QTest::newRow("persistent selection stays")
        << QStringList{"abcdef"} << Penna::Cursor(0, 4) << selected(Penna::Range(0, 1, 0, 3), false, true)
        << QStringList{"abcd", "ef"} << Penna::Cursor(1, 0) << Penna::Range(0, 1, 0, 3);
    // The new line takes over the two leading blanks, and the cursor is put behind them, in column
    // 2 rather than column 0.
    QTest::newRow("indentation kept") << QStringList{"  ab"} << Penna::Cursor(0, 4) << Setup()
                                      << QStringList{"  ab", "  "} << Penna::Cursor(1, 2) << none;
    // The line has two characters but the cursor is in column 7. The split acts as at the line
    // end: no blanks are added to "ab" to reach the cursor.
    QTest::newRow("cursor past the line end") << QStringList{"ab", "c"} << Penna::Cursor(0, 7) << Setup()
                                              << QStringList{"ab", "", "c"} << Penna::Cursor(1, 0) << none;
}

void ZazodEditingCommandsTest::newLine()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Cursor, cursor);
    QFETCH(Setup, setup);
    QFETCH(QStringList, expected);
    QFETCH(Penna::Cursor, cursorAfter);
    QFETCH(Penna::Range, selectionAfter);
    apply(lines, cursor, setup);
    // The command takes no position and works from the view's own cursor, so the cursor set by
    // apply() decides where the line is split.
    m_doc->newLine(m_view);
    QCOMPARE(linesOf(*m_doc), expected);
    QCOMPARE(m_view->cursorPosition(), cursorAfter);
    if (selectionAfter.isValid())
        QCOMPARE(m_view->selectionRange(), selectionAfter);
    else
        QVERIFY(!m_view->selection());
}

// The "indents" and "wordWrap" columns turn on the document options that change what Backspace
// removes; without them it takes a single character or a line break.
void ZazodEditingCommandsTest::backspace_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Cursor>("cursor");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("indents");
    QTest::addColumn<bool>("wordWrap");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<Penna::Cursor>("cursorAfter");
    QTest::newRow("document start") << QStringList{"ab"} << Penna::Cursor(0, 0) << Setup() << false << false
                                    << QStringList{"ab"} << Penna::Cursor(0, 0);
    QTest::newRow("one character") << QStringList{"abc"} << Penna::Cursor(0, 2) << Setup() << false << false
                                   << QStringList{"ac"} << Penna::Cursor(0, 1);
    // Without word wrap only the line break goes. The blank at the end of the first line stays,
    // and the cursor lands at its old length, 3.
    QTest::newRow("join at column 0") << QStringList{"ab ", "cd"} << Penna::Cursor(1, 0) << Setup() << false << false
                                      << QStringList{"ab cd"} << Penna::Cursor(0, 3);
    // Same text as the row before, but with word wrap on the trailing blank is removed together
    // with the line break, so the cursor ends in column 2.
    QTest::newRow("join takes the wrap space") << QStringList{"ab ", "cd"} << Penna::Cursor(1, 0) << Setup() << false
                                               << true << QStringList{"abcd"} << Penna::Cursor(0, 2);
    // Only blanks stand before the cursor, so one press removes a whole level: four blanks become
    // two.
    QTest::newRow("unindent inside leading blanks") << QStringList{"    ab"} << Penna::Cursor(0, 4) << Setup() << true
                                                    << false << QStringList{"  ab"} << Penna::Cursor(0, 2);
    QTest::newRow("unindent a blank line") << QStringList{"    "} << Penna::Cursor(0, 4) << Setup() << true << false
                                           << QStringList{"  "} << Penna::Cursor(0, 2);
    // The cursor stands behind "a", no longer among the leading blanks, so the option has no
    // effect and just that one character is deleted.
    QTest::newRow("indents on, after the text") << QStringList{"  ab"} << Penna::Cursor(0, 3) << Setup() << true
                                                << false << QStringList{"  b"} << Penna::Cursor(0, 2);
    QTest::newRow("selection removed") << QStringList{"abcdef"} << Penna::Cursor(0, 4)
                                       << selected(Penna::Range(0, 1, 0, 4)) << false << false << QStringList{"aef"}
                                       << Penna::Cursor(0, 1);
    QTest::newRow("zero-width block") << QStringList{"abcd", "efgh", "ijkl", "mnop"} << Penna::Cursor(1, 2)
                                      << selected(Penna::Range(1, 2, 3, 2), true) << false << false
                                      << QStringList{"abcd", "egh", "ikl", "mop"} << Penna::Cursor(1, 1);
    // The view keeps its own cursor inside the text; the position passed is outside.
    QTest::newRow("line missing, indents on") << QStringList{"ab"} << Penna::Cursor(5, 2) << Setup() << true << false
                                              << QStringList{"ab"} << Penna::Cursor(0, 2);
}

void ZazodEditingCommandsTest::backspace()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Cursor, cursor);
    QFETCH(Setup, setup);
    QFETCH(bool, indents);
    QFETCH(bool, wordWrap);
    QFETCH(QStringList, expected);
    QFETCH(Penna::Cursor, cursorAfter);
    // Both options are set for every row, before the text is filled in, so they are in force when
    // the command runs.
    m_doc->config()->setBackspaceIndents(indents);
    m_doc->config()->setWordWrap(wordWrap);
    apply(lines, cursor, setup);
    // Passes the row's position, not the one read back from the view; this is how a position
    // outside the text reaches the command.
    m_doc->backspace(m_view, cursor);
    QCOMPARE(linesOf(*m_doc), expected);
    QCOMPARE(m_view->cursorPosition(), cursorAfter);
}

// There is no column for the cursor afterwards, because del() compares the text alone.
void ZazodEditingCommandsTest::del_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Cursor>("cursor");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one character") << QStringList{"abc"} << Penna::Cursor(0, 1) << Setup() << QStringList{"ac"};
    // No line follows that could be joined, so the text must stay as it is.
    QTest::newRow("end of the last line")
        << QStringList{"ab", "cd"} << Penna::Cursor(1, 2) << Setup() << QStringList{"ab", "cd"};
    QTest::newRow("end of another line") << QStringList{"ab", "cd"} << Penna::Cursor(0, 2) << Setup()
                                         << QStringList{"abcd"};
    // Column 5 lies behind the two characters of the line. Delete acts as at the line end and
    // joins the lines without filling the gap with blanks.
    QTest::newRow("past the line end") << QStringList{"ab", "cd"} << Penna::Cursor(0, 5) << Setup()
                                       << QStringList{"abcd"};
    QTest::newRow("selection removed") << QStringList{"abcdef"} << Penna::Cursor(0, 1)
                                       << selected(Penna::Range(0, 1, 0, 4)) << QStringList{"aef"};
    // Mirror of the Backspace row with the same text: here the character behind column 2 goes in
    // each line of the block, "g", "k" and "o".
    QTest::newRow("zero-width block") << QStringList{"abcd", "efgh", "ijkl", "mnop"} << Penna::Cursor(1, 2)
                                      << selected(Penna::Range(1, 2, 3, 2), true)
                                      << QStringList{"abcd", "efh", "ijl", "mnp"};
    QTest::newRow("line missing") << QStringList{"ab"} << Penna::Cursor(3, 0) << Setup() << QStringList{"ab"};
}

void ZazodEditingCommandsTest::del()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Cursor, cursor);
    QFETCH(Setup, setup);
    QFETCH(QStringList, expected);
    apply(lines, cursor, setup);
    m_doc->del(m_view, cursor);
    QCOMPARE(linesOf(*m_doc), expected);
}

void ZazodEditingCommandsTest::insertTab_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Cursor>("cursor");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("plain") << QStringList{"abc"} << Penna::Cursor(0, 1) << Setup() << QStringList{"a\tbc"};
    QTest::newRow("overwrite") << QStringList{"abc"} << Penna::Cursor(0, 1) << overwriting() << QStringList{"a\tc"};
    // Nothing stands behind the cursor to be replaced, so the tab is appended and the line grows.
    QTest::newRow("overwrite at the end")
        << QStringList{"abc"} << Penna::Cursor(0, 3) << overwriting() << QStringList{"abc\t"};
    // Unlike typed characters, the tab takes nothing beyond the selection: "bc" is removed, and
    // the tab goes in before "d" without replacing it.
    QTest::newRow("overwrite over a selection only removes it")
        << QStringList{"abcdef"} << Penna::Cursor(0, 3) << selected(Penna::Range(0, 1, 0, 3), false, false, true)
        << QStringList{"a\tdef"};
}

void ZazodEditingCommandsTest::insertTab()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Cursor, cursor);
    QFETCH(Setup, setup);
    QFETCH(QStringList, expected);
    apply(lines, cursor, setup);
    m_doc->insertTab(m_view, cursor);
    QCOMPARE(linesOf(*m_doc), expected);
}

// Covers the Tab command and the indentation of a range together, since both must leave a
// read-only document alone.
void ZazodEditingCommandsTest::insertTabReadOnly()
{
    fill(*m_doc, {QStringLiteral("abc")});
    m_doc->setReadWrite(false);
    // Read after fill(), so that only steps added by the two commands count. Comparing the count
    // as well as the text also catches an undo step that changed nothing.
    const int undoSteps = m_doc->undoCount();
    m_doc->insertTab(m_view, Penna::Cursor(0, 0));
    m_doc->indent(Penna::Range(0, 0, 0, 3), 1);
    QCOMPARE(m_doc->line(0), QStringLiteral("abc"));
    QCOMPARE(m_doc->undoCount(), undoSteps);
    m_doc->setReadWrite(true);
}

void ZazodEditingCommandsTest::paste_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Cursor>("cursor");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<Penna::Cursor>("cursorAfter");
    QTest::addColumn<bool>("announced");
    QTest::newRow("plain") << QStringList{"abc"} << Penna::Cursor(0, 1) << Setup() << "xy" << QStringList{"axybc"}
                           << Penna::Cursor(0, 3) << true;
    QTest::newRow("two lines") << QStringList{"abc"} << Penna::Cursor(0, 1) << Setup() << "x\ny"
                               << QStringList{"ax", "ybc"} << Penna::Cursor(1, 1) << true;
    QTest::newRow("over a selection") << QStringList{"abcdef"} << Penna::Cursor(0, 4)
                                      << selected(Penna::Range(0, 1, 0, 4)) << "X" << QStringList{"aXef"}
                                      << Penna::Cursor(0, 2) << true;
    QTest::newRow("overwrite") << QStringList{"abcdef"} << Penna::Cursor(0, 1) << overwriting() << "XY"
                               << QStringList{"aXYdef"} << Penna::Cursor(0, 3) << true;
    // Only "c" can be replaced; "Y" and "Z" extend the line, and the cursor ends at its new
    // length, 5.
    QTest::newRow("overwrite past the end") << QStringList{"abc"} << Penna::Cursor(0, 2) << overwriting() << "XYZ"
                                            << QStringList{"abXYZ"} << Penna::Cursor(0, 5) << true;
    // In block mode the single pasted line is repeated: columns 1 to 3 of all three lines are
    // replaced by "X". The cursor goes to the top left corner of the block, and no signal is
    // expected, unlike for a normal paste.
    QTest::newRow("single line over a three-line block")
        << QStringList{"abcd", "efgh", "ijkl"} << Penna::Cursor(2, 3) << selected(Penna::Range(0, 1, 2, 3), true) << "X"
        << QStringList{"aXd", "eXh", "iXl"} << Penna::Cursor(0, 1) << false;
    // The block has no width, yet overwrite mode still applies: in each line "XY" replaces the two
    // characters from column 1 on, so all lines keep their length of four.
    QTest::newRow("overwrite in block mode") << QStringList{"abcd", "efgh", "ijkl"} << Penna::Cursor(0, 1)
                                             << selected(Penna::Range(0, 1, 2, 1), true, false, true) << "XY"
                                             << QStringList{"aXYd", "eXYh", "iXYl"} << Penna::Cursor(0, 1) << false;
}

void ZazodEditingCommandsTest::paste()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Cursor, cursor);
    QFETCH(Setup, setup);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QFETCH(Penna::Cursor, cursorAfter);
    QFETCH(bool, announced);
    apply(lines, cursor, setup);
    QSignalSpy semi(m_doc, &ZazodDocument::charactersSemiInteractivelyInserted);

    m_doc->paste(m_view, text);

    QCOMPARE(linesOf(*m_doc), expected);
    QCOMPARE(m_view->cursorPosition(), cursorAfter);
    QCOMPARE(semi.count(), announced ? 1 : 0);
    // The second signal argument carries the pasted text, which must arrive unchanged, line breaks
    // included.
    if (announced)
        QCOMPARE(semi.first().at(1).toString(), text);
    // Nothing for an empty text.
    m_doc->paste(m_view, QString());
    QCOMPARE(linesOf(*m_doc), expected);
}

// Typing, pasting and typing again in one place must give separate undo steps. The first undo
// takes back only "c", the second only "b", so the paste joins neither the typing before it nor
// the typing after it.
void ZazodEditingCommandsTest::pasteNeverMergesInUndo()
{
    fill(*m_doc, {QString()});
    m_view->setCursorPosition(Penna::Cursor(0, 0));
    QVERIFY(m_doc->typeChars(m_view, QStringLiteral("a")));
    m_doc->paste(m_view, QStringLiteral("b"));
    QVERIFY(m_doc->typeChars(m_view, QStringLiteral("c")));
    QCOMPARE(m_doc->line(0), QStringLiteral("abc"));
    m_doc->undo();
    QCOMPARE(m_doc->line(0), QStringLiteral("ab"));
    m_doc->undo();
    QCOMPARE(m_doc->line(0), QStringLiteral("a"));
}

// Swaps the characters on both sides of the column; the rows cover the columns where one side is
// missing.
void ZazodEditingCommandsTest::transpose_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");
    // No character stands before column 0, so the first two are swapped, just as for column 1.
    QTest::newRow("column 0") << "ab" << 0 << "ba";
    QTest::newRow("column 1") << "ab" << 1 << "ba";
    // At the line end there is nothing behind the cursor; the line stays as it is instead of
    // swapping its last two characters.
    QTest::newRow("line end") << "ab" << 2 << "ab";
    QTest::newRow("past the line end") << "ab" << 5 << "ab";
    QTest::newRow("one character") << "a" << 0 << "a";
    QTest::newRow("inside") << "abcd" << 2 << "acbd";
}

void ZazodEditingCommandsTest::transpose()
{
    QFETCH(QString, line);
    QFETCH(int, column);
    QFETCH(QString, expected);
    fill(*m_doc, {line});
    m_doc->transpose(Penna::Cursor(0, column));
    QCOMPARE(m_doc->line(0), expected);
    m_doc->transpose(Penna::Cursor(4, 0));
    QCOMPARE(m_doc->lines(), 1);
}

void ZazodEditingCommandsTest::indent_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Range>("range");
    QTest::addColumn<int>("change");
    QTest::addColumn<QStringList>("expected");
    // The second line starts with one blank and ends with two, not three: the new indentation is
    // brought to a full multiple of the width.
    QTest::newRow("indent") << QStringList{"a", " b"} << Penna::Range(0, 0, 1, 1) << 1 << QStringList{"  a", "  b"};
    // Four blanks become two, a single blank is less than a level and goes down to zero, and a
    // line without indentation is left alone.
    QTest::newRow("unindent") << QStringList{"    a", " b", "c"} << Penna::Range(0, 0, 2, 1) << -1
                              << QStringList{"  a", "b", "c"};
    QTest::newRow("last line at column 0 left alone")
        << QStringList{"a", "b"} << Penna::Range(0, 0, 1, 0) << 1 << QStringList{"  a", "b"};
    QTest::newRow("empty lines only when nothing else")
        << QStringList{"", "a", ""} << Penna::Range(0, 0, 2, 0) << 1 << QStringList{"", "  a", ""};
    QTest::newRow("two levels") << QStringList{"a"} << Penna::Range(0, 0, 0, 1) << 2 << QStringList{"    a"};
}

void ZazodEditingCommandsTest::indent()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Range, range);
    QFETCH(int, change);
    QFETCH(QStringList, expected);
    fill(*m_doc, lines);
    m_doc->indent(range, change);
    QCOMPARE(linesOf(*m_doc), expected);
    // A single undo must take back the change in all lines at once. The check is limited to rows
    // that change something, as others would have no step of their own to undo.
    if (expected != lines) {
        m_doc->undo();
        QCOMPARE(linesOf(*m_doc), lines);
    }
}

// Supplies main() for the test program. The generated moc file has to be included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ZazodEditingCommandsTest)

#include "orvikeditingcommandstest.moc"
