// The extractor base's text helpers: every date form (checked against
// Python's strftime), the warning for text that fits none, and the
// splitting of artist fields into names.

#include "extractionresult.h"
#include "extractorplugin.h"
#include "messagecapture.h"
#include "vexatest.h"

#include <QtTest>

using namespace Tagora;

// The tests with a _data partner run once per row; the last two check the result's copying and the
// plug-in's meta-object.
class ExtractorPluginTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void steps_data();
    void steps();
    void strftimeForms_data();
    void strftimeForms();
    void unparsable_data();
    void unparsable();
    void contacts_data();
    void contacts();
    void extractionResult();
    void metaObject();
};

namespace
{
// Makes the abstract ExtractionResult concrete by recording whatever is reported, so that it can
// be created and copied here.
class Result : public ExtractionResult
{
public:
    using ExtractionResult::ExtractionResult;
    void append(const QString &text) override { texts.append(text); }
    void add(Property::Property property, const QVariant &value) override { values.insert(property, value); }
    void addType(Type::Type type) override { types.append(type); }
    QStringList texts;
    // A multi-map, because one property may be reported several times and each value is to be
    // kept.
    QMultiMap<Property::Property, QVariant> values;
    QList<Type::Type> types;
};

// Stored as int to match the type of the "spec" column.
const int LocalSpec = int(Qt::LocalTime);
const int UtcSpec = int(Qt::UTC);
}

// The number that starts each row name is the position, counted from 1, of the step in
// MetadataText::dateTimeFromString that is meant to accept the text. The steps run in order, so
// moving one there also means renumbering here.
void ExtractorPluginTest::steps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected"); // compared field by field
    QTest::addColumn<int>("spec");

    // Its own time spec does not matter, because steps() compares only the date and time fields
    // with it.
    const QDateTime day(QDate(2010, 3, 4), QTime(0, 0));
    QTest::newRow("1: yyyy-MM-dd") << QStringLiteral("2010-03-04") << day << UtcSpec;
    QTest::newRow("2: dd-MM-yyyy") << QStringLiteral("04-03-2010") << day << UtcSpec;
    // Fields absent from a form take their lowest value, so a month alone gives its first day at
    // midnight.
    QTest::newRow("3: yyyy-MM") << QStringLiteral("2010-03") << QDateTime(QDate(2010, 3, 1), QTime(0, 0)) << UtcSpec;
    QTest::newRow("4: MM-yyyy") << QStringLiteral("03-2010") << QDateTime(QDate(2010, 3, 1), QTime(0, 0)) << UtcSpec;
    QTest::newRow("5: yyyy.MM.dd") << QStringLiteral("2010.03.04") << day << UtcSpec;
    QTest::newRow("6: dd.MM.yyyy") << QStringLiteral("04.03.2010") << day << UtcSpec;
    QTest::newRow("7: dd MMMM yyyy") << QStringLiteral("04 March 2010") << day << UtcSpec;
    QTest::newRow("8: MM.yyyy") << QStringLiteral("03.2010") << QDateTime(QDate(2010, 3, 1), QTime(0, 0)) << UtcSpec;
    QTest::newRow("9: yyyy.MM") << QStringLiteral("2010.03") << QDateTime(QDate(2010, 3, 1), QTime(0, 0)) << UtcSpec;
    QTest::newRow("10: yyyy") << QStringLiteral("2010") << QDateTime(QDate(2010, 1, 1), QTime(0, 0)) << UtcSpec;
    // A two-digit year falls in the 1900s, so "87" is 1987.
    QTest::newRow("11: yy") << QStringLiteral("87") << QDateTime(QDate(1987, 1, 1), QTime(0, 0)) << UtcSpec;
    QTest::newRow("12: ISO, no zone") << QStringLiteral("2010-03-04T10:11:12")
                                      << QDateTime(QDate(2010, 3, 4), QTime(10, 11, 12)) << LocalSpec;
    // The ISO step leaves the time spec as parsed, so the text decides it: none gives local time,
    // "Z" gives UTC and "+02:00" gives an offset.
    QTest::newRow("12: ISO, Z") << QStringLiteral("2010-03-04T10:11:12Z")
                                << QDateTime(QDate(2010, 3, 4), QTime(10, 11, 12)) << UtcSpec;
    QTest::newRow("12: ISO, offset") << QStringLiteral("2010-03-04T10:11:12+02:00")
                                     << QDateTime(QDate(2010, 3, 4), QTime(10, 11, 12)) << int(Qt::OffsetFromUTC);
    // 1 PM on the 12-hour clock must arrive as hour 13.
    QTest::newRow("13: day name, 12-hour clock") << QStringLiteral("Thursday 4 Mar 2010 1:02:03 PM")
                                                 << QDateTime(QDate(2010, 3, 4), QTime(13, 2, 3)) << LocalSpec;
    QTest::newRow("14: photo form") << QStringLiteral("2010:03:04 10:11:12")
                                    << QDateTime(QDate(2010, 3, 4), QTime(10, 11, 12)) << LocalSpec;
    const QDateTime evening(QDate(2010, 3, 4), QTime(21, 5, 6));
    // The text is written by the machine's own locale at run time, so what this row parses depends
    // on where the test runs.
    QTest::newRow("15: system locale") << QLocale::system().toString(evening, QLocale::ShortFormat) << evening
                                       << UtcSpec;
}

// Compares date, time and spec separately, because comparing two QDateTime values compares
// moments: midnight UTC and midnight local time would differ on a machine outside UTC.
void ExtractorPluginTest::steps()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    QFETCH(int, spec);

    const QDateTime got = ExtractorPlugin::dateTimeFromString(text);
    QVERIFY2(got.isValid(), qPrintable(QStringLiteral("no date from \"%1\"").arg(text)));
    QCOMPARE(got.date(), expected.date());
    QCOMPARE(got.time(), expected.time());
    QCOMPARE(int(got.timeSpec()), spec);
    // "+02:00" is 2 x 3600 = 7200 seconds; the ISO row with an offset is the one that gets here.
    if (spec == int(Qt::OffsetFromUTC))
        QCOMPARE(got.offsetFromUtc(), 7200);
}

// Has Python write 8 random dates in each of 14 forms, 112 rows in all, with the form numbers
// matching the steps. The fixed seed repeats the same dates in each run of one Python version, and
// days stop at 28 so that every month is valid. The script resets the fields a form cannot carry,
// for example day and time for "%Y-%m", to give the expected value. Two-digit years are drawn from
// 1900 to 1999, the century the parser assumes.
void ExtractorPluginTest::strftimeForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");
    QTest::addColumn<int>("spec");

    // Random date-times written by Python in the forms metadata uses (C
    // locale); each line: form number, the text, then the expected fields.
    const QByteArray script =
        "import random, datetime\n"
        "random.seed(29)\n"
        "forms = [(1,'%Y-%m-%d','d'),(2,'%d-%m-%Y','d'),(3,'%Y-%m','m'),(4,'%m-%Y','m'),(5,'%Y.%m.%d','d'),\n"
        "         (6,'%d.%m.%Y','d'),(7,'%d %B %Y','d'),(8,'%m.%Y','m'),(9,'%Y.%m','m'),(10,'%Y','y'),(11,'%y','yy'),\n"
        "         (12,'%Y-%m-%dT%H:%M:%S','t'),(13,'%A %-d %b %Y %-I:%M:%S %p','t'),(14,'%Y:%m:%d %H:%M:%S','t')]\n"
        "for n, fmt, keep in forms:\n"
        "    for i in range(8):\n"
        "        t = datetime.datetime(random.randint(1920, 2037), random.randint(1, 12), random.randint(1, 28),\n"
        "                              random.randint(0, 23), random.randint(0, 59), random.randint(0, 59))\n"
        "        if keep == 'yy': t = t.replace(year=random.randint(1900, 1999))\n"
        "        e = t\n"
        "        if keep == 'd': e = t.replace(hour=0, minute=0, second=0)\n"
        "        if keep == 'm': e = t.replace(day=1, hour=0, minute=0, second=0)\n"
        "        if keep in ('y', 'yy'): e = t.replace(month=1, day=1, hour=0, minute=0, second=0)\n"
        "        print('%d\\t%s\\t%s' % (n, t.strftime(fmt), e.strftime('%Y-%m-%d %H:%M:%S')))\n";
    QByteArray output;
    // Needs python3 on the machine; a status other than 0 fails the test here, before any row is
    // made.
    const int status = VexaTest::runProgram(QStringLiteral("python3"),
                                            {QStringLiteral("-c"), QString::fromLatin1(script)}, QByteArray(), &output);
    QCOMPARE(status, 0);
    for (const QByteArray &line : output.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        // The output ends with a newline, so the last piece of the split is empty and has to be
        // skipped.
        if (fields.size() != 3)
            continue;
        const int form = fields.at(0).toInt();
        const QString text = QString::fromLatin1(fields.at(1));
        const QDateTime expected = QDateTime::fromString(QString::fromLatin1(fields.at(2)),
                                                         QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // Forms 1 to 11 hold only a date and are labelled UTC. Forms 12 to 14 carry a time without
        // a zone and end up as local time.
        const int spec = (form >= 12) ? LocalSpec : UtcSpec;
        QTest::newRow(qPrintable(QStringLiteral("form %1: %2").arg(form).arg(text))) << text << expected << spec;
    }
}

void ExtractorPluginTest::strftimeForms()
{
    // QFETCH reads the current row of the running test, so steps() can be reused as long as both
    // data functions define the columns text, expected and spec.
    steps();
}

// Each text has to fail every step, the locale-dependent ones included.
void ExtractorPluginTest::unparsable_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("words") << QStringLiteral("sometime last year");
    QTest::newRow("empty") << QString();
    // Shows that an impossible month is refused and not carried over into the next year.
    QTest::newRow("month 13") << QStringLiteral("2010-13-04");
    // Here for the message: the quotes inside the text have to be escaped in the warning.
    QTest::newRow("quotes and blanks") << QStringLiteral("a \"b\" c");
    // The "yy" form wants two digits, so one digit is not taken for a year.
    QTest::newRow("single digit") << QStringLiteral("7");
}

void ExtractorPluginTest::unparsable()
{
    QFETCH(QString, text);
    // Set up before the call so that the warning is caught; the comparison below also demands that
    // there is exactly one.
    VexaTest::MessageCapture capture;
    const QDateTime got = ExtractorPlugin::dateTimeFromString(text);
    QVERIFY(!got.isValid());
    QString quoted;
    // Lets QDebug quote and escape the text just as the warning does; trimmed() below drops a
    // blank it may leave at the end.
    QDebug(&quoted) << text;
    QCOMPARE(capture.texts(QtWarningMsg, QStringLiteral("vexa.area.0")),
             QStringList{QStringLiteral("Could not determine correct datetime format from: ") + quoted.trimmed()});
    // Spells one message out in full, so that the wording is not checked only against text that
    // QDebug built.
    if (text == QLatin1String("sometime last year"))
        QCOMPARE(capture.texts(QtWarningMsg).value(0),
                 QStringLiteral("Could not determine correct datetime format from: \"sometime last year\""));
}

void ExtractorPluginTest::contacts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");

    const QStringList ab{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("comma") << QStringLiteral("a, b") << ab;
    QTest::newRow("semicolon") << QStringLiteral("a; b") << ab;
    QTest::newRow("ft") << QStringLiteral("a ft b") << ab;
    QTest::newRow("feat.") << QStringLiteral("a feat. b") << ab;
    QTest::newRow("feat") << QStringLiteral("a feat b") << ab;
    // Separators are matched with letter case, so this stays one name.
    QTest::newRow("FEAT. in capitals") << QStringLiteral("a FEAT. b") << QStringList{QStringLiteral("a FEAT. b")};
    // The blanks belong to the separator, which keeps it from cutting inside a word.
    QTest::newRow("feat. without blank") << QStringLiteral("a feat.b") << QStringList{QStringLiteral("a feat.b")};
    QTest::newRow("braces") << QStringLiteral("{a}, {b}") << ab;
    // The middle piece is a blank, not an empty string, so splitting keeps it and trimming then
    // makes it empty.
    QTest::newRow("empty name kept") << QStringLiteral("a, , b")
                                     << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
    // Splitting at the comma leaves a single part, so the later separators are tried on the whole
    // text again, comma included. " feat. " then cuts it into "a" and "b,".
    QTest::newRow("trailing comma") << QStringLiteral("a feat. b,")
                                    << QStringList{QStringLiteral("a"), QStringLiteral("b,")};
    // Splitting gives no part at all, and since that is not exactly one, no later separator is
    // tried.
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("commas only") << QStringLiteral(",,,") << QStringList();
    // The comma step sees one part, ";;"; the semicolon step then skips the empty pieces and
    // leaves nothing.
    QTest::newRow("semicolons only") << QStringLiteral(";;") << QStringList();
    QTest::newRow("one name") << QStringLiteral("  Solo Artist ") << QStringList{QStringLiteral("Solo Artist")};
    // The comma already gives two parts, so " feat. " is never tried and stays inside the first
    // name.
    QTest::newRow("comma wins over feat.")
        << QStringLiteral("a feat. b, c") << QStringList{QStringLiteral("a feat. b"), QStringLiteral("c")};
    QTest::newRow("three names") << QStringLiteral("a;b ;  c")
                                 << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // Unlike "," and ";", the word separators keep empty parts, so the missing second name shows
    // up as an empty string.
    QTest::newRow("ft at the end") << QStringLiteral("a ft ") << QStringList{QStringLiteral("a"), QString()};
}

void ExtractorPluginTest::contacts()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QCOMPARE(ExtractorPlugin::contactsFromString(text), names);
}

// Deletes the original before reading the copy, which works only if the copy has private data of
// its own.
void ExtractorPluginTest::extractionResult()
{
    Result *result = new Result(QStringLiteral("file:///tmp/a.mp3"), QStringLiteral("audio/mpeg"));
    const Result copy(*result);
    delete result;
    QCOMPARE(copy.inputUrl(), QStringLiteral("file:///tmp/a.mp3"));
    QCOMPARE(copy.inputMimetype(), QStringLiteral("audio/mpeg"));
    // Braces are needed here: with parentheses the line would declare a function instead of an
    // object.
    const Result empty{QString(), QString()};
    QCOMPARE(empty.inputUrl(), QString());
}

// Both counts include inherited members, so equality with QObject means that ExtractorPlugin adds
// no signals, slots, invokable methods or properties.
void ExtractorPluginTest::metaObject()
{
    QCOMPARE(QString::fromLatin1(ExtractorPlugin::staticMetaObject.className()),
             QStringLiteral("Tagora::ExtractorPlugin"));
    QCOMPARE(ExtractorPlugin::staticMetaObject.methodCount(), QObject::staticMetaObject.methodCount());
    QCOMPARE(ExtractorPlugin::staticMetaObject.propertyCount(), QObject::staticMetaObject.propertyCount());
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(ExtractorPluginTest)
#include "extractorplugintest.moc"
