// The primitives every vi mode handler stands on: the text of a range,
// deleting into registers, the clipboard rule, register reads, the word
// and the character under the cursor, messages and mode switches.

#include "vifixture.h"

#include "orvikglobal.h"
#include "orvikvimodebase.h"
#include "orvikvinormalmode.h"
#include "orvikvivisualmode.h"

#include <penna/message.h>

#include <QSignalSpy>
#include <QtTest>

using ViFixture::Fixture;
using ViFixture::Probe;
typedef ZazodViInputModeManager Vi;

namespace
{
// The order is start line, start column, end line, end column, the same as in the data rows, so
// one QCOMPARE checks a whole range.
QList<int> positions(const ZazodViRange &r)
{
    return QList<int>{r.startLine, r.startColumn, r.endLine, r.endColumn};
}

// Counts what is alive under the document at the moment of the call. A message that has been
// replaced and deleted drops out of the list, so the sizes compared in the tests are those of
// current messages.
QList<Penna::Message *> messages(Fixture &f)
{
    return f.doc->findChildren<Penna::Message *>();
}

// One character outside the Basic Multilingual Plane: four bytes in UTF-8, but a surrogate pair of
// two QChars in a QString. It therefore takes two columns, and a column between its halves is a
// position that an edit or a cursor must not use.
const QString s_face = QString::fromUtf8("\xf0\x9f\x98\x80");
}

// Qt Test calls the private slots one by one. A slot ending in _data is not a test itself: it
// fills the table for the slot of the same name, which then runs once per row. Each test builds
// its own Fixture, so text and cursor do not carry over, while ZazodGlobal::self() is reached
// statically.
class OrvikViModeBaseTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void getRange_data();
    void getRange();
    void deleteLastLine();
    void deleteRegisters_data();
    void deleteRegisters();
    void deleteWithoutRegister();
    void deleteReadOnly();
    void deleteKeepsPairsWhole();
    void clipboardRule_data();
    void clipboardRule();
    void registerContent();
    void wordUnderCursor_data();
    void wordUnderCursor();
    void noWordUnderCursor();
    void charAtVirtualColumn_data();
    void charAtVirtualColumn();
    void updateCursorKeepsPairsWhole();
    void messagesInTheView();
    void messagesWithViModeOff();
    void undoMerging();
    void visualSwitches();
    void effectiveCount_data();
    void effectiveCount();
};

// getRange() returns text and also rewrites the range it is given, so a row holds both the
// expected text and, in "after", the positions expected afterwards. The line numbers refer to the
// six lines built in getRange().
void OrvikViModeBaseTest::getRange_data()
{
    QTest::addColumn<QList<int>>("range");
    QTest::addColumn<int>("motion");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("after");

    const int ex = ViMotion::ExclusiveMotion;
    const int in = ViMotion::InclusiveMotion;
    QTest::newRow("line-wise") << QList<int>{2, 3, 3, 1} << ex << int(LineWise) << "two three\nfour five\n"
                               << QList<int>{2, 0, 3, 9};
    // The start lies after the end here, so the two are swapped. The inclusive motion still adds
    // one to the end column, giving 10 on a line of 9 characters, without changing the text.
    QTest::newRow("line-wise inclusive") << QList<int>{3, 1, 2, 3} << in << int(LineWise) << "two three\nfour five\n"
                                         << QList<int>{2, 0, 3, 10};
    // Columns 2 to 5 inclusive are "cdef". The end is turned into an exclusive one, so 5 becomes
    // 6.
    QTest::newRow("character-wise inclusive")
        << QList<int>{4, 2, 4, 5} << in << int(CharWise) << "cdef" << QList<int>{4, 2, 4, 6};
    QTest::newRow("character-wise exclusive")
        << QList<int>{4, 2, 4, 5} << ex << int(CharWise) << "cde" << QList<int>{4, 2, 4, 5};
    // Given backwards: after the swap it runs from column 2 of "zero" to column 1 of "one", which
    // is "ro", a line break and "o".
    QTest::newRow("character-wise over lines")
        << QList<int>{1, 1, 0, 2} << ex << int(CharWise) << "ro\no" << QList<int>{0, 2, 1, 1};
    // The same columns are cut out of each line: 1 to 2 inclusive gives "er" from "zero" and "ne"
    // from "one".
    QTest::newRow("block") << QList<int>{0, 1, 1, 2} << in << int(Block) << "er\nne" << QList<int>{0, 1, 1, 3};
    QTest::newRow("no positions") << QList<int>{-1, -1, -1, -1} << ex << int(CharWise) << ""
                                  << QList<int>{-1, -1, -1, -1};
    // A missing start line yields no text, yet the columns are still widened to 0 and 9 while the
    // line stays -1.
    QTest::newRow("no start, line-wise") << QList<int>{-1, -1, 2, 0} << ex << int(LineWise) << ""
                                         << QList<int>{-1, 0, 2, 9};
    QTest::newRow("inclusive end on a pair's first half")
        << QList<int>{5, 0, 5, 1} << in << int(CharWise) << QStringLiteral("a") + s_face << QList<int>{5, 0, 5, 3};
    // Column 2 is the pair's second half, so the start moves back to 1 and the whole pair is in
    // the text.
    QTest::newRow("start on a pair's second half")
        << QList<int>{5, 2, 5, 4} << ex << int(CharWise) << s_face + QStringLiteral("b") << QList<int>{5, 1, 5, 4};
}

void OrvikViModeBaseTest::getRange()
{
    QFETCH(QList<int>, range);
    QFETCH(int, motion);
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(QList<int>, after);

    Fixture f(QStringList{QStringLiteral("zero"), QStringLiteral("one"), QStringLiteral("two three"),
                          QStringLiteral("four five"), QStringLiteral("abcdefgh"),
                          QStringLiteral("a") + s_face + QStringLiteral("bc")});
    Probe probe(f);
    ZazodViRange r(range[0], range[1], range[2], range[3], ViMotion::MotionType(motion));
    // This call has to come before the check of the positions, since it is what changes r.
    QCOMPARE(probe.getRange(r, OperationMode(mode)), text);
    QCOMPARE(positions(r), after);
}

// The last line has no line break after it, so the one before it must go, or an empty line would
// be left behind. The register still receives "last" with a line break at its end.
void OrvikViModeBaseTest::deleteLastLine()
{
    Fixture f(QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("last")});
    Probe probe(f);
    ZazodViRange r(2, 1, 2, 2, ViMotion::InclusiveMotion);
    QVERIFY(probe.deleteRange(r, LineWise, true));
    QCOMPARE(f.text(), QStringLiteral("a\nb"));
    QCOMPARE(f.reg(QLatin1Char('-')), QStringLiteral("last\n"));
    QCOMPARE(f.regFlag(QLatin1Char('-')), LineWise);
}

// With no register chosen, text from within one line goes to '-' and text over several lines to
// '0'. A chosen register takes either kind.
void OrvikViModeBaseTest::deleteRegisters_data()
{
    QTest::addColumn<QChar>("prefix");
    QTest::addColumn<int>("endLine");
    QTest::addColumn<QChar>("reg");
    QTest::newRow("one line") << QChar() << 0 << QChar('-');
    QTest::newRow("several lines") << QChar() << 1 << QChar('0');
    QTest::newRow("one line into a") << QChar('a') << 0 << QChar('a');
    QTest::newRow("several lines into a") << QChar('a') << 1 << QChar('a');
}

void OrvikViModeBaseTest::deleteRegisters()
{
    QFETCH(QChar, prefix);
    QFETCH(int, endLine);
    QFETCH(QChar, reg);

    Fixture f(QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")});
    // Known text in all three registers makes an unwanted write to one of the other two visible.
    for (const QChar r : {QChar('-'), QChar('0'), QChar('a')})
        f.viGlobal()->fillRegister(r, QStringLiteral("untouched"));
    Probe probe(f);
    probe.setRegister(prefix);
    ZazodViRange r(0, 1, endLine, 2, ViMotion::ExclusiveMotion);
    QVERIFY(probe.deleteRange(r, CharWise, true));
    const QString removed = endLine == 0 ? QStringLiteral("i") : QStringLiteral("irst\nse");
    QCOMPARE(f.reg(reg), removed);
    QCOMPARE(f.regFlag(reg), CharWise);
    for (const QChar other : {QChar('-'), QChar('0'), QChar('a')}) {
        if (other != reg)
            QCOMPARE(f.reg(other), QStringLiteral("untouched"));
    }
}

// With false as the last argument the registers stay as they were, but the text is removed all the
// same and still reaches the clipboard history.
void OrvikViModeBaseTest::deleteWithoutRegister()
{
    Fixture f(QStringList{QStringLiteral("xyz ab"), QStringLiteral("c")});
    for (const QChar r : {QChar('-'), QChar('0')})
        f.viGlobal()->fillRegister(r, QStringLiteral("untouched"));
    QSignalSpy clipboard(ZazodGlobal::self(), &ZazodGlobal::clipboardHistoryChanged);
    Probe probe(f);
    ZazodViRange r(0, 4, 0, 5, ViMotion::InclusiveMotion);
    QVERIFY(probe.deleteRange(r, CharWise, false));
    QCOMPARE(f.text(), QStringLiteral("xyz \nc"));
    QCOMPARE(f.reg(QLatin1Char('-')), QStringLiteral("untouched"));
    QCOMPARE(f.reg(QLatin1Char('0')), QStringLiteral("untouched"));
    QCOMPARE(clipboard.count(), 1);
    QCOMPARE(ZazodGlobal::self()->clipboardHistory().first(), QStringLiteral("ab"));
}

// A failed removal returns false and leaves the document alone, but the text has already been
// stored: the registers are filled as if the deletion had worked.
void OrvikViModeBaseTest::deleteReadOnly()
{
    Fixture f(QStringList{QStringLiteral("keep me"), QStringLiteral("and me")});
    f.doc->setReadWrite(false);
    Probe probe(f);
    ZazodViRange lines(0, 0, 1, 0, ViMotion::ExclusiveMotion);
    QVERIFY(!probe.deleteRange(lines, LineWise, true));
    QCOMPARE(f.reg(QLatin1Char('0')), QStringLiteral("keep me\nand me\n"));
    ZazodViRange chars(0, 0, 0, 3, ViMotion::InclusiveMotion);
    QVERIFY(!probe.deleteRange(chars, CharWise, true));
    QCOMPARE(f.reg(QLatin1Char('-')), QStringLiteral("keep"));
    QCOMPARE(f.text(), QStringLiteral("keep me\nand me"));

    // Writable again, so that the next failure can only come from the range and not from the
    // document's state.
    f.doc->setReadWrite(true);
    ZazodViRange none;
    QVERIFY(!probe.deleteRange(none, CharWise, true));
    QCOMPARE(f.text(), QStringLiteral("keep me\nand me"));
}

// The range names only the pair's second half, column 2. The start moves back to 1 and the
// inclusive end becomes 3, so both halves go; removing one would leave a lone surrogate in the
// text.
void OrvikViModeBaseTest::deleteKeepsPairsWhole()
{
    Fixture f(QStringList{QStringLiteral("a") + s_face + QStringLiteral("b")});
    Probe probe(f);
    ZazodViRange r(0, 2, 0, 2, ViMotion::InclusiveMotion);
    QVERIFY(probe.deleteRange(r, CharWise, true));
    QCOMPARE(f.text(), QStringLiteral("ab"));
    QCOMPARE(f.reg(QLatin1Char('-')), s_face);
}

// Text is copied only from '-' and '0', and only if it is longer than one character and not all
// blanks. The blank row has three characters, so its length is not what keeps it out.
void OrvikViModeBaseTest::clipboardRule_data()
{
    QTest::addColumn<QChar>("reg");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("copied");
    QTest::newRow("one character") << QChar('-') << "x" << false;
    QTest::newRow("only blanks") << QChar('0') << "  \t" << false;
    QTest::newRow("two letters into -") << QChar('-') << "ab" << true;
    QTest::newRow("two letters into 0") << QChar('0') << "ab" << true;
    QTest::newRow("two letters into a") << QChar('a') << "ab" << false;
}

void OrvikViModeBaseTest::clipboardRule()
{
    QFETCH(QChar, reg);
    QFETCH(QString, text);
    QFETCH(bool, copied);
    Fixture f(QStringList{QStringLiteral("text")});
    // The spy must exist before the yank, as it records only signals sent after its creation. The
    // history itself is compared only when a copy is expected, because otherwise its first entry
    // says nothing about this call.
    QSignalSpy clipboard(ZazodGlobal::self(), &ZazodGlobal::clipboardHistoryChanged);
    Probe(f).yankToClipBoard(reg, text);
    QCOMPARE(clipboard.count(), copied ? 1 : 0);
    if (copied)
        QCOMPARE(ZazodGlobal::self()->clipboardHistory().first(), text);
}

// A null string means that the register was never filled, and this is reported to the user. A
// filled register without characters gives an empty string that is not null, and no message.
void OrvikViModeBaseTest::registerContent()
{
    Fixture f(QStringList{QStringLiteral("text")});
    Probe probe(f);
    QVERIFY(probe.getRegisterContent(QLatin1Char('q')).isNull());
    QCOMPARE(messages(f).size(), 1);
    QCOMPARE(messages(f).first()->text(), QStringLiteral("Nothing in register q"));

    f.viGlobal()->fillRegister(QLatin1Char('w'), QLatin1String(""));
    Probe quiet(f);
    const QString empty = quiet.getRegisterContent(QLatin1Char('w'));
    QVERIFY(!empty.isNull());
    QVERIFY2(empty.isEmpty(), qPrintable(empty));
    // The one message is still that for register q. A second report from the same probe would
    // replace the first and leave the count at 1, so the count is taken with another probe.
    QCOMPARE(messages(f).size(), 1);
}

void OrvikViModeBaseTest::wordUnderCursor_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<Penna::Range>("range");
    QTest::addColumn<QString>("word");
    QTest::addColumn<Penna::Cursor>("cursor");

    // The cursor moves onto the first word character at or after it.
    QTest::newRow("on an opening parenthesis")
        << "(foo bar)" << 0 << 0 << Penna::Range(0, 1, 0, 4) << "foo" << Penna::Cursor(0, 1);
    // The cursor is already on a word character and stays at 6, while the range reaches back to
    // the word's start at 5.
    QTest::newRow("inside a word") << "(foo bar)" << 0 << 6 << Penna::Range(0, 5, 0, 8) << "bar" << Penna::Cursor(0, 6);
    QTest::newRow("blanks before the word")
        << "(   foo bar" << 0 << 0 << Penna::Range(0, 4, 0, 7) << "foo" << Penna::Cursor(0, 4);
    QTest::newRow("one letter after a blank")
        << "; x" << 0 << 0 << Penna::Range(0, 2, 0, 3) << "x" << Penna::Cursor(0, 2);
    // Only ")" is left on the first line, so the search goes on to the next one and the cursor
    // changes lines with it.
    QTest::newRow("word on the next line")
        << "a)\nx ;; ." << 0 << 1 << Penna::Range(1, 0, 1, 1) << "x" << Penna::Cursor(1, 0);
    // Underscore and digits belong to a word, "+" does not. The range's end, 4, is the blank after
    // "_a1".
    QTest::newRow("underscore and digits")
        << "+_a1 b" << 0 << 0 << Penna::Range(0, 1, 0, 4) << "_a1" << Penna::Cursor(0, 1);
}

void OrvikViModeBaseTest::wordUnderCursor()
{
    QFETCH(QString, lines);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(Penna::Range, range);
    QFETCH(QString, word);
    QFETCH(Penna::Cursor, cursor);

    Fixture f(lines.split(QLatin1Char('\n')));
    Probe probe(f);
    f.setCursor(line, column);
    QCOMPARE(probe.getWordRangeUnderCursor(), range);
    QCOMPARE(f.cursor(), cursor);
    // Asking for the range has moved the cursor, so it is put back to let the second call start
    // from the same place.
    f.setCursor(line, column);
    QCOMPARE(probe.getWordUnderCursor(), word);
}

void OrvikViModeBaseTest::noWordUnderCursor()
{
    Fixture f(QStringList{QStringLiteral("x ;; ."), QStringLiteral(" ,")});
    Probe probe(f);
    // Column 2 is the first ";". The "x" before it is not found, as the search only goes forward;
    // with no word up to the document's end, the range is invalid and the cursor stays where it
    // was.
    f.setCursor(0, 2);
    QVERIFY(!probe.getWordRangeUnderCursor().isValid());
    QCOMPARE(f.cursor(), Penna::Cursor(0, 2));
    QCOMPARE(probe.getWordUnderCursor(), QString());
}

// Columns are counted with tabs expanded to a width of 8, as passed by the test. A leading tab
// covers 0 to 7, so "a" is at 8; after "x" the tab covers just 1 to 7. A column past the text
// gives a null QChar.
void OrvikViModeBaseTest::charAtVirtualColumn_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QChar>("expected");
    QTest::newRow("inside a tab") << "\tab" << 5 << QChar('\t');
    QTest::newRow("tab's first column") << "\tab" << 0 << QChar('\t');
    QTest::newRow("after the tab") << "\tab" << 8 << QChar('a');
    QTest::newRow("tab after a letter") << "x\ty" << 7 << QChar('\t');
    QTest::newRow("past the end") << "ab" << 2 << QChar();
    QTest::newRow("empty line") << "" << 0 << QChar();
}

void OrvikViModeBaseTest::charAtVirtualColumn()
{
    QFETCH(QString, line);
    QFETCH(int, column);
    QFETCH(QChar, expected);
    Fixture f(QStringList{QStringLiteral("text")});
    // The line is handed over as a string, so the fixture's own text plays no part in the result.
    QCOMPARE(Probe(f).getCharAtVirtualColumn(line, column, 8), expected);
}

// Column 2 lies between the pair's halves, so the cursor goes back to 1. Column 3 is a proper
// boundary and is kept.
void OrvikViModeBaseTest::updateCursorKeepsPairsWhole()
{
    Fixture f(QStringList{QStringLiteral("a") + s_face + QStringLiteral("b")});
    Probe probe(f);
    probe.updateCursor(Penna::Cursor(0, 2));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 1));
    probe.updateCursor(Penna::Cursor(0, 3));
    QCOMPARE(f.cursor(), Penna::Cursor(0, 3));
    QCOMPARE(probe.getCharUnderCursor(), QChar('b'));
}

void OrvikViModeBaseTest::messagesInTheView()
{
    Fixture f(QStringList{QStringLiteral("text")});
    Probe probe(f);
    probe.error(QStringLiteral("first"));
    probe.error(QStringLiteral("second"));
    QCOMPARE(messages(f).size(), 1);
    Penna::Message *m = messages(f).first();
    QCOMPARE(m->text(), QStringLiteral("second"));
    QCOMPARE(m->messageType(), Penna::Message::Error);
    QCOMPARE(m->position(), Penna::Message::BottomInView);
    QCOMPARE(m->autoHide(), 2000);
    QVERIFY2(m->view() == f.view, "the message is not bound to the view");

    // The kind of message makes no difference to the replacing: a positive one takes the place of
    // an error. The list is fetched anew below because m pointed to the replaced message.
    probe.message(QStringLiteral("fine"));
    QCOMPARE(messages(f).size(), 1);
    QCOMPARE(messages(f).first()->messageType(), Penna::Message::Positive);
    QCOMPARE(messages(f).first()->text(), QStringLiteral("fine"));
}

void OrvikViModeBaseTest::messagesWithViModeOff()
{
    Fixture f(QStringList{QStringLiteral("text")});
    Probe probe(f);
    probe.error(QStringLiteral("shown"));
    QCOMPARE(messages(f).size(), 1);
    f.view->config()->setViInputMode(false);
    probe.error(QStringLiteral("not shown"));
    // The count is 0 and not 1: the new message is not shown, and the earlier one is gone too.
    QCOMPARE(messages(f).size(), 0);
}

// Entering insert or replace mode starts to merge edits into one undo step, and going back to
// normal mode ends it. The counts are therefore read after startNormalMode().
void OrvikViModeBaseTest::undoMerging()
{
    Fixture f(QStringList{QStringLiteral("abcdefgh")});
    ZazodViModeBase *base = f.vi()->getViNormalMode();
    // An insertion and a removal elsewhere: two undo steps unless merged.
    auto twoEdits = [&f] {
        f.doc->insertText(Penna::Cursor(0, 0), QStringLiteral("x"));
        f.doc->removeText(Penna::Range(0, 5, 0, 6));
    };
    // The counts are compared with this start value, so undo steps already present do not matter.
    const int before = f.doc->undoCount();
    base->startInsertMode();
    twoEdits();
    base->startNormalMode();
    QCOMPARE(f.doc->undoCount(), before + 1);

    base->startReplaceMode();
    twoEdits();
    base->startNormalMode();
    QCOMPARE(f.doc->undoCount(), before + 2);

    // Without a mode around them the same two edits add two steps, from 2 to 4. This shows that
    // merging really ended with the last return to normal mode.
    twoEdits();
    QCOMPARE(f.doc->undoCount(), before + 4);
}

void OrvikViModeBaseTest::visualSwitches()
{
    Fixture f(QStringList{QStringLiteral("abcdef"), QStringLiteral("ghijkl")});
    ZazodViModeBase *base = f.vi()->getViNormalMode();
    ZazodViVisualMode *visual = f.vi()->getViVisualMode();

    f.setCursor(0, 1);
    base->startVisualMode();
    QCOMPARE(f.mode(), Vi::VisualMode);
    QCOMPARE(visual->getStart(), Penna::Cursor(0, 1));
    QCOMPARE(visual->getVisualModeType(), Vi::VisualMode);

    // Between character-wise and the other two only the type changes.
    f.setCursor(1, 2);
    base->startVisualLineMode();
    QCOMPARE(f.mode(), Vi::VisualLineMode);
    QCOMPARE(visual->getVisualModeType(), Vi::VisualLineMode);
    QCOMPARE(visual->getStart(), Penna::Cursor(0, 1));
    base->startVisualMode();
    QCOMPARE(f.mode(), Vi::VisualMode);
    QCOMPARE(f.vi()->getPreviousViMode(), Vi::VisualLineMode);
    QCOMPARE(visual->getVisualModeType(), Vi::VisualMode);
    QCOMPARE(visual->getStart(), Penna::Cursor(0, 1));
    base->startVisualBlockMode();
    QCOMPARE(f.mode(), Vi::VisualBlockMode);
    QCOMPARE(visual->getStart(), Penna::Cursor(0, 1));

    // Block to line enters the mode again; the selection's start stays.
    base->startVisualLineMode();
    QCOMPARE(f.mode(), Vi::VisualLineMode);
    QCOMPARE(visual->getStart(), Penna::Cursor(0, 1));
}

// An override of -1 means that there is none, and a count of 0 that nothing was typed, which acts
// as 1. An override of 0 is a real value: it wins over a typed 4 and gives 0, so it must not be
// treated as unset.
void OrvikViModeBaseTest::effectiveCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("countOverride");
    QTest::addColumn<int>("expected");
    QTest::newRow("nothing typed") << 0 << -1 << 1;
    QTest::newRow("typed count") << 5 << -1 << 5;
    QTest::newRow("override wins") << 5 << 3 << 3;
    QTest::newRow("override without count") << 0 << 2 << 2;
    QTest::newRow("override of 0") << 4 << 0 << 0;
}

void OrvikViModeBaseTest::effectiveCount()
{
    QFETCH(int, count);
    QFETCH(int, countOverride);
    QFETCH(int, expected);
    Fixture f(QStringList{QStringLiteral("text")});
    Probe probe(f);
    probe.setCounts(count, countOverride);
    QCOMPARE(probe.effectiveCount(), expected);
}

QTEST_MAIN(OrvikViModeBaseTest)

#include "orvikvimodebasetest.moc"
