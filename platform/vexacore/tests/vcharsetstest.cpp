/*
 * Checks the charset object that VGlobal::charsets() hands out: finding a codec from a loosely
 * spelled name, taking the encoding out of a descriptive name, and the lists it offers for
 * choosing. The first two tests are table driven: Qt Test runs the slot once for each row that the
 * slot with the same name plus _data adds. The last two instead walk the returned lists and feed
 * each entry back into the lookups, so that nothing is offered that cannot be resolved.
 */
#include "vcharsets.h"
#include "vglobal.h"

#include <QTextCodec>
#include <QtTest>

class VCharsetsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void codecForName_data();
    void codecForName();
    void encodingForName_data();
    void encodingForName();
    void availableNamesAreKnown();
    void descriptiveNamesLeadToCodecs();
};

void VCharsetsTest::codecForName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QByteArray>("codec");

    QTest::newRow("older spelling with blank") << QStringLiteral("ISO 8859-15") << true << QByteArray("ISO-8859-15");
    QTest::newRow("lower case, no dash") << QStringLiteral("iso8859-1") << true << QByteArray("ISO-8859-1");
    QTest::newRow("underscore") << QStringLiteral("ISO_8859-2") << true << QByteArray("ISO-8859-2");
    QTest::newRow("utf8") << QStringLiteral("utf8") << true << QByteArray("UTF-8");
    QTest::newRow("surrounding blanks") << QStringLiteral("  UTF-8 ") << true << QByteArray("UTF-8");
    QTest::newRow("latin1 alias") << QStringLiteral("latin1") << true << QByteArray("ISO-8859-1");
    QTest::newRow("windows code page") << QStringLiteral("cp1252") << true << QByteArray("windows-1252");
    QTest::newRow("jis7") << QStringLiteral("jis7") << true << QByteArray("ISO-2022-JP");
    // The codec's own name may differ from the name asked for: iso-8859-11 is served by the codec
    // that calls itself TIS-620.
    QTest::newRow("thai iso name") << QStringLiteral("iso-8859-11") << true << QByteArray("TIS-620");
    QTest::newRow("descriptive name") << QStringLiteral("Western European ( ISO 8859-15 )") << true
                                      << QByteArray("ISO-8859-15");
    // A failed lookup still yields a usable codec, ISO-8859-1, so only the flag tells this row
    // from the "latin1 alias" row.
    QTest::newRow("unknown") << QStringLiteral("no-such-charset") << false << QByteArray("ISO-8859-1");
    QTest::newRow("empty") << QString() << false << QByteArray("ISO-8859-1");
    QTest::newRow("only blanks") << QStringLiteral("   ") << false << QByteArray("ISO-8859-1");
    QTest::newRow("empty parentheses") << QStringLiteral("Nothing ( )") << false << QByteArray("ISO-8859-1");
}

void VCharsetsTest::codecForName()
{
    QFETCH(QString, name);
    QFETCH(bool, known);
    QFETCH(QByteArray, codec);
    // Starts as the opposite of the expected value, so a lookup that leaves the flag untouched
    // fails the comparison.
    bool wasKnown = !known;
    QTextCodec *result = VGlobal::charsets()->codecForName(name, wasKnown);
    QVERIFY2(result, "a codec is always returned");
    QCOMPARE(wasKnown, known);
    QCOMPARE(result->name(), codec);
    // The overload without the flag must pick the same codec, the fallback for unknown names
    // included.
    QCOMPARE(VGlobal::charsets()->codecForName(name)->name(), codec);
}

void VCharsetsTest::encodingForName_data()
{
    QTest::addColumn<QString>("descriptive");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << QStringLiteral("UTF-8") << QStringLiteral("UTF-8");
    QTest::newRow("descriptive") << QStringLiteral("Unicode ( UTF-8 )") << QStringLiteral("UTF-8");
    // A missing closing parenthesis is tolerated: everything after the opening one, trimmed, is
    // the name.
    QTest::newRow("unclosed") << QStringLiteral("Cyrillic ( KOI8-R") << QStringLiteral("KOI8-R");
}

void VCharsetsTest::encodingForName()
{
    QFETCH(QString, descriptive);
    QFETCH(QString, expected);
    QCOMPARE(VGlobal::charsets()->encodingForName(descriptive), expected);
}

void VCharsetsTest::availableNamesAreKnown()
{
    const QStringList names = VGlobal::charsets()->availableEncodingNames();
    QVERIFY2(names.contains(QStringLiteral("UTF-8")), qPrintable(names.join(QLatin1String(", "))));
    QVERIFY2(names.contains(QStringLiteral("ISO-8859-15")), qPrintable(names.join(QLatin1String(", "))));
    for (const QString &name : names) {
        bool known = false;
        // The codec is ignored because the fallback makes it non-null even for a bad name; only
        // the flag proves the entry resolves.
        VGlobal::charsets()->codecForName(name, known);
        QVERIFY2(known, qPrintable(name));
    }
}

void VCharsetsTest::descriptiveNamesLeadToCodecs()
{
    VCharsets *charsets = VGlobal::charsets();
    const QStringList names = charsets->descriptiveEncodingNames();
    QVERIFY2(names.contains(QStringLiteral("Western European ( ISO-8859-15 )")),
             qPrintable(names.join(QLatin1String(", "))));
    for (const QString &name : names) {
        bool known = false;
        QTextCodec *codec = charsets->codecForName(charsets->encodingForName(name), known);
        QVERIFY2(known && codec, qPrintable(name));
        // The way back must be exact: "Western European ( ISO-8859-15 )" gives "ISO-8859-15",
        // which must give the same text again, blanks included.
        QVERIFY2(charsets->descriptionForEncoding(charsets->encodingForName(name)) == name, qPrintable(name));
    }
    bool unicodeSeen = false;
    for (const QStringList &script : charsets->encodingsByScript()) {
        // The first entry is the script's name and the rest are its encodings, so fewer than two
        // means a script without encodings.
        QVERIFY2(script.size() >= 2, qPrintable(script.join(QLatin1String(", "))));
        if (script.first() == QLatin1String("Unicode"))
            unicodeSeen = script.contains(QStringLiteral("UTF-8"));
    }
    QVERIFY(unicodeSeen);
    QCOMPARE(charsets->descriptionForEncoding(QStringLiteral("x-unknown")),
             QStringLiteral("Other encoding (x-unknown)"));
}

QTEST_GUILESS_MAIN(VCharsetsTest)
#include "vcharsetstest.moc"
