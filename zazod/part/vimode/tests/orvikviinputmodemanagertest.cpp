// The vi controller of a view: the road of a key press, the mode switches
// with their carets, register "^" and mark "^", status texts and the last
// search pattern.

#include "vifixture.h"

#include "orvikglobal.h"
#include "orvikrenderer.h"
#include "orvikviewconfig.h"
#include "orvikviinsertmode.h"
#include "orvikvikeymapper.h"
#include "orvikvinormalmode.h"
#include "orvikvireplacemode.h"
#include "orvikvivisualmode.h"

#include <penna/message.h>

#include <QtTest>

using ViFixture::Fixture;
// Drives the vi controller of one view and checks what shows afterwards: current and previous
// mode, caret, registers, marks, jumps and the log of key presses. Each test builds its own
// Fixture and reaches the controller through it. Keys come in as events handed straight to
// handleKeypress, as text typed through the fixture, or through feedKeyPresses. Two recorders
// watch the road: a key mapper pushed onto the controller, and an event filter on the application.
// Many tests call the start methods of a mode handler directly, so the key log then holds only
// what was sent after that call.
typedef ZazodViInputModeManager Vi;

namespace
{
// A mapper that notes what it is offered and takes nothing.
class RecordingMapper : public ZazodViKeyMapper
{
public:
    // The base class keeps the controller as m_viInputModeManager, which handleKeypress reads back
    // below.
    RecordingMapper(ZazodViInputModeManager *vi, ZazodView *view)
        : ZazodViKeyMapper(vi, view->doc(), view)
    {
    }
    // Returning false leaves the key unclaimed, so the answer a test gets from the controller does
    // not come from this mapper.
    bool handleKeypress(QChar key) override
    {
        offered += key;
        // Sampled during the call, because the flag must be false again once the controller
        // returns; keyRoad checks both moments.
        handling.append(m_viInputModeManager->isHandlingKeypress());
        return false;
    }
    QString offered;
    QList<bool> handling;
};

// Bypasses widget event delivery, so the result is the controller's own answer whether it consumed
// the key. The event lives only until the return: tests that read the log afterwards rely on the
// log holding its own copies.
bool sendKey(Fixture &f, int key, Qt::KeyboardModifiers mods, const QString &text)
{
    QKeyEvent e(QEvent::KeyPress, key, mods, text);
    return f.vi()->handleKeypress(&e);
}
}

// QTest runs the private slots in the order they are declared. A slot whose name ends in _data is
// not a test: it fills the table for the slot of the same name, which then runs once per row.
class OrvikViInputModeManagerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newController();
    void modeTexts();
    void keyRoad_data();
    void keyRoad();
    void caretStyles();
    void leavingInsertMode_data();
    void leavingInsertMode();
    void leavingReplaceMode();
    void leavingWhileReplaying();
    void leavingVisualMode();
    void enteringInsertMode();
    void oneCommandNormalMode();
    void startsInVisualModeOnSelection();
    void lastSearchPattern();
    void typedKeysReachTheModes();
    void letterMarksAndBookmarks();
    void marksWithoutBookmarks();
    void bookmarksSetElsewhere();
    void marksOnTheLine();
    void jumpList();
    void marksOutliveTheirDocument();
    void storedLastChange();
    void feedKeys_data();
    void feedKeys();
    void unloggingOnAnEmptyLog();
    void loggedCompletions();
};

void OrvikViInputModeManagerTest::newController()
{
    Fixture f(QStringList{QStringLiteral("abc")});
    Vi *vi = f.vi();
    QCOMPARE(vi->getCurrentViMode(), Vi::NormalMode);
    // Before any switch the previous mode is normal mode too, so a reader of it gets a valid mode
    // from the start.
    QCOMPARE(vi->getPreviousViMode(), Vi::NormalMode);
    QCOMPARE(f.view->renderer()->caretStyle(), ZazodRenderer::BlockCaret);
    // One mapper is there from the beginning; keyRoad pushes its recorder in addition to it.
    QCOMPARE(vi->keyMapperCount(), 1);
    QVERIFY(!vi->isHandlingKeypress());
    // Compares addresses: the current handler must be the very object that getViNormalMode
    // returns, not just one of the same kind.
    QVERIFY2(vi->getCurrentViModeHandler() == vi->getViNormalMode(), "the current mode is not normal mode");
    QCOMPARE(vi->getVerbatimKeys(), QString());
}

void OrvikViInputModeManagerTest::modeTexts()
{
    // The position in this list is the numeric value of the mode, from 0 for normal to 5 for
    // replace. A change to the order of the ViMode enum has to be followed here.
    const QStringList texts{QStringLiteral("VI: NORMAL MODE"),  QStringLiteral("VI: INSERT MODE"),
                            QStringLiteral("VI: VISUAL"),       QStringLiteral("VI: VISUAL LINE"),
                            QStringLiteral("VI: VISUAL BLOCK"), QStringLiteral("VI: REPLACE")};
    for (int mode = 0; mode < texts.size(); ++mode)
        QCOMPARE(Vi::modeToString(Vi::ViMode(mode)), texts.at(mode));
    // 6 is one past the last text; a value without a text gives an empty string instead of a wrong
    // name.
    QCOMPARE(Vi::modeToString(Vi::ViMode(6)), QString());

    Fixture f(QStringList{QStringLiteral("abc")});
    // The insert handler is asked to start its own mode while normal mode is still current; the
    // start methods belong to the common base, so any handler can make the switch.
    f.vi()->getViInsertMode()->startInsertMode();
    QCOMPARE(f.vi()->getVerbatimKeys(), QString());
}

void OrvikViInputModeManagerTest::keyRoad_data()
{
    // The last three columns are the expectations: offered means the key reaches the mapper,
    // logged that it enters the change log, consumed is the return value of handleKeypress.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<bool>("logged");
    QTest::addColumn<bool>("consumed");

    // Keys that no normal-mode command or motion binds.
    QTest::newRow("plain key") << int(Qt::Key_Backslash) << 0 << "\\" << true << true << false;
    // The text is empty here, so the mapper's character has to come from key and modifiers.
    QTest::newRow("control key") << int(Qt::Key_Q) << int(Qt::ControlModifier) << "" << true << true << false;
    // Bare modifiers are passed over and reported as not consumed, so the caller may still handle
    // them.
    QTest::newRow("bare shift") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << "" << false << false << false;
    QTest::newRow("bare control") << int(Qt::Key_Control) << int(Qt::ControlModifier) << "" << false << false << false;
    QTest::newRow("bare meta") << int(Qt::Key_Meta) << int(Qt::MetaModifier) << "" << false << false << false;
    QTest::newRow("bare alt") << int(Qt::Key_Alt) << int(Qt::AltModifier) << "" << false << false << false;
    // The one row that is consumed although the key is neither offered nor logged.
    QTest::newRow("altgr") << int(Qt::Key_AltGr) << 0 << "" << false << false << true;
}

void OrvikViInputModeManagerTest::keyRoad()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, offered);
    QFETCH(bool, logged);
    QFETCH(bool, consumed);

    Fixture f(QStringList{QStringLiteral("abc")});
    // Ownership is shared with the controller, so the recorder can still be read here after the
    // key press.
    auto mapper = std::make_shared<RecordingMapper>(f.vi(), f.view);
    f.vi()->pushKeyMapper(mapper);
    QCOMPARE(sendKey(f, key, Qt::KeyboardModifiers(modifiers), text), consumed);
    QVERIFY2(!f.vi()->isHandlingKeypress(), "a key press is still counted after its return");
    QCOMPARE(mapper->offered.size(), offered ? 1 : 0);
    if (offered) {
        // Both recorded lists are filled together, so first() is valid only in rows that offer the
        // key; the size check above returns from the test if nothing came.
        QVERIFY(mapper->handling.first());
        // An equal event is run through the parser to get the expected character, as a control key
        // has no text to compare with.
        const QKeyEvent e(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QCOMPARE(mapper->offered.at(0), ZazodViKeyParser::self()->KeyEventToQChar(e));
    }
    QCOMPARE(f.vi()->currentChangeKeyEventsLog().size(), logged ? 1 : 0);
    if (logged) {
        const QKeyEvent &e = f.vi()->currentChangeKeyEventsLog().first();
        QCOMPARE(e.key(), key);
        QCOMPARE(e.text(), text);
        QCOMPARE(int(e.modifiers()), modifiers);
    }
    // While a last change is replayed keys are neither mapped nor logged.
    f.vi()->clearCurrentChangeLog();
    // Emptied along with the log, so anything found below can only stem from the key sent during
    // the replay.
    mapper->offered.clear();
    f.vi()->setReplayingLastChange(true);
    sendKey(f, key, Qt::KeyboardModifiers(modifiers), text);
    QVERIFY2(mapper->offered.isEmpty(), qPrintable(mapper->offered));
    QCOMPARE(f.vi()->currentChangeKeyEventsLog().size(), 0);
    QVERIFY(!f.vi()->isHandlingKeypress());
}

// Walks through the modes in one go, each step starting from the mode the last one left. Insert
// mode has the line caret, replace mode the underline, and normal mode and the three visual modes
// the block. The normal mode handler makes every switch, even while another mode is current.
void OrvikViInputModeManagerTest::caretStyles()
{
    Fixture f(QStringList{QStringLiteral("abc")});
    ZazodViModeBase *base = f.vi()->getViNormalMode();
    const struct {
        // Pointers to the start methods let the table hold the call next to its expected result.
        // Each must return true for a switch that was made.
        bool (ZazodViModeBase::*start)();
        Vi::ViMode mode;
        ZazodRenderer::caretStyles caret;
    } steps[] = {
        {&ZazodViModeBase::startInsertMode, Vi::InsertMode, ZazodRenderer::LineCaret},
        {&ZazodViModeBase::startNormalMode, Vi::NormalMode, ZazodRenderer::BlockCaret},
        {&ZazodViModeBase::startReplaceMode, Vi::ReplaceMode, ZazodRenderer::UnderlineCaret},
        {&ZazodViModeBase::startNormalMode, Vi::NormalMode, ZazodRenderer::BlockCaret},
        {&ZazodViModeBase::startVisualMode, Vi::VisualMode, ZazodRenderer::BlockCaret},
        {&ZazodViModeBase::startVisualLineMode, Vi::VisualLineMode, ZazodRenderer::BlockCaret},
        {&ZazodViModeBase::startVisualBlockMode, Vi::VisualBlockMode, ZazodRenderer::BlockCaret},
        {&ZazodViModeBase::startInsertMode, Vi::InsertMode, ZazodRenderer::LineCaret},
    };
    for (const auto &step : steps) {
        QVERIFY((base->*step.start)());
        QCOMPARE(f.vi()->getCurrentViMode(), step.mode);
        QCOMPARE(f.view->renderer()->caretStyle(), step.caret);
        // The text area reports a mode of its own, which has to follow the controller's.
        QCOMPARE(f.area()->getCurrentViMode(), step.mode);
    }
}

// The inserted text is what lies between mark and cursor. In "abcdef" a mark at 1 and a cursor at
// 3 give "bc", and the cursor steps back to 2. At column 0 there is no step back and nothing
// between. A cursor at 1 before a mark at 4 still gives "bcd": the two ends are put in order.
void OrvikViInputModeManagerTest::leavingInsertMode_data()
{
    QTest::addColumn<int>("markColumn");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("endColumn");
    QTest::addColumn<QString>("inserted");
    QTest::newRow("column 3") << 1 << 3 << 2 << "bc";
    QTest::newRow("column 0") << 0 << 0 << 0 << "";
    QTest::newRow("cursor before the mark") << 4 << 1 << 0 << "bcd";
}

void OrvikViInputModeManagerTest::leavingInsertMode()
{
    QFETCH(int, markColumn);
    QFETCH(int, column);
    QFETCH(int, endColumn);
    QFETCH(QString, inserted);

    Fixture f(QStringList{QStringLiteral("abcdef")});
    f.setCursor(0, markColumn);
    f.vi()->getViNormalMode()->startInsertMode();
    // Entering insert mode sets the mark at the cursor; it is the fixed end from which the
    // inserted text is measured on leaving.
    QCOMPARE(f.vi()->getMarkPosition(QLatin1Char('^')), Penna::Cursor(0, markColumn));
    // Moving the cursor stands in for typing: only the two positions count, not how the cursor got
    // there.
    f.setCursor(0, column);
    f.vi()->getViInsertMode()->startNormalMode();
    QCOMPARE(f.mode(), Vi::NormalMode);
    QCOMPARE(f.vi()->getPreviousViMode(), Vi::InsertMode);
    QCOMPARE(f.cursor(), Penna::Cursor(0, endColumn));
    QCOMPARE(f.reg(QLatin1Char('^')), inserted);
    QCOMPARE(f.regFlag(QLatin1Char('^')), CharWise);
    // On leaving, the mark moves to where the insertion ended, before the step back: in the first
    // row the mark is at 3 while the cursor is at 2.
    QCOMPARE(f.vi()->getMarkPosition(QLatin1Char('^')), Penna::Cursor(0, column));
}

// Leaving replace mode steps the cursor back as insert mode does, but must not touch register "^"
// or mark "^".
void OrvikViInputModeManagerTest::leavingReplaceMode()
{
    Fixture f(QStringList{QStringLiteral("abcdef")});
    f.viGlobal()->fillRegister(QLatin1Char('^'), QStringLiteral("before"));
    f.setCursor(0, 1);
    // A full round through insert mode first, so that register and mark hold what insert mode left
    // there and a later change by replace mode would show.
    f.vi()->getViNormalMode()->startInsertMode();
    f.vi()->getViInsertMode()->startNormalMode();
    const QString inserted = f.reg(QLatin1Char('^'));
    const Penna::Cursor mark = f.vi()->getMarkPosition(QLatin1Char('^'));

    f.vi()->getViNormalMode()->startReplaceMode();
    f.setCursor(0, 4);
    f.vi()->getViReplaceMode()->startNormalMode();
    QCOMPARE(f.cursor(), Penna::Cursor(0, 3));
    QCOMPARE(f.reg(QLatin1Char('^')), inserted);
    QCOMPARE(f.vi()->getMarkPosition(QLatin1Char('^')), mark);

    f.vi()->getViNormalMode()->startReplaceMode();
    // At column 0 there is no room for the step back, so the cursor has to stay and not become
    // invalid.
    f.setCursor(0, 0);
    f.vi()->getViReplaceMode()->startNormalMode();
    QCOMPARE(f.cursor(), Penna::Cursor(0, 0));
}

// During a replay the switch back still moves the cursor, from 5 to 4, but register "^" and mark
// "^" keep their values.
void OrvikViInputModeManagerTest::leavingWhileReplaying()
{
    Fixture f(QStringList{QStringLiteral("abcdef")});
    f.viGlobal()->fillRegister(QLatin1Char('^'), QStringLiteral("kept"));
    f.vi()->setReplayingLastChange(true);
    f.setCursor(0, 2);
    f.vi()->getViNormalMode()->startInsertMode();
    // Read after insert mode has started, since only the effect of leaving it is checked here.
    const Penna::Cursor mark = f.vi()->getMarkPosition(QLatin1Char('^'));
    f.setCursor(0, 5);
    f.vi()->getViInsertMode()->startNormalMode();
    QCOMPARE(f.reg(QLatin1Char('^')), QStringLiteral("kept"));
    QCOMPARE(f.vi()->getMarkPosition(QLatin1Char('^')), mark);
    QCOMPARE(f.cursor(), Penna::Cursor(0, 4));
}

// Unlike insert and replace mode, visual mode is left without a step back: the cursor stays at
// column 3.
void OrvikViInputModeManagerTest::leavingVisualMode()
{
    Fixture f(QStringList{QStringLiteral("abcdef")});
    f.setCursor(0, 3);
    f.vi()->getViNormalMode()->startVisualMode();
    f.vi()->getViVisualMode()->startNormalMode();
    QCOMPARE(f.mode(), Vi::NormalMode);
    QCOMPARE(f.cursor(), Penna::Cursor(0, 3));
}

void OrvikViInputModeManagerTest::enteringInsertMode()
{
    Fixture f(QStringList{QStringLiteral("abcdef"), QStringLiteral("ghi")});
    f.setCursor(1, 2);
    f.vi()->getViNormalMode()->startInsertMode();
    QCOMPARE(f.vi()->getMarkPosition(QLatin1Char('^')), Penna::Cursor(1, 2));
    // A direct start logs nothing by itself; compare oneCommandNormalMode, where it does.
    QCOMPARE(f.vi()->currentChangeKeyEventsLog().size(), 0);
    // The mark stays put when text is typed at it.
    f.doc->insertText(Penna::Cursor(1, 2), QStringLiteral("xy"));
    // "ghi" is now "ghxyi". Had the mark moved along to column 4, the text between mark and cursor
    // would be empty on leaving insert mode and "xy" would be missing from the register.
    QCOMPARE(f.vi()->getMarkPosition(QLatin1Char('^')), Penna::Cursor(1, 2));
}

// Starting insert mode out of the one-command normal mode ends that state and puts a press of i
// into the log, although no key was sent.
void OrvikViInputModeManagerTest::oneCommandNormalMode()
{
    Fixture f(QStringList{QStringLiteral("abcdef")});
    f.vi()->setTemporaryNormalMode(true);
    f.vi()->getViNormalMode()->startInsertMode();
    QVERIFY(!f.vi()->getTemporaryNormalMode());
    QCOMPARE(f.vi()->currentChangeKeyEventsLog().size(), 1);
    const QKeyEvent &e = f.vi()->currentChangeKeyEventsLog().first();
    // 0x69 is the code of the lower-case i. Qt::Key_I is 0x49, so the enum value would not match
    // here.
    QCOMPARE(e.key(), 0x69);
    QCOMPARE(e.text(), QStringLiteral("i"));
    QCOMPARE(e.modifiers(), Qt::NoModifier);
    QCOMPARE(e.type(), QEvent::KeyPress);
}

void OrvikViInputModeManagerTest::startsInVisualModeOnSelection()
{
    Fixture f(QStringList{QStringLiteral("abcdef"), QStringLiteral("ghijkl")});
    // The selection must exist before the reset, because the new start picks visual mode on
    // account of it.
    f.view->setSelection(Penna::Range(0, 1, 1, 4));
    ZazodViInputModeManager *vi = f.view->resetViInputModeManager();
    QCOMPARE(vi->getCurrentViMode(), Vi::VisualMode);
    QCOMPARE(vi->getPreviousViMode(), Vi::NormalMode);
    // The end of a range is exclusive: a selection up to column 4 has its last character at column
    // 3, and that is where the cursor has to be.
    QCOMPARE(f.cursor(), Penna::Cursor(1, 3));
    // The visual handler takes the selection over, its start the end away
    // from the cursor.
    QCOMPARE(vi->getViVisualMode()->getStart(), Penna::Cursor(0, 1));
}

// The setting for the emulated command bar decides which pattern counts: the view's when it is
// off, the controller's own when it is on.
void OrvikViInputModeManagerTest::lastSearchPattern()
{
    Fixture f(QStringList{QStringLiteral("abcdef")});
    ZazodViewConfig *global = ZazodViewConfig::global();
    // The configuration is shared by all views, so the old value is kept here and put back at the
    // end.
    const bool emulated = global->viInputModeEmulateCommandBar();

    global->setViInputModeEmulateCommandBar(false);
    QCOMPARE(f.vi()->getLastSearchPattern(), QString());
    f.vi()->setLastSearchPattern(QStringLiteral("x"));
    QCOMPARE(f.view->searchPattern(), QStringLiteral("x"));
    QCOMPARE(f.vi()->getLastSearchPattern(), QStringLiteral("x"));
    f.view->setSearchPattern(QStringLiteral("from the bar"));
    QCOMPARE(f.vi()->getLastSearchPattern(), QStringLiteral("from the bar"));

    global->setViInputModeEmulateCommandBar(true);
    // "x" comes back although the view now holds "from the bar": the earlier set, made with the
    // emulation off, stored the pattern in the controller as well as in the view.
    QCOMPARE(f.vi()->getLastSearchPattern(), QStringLiteral("x"));
    f.vi()->setLastSearchPattern(QStringLiteral("y"));
    QCOMPARE(f.vi()->getLastSearchPattern(), QStringLiteral("y"));
    // With the emulation on, a new pattern stays in the controller and the view's pattern is left
    // alone.
    QCOMPARE(f.view->searchPattern(), QStringLiteral("from the bar"));

    global->setViInputModeEmulateCommandBar(emulated);
}

// Real key presses through the text area: insert mode types, Escape
// leaves it with the cursor one step back.
void OrvikViInputModeManagerTest::typedKeysReachTheModes()
{
    Fixture f(QStringList{QStringLiteral("abc")});
    f.vi()->getViNormalMode()->startInsertMode();
    f.type(QStringLiteral("xY<esc>"));
    QCOMPARE(f.text(), QStringLiteral("xYabc"));
    QCOMPARE(f.mode(), Vi::NormalMode);
    // Two characters typed at column 0 put the cursor at 2; Escape takes it back to 1.
    QCOMPARE(f.cursor(), Penna::Cursor(0, 1));
    QCOMPARE(f.reg(QLatin1Char('^')), QStringLiteral("xY"));
    // Insert mode was started by a call and not by a key, so the last change has no leading i,
    // only the typed text and the closing Escape.
    QCOMPARE(f.vi()->getLastChange(),
             QStringLiteral("xY") + ZazodViKeyParser::self()->encodeKeySequence(QStringLiteral("<esc>")));
    QVERIFY(!f.vi()->isHandlingKeypress());
}

void OrvikViInputModeManagerTest::letterMarksAndBookmarks()
{
    Fixture f(ViewFixture::numberedLines(10));
    Vi *vi = f.vi();
    const uint bookmark = Penna::MarkInterface::markType01;

    vi->addMark(f.doc.get(), QLatin1Char('a'), Penna::Cursor(3, 2));
    QCOMPARE(f.doc->mark(3), bookmark);
    // The document is the parent of the messages it shows, so they are found among its child
    // objects.
    const QList<Penna::Message *> shown = f.doc->findChildren<Penna::Message *>();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first()->text(), QStringLiteral("Mark set: a"));

    // A line with another mark type gets no bookmark.
    f.doc->addMark(5, Penna::MarkInterface::markType02);
    vi->addMark(f.doc.get(), QLatin1Char('c'), Penna::Cursor(5, 0));
    QCOMPARE(f.doc->mark(5), uint(Penna::MarkInterface::markType02));

    // Moving a away from line 3 takes its bookmark along, unless b stays.
    vi->addMark(f.doc.get(), QLatin1Char('b'), Penna::Cursor(3, 0));
    vi->addMark(f.doc.get(), QLatin1Char('a'), Penna::Cursor(8, 0));
    QCOMPARE(f.doc->mark(3), bookmark);
    QCOMPARE(f.doc->mark(8), bookmark);
    vi->addMark(f.doc.get(), QLatin1Char('b'), Penna::Cursor(7, 0));
    QCOMPARE(f.doc->mark(3), 0u);
    QCOMPARE(vi->getMarkPosition(QLatin1Char('b')), Penna::Cursor(7, 0));

    // Removing a bookmark drops every vi mark of its line.
    vi->addMark(f.doc.get(), QLatin1Char('^'), Penna::Cursor(8, 3), false, false);
    f.doc->removeMark(8, bookmark);
    QVERIFY(!vi->getMarkPosition(QLatin1Char('a')).isValid());
    QVERIFY(!vi->getMarkPosition(QLatin1Char('^')).isValid());
    QCOMPARE(vi->getMarkPosition(QLatin1Char('b')), Penna::Cursor(7, 0));
}

void OrvikViInputModeManagerTest::marksWithoutBookmarks()
{
    Fixture f(ViewFixture::numberedLines(10));
    Vi *vi = f.vi();
    f.doc->addMark(2, Penna::MarkInterface::markType01);
    // A bookmark that was not set through the controller takes the first free letter, at column 0
    // of its line.
    QCOMPARE(vi->getMarkPosition(QLatin1Char('a')), Penna::Cursor(2, 0));
    // These marks are set without a bookmark and without a message, and must not disturb a
    // bookmark already on a line they pass.
    for (const QChar c : {QLatin1Char('.'), QLatin1Char('<'), QLatin1Char('>'), QLatin1Char('['), QLatin1Char(']')}) {
        // Messages left from before are deleted first, so the count below belongs to this mark
        // alone.
        qDeleteAll(f.doc->findChildren<Penna::Message *>());
        vi->addMark(f.doc.get(), c, Penna::Cursor(4, 1));
        QCOMPARE(f.doc->mark(4), 0u);
        QCOMPARE(f.doc->findChildren<Penna::Message *>().size(), 0);
        // Moving it off a bookmarked line leaves the bookmark.
        vi->addMark(f.doc.get(), c, Penna::Cursor(2, 3));
        vi->addMark(f.doc.get(), c, Penna::Cursor(6, 0));
        QCOMPARE(f.doc->mark(2), uint(Penna::MarkInterface::markType01));
    }
}

void OrvikViInputModeManagerTest::bookmarksSetElsewhere()
{
    Fixture f(ViewFixture::numberedLines(40));
    Vi *vi = f.vi();
    for (int line = 0; line < 26; ++line)
        f.doc->addMark(line, Penna::MarkInterface::markType01);
    QCOMPARE(vi->getMarkPosition(QLatin1Char('a')), Penna::Cursor(0, 0));
    QCOMPARE(vi->getMarkPosition(QLatin1Char('z')), Penna::Cursor(25, 0));

    qDeleteAll(f.doc->findChildren<Penna::Message *>());
    f.doc->addMark(30, Penna::MarkInterface::markType01);
    const QList<Penna::Message *> shown = f.doc->findChildren<Penna::Message *>();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first()->text(), QStringLiteral("There are no more chars for the next bookmark."));
    // Without a letter the bookmark itself still stays in the document; only the vi mark is not
    // made.
    QCOMPARE(f.doc->mark(30), uint(Penna::MarkInterface::markType01));
}

void OrvikViInputModeManagerTest::marksOnTheLine()
{
    Fixture f(ViewFixture::numberedLines(10));
    Vi *vi = f.vi();
    vi->addMark(f.doc.get(), QLatin1Char('a'), Penna::Cursor(4, 2), true, false);
    vi->addMark(f.doc.get(), QLatin1Char('b'), Penna::Cursor(4, 0), true, false);
    // Each mark gives its letter, a colon, its column and a space, the last one included. The
    // order does not follow the columns: a at 2 is before b at 0.
    QCOMPARE(vi->getMarksOnTheLine(4), QStringLiteral("a:2 b:0 "));
    QCOMPARE(vi->getMarksOnTheLine(5), QString());
    f.view->config()->setViInputMode(false);
    QCOMPARE(vi->getMarksOnTheLine(4), QString());
}

void OrvikViInputModeManagerTest::jumpList()
{
    Fixture f(ViewFixture::numberedLines(10));
    Vi *vi = f.vi();
    vi->addJump(Penna::Cursor(1, 0));
    vi->addJump(Penna::Cursor(5, 3));
    // Going back from the end of the list first adds the current position, which makes the list
    // (1,0), (5,3), (9,2). That is how the later next jump can return to (9,2).
    QCOMPARE(vi->getPrevJump(Penna::Cursor(9, 2)), Penna::Cursor(5, 3));
    QCOMPARE(vi->getPrevJump(Penna::Cursor(5, 3)), Penna::Cursor(1, 0));
    // At the start of the list there is nothing further back, so the position passed in is
    // returned unchanged.
    QCOMPARE(vi->getPrevJump(Penna::Cursor(7, 7)), Penna::Cursor(7, 7));
    QCOMPARE(vi->getNextJump(Penna::Cursor(1, 0)), Penna::Cursor(5, 3));
    QCOMPARE(vi->getNextJump(Penna::Cursor(5, 3)), Penna::Cursor(9, 2));
    QCOMPARE(vi->getNextJump(Penna::Cursor(9, 2)), Penna::Cursor(9, 2));
    QCOMPARE(vi->jumps().size(), 3);

    // A line is kept only once: (5,3) gives way to (5,7), which goes to the end. The list becomes
    // (1,0), (9,2), (5,7), still three entries.
    vi->addJump(Penna::Cursor(5, 7));
    QCOMPARE(vi->jumps().size(), 3);
    QCOMPARE(vi->jumps().last().line, 5);
    QCOMPARE(vi->jumps().last().column, 7);
    QCOMPARE(vi->jumps().first().line, 1);
    // At the end of the list the next jump stays where it is.
    QCOMPARE(vi->getNextJump(Penna::Cursor(2, 2)), Penna::Cursor(2, 2));
}

void OrvikViInputModeManagerTest::marksOutliveTheirDocument()
{
    // The document deletes its moving cursors and ranges itself: the
    // controller and the normal mode only forget theirs.
    Fixture f(ViewFixture::numberedLines(5));
    f.vi()->addMark(f.doc.get(), QLatin1Char('a'), Penna::Cursor(1, 0));
    f.vi()->addMark(f.doc.get(), QLatin1Char('^'), Penna::Cursor(2, 1), false, false);
    // Yanking a line leaves a highlight range in the normal mode handler, a second kind of object
    // that depends on the document besides the marks.
    f.type(QStringLiteral("yy"));
    QCOMPARE(f.vi()->getViNormalMode()->highlightedYankForDocument().size(), 1);
    // A reload invalidates the ranges: the highlight goes, the marks stay.
    f.doc->setText(QStringLiteral("a\nb\nc"));
    QCOMPARE(f.vi()->getViNormalMode()->highlightedYankForDocument().size(), 0);
    // A fresh yank, so that a live highlight exists when the document goes.
    f.type(QStringLiteral("yy"));
    // Destroyed ahead of the rest of the fixture; a second deletion of a cursor or range by the
    // controller or normal mode would fail here or in the cleanup.
    f.doc.reset();
    // Cleared together with the document, so nothing later can reach the view through this
    // pointer.
    f.view = nullptr;
}

void OrvikViInputModeManagerTest::storedLastChange()
{
    Fixture f(QStringList{QStringLiteral("abc")});
    ZazodViKeyParser *parser = ZazodViKeyParser::self();
    f.vi()->getViNormalMode()->startInsertMode();
    // The text is the control character 0x01, yet the stored change must hold the encoded <c-a>:
    // key and modifiers count here, not the text.
    sendKey(f, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
    // Shift is already contained in the text "A", so the stored change has a plain A and no
    // separate modifier.
    sendKey(f, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    sendKey(f, Qt::Key_Shift, Qt::ShiftModifier, QString());
    sendKey(f, Qt::Key_B, Qt::NoModifier, QStringLiteral("bc"));
    sendKey(f, Qt::Key_Control, Qt::ControlModifier, QString());
    // Escape leaves insert mode, and with that the logged keys become the last change read below.
    sendKey(f, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QCOMPARE(f.mode(), Vi::NormalMode);
    // Control+A is <c-A>, the same key as <c-a>; bare modifiers are not
    // logged; a longer text gives its first character.
    const QString expected = parser->encodeKeySequence(QStringLiteral("<c-a>")) + QStringLiteral("Ab")
                             + parser->encodeKeySequence(QStringLiteral("<esc>"));
    QCOMPARE(f.vi()->getLastChange(), expected);
    QCOMPARE(parser->decodeKeySequence(f.vi()->getLastChange()), QStringLiteral("<c-a>Ab<esc>"));
}

namespace
{
// Notes every key press that reaches any widget, and swallows it.
class KeyRecorder : public QObject
{
public:
    // Installed on the application, it sees an event before the receiving widget does. Returning
    // true stops key presses there, so no fed key changes the document or the mode; other events
    // pass on.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const QKeyEvent *e = static_cast<QKeyEvent *>(event);
        // The values are copied out because the event may not outlive this call.
        keys.append(e->key());
        modifiers.append(e->modifiers());
        texts.append(e->text());
        return true;
    }
    QList<int> keys;
    QList<Qt::KeyboardModifiers> modifiers;
    QStringList texts;
};
}

void OrvikViInputModeManagerTest::feedKeys_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");

    // A plain character has its own code as the key, 0x61 for a, while with Control the key is the
    // upper-case 0x41, the value of Qt::Key_A. The text is "a" in both rows; Escape and the arrow
    // have none.
    QTest::newRow("a") << "a" << 0x61 << int(Qt::NoModifier) << "a";
    QTest::newRow("<c-a>") << "<c-a>" << 0x41 << int(Qt::ControlModifier) << "a";
    QTest::newRow("<esc>") << "<esc>" << int(Qt::Key_Escape) << int(Qt::NoModifier) << "";
    QTest::newRow("<s-c-left>") << "<s-c-left>" << int(Qt::Key_Left) << int(Qt::ShiftModifier | Qt::ControlModifier)
                                << "";
}

void OrvikViInputModeManagerTest::feedKeys()
{
    QFETCH(QString, notation);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);

    Fixture f(QStringList{QStringLiteral("abc")});
    KeyRecorder recorder;
    qApp->installEventFilter(&recorder);
    f.vi()->feedKeyPresses(ZazodViKeyParser::self()->encodeKeySequence(notation));
    // An empty sequence must feed nothing. The comparison with a one-key list below covers both
    // calls at once.
    f.vi()->feedKeyPresses(QString());
    // Taken out before the checks, as a failed QCOMPARE returns at once. The keys therefore have
    // to be delivered during feedKeyPresses, not later from the event loop.
    qApp->removeEventFilter(&recorder);
    QCOMPARE(recorder.keys, QList<int>{key});
    QCOMPARE(int(recorder.modifiers.first()), modifiers);
    QCOMPARE(recorder.texts.first(), text);
}

void OrvikViInputModeManagerTest::unloggingOnAnEmptyLog()
{
    Fixture f(QStringList{QStringLiteral("abc")});
    f.vi()->clearCurrentChangeLog();
    // Takes the latest key out of the log; with none there it has to do nothing.
    f.vi()->doNotLogCurrentKeypress();
    QCOMPARE(f.vi()->currentChangeKeyEventsLog().size(), 0);
    // Nothing is fed for an empty last change.
    KeyRecorder recorder;
    qApp->installEventFilter(&recorder);
    f.vi()->repeatLastChange();
    qApp->removeEventFilter(&recorder);
    QCOMPARE(recorder.keys.size(), 0);
}

void OrvikViInputModeManagerTest::loggedCompletions()
{
    typedef Vi::Completion Completion;
    Fixture f(QStringList{QStringLiteral("abc")});
    Vi *vi = f.vi();
    vi->clearCurrentChangeLog();
    // Each completion logs a Control+Space press as a placeholder, which marks its place among the
    // keys; the completed text is kept apart and handed out by nextLoggedCompletion.
    vi->logCompletionEvent(Completion(QStringLiteral("one"), false, Completion::PlainText));
    vi->logCompletionEvent(Completion(QStringLiteral("two()"), false, Completion::FunctionWithoutArgs));
    QCOMPARE(vi->currentChangeKeyEventsLog().size(), 2);
    // A reference into the log, so it is read before the calls below that may change the log.
    const QKeyEvent &placeholder = vi->currentChangeKeyEventsLog().first();
    QCOMPARE(placeholder.key(), int(Qt::Key_Space));
    QCOMPARE(placeholder.modifiers(), Qt::ControlModifier);
    QCOMPARE(placeholder.text(), QStringLiteral(" "));
    // Storing the change is what makes its completions available to a replay, so it has to come
    // before the replay starts.
    vi->storeLastChangeCommand();

    // Outside a replay, and once they are used up, the completions are
    // empty plain texts.
    QCOMPARE(vi->nextLoggedCompletion().completedText(), QString());
    // The call just before did not use up an entry: the replay still begins with "one" and hands
    // out the completions in the order they were logged.
    vi->setReplayingLastChange(true);
    QCOMPARE(vi->nextLoggedCompletion().completedText(), QStringLiteral("one"));
    const Completion second = vi->nextLoggedCompletion();
    QCOMPARE(second.completedText(), QStringLiteral("two()"));
    // Built with false above, the function completion still answers true here, while the empty
    // plain text after it answers false.
    QVERIFY(second.removeTail());
    const Completion none = vi->nextLoggedCompletion();
    QCOMPARE(none.completedText(), QString());
    QCOMPARE(none.completionType(), Completion::PlainText);
    QVERIFY(!none.removeTail());
    vi->setReplayingLastChange(false);
}

// The fixtures need widgets and the recorder needs qApp, so the main function has to create a full
// application. The moc file is included because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(OrvikViInputModeManagerTest)

#include "orvikviinputmodemanagertest.moc"
