/*
 * Checks how SafeString carries its two marks, safe and needs-escape, through changes, copies,
 * joins and QVariant, and how OutputStream acts on them when writing. The changing operations are
 * held as functions in a data table and applied to a fresh "abc" for each row, while the read-only
 * rows store finished results. The stream tests write into a local string and compare it. The last
 * test checks escaping against Python and is skipped where python3 is not found.
 */
#include "outputstream.h"
#include "safestring.h"

#include <QRegExp>
#include <QTextStream>
#include <QtTest>

#include <functional>

using Vorlage::OutputStream;
using Vorlage::SafeString;

// Needed to store the functions in a test table column and fetch them again. The macro specialises
// a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(std::function<void(SafeString &)>)

namespace
{
typedef std::function<void(SafeString &)> Operation;

// A stream that escapes by a rule of its own, for the clone test.
class ShoutingStream : public OutputStream
{
public:
    explicit ShoutingStream(QTextStream *stream = nullptr)
        : OutputStream(stream)
    {
    }
    // Upper case is easy to tell apart from HTML escaping, so the output shows which rule was
    // used.
    QString escape(const QString &input) const override { return input.toUpper(); }
    QSharedPointer<OutputStream> clone(QTextStream *stream) const override
    {
        // Has to create this same class: a plain OutputStream would fall back to the HTML rule.
        return QSharedPointer<OutputStream>(new ShoutingStream(stream));
    }
};

// Runs the given function on a stream that writes into a local string, and returns what arrived
// there.
QString written(const std::function<void(OutputStream &)> &write)
{
    QString text;
    QTextStream textStream(&text);
    OutputStream stream(&textStream);
    write(stream);
    textStream.flush();
    return text;
}
}

class SafeStringTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void changingOperations_data();
    void changingOperations();
    void readOnlyOperations_data();
    void readOnlyOperations();
    void splitGivesPlainList();
    void defaults();
    void copiesKeepMarks();
    void copyIsIndependent();
    void joins_data();
    void joins();
    void equalityIgnoresMarks();
    void metaTypeName();
    void escape_data();
    void escape();
    void writingHonoursNeedsEscape();
    void streamWithoutTarget();
    void cloneEscapesLikeItsStream();
    void escapeRoundTrip();
};

// Each row gives the owner's mark, the operation, the resulting text and the resulting mark. The
// owner's text is "abc" throughout. The mark afterwards depends on the operation and on the type
// of its argument, so overloads with the same text result can differ in it.
void SafeStringTest::changingOperations_data()
{
    QTest::addColumn<bool>("ownerSafe");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("safeAfter");

    const SafeString safe(QStringLiteral("S"), true);
    const SafeString unsafe(QStringLiteral("U"), false);

    QTest::newRow("append QString to safe")
        << true << Operation([](SafeString &s) { s.nestedString().append(QStringLiteral("x")); }) << "abcx" << false;
    // append keeps the safe mark only if both sides have it. This row and the two after it cover
    // safe with safe, safe with unsafe and unsafe with safe.
    QTest::newRow("append safe to safe") << true << Operation([=](SafeString &s) { s.nestedString().append(safe); })
                                         << "abcS" << true;
    QTest::newRow("append unsafe to safe")
        << true << Operation([=](SafeString &s) { s.nestedString().append(unsafe); }) << "abcU" << false;
    QTest::newRow("append safe to unsafe")
        << false << Operation([=](SafeString &s) { s.nestedString().append(safe); }) << "abcS" << false;
    // The array holds four bytes, d, e, zero and f, but only the two before the zero are appended.
    QTest::newRow("append byte array stops at zero")
        << true << Operation([](SafeString &s) { s.nestedString().append(QByteArray("de\0f", 4)); }) << "abcde"
        << false;
    QTest::newRow("append C string") << true << Operation([](SafeString &s) { s.nestedString().append("z"); }) << "abcz"
                                     << false;
    QTest::newRow("append QChar") << true << Operation([](SafeString &s) { s.nestedString().append(QChar('!')); })
                                  << "abc!" << false;
    QTest::newRow("append Latin-1") << true
                                    << Operation([](SafeString &s) { s.nestedString().append(QLatin1String("l")); })
                                    << "abcl" << false;
    // Inserting a QString or a QChar leaves the owner's mark alone, whereas append and prepend of
    // a QString clear it. Only a SafeString argument brings a mark of its own into insert.
    QTest::newRow("insert QString keeps safe")
        << true << Operation([](SafeString &s) { s.nestedString().insert(1, QStringLiteral("x")); }) << "axbc" << true;
    QTest::newRow("insert QChar keeps safe")
        << true << Operation([](SafeString &s) { s.nestedString().insert(0, QChar('x')); }) << "xabc" << true;
    QTest::newRow("insert unsafe SafeString")
        << true << Operation([=](SafeString &s) { s.nestedString().insert(1, unsafe); }) << "aUbc" << false;
    QTest::newRow("prepend QString") << true
                                     << Operation([](SafeString &s) { s.nestedString().prepend(QStringLiteral("x")); })
                                     << "xabc" << false;
    QTest::newRow("prepend safe SafeString")
        << true << Operation([=](SafeString &s) { s.nestedString().prepend(safe); }) << "Sabc" << true;
    // push_back ends with the mark of its argument, so the unsafe owner becomes safe here. The
    // same call through append leaves it unsafe.
    QTest::newRow("push_back safe onto unsafe")
        << false << Operation([=](SafeString &s) { s.nestedString().push_back(safe); }) << "abcS" << true;
    QTest::newRow("push_front unsafe onto safe")
        << true << Operation([=](SafeString &s) { s.nestedString().push_front(unsafe); }) << "Uabc" << false;
    // Shortening, filling and removing clear the mark even when the owner was safe and no outside
    // text came in.
    QTest::newRow("chop") << true << Operation([](SafeString &s) { s.nestedString().chop(1); }) << "ab" << false;
    QTest::newRow("fill") << true << Operation([](SafeString &s) { s.nestedString().fill(QChar('z'), 2); }) << "zz"
                          << false;
    QTest::newRow("remove range") << true << Operation([](SafeString &s) { s.nestedString().remove(0, 1); }) << "bc"
                                  << false;
    QTest::newRow("remove regexp") << true << Operation([](SafeString &s) {
        s.nestedString().remove(QRegExp(QStringLiteral("[ab]")));
    }) << "c" << false;
    // Replacing a range takes the mark of the replacement: a safe one makes the unsafe owner safe,
    // and a QString in the next row makes a safe owner unsafe.
    QTest::newRow("replace range by safe")
        << false << Operation([=](SafeString &s) { s.nestedString().replace(0, 1, safe); }) << "Sbc" << true;
    QTest::newRow("replace range by QString")
        << true << Operation([](SafeString &s) { s.nestedString().replace(0, 1, QStringLiteral("q")); }) << "qbc"
        << false;
    QTest::newRow("replace SafeString by SafeString")
        << false << Operation([=](SafeString &s) { s.nestedString().replace(SafeString(QStringLiteral("b")), safe); })
        << "aSc" << true;
    // Latin-1 text has no mark, so the result takes that of the searched string, which is safe
    // here although the owner is not.
    QTest::newRow("replace SafeString by Latin-1 takes before's") << false << Operation([](SafeString &s) {
        s.nestedString().replace(SafeString(QStringLiteral("b"), true), QLatin1String("L"));
    }) << "aLc" << true;
    // When the searched text is a plain QString the result is unsafe, even with a safe owner and a
    // safe replacement.
    QTest::newRow("replace QString by SafeString")
        << true << Operation([=](SafeString &s) { s.nestedString().replace(QStringLiteral("b"), safe); }) << "aSc"
        << false;
    QTest::newRow("replace QString by QString")
        << true << Operation([](SafeString &s) { s.nestedString().replace(QStringLiteral("b"), QStringLiteral("q")); })
        << "aqc" << false;
    QTest::newRow("replace QChar by SafeString")
        << false << Operation([=](SafeString &s) { s.nestedString().replace(QChar('c'), safe); }) << "abS" << true;
    QTest::newRow("replace regexp by SafeString")
        << false << Operation([=](SafeString &s) { s.nestedString().replace(QRegExp(QStringLiteral("a")), safe); })
        << "Sbc" << true;
    // The capital B finds the small b in "abc" only because of the case-insensitive flag.
    QTest::newRow("replace case-insensitive") << true << Operation([](SafeString &s) {
        s.nestedString().replace(QStringLiteral("B"), QStringLiteral("q"), Qt::CaseInsensitive);
    }) << "aqc" << false;
    // setNum discards the old text: 255 in base 16 leaves just "ff", without a prefix.
    QTest::newRow("setNum int with base")
        << true << Operation([](SafeString &s) { s.nestedString().setNum(255, 16); }) << "ff" << false;
    QTest::newRow("setNum float") << true << Operation([](SafeString &s) { s.nestedString().setNum(1.5f, 'f', 1); })
                                  << "1.5" << false;
    // The length is passed along, so the array needs no terminating zero.
    QTest::newRow("setUtf16") << true << Operation([](SafeString &s) {
        const ushort u[] = {'h', 'i'};
        s.nestedString().setUtf16(u, 2);
    }) << "hi" << false;
}

void SafeStringTest::changingOperations()
{
    QFETCH(bool, ownerSafe);
    QFETCH(Operation, operation);
    QFETCH(QString, text);
    QFETCH(bool, safeAfter);

    SafeString owner(QStringLiteral("abc"), ownerSafe);
    operation(owner);
    QCOMPARE(owner.get(), text);
    QCOMPARE(owner.isSafe(), safeAfter);
}

// The results are computed while the table is built, and the slot only compares them. The source
// text has two spaces at each end and one in the middle, which makes trimming, cutting and
// simplifying give different texts.
void SafeStringTest::readOnlyOperations_data()
{
    QTest::addColumn<bool>("ownerSafe");
    QTest::addColumn<SafeString>("result");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("safe");

    const SafeString safe(QStringLiteral("  Ab c  "), true);
    const SafeString unsafe(QStringLiteral("  Ab c  "), false);
    QTest::newRow("trimmed keeps safe") << true << safe.nestedString().trimmed() << "Ab c" << true;
    QTest::newRow("trimmed keeps unsafe") << false << unsafe.nestedString().trimmed() << "Ab c" << false;
    // Changing case gives an unsafe result even from a safe string, unlike trimming or cutting.
    QTest::newRow("toUpper of safe") << true << safe.nestedString().toUpper() << "  AB C  " << false;
    QTest::newRow("toLower of safe") << true << safe.nestedString().toLower() << "  ab c  " << false;
    QTest::newRow("left") << true << safe.nestedString().left(3) << "  A" << true;
    QTest::newRow("mid") << true << safe.nestedString().mid(2, 2) << "Ab" << true;
    QTest::newRow("simplified") << true << safe.nestedString().simplified() << "Ab c" << true;
    // Split at single spaces the text gives "", "", "Ab", "c", "", "", so field 3, counted from 0,
    // is "c".
    QTest::newRow("section") << true << safe.nestedString().section(QChar(' '), 3, 3) << "c" << true;
    // trimmed returns a SafeString, so the next call has to go through nestedString again.
    QTest::newRow("repeated") << false << unsafe.nestedString().trimmed().nestedString().repeated(2) << "Ab cAb c"
                              << false;
}

void SafeStringTest::readOnlyOperations()
{
    QFETCH(SafeString, result);
    QFETCH(QString, text);
    QFETCH(bool, safe);
    QCOMPARE(result.get(), text);
    QCOMPARE(result.isSafe(), safe);
    QVERIFY(!result.needsEscape());
}

void SafeStringTest::splitGivesPlainList()
{
    const SafeString s(QStringLiteral("a,b,,c"), true);
    // The result is a list of plain strings, so the safe mark of the source is not carried into
    // the parts. The empty part between the two commas is kept unless SkipEmptyParts is given.
    const QStringList parts = s.nestedString().split(QChar(','));
    QCOMPARE(parts, QStringList({"a", "b", "", "c"}));
    QCOMPARE(s.nestedString().split(QStringLiteral(","), QString::SkipEmptyParts), QStringList({"a", "b", "c"}));
}

void SafeStringTest::defaults()
{
    const SafeString s;
    // QString treats a null and an empty string as equal, so either would pass here.
    QCOMPARE(s.get(), QString());
    QVERIFY(!s.isSafe());
    QVERIFY(!s.needsEscape());
}

void SafeStringTest::copiesKeepMarks()
{
    SafeString source(QStringLiteral("x"), true);
    source.setNeedsEscape(true);

    const SafeString copy(source);
    QVERIFY(copy.needsEscape());
    QVERIFY(copy.isSafe());

    SafeString assigned;
    assigned = source;
    QVERIFY(assigned.needsEscape());
    QVERIFY(assigned.isSafe());

    // Copying and assigning keep the needs-escape mark, but joining drops it, even when both sides
    // have it.
    QVERIFY(!(source + source).needsEscape());
    QVERIFY(!(source + QStringLiteral("y")).needsEscape());
}

void SafeStringTest::copyIsIndependent()
{
    const SafeString source(QStringLiteral("abc"), true);
    SafeString copy(source);
    // The operation on the nested string returns the owning SafeString itself, not a temporary.
    // That is why the addresses are compared.
    SafeString &result = copy.nestedString().append(QStringLiteral("d"));
    QCOMPARE(&result, &copy);
    QCOMPARE(copy.get(), QStringLiteral("abcd"));
    QVERIFY(!copy.isSafe());
    QCOMPARE(source.get(), QStringLiteral("abc"));
    QVERIFY(source.isSafe());

    SafeString assigned;
    assigned = source;
    // After an assignment, a change through the nested string must reach the assigned object and
    // leave the source as it was.
    assigned.nestedString().chop(1);
    QCOMPARE(source.get(), QStringLiteral("abc"));
    QVERIFY(source.isSafe());
}

void SafeStringTest::joins_data()
{
    QTest::addColumn<bool>("leftSafe");
    QTest::addColumn<bool>("rightSafe");
    QTest::addColumn<bool>("joinedSafe");

    // A join is safe only if both sides are. The slot checks this for both + and +=.
    QTest::newRow("safe + unsafe") << true << false << false;
    QTest::newRow("unsafe + safe") << false << true << false;
    QTest::newRow("safe + safe") << true << true << true;
    QTest::newRow("unsafe + unsafe") << false << false << false;
}

void SafeStringTest::joins()
{
    QFETCH(bool, leftSafe);
    QFETCH(bool, rightSafe);
    QFETCH(bool, joinedSafe);

    SafeString left(QStringLiteral("l"), leftSafe);
    const SafeString right(QStringLiteral("r"), rightSafe);
    const SafeString joined = left + right;
    QCOMPARE(joined.get(), QStringLiteral("lr"));
    QCOMPARE(joined.isSafe(), joinedSafe);

    SafeString appended(QStringLiteral("l"), leftSafe);
    appended += right;
    QCOMPARE(appended.get(), QStringLiteral("lr"));
    QCOMPARE(appended.isSafe(), joinedSafe);

    // A plain QString counts as unsafe, so this join is unsafe in every row, including those with
    // a safe left side.
    QVERIFY(!(left + QStringLiteral("q")).isSafe());
    SafeString plain(QStringLiteral("l"), leftSafe);
    plain += QStringLiteral("q");
    QVERIFY(!plain.isSafe());
}

void SafeStringTest::equalityIgnoresMarks()
{
    SafeString a(QStringLiteral("same"), true);
    const SafeString b(QStringLiteral("same"), false);
    // The two strings now differ in both marks while their text is the same.
    a.setNeedsEscape(true);
    QVERIFY2(a == b, qPrintable(a.get() + QLatin1String(" against ") + b.get()));
    QVERIFY2(a == QStringLiteral("same"), qPrintable(a.get()));
    QVERIFY(!(a == QStringLiteral("other")));
}

void SafeStringTest::metaTypeName()
{
    QCOMPARE(QByteArray(QMetaType::typeName(qMetaTypeId<SafeString>())), QByteArray("Vorlage::SafeString"));
    // The safe mark has to survive the trip into a QVariant and back, and the variant must report
    // the type id of SafeString and not that of QString.
    const QVariant v = SafeString(QStringLiteral("v"), true);
    QCOMPARE(v.userType(), qMetaTypeId<SafeString>());
    QVERIFY(v.value<SafeString>().isSafe());
}

void SafeStringTest::escape_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("once");
    QTest::addColumn<QString>("twice");

    // The ampersand must not be replaced after the other characters: "<" would become "&lt;" and
    // then "&amp;lt;". The last column shows that escaping twice does change the text again.
    QTest::newRow("every special character") << QStringLiteral("'<>&\"") << QStringLiteral("&#39;&lt;&gt;&amp;&quot;")
                                             << QStringLiteral("&amp;#39;&amp;lt;&amp;gt;&amp;amp;&amp;quot;");
    // Existing entities are not recognised. Each ampersand in the input is escaped, so every pass
    // adds another "amp;".
    QTest::newRow("entity in input is escaped again")
        << QStringLiteral("&amp;") << QStringLiteral("&amp;amp;") << QStringLiteral("&amp;amp;amp;");
    QTest::newRow("attribute breakout") << QStringLiteral("\" onclick=\"x") << QStringLiteral("&quot; onclick=&quot;x")
                                        << QStringLiteral("&amp;quot; onclick=&amp;quot;x");
    QTest::newRow("plain text") << QStringLiteral("abc") << QStringLiteral("abc") << QStringLiteral("abc");
}

void SafeStringTest::escape()
{
    QFETCH(QString, input);
    QFETCH(QString, once);
    QFETCH(QString, twice);

    const OutputStream stream;
    QCOMPARE(stream.escape(input), once);
    QCOMPARE(stream.escape(once), twice);
    // escape takes no notice of the safe mark. Skipping safe strings is left to conditionalEscape.
    QCOMPARE(stream.escape(SafeString(input, true)), once);
}

void SafeStringTest::writingHonoursNeedsEscape()
{
    // This string is safe and marked as needing escape at once, which shows which of the two marks
    // each function looks at.
    SafeString marked(QStringLiteral("<b>"), true);
    marked.setNeedsEscape(true);
    const SafeString unmarkedUnsafe(QStringLiteral("<i>"), false);

    const QString text = written([&](OutputStream &s) {
        s << marked << unmarkedUnsafe << QStringLiteral("<u>");
        // conditionalEscape goes by the safe mark alone: the safe string stays as it is although
        // it needs escape, and the unsafe one is escaped. A failure here leaves only the lambda,
        // and the test goes on after it.
        QCOMPARE(s.conditionalEscape(marked), QStringLiteral("<b>"));
        QCOMPARE(s.conditionalEscape(unmarkedUnsafe), QStringLiteral("&lt;i&gt;"));
    });
    // Writing goes by the needs-escape mark alone, so "<b>" is escaped despite being safe. The
    // unsafe string without that mark and the plain QString are written unchanged.
    QCOMPARE(text, QStringLiteral("&lt;b&gt;<i><u>"));

    QString source = QStringLiteral("rest of <stream>");
    QTextStream other(&source, QIODevice::ReadOnly);
    // The rest of another text stream is copied without escaping, and a null stream pointer adds
    // nothing.
    QCOMPARE(written([&](OutputStream &s) { s << &other << static_cast<QTextStream *>(nullptr); }), source);
}

void SafeStringTest::streamWithoutTarget()
{
    // Without a target each of the three kinds of write must do nothing and still return the same
    // stream, so that chained calls go on working.
    OutputStream stream;
    SafeString marked(QStringLiteral("x"));
    marked.setNeedsEscape(true);
    QString source = QStringLiteral("y");
    QTextStream other(&source, QIODevice::ReadOnly);
    OutputStream &result = stream << QStringLiteral("a") << marked << &other;
    QCOMPARE(&result, &stream);
}

void SafeStringTest::cloneEscapesLikeItsStream()
{
    // Has no target of its own. Only its clone gets one, so the text below can come from nowhere
    // else.
    const ShoutingStream shouting;
    QString text;
    QTextStream textStream(&text);
    QSharedPointer<OutputStream> clone = shouting.clone(&textStream);
    SafeString marked(QStringLiteral("quiet"));
    // Without this mark the text would be written unchanged and the clone's escape rule would not
    // be used.
    marked.setNeedsEscape(true);
    *clone << marked;
    textStream.flush();
    QCOMPARE(text, QStringLiteral("QUIET"));

    const OutputStream plain;
    // A clone without a target can still escape, because escape returns its result instead of
    // writing it.
    QCOMPARE(plain.clone(nullptr)->escape(QStringLiteral("<")), QStringLiteral("&lt;"));
}

void SafeStringTest::escapeRoundTrip()
{
    // Python's html.unescape must give back the input of random strings.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // The test needs an outside program, so a machine without it gets a skip and not a failure.
    if (python.isEmpty())
        QSKIP("python3 is not installed");

    // The fixed seed gives the same 300 strings on each run, so a failure can be repeated.
    QRandomGenerator random(20261219);
    // Besides the characters that get escaped, the set holds ";", "#" and "a", so that inputs
    // often look like the start or the end of an entity. The draw below is bounded by the size of
    // this array, 8.
    const ushort specials[] = {'&', '<', '>', '\'', '"', ';', '#', 'a'};
    QStringList inputs;
    for (int i = 0; i < 300; ++i) {
        QString s;
        // The upper limit is exclusive, so lengths run from 1 to 39.
        const int length = random.bounded(1, 40);
        for (int j = 0; j < length; ++j) {
            // About half of the characters come from the special set. The others start at the
            // space and stop below the surrogates at 0xD800, which keeps out the low control
            // characters and half pairs.
            if (random.bounded(2))
                s += QChar(specials[random.bounded(8)]);
            else
                s += QChar(ushort(random.bounded(0x20, 0xD7FF)));
        }
        inputs << s;
    }

    const OutputStream stream;
    QJsonArray pairs;
    for (const QString &input : qAsConst(inputs)) {
        const QString escaped = stream.escape(input);
        for (const QChar c : escaped) {
            QVERIFY2(c != QLatin1Char('<') && c != QLatin1Char('>') && c != QLatin1Char('"'), qPrintable(escaped));
        }
        // Finds an ampersand that does not begin one of the five entities escape produces. A match
        // means that a raw ampersand got through.
        QVERIFY2(!escaped.contains(QRegularExpression(QStringLiteral("&(?!amp;|lt;|gt;|#39;|quot;)"))),
                 qPrintable(escaped));
        // Input and escaped text travel together, and the script unescapes the second and compares
        // it with the first.
        pairs.append(QJsonArray{input, escaped});
    }

    QProcess process;
    process.start(python,
                  {QStringLiteral("-c"), QStringLiteral("import html, json, sys\n"
                                                        "pairs = json.load(sys.stdin)\n"
                                                        "bad = [p for p in pairs if html.unescape(p[1]) != p[0]]\n"
                                                        "print(json.dumps(bad[:3]))\n"
                                                        "sys.exit(1 if bad else 0)\n")});
    QVERIFY(process.waitForStarted());
    process.write(QJsonDocument(pairs).toJson(QJsonDocument::Compact));
    // json.load reads until the end of its input. Without this call the script would go on waiting
    // and the test would run into the time limit below.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(60000));
    // The script exits with 1 if a pair differs and prints at most three such pairs, which become
    // the failure message.
    QVERIFY2(process.exitCode() == 0, process.readAllStandardOutput().constData());
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc file is included
// below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(SafeStringTest)

#include "safestringtest.moc"
