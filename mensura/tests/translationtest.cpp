/*
 * Writes a small message catalogue for the language code xx, selects that language, and then looks
 * units up by name through a converter. initTestCase does both before any Converter exists,
 * because the synonyms are fixed once the converter's record is built. The data rows then give the
 * unit id expected for each name.
 */
#include "converter.h"
#include "unit.h"
#include "value.h"

#include <vcatalog.h>
#include <vexatest.h>

#include <QDir>
#include <QStandardPaths>
#include <QtTest>

// With a "mensura" catalogue in the user's language, units are found by
// their translated synonyms only. The converter's record is built once per
// process, so this test has a program of its own.
class TranslationTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void translatedSynonymsMatch_data();
    void translatedSynonymsMatch();
};

void TranslationTest::initTestCase()
{
    const QString dataHome = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"));
    QVERIFY2(!dataHome.isEmpty(), "the test runs in a throw-away XDG_DATA_HOME");
    // An entry is matched by context and msgid together, so both have to equal the program's own
    // text. The translation replaces the whole synonym list, which is why km is repeated in it.
    const QByteArray po = "msgid \"\"\n"
                          "msgstr \"\"\n"
                          "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                          "\n"
                          "msgctxt \"unit synonyms for matching user input\"\n"
                          "msgid \"kilometer;kilometers;km\"\n"
                          "msgstr \"kilometro;kilometros;km\"\n";
    const QString path = dataHome + QStringLiteral("/locale/xx/LC_MESSAGES/mensura.po");
    QVERIFY2(VexaTest::writeFile(path, po), qPrintable(path));
    VCatalog::setLanguages(QStringList() << QStringLiteral("xx"));
}

void TranslationTest::translatedSynonymsMatch_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("id");
    QTest::newRow("translated synonym") << QStringLiteral("kilometro") << 2007;
    QTest::newRow("translated plural") << QStringLiteral("kilometros") << 2007;
    QTest::newRow("symbol kept by the translation") << QStringLiteral("km") << 2007;
    // A failed lookup still yields a unit that can be dereferenced, with id -1, so the test needs
    // no null check.
    QTest::newRow("original synonym no longer matches") << QStringLiteral("kilometer") << -1;
    QTest::newRow("untranslated unit still matches") << QStringLiteral("meter") << 2010;
}

void TranslationTest::translatedSynonymsMatch()
{
    QFETCH(QString, name);
    QFETCH(int, id);
    Mensura::Converter converter;
    QCOMPARE(converter.unit(name)->id(), id);
}

QTEST_GUILESS_MAIN(TranslationTest)
#include "translationtest.moc"
