// Dictionary ranges and the default dictionary of a document, and the
// encoded characters of its highlighting: finding, decoding with offset
// lists, and writing characters encoded.

#include "documentfixture.h"
#include "editinghighlighting.h"

#include "pennarangetext.h"
#include "pennatest.h"

#include <penna/movingrange.h>

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace DocumentFixture;

// The alias is more than a shorthand: the type contains a comma, which the preprocessor would take
// as an argument separator inside Q_DECLARE_METATYPE and QFETCH.
typedef QList<QPair<Penna::Range, QString>> Assignments;
typedef ZazodDocument::OffsetList OffsetList;
Q_DECLARE_METATYPE(Assignments)

namespace
{
QString describe(const Assignments &list)
{
    return VexaTest::describeRanges(list);
}

QString describe(const ZazodDocument::DictionaryRangeList &list)
{
    Assignments plain;
    for (const auto &pair : list)
        plain.append(qMakePair(pair.first->toRange(), pair.second));
    return describe(plain);
}

QString describe(const OffsetList &list)
{
    QStringList parts;
    for (const auto &pair : list)
        parts << QStringLiteral("(%1,%2)").arg(pair.first).arg(pair.second);
    return parts.join(QLatin1Char(' '));
}
}

// The highlighting is made once and shared, while init() and cleanup() give a new document to each
// test function and each data row, so dictionary ranges can't leak from one row to the next. The
// tables state plain ranges and text; the test bodies turn the document's answers into the same
// form and compare.
class ZazodDictionaryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void setDictionary_data();
    void setDictionary();
    void deletedTextDropsRange();
    void clearRanges();
    void defaultDictionary();
    void decodeCharacters_data();
    void decodeCharacters();
    void positionsThroughOffsets();
    void containsCharacterEncoding_data();
    void containsCharacterEncoding();
    void replaceCharactersByEncoding_data();
    void replaceCharactersByEncoding();

private:
    std::unique_ptr<EditingTest::EditingHighlighting> m_hl;
    ZazodDocument *m_doc = nullptr;
};

void ZazodDictionaryTest::initTestCase()
{
    qRegisterMetaType<ZazodDocument *>();
    m_hl.reset(new EditingTest::EditingHighlighting);
}

void ZazodDictionaryTest::init()
{
    m_doc = new ZazodDocument();
    m_doc->buffer().setHighlighting(m_hl->get());
}

// Qt Test runs cleanup() even when a failed QCOMPARE has left the test function early, so the
// document is deleted here and not at the end of the tests.
void ZazodDictionaryTest::cleanup()
{
    delete m_doc;
    m_doc = nullptr;
}

void ZazodDictionaryTest::setDictionary_data()
{
    QTest::addColumn<Assignments>("before");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Penna::Range>("range");
    QTest::addColumn<Assignments>("after");
    // States whether the call under test sends dictionaryRangesPresent. The signal's argument has
    // no column, since the test derives it from whether "after" is empty.
    QTest::addColumn<bool>("emitted");
    const QString a = QStringLiteral("A");
    const QString b = QStringLiteral("B");
    const Penna::Range r(0, 2, 0, 8);
    QTest::newRow("first range") << Assignments() << a << r << Assignments{{r, a}} << true;
    QTest::newRow("same dictionary over a sub-range")
        << Assignments{{r, a}} << a << Penna::Range(0, 3, 0, 5) << Assignments{{r, a}} << false;
    QTest::newRow("covering a range of another dictionary")
        << Assignments{{Penna::Range(0, 3, 0, 5), b}} << a << r << Assignments{{r, a}} << true;
    // The new range cuts B in two: B keeps columns 0 to 2 before the cut and 0:8 to 1:4 behind it.
    QTest::newRow("inside a range of another dictionary")
        << Assignments{{Penna::Range(0, 0, 1, 4), b}} << a << r
        << Assignments{{Penna::Range(0, 0, 0, 2), b}, {Penna::Range(0, 8, 1, 4), b}, {r, a}} << true;
    // Columns 2 to 5 already have A, so only the rest, 5 to 8, is added. The two touching ranges
    // stay separate and are not merged.
    QTest::newRow("overlapping one end of the same dictionary")
        << Assignments{{Penna::Range(0, 0, 0, 5), a}} << a << r
        << Assignments{{Penna::Range(0, 0, 0, 5), a}, {Penna::Range(0, 5, 0, 8), a}} << true;
    // An empty name makes the test call revertToDefaultDictionary(). The default shows as the
    // absence of a range, so B is cut as above but no third entry appears.
    QTest::newRow("back to the default cuts and adds nothing")
        << Assignments{{Penna::Range(0, 0, 1, 4), b}} << QString() << r
        << Assignments{{Penna::Range(0, 0, 0, 2), b}, {Penna::Range(0, 8, 1, 4), b}} << true;
    QTest::newRow("back to the default everywhere")
        << Assignments{{Penna::Range(0, 3, 0, 5), b}} << QString() << r << Assignments() << true;
    QTest::newRow("empty range") << Assignments() << a << Penna::Range(0, 3, 0, 3) << Assignments() << false;
    QTest::newRow("invalid range") << Assignments() << a << Penna::Range::invalid() << Assignments() << false;
    QTest::newRow("range past the text is cut there")
        << Assignments() << a << Penna::Range(1, 3, 40, 2) << Assignments{{Penna::Range(1, 3, 1, 11), a}} << true;
}

void ZazodDictionaryTest::setDictionary()
{
    QFETCH(Assignments, before);
    QFETCH(QString, name);
    QFETCH(Penna::Range, range);
    QFETCH(Assignments, after);
    QFETCH(bool, emitted);
    fill(*m_doc, {QStringLiteral("hello world foo"), QStringLiteral("second line")});
    for (const auto &pair : before)
        m_doc->setDictionary(pair.second, pair.first);
    QCOMPARE(describe(m_doc->dictionaryRanges()), describe(before));

    // Created after the setup, otherwise the signals of the preparing calls would be counted too.
    QSignalSpy present(m_doc, &ZazodDocument::dictionaryRangesPresent);
    if (name.isEmpty())
        m_doc->revertToDefaultDictionary(range);
    else
        m_doc->setDictionary(name, range);

    QCOMPARE(describe(m_doc->dictionaryRanges()), describe(after));
    QCOMPARE(present.count(), emitted ? 1 : 0);
    if (emitted)
        QCOMPARE(present.first().first().toBool(), !after.isEmpty());
}

// A lies on "world" and B on "foo". Removing columns 5 to 11 takes six characters, which empties
// A's range and shifts B from 12-15 to 6-9. The emptied range must vanish from the list, and with
// B still present no signal is expected.
void ZazodDictionaryTest::deletedTextDropsRange()
{
    fill(*m_doc, {QStringLiteral("hello world foo")});
    m_doc->setDictionary(QStringLiteral("A"), Penna::Range(0, 6, 0, 11));
    m_doc->setDictionary(QStringLiteral("B"), Penna::Range(0, 12, 0, 15));
    QSignalSpy present(m_doc, &ZazodDocument::dictionaryRangesPresent);

    QVERIFY(m_doc->removeText(Penna::Range(0, 5, 0, 11)));

    QCOMPARE(describe(m_doc->dictionaryRanges()), QStringLiteral("0:6-0:9=B"));
    QCOMPARE(present.count(), 0);
}

void ZazodDictionaryTest::clearRanges()
{
    fill(*m_doc, {QStringLiteral("hello world foo")});
    m_doc->setDictionary(QStringLiteral("A"), Penna::Range(0, 0, 0, 5));
    QSignalSpy present(m_doc, &ZazodDocument::dictionaryRangesPresent);
    m_doc->clearDictionaryRanges();
    QCOMPARE(m_doc->dictionaryRanges().size(), 0);
    QCOMPARE(present.count(), 1);
    QCOMPARE(present.first().first().toBool(), false);
}

// Setting the value already in force, be it the initial empty one or "de_DE" a second time, must
// not send the signal, so the count stays at 0 and later at 1.
void ZazodDictionaryTest::defaultDictionary()
{
    QSignalSpy changed(m_doc, &ZazodDocument::defaultDictionaryChanged);
    QVERIFY2(m_doc->defaultDictionary().isEmpty(), qPrintable(m_doc->defaultDictionary()));
    m_doc->setDefaultDictionary(QString());
    QCOMPARE(changed.count(), 0);
    m_doc->setDefaultDictionary(QStringLiteral("de_DE"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().value<ZazodDocument *>(), m_doc);
    m_doc->setDefaultDictionary(QStringLiteral("de_DE"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_doc->defaultDictionary(), QStringLiteral("de_DE"));
}

// An offset pair holds a position and the amount to add from there on. Positions count from the
// start of the range, with a line break as one, and amounts are running totals, not steps. For
// "&abc" the decoded "äbc" gives (1,1): from decoded position 1 on, add 1 to get the encoded one;
// (2,-1) leads back.
void ZazodDictionaryTest::decodeCharacters_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Range>("range");
    QTest::addColumn<QString>("decoded");
    QTest::addColumn<QString>("decToEnc");
    QTest::addColumn<QString>("encToDec");
    QTest::newRow("no sequences") << QStringList{"plain text"} << Penna::Range(0, 0, 0, 10) << "plain text" << ""
                                  << "";
    QTest::newRow("sequence at the start")
        << QStringList{"&abc"} << Penna::Range(0, 0, 0, 4) << QString::fromUtf8("äbc") << "(1,1)" << "(2,-1)";
    // "&-" decodes to nothing, so this one sequence shifts by its full two characters: decoded 1
    // is encoded 3.
    QTest::newRow("ignored sequence") << QStringList{"x&-y"} << Penna::Range(0, 0, 0, 4) << "xy" << "(1,2)"
                                      << "(3,-2)";
    // The encoded positions are a 0, & 1, a 2, break 3, & 4, o 5, b 6. Behind the second sequence
    // the total is 2, so the decoded "b" at 4 maps to 6.
    QTest::newRow("two sequences over two lines")
        << QStringList{"a&a", "&ob"} << Penna::Range(0, 0, 1, 3) << QString::fromUtf8("aä\nöb") << "(2,1) (4,2)"
        << "(3,-1) (6,-2)";
    // The range begins at column 1 and the offsets count from there: the "y" behind the sequence
    // stands at column 4 of the line but at position 3 of the range.
    QTest::newRow("range inside the line")
        << QStringList{"xx&ayy"} << Penna::Range(0, 1, 0, 5) << QString::fromUtf8("xäy") << "(2,1)" << "(3,-1)";
    QTest::newRow("sequence in a string is decoded too")
        << QStringList{"\"&o\""} << Penna::Range(0, 0, 0, 4) << QString::fromUtf8("\"ö\"") << "(2,1)" << "(3,-1)";
    // Callers may hand a range that reaches past the text: it is cut there.
    QTest::newRow("range past the text") << QStringList{"&a", "b"} << Penna::Range(0, 0, 7, 2)
                                         << QString::fromUtf8("ä\nb") << "(1,1)" << "(2,-1)";
}

void ZazodDictionaryTest::decodeCharacters()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Range, range);
    QFETCH(QString, decoded);
    QFETCH(QString, decToEnc);
    QFETCH(QString, encToDec);
    fill(*m_doc, lines);
    OffsetList first;
    OffsetList second;
    QCOMPARE(m_doc->decodeCharacters(range, first, second), decoded);
    QCOMPARE(describe(first), decToEnc);
    QCOMPARE(describe(second), encToDec);
}

// The lists here are (1,1) (4,2) and (2,-1) (6,-2). The last pair whose position is not beyond the
// given one decides: decoded 3 takes +1 and becomes 4, decoded 4 takes +2 and becomes 6.
void ZazodDictionaryTest::positionsThroughOffsets()
{
    fill(*m_doc, {QStringLiteral("&abc&od")});
    OffsetList decToEnc;
    OffsetList encToDec;
    QCOMPARE(m_doc->decodeCharacters(Penna::Range(0, 0, 0, 7), decToEnc, encToDec), QString::fromUtf8("äbcöd"));
    // decoded "äbcöd" against encoded "&abc&od"
    const QList<QPair<int, int>> decodedToEncoded = {{0, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 6}, {5, 7}};
    for (const auto &pair : decodedToEncoded)
        QCOMPARE(ZazodDocument::computePositionWrtOffsets(decToEnc, pair.first), pair.second);
    // Encoded positions 1 and 5 are left out, as they fall inside a sequence and have no decoded
    // counterpart.
    const QList<QPair<int, int>> encodedToDecoded = {{0, 0}, {2, 1}, {3, 2}, {4, 3}, {6, 4}, {7, 5}};
    for (const auto &pair : encodedToDecoded)
        QCOMPARE(ZazodDocument::computePositionWrtOffsets(encToDec, pair.first), pair.second);
    QCOMPARE(ZazodDocument::computePositionWrtOffsets(OffsetList(), 5), 5);
}

// The column where a sequence begins decides. In "ab&oc" that is 2, so a range ending at 3
// contains it though the "o" lies outside, and a range starting at 3 does not.
void ZazodDictionaryTest::containsCharacterEncoding_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<Penna::Range>("range");
    QTest::addColumn<bool>("contains");
    QTest::newRow("none") << "plain" << Penna::Range(0, 0, 0, 5) << false;
    QTest::newRow("one") << "ab&oc" << Penna::Range(0, 0, 0, 5) << true;
    QTest::newRow("begins before the range") << "ab&oc" << Penna::Range(0, 3, 0, 5) << false;
    QTest::newRow("begins at the last column") << "ab&oc" << Penna::Range(0, 0, 0, 3) << true;
    QTest::newRow("ignored sequence counts") << "&-" << Penna::Range(0, 0, 0, 2) << true;
    QTest::newRow("range past the text") << "ab&oc" << Penna::Range(0, 0, 9, 0) << true;
}

void ZazodDictionaryTest::containsCharacterEncoding()
{
    QFETCH(QString, line);
    QFETCH(Penna::Range, range);
    QFETCH(bool, contains);
    fill(*m_doc, {line});
    QCOMPARE(m_doc->containsCharacterEncoding(range), contains);
}

// The range is meant in columns of the text before the call, although each replacement lengthens
// the line by one: in "äxöä" the last "ä", at column 3, has to be reached as well, which gives the
// seven characters "&ax&o&a".
void ZazodDictionaryTest::replaceCharactersByEncoding_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Penna::Range>("range");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("three encodable characters")
        << QStringList{QString::fromUtf8("äxöä")} << Penna::Range(0, 0, 0, 4) << QStringList{"&ax&o&a"};
    QTest::newRow("only inside the range") << QStringList{QString::fromUtf8("ääää")} << Penna::Range(0, 1, 0, 3)
                                           << QStringList{QString::fromUtf8("ä&a&aä")};
    QTest::newRow("over two lines") << QStringList{QString::fromUtf8("aä"), QString::fromUtf8("öb")}
                                    << Penna::Range(0, 0, 1, 1) << QStringList{"a&a", "&ob"};
    QTest::newRow("nothing encodable") << QStringList{"plain"} << Penna::Range(0, 0, 0, 5) << QStringList{"plain"};
    QTest::newRow("range past the text") << QStringList{QString::fromUtf8("ö")} << Penna::Range(0, 0, 3, 9)
                                         << QStringList{"&o"};
}

void ZazodDictionaryTest::replaceCharactersByEncoding()
{
    QFETCH(QStringList, lines);
    QFETCH(Penna::Range, range);
    QFETCH(QStringList, expected);
    fill(*m_doc, lines);
    m_doc->replaceCharactersByEncoding(range);
    QCOMPARE(linesOf(*m_doc), expected);
}

QTEST_MAIN(ZazodDictionaryTest)

#include "orvikdictionarytest.moc"
