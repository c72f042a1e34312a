// The spell-check manager: splitting by dictionary ranges and by the
// highlighting, trimming, the re-encoding replacement, and the single-word
// requests that go to a speller.

#include "orvikbuffer.h"
#include "orvikdocument.h"
#include "orvikspellcheckmanager.h"
#include "spellhighlighting.h"

#include "pennarangetext.h"
#include "pennatest.h"

#include <rimeo/speller.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Checks how the manager cuts a range into pieces, each paired with a dictionary, and how it
// writes a corrected word back. document() supplies a text with test highlighting and "en_US" as
// its default dictionary; the rows give a range, and the resulting list is compared as text made
// by describe(). Pieces come first from the dictionary ranges and then from the highlighting, and
// trimming works on a single range. The last test needs no document and asks a speller about
// single words.
typedef ZazodSpellCheckManager::RangeDictionaryList Pairs;

namespace
{
// Writes each piece as line:column-line:column=dictionary with blanks between the pieces, so a
// failed comparison shows readable ranges.
QString describe(const Pairs &list)
{
    return VexaTest::describeRanges(list);
}

// A name of its own is needed because the comma in the pair type would split the argument of
// Q_DECLARE_METATYPE. That macro in turn lets the type be a test data column, and it has to stand
// outside the namespace.
typedef QList<QPair<Penna::Range, QString>> Assignments;
}
Q_DECLARE_METATYPE(Assignments)

class ZazodSpellCheckManagerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void languageRanges_data();
    void languageRanges();
    void highlightingRanges_data();
    void highlightingRanges();
    void trimRange_data();
    void trimRange();
    void replacement_data();
    void replacement();
    void spellerRequests();

private:
    // Call it once per test or data row. It overwrites m_doc and m_hl, and it is cleanup() that
    // deletes the document, before the highlighting the document uses.
    ZazodDocument *document(const QString &text, int policy = 2);

    QTemporaryDir m_config;
    std::unique_ptr<SpellTest::SpellHighlighting> m_hl;
    ZazodDocument *m_doc = nullptr;
    ZazodSpellCheckManager m_manager;
};

void ZazodSpellCheckManagerTest::initTestCase()
{
    qunsetenv("ENCHANT_CONFIG_DIR");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void ZazodSpellCheckManagerTest::cleanup()
{
    delete m_doc;
    m_doc = nullptr;
    m_hl.reset();
}

ZazodDocument *ZazodSpellCheckManagerTest::document(const QString &text, int policy)
{
    m_hl.reset(new SpellTest::SpellHighlighting(policy));
    m_doc = new ZazodDocument();
    m_doc->buffer().setHighlighting(m_hl->get());
    m_doc->setText(text);
    m_doc->setDefaultDictionary(QStringLiteral("en_US"));
    return m_doc;
}

void ZazodSpellCheckManagerTest::languageRanges_data()
{
    QTest::addColumn<Assignments>("dictionaries");
    QTest::addColumn<Penna::Range>("range");
    QTest::addColumn<QString>("expected");

    const QString de = QStringLiteral("de");
    const QString fr = QStringLiteral("fr");
    QTest::newRow("no dictionary ranges") << Assignments() << Penna::Range(0, 0, 1, 4) << "0:0-1:4=en_US";
    QTest::newRow("empty range without dictionary ranges")
        << Assignments() << Penna::Range(0, 3, 0, 3) << "0:3-0:3=en_US";
    // The dictionary range cuts the line in three; what lies before and after it falls back to the
    // default dictionary.
    QTest::newRow("a range in the middle") << Assignments{{Penna::Range(0, 4, 0, 7), de}} << Penna::Range(0, 0, 0, 13)
                                           << "0:0-0:4=en_US 0:4-0:7=de 0:7-0:13=en_US";
    QTest::newRow("two ranges, remainders matched again")
        << Assignments{{Penna::Range(0, 8, 1, 2), fr}, {Penna::Range(0, 0, 0, 3), de}} << Penna::Range(0, 0, 0, 13)
        << "0:0-0:3=de 0:3-0:8=en_US 0:8-0:13=fr";
    // "de" ends at column 4, just where the range begins. They share no character, so no empty
    // "de" piece may appear.
    QTest::newRow("touching does not split")
        << Assignments{{Penna::Range(0, 0, 0, 4), de}} << Penna::Range(0, 4, 0, 13) << "0:4-0:13=en_US";
}

void ZazodSpellCheckManagerTest::languageRanges()
{
    QFETCH(Assignments, dictionaries);
    QFETCH(Penna::Range, range);
    QFETCH(QString, expected);
    ZazodDocument *doc = document(QStringLiteral("one two three\nfour five six"));
    for (const auto &pair : dictionaries)
        doc->setDictionary(pair.second, pair.first);
    QCOMPARE(describe(m_manager.spellCheckLanguageRanges(doc, range)), expected);
}

void ZazodSpellCheckManagerTest::highlightingRanges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Penna::Range>("range");
    QTest::addColumn<bool>("singleLine");
    QTest::addColumn<bool>("firstOnly");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty range") << "\"ab\"" << Penna::Range(0, 1, 0, 1) << false << false << "";
    // Nothing in plain code is open to checking, so the list is empty rather than holding an empty
    // range.
    QTest::newRow("code is not checked") << "x = y;" << Penna::Range(0, 0, 0, 6) << false << false << "";
    // The two strings are checked together with their quotes, columns 4 to 11 and 14 to 18, and
    // the code between them separates the runs.
    QTest::newRow("code splits the runs")
        << "x = \"ab cd\" + \"ef\";" << Penna::Range(0, 0, 0, 19) << false << false << "0:4-0:11=en_US 0:14-0:18=en_US";
    QTest::newRow("first only") << "x = \"ab cd\" + \"ef\";" << Penna::Range(0, 0, 0, 19) << false << true
                                << "0:4-0:11=en_US";
    QTest::newRow("run open at a line end survives an unchecked first column")
        << "a // note\nb c" << Penna::Range(0, 0, 1, 3) << false << false << "0:2-1:1=en_US";
    QTest::newRow("one line each") << "a // note\nb c" << Penna::Range(0, 0, 1, 3) << true << false << "0:2-0:9=en_US";
    // "&a" takes up columns 1 and 2 and counts as one character, so the piece ends at 3 and not
    // between the two.
    QTest::newRow("an encoding in code opens a run and is consumed whole")
        << "x&ay" << Penna::Range(0, 0, 0, 4) << false << false << "0:1-0:3=en_US";
    // The run goes on to column 7, and trimming takes off the two blanks, leaving it to end at 5.
    QTest::newRow("run to the piece's end is trimmed")
        << "x \"ab  " << Penna::Range(0, 0, 0, 7) << false << false << "0:2-0:5=en_US";
}

void ZazodSpellCheckManagerTest::highlightingRanges()
{
    QFETCH(QString, text);
    QFETCH(Penna::Range, range);
    QFETCH(bool, singleLine);
    QFETCH(bool, firstOnly);
    QFETCH(QString, expected);
    ZazodDocument *doc = document(text);
    QCOMPARE(
        describe(m_manager.spellCheckWrtHighlightingRanges(doc, range, QStringLiteral("en_US"), singleLine, firstOnly)),
        expected);
}

void ZazodSpellCheckManagerTest::trimRange_data()
{
    QTest::addColumn<Penna::Range>("range");
    QTest::addColumn<Penna::Range>("trimmed");

    // "  word  " / "\t" / "  x"
    QTest::newRow("word between blanks") << Penna::Range(0, 0, 0, 8) << Penna::Range(0, 2, 0, 6);
    // There is nothing but blanks, a tab and line ends in this range, so nothing is left of it.
    QTest::newRow("blanks, tab and line ends") << Penna::Range(0, 6, 2, 2) << Penna::Range(2, 2, 2, 2);
    QTest::newRow("blanks ending at the line end") << Penna::Range(0, 6, 0, 8) << Penna::Range(0, 8, 0, 8);
    QTest::newRow("over line ends") << Penna::Range(0, 5, 2, 3) << Penna::Range(0, 5, 2, 3);
    QTest::newRow("empty stays") << Penna::Range(0, 3, 0, 3) << Penna::Range(0, 3, 0, 3);
    // The end moves back over the tab, the line break and the two blanks after "word", from 1:1 to
    // 0:6.
    QTest::newRow("ends before a line break") << Penna::Range(0, 2, 1, 1) << Penna::Range(0, 2, 0, 6);
}

void ZazodSpellCheckManagerTest::trimRange()
{
    QFETCH(Penna::Range, range);
    QFETCH(Penna::Range, trimmed);
    ZazodDocument *doc = document(QStringLiteral("  word  \n\t\n  x"));
    Penna::Range r = range;
    m_manager.trimRange(doc, r);
    // For a range that trims to nothing, only emptiness and the order of its ends are checked;
    // where it comes to lie is left open.
    if (trimmed.isEmpty()) {
        QVERIFY2(r.isEmpty(), qPrintable(describe(Pairs{{r, QString()}})));
        QVERIFY2(r.start() <= r.end(), qPrintable(describe(Pairs{{r, QString()}})));
    } else {
        QCOMPARE(r, trimmed);
    }
}

void ZazodSpellCheckManagerTest::replacement_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");

    // The literal is split after \xa4 because a hex escape takes in every hex digit that follows,
    // and "d" and "c" are such digits.
    const QString umlaut = QString::fromUtf8("\"m\xc3\xa4"
                                             "dchen\"");
    // The policies differ in when "ä" is written as "&a": 0 always does, 1 does if the replaced
    // word held an encoding, and 2 never does.
    QTest::newRow("always encodes") << 0 << "\"madchen\"" << "\"m&adchen\"";
    QTest::newRow("when present, with an encoding") << 1 << "\"m&atchen\"" << "\"m&adchen\"";
    QTest::newRow("when present, without one") << 1 << "\"matchen\"" << umlaut;
    QTest::newRow("never") << 2 << "\"m&atchen\"" << umlaut;
}

void ZazodSpellCheckManagerTest::replacement()
{
    QFETCH(int, policy);
    QFETCH(QString, text);
    QFETCH(QString, result);
    ZazodDocument *doc = document(text, policy);
    // Leaves out the quotes at both ends: for the nine characters of "madchen" with its quotes the
    // word is columns 1 to 8.
    const Penna::Range word(0, 1, 0, text.length() - 1);
    m_manager.replaceCharactersEncodedIfNecessary(QString::fromUtf8("m\xc3\xa4"
                                                                    "dchen"),
                                                  doc, word);
    QCOMPARE(doc->text(), result);
}

void ZazodSpellCheckManagerTest::spellerRequests()
{
    const QStringList suggested = m_manager.suggestions(QStringLiteral("teh"), QStringLiteral("en_US"));
    QVERIFY2(suggested.contains(QStringLiteral("the")), qPrintable(suggested.join(QLatin1Char('|'))));
    // Shows that the word is unknown beforehand; otherwise the check after ignoreWord() would
    // prove nothing.
    QVERIFY(Rimeo::Speller(QStringLiteral("en_US")).isMisspelled(QStringLiteral("blorptastic")));
    m_manager.ignoreWord(QStringLiteral("blorptastic"), QStringLiteral("en_US"));
    // Asked of a new speller, so ignoring a word must reach beyond the speller the manager used.
    QVERIFY(Rimeo::Speller(QStringLiteral("en_US")).isCorrect(QStringLiteral("blorptastic")));
    m_manager.addToDictionary(QStringLiteral("frobnicatory"), QStringLiteral("en_US"));
    QVERIFY(Rimeo::Speller(QStringLiteral("en_US")).isCorrect(QStringLiteral("frobnicatory")));
    // The added word has to land in the temporary directory set up by initTestCase(), not among
    // the user's own word lists.
    QVERIFY(QFile::exists(m_config.path() + QStringLiteral("/enchant/en_US.dic")));

    // Must come before the call that warns. It also makes the test fail if the warning does not
    // appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no spelling dictionary")));
    const QStringList none = m_manager.suggestions(QStringLiteral("teh"), QStringLiteral("xx_NOPE"));
    QVERIFY2(none.isEmpty(), qPrintable(none.join(QLatin1Char('|'))));
}

QTEST_MAIN(ZazodSpellCheckManagerTest)
#include "orvikspellcheckmanagertest.moc"
