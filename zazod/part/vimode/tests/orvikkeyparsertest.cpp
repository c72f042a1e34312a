// Key encoding of the vi input mode: the notation both ways, the Qt key
// tables and key events.

#include "orvikkeyparser.h"

#include <QKeyEvent>
#include <QtTest>

namespace
{
QChar key(int index, int modifiers = 0)
{
    return QChar(ushort(0xE000 + 16 * index + modifiers));
}
}

class OrvikKeyParserTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encode_data();
    void encode();
    void decode_data();
    void decode();
    void qtNames();
    void keyEvents_data();
    void keyEvents();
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
    QTest::newRow("prefix order") << "<c-s-left>" << QString(key(15, 3));
    QTest::newRow("all prefixes") << "<m-a-c-s-x>" << QString(key(305, 15));
    QTest::newRow("space tag") << "a<space>b" << "a b";
    QTest::newRow("Space is no name") << "<Space>" << QString(QChar(0xDFF0));
    QTest::newRow("control space name") << "<c-space>" << QString(QChar(0xFFFF)) + QChar(ushort(0xE000 + 2));
    QTest::newRow("control and space") << "<c- >" << QString(key(339, 2));
    QTest::newRow("empty tag") << "<>" << QString(key(0));
    QTest::newRow("lone bracket") << "a<b" << "a<b";
    QTest::newRow("bracket before a tag") << "<<esc>" << QStringLiteral("<") + key(1);
    QTest::newRow("cr") << "<cr>" << QString(key(350));
    QTest::newRow("letter outside the table") << QString::fromUtf8("<c-\xc3\xa9>") << QString(key(233, 2));
    QTest::newRow("unlisted name drops what came before") << "ab<nosuchkey>c" << QString(QChar(0xDFF0)) + "c";
    QTest::newRow("repeated prefix") << "x<c-c-a>" << QString(QChar(0xFFFF)) + QChar(ushort(0xE000 + 2));
    QTest::newRow("control minus") << "<c-->" << QString(key(318, 2));
}

void OrvikKeyParserTest::encode()
{
    QFETCH(QString, notation);
    QFETCH(QString, encoded);
    QCOMPARE(ZazodViKeyParser::self()->encodeKeySequence(notation), encoded);
}

void OrvikKeyParserTest::decode_data()
{
    QTest::addColumn<QString>("encoded");
    QTest::addColumn<QString>("notation");
    QTest::newRow("plain stays") << "<c-x>" << "<c-x>";
    QTest::newRow("control x") << QString(key(305, 2)) << "<c-x>";
    QTest::newRow("shift first") << QString(key(15, 3)) << "<s-c-left>";
    QTest::newRow("function key") << QString(key(30)) << "<f2>";
    QTest::newRow("empty tag") << QString(key(0)) << "<>";
    QTest::newRow("index of a letter outside the table") << QString(key(233, 2)) << "<c-bassdown>";
    QTest::newRow("cr") << QString(key(350)) << "<cr>";
}

void OrvikKeyParserTest::decode()
{
    QFETCH(QString, encoded);
    QFETCH(QString, notation);
    ZazodViKeyParser *parser = ZazodViKeyParser::self();
    QCOMPARE(parser->decodeKeySequence(encoded), notation);
}

void OrvikKeyParserTest::qtNames()
{
    ZazodViKeyParser *parser = ZazodViKeyParser::self();
    QCOMPARE(parser->qt2vi(Qt::Key_PageUp), QStringLiteral("pageup"));
    QCOMPARE(parser->qt2vi(Qt::Key_Escape), QStringLiteral("esc"));
    QCOMPARE(parser->qt2vi(Qt::Key_Dead_Grave), QStringLiteral("dead_grave"));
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
    QTest::newRow("shift a") << int(Qt::Key_A) << int(Qt::ShiftModifier) << "A" << "A";
    QTest::newRow("a") << int(Qt::Key_A) << 0 << "a" << "a";
    QTest::newRow("control a") << int(Qt::Key_A) << int(Qt::ControlModifier) << "\x01" << "<c-a>";
    QTest::newRow("control a with text") << int(Qt::Key_A) << int(Qt::ControlModifier) << "a" << "<c-a>";
    QTest::newRow("control shift a") << int(Qt::Key_A) << int(Qt::ControlModifier | Qt::ShiftModifier) << ""
                                     << "<s-c-a>";
    QTest::newRow("delete") << int(Qt::Key_Delete) << 0 << "\x7f" << "<delete>";
    QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << "\x1b" << "<esc>";
    QTest::newRow("return") << int(Qt::Key_Return) << 0 << "\r" << "<return>";
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r" << "<enter>";
    QTest::newRow("keypad digit") << int(Qt::Key_5) << int(Qt::KeypadModifier) << "5" << "5";
    QTest::newRow("group switch") << int(Qt::Key_A) << int(Qt::GroupSwitchModifier | Qt::ControlModifier) << "b"
                                  << "b";
}

void OrvikKeyParserTest::keyEvents()
{
    QFETCH(int, keyCode);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    ZazodViKeyParser *parser = ZazodViKeyParser::self();
    const QKeyEvent event(QEvent::KeyPress, keyCode, Qt::KeyboardModifiers(modifiers), text);
    QCOMPARE(parser->decodeKeySequence(QString(parser->KeyEventToQChar(event))), expected);
}

QTEST_MAIN(OrvikKeyParserTest)

#include "orvikkeyparsertest.moc"
