// The dictionary combo box: one entry per installed dictionary, chosen by
// code without signals, and the two signals when the user picks an entry.

#include <rimeo/dictionarycombobox.h>
#include <rimeo/speller.h>

#include <QSignalSpy>
#include <QtTest>

class DictionaryComboBoxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsInstalledDictionaries();
    void dictionaryName_data();
    void dictionaryName();
    void setCurrentWithoutSignals();
    void choiceSignals();
};

void DictionaryComboBoxTest::listsInstalledDictionaries()
{
    Rimeo::DictionaryComboBox combo;
    const QStringList languages = Rimeo::Speller::availableLanguages();
    // Checked first, so that a missing package gives a clear message, and so that the loop below
    // cannot pass by running over an empty list.
    QVERIFY2(languages.contains(QStringLiteral("en_US")), "the en_US dictionary (hunspell-en-us) is not installed");
    QCOMPARE(combo.count(), languages.size());
    // Entry i has to carry language i as its data and the readable name as its text, so the box
    // keeps the order of availableLanguages().
    for (int i = 0; i < combo.count(); ++i) {
        QCOMPARE(combo.itemData(i).toString(), languages.at(i));
        QCOMPARE(combo.itemText(i), Rimeo::DictionaryComboBox::dictionaryName(languages.at(i)));
    }
}

void DictionaryComboBoxTest::dictionaryName_data()
{
    QTest::addColumn<QString>("dictionary");
    QTest::addColumn<QString>("name");
    QTest::newRow("language and country") << "en_US" << "English (United States)";
    QTest::newRow("language only") << "de" << "German";
    // A code that matches no locale comes back unchanged, not as the name of some fallback locale.
    QTest::newRow("unknown code") << "zz_ZZ_weird" << "zz_ZZ_weird";
    QTest::newRow("empty") << "" << "";
}

void DictionaryComboBoxTest::dictionaryName()
{
    QFETCH(QString, dictionary);
    QFETCH(QString, name);
    QCOMPARE(Rimeo::DictionaryComboBox::dictionaryName(dictionary), name);
}

void DictionaryComboBoxTest::setCurrentWithoutSignals()
{
    Rimeo::DictionaryComboBox combo;
    // An extra entry gives a second choice that does not depend on which dictionaries are
    // installed.
    combo.addItem(QStringLiteral("Other"), QStringLiteral("xx_OTHER"));
    QSignalSpy changed(&combo, &Rimeo::DictionaryComboBox::dictionaryChanged);
    QSignalSpy named(&combo, &Rimeo::DictionaryComboBox::dictionaryNameChanged);
    QVERIFY(combo.setCurrentByDictionary(QStringLiteral("xx_OTHER")));
    QCOMPARE(combo.currentDictionary(), QStringLiteral("xx_OTHER"));
    QCOMPARE(combo.currentDictionaryName(), QStringLiteral("Other"));
    QVERIFY(combo.setCurrentByDictionary(QStringLiteral("en_US")));
    QCOMPARE(combo.currentDictionaryName(), QStringLiteral("English (United States)"));
    // An unknown dictionary is refused and the current entry stays where it was, at en_US.
    QVERIFY(!combo.setCurrentByDictionary(QStringLiteral("qq_NONE")));
    QCOMPARE(combo.currentDictionary(), QStringLiteral("en_US"));
    QVERIFY(combo.setCurrentByDictionaryName(QStringLiteral("Other")));
    // The calls above moved the current entry more than once, both by code and by name, and none
    // of them may have emitted.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(named.count(), 0);
}

void DictionaryComboBoxTest::choiceSignals()
{
    Rimeo::DictionaryComboBox combo;
    combo.addItem(QStringLiteral("Other"), QStringLiteral("xx_OTHER"));
    QSignalSpy changed(&combo, &Rimeo::DictionaryComboBox::dictionaryChanged);
    QSignalSpy named(&combo, &Rimeo::DictionaryComboBox::dictionaryNameChanged);
    // Stands in for the user's pick. Emitting the signal does not itself move the current entry,
    // so the values checked below have to come from the index passed along.
    emit combo.activated(combo.findData(QStringLiteral("xx_OTHER")));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toString(), QStringLiteral("xx_OTHER"));
    QCOMPARE(named.first().first().toString(), QStringLiteral("Other"));
}

QTEST_MAIN(DictionaryComboBoxTest)

#include "dictionarycomboboxtest.moc"
