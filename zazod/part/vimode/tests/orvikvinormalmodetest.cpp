// The normal-mode key parser and its table: counts, register prefixes,
// keys taken literally, aborts, pending keys, operators waiting for their
// motion, folded lines, and the table's patterns and flags.

#include "vifixture.h"

#include "orviksearchbar.h"
#include "orviktextfolding.h"
#include "orvikvicommand.h"
#include "orvikviemulatedcommandbar.h"
#include "orvikvikeymapper.h"
#include "orvikvimotion.h"
#include "orvikvinormalmode.h"

#include <QSet>
#include <QtTest>

using ViFixture::Fixture;

namespace
{
// One row of the expected table: the pattern in readable key notation, the flags, and whether the
// row belongs to the motions or to the commands. The field order must match the rows of the
// included list.
struct Record {
    const char *pattern;
    unsigned int flags;
    bool motion;
};

// The whole table in registration order: commands, then motions.
const Record s_table[] = {
#include "normaltable.inc"
};

ZazodViNormalMode *normal(Fixture &f)
{
    return f.vi()->getViNormalMode();
}

// Hands keys straight to the normal handler (no mapper, no change log) and
// returns what it answered for the last one.
bool press(Fixture &f, const QString &notation)
{
    bool result = false;
    // The notation is encoded first, so a key such as <esc> arrives as one key and not as five
    // characters. An empty notation sends nothing and gives false.
    for (const QChar c : ZazodViKeyParser::self()->encodeKeySequence(notation)) {
        const QKeyEvent e = ViFixture::keyEventFor(c);
        result = normal(f)->handleKeypress(&e);
    }
    return result;
}

// For keys that need exact modifiers or a code without text, such as a keypad digit or a lone
// Shift. Like press(), it goes straight to the handler.
bool pressEvent(Fixture &f, int key, Qt::KeyboardModifiers mods, const QString &text)
{
    const QKeyEvent e(QEvent::KeyPress, key, mods, text);
    return normal(f)->handleKeypress(&e);
}

int caret(Fixture &f)
{
    return int(f.view->renderer()->caretStyle());
}
}

class OrvikViNormalModeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void zeroAndCounts();
    void modifiedDigitsAreNoCount_data();
    void modifiedDigitsAreNoCount();
    void hugeCountsSaturate();
    void registerPrefix_data();
    void registerPrefix();
    void literalKeyAfterFindAndFriends_data();
    void literalKeyAfterFindAndFriends();
    void digitAfterOperatorIsCount();
    void aborts_data();
    void aborts();
    void loneModifiers();
    void pendingAndUnmatchedKeys();
    void operatorWaitsWithHalfBlock();
    void foldedLinesCountAsOne();
    void searchCommands();
    void insertAndVisualEntries();
    void tablePatternsAndFlags();
    void tableMatchesNothing_data();
    void tableMatchesNothing();
    void changeMarks();
};

// Runs after each test, also when a check failed and left the test early, so searchCommands()
// can't hand the emulated bar on to the next one. The guard covers a test that ended with no
// global object alive.
void OrvikViNormalModeTest::cleanup()
{
    if (ZazodGlobal::exists())
        ZazodViewConfig::global()->setViInputModeEmulateCommandBar(false);
}

void OrvikViNormalModeTest::zeroAndCounts()
{
    Fixture f(ViewFixture::numberedLines(20));
    f.setCursor(0, 3);
    // A 0 with no count begun is the motion to the line start. In the "10" below it follows a 1
    // and is a digit, so the cursor doesn't move and the keys are kept.
    QVERIFY(press(f, QStringLiteral("0")));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 0));

    f.setCursor(0, 3);
    QVERIFY(press(f, QStringLiteral("10")));
    QCOMPARE(f.vi()->getVerbatimKeys(), QStringLiteral("10"));
    QVERIFY(press(f, QStringLiteral("j")));
    QCOMPARE(f.cursor(), Penna::Cursor(10, 3));
    QCOMPARE(f.vi()->getVerbatimKeys(), QString());

    // Through the whole key road as well.
    f.type(QStringLiteral("3k"));
    QCOMPARE(f.cursor(), Penna::Cursor(7, 3));
}

void OrvikViNormalModeTest::modifiedDigitsAreNoCount_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("consumed");
    QTest::addColumn<int>("column");

    // A keypad digit doesn't start a count, but it still goes to the table. There 0 is a motion,
    // while 5 matches nothing and is handed back unconsumed.
    QTest::newRow("keypad 0 is the motion") << int(Qt::Key_0) << int(Qt::KeypadModifier) << true << 0;
    QTest::newRow("keypad 5 matches nothing") << int(Qt::Key_5) << int(Qt::KeypadModifier) << false << 4;
    QTest::newRow("alt 3 matches nothing") << int(Qt::Key_3) << int(Qt::AltModifier) << false << 4;
}

void OrvikViNormalModeTest::modifiedDigitsAreNoCount()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, consumed);
    QFETCH(int, column);

    Fixture f({QStringLiteral("line one"), QStringLiteral("line two")});
    f.setCursor(0, 4);
    // Qt's codes for the digit keys equal their character codes, so the code can serve as the
    // event's text.
    const QString text = QString(QChar(key));
    QCOMPARE(pressEvent(f, key, Qt::KeyboardModifiers(modifiers), text), consumed);
    QCOMPARE(f.cursor(), Penna::Cursor(0, column));
    // The parser is idle again: "j" moves one line.
    press(f, QStringLiteral("j"));
    QCOMPARE(f.cursor().line(), 1);
}

void OrvikViNormalModeTest::hugeCountsSaturate()
{
    Fixture f(ViewFixture::numberedLines(5));
    QVERIFY(press(f, QStringLiteral("99999999999")));
    QVERIFY(press(f, QStringLiteral("j")));
    QCOMPARE(f.cursor(), Penna::Cursor(4, 0));
    QVERIFY(press(f, QStringLiteral("99999999999k")));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 0));

    // Counts before and after an operator multiply without overflowing.
    press(f, QStringLiteral("99999999999d99999999999"));
    // The counts on either side of an operator are multiplied, and the product is held at this
    // limit. When the command is done, the count reads 0 again.
    QCOMPARE(normal(f)->getCount(), 99999999);
    press(f, QStringLiteral("j"));
    QCOMPARE(normal(f)->getCount(), 0);

    // Motions that repeat stop at the document's ends.
    for (const char *keys : {"99999999999w", "99999999999b", "99999999999e", "99999999999E", "99999999999W",
                             "99999999999B", "99999999999ge", "99999999999gj", "99999999999$", "99999999999|",
                             "99999999999G", "99999999999gg", "99999999999l", "99999999999h"}) {
        press(f, QLatin1String(keys));
        QVERIFY2(f.cursor().line() >= 0 && f.cursor().line() < 5, keys);
    }
}

void OrvikViNormalModeTest::registerPrefix_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("upper case names the letter") << "\"A" << "a";
    QTest::newRow("a digit is a register") << "\"3" << "3";
    QTest::newRow("underscore") << "\"_" << "_";
    QTest::newRow("plus") << "\"+" << "+";
    QTest::newRow("caret") << "\"^" << "^";
    // The percent sign is no register for this prefix. The key is consumed, but no register is
    // chosen and the kept keys are dropped.
    QTest::newRow("percent resets") << "\"%" << "";
}

void OrvikViNormalModeTest::registerPrefix()
{
    QFETCH(QString, keys);
    QFETCH(QString, chosen);

    Fixture f({QStringLiteral("abc")});
    // The quote and the register's name are sent apart, because press() reports the answer for the
    // last key alone and both must be consumed.
    QVERIFY(press(f, keys.left(1)));
    QVERIFY(press(f, keys.mid(1)));
    // The argument is what comes back when no register was chosen. A null character can't be
    // mistaken for a register name.
    const QChar reg = normal(f)->getChosenRegister(QChar());
    QCOMPARE(reg.isNull() ? QString() : QString(reg), chosen);
    if (chosen.isEmpty())
        QCOMPARE(f.vi()->getVerbatimKeys(), QString());
}

void OrvikViNormalModeTest::literalKeyAfterFindAndFriends_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("column");

    QTest::newRow("f3 finds the digit") << "a3b3" << "f3" << 1;
    // The 2 before f is a count and the 3 after it is the character to find. The line has 3 at
    // columns 1 and 3, and the second one is reached.
    QTest::newRow("2f3") << "a3b3" << "2f3" << 3;
    QTest::newRow("t/ opens no search") << "ab/c" << "t/" << 1;
    QTest::newRow("f? opens no search") << "ab?c" << "f?" << 2;
    // After $ the cursor is at column 3. The 0 belongs to F, which finds the one at 2; taken as a
    // motion it would lead to column 0.
    QTest::newRow("F0") << "0a0b" << "$F0" << 2;
}

void OrvikViNormalModeTest::literalKeyAfterFindAndFriends()
{
    QFETCH(QString, line);
    QFETCH(QString, keys);
    QFETCH(int, column);

    Fixture f({line});
    press(f, keys);
    QCOMPARE(f.cursor(), Penna::Cursor(0, column));
    QCOMPARE(f.vi()->getVerbatimKeys(), QString());
    // A default cursor means that no search was begun, so the / and ? of these rows were taken as
    // plain characters.
    QCOMPARE(normal(f)->searchStartPosition(), Penna::Cursor());
}

void OrvikViNormalModeTest::digitAfterOperatorIsCount()
{
    Fixture f({QStringLiteral("abc")});
    for (const char *waiting : {"f", "t", "F", "T", "r", "q", "@"}) {
        press(f, QLatin1String(waiting));
        // These keys take the next key as it is, so the mapper is told to leave that key alone.
        QVERIFY2(f.vi()->keyMapper().doNotMapNextKeypress(), waiting);
        press(f, QStringLiteral("<esc>"));
        // press() goes around the mapper, so <esc> ends the waiting command but not the mapper's
        // note. A key sent to the mapper itself uses the note up, and the next round starts
        // without it.
        f.vi()->keyMapper().handleKeypress(QLatin1Char('x'));
    }
    press(f, QStringLiteral("df"));
    QVERIFY(!f.vi()->keyMapper().doNotMapNextKeypress());
    // The 3 after "df" is a count digit: the parser still waits.
    QVERIFY(press(f, QStringLiteral("3")));
    QCOMPARE(f.vi()->getVerbatimKeys(), QStringLiteral("df3"));
    QCOMPARE(normal(f)->getCount(), 0);
    press(f, QStringLiteral("<esc>"));
}

void OrvikViNormalModeTest::aborts_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("abort");

    QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true;
    QTest::newRow("shift escape") << int(Qt::Key_Escape) << int(Qt::ShiftModifier) << true;
    QTest::newRow("control [") << int(Qt::Key_BracketLeft) << int(Qt::ControlModifier) << true;
    QTest::newRow("control c") << int(Qt::Key_C) << int(Qt::ControlModifier) << true;
    // With Shift added, the key is no abort. It is handed back, yet the kept keys are gone all the
    // same, because nothing in the table begins with 2d and this key.
    QTest::newRow("control shift c") << int(Qt::Key_C) << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
}

void OrvikViNormalModeTest::aborts()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, abort);

    Fixture f({QStringLiteral("abc")});
    press(f, QStringLiteral("2d"));
    QCOMPARE(caret(f), int(ZazodRenderer::HalfBlockCaret));
    // Set by hand to show that an abort also ends the temporary normal mode. For the row that
    // doesn't abort, neither this nor the caret is checked.
    f.vi()->setTemporaryNormalMode(true);
    QCOMPARE(pressEvent(f, key, Qt::KeyboardModifiers(modifiers), QString()), abort);
    QCOMPARE(f.vi()->getVerbatimKeys(), QString());
    if (abort) {
        QCOMPARE(caret(f), int(ZazodRenderer::BlockCaret));
        QVERIFY(!f.vi()->getTemporaryNormalMode());
    }
}

// Shift alone arrives as a key of its own before a capital letter. If it counted as an unmatched
// key, the pending d in "dW" would be lost before the W came.
void OrvikViNormalModeTest::loneModifiers()
{
    Fixture f({QStringLiteral("abc")});
    press(f, QStringLiteral("d"));
    for (int key : {int(Qt::Key_Shift), int(Qt::Key_Control), int(Qt::Key_Alt), int(Qt::Key_Meta)}) {
        QVERIFY(!pressEvent(f, key, Qt::NoModifier, QString()));
        QCOMPARE(f.vi()->getVerbatimKeys(), QStringLiteral("d"));
    }
}

void OrvikViNormalModeTest::pendingAndUnmatchedKeys()
{
    Fixture f({QStringLiteral("abc")});
    // "Z" waits for "ZZ" or "ZQ".
    QVERIFY(!press(f, QStringLiteral("Z")));
    // A key that is still waiting answers false, just as one that matches nothing. The kept keys
    // tell the two apart: Z stays in them, while the unmatched Q below empties them.
    QCOMPARE(f.vi()->getVerbatimKeys(), QStringLiteral("Z"));
    QVERIFY(press(f, QStringLiteral("Q")));
    QCOMPARE(f.vi()->getVerbatimKeys(), QString());

    // A key that matches nothing resets and is handed back.
    QVERIFY(!press(f, QStringLiteral("Q")));
    QCOMPARE(f.vi()->getVerbatimKeys(), QString());
    // The d waits for a motion and c is none, so the pair is dropped as a whole and the parser is
    // idle again.
    QVERIFY(!press(f, QStringLiteral("dc")));
    QCOMPARE(f.vi()->getVerbatimKeys(), QString());
}

void OrvikViNormalModeTest::operatorWaitsWithHalfBlock()
{
    Fixture f({QStringLiteral("one two"), QStringLiteral("three")});
    QVERIFY(f.vi());
    QCOMPARE(caret(f), int(ZazodRenderer::BlockCaret));
    QVERIFY(!press(f, QStringLiteral("d")));
    QCOMPARE(caret(f), int(ZazodRenderer::HalfBlockCaret));
    // The motion completes the command and the caret is a block again.
    QVERIFY(press(f, QStringLiteral("w")));
    QCOMPARE(caret(f), int(ZazodRenderer::BlockCaret));
    QCOMPARE(f.vi()->getVerbatimKeys(), QString());
    // dw takes the word and the blank behind it, so "one two" becomes "two" and the cursor stays
    // at column 0.
    QCOMPARE(f.text(), QStringLiteral("two\nthree"));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 0));

    // "gu" then "u" is the line form, "r" waits with the underline caret.
    QVERIFY(press(f, QStringLiteral("guu")));
    QCOMPARE(f.vi()->getVerbatimKeys(), QString());
    QVERIFY(!press(f, QStringLiteral("r")));
    QCOMPARE(caret(f), int(ZazodRenderer::UnderlineCaret));
    press(f, QStringLiteral("<esc>"));
}

void OrvikViNormalModeTest::foldedLinesCountAsOne()
{
    Fixture f(ViewFixture::numberedLines(10));
    QVERIFY2(f.view->textFolding().newFoldingRange(Penna::Range(1, 6, 4, 6), Zazod::TextFolding::IsFolded) >= 0,
             "the fold was refused");
    f.setCursor(0, 0);
    press(f, QStringLiteral("j"));
    QCOMPARE(f.cursor().line(), 1);
    press(f, QStringLiteral("j"));
    QCOMPARE(f.cursor().line(), 5);
    press(f, QStringLiteral("k"));
    QCOMPARE(f.cursor().line(), 1);
    press(f, QStringLiteral("2j"));
    // A count goes by visible lines: the first step leads from 1 to 5, the second to 6.
    QCOMPARE(f.cursor().line(), 6);
}

void OrvikViNormalModeTest::searchCommands()
{
    Fixture f({QStringLiteral("abc def")});
    f.setCursor(0, 4);
    // Set to the opposite of what / means, so the check below shows that the command itself made
    // the direction forward.
    f.vi()->setLastSearchBackwards(true);
    QVERIFY(!f.view->hasSearchBar());
    QVERIFY(press(f, QStringLiteral("/")));
    QCOMPARE(normal(f)->searchStartPosition(), Penna::Cursor(0, 4));
    QVERIFY(!f.vi()->lastSearchBackwards());
    // The classic search bar opens.
    QVERIFY(f.view->hasSearchBar());
    QVERIFY(f.view->searchBar()->isVisible());
    // The / stays among the kept keys while the bar is open, since the command isn't complete
    // until the search ends.
    QCOMPARE(f.vi()->getVerbatimKeys(), QStringLiteral("/"));
    press(f, QStringLiteral("<esc>"));

    f.setCursor(0, 2);
    QVERIFY(press(f, QStringLiteral("?")));
    QCOMPARE(normal(f)->searchStartPosition(), Penna::Cursor(0, 2));
    QVERIFY(f.vi()->lastSearchBackwards());
    press(f, QStringLiteral("<esc>"));

    // The emulated bar notes the backward direction itself.
    ZazodViewConfig::global()->setViInputModeEmulateCommandBar(true);
    f.vi()->setLastSearchBackwards(false);
    QVERIFY(press(f, QStringLiteral("?")));
    // Here the direction is held in the bar's mode and the last search stays as it was, unlike
    // with the classic bar above.
    QVERIFY(!f.vi()->lastSearchBackwards());
    QCOMPARE(f.view->viModeEmulatedCommandBar()->mode(), ZazodViEmulatedCommandBar::SearchBackward);
    QVERIFY(f.view->viModeEmulatedCommandBar()->isVisible());
    press(f, QStringLiteral("<esc>"));

    // With an operator pending, the search's end completes the motion.
    f.setCursor(0, 1);
    press(f, QStringLiteral("d/"));
    QCOMPARE(f.vi()->getVerbatimKeys(), QStringLiteral("d/"));
    // Stands in for the search moving the cursor. The <enter> below completes the waiting "d/" and
    // so ends the operator, which leaves no keys behind.
    f.setCursor(0, 5);
    QVERIFY(press(f, QStringLiteral("<enter>")));
    QCOMPARE(f.vi()->getVerbatimKeys(), QString());
}

void OrvikViNormalModeTest::insertAndVisualEntries()
{
    Fixture f({QStringLiteral("  abc"), QStringLiteral("")});
    f.setCursor(0, 3);
    f.type(QStringLiteral("i"));
    QCOMPARE(f.mode(), ZazodViInputModeManager::InsertMode);
    f.type(QStringLiteral("<esc>"));
    QCOMPARE(f.mode(), ZazodViInputModeManager::NormalMode);
    f.type(QStringLiteral("A"));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 5));
    f.type(QStringLiteral("<esc>I"));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 2));
    f.type(QStringLiteral("<esc>a"));
    // Leaving insert mode at 2 steps back to 1, and a then starts one column further on, at 2
    // again.
    QCOMPARE(f.cursor(), Penna::Cursor(0, 2));
    // Mark "^" is where insert mode was left, before the step back.
    f.type(QStringLiteral("<esc>jgi"));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 2));
    f.type(QStringLiteral("<esc>R"));
    QCOMPARE(f.mode(), ZazodViInputModeManager::ReplaceMode);
    f.type(QStringLiteral("<esc>v"));
    QCOMPARE(f.mode(), ZazodViInputModeManager::VisualMode);
}

void OrvikViNormalModeTest::tablePatternsAndFlags()
{
    Fixture f({QStringLiteral("abc")});
    ZazodViNormalMode *n = normal(f);
    const int records = int(sizeof(s_table) / sizeof(s_table[0]));
    // The three totals belong together: 103 commands and 83 motions make 186. A key added to the
    // table needs the list, these numbers and the offset in the loop changed together.
    QCOMPARE(records, 186);
    QCOMPARE(int(n->commands().size()), 103);
    QCOMPARE(int(n->motions().size()), 83);

    QSet<QString> patterns;
    for (int i = 0; i < records; ++i) {
        const Record &r = s_table[i];
        // The list is in one run but the handler keeps two, so row 103 is motion 0. The cast gives
        // both branches of the conditional the same pointer type.
        const ZazodViCommand *record = r.motion ? static_cast<const ZazodViCommand *>(n->motions().at(i - 103))
                                                : n->commands().at(i);
        const QString encoded = ZazodViKeyParser::self()->encodeKeySequence(QString::fromUtf8(r.pattern));
        QVERIFY2(record->pattern() == encoded, r.pattern);
        QVERIFY2(record->flags() == r.flags, r.pattern);
        // Two equal patterns would compete for the same keys. The set spans commands and motions,
        // so a clash between the two is found as well.
        QVERIFY2(!patterns.contains(encoded), r.pattern);
        patterns.insert(encoded);
    }

    // Encoded keys where the notation names one key, angle brackets kept in
    // the expressions.
    auto patternOf = [n](int index) { return n->commands().at(index)->pattern(); };
    // <return> is encoded as one key, so z<return> has two characters. In ">>" and "i[><]" the
    // brackets name no key and must come through unchanged.
    QCOMPARE(patternOf(56).length(), 2); // z<return>
    QCOMPARE(patternOf(44), QStringLiteral(">>"));
    // These indices depend on the order of registration, and a row added before them moves them.
    QCOMPARE(n->motions().at(75)->pattern(), QStringLiteral("i[><]"));
    QCOMPARE(n->motions().at(81)->pattern().length(), 2); // /<enter>
}

void OrvikViNormalModeTest::tableMatchesNothing_data()
{
    QTest::addColumn<QString>("keys");
    // After d, the g could still begin a motion and is kept. gu is an operator and no motion, so
    // the u leaves nothing that matches.
    QTest::newRow("dgu") << "dgu";
    QTest::newRow("backquote comma") << "`,";
    QTest::newRow("quote full stop") << "'.";
}

void OrvikViNormalModeTest::tableMatchesNothing()
{
    QFETCH(QString, keys);
    Fixture f({QStringLiteral("abc")});
    // The answer is for the last key. That no keys are left and the cursor hasn't moved shows that
    // nothing of the sequence was carried out.
    QVERIFY(!press(f, keys));
    QCOMPARE(f.vi()->getVerbatimKeys(), QString());
    QCOMPARE(f.cursor(), Penna::Cursor(0, 0));
}

void OrvikViNormalModeTest::changeMarks()
{
    Fixture f({QStringLiteral("one"), QStringLiteral("two")});
    ZazodViInputModeManager *vi = f.vi();
    f.setCursor(0, 1);
    f.type(QStringLiteral("iabc<esc>"));
    QCOMPARE(f.text(), QStringLiteral("oabcne\ntwo"));
    // The three inserted characters take columns 1 to 3. The [ mark is on the first, the . mark on
    // the last, and the ] mark is one past it at column 4.
    QCOMPARE(vi->getMarkPosition(QLatin1Char('[')), Penna::Cursor(0, 1));
    QCOMPARE(vi->getMarkPosition(QLatin1Char(']')), Penna::Cursor(0, 4));
    QCOMPARE(vi->getMarkPosition(QLatin1Char('.')), Penna::Cursor(0, 3));

    // The edit goes to the document directly, with no vi command involved, and still moves the
    // marks. Nothing is left of removed text, so the three marks meet at its start.
    f.doc->removeText(Penna::Range(1, 1, 1, 2));
    for (const QChar mark : {QLatin1Char('['), QLatin1Char(']'), QLatin1Char('.')})
        QCOMPARE(vi->getMarkPosition(mark), Penna::Cursor(1, 1));
    // Change marks never bookmark a line.
    QCOMPARE(f.doc->mark(1), 0u);
}

QTEST_MAIN(OrvikViNormalModeTest)
#include "orvikvinormalmodetest.moc"
