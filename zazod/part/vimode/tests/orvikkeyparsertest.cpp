// Key encoding of the vi input mode: the notation both ways, the Qt key
// tables and key events.

#include "orvikkeyparser.h"

#include <QKeyEvent>
#include <QMetaEnum>
#include <QSet>
#include <QtTest>

namespace
{
// Checks the parser that turns notation such as "<c-x>" into one QChar for each key and back
// again, along with its Qt key tables and its reading of key events. Expected keys are built as
// 0xE000 + 16 * index + modifiers, so index 305 with the control bit 2 is 0xF312. The indexes are
// those of the parser's own name table, and moving a name there breaks the rows that use its
// number. The slots ending in _data supply rows to the slot of the same name, and the parser is
// reached through self() throughout.
QChar key(int index, int modifiers = 0)
{
    return QChar(ushort(0xE000 + 16 * index + modifiers));
}

// The key of a code without a name and of every unlisted name.
QChar invalid(int modifiers = 0)
{
    // Without modifiers this is 0xF500. The low four bits still carry the prefixes, so
    // "<s-invalid>" is 0xF501.
    return key(336, modifiers);
}
}

class OrvikKeyParserTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encode_data();
    void encode();
    void longNotation_data();
    void longNotation();
    void decode_data();
    void decode();
    void roundTrip_data();
    void roundTrip();
    void qtNames();
    void keyEvents_data();
    void keyEvents();
    void specialNamesFollowQt();
    void invalidKeysArePrivateUse_data();
    void invalidKeysArePrivateUse();
};

void OrvikKeyParserTest::encode_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("plain") << "abc" << "abc";
    QTest::newRow("control x") << "<c-x>" << QString(key(305, 2));
    QTest::newRow("escape") << "<esc>" << QString(key(1));
    QTest::newRow("upper-case name") << "<F2>" << QString(key(30));
    QTest::newRow("lower-case name") << "<f2>" << QString(key(30));
    // The encoder takes prefixes in either order, since each one only sets its bit: s is 1 and c
    // is 2, together 3.
    QTest::newRow("prefix order") << "<c-s-left>" << QString(key(15, 3));
    // The prefixes a and m account for the bits 4 and 8, so all four together give 15, the most
    // that fits below the next index.
    QTest::newRow("all prefixes") << "<m-a-c-s-x>" << QString(key(305, 15));
    QTest::newRow("space tag") << "a<space>b" << "a b";
    // A tag that names no key stays the text it is.
    QTest::newRow("Space is no name") << "<Space>" << "<Space>";
    QTest::newRow("control space name") << "<c-space>" << "<c-space>";
    // With a prefix the blank has to be written as itself, because the tag "<space>" is known only
    // in its bare form.
    QTest::newRow("control and space") << "<c- >" << QString(key(339, 2));
    // An empty name has index 0, with or without prefixes; "<c->" further down is the same index
    // with the control bit.
    QTest::newRow("empty tag") << "<>" << QString(key(0));
    QTest::newRow("lone bracket") << "a<b" << "a<b";
    // A tag begins at the last "<" before its ">", so the bracket in front stays text.
    QTest::newRow("bracket before a tag") << "<<esc>" << QStringLiteral("<") + key(1);
    QTest::newRow("cr") << "<cr>" << QString(key(350));
    // A letter that is not in the table uses its own character code as the index, here 233 for
    // U+00E9.
    QTest::newRow("letter outside the table") << QString::fromUtf8("<c-\xc3\xa9>") << QString(key(233, 2));
    QTest::newRow("unlisted name keeps what came before") << "ab<nosuchkey>c" << "ab<nosuchkey>c";
    QTest::newRow("leader") << "<leader>w" << "<leader>w";
    // A tag that stays text does not stop the encoding: the keys before and after it still become
    // one character each.
    QTest::newRow("unlisted name between keys") << "<esc><Leader><c-x>" << QString(key(1)) + "<Leader>" + key(305, 2);
    QTest::newRow("repeated prefix") << "x<c-c-a>" << "x<c-c-a>";
    QTest::newRow("repeated prefix, another key") << "<c-c-x>" << "<c-c-x>";
    // A 16-bit character leaves room for indexes up to (0xFFFF - 0xE000) / 16 = 511. U+0436 is
    // 1078 and would wrap round to some other character, so the tag stays text.
    QTest::newRow("letter beyond the encoding")
        << QString::fromUtf8("<c-\xd0\xb6>") << QString::fromUtf8("<c-\xd0\xb6>");
    QTest::newRow("emoji in a tag") << QString::fromUtf8("<\xf0\x9f\x98\x80>")
                                    << QString::fromUtf8("<\xf0\x9f\x98\x80>");
    QTest::newRow("emoji after a prefix")
        << QString::fromUtf8("<a-\xf0\x9f\x98\x80>") << QString::fromUtf8("<a-\xf0\x9f\x98\x80>");
    QTest::newRow("two key names") << "<--->" << "<--->";
    QTest::newRow("invalid by name") << "<s-invalid>" << QString(invalid(1));
    QTest::newRow("prefix without a name") << "<c->" << QString(key(0, 2));
    QTest::newRow("control minus") << "<c-->" << QString(key(318, 2));
    QTest::newRow("shift angle brackets stay plain") << "<<" << "<<";
    QTest::newRow("right shift stays plain") << ">>" << ">>";
    QTest::newRow("bracket class stays plain") << "i[><]" << "i[><]";
    // "<return>", "<enter>" and "<cr>" are three different keys, with the indexes 5, 6 and 350.
    QTest::newRow("z return") << "z<return>" << QStringLiteral("z") + key(5);
    QTest::newRow("search enter") << "/<enter>" << QStringLiteral("/") + key(6);
}

void OrvikKeyParserTest::encode()
{
    QFETCH(QString, notation);
    QFETCH(QString, encoded);
    QCOMPARE(ZazodViKeyParser::self()->encodeKeySequence(notation), encoded);
}

// Notation of any length is read in one pass: a run of "<" without a ">"
// after them used to search the rest of the text again for each "<".
void OrvikKeyParserTest::longNotation_data()
{
    QTest::addColumn<QString>("notation");
    QTest::addColumn<QString>("encoded");

    // About a million characters. A search restarted at each "<" would look at roughly n * n / 2
    // characters, more than 10^11, and the test would not end in reasonable time.
    const int n = 1 << 20;
    const QString brackets(n, QLatin1Char('<'));
    QTest::newRow("brackets without an end") << brackets << brackets;
    // Only the last "<" pairs with the ">". The two form the empty tag, index 0, and n - 1
    // brackets remain.
    QTest::newRow("brackets closed once") << brackets + QLatin1Char('>') << QString(n - 1, QLatin1Char('<')) + key(0);
    QTest::newRow("closing brackets") << QString(n, QLatin1Char('>')) << QString(n, QLatin1Char('>'));
    QTest::newRow("one open tag, long") << QStringLiteral("<") + QString(n, QLatin1Char('a'))
                                        << QStringLiteral("<") + QString(n, QLatin1Char('a'));
    QTest::newRow("unlisted long name") << QStringLiteral("<") + QString(n, QLatin1Char('a')) + QLatin1Char('>')
                                        << QStringLiteral("<") + QString(n, QLatin1Char('a')) + QLatin1Char('>');
    QTest::newRow("a prefix repeated") << QStringLiteral("<") + QStringLiteral("c-").repeated(n / 2)
                                              + QStringLiteral("x>")
                                       << QStringLiteral("<") + QStringLiteral("c-").repeated(n / 2)
                                              + QStringLiteral("x>");
    // The last "<a" and the ">" make the tag "<a>", index 282; the n / 2 - 1 pairs before it stay
    // text.
    QTest::newRow("bracket and letter, closed once") << QStringLiteral("<a").repeated(n / 2) + QLatin1Char('>')
                                                     << QStringLiteral("<a").repeated(n / 2 - 1) + key(282);
    QTest::newRow("space tags unclosed") << QStringLiteral("<space").repeated(n / 6)
                                         << QStringLiteral("<space").repeated(n / 6);
    // The tag has seven characters, so n / 7 keeps the notation near n. The division rounds down,
    // which does no harm because both columns use the same count.
    QTest::newRow("space tags") << QStringLiteral("<space>").repeated(n / 7) << QString(n / 7, QLatin1Char(' '));
    QTest::newRow("keys") << QStringLiteral("<c-x>").repeated(n / 5) << QString(n / 5, key(305, 2));
}

void OrvikKeyParserTest::longNotation()
{
    QFETCH(QString, notation);
    QFETCH(QString, encoded);
    const QString result = ZazodViKeyParser::self()->encodeKeySequence(notation);
    // Sizes come first, so a wrong length is reported as two numbers. The contents are compared
    // inside QVERIFY, which keeps the huge strings out of the failure message.
    QCOMPARE(result.size(), encoded.size());
    QVERIFY(result == encoded);
    // The way back has to cope with the same length. Only the number of characters is compared
    // here, not the text.
    QCOMPARE(ZazodViKeyParser::self()->encodeKeySequence(ZazodViKeyParser::self()->decodeKeySequence(result)).size(),
             result.size());
}

void OrvikKeyParserTest::decode_data()
{
    QTest::addColumn<QString>("encoded");
    QTest::addColumn<QString>("notation");
    QTest::newRow("plain stays") << "<c-x>" << "<c-x>";
    QTest::newRow("control x") << QString(key(305, 2)) << "<c-x>";
    // The decoder writes prefixes in one fixed order, s before c, whatever order was typed:
    // "<c-s-left>" comes back as "<s-c-left>".
    QTest::newRow("shift first") << QString(key(15, 3)) << "<s-c-left>";
    QTest::newRow("function key") << QString(key(30)) << "<f2>";
    QTest::newRow("empty tag") << QString(key(0)) << "<>";
    // This index is also what the encoder gives "<c-\xc3\xa9>", so that letter does not survive a
    // round trip: the name at index 233 wins.
    QTest::newRow("index of a letter outside the table") << QString(key(233, 2)) << "<c-bassdown>";
    QTest::newRow("cr") << QString(key(350)) << "<cr>";
    QTest::newRow("invalid with its prefixes") << QString(invalid(3)) << "<s-c-invalid>";
    // 0x17e is 382, beyond the highest index that roundTrip() asks for, 350. No name is in the
    // way, so the letter with that code is written.
    QTest::newRow("letter beyond the table") << QString(key(0x17e, 2)) << QString::fromUtf8("<c-\xc5\xbe>");
}

void OrvikKeyParserTest::decode()
{
    QFETCH(QString, encoded);
    QFETCH(QString, notation);
    ZazodViKeyParser *parser = ZazodViKeyParser::self();
    QCOMPARE(parser->decodeKeySequence(encoded), notation);
}

// What a vimrc or the mapping table holds reads back as it was written once
// encoded: mappings are kept encoded and written out decoded.
void OrvikKeyParserTest::roundTrip_data()
{
    QTest::addColumn<QString>("notation");
    QTest::newRow("leader") << "<leader>w";
    QTest::newRow("leader twice") << "<leader><leader>x";
    QTest::newRow("local leader") << "<localleader>q";
    QTest::newRow("leader after a key") << "d<leader>";
    // The rows must already be in the form the decoder writes, with lower-case names and s before
    // c, because the result is compared with the notation itself.
    QTest::newRow("special keys") << "<c-x><esc><f2><s-c-left><cr>";
    QTest::newRow("letter beyond the table") << QString::fromUtf8("<c-\xc5\xbe>");
    QTest::newRow("unknown names") << "<nop><Plug>x<bar>";
    QTest::newRow("plain brackets") << "<<a>>";
    // A row without notation tells roundTrip() to collect the names from the table instead.
    QTest::newRow("every listed name") << QString();
}

void OrvikKeyParserTest::roundTrip()
{
    QFETCH(QString, notation);
    ZazodViKeyParser *parser = ZazodViKeyParser::self();
    QStringList notations{notation};
    if (notation.isEmpty()) {
        notations.clear();
        for (int index = 1; index <= 350; ++index) {
            // The named keys, not the single characters.
            const QString name = parser->decodeKeySequence(QString(key(index, 2)));
            // "<c-x>" has five characters, so anything longer holds a name of at least two. The
            // name "invalid" is left out because the loop below rejects it in any result.
            if (name.length() > 5 && name != QLatin1String("<c-invalid>"))
                notations << name;
        }
        // Without this check an empty list would pass, as the loop below would have nothing to
        // compare.
        QVERIFY2(notations.size() > 150, qPrintable(QStringLiteral("%1 notations").arg(notations.size())));
    }
    for (const QString &written : qAsConst(notations)) {
        const QString encoded = parser->encodeKeySequence(written);
        QCOMPARE(parser->decodeKeySequence(encoded), written);
        QVERIFY2(!parser->decodeKeySequence(encoded).contains(QLatin1String("invalid")), qPrintable(written));
    }
}

void OrvikKeyParserTest::qtNames()
{
    ZazodViKeyParser *parser = ZazodViKeyParser::self();
    QCOMPARE(parser->qt2vi(Qt::Key_PageUp), QStringLiteral("pageup"));
    QCOMPARE(parser->qt2vi(Qt::Key_Escape), QStringLiteral("esc"));
    QCOMPARE(parser->qt2vi(Qt::Key_Dead_Grave), QStringLiteral("dead_grave"));
    // Letters are not in the Qt name table: from a code they give "invalid", and from a name -1.
    // The encoded "<c-x>" below gives -1 as well, although it is a proper key.
    QCOMPARE(parser->qt2vi(Qt::Key_A), QStringLiteral("invalid"));
    QCOMPARE(parser->vi2qt(QStringLiteral("cr")), int(Qt::Key_Enter));
    QCOMPARE(parser->vi2qt(QStringLiteral("return")), int(Qt::Key_Return));
    QCOMPARE(parser->vi2qt(QStringLiteral("a")), -1);
    QCOMPARE(parser->encoded2qt(parser->encodeKeySequence(QStringLiteral("<esc>"))), int(Qt::Key_Escape));
    QCOMPARE(parser->encoded2qt(parser->encodeKeySequence(QStringLiteral("<c-x>"))), -1);
    QCOMPARE(parser->encoded2qt(QStringLiteral("x")), -1);
}

void OrvikKeyParserTest::keyEvents_data()
{
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Shift gets no prefix when the event brings a text, since the capital letter already shows
    // it.
    QTest::newRow("shift a") << int(Qt::Key_A) << int(Qt::ShiftModifier) << "A" << "A";
    QTest::newRow("a") << int(Qt::Key_A) << 0 << "a" << "a";
    // With Control the text is ignored and the letter comes from the key code, in lower case. The
    // next row has another text and the same result.
    QTest::newRow("control a") << int(Qt::Key_A) << int(Qt::ControlModifier) << "\x01" << "<c-a>";
    QTest::newRow("control a with text") << int(Qt::Key_A) << int(Qt::ControlModifier) << "a" << "<c-a>";
    QTest::newRow("control shift a") << int(Qt::Key_A) << int(Qt::ControlModifier | Qt::ShiftModifier) << ""
                                     << "<s-c-a>";
    QTest::newRow("delete") << int(Qt::Key_Delete) << 0 << "\x7f" << "<delete>";
    QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << "\x1b" << "<esc>";
    QTest::newRow("return") << int(Qt::Key_Return) << 0 << "\r" << "<return>";
    // The keypad flag adds no prefix; Enter and Return differ by their key codes alone.
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r" << "<enter>";
    QTest::newRow("keypad digit") << int(Qt::Key_5) << int(Qt::KeypadModifier) << "5" << "5";
    // With the group switch the event's text wins over the key code, and even Control adds no
    // prefix. Without a text the result is the null character, as the next row shows.
    QTest::newRow("group switch") << int(Qt::Key_A) << int(Qt::GroupSwitchModifier | Qt::ControlModifier) << "b"
                                  << "b";
    QTest::newRow("group switch without text")
        << int(Qt::Key_A) << int(Qt::GroupSwitchModifier) << "" << QString(QChar());
    QTest::newRow("tab") << int(Qt::Key_Tab) << 0 << "\t" << "<tab>";
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << "\b" << "<backspace>";
    // The code 0xE9 is 233 and becomes the index directly, so it decodes to the name that stands
    // there.
    QTest::newRow("control e acute") << 0xE9 << int(Qt::ControlModifier) << "" << "<c-bassdown>";
    QTest::newRow("control minus") << int(Qt::Key_Minus) << int(Qt::ControlModifier) << "" << "<c-->";
    // The angle brackets have no key of their own under a prefix, unlike the minus above, and end
    // up as the invalid key with its control bit.
    QTest::newRow("control greater") << int(Qt::Key_Greater) << int(Qt::ControlModifier) << "" << "<c-invalid>";
    QTest::newRow("control less") << int(Qt::Key_Less) << int(Qt::ControlModifier) << "" << "<c-invalid>";
}

void OrvikKeyParserTest::keyEvents()
{
    QFETCH(int, keyCode);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    ZazodViKeyParser *parser = ZazodViKeyParser::self();
    const QKeyEvent event(QEvent::KeyPress, keyCode, Qt::KeyboardModifiers(modifiers), text);
    // The key is decoded before the comparison, so rows and failure messages show notation instead
    // of private-use characters.
    QCOMPARE(parser->decodeKeySequence(QString(parser->KeyEventToQChar(event))), expected);
}

// Each special name is the name of Qt's enumerator without "Key_", lower
// cased (Escape is "esc"), and stands for that enumerator's code.
void OrvikKeyParserTest::specialNamesFollowQt()
{
    ZazodViKeyParser *parser = ZazodViKeyParser::self();
    const QMetaEnum keys = QMetaEnum::fromType<Qt::Key>();
    QSet<QString> names;
    QSet<int> codes;
    for (int index = 1; index <= 281; ++index) {
        // The indexes 72 to 171 are passed over, so nothing is checked about their names here.
        if (index > 71 && index < 172)
            continue;
        // The brackets are cut off: index 30 decodes to "<f2>", which leaves "f2". Its code leads
        // to the enumerator Key_F2, and without the first four characters, in lower case, that is
        // "f2" again.
        const QString name = parser->decodeKeySequence(QString(key(index))).mid(1).chopped(1);
        const int code = parser->vi2qt(name);
        QVERIFY2(code != -1, qPrintable(name));
        const QString qtName = QString::fromLatin1(keys.valueToKey(code));
        const QString expected = code == Qt::Key_Escape ? QStringLiteral("esc") : qtName.mid(4).toLower();
        QCOMPARE(name, expected);
        QCOMPARE(parser->qt2vi(code), name);
        // Both sets guard against doubles: a name or a code listed twice would make one direction
        // of the table ambiguous.
        QVERIFY2(!names.contains(name), qPrintable(name));
        QVERIFY2(!codes.contains(code), qPrintable(name));
        names.insert(name);
        codes.insert(code);
    }
    // 281 indexes less the 100 passed over.
    QCOMPARE(names.size(), 181);
}

void OrvikKeyParserTest::invalidKeysArePrivateUse_data()
{
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("notation");
    QTest::newRow("code 0") << 0 << 0 << "<invalid>";
    QTest::newRow("code above 255 without a name") << 0x0416 << int(Qt::ControlModifier) << "<c-invalid>";
    QTest::newRow("alt and a code without a name") << 0x0416 << int(Qt::AltModifier) << "<a-invalid>";
}

// A key without a name becomes one private-use key, never a surrogate, and
// is no key at all to Qt.
void OrvikKeyParserTest::invalidKeysArePrivateUse()
{
    QFETCH(int, keyCode);
    QFETCH(int, modifiers);
    QFETCH(QString, notation);
    ZazodViKeyParser *parser = ZazodViKeyParser::self();
    const QKeyEvent event(QEvent::KeyPress, keyCode, Qt::KeyboardModifiers(modifiers), QString());
    const QChar c = parser->KeyEventToQChar(event);
    // Surrogates end at 0xDFFF, right below the first key. An index of -1 for a missing name would
    // give 0xE000 - 16 = 0xDFF0, which is one of them.
    QVERIFY2(c.unicode() >= 0xE000, qPrintable(QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))));
    QCOMPARE(parser->decodeKeySequence(QString(c)), notation);
    // The notation of an invalid key has to lead back to the same character, prefixes included.
    QCOMPARE(parser->encodeKeySequence(notation), QString(c));
    QCOMPARE(parser->encoded2qt(QString(c)), -1);
}

QTEST_MAIN(OrvikKeyParserTest)

#include "orvikkeyparsertest.moc"
