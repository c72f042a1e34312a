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
    QTest::newRow("a counted macro replaying itself") << QStringList() << "l@a" << "3@a";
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

QTEST_MAIN(OrvikViKeyMapperTest)

#include "orvikvikeymappertest.moc"
