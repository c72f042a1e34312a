/*
 * Checks turning typed text into web searches and starting programs, services and a browser
 * through VToolInvocation. init stores three search providers, and QtTest calls it before every
 * test function and data row, so a test may change the list without disturbing the next. The
 * VToolInvocation tests replace the real starters with lambdas that record their arguments, and
 * they put the default back with nullptr.
 */
#include "vtoolinvocation.h"
#include "vurifilter.h"

#include <QtTest>

class VUriFilterTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void preferredProviders();
    void noProviders();
    void webShortcuts_data();
    void webShortcuts();
    void serviceByDesktopName();
    void platformPrograms();
};

void VUriFilterTest::init()
{
    // The fields are key, name, icon and address pattern. The doubled backslash is C++ escaping,
    // the stored pattern contains \{@}.
    VUriFilter::SearchProvider duck{QStringLiteral("dd"), QStringLiteral("Duck"), QStringLiteral("edit-find"),
                                    QStringLiteral("https://duck.example/?q=\\{@}")};
    VUriFilter::SearchProvider wiki{QStringLiteral("wp"), QStringLiteral("Wiki"), QString(),
                                    QStringLiteral("https://wiki.example/wiki/\\{0}")};
    // This provider can be stored and listed like the others, but its pattern does not lead to a
    // web address, so the js:a row below must be refused.
    VUriFilter::SearchProvider bad{QStringLiteral("js"), QStringLiteral("Script"), QString(),
                                   QStringLiteral("javascript:alert('\\{@}')")};
    VUriFilter::setPreferredSearchProviders({duck, wiki, bad});
}

void VUriFilterTest::preferredProviders()
{
    VUriFilterData data(QStringLiteral("some text"));
    data.setSearchFilteringOptions(VUriFilterData::RetrievePreferredSearchProvidersOnly);
    QVERIFY(VUriFilter::self()->filterSearchUri(data, VUriFilter::NormalTextFilter));
    QCOMPARE(data.preferredSearchProviders(), (QStringList{"Duck", "Wiki", "Script"}));
    // The query is the provider's key, a colon and the typed text. A name that is not in the list
    // gives an empty string.
    QCOMPARE(data.queryForPreferredSearchProvider(QStringLiteral("Duck")), QStringLiteral("dd:some text"));
    QCOMPARE(data.queryForPreferredSearchProvider(QStringLiteral("None")), QString());
    // Read back from the configuration.
    QCOMPARE(VUriFilter::preferredSearchProviders().first().iconName, QStringLiteral("edit-find"));
}

void VUriFilterTest::noProviders()
{
    VUriFilter::setPreferredSearchProviders({});
    VUriFilterData data(QStringLiteral("text"));
    QVERIFY(!VUriFilter::self()->filterSearchUri(data, VUriFilter::NormalTextFilter));
    QCOMPARE(data.preferredSearchProviders(), QStringList());
    VUriFilterData blank(QStringLiteral("  "));
    // Brings the providers back, so that the blank text is the only reason left for the filter to
    // refuse.
    init();
    QVERIFY(!VUriFilter::self()->filterSearchUri(blank, VUriFilter::NormalTextFilter));
}

void VUriFilterTest::webShortcuts_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("url");

    // In a form value a blank becomes + and & becomes %26. A bare & would end the value of q and
    // begin another parameter.
    QTest::newRow("form value") << "dd:a b&c" << "https://duck.example/?q=a+b%26c";
    // In a path the blank becomes %20 and the slash stays, since it separates parts of the path.
    QTest::newRow("path") << "wp:a b/c" << "https://wiki.example/wiki/a%20b/c";
    QTest::newRow("unknown key") << "xx:a" << "";
    QTest::newRow("no key") << "plain words" << "";
    QTest::newRow("not a web address") << "js:a" << "";
}

void VUriFilterTest::webShortcuts()
{
    QFETCH(QString, query);
    QFETCH(QString, url);
    VUriFilterData data(query);
    const bool filtered = VUriFilter::self()->filterSearchUri(data, VUriFilter::WebShortcutFilter);
    // An empty address in the table means that the filter must leave the query alone and return
    // false.
    QCOMPARE(filtered, !url.isEmpty());
    if (filtered) {
        QCOMPARE(QString::fromLatin1(data.uri().toEncoded()), url);
        QCOMPARE(data.uriType(), VUriFilterData::NetProtocol);
    }
}

void VUriFilterTest::serviceByDesktopName()
{
    QStringList asked;
    // The lambda holds a reference to the local list, so the starter has to be reset before this
    // function returns.
    VToolInvocation::setServiceStarter([&asked](const QString &name, const QStringList &, QString *) {
        asked << name;
        return 0;
    });
    QCOMPARE(VToolInvocation::startServiceByDesktopName(QStringLiteral("vttsd")), 0);
    // The starter receives the name with .desktop added.
    QCOMPARE(asked, QStringList{"vttsd.desktop"});
    VToolInvocation::setServiceStarter(nullptr);
    QString error;
    // With the default starter back in place an unknown service must fail with a positive code and
    // be named in the error text.
    QVERIFY2(VToolInvocation::startServiceByDesktopName(QStringLiteral("no-such-service-here"), {}, &error) > 0,
             qPrintable(error));
    QVERIFY2(error.contains(QLatin1String("no-such-service-here")), qPrintable(error));
}

void VUriFilterTest::platformPrograms()
{
    QString error;
    QVERIFY2(VToolInvocation::vexainitExec(QStringLiteral("no-such-program-here"), {}, &error) > 0, qPrintable(error));
    QVERIFY2(error.contains(QLatin1String("no-such-program-here")), qPrintable(error));
    // A path is no platform program.
    QVERIFY2(VToolInvocation::vexainitExec(QStringLiteral("/bin/true"), {}, &error) > 0, qPrintable(error));

    QList<QStringList> started;
    // Returning true reports a successful start, which vexainitExec turns into 0. No program is
    // run.
    VToolInvocation::setDetachedStarter([&started](const QString &program, const QStringList &arguments) {
        started << (QStringList{program} + arguments);
        return true;
    });
    QCOMPARE(VToolInvocation::vexainitExec(QStringLiteral("vcmshell4"), {QStringLiteral("ebrowsing")}, &error), 0);
    QCOMPARE(started, (QList<QStringList>{{"vcmshell4", "ebrowsing"}}));
    VToolInvocation::setDetachedStarter(nullptr);

    QStringList browsed;
    VToolInvocation::setBrowser([&browsed](const QString &url) { browsed << url; });
    VToolInvocation::invokeBrowser(QStringLiteral("https://example.org/"));
    QCOMPARE(browsed, QStringList{"https://example.org/"});
    // The handler refers to the local list browsed, so it must not stay installed after this
    // function.
    VToolInvocation::setBrowser(nullptr);
}

QTEST_GUILESS_MAIN(VUriFilterTest)
#include "vurifiltertest.moc"
