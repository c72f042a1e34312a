// The key mapper and macros typed as keys: keys given back without a
// mapping, prefixes decided by the timer, recursive and non-recursive right
// sides, one undo step per mapping, keys taken literally, the bound on
// nested feeding, and recording and replaying macros with their
// completions.

#include "vifixture.h"

#include "orvikcompletionwidget.h"
#include "orvikglobal.h"
#include "orvikvikeymapper.h"
#include "orvikvinormalmode.h"

#include <penna/message.h>

#include <QtTest>

using ViFixture::Fixture;
typedef ZazodViInputModeManager Vi;
typedef ZazodViGlobal::MappingMode MappingMode;

namespace
{
QString lastMessage(Fixture &f)
{
    const QList<Penna::Message *> shown = f.doc->findChildren<Penna::Message *>();
    return shown.isEmpty() ? QString() : shown.last()->text();
}

void map(Fixture &f, const QString &from, const QString &to,
         ZazodViGlobal::MappingRecursion recursion = ZazodViGlobal::Recursive,
         MappingMode mode = ZazodViGlobal::NormalModeMapping)
{
    f.viGlobal()->addMapping(mode, from, to, recursion);
}

// The key presses of keys in the key notation, as the recording keeps them,
// and the key that ends the recording.
QList<QKeyEvent> recordedKeys(const QString &notation)
{
    QList<QKeyEvent> log;
    for (const QChar c : ZazodViKeyParser::self()->encodeKeySequence(notation))
        log.append(ViFixture::keyEventFor(c));
    log.append(ViFixture::keyEventFor(QLatin1Char('q')));
    return log;
}

bool sendKey(Fixture &f, int key, Qt::KeyboardModifiers mods, const QString &text)
{
    QKeyEvent e(QEvent::KeyPress, key, mods, text);
    return f.vi()->handleKeypress(&e);
}
}

class OrvikViKeyMapperTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void unmappedKeysAreGivenBack();
    void prefixWaitsForTheTimer();
    void prefixDecisions_data();
    void prefixDecisions();
    void recursion_data();
    void recursion();
    void mappingIsOneUndoStep();
    void literalNextKey();
    void giveBackClearsTheLiteralFlag();
    void timerWithNothingToRun();
    void mappingModes();
    void nestingIsBounded_data();
    void nestingIsBounded();

    void replayLastMacro();
    void recordingEnds_data();
    void recordingEnds();
    void recordedReplayCommand();
    void replayedPrefixIsDropped();
    void completionsInMacros();
    void countedReplayStopsAtTheLastLine_data();
    void countedReplayStopsAtTheLastLine();
    void replayStopsAtFirstFailure_data();
    void replayStopsAtFirstFailure();
    void replayIsCancelled_data();
    void replayIsCancelled();
    void replayHoldsTypedKeys();
};

void OrvikViKeyMapperTest::cleanup()
{
    ZazodViGlobal *global = ZazodGlobal::self()->viInputModeGlobal();
    for (int mode = 0; mode < 4; ++mode)
        global->clearMappings(MappingMode(mode));
    global->clearAllMacros();
}

void OrvikViKeyMapperTest::unmappedKeysAreGivenBack()
{
    Fixture f({QStringLiteral("abc def")});
    // The handler sees the fed copy of the key: its code is the character's
    // own, lower case, where the typed key had the letter key's code.
    f.type(QStringLiteral("d"));
    QCOMPARE(f.vi()->currentChangeKeyEventsLog().size(), 1);
    QCOMPARE(f.vi()->currentChangeKeyEventsLog().first().key(), 0x64);
    QCOMPARE(f.vi()->keyMapper().pendingKeys(), QString());
    f.type(QStringLiteral("w"));
    QCOMPARE(f.text(), QStringLiteral("def"));

    // In insert mode the typed letter is consumed and its copy typed.
    f.type(QStringLiteral("i"));
    QVERIFY(sendKey(f, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z")));
    QCOMPARE(f.text(), QStringLiteral("zdef"));
}

void OrvikViKeyMapperTest::prefixWaitsForTheTimer()
{
    // The default timeout of one second.
    Fixture f({QStringLiteral("0123456789")});
    map(f, QStringLiteral("ab"), QStringLiteral("x"));
    map(f, QStringLiteral("abc"), QStringLiteral("xxx"));
    QCOMPARE(f.vi()->keyMapper().mappingTimeout(), 1000);
    f.type(QStringLiteral("ab"));
    QCOMPARE(f.text(), QStringLiteral("0123456789"));
    QCOMPARE(f.vi()->keyMapper().pendingKeys(), QStringLiteral("ab"));
    QVERIFY(f.vi()->keyMapper().isTimerActive());
    QTRY_COMPARE_WITH_TIMEOUT(f.text(), QStringLiteral("123456789"), 20000);
    QCOMPARE(f.vi()->keyMapper().pendingKeys(), QString());
    QCOMPARE(f.mode(), Vi::NormalMode);
}

void OrvikViKeyMapperTest::prefixDecisions_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");

    QTest::newRow("longer left side typed whole") << "abc" << "3456789" << int(Vi::NormalMode);
    // "a" appends, "b" and "x" are typed.
    QTest::newRow("prefix, then a key that ends it") << "abx" << "0bx123456789" << int(Vi::InsertMode);
    QTest::newRow("prefix of nothing but itself") << "ax" << "0x123456789" << int(Vi::InsertMode);
}

void OrvikViKeyMapperTest::prefixDecisions()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, mode);

    Fixture f({QStringLiteral("0123456789")});
    f.vi()->keyMapper().setMappingTimeout(50);
    map(f, QStringLiteral("ab"), QStringLiteral("x"));
    map(f, QStringLiteral("abc"), QStringLiteral("xxx"));
    f.type(keys);
    QCOMPARE(f.text(), text);
    QCOMPARE(int(f.mode()), mode);
    QCOMPARE(f.vi()->keyMapper().pendingKeys(), QString());
    // Whatever the timer decides later runs nothing more.
    QTRY_VERIFY(!f.vi()->keyMapper().isTimerActive());
    QTest::qWait(100);
    QCOMPARE(f.text(), text);
}

void OrvikViKeyMapperTest::recursion_data()
{
    QTest::addColumn<bool>("recursive");
    QTest::addColumn<QString>("text");

    // "x" reaches the handler literally and deletes a character, or is
    // mapped again to "dd".
    QTest::newRow("non-recursive") << false << "bc\ndef";
    QTest::newRow("recursive") << true << "def";
}

void OrvikViKeyMapperTest::recursion()
{
    QFETCH(bool, recursive);
    QFETCH(QString, text);

    Fixture f({QStringLiteral("abc"), QStringLiteral("def")});
    map(f, QStringLiteral("Q"), QStringLiteral("x"),
        recursive ? ZazodViGlobal::Recursive : ZazodViGlobal::NonRecursive);
    map(f, QStringLiteral("x"), QStringLiteral("dd"));
    f.type(QStringLiteral("Q"));
    QCOMPARE(f.text(), text);
    QVERIFY(!f.vi()->keyMapper().isExecutingMapping());
}

void OrvikViKeyMapperTest::mappingIsOneUndoStep()
{
    Fixture f({QStringLiteral("one two three four")});
    map(f, QStringLiteral("Q"), QStringLiteral("dwdw"));
    f.type(QStringLiteral("Q"));
    QCOMPARE(f.text(), QStringLiteral("three four"));
    QVERIFY(!f.doc->isEditRunning());
    f.type(QStringLiteral("u"));
    QCOMPARE(f.text(), QStringLiteral("one two three four"));
}

void OrvikViKeyMapperTest::literalNextKey()
{
    Fixture f({QStringLiteral("abc"), QStringLiteral("def")});
    map(f, QStringLiteral("x"), QStringLiteral("dd"));
    f.vi()->keyMapper().setDoNotMapNextKeypress();
    f.type(QStringLiteral("x"));
    QCOMPARE(f.text(), QStringLiteral("bc\ndef"));
    QVERIFY(!f.vi()->keyMapper().doNotMapNextKeypress());
    QCOMPARE(f.vi()->keyMapper().pendingKeys(), QString());
    f.type(QStringLiteral("x"));
    QCOMPARE(f.text(), QStringLiteral("def"));

    // The character that "f" waits for is taken literally.
    f.doc->setText(QStringLiteral("axbx"));
    f.setCursor(0, 0);
    f.type(QStringLiteral("fxx"));
    QCOMPARE(f.text(), QString());
}

void OrvikViKeyMapperTest::giveBackClearsTheLiteralFlag()
{
    Fixture f({QStringLiteral("0123")});
    map(f, QStringLiteral("ab"), QStringLiteral("x"));
    f.type(QStringLiteral("a"));
    QCOMPARE(f.vi()->keyMapper().pendingKeys(), QStringLiteral("a"));
    f.vi()->keyMapper().setDoNotMapNextKeypress();
    f.vi()->keyMapper().mappingTimerTimeOut();
    QVERIFY(!f.vi()->keyMapper().doNotMapNextKeypress());
    QCOMPARE(f.mode(), Vi::InsertMode);
}

void OrvikViKeyMapperTest::timerWithNothingToRun()
{
    Fixture f({QStringLiteral("0123456789")});
    f.vi()->keyMapper().setMappingTimeout(50);
    map(f, QStringLiteral("ab"), QStringLiteral("x"));
    map(f, QStringLiteral("abc"), QStringLiteral("xxx"));

    // The mapping goes while the timer runs: nothing is fed.
    f.type(QStringLiteral("ab"));
    f.viGlobal()->removeMapping(ZazodViGlobal::NormalModeMapping, QStringLiteral("ab"));
    QTRY_VERIFY(!f.vi()->keyMapper().isTimerActive());
    QCOMPARE(f.text(), QStringLiteral("0123456789"));
    QCOMPARE(f.mode(), Vi::NormalMode);
    QCOMPARE(f.vi()->keyMapper().pendingKeys(), QString());
}

void OrvikViKeyMapperTest::mappingModes()
{
    Fixture f({QStringLiteral("abc")});
    map(f, QStringLiteral("jj"), QStringLiteral("<esc>"), ZazodViGlobal::Recursive, ZazodViGlobal::InsertModeMapping);
    f.vi()->keyMapper().setMappingTimeout(50);
    // In replace mode the insert mappings apply.
    f.type(QStringLiteral("Rxjj"));
    QCOMPARE(f.mode(), Vi::NormalMode);
    QCOMPARE(f.text(), QStringLiteral("xbc"));
    f.type(QStringLiteral("ijj"));
    QCOMPARE(f.mode(), Vi::NormalMode);
    QCOMPARE(f.text(), QStringLiteral("xbc"));
    // The insert mappings are not seen in normal mode.
    f.type(QStringLiteral("jj"));
    QCOMPARE(f.text(), QStringLiteral("xbc"));
}

void OrvikViKeyMapperTest::nestingIsBounded_data()
{
    QTest::addColumn<QStringList>("mappings");
    QTest::addColumn<QString>("macro");
    QTest::addColumn<QString>("keys");

    QTest::newRow("a mapping to itself") << QStringList{"x", "x"} << QString() << "x";
    QTest::newRow("a mapping that doubles itself") << QStringList{"x", "xx"} << QString() << "x";
    QTest::newRow("two mappings calling each other") << QStringList{"x", "Q", "Q", "x"} << QString() << "x";
    QTest::newRow("a macro replaying itself") << QStringList() << "@a" << "@a";
    // "0" never fails, so the replays nest until the bound.
    QTest::newRow("a counted macro replaying itself") << QStringList() << "0@a"
                                                      << "3@a";
}

void OrvikViKeyMapperTest::nestingIsBounded()
{
    QFETCH(QStringList, mappings);
    QFETCH(QString, macro);
    QFETCH(QString, keys);

    Fixture f({QStringLiteral("abcdef")});
    for (int i = 0; i + 1 < mappings.size(); i += 2)
        map(f, mappings.at(i), mappings.at(i + 1));
    if (!macro.isEmpty())
        f.viGlobal()->storeMacro(QLatin1Char('a'), recordedKeys(macro));
    f.type(keys);
    QCOMPARE(f.text(), QStringLiteral("abcdef"));
    QCOMPARE(lastMessage(f), QStringLiteral("Mappings or macros nest too deeply: the remaining keys are dropped."));
    QVERIFY(!f.vi()->isFeedAborted());
    QVERIFY(!f.vi()->isReplayingMacro());
    QVERIFY(!f.vi()->isHandlingKeypress());
    QCOMPARE(f.vi()->keyMapperCount(), 1);
    QCOMPARE(f.vi()->keyMapper().pendingKeys(), QString());
    QVERIFY(!f.doc->isEditRunning());

    // The next key is handled as usual.
    cleanup();
    f.setCursor(0, 0);
    f.type(QStringLiteral("x"));
    QCOMPARE(f.text(), QStringLiteral("bcdef"));
}

void OrvikViKeyMapperTest::replayLastMacro()
{
    Fixture f({QStringLiteral("abcdef")});
    // Before any replay "@" is the null register, which holds nothing.
    f.type(QStringLiteral("@@"));
    QCOMPARE(f.text(), QStringLiteral("abcdef"));
    QVERIFY(f.vi()->lastReplayedMacroRegister().isNull());

    f.type(QStringLiteral("qaxq"));
    QCOMPARE(f.viGlobal()->getMacro(QLatin1Char('a')), QStringLiteral("x"));
    QCOMPARE(f.text(), QStringLiteral("bcdef"));
    f.type(QStringLiteral("@a"));
    QCOMPARE(f.text(), QStringLiteral("cdef"));
    f.type(QStringLiteral("@@"));
    QCOMPARE(f.text(), QStringLiteral("def"));
    QCOMPARE(f.vi()->lastReplayedMacroRegister(), QLatin1Char('a'));

    // A counted replay is one undo step (an insertion first keeps it apart
    // from the deletions before).
    f.doc->insertText(Penna::Cursor(0, 3), QStringLiteral("!"));
    f.type(QStringLiteral("2@a"));
    QCOMPARE(f.text(), QStringLiteral("f!"));
    f.type(QStringLiteral("u"));
    QCOMPARE(f.text(), QStringLiteral("def!"));
}

void OrvikViKeyMapperTest::recordingEnds_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("macro");

    QTest::newRow("q on its own") << "qaxjq" << "xj";
    QTest::newRow("q after f") << "qafq" << "f";
    QTest::newRow("q after the double quote") << "qa\"q" << "\"";
    QTest::newRow("special keys") << "qai<esc>q"
                                  << QString(QLatin1Char('i'))
                                         + ZazodViKeyParser::self()->encodeKeySequence(QStringLiteral("<esc>"));
}

void OrvikViKeyMapperTest::recordingEnds()
{
    QFETCH(QString, keys);
    QFETCH(QString, macro);

    Fixture f({QStringLiteral("abc"), QStringLiteral("def")});
    f.type(keys);
    QVERIFY(!f.vi()->isRecordingMacro());
    QCOMPARE(f.viGlobal()->getMacro(QLatin1Char('a')), macro);
    QCOMPARE(f.vi()->getViNormalMode()->getVerbatimKeys(), QString());
}

void OrvikViKeyMapperTest::recordedReplayCommand()
{
    Fixture f({QStringLiteral("abcdef")});
    f.viGlobal()->storeMacro(QLatin1Char('b'), recordedKeys(QStringLiteral("xx")));
    f.type(QStringLiteral("qa@bq"));
    QCOMPARE(f.text(), QStringLiteral("cdef"));
    QCOMPARE(f.viGlobal()->getMacro(QLatin1Char('a')), QStringLiteral("@b"));
}

void OrvikViKeyMapperTest::replayedPrefixIsDropped()
{
    Fixture f({QStringLiteral("abcdef")});
    map(f, QStringLiteral("ab"), QStringLiteral("x"));
    f.viGlobal()->storeMacro(QLatin1Char('m'), recordedKeys(QStringLiteral("xa")));
    f.type(QStringLiteral("@m"));
    // The trailing "a" waited in the replay's own mapper and went with it.
    QCOMPARE(f.text(), QStringLiteral("bcdef"));
    QCOMPARE(f.mode(), Vi::NormalMode);
    QCOMPARE(f.vi()->keyMapperCount(), 1);
    QCOMPARE(f.vi()->keyMapper().pendingKeys(), QString());
}

void OrvikViKeyMapperTest::completionsInMacros()
{
    Fixture f({QStringLiteral("foobar fo")});
    f.setCursor(0, 8);
    f.type(QStringLiteral("qaa"));
    QVERIFY(sendKey(f, Qt::Key_Space, Qt::ControlModifier, QStringLiteral(" ")));
    QTRY_VERIFY(f.view->completionWidget()->isCompletionActive());
    QVERIFY(sendKey(f, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
    QCOMPARE(f.text(), QStringLiteral("foobar foobar"));
    f.type(QStringLiteral("<esc>q"));

    const QKeyEvent controlSpace(QEvent::KeyPress, Qt::Key_Space, Qt::ControlModifier, QStringLiteral(" "));
    const QChar placeholder = ZazodViKeyParser::self()->KeyEventToQChar(controlSpace);
    const QString macro = f.viGlobal()->getMacro(QLatin1Char('a'));
    QCOMPARE(macro.count(placeholder), 1);
    const QList<Vi::Completion> completions = f.viGlobal()->getMacroCompletions(QLatin1Char('a'));
    QCOMPARE(completions.size(), 1);
    QCOMPARE(completions.first().completedText(), QStringLiteral("foobar"));

    f.doc->setText(QStringLiteral("fo"));
    f.setCursor(0, 1);
    f.type(QStringLiteral("@a"));
    QCOMPARE(f.text(), QStringLiteral("foobar"));
    QVERIFY(!f.view->completionWidget()->isCompletionActive());
}

// "jAx<esc>" goes a line down and appends an x there; on a document of 30
// lines the replay that finds no line below is the last one, whatever the
// count, which saturates at 99,999,999.
void OrvikViKeyMapperTest::countedReplayStopsAtTheLastLine_data()
{
    QTest::addColumn<QString>("count");

    // The replays that moved; the recording left the cursor on line 1.
    QTest::addColumn<int>("moved");

    QTest::newRow("none") << "" << 1;
    QTest::newRow("zero is the motion") << "0" << 1;
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("to the last line") << "28" << 28;
    QTest::newRow("one past the last line") << "29" << 28;
    QTest::newRow("a few past") << "35" << 28;
    QTest::newRow("the saturated count") << "99999999" << 28;
    QTest::newRow("one past the saturated count") << "100000000" << 28;
    QTest::newRow("largest 32-bit") << "2147483647" << 28;
    QTest::newRow("one past 32 bits") << "2147483648" << 28;
    QTest::newRow("largest 64-bit") << "9223372036854775807" << 28;
    QTest::newRow("one past 64 bits") << "18446744073709551616" << 28;
}

void OrvikViKeyMapperTest::countedReplayStopsAtTheLastLine()
{
    QFETCH(QString, count);
    QFETCH(int, moved);

    QStringList lines;
    for (int line = 0; line < 30; ++line)
        lines << QStringLiteral("-");
    Fixture f(lines);
    f.type(QStringLiteral("qajAx<esc>q"));
    QCOMPARE(f.cursor().line(), 1);
    f.setCursor(1, 0);
    f.type(count + QStringLiteral("@a"));

    // Line 1 got its x while recording.
    QStringList expected = lines;
    for (int line = 1; line <= 1 + moved; ++line)
        expected[line] = QStringLiteral("-x");
    QCOMPARE(f.text(), expected.join(QLatin1Char('\n')));
    QCOMPARE(f.cursor().line(), 1 + moved);
    QVERIFY(!f.vi()->isReplayingMacro());
    QVERIFY(!f.vi()->isReplayStopped());
    QCOMPARE(f.vi()->keyMapperCount(), 1);
    QVERIFY(!f.doc->isEditRunning());

    // The stop belongs to that replay alone: the next one runs.
    f.setCursor(0, 0);
    f.type(QStringLiteral("@a"));
    QCOMPARE(f.doc->line(1), QStringLiteral("-xx"));
}

// Each replay of "<keys>mqGox<esc>`q" that gets past keys adds a line "x"
// at the end of the document and comes back; ten are asked for.
void OrvikViKeyMapperTest::replayStopsAtFirstFailure_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("replays");

    const QStringList abc{"abc", "def", "ghi"};
    QTest::newRow("up at the first line") << abc << 2 << 0 << QString() << "k" << 2;
    QTest::newRow("left at the first column") << abc << 0 << 2 << QString() << "h" << 2;
    QTest::newRow("a word back at the start") << QStringList{"a b c"} << 0 << 4 << QString() << "b" << 2;
    QTest::newRow("a character not found") << abc << 0 << 0 << QString() << "fz" << 0;
    QTest::newRow("a search without a match") << abc << 0 << 0 << "zzz"
                                              << "n" << 0;
    QTest::newRow("a search that matches") << QStringList{"e e e e e e e e e e e e"} << 0 << 0 << "e"
                                           << "n" << 10;
    QTest::newRow("a mark not set") << abc << 0 << 0 << QString() << "`z" << 0;
    QTest::newRow("an operator without a target") << abc << 0 << 0 << QString() << "dfz" << 0;
    QTest::newRow("a failure in a nested replay") << abc << 2 << 0 << QString() << "@b" << 2;
    // Motions to a fixed place do not fail where they leave the cursor.
    QTest::newRow("to column 0 at column 0") << abc << 0 << 0 << QString() << "0" << 10;
    QTest::newRow("to the first line on it") << abc << 0 << 0 << QString() << "gg" << 10;
    QTest::newRow("to the line end at it") << abc << 0 << 2 << QString() << "$" << 10;
}

void OrvikViKeyMapperTest::replayStopsAtFirstFailure()
{
    QFETCH(QStringList, lines);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, search);
    QFETCH(QString, keys);
    QFETCH(int, replays);

    Fixture f(lines);
    f.viGlobal()->storeMacro(QLatin1Char('a'), recordedKeys(keys + QStringLiteral("mqGox<esc>`q")));
    f.viGlobal()->storeMacro(QLatin1Char('b'), recordedKeys(QStringLiteral("k")));
    if (!search.isEmpty())
        f.vi()->setLastSearchPattern(search);
    f.setCursor(line, column);
    f.type(QStringLiteral("10@a"));
    QCOMPARE(f.doc->lines() - lines.size(), replays);
    QVERIFY(!f.vi()->isReplayingMacro());
    QCOMPARE(f.mode(), Vi::NormalMode);
}

// A long replay lets the event loop turn: a timer elsewhere runs while it
// goes on, and the cancel key it sends stops the replay; what the keys did
// so far stays, one undo step.
void OrvikViKeyMapperTest::replayIsCancelled_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("control c") << int(Qt::Key_C) << int(Qt::ControlModifier);
}

void OrvikViKeyMapperTest::replayIsCancelled()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);

    Fixture f({QStringLiteral("abc")});
    // Never fails, and 99,999,999 replays would take minutes.
    f.viGlobal()->storeMacro(QLatin1Char('a'), recordedKeys(QStringLiteral("0")));
    bool ranDuringReplay = false;
    QTimer::singleShot(0, [&]() {
        ranDuringReplay = f.vi()->isReplayingMacro();
        QCoreApplication::postEvent(
            f.area(), new QKeyEvent(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers),
                                    key == Qt::Key_Escape ? QStringLiteral("\x1b") : QStringLiteral("\x03")));
    });
    f.type(QStringLiteral("99999999@a"));
    QVERIFY(ranDuringReplay);
    QVERIFY(!f.vi()->isReplayingMacro());
    QVERIFY(!f.vi()->isReplayStopped());
    QCOMPARE(lastMessage(f), QStringLiteral("The replay of the macro was cancelled."));
    QCOMPARE(f.vi()->keyMapperCount(), 1);
    QVERIFY(!f.doc->isEditRunning());
    QCOMPARE(f.mode(), Vi::NormalMode);

    // The cancel key was the replay's: it reaches nothing afterwards, and
    // the next keys are handled as usual.
    QCoreApplication::sendPostedEvents();
    f.type(QStringLiteral("x"));
    QCOMPARE(f.text(), QStringLiteral("bc"));
}

// Keys typed while a replay runs wait for its end, in the order typed.
void OrvikViKeyMapperTest::replayHoldsTypedKeys()
{
    Fixture f({QStringLiteral("abcdef")});
    f.viGlobal()->storeMacro(QLatin1Char('a'), recordedKeys(QStringLiteral("0")));
    QString textDuringReplay;
    QTimer::singleShot(0, [&]() {
        for (const QChar c : QStringLiteral("xx")) {
            QCoreApplication::postEvent(f.area(), new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, c));
            QCoreApplication::postEvent(f.area(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, c));
        }
        // Let the replay see them, then stop it.
        QTimer::singleShot(0, [&]() {
            textDuringReplay = f.text();
            QCoreApplication::postEvent(
                f.area(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")));
        });
    });
    f.type(QStringLiteral("99999999@a"));
    QCOMPARE(textDuringReplay, QStringLiteral("abcdef"));
    QCOMPARE(f.text(), QStringLiteral("abcdef"));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(f.text(), QStringLiteral("cdef"));
}

QTEST_MAIN(OrvikViKeyMapperTest)

#include "orvikvikeymappertest.moc"
