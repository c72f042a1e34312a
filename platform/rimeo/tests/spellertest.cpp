// The speller over the installed dictionaries: checking, suggestions, an
// unknown language, and the personal word list kept in the test's own
// configuration folder.

#include <rimeo/speller.h>

#include <vconfiggroup.h>
#include <vglobal.h>

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

class SpellerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void check_data();
    void check();
    void suggestions();
    void unknownLanguage();
    void defaultLanguage();
    void sessionWords();
    void personalWordsStayInConfigFolder();

private:
    // Receives the personal word lists, so that the test leaves the user's own alone; it is
    // deleted with the test object.
    QTemporaryDir m_config;
};

void SpellerTest::initTestCase()
{
    // A failure here keeps the other tests from running, so no word is added without a folder to
    // hold it.
    QVERIFY(m_config.isValid());
    // Before the first dictionary is opened: the personal word lists go here.
    qunsetenv("ENCHANT_CONFIG_DIR");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    QVERIFY2(Rimeo::Speller::availableLanguages().contains(QStringLiteral("en_US")),
             "the en_US dictionary (hunspell-en-us) is not installed");
}

void SpellerTest::check_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("correct");
    QTest::newRow("plain word") << QStringLiteral("checker") << true;
    QTest::newRow("contraction") << QStringLiteral("don't") << true;
    QTest::newRow("typo") << QStringLiteral("tset") << false;
    QTest::newRow("another typo") << QStringLiteral("teh") << false;
    QTest::newRow("empty") << QString() << true;
}

void SpellerTest::check()
{
    QFETCH(QString, word);
    QFETCH(bool, correct);
    Rimeo::Speller speller(QStringLiteral("en_US"));
    // Without a dictionary every word counts as correct, and the rows that expect true would pass
    // without testing anything.
    QVERIFY(speller.isValid());
    QCOMPARE(speller.isCorrect(word), correct);
}

void SpellerTest::suggestions()
{
    Rimeo::Speller speller(QStringLiteral("en_US"));
    const QStringList list = speller.suggest(QStringLiteral("teh"));
    // Only the presence of "the" is checked, as the order and the other candidates depend on the
    // installed dictionary.
    QVERIFY2(list.contains(QStringLiteral("the")), qPrintable(list.join(QLatin1Char(','))));
}

void SpellerTest::unknownLanguage()
{
    Rimeo::Speller speller(QStringLiteral("en_US"));
    // Has to come before the call that prints the warning. The test also fails if the warning
    // never appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no spelling dictionary")));
    QVERIFY(!speller.setLanguage(QStringLiteral("xx_NOPE")));
    // The speller takes the new name even though setLanguage() failed; it does not fall back to
    // en_US.
    QCOMPARE(speller.language(), QStringLiteral("xx_NOPE"));
    QVERIFY(!speller.isValid());
    // Nothing can be judged, so nothing is reported wrong.
    QVERIFY(speller.isCorrect(QStringLiteral("tset")));
    QCOMPARE(speller.suggest(QStringLiteral("tset")), QStringList());
    QVERIFY(!speller.addToPersonal(QStringLiteral("tset")));
}

void SpellerTest::defaultLanguage()
{
    // Nothing has written the key yet, so the built-in default applies.
    QCOMPARE(Rimeo::Speller().language(), QStringLiteral("en_US"));
    VConfigGroup group(VGlobal::config(), QStringLiteral("Spelling"));
    group.writeEntry(QStringLiteral("defaultLanguage"), QStringLiteral("en_GB"));
    // Made without a name, so it follows the setting; the next one is tied to the language it was
    // given.
    Rimeo::Speller follows;
    Rimeo::Speller fixed(QStringLiteral("en_US"));
    QCOMPARE(follows.language(), QStringLiteral("en_GB"));
    group.writeEntry(QStringLiteral("defaultLanguage"), QStringLiteral("en_US"));
    // A changed setting reaches an existing speller through restore(): this one goes from en_GB to
    // en_US.
    follows.restore();
    fixed.restore();
    QCOMPARE(follows.language(), QStringLiteral("en_US"));
    QCOMPARE(fixed.language(), QStringLiteral("en_US"));
    // Leaves the configuration without the key again, as the test found it.
    group.deleteEntry(QStringLiteral("defaultLanguage"));
}

void SpellerTest::sessionWords()
{
    {
        Rimeo::Speller speller(QStringLiteral("en_US"));
        // The made-up word has to be wrong at first, or finding it accepted later would prove
        // nothing.
        QVERIFY(speller.isMisspelled(QStringLiteral("qwzzyx")));
        QVERIFY(speller.addToSession(QStringLiteral("qwzzyx")));
    }
    // The session outlives the speller that added the word.
    QVERIFY(Rimeo::Speller(QStringLiteral("en_US")).isCorrect(QStringLiteral("qwzzyx")));
}

void SpellerTest::personalWordsStayInConfigFolder()
{
    Rimeo::Speller speller(QStringLiteral("en_US"));
    QVERIFY(speller.isMisspelled(QStringLiteral("Zorblaxian")));
    QVERIFY(speller.addToPersonal(QStringLiteral("Zorblaxian")));
    // A second speller accepts the word at once, because both use the same dictionary of the
    // process.
    QVERIFY(Rimeo::Speller(QStringLiteral("en_US")).isCorrect(QStringLiteral("Zorblaxian")));

    // Exactly one file holds the word: the word list in the configuration
    // folder the test made.
    QStringList holding;
    // Hidden files and subfolders are searched too, so that a copy anywhere in the folder is
    // found.
    QDirIterator it(m_config.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains("Zorblaxian"))
            holding << file.fileName();
    }
    // Enchant keeps its lists in an "enchant" subfolder of XDG_CONFIG_HOME, one .dic file for each
    // language.
    QCOMPARE(holding, QStringList{m_config.path() + QStringLiteral("/enchant/en_US.dic")});
    QVERIFY(!QFile::exists(QDir::homePath() + QStringLiteral("/.config/enchant/en_US.dic")));
}

// A core application is enough, as no widget is used; the test runs without a display.
QTEST_GUILESS_MAIN(SpellerTest)
#include "spellertest.moc"
