/*
 * Exercises version numbers, component registration, about data, catalogue counting, formatting
 * and locale parsing. The slots share process-wide state and Qt Test runs them in declaration
 * order, so that order matters: firstRegisteredComponentIsMain needs a process without a main
 * component and leaves one behind, whose configuration name componentConfigName then checks.
 * Table-driven tests take their cases from the matching _data slot; for formatting, the formatter
 * already runs while the rows are being built.
 */
#include "vaboutdata.h"
#include "vcomponentdata.h"
#include "vexaversion.h"
#include "vglobal.h"
#include "vlocale.h"
#include "vstandarddirs.h"

#include <QTextCodec>
#include <QtTest>

class VGlobalTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void version();
    void firstRegisteredComponentIsMain();
    void componentConfigName();
    void aboutData();
    void translatorPlaceholders_data();
    void translatorPlaceholders();
    void catalogs();
    void formatting_data();
    void formatting();
    void splitLocale_data();
    void splitLocale();
    void readNumber_data();
    void readNumber();
};

void VGlobalTest::version()
{
    // The parts are packed into one number with eight bits each for minor and release, so versions
    // compare as plain integers. A minor or release above 255 would spill into the part above it.
    QCOMPARE(Vexa::version(), (Vexa::versionMajor() << 16) | (Vexa::versionMinor() << 8) | Vexa::versionRelease());
    QVERIFY2(Vexa::version() >= 0x40000u, "the platform is version 4 or later");
    QCOMPARE(
        Vexa::versionString(),
        QStringLiteral("%1.%2.%3").arg(Vexa::versionMajor()).arg(Vexa::versionMinor()).arg(Vexa::versionRelease()));
    // 4 becomes 0x40000, 10 becomes 0xa00 and 0 adds nothing, which gives 0x40a00.
    QCOMPARE(VEXA_MAKE_VERSION(4, 10, 0), 0x40a00);
}

void VGlobalTest::firstRegisteredComponentIsMain()
{
    // Holds only as long as no earlier slot has created a component that registers itself.
    QVERIFY(!VGlobal::hasMainComponent());
    // The component name and the catalogue name differ on purpose, so the checks below can tell
    // which of the two is returned.
    VAboutData about("zazodpart", "revuvidur4", ki18n("Zazod Part"), "3.7");
    VComponentData first(about);
    // A second registering component must not displace the first as main component.
    VComponentData second("second");
    VComponentData skipped("skipped", QByteArray(), VComponentData::SkipMainComponentRegistration);
    QVERIFY(VGlobal::hasMainComponent());
    QVERIFY(VGlobal::mainComponent() == first);
    QCOMPARE(VGlobal::mainComponent().componentName(), QByteArray("zazodpart"));
    QCOMPARE(VGlobal::mainComponent().catalogName(), QStringLiteral("revuvidur4"));
    QCOMPARE(VGlobal::mainComponent().aboutData()->programName(), QStringLiteral("Zazod Part"));
    QCOMPARE(VGlobal::caption(), QStringLiteral("Zazod Part"));
    // Nobody has set an active component yet, so the main one stands in for it. After the call
    // below, even a component that skipped registration can be active.
    QVERIFY(VGlobal::activeComponent() == first);
    VGlobal::setActiveComponent(skipped);
    QVERIFY(VGlobal::activeComponent() == skipped);
    QVERIFY(!VComponentData().isValid());
    // The cast picks the constructor that takes about data; a null pointer there must give an
    // invalid component, not a crash.
    QVERIFY(!VComponentData(static_cast<const VAboutData *>(nullptr)).isValid());
}

void VGlobalTest::componentConfigName()
{
    // The name is the main component's name plus "rc". The component objects of the previous slot
    // are gone by now, so the main component has to outlive the local variables that registered
    // it.
    QCOMPARE(VGlobal::config()->name(), QStringLiteral("zazodpartrc"));
    VComponentData other("other", QByteArray(), VComponentData::SkipMainComponentRegistration);
    QCOMPARE(other.config()->name(), QStringLiteral("otherrc"));
    // The configuration was already fetched under its default name, so the new name has to win
    // over anything kept from that first call.
    other.setConfigName(QStringLiteral("renamedrc"));
    QCOMPARE(other.config()->name(), QStringLiteral("renamedrc"));
}

void VGlobalTest::aboutData()
{
    VAboutData about("perusa", QByteArray(), ki18n("Perusa"), "0.9", ki18n("Viewer"), VAboutData::License_GPL,
                     ki18n("(C) someone"), VLocalizedString(), "http://example.org", "bugs@example.org");
    // The chain works only if addAuthor returns the object itself. If it returned a copy, the
    // second author and the credit would be lost with the temporary.
    about.addAuthor(ki18n("First Author"), ki18n("Maintainer"), "first@example.org")
        .addAuthor(ki18n("Second"), VLocalizedString(), QByteArray(), "http://second.example.org")
        .addCredit(ki18n("Helper"), ki18n("Testing"));
    about.setProgramIconName(QStringLiteral("preferences-plugin"));
    QCOMPARE(about.appName(), QStringLiteral("perusa"));
    QCOMPARE(about.version(), QStringLiteral("0.9"));
    QCOMPARE(about.shortDescription(), QStringLiteral("Viewer"));
    QCOMPARE(about.homepage(), QStringLiteral("http://example.org"));
    QCOMPARE(about.bugAddress(), QStringLiteral("bugs@example.org"));
    QCOMPARE(about.programIconName(), QStringLiteral("preferences-plugin"));
    QCOMPARE(about.licenseName(), QStringLiteral("GPL v2"));
    QCOMPARE(about.authors().size(), 2);
    QCOMPARE(about.authors().at(0).name(), QStringLiteral("First Author"));
    QCOMPARE(about.authors().at(0).task(), QStringLiteral("Maintainer"));
    QCOMPARE(about.authors().at(0).emailAddress(), QStringLiteral("first@example.org"));
    QCOMPARE(about.authors().at(1).webAddress(), QStringLiteral("http://second.example.org"));
    QCOMPARE(about.credits().size(), 1);
    QCOMPARE(about.credits().at(0).task(), QStringLiteral("Testing"));
    // Copies must be independent when changed: the added credit makes two in the copy while the
    // source keeps one.
    VAboutData copy = about;
    copy.addCredit(ki18n("Another"));
    QCOMPARE(about.credits().size(), 1);
    QCOMPARE(copy.credits().size(), 2);
}

void VGlobalTest::translatorPlaceholders_data()
{
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("emails");
    QTest::addColumn<QStringList>("expected");
    // These two texts are what an untranslated catalogue yields, so they must count as no
    // translators at all and not as a person called "Your names".
    QTest::newRow("untranslated placeholders")
        << QStringLiteral("Your names") << QStringLiteral("Your emails") << QStringList();
    // Names and addresses are split at commas and paired by position; the blank before "Bo" must
    // be trimmed.
    QTest::newRow("two translators") << QStringLiteral("Ana, Bo") << QStringLiteral("ana@x,bo@x")
                                     << QStringList{QStringLiteral("Ana <ana@x>"), QStringLiteral("Bo <bo@x>")};
    // A name without a matching address is kept with an empty one, so the list is as long as the
    // list of names.
    QTest::newRow("fewer e-mails") << QStringLiteral("Ana,Bo") << QStringLiteral("ana@x")
                                   << QStringList{QStringLiteral("Ana <ana@x>"), QStringLiteral("Bo <>")};
}

void VGlobalTest::translatorPlaceholders()
{
    QFETCH(QString, names);
    QFETCH(QString, emails);
    QFETCH(QStringList, expected);
    // ki18nc gets bare char pointers, so the bytes live in named variables that last until
    // translators() has read the texts.
    const QByteArray n = names.toUtf8();
    const QByteArray e = emails.toUtf8();
    VAboutData about("x", QByteArray(), ki18n("X"), "1");
    about.setTranslator(ki18nc("NAME OF TRANSLATORS", n.constData()), ki18nc("EMAIL OF TRANSLATORS", e.constData()));
    QStringList got;
    for (const VAboutPerson &p : about.translators())
        got.append(p.name() + QStringLiteral(" <") + p.emailAddress() + QLatin1Char('>'));
    QCOMPARE(got, expected);
}

void VGlobalTest::catalogs()
{
    VLocale *locale = VGlobal::locale();
    locale->insertCatalog(QStringLiteral("revuvidur4"));
    // The second insertion raises the use count but must not add a second entry to catalogs().
    locale->insertCatalog(QStringLiteral("revuvidur4"));
    QVERIFY(locale->isCatalogInserted(QStringLiteral("revuvidur4")));
    QCOMPARE(locale->catalogs().count(QStringLiteral("revuvidur4")), 1);
    // Two users of one catalogue: it stays until both have removed it.
    locale->removeCatalog(QStringLiteral("revuvidur4"));
    QVERIFY(locale->isCatalogInserted(QStringLiteral("revuvidur4")));
    locale->removeCatalog(QStringLiteral("revuvidur4"));
    QVERIFY(!locale->isCatalogInserted(QStringLiteral("revuvidur4")));
    // One removal too many must be ignored. If the count fell to -1, the insertion below would
    // bring it back to 0 and the catalogue would seem absent.
    locale->removeCatalog(QStringLiteral("revuvidur4"));
    locale->insertCatalog(QStringLiteral("revuvidur4"));
    QVERIFY(locale->isCatalogInserted(QStringLiteral("revuvidur4")));
    locale->removeCatalog(QStringLiteral("revuvidur4"));
    QVERIFY(!locale->isCatalogInserted(QStringLiteral("revuvidur4")));
    QVERIFY(locale->codecForEncoding());
    QCOMPARE(locale->codecForEncoding(), QTextCodec::codecForLocale());
}

void VGlobalTest::formatting_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("expected");
    // The tests run in the C locale.
    VLocale *l = VGlobal::locale();
    // Without a precision, two decimals are written, so 1234.5 gains a trailing zero as well as
    // the group separator.
    QTest::newRow("number") << l->formatNumber(1234.5) << QStringLiteral("1,234.50");
    QTest::newRow("number precision") << l->formatNumber(2.0, 0) << QStringLiteral("2");
    // Seconds are dropped unless the second argument asks for them; 13:05:09 is cut to 13:05.
    QTest::newRow("time without seconds") << l->formatTime(QTime(13, 5, 9)) << QStringLiteral("13:05");
    QTest::newRow("time with seconds") << l->formatTime(QTime(13, 5, 9), true) << QStringLiteral("13:05:09");
    QTest::newRow("duration") << l->formatTime(QTime(1, 2, 3), true, true) << QStringLiteral("01:02:03");
    QTest::newRow("invalid date") << l->formatDate(QDate()) << QString();
    QTest::newRow("iso date") << l->formatDate(QDate(2020, 3, 4), VLocale::IsoDate) << QStringLiteral("2020-03-04");
    // The expected text comes from QLocale instead of a literal, so the row follows whatever short
    // format the system locale has.
    QTest::newRow("short date") << l->formatDate(QDate(2020, 3, 4), VLocale::ShortDate)
                                << QLocale::system().toString(QDate(2020, 3, 4), QLocale::ShortFormat);
    QTest::newRow("date time") << l->formatDateTime(QDateTime(QDate(2020, 3, 4), QTime(5, 6, 7)))
                               << QLocale::system().toString(QDate(2020, 3, 4), QLocale::ShortFormat)
                                      + QStringLiteral(" 05:06");
    QTest::newRow("bytes") << l->formatByteSize(512) << QStringLiteral("512 B");
    // Units step by 1024: 1536 / 1024 = 1.5. Below 1024, as in the row above, the size is written
    // in whole bytes.
    QTest::newRow("kibibytes") << l->formatByteSize(1536) << QStringLiteral("1.5 KiB");
}

void VGlobalTest::formatting()
{
    QFETCH(QString, result);
    QFETCH(QString, expected);
    QCOMPARE(result, expected);
}

void VGlobalTest::splitLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("parts"); // language, country, modifier, charset
    // The country comes back in lower case, the modifier keeps its "@", and the charset keeps its
    // case but loses the dot. In the input the charset stands before the modifier, in the list
    // after it.
    QTest::newRow("full") << QStringLiteral("de_CH.UTF-8@euro") << true
                          << QStringList{QStringLiteral("de"), QStringLiteral("ch"), QStringLiteral("@euro"),
                                         QStringLiteral("UTF-8")};
    QTest::newRow("language and country")
        << QStringLiteral("pt_BR") << true
        << QStringList{QStringLiteral("pt"), QStringLiteral("br"), QString(), QString()};
    QTest::newRow("language only") << QStringLiteral("fr") << true
                                   << QStringList{QStringLiteral("fr"), QString(), QString(), QString()};
    // An empty name is the one failing case here, and it leaves all four parts empty.
    QTest::newRow("empty") << QString() << false << QStringList{QString(), QString(), QString(), QString()};
}

void VGlobalTest::splitLocale()
{
    QFETCH(QString, locale);
    QFETCH(bool, ok);
    QFETCH(QStringList, parts);
    QString language, country, modifier, charset;
    QCOMPARE(VLocale::splitLocale(locale, language, country, modifier, charset), ok);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
    QCOMPARE((QStringList{language, country, modifier, charset}), parts);
}

void VGlobalTest::readNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << QStringLiteral("125") << true << 125.0;
    // Blanks around the number are ignored.
    QTest::newRow("decimals") << QStringLiteral(" 2.5 ") << true << 2.5;
    QTest::newRow("grouped") << QStringLiteral("1,234.5") << true << 1234.5;
    // Trailing letters reject the whole text; the leading 12 must not be returned as a partial
    // result.
    QTest::newRow("not a number") << QStringLiteral("12x") << false << 0.0;
    QTest::newRow("empty") << QString() << false << 0.0;
}

void VGlobalTest::readNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    // Starts as the opposite of the expected flag, so the test fails if readNumber leaves it
    // untouched.
    bool parsed = !ok;
    QCOMPARE(VGlobal::locale()->readNumber(text, &parsed), value);
    QCOMPARE(parsed, ok);
}

QTEST_GUILESS_MAIN(VGlobalTest)
#include "vglobaltest.moc"
