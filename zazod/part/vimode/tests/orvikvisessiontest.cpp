// The vi state in a view's session: registers, the jump list and the marks
// written to and read from the session group, damaged and short lists, and
// the reconciliation of marks and bookmarks that ends a read.

#include "vifixture.h"

#include "orvikglobal.h"

#include <penna/message.h>

#include <vconfig.h>
#include <vconfiggroup.h>

#include <QTemporaryDir>
#include <QtTest>

using ViFixture::Fixture;
// Writes vi state into a session group, reads prepared or damaged groups back, and looks at the
// registers, jumps and marks that result. Registers live in a global object that outlasts a
// fixture, while jumps and marks belong to one view's manager, so the tests preset or clear
// registers but take a new fixture for the rest. Reading ends with a pass that matches letter
// marks and bookmarks with each other. To set up bookmarks without letters, some tests cut the
// document's markChanged connection for a moment and restore it before reading.
typedef ZazodViInputModeManager Vi;

namespace
{
const uint bookmark = Penna::MarkInterface::markType01;

// Messages are found as children of the document, the latest added last. The result is empty when
// nothing was shown.
QString lastMessage(ZazodDocument *doc)
{
    const QList<Penna::Message *> shown = doc->findChildren<Penna::Message *>();
    return shown.isEmpty() ? QString() : shown.last()->text();
}

// For counts up to 10 a line has six characters, so column 6 is its end; the column limits in
// marksRead_data rest on this.
QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines;
}

// The lines that carry a bookmark, in line order.
QList<int> bookmarkedLines(ZazodDocument *doc)
{
    QList<int> lines;
    for (const Penna::Mark *mark : doc->marks()) {
        // The type is a set of bits, so a line can carry a bookmark together with other marks.
        if (mark->type & bookmark)
            lines.append(mark->line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// A session group of its own in a file of a temporary folder.
struct Session {
    // The order of the members matters: config takes its path from dir, and group refers to
    // config. Destruction runs the other way round, so the folder goes last.
    QTemporaryDir dir;
    VConfig config{dir.filePath(QStringLiteral("session")), VConfig::SimpleConfig};
    VConfigGroup group{&config, "View 0"};
};
}

class OrvikViSessionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // First: the process holds no named register yet.
    void noRegistersWritten();
    void registersWritten();
    void registersRead_data();
    void registersRead();
    void registerTextsRoundTrip();
    void jumps_data();
    void jumps();
    void marksWritten();
    void marksRead_data();
    void marksRead();
    void restoredMarksFollowTheText();
    void throughTheView_data();
    void throughTheView();
    void bookmarksGetLetters();
    void allLettersTaken();
    void letterMarkWithoutBookmark_data();
    void letterMarkWithoutBookmark();
};

void OrvikViSessionTest::noRegistersWritten()
{
    Fixture f({QStringLiteral("abc")});
    // Registers are shared by the fixtures of this process, so this fails if a test that fills one
    // is moved ahead of this one.
    QVERIFY2(f.viGlobal()->namedRegisters().isEmpty(), "a register was filled before this test");
    Session s;
    f.vi()->writeSessionConfig(s.group);
    QVERIFY(!s.group.hasKey(QStringLiteral("ViRegisterNames")));
    QVERIFY(!s.group.hasKey(QStringLiteral("ViRegisterContents")));
    QVERIFY(!s.group.hasKey(QStringLiteral("ViRegisterFlags")));
    // The jumps and marks are written even when there are none.
    QVERIFY(s.group.hasKey(QStringLiteral("JumpList")));
    QVERIFY(s.group.hasKey(QStringLiteral("ViMarks")));
    // The default {"x"} would come back if the key were missing, so an empty result proves that an
    // empty list was stored.
    QCOMPARE(s.group.readEntry("JumpList", QStringList{"x"}), QStringList());
    QCOMPARE(s.group.readEntry("ViMarks", QStringList{"x"}), QStringList());
}

void OrvikViSessionTest::registersWritten()
{
    Fixture f({QStringLiteral("abc")});
    f.viGlobal()->fillRegister(QLatin1Char('a'), QStringLiteral("x"), CharWise);
    // One character over the limit: this register is left out whole, while c with exactly 1000
    // characters is written.
    f.viGlobal()->fillRegister(QLatin1Char('b'), QString(1001, QLatin1Char('b')), CharWise);
    f.viGlobal()->fillRegister(QLatin1Char('c'), QString(1000, QLatin1Char('c')), LineWise);
    // Registers named by a digit are not written either.
    f.viGlobal()->fillRegister(QLatin1Char('3'), QStringLiteral("numbered"), CharWise);
    Session s;
    f.vi()->writeSessionConfig(s.group);
    const QStringList names = s.group.readEntry("ViRegisterNames", QStringList());
    const QStringList contents = s.group.readEntry("ViRegisterContents", QStringList());
    const QList<int> flags = s.group.readEntry("ViRegisterFlags", QList<int>());
    // The three lists run in parallel, so a register that is left out must be missing from each of
    // them, or later entries would get the wrong text or flag.
    QCOMPARE(names, (QStringList{"a", "c"}));
    QCOMPARE(contents, (QStringList{"x", QString(1000, QLatin1Char('c'))}));
    QCOMPARE(flags, (QList<int>{CharWise, LineWise}));
}

void OrvikViSessionTest::registersRead_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("contents");
    // The flags are kept as strings so that rows can hold values that are not numbers.
    QTest::addColumn<QStringList>("flags");
    // Register d afterwards: its text, or "old" when it was left alone.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");

    QTest::newRow("overwrites") << QStringList{"d"} << QStringList{"new"} << QStringList{"1"} << "new" << int(LineWise);
    QTest::newRow("block") << QStringList{"d"} << QStringList{"new"} << QStringList{"2"} << "new" << int(Block);
    // Two names and two texts but one flag: the entries can't be paired, so the lists are dropped
    // as a whole and d keeps its old text.
    QTest::newRow("unequal lengths") << QStringList{"d", "e"} << QStringList{"new", "e"} << QStringList{"0"} << "old"
                                     << int(CharWise);
    // A flag that can't be used falls back to CharWise, and the text is still restored.
    QTest::newRow("flag not a number") << QStringList{"d"} << QStringList{"new"} << QStringList{"x"} << "new"
                                       << int(CharWise);
    QTest::newRow("flag out of range") << QStringList{"d"} << QStringList{"new"} << QStringList{"7"} << "new"
                                       << int(CharWise);
    QTest::newRow("negative flag") << QStringList{"d"} << QStringList{"new"} << QStringList{"-1"} << "new"
                                   << int(CharWise);
    // An entry without a name is passed over, and the next one still gets the text and flag at its
    // own index.
    QTest::newRow("empty name skipped") << QStringList{"", "d"} << QStringList{"skipped", "new"}
                                        << QStringList{"1", "1"} << "new" << int(LineWise);
    QTest::newRow("the name's first character")
        << QStringList{"dx"} << QStringList{"new"} << QStringList{"0"} << "new" << int(CharWise);
}

void OrvikViSessionTest::registersRead()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, contents);
    QFETCH(QStringList, flags);
    QFETCH(QString, text);
    QFETCH(int, mode);

    Fixture f({QStringLiteral("abc")});
    // Gives d a known content in each row, since the register would otherwise keep what an earlier
    // row put there. LineWise differs from the CharWise fallback, so the two can be told apart.
    f.viGlobal()->fillRegister(QLatin1Char('d'), QStringLiteral("old"), LineWise);
    Session s;
    s.group.writeEntry("ViRegisterNames", names);
    s.group.writeEntry("ViRegisterContents", contents);
    s.group.writeEntry("ViRegisterFlags", flags);
    f.vi()->readSessionConfig(s.group);
    QCOMPARE(f.reg(QLatin1Char('d')), text);
    // When the lists were rejected, the flag must be the old one too, whatever the mode column
    // says.
    QCOMPARE(int(f.regFlag(QLatin1Char('d'))), text == QLatin1String("old") ? int(LineWise) : mode);
}

void OrvikViSessionTest::registerTextsRoundTrip()
{
    // Separators, backslashes, a real newline next to the two characters \n, a tab, a letter
    // outside ASCII and spaces at both ends: characters that escaping or trimming in the file
    // could change.
    const QString text = QStringLiteral(" a, b;\\c \n\\n ü\t ");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("session"));
    {
        Fixture f({QStringLiteral("abc")});
        f.viGlobal()->fillRegister(QLatin1Char('e'), text, Block);
        VConfig config(path, VConfig::SimpleConfig);
        VConfigGroup group(&config, "View 0");
        f.vi()->writeSessionConfig(group);
        // Puts the group into the file, from which a second config object reads it below.
        config.sync();
    }
    Fixture f({QStringLiteral("abc")});
    // The global register still holds the text from the first half. Without emptying it the
    // comparison would pass even if nothing were read.
    f.viGlobal()->fillRegister(QLatin1Char('e'), QString(), CharWise);
    VConfig config(path, VConfig::SimpleConfig);
    f.vi()->readSessionConfig(VConfigGroup(&config, "View 0"));
    QCOMPARE(f.reg(QLatin1Char('e')), text);
    QCOMPARE(f.regFlag(QLatin1Char('e')), Block);
}

void OrvikViSessionTest::jumps_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QList<int>>("jumps");

    // Elements are taken in pairs of line and column, so the fifth has no partner and is dropped.
    QTest::newRow("five elements") << QStringList{"1", "0", "5", "3", "9"} << QList<int>{1, 0, 5, 3};
    // Text that is not a number reads as 0, and the pair is kept.
    QTest::newRow("not numbers") << QStringList{"x", "2", "4", ""} << QList<int>{0, 2, 4, 0};
    QTest::newRow("empty") << QStringList() << QList<int>();
}

void OrvikViSessionTest::jumps()
{
    QFETCH(QStringList, list);
    QFETCH(QList<int>, jumps);

    Fixture f(numberedLines(10));
    // This jump appears in none of the expected lists: reading replaces the jumps already there,
    // even with an empty list.
    f.vi()->addJump(Penna::Cursor(7, 1));
    Session s;
    s.group.writeEntry("JumpList", list);
    f.vi()->readSessionConfig(s.group);
    QList<int> read;
    for (const ZazodViJump &jump : f.vi()->jumps())
        read << jump.line << jump.column;
    QCOMPARE(read, jumps);

    // The current position is the end: going back first notes where it
    // leaves from.
    const Penna::Cursor back = f.vi()->getPrevJump(Penna::Cursor(8, 2));
    // With 1, 0, 5, 3 read, going back from (8, 2) appends that position and returns (5, 3), the
    // newest jump read.
    QCOMPARE(f.vi()->jumps().last().line, 8);
    if (!jumps.isEmpty())
        QCOMPARE(back, Penna::Cursor(jumps.at(jumps.size() - 2), jumps.last()));

    // And they are written back as they are, oldest first.
    Session again;
    f.vi()->writeSessionConfig(again.group);
    QStringList expected;
    for (int i = 0; i < jumps.size(); ++i)
        expected << QString::number(jumps.at(i));
    // The position noted by going back has become part of the list, so it is written as its last
    // pair.
    expected << QStringLiteral("8") << QStringLiteral("2");
    QCOMPARE(again.group.readEntry("JumpList", QStringList()), expected);
}

void OrvikViSessionTest::marksWritten()
{
    Fixture f(numberedLines(10));
    f.vi()->addMark(f.doc.get(), QLatin1Char('b'), Penna::Cursor(3, 1));
    f.vi()->addMark(f.doc.get(), QLatin1Char('a'), Penna::Cursor(5, 4));
    f.vi()->addMark(f.doc.get(), QLatin1Char('^'), Penna::Cursor(2, 0), false, false);
    Session s;
    f.vi()->writeSessionConfig(s.group);
    // Each mark takes three elements: name, line and column. They come out ordered by the
    // character of the mark, ^ before a before b, and not in the order in which they were set.
    QCOMPARE(s.group.readEntry("ViMarks", QStringList()), (QStringList{"^", "2", "0", "a", "5", "4", "b", "3", "1"}));
}

void OrvikViSessionTest::marksRead_data()
{
    QTest::addColumn<QStringList>("list");
    // Mark a afterwards; invalid when it is not set.
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");

    // The b at the end lacks its line and column, so it sets no mark.
    QTest::newRow("a, 4, 2, b") << QStringList{"a", "4", "2", "b"} << 4 << 2;
    QTest::newRow("not numbers") << QStringList{"a", "x", "3"} << 0 << 3;
    QTest::newRow("line past the end") << QStringList{"a", "10", "0"} << -1 << -1;
    QTest::newRow("column past the end") << QStringList{"a", "4", "7"} << -1 << -1;
    QTest::newRow("column at the end") << QStringList{"a", "4", "6"} << 4 << 6;
    QTest::newRow("negative line") << QStringList{"a", "-1", "0"} << -1 << -1;
    // An incomplete name costs just its own three elements; the a that follows is still set.
    QTest::newRow("empty name") << QStringList{"", "4", "2", "a", "1", "1"} << 1 << 1;
    QTest::newRow("two elements") << QStringList{"a", "4"} << -1 << -1;
}

void OrvikViSessionTest::marksRead()
{
    QFETCH(QStringList, list);
    QFETCH(int, line);
    QFETCH(int, column);

    Fixture f(numberedLines(10));
    Session s;
    s.group.writeEntry("ViMarks", list);
    f.vi()->readSessionConfig(s.group);
    const Penna::Cursor expected = line < 0 ? Penna::Cursor::invalid() : Penna::Cursor(line, column);
    QCOMPARE(f.vi()->getMarkPosition(QLatin1Char('a')), expected);
    // No row sets b. It also must not turn up through the pass at the end of reading, since the
    // bookmark of mark a already has a letter.
    QVERIFY(!f.vi()->getMarkPosition(QLatin1Char('b')).isValid());
    if (line >= 0) {
        // Restoring a letter mark also bookmarks its line, as this bit shows.
        QVERIFY(f.doc->mark(line) & bookmark);
        QCOMPARE(lastMessage(f.doc.get()), QStringLiteral("Mark set: a"));
    } else {
        // A refused position leaves no bookmark behind.
        QCOMPARE(bookmarkedLines(f.doc.get()), QList<int>());
    }
}

void OrvikViSessionTest::restoredMarksFollowTheText()
{
    Fixture f(numberedLines(10));
    Session s;
    s.group.writeEntry("ViMarks", QStringList{"a", "4", "2"});
    f.vi()->readSessionConfig(s.group);
    f.doc->insertText(Penna::Cursor(4, 0), QStringLiteral("xyz"));
    QCOMPARE(f.vi()->getMarkPosition(QLatin1Char('a')), Penna::Cursor(4, 5));
    f.doc->insertText(Penna::Cursor(0, 0), QStringLiteral("new\n"));
    QCOMPARE(f.vi()->getMarkPosition(QLatin1Char('a')), Penna::Cursor(5, 5));
}

void OrvikViSessionTest::throughTheView_data()
{
    QTest::addColumn<bool>("viInputMode");
    QTest::newRow("vi input mode on") << true;
    QTest::newRow("vi input mode off") << false;
}

void OrvikViSessionTest::throughTheView()
{
    QFETCH(bool, viInputMode);

    Session s;
    {
        Fixture f(numberedLines(10));
        // The vi state is expected in the group with the input mode off as well, so that switching
        // it off does not lose jumps and marks.
        f.view->config()->setViInputMode(viInputMode);
        f.vi()->addJump(Penna::Cursor(6, 2));
        f.vi()->addMark(f.doc.get(), QLatin1Char('k'), Penna::Cursor(3, 1));
        f.setCursor(2, 3);
        f.view->writeSessionConfig(s.group);
    }
    QCOMPARE(s.group.readEntry("CursorLine", -1), 2);
    QCOMPARE(s.group.readEntry("CursorColumn", -1), 3);
    QCOMPARE(s.group.readEntry("JumpList", QStringList()), (QStringList{"6", "2"}));

    // A new view and document, so the jump and the mark found below can have come from nowhere but
    // the group.
    Fixture f(numberedLines(10));
    f.view->config()->setViInputMode(viInputMode);
    f.view->readSessionConfig(s.group);
    QCOMPARE(f.cursor(), Penna::Cursor(2, 3));
    QCOMPARE(f.vi()->getMarkPosition(QLatin1Char('k')), Penna::Cursor(3, 1));
    QCOMPARE(f.vi()->jumps().size(), 1);
}

void OrvikViSessionTest::bookmarksGetLetters()
{
    // Bookmarks from before the controller existed, without vi marks.
    Fixture f(numberedLines(10));
    // While connected, the manager answers a new bookmark with a letter mark. Cutting the signal
    // yields bookmarks without letters, which is the state the reading has to repair.
    QObject::disconnect(f.doc.get(), &ZazodDocument::markChanged, f.vi(), nullptr);
    f.doc->addMark(1, bookmark);
    f.doc->addMark(3, bookmark);
    connect(f.doc.get(), &ZazodDocument::markChanged, f.vi(), &ZazodViInputModeManager::markChanged);
    f.vi()->addMark(f.doc.get(), QLatin1Char('a'), Penna::Cursor(3, 4));

    Session s;
    // The group is empty, so what changes below comes from the matching of bookmarks and letters
    // alone.
    f.vi()->readSessionConfig(s.group);
    // Line 3 has mark a already; line 1 gets the first free letter.
    QCOMPARE(f.vi()->getMarkPosition(QLatin1Char('b')), Penna::Cursor(1, 0));
    QCOMPARE(f.vi()->getMarkPosition(QLatin1Char('a')), Penna::Cursor(3, 4));
    QVERIFY(!f.vi()->getMarkPosition(QLatin1Char('c')).isValid());
    QCOMPARE(bookmarkedLines(f.doc.get()), (QList<int>{1, 3}));
}

void OrvikViSessionTest::allLettersTaken()
{
    Fixture f(numberedLines(10));
    QStringList marks;
    for (char letter = 'a'; letter <= 'z'; ++letter)
        marks << QString(QLatin1Char(letter)) << QStringLiteral("0") << QStringLiteral("0");
    QObject::disconnect(f.doc.get(), &ZazodDocument::markChanged, f.vi(), nullptr);
    f.doc->addMark(2, bookmark);
    connect(f.doc.get(), &ZazodDocument::markChanged, f.vi(), &ZazodViInputModeManager::markChanged);

    Session s;
    s.group.writeEntry("ViMarks", marks);
    f.vi()->readSessionConfig(s.group);
    // The bookmark of line 2 is skipped without a word.
    QCOMPARE(f.vi()->getMarksOnTheLine(2), QString());
    QCOMPARE(bookmarkedLines(f.doc.get()), (QList<int>{0, 2}));
    QCOMPARE(lastMessage(f.doc.get()), QStringLiteral("Mark set: z"));
}

void OrvikViSessionTest::letterMarkWithoutBookmark_data()
{
    QTest::addColumn<bool>("anyBookmark");
    QTest::newRow("the document has a bookmark") << true;
    QTest::newRow("the document has none") << false;
}

void OrvikViSessionTest::letterMarkWithoutBookmark()
{
    QFETCH(bool, anyBookmark);

    Fixture f(numberedLines(10));
    // Another mark type on line 1 keeps mark a from bookmarking it.
    f.doc->addMark(1, Penna::MarkInterface::markType02);
    if (anyBookmark) {
        QObject::disconnect(f.doc.get(), &ZazodDocument::markChanged, f.vi(), nullptr);
        // With the signal cut, this bookmark gets no letter yet and is left for the reading to
        // handle.
        f.doc->addMark(3, bookmark);
        connect(f.doc.get(), &ZazodDocument::markChanged, f.vi(), &ZazodViInputModeManager::markChanged);
    }
    Session s;
    s.group.writeEntry("ViMarks", QStringList{"a", "1", "2"});
    f.vi()->readSessionConfig(s.group);
    QCOMPARE(f.vi()->getMarkPosition(QLatin1Char('a')), Penna::Cursor(1, 2));
    if (!anyBookmark) {
        QCOMPARE(bookmarkedLines(f.doc.get()), QList<int>());
        QVERIFY(!f.vi()->getMarkPosition(QLatin1Char('b')).isValid());
        return;
    }
    // Line 3's bookmark gets b; line 1 gets a bookmark, which the letter
    // marks answer with c at its start.
    QCOMPARE(f.vi()->getMarkPosition(QLatin1Char('b')), Penna::Cursor(3, 0));
    QCOMPARE(bookmarkedLines(f.doc.get()), (QList<int>{1, 3}));
    QCOMPARE(f.vi()->getMarkPosition(QLatin1Char('c')), Penna::Cursor(1, 0));
    QVERIFY(!f.vi()->getMarkPosition(QLatin1Char('d')).isValid());
}

QTEST_MAIN(OrvikViSessionTest)

#include "orvikvisessiontest.moc"
