// Translation catalogues: the PO reader, the search over languages and
// registered catalogues, and texts made after a change of language.

#include "vcatalog.h"
#include "vcatalogloader.h"
#include "vexatest.h"
#include "vlocalizedstring.h"

#include <QStandardPaths>
#include <QtTest>

class VCatalogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void parse_data();
    void parse();
    void damaged_data();
    void damaged();
    void lookup_data();
    void lookup();
    void languageSwitch();
    void unregistered();
    void environment_data();
    void environment();
};

namespace
{
const QByteArray demoPo = "# A test catalogue\n"
                          "msgid \"\"\n"
                          "msgstr \"\"\n"
                          "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                          "\n"
                          "msgctxt \"@label\"\n"
                          "msgid \"Title\"\n"
                          "msgstr \"Titel\"\n"
                          "\n"
                          "msgid \"Title\"\n"
                          "msgstr \"Titel ohne Kontext\"\n"
                          "\n"
                          "msgctxt \"@label music album\"\n"
                          "msgid \"Album\"\n"
                          "msgstr \"\"\n"
                          "\"Al\"\n"
                          "\"bum (de)\"\n"
                          "\n"
                          "#, fuzzy\n"
                          "msgid \"Fuzzy\"\n"
                          "msgstr \"Unsicher\"\n"
                          "\n"
                          "msgid \"Untranslated\"\n"
                          "msgstr \"\"\n"
                          "\n"
                          "msgid \"Quote \\\"%1\\\"\\n\"\n"
                          "msgstr \"Zitat \\\"%1\\\"\\n\"\n"
                          "\n"
                          "msgid \"%1 file\"\n"
                          "msgid_plural \"%1 files\"\n"
                          "msgstr[0] \"%1 Datei\"\n"
                          "msgstr[1] \"%1 Dateien\"\n"
                          "msgid \"Gr\\u00fc\\u00dfe\"\n"
                          "msgstr \"ignored\"\n";

void installCatalog(const QString &language, const QString &name, const QByteArray &po)
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QVERIFY(VexaTest::writeFile(dir + QStringLiteral("/locale/%1/LC_MESSAGES/%2.po").arg(language, name), po));
}
}

void VCatalogTest::initTestCase()
{
    installCatalog(QStringLiteral("de"), QStringLiteral("demo"),
                   demoPo.left(demoPo.indexOf("msgid \"Gr"))); // the last entry is damaged on purpose
    installCatalog(QStringLiteral("fr"), QStringLiteral("demo"),
                   "msgctxt \"@label\"\nmsgid \"Title\"\nmsgstr \"Titre\"\n");
    installCatalog(QStringLiteral("fr"), QStringLiteral("other"),
                   "msgid \"Other\"\nmsgstr \"Autre\"\nmsgctxt \"@label\"\nmsgid \"Title\"\nmsgstr \"Pas celui-ci\"\n");
}

void VCatalogTest::parse_data()
{
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("plural");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected"); // null: not in the catalogue

    QTest::newRow("with context") << QByteArray("@label") << QByteArray("Title") << QByteArray() << 1
                                  << QStringLiteral("Titel");
    QTest::newRow("without context") << QByteArray() << QByteArray("Title") << QByteArray() << 1
                                     << QStringLiteral("Titel ohne Kontext");
    QTest::newRow("other context") << QByteArray("@title") << QByteArray("Title") << QByteArray() << 1 << QString();
    QTest::newRow("continued lines") << QByteArray("@label music album") << QByteArray("Album") << QByteArray() << 1
                                     << QStringLiteral("Album (de)");
    QTest::newRow("fuzzy left out") << QByteArray() << QByteArray("Fuzzy") << QByteArray() << 1 << QString();
    QTest::newRow("empty translation left out")
        << QByteArray() << QByteArray("Untranslated") << QByteArray() << 1 << QString();
    QTest::newRow("escapes") << QByteArray() << QByteArray("Quote \"%1\"\n") << QByteArray() << 1
                             << QStringLiteral("Zitat \"%1\"\n");
    QTest::newRow("plural, one") << QByteArray() << QByteArray("%1 file") << QByteArray("%1 files") << 1
                                 << QStringLiteral("%1 Datei");
    QTest::newRow("plural, two") << QByteArray() << QByteArray("%1 file") << QByteArray("%1 files") << 2
                                 << QStringLiteral("%1 Dateien");
    QTest::newRow("plural, zero") << QByteArray() << QByteArray("%1 file") << QByteArray("%1 files") << 0
                                  << QStringLiteral("%1 Dateien");
    QTest::newRow("absent") << QByteArray() << QByteArray("Nothing") << QByteArray() << 1 << QString();
}

void VCatalogTest::parse()
{
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, plural);
    QFETCH(int, n);
    QFETCH(QString, expected);

    const VCatalog catalog(QStringLiteral("demo"), QStringLiteral("de"));
    QVERIFY2(!catalog.fileName().isEmpty(), "the catalogue file is found in the data folder");
    const QString got = catalog.translate(context.isEmpty() ? nullptr : context.constData(), text.constData(),
                                          plural.isEmpty() ? nullptr : plural.constData(), n);
    QCOMPARE(got, expected);
    QCOMPARE(got.isNull(), expected.isNull());
}

void VCatalogTest::damaged_data()
{
    QTest::addColumn<QByteArray>("po");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("firstKept");

    const QByteArray first = "msgid \"One\"\nmsgstr \"Eins\"\n";
    QTest::newRow("intact") << first << true << true;
    QTest::newRow("unknown escape") << first + "msgid \"Gr\\u00fc\"\nmsgstr \"x\"\n" << false << true;
    QTest::newRow("unterminated string") << first + "msgid \"Two\nmsgstr \"x\"\n" << false << true;
    QTest::newRow("unknown keyword") << first + "msgfoo \"Two\"\n" << false << true;
    QTest::newRow("continuation with nothing before") << QByteArray("\"loose\"\n") + first << false << false;
    QTest::newRow("CRLF line ends") << QByteArray("msgid \"One\"\r\nmsgstr \"Eins\"\r\n") << true << true;
}

void VCatalogTest::damaged()
{
    QFETCH(QByteArray, po);
    QFETCH(bool, ok);
    QFETCH(bool, firstKept);

    VCatalog catalog(QStringLiteral("none"), QStringLiteral("xx"));
    QVERIFY(catalog.isEmpty());
    QCOMPARE(catalog.parse(po), ok);
    QCOMPARE(catalog.translate(nullptr, "One") == QStringLiteral("Eins"), firstKept);
}

void VCatalogTest::lookup_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("expected");

    QTest::newRow("German") << QStringList{QStringLiteral("de")} << QStringLiteral("Titel");
    QTest::newRow("French") << QStringList{QStringLiteral("fr")} << QStringLiteral("Titre");
    QTest::newRow("first language with a catalogue")
        << QStringList{QStringLiteral("xx"), QStringLiteral("fr"), QStringLiteral("de")} << QStringLiteral("Titre");
    QTest::newRow("no catalogue") << QStringList{QStringLiteral("xx")} << QStringLiteral("Title");
    QTest::newRow("no language") << QStringList() << QStringLiteral("Title");
    QTest::newRow("path in the language") << QStringList{QStringLiteral("../de")} << QStringLiteral("Title");
}

void VCatalogTest::lookup()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, expected);

    static VCatalogLoader demo(QStringLiteral("demo"));
    static VCatalogLoader other(QStringLiteral("other"));
    VCatalog::setLanguages(languages);
    QCOMPARE(vi18nc("@label", "Title").toString(), expected);
    QCOMPARE(i18nc("@label", "Title"), expected);
}

void VCatalogTest::languageSwitch()
{
    static VCatalogLoader demo(QStringLiteral("demo"));
    VCatalog::setLanguages({QStringLiteral("de")});
    const VLocalizedString text = ki18np("%1 file", "%1 files");
    QCOMPARE(text.subs(3).toString(), QStringLiteral("3 Dateien"));
    QCOMPARE(i18n("Quote \"%1\"\n", QStringLiteral("x")), QStringLiteral("Zitat \"x\"\n"));
    VCatalog::setLanguages({QStringLiteral("fr")});
    QCOMPARE(text.subs(3).toString(), QStringLiteral("3 files"));
    QCOMPARE(vi18nc("@label", "Title").toString(), QStringLiteral("Titre"));
}

void VCatalogTest::unregistered()
{
    VCatalog::setLanguages({QStringLiteral("fr")});
    VCatalog::removeCatalogName(QStringLiteral("demo"));
    VCatalog::removeCatalogName(QStringLiteral("other"));
    QCOMPARE(vi18nc("@label", "Title").toString(), QStringLiteral("Title"));
    VCatalog::insertCatalogName(QStringLiteral("other"));
    QCOMPARE(i18n("Other"), QStringLiteral("Autre"));
    QCOMPARE(vi18nc("@label", "Title").toString(), QStringLiteral("Pas celui-ci"));
}

void VCatalogTest::environment_data()
{
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcMessages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("expected");

    const QString none;
    QTest::newRow("nothing set") << none << none << none << none << QStringList();
    QTest::newRow("LANG") << none << none << QStringLiteral("de_DE.UTF-8") << none
                          << QStringList{QStringLiteral("de_DE"), QStringLiteral("de")};
    QTest::newRow("LC_ALL=C wins over LANG")
        << QStringLiteral("C.UTF-8") << none << QStringLiteral("de_DE.UTF-8") << none << QStringList();
    QTest::newRow("C ignores LANGUAGE") << QStringLiteral("C") << none << none << QStringLiteral("fr") << QStringList();
    QTest::newRow("LC_MESSAGES before LANG") << none << QStringLiteral("fr_FR") << QStringLiteral("de_DE") << none
                                             << QStringList{QStringLiteral("fr_FR"), QStringLiteral("fr")};
    QTest::newRow("LANGUAGE list first") << none << none << QStringLiteral("de_DE.UTF-8") << QStringLiteral("pt_BR:es")
                                         << QStringList{QStringLiteral("pt_BR"), QStringLiteral("pt"),
                                                        QStringLiteral("es")};
    QTest::newRow("modifier dropped") << QStringLiteral("sr_RS@latin") << none << none << none
                                      << QStringList{QStringLiteral("sr_RS"), QStringLiteral("sr")};
    QTest::newRow("POSIX") << none << none << QStringLiteral("POSIX") << none << QStringList();
}

void VCatalogTest::environment()
{
    QFETCH(QString, lcAll);
    QFETCH(QString, lcMessages);
    QFETCH(QString, lang);
    QFETCH(QString, language);
    QFETCH(QStringList, expected);

    const char *const vars[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    const QString values[] = {lcAll, lcMessages, lang, language};
    QByteArray saved[4];
    bool had[4];
    for (int i = 0; i < 4; ++i) {
        had[i] = qEnvironmentVariableIsSet(vars[i]);
        saved[i] = qgetenv(vars[i]);
        if (values[i].isEmpty())
            qunsetenv(vars[i]);
        else
            qputenv(vars[i], values[i].toLocal8Bit());
    }
    const QStringList got = VCatalog::languagesFromEnvironment();
    for (int i = 0; i < 4; ++i) {
        if (had[i])
            qputenv(vars[i], saved[i]);
        else
            qunsetenv(vars[i]);
    }
    QCOMPARE(got, expected);
}

QTEST_GUILESS_MAIN(VCatalogTest)
#include "vcatalogtest.moc"
