// Translation catalogues: the PO reader, the search over languages and
// registered catalogues, and texts made after a change of language.

#include "vcatalog.h"
#include "vcatalogloader.h"
#include "vexatest.h"
#include "vlocalizedstring.h"

#include <QStandardPaths>
#include <QThread>
#include <QtTest>

#include <climits>
#include <functional>
#include <memory>
#include <vector>

// The test functions share process-wide state: the registered catalogue names, the languages and
// the files in the data folder. initTestCase() installs the files once. A new test that depends on
// names or languages should set both itself, as useCatalogues() does, and not count on what the
// test before it left.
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
    void changeAfterLookup_data();
    void changeAfterLookup();
    void askedAgain_data();
    void askedAgain();
    void concurrentLookups();
    void environment_data();
    void environment();
};

namespace
{
// Sample for the reader: the same text with and without a context, a continued string, a fuzzy and
// an untranslated entry, escapes, and a plural with two forms. The last entry holds an escape that
// damaged() expects the reader to refuse, so initTestCase() cuts it off before installing the
// rest.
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

// Writes to the data folder, for example to locale/fr/LC_MESSAGES/other.po for "fr" and "other". A
// failed write marks the test as failed, but QVERIFY returns only from this function, so the
// caller goes on.
void installCatalog(const QString &language, const QString &name, const QByteArray &po)
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QVERIFY(VexaTest::writeFile(dir + QStringLiteral("/locale/%1/LC_MESSAGES/%2.po").arg(language, name), po));
}

// Exactly these catalogues registered, in this order, and these languages.
void useCatalogues(const QStringList &names, const QStringList &languages)
{
    for (const QString &name : VCatalog::catalogNames())
        VCatalog::removeCatalogName(name);
    for (const QString &name : names)
        VCatalog::insertCatalogName(name);
    VCatalog::setLanguages(languages);
}

// A text asked for the way callers ask: i18n or i18nc for a plain text,
// i18np or i18ncp for a plural one, with its number when n is not noNumber.
const int noNumber = INT_MIN;
QString ask(const QByteArray &context, const QByteArray &text, const QByteArray &plural, int n)
{
    const char *c = context.constData();
    const char *t = text.constData();
    const char *p = plural.constData();
    // An empty plural selects the plain calls, which ignore n; an empty context selects the call
    // without one. No context, "%1 file", "%1 files" and 3 end in i18np(t, p, 3).
    if (plural.isEmpty())
        return context.isEmpty() ? i18n(t) : i18nc(c, t);
    if (n == noNumber)
        return context.isEmpty() ? i18np(t, p) : i18ncp(c, t, p);
    return context.isEmpty() ? i18np(t, p, n) : i18ncp(c, t, p, n);
}

// The same through a VLocalizedString made first and turned into a string.
QString askLater(const QByteArray &context, const QByteArray &text, const QByteArray &plural, int n)
{
    // Here a null context means none, so two functions are enough where ask() needs six calls.
    const char *c = context.isEmpty() ? nullptr : context.constData();
    const VLocalizedString s = plural.isEmpty() ? ki18nc(c, text.constData())
                                                : ki18ncp(c, text.constData(), plural.constData());
    // 0 and -1 are real numbers and are filled in; only noNumber leaves the placeholder in the
    // text.
    return n == noNumber ? s.toString() : s.subs(n).toString();
}

// Travels through an int column of changeAfterLookup_data() and is cast back in
// changeAfterLookup(). A new value needs a case in the switch there, which has no default.
enum Change { SetLanguages, InsertCatalogue, RemoveCatalogue, RewriteCatalogue };
}

void VCatalogTest::initTestCase()
{
    installCatalog(QStringLiteral("de"), QStringLiteral("demo"),
                   demoPo.left(demoPo.indexOf("msgid \"Gr"))); // the last entry is damaged on purpose
    // This catalogue has a single entry, so in French the "%1 file" plural and the title without a
    // context fall back to the source text. Other tests count on that.
    installCatalog(QStringLiteral("fr"), QStringLiteral("demo"),
                   "msgctxt \"@label\"\nmsgid \"Title\"\nmsgstr \"Titre\"\n");
    // Translates the same title in the same context as "demo", but differently, so the answer
    // tells which catalogue it came from: "Titre" from demo, "Pas celui-ci" from other.
    installCatalog(QStringLiteral("fr"), QStringLiteral("other"),
                   "msgid \"Other\"\nmsgstr \"Autre\"\nmsgctxt \"@label\"\nmsgid \"Title\"\nmsgstr \"Pas celui-ci\"\n");
    // A row of changeAfterLookup_data() overwrites this file, so it is written anew here for
    // "Avant" to hold at the start.
    installCatalog(QStringLiteral("fr"), QStringLiteral("changing"), "msgid \"Changing\"\nmsgstr \"Avant\"\n");
}

void VCatalogTest::parse_data()
{
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("plural");
    // Only the plural rows depend on n; the others carry 1.
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected"); // null: not in the catalogue

    QTest::newRow("with context") << QByteArray("@label") << QByteArray("Title") << QByteArray() << 1
                                  << QStringLiteral("Titel");
    QTest::newRow("without context") << QByteArray() << QByteArray("Title") << QByteArray() << 1
                                     << QStringLiteral("Titel ohne Kontext");
    // The context is part of the key: neither the entry in "@label" nor the one without a context
    // may answer for "@title".
    QTest::newRow("other context") << QByteArray("@title") << QByteArray("Title") << QByteArray() << 1 << QString();
    // The strings after msgstr are joined without anything between them: "", "Al" and "bum (de)"
    // give "Album (de)".
    QTest::newRow("continued lines") << QByteArray("@label music album") << QByteArray("Album") << QByteArray() << 1
                                     << QStringLiteral("Album (de)");
    // A fuzzy entry is an unconfirmed translation, so it must not be used.
    QTest::newRow("fuzzy left out") << QByteArray() << QByteArray("Fuzzy") << QByteArray() << 1 << QString();
    // An empty msgstr has to come back as null, so that the caller can tell it from a translation
    // and show the source text.
    QTest::newRow("empty translation left out")
        << QByteArray() << QByteArray("Untranslated") << QByteArray() << 1 << QString();
    // The reader undoes the escapes in msgid as well as in msgstr, since the lookup is made with
    // real quotes and a real newline.
    QTest::newRow("escapes") << QByteArray() << QByteArray("Quote \"%1\"\n") << QByteArray() << 1
                             << QStringLiteral("Zitat \"%1\"\n");
    // translate() only picks the form and leaves %1 in place. With n = 1 it takes msgstr[0]; the
    // rows for 2 and 0 expect msgstr[1].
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

    // The catalogue is built directly from a name and a language, so nothing has to be registered
    // for this test.
    const VCatalog catalog(QStringLiteral("demo"), QStringLiteral("de"));
    // Checked first, because without the file the rows that expect null would pass for the wrong
    // reason.
    QVERIFY2(!catalog.fileName().isEmpty(), "the catalogue file is found in the data folder");
    const QString got = catalog.translate(context.isEmpty() ? nullptr : context.constData(), text.constData(),
                                          plural.isEmpty() ? nullptr : plural.constData(), n);
    QCOMPARE(got, expected);
    // QCOMPARE takes a null and an empty QString as equal, so whether the answer is null is
    // compared separately.
    QCOMPARE(got.isNull(), expected.isNull());
}

void VCatalogTest::damaged_data()
{
    QTest::addColumn<QByteArray>("po");
    QTest::addColumn<bool>("ok");
    // Whether the entry "One" can still be translated after the damage was met.
    QTest::addColumn<bool>("firstKept");

    const QByteArray first = "msgid \"One\"\nmsgstr \"Eins\"\n";
    QTest::newRow("intact") << first << true << true;
    QTest::newRow("unknown escape") << first + "msgid \"Gr\\u00fc\"\nmsgstr \"x\"\n" << false << true;
    // The closing quote after Two is missing, so the line ends inside the string.
    QTest::newRow("unterminated string") << first + "msgid \"Two\nmsgstr \"x\"\n" << false << true;
    QTest::newRow("unknown keyword") << first + "msgfoo \"Two\"\n" << false << true;
    // Here the damage comes before the good entry, and that entry is expected to be lost. In the
    // rows above it comes after, and what was read until then is kept.
    QTest::newRow("continuation with nothing before") << QByteArray("\"loose\"\n") + first << false << false;
    // The carriage return belongs to the line end: it must neither count as damage nor get into
    // the texts.
    QTest::newRow("CRLF line ends") << QByteArray("msgid \"One\"\r\nmsgstr \"Eins\"\r\n") << true << true;
}

void VCatalogTest::damaged()
{
    QFETCH(QByteArray, po);
    QFETCH(bool, ok);
    QFETCH(bool, firstKept);

    // No file is installed for this name and language, so the catalogue starts empty and holds
    // only what parse() adds.
    VCatalog catalog(QStringLiteral("none"), QStringLiteral("xx"));
    QVERIFY(catalog.isEmpty());
    QCOMPARE(catalog.parse(po), ok);
    // A lost entry gives null, which differs from "Eins", so the left side is then false.
    QCOMPARE(catalog.translate(nullptr, "One") == QStringLiteral("Eins"), firstKept);
}

void VCatalogTest::lookup_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("expected");

    QTest::newRow("German") << QStringList{QStringLiteral("de")} << QStringLiteral("Titel");
    QTest::newRow("French") << QStringList{QStringLiteral("fr")} << QStringLiteral("Titre");
    // There is no catalogue for "xx", so the search goes on to "fr" and stops there; "de" is not
    // reached.
    QTest::newRow("first language with a catalogue")
        << QStringList{QStringLiteral("xx"), QStringLiteral("fr"), QStringLiteral("de")} << QStringLiteral("Titre");
    QTest::newRow("no catalogue") << QStringList{QStringLiteral("xx")} << QStringLiteral("Title");
    QTest::newRow("no language") << QStringList() << QStringLiteral("Title");
    // A language that contains a path is treated like an unknown one: the source text comes back.
    QTest::newRow("path in the language") << QStringList{QStringLiteral("../de")} << QStringLiteral("Title");
}

void VCatalogTest::lookup()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, expected);

    // Static, because this function runs once for each row and the names are to stay registered
    // between rows. demo comes before other, so the French title is "Titre" and not "Pas
    // celui-ci".
    static VCatalogLoader demo(QStringLiteral("demo"));
    static VCatalogLoader other(QStringLiteral("other"));
    VCatalog::setLanguages(languages);
    QCOMPARE(vi18nc("@label", "Title").toString(), expected);
    QCOMPARE(i18nc("@label", "Title"), expected);
}

void VCatalogTest::languageSwitch()
{
    // A static of its own lets this test run without lookup() before it.
    static VCatalogLoader demo(QStringLiteral("demo"));
    VCatalog::setLanguages({QStringLiteral("de")});
    // Made once, while German is set, and turned into a string under both languages. The
    // translation is looked up in toString(), so a text that is kept follows the switch.
    const VLocalizedString text = ki18np("%1 file", "%1 files");
    QCOMPARE(text.subs(3).toString(), QStringLiteral("3 Dateien"));
    QCOMPARE(i18n("Quote \"%1\"\n", QStringLiteral("x")), QStringLiteral("Zitat \"x\"\n"));
    VCatalog::setLanguages({QStringLiteral("fr")});
    // French has no entry for this plural, so the source's own plural text is used for 3.
    QCOMPARE(text.subs(3).toString(), QStringLiteral("3 files"));
    QCOMPARE(vi18nc("@label", "Title").toString(), QStringLiteral("Titre"));
}

void VCatalogTest::unregistered()
{
    VCatalog::setLanguages({QStringLiteral("fr")});
    // French stays set, but with both names gone no catalogue is searched and the title falls back
    // to its source text.
    VCatalog::removeCatalogName(QStringLiteral("demo"));
    VCatalog::removeCatalogName(QStringLiteral("other"));
    QCOMPARE(vi18nc("@label", "Title").toString(), QStringLiteral("Title"));
    // Only other is registered now, so its title, hidden behind demo's until now, is the one
    // found. The tests after this one set up their own names.
    VCatalog::insertCatalogName(QStringLiteral("other"));
    QCOMPARE(i18n("Other"), QStringLiteral("Autre"));
    QCOMPARE(vi18nc("@label", "Title").toString(), QStringLiteral("Pas celui-ci"));
}

// A text asked for (twice), then something it depends on changed: the text
// asked for again shows the change, through every way of asking.
void VCatalogTest::changeAfterLookup_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("argument"); // a language, a catalogue name, or the new file's text
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    const QStringList demo{QStringLiteral("demo")};
    const QStringList other{QStringLiteral("other")};
    const QStringList de{QStringLiteral("de")};
    const QStringList fr{QStringLiteral("fr")};
    const QByteArray label("@label");
    const QByteArray title("Title");

    QTest::newRow("language changed") << demo << de << int(SetLanguages) << QStringLiteral("fr") << label << title
                                      << QStringLiteral("Titel") << QStringLiteral("Titre");
    // The German answer must not outlive the switch, even though the new language has nothing to
    // put in its place.
    QTest::newRow("language changed to one without a catalogue")
        << demo << de << int(SetLanguages) << QStringLiteral("xx") << label << title << QStringLiteral("Titel")
        << QStringLiteral("Title");
    // A failed lookup must not be remembered past the switch either: "Other" has no German
    // translation, but a French one.
    QTest::newRow("language changed, text translated now")
        << other << de << int(SetLanguages) << QStringLiteral("fr") << QByteArray() << QByteArray("Other")
        << QStringLiteral("Other") << QStringLiteral("Autre");
    QTest::newRow("catalogue inserted") << demo << fr << int(InsertCatalogue) << QStringLiteral("other") << QByteArray()
                                        << QByteArray("Other") << QStringLiteral("Other") << QStringLiteral("Autre");
    // The order of registration decides: other has this title too, but demo was there first, so
    // the answer stays.
    QTest::newRow("catalogue inserted behind one that translates")
        << demo << fr << int(InsertCatalogue) << QStringLiteral("other") << label << title << QStringLiteral("Titre")
        << QStringLiteral("Titre");
    QTest::newRow("catalogue removed") << (demo + other) << fr << int(RemoveCatalogue) << QStringLiteral("demo")
                                       << label << title << QStringLiteral("Titre") << QStringLiteral("Pas celui-ci");
    QTest::newRow("last catalogue removed")
        << other << fr << int(RemoveCatalogue) << QStringLiteral("other") << QByteArray() << QByteArray("Other")
        << QStringLiteral("Autre") << QStringLiteral("Other");
    // The file has been read by the time it is rewritten. Setting the languages again, even to the
    // same list, must make it be read anew.
    QTest::newRow("catalogue file changed, languages set again")
        << QStringList{QStringLiteral("changing")} << fr << int(RewriteCatalogue)
        << QStringLiteral("msgid \"Changing\"\nmsgstr \"Apr\u00e8s\"\n") << QByteArray() << QByteArray("Changing")
        << QStringLiteral("Avant") << QStringLiteral("Apr\u00e8s");
    // Here there is no file at first, so it is the absence of a catalogue that must be forgotten
    // when the languages are set again.
    QTest::newRow("catalogue file written, languages set again")
        << QStringList{QStringLiteral("appearing")} << fr << int(RewriteCatalogue)
        << QStringLiteral("msgctxt \"@info\"\nmsgid \"Appearing\"\nmsgstr \"Apparu\"\n") << QByteArray("@info")
        << QByteArray("Appearing") << QStringLiteral("Appearing") << QStringLiteral("Apparu");
    QTest::newRow("untranslated before and after")
        << demo << de << int(SetLanguages) << QStringLiteral("fr") << QByteArray() << QByteArray("Nowhere")
        << QStringLiteral("Nowhere") << QStringLiteral("Nowhere");
}

void VCatalogTest::changeAfterLookup()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, languages);
    QFETCH(int, change);
    QFETCH(QString, argument);
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, text);
    QFETCH(QString, before);
    QFETCH(QString, after);

    useCatalogues(names, languages);
    QCOMPARE(ask(context, text, QByteArray(), noNumber), before);
    // The second call can be answered from what the first one left behind, and must give the same
    // text.
    QCOMPARE(ask(context, text, QByteArray(), noNumber), before);
    QCOMPARE(askLater(context, text, QByteArray(), noNumber), before);

    switch (Change(change)) {
    case SetLanguages:
        VCatalog::setLanguages({argument});
        break;
    case InsertCatalogue:
        VCatalog::insertCatalogName(argument);
        break;
    case RemoveCatalogue:
        VCatalog::removeCatalogName(argument);
        break;
    case RewriteCatalogue:
        // Only the first language and name are written, which is enough as the rewriting rows have
        // just one of each.
        installCatalog(languages.first(), names.first(), argument.toUtf8());
        VCatalog::setLanguages(languages);
        break;
    }

    QCOMPARE(ask(context, text, QByteArray(), noNumber), after);
    QCOMPARE(askLater(context, text, QByteArray(), noNumber), after);
    const QString looked = VCatalog::lookup(context.isEmpty() ? nullptr : context.constData(), text.constData());
    // lookup() gives null where the i18n calls give the source text. For "Title" an expected
    // "Titre" has to come back as it is, while an expected "Title" means that nothing was found,
    // so null is wanted.
    QCOMPARE(looked, after == QString::fromUtf8(text) ? QString() : after);
    QCOMPARE(looked.isNull(), after == QString::fromUtf8(text));
}

// Texts asked for in a row, each twice, so that the answers for texts that
// differ only in context, plural text or number come from what was asked
// before them: each keeps its own answer.
void VCatalogTest::askedAgain_data()
{
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("plural");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");

    // Serves as both the missing context and the missing plural text.
    const QByteArray none;
    const QByteArray file("%1 file");
    const QByteArray files("%1 files");
    const QByteArray line("%1 line");
    QTest::newRow("context") << QByteArray("@label") << QByteArray("Title") << none << noNumber
                             << QStringLiteral("Titel");
    QTest::newRow("same text, no context")
        << none << QByteArray("Title") << none << noNumber << QStringLiteral("Titel ohne Kontext");
    // Neither of the two German titles asked for just before may be given here, as "@title" has no
    // entry.
    QTest::newRow("same text, other context")
        << QByteArray("@title") << QByteArray("Title") << none << noNumber << QStringLiteral("Title");
    QTest::newRow("first context again") << QByteArray("@label") << QByteArray("Title") << none << noNumber
                                         << QStringLiteral("Titel");
    QTest::newRow("plural, n = 1") << none << file << files << 1 << QStringLiteral("1 Datei");
    QTest::newRow("plural, n = 3") << none << file << files << 3 << QStringLiteral("3 Dateien");
    QTest::newRow("plural, n = 0") << none << file << files << 0 << QStringLiteral("0 Dateien");
    // -1 takes the second form like 0 and 3; the sign does not make it a one.
    QTest::newRow("plural, n = -1") << none << file << files << -1 << QStringLiteral("-1 Dateien");
    // The answer just given for 3 must not serve for 1, although context, text and plural are the
    // same.
    QTest::newRow("plural, n = 1 after n = 3") << none << file << files << 1 << QStringLiteral("1 Datei");
    // With no number the first form is chosen and its placeholder stays unfilled.
    QTest::newRow("plural without its number") << none << file << files << noNumber << QStringLiteral("%1 Datei");
    // The first form is also found by its text alone, without the plural.
    QTest::newRow("plural's text alone") << none << file << none << noNumber << QStringLiteral("%1 Datei");
    // The German entry has no context, so it does not answer for "@info"; 2 then picks the
    // source's plural text.
    QTest::newRow("plural in a context it lacks")
        << QByteArray("@info") << file << files << 2 << QStringLiteral("2 files");
    QTest::newRow("untranslated plural, n = 1")
        << none << line << QByteArray("%1 lines") << 1 << QStringLiteral("1 line");
    QTest::newRow("untranslated plural, n = 2")
        << none << line << QByteArray("%1 lines") << 2 << QStringLiteral("2 lines");
    // Differs from the row before only in its plural text, so that text has to count when an
    // answer is remembered.
    QTest::newRow("untranslated plural, another plural text")
        << none << line << QByteArray("%1 rows") << 2 << QStringLiteral("2 rows");
    QTest::newRow("untranslated plural's text alone") << none << line << none << noNumber << QStringLiteral("%1 line");
    QTest::newRow("untranslated") << none << QByteArray("Nowhere to be found") << none << noNumber
                                  << QStringLiteral("Nowhere to be found");
    QTest::newRow("untranslated, in a context") << QByteArray("@action") << QByteArray("Nowhere to be found") << none
                                                << noNumber << QStringLiteral("Nowhere to be found");
    QTest::newRow("translation keeps its placeholder")
        << none << QByteArray("Quote \"%1\"\n") << none << noNumber << QStringLiteral("Zitat \"%1\"\n");
    // In a PO file the empty msgid belongs to the header, so an empty text must give an empty text
    // and not the header's contents.
    QTest::newRow("empty text") << none << QByteArray("") << none << noNumber << QStringLiteral("");
}

void VCatalogTest::askedAgain()
{
    QFETCH(QByteArray, context);
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, plural);
    QFETCH(int, n);
    QFETCH(QString, expected);

    const QStringList names{QStringLiteral("demo")};
    const QStringList languages{QStringLiteral("de")};
    // Set up only when something differs, so that a row still meets the answers given to the rows
    // before it.
    if (VCatalog::catalogNames() != names || VCatalog::languages() != languages)
        useCatalogues(names, languages);
    for (int round = 0; round < 2; ++round) {
        const QString got = ask(context, text, plural, n);
        QCOMPARE(got, expected);
        // An empty and a null text compare equal, so the row with the empty text needs this check.
        QVERIFY(!got.isNull());
        QCOMPARE(askLater(context, text, plural, n), expected);
    }
}

// Lookups from several threads at once, first with the languages left
// alone, then while they are switched back and forth: every answer is the
// translation of one of the two languages, the switching thread's are its
// language's, and once the switching has ended every text shows the last
// language's.
void VCatalogTest::concurrentLookups()
{
    // The last two members hold the answer expected in each language. Where no catalogue has the
    // entry this is the source text, such as "1 file" in French.
    struct Case {
        const char *context;
        const char *text;
        const char *plural;
        int n;
        QString de;
        QString fr;
    };
    const std::vector<Case> cases{
        {"@label", "Title", nullptr, 1, QStringLiteral("Titel"), QStringLiteral("Titre")},
        {nullptr, "Title", nullptr, 1, QStringLiteral("Titel ohne Kontext"), QStringLiteral("Title")},
        {nullptr, "%1 file", "%1 files", 3, QStringLiteral("3 Dateien"), QStringLiteral("3 files")},
        {nullptr, "%1 file", "%1 files", 1, QStringLiteral("1 Datei"), QStringLiteral("1 file")},
        {nullptr, "Other", nullptr, 1, QStringLiteral("Other"), QStringLiteral("Autre")},
        {nullptr, "Nowhere", nullptr, 1, QStringLiteral("Nowhere"), QStringLiteral("Nowhere")},
    };
    // Uses the functions with a context for all cases; a null context stands for none. n counts
    // only where there is a plural.
    const auto answer = [](const Case &c) {
        return c.plural ? i18ncp(c.context, c.text, c.plural, c.n) : i18nc(c.context, c.text);
    };
    const int threadCount = 6;
    const int rounds = 2000;

    // Each thread also asks for texts of its own, none of them translated,
    // so that lookups nobody made before run beside answered ones. While
    // switching, a thread goes on until it is stopped.
    const auto runThreads = [&](bool switching, const std::function<void()> &meanwhile) {
        QAtomicInt stop(0);
        // Each thread writes only to the list with its own number, so the lists need no lock while
        // the threads run.
        std::vector<QStringList> faults(threadCount);
        std::vector<std::unique_ptr<QThread>> threads;
        for (int t = 0; t < threadCount; ++t) {
            // t is captured by value, because the loop goes on changing it while earlier threads
            // already run.
            threads.emplace_back(QThread::create([&, t] {
                for (int i = 0; i < rounds || (switching && !stop.loadAcquire()); ++i) {
                    // The offset makes the threads start at different texts: with six cases,
                    // thread 0 begins at the first and thread 5 at the last.
                    const Case &c = cases[(i + t) % cases.size()];
                    const QString got = answer(c);
                    // While only German is set, a French answer is a fault. While switching,
                    // either will do, as a thread cannot know which language was set when its
                    // lookup began.
                    if (got != c.de && (!switching || got != c.fr))
                        faults[t].append(QStringLiteral("%1: %2").arg(QLatin1String(c.text), got));
                    // Each thread has 400 texts of its own. In 2000 rounds each comes up five
                    // times, first as a new text and then as one already asked for.
                    const QByteArray own = QByteArray("Thread ") + QByteArray::number(t) + " text "
                                           + QByteArray::number(i % 400);
                    if (i18n(own.constData()) != QString::fromUtf8(own))
                        faults[t].append(QString::fromUtf8(own));
                    // Ends a thread that keeps failing, so that the message stays short.
                    if (faults[t].size() > 10)
                        return;
                }
            }));
            threads.back()->start();
        }
        // Runs on the test's own thread beside the workers; they are told to stop only after it
        // has returned.
        meanwhile();
        stop.storeRelease(1);
        bool finished = true;
        // wait() stands before the && so that the remaining threads are waited for even when one
        // has timed out.
        for (auto &thread : threads)
            finished = thread->wait(60000) && finished;
        QStringList all;
        for (const QStringList &f : faults)
            all += f;
        return finished ? all : QStringList{QStringLiteral("a thread did not finish")};
    };

    useCatalogues({QStringLiteral("demo"), QStringLiteral("other")}, {QStringLiteral("de")});
    QStringList faults = runThreads(false, [] { });
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String(", "))));

    // Between two switches only this thread changes anything, so what it
    // is answered shortly after one is the new language's translation, even
    // while the other threads' lookups of the language before end.
    QStringList late;
    faults = runThreads(true, [&] {
        for (int i = 0; i < 200; ++i) {
            // Even rounds set French, odd ones German. German was set before the loop, so round 0
            // is already a real switch; round 199 ends with German, so setting French after the
            // loop is one as well.
            const bool de = i % 2;
            VCatalog::setLanguages({de ? QStringLiteral("de") : QStringLiteral("fr")});
            QThread::usleep(300);
            for (const Case &c : cases) {
                const QString got = answer(c);
                if (got != (de ? c.de : c.fr) && late.size() < 10)
                    late.append(QStringLiteral("%1: %2").arg(QLatin1String(c.text), got));
            }
        }
        VCatalog::setLanguages({QStringLiteral("fr")});
        // The threads go on for a while under the last language, which gives lookups begun under
        // German time to end after the switch.
        QThread::msleep(20);
    });
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String(", "))));
    QVERIFY2(late.isEmpty(), qPrintable(late.join(QLatin1String(", "))));
    // All threads have ended by now, so a German answer here would be one that a late lookup left
    // behind.
    for (const Case &c : cases)
        QCOMPARE(answer(c), c.fr);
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
    // The encoding is dropped and the bare language follows as a fallback: de_DE.UTF-8 gives
    // de_DE, then de.
    QTest::newRow("LANG") << none << none << QStringLiteral("de_DE.UTF-8") << none
                          << QStringList{QStringLiteral("de_DE"), QStringLiteral("de")};
    // LC_ALL outranks LANG, and C with an encoding still counts as C, which asks for no
    // translation.
    QTest::newRow("LC_ALL=C wins over LANG")
        << QStringLiteral("C.UTF-8") << none << QStringLiteral("de_DE.UTF-8") << none << QStringList();
    QTest::newRow("C ignores LANGUAGE") << QStringLiteral("C") << none << none << QStringLiteral("fr") << QStringList();
    QTest::newRow("LC_MESSAGES before LANG") << none << QStringLiteral("fr_FR") << QStringLiteral("de_DE") << none
                                             << QStringList{QStringLiteral("fr_FR"), QStringLiteral("fr")};
    // LANGUAGE is a list separated by colons: pt_BR adds pt, while es has no country to drop. The
    // de_DE of LANG does not appear in the result.
    QTest::newRow("LANGUAGE list first") << none << none << QStringLiteral("de_DE.UTF-8") << QStringLiteral("pt_BR:es")
                                         << QStringList{QStringLiteral("pt_BR"), QStringLiteral("pt"),
                                                        QStringLiteral("es")};
    // The part after the @ goes, as the encoding does.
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

    // The names and the values below are matched by index, so both lists must keep the same order.
    const char *const vars[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    const QString values[] = {lcAll, lcMessages, lang, language};
    QByteArray saved[4];
    bool had[4];
    for (int i = 0; i < 4; ++i) {
        // Tells an unset variable from one set to an empty value, so that each can be put back as
        // it was.
        had[i] = qEnvironmentVariableIsSet(vars[i]);
        saved[i] = qgetenv(vars[i]);
        // An empty value in a row means unset, so the rows cannot describe a variable that is set
        // but empty.
        if (values[i].isEmpty())
            qunsetenv(vars[i]);
        else
            qputenv(vars[i], values[i].toLocal8Bit());
    }
    const QStringList got = VCatalog::languagesFromEnvironment();
    // The environment is restored before the comparison, because a failing QCOMPARE returns at
    // once and would leave the changed values behind.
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
