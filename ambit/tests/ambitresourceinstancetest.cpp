/*
 * Checks what ResourceInstance sends over D-Bus during its life: Opened when a URI is set, Closed
 * when it is replaced or the object destroyed, and titles, MIME types and notifications in
 * between. Calls go to the fake service, which records them on a thread of its own, so the tests
 * wait with QTRY macros before comparing. init() empties the record before each test and data row,
 * which keeps one row's Closed from showing up in the next. sequences looks at order as readable
 * text, wire at the raw arguments.
 */
#include "fakeactivitymanager.h"
#include "manager_p.h"
#include "resourceinstance.h"

#include <QtTest>

#include <functional>
#include <memory>

using Ambit::Manager;
using Ambit::ResourceInstance;

// One call seen by the service, written as text: "Opened file:///a" or
// "Title file:///a Some title".
typedef QStringList Reports;
// Lets a test row carry code: addColumn and QFETCH need the function type to be known to the
// meta-type system.
Q_DECLARE_METATYPE(std::function<void()>)

class ResourceInstanceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void sequences_data();
    void sequences();
    void wire_data();
    void wire();
    void storedValues();
    void constructorsWithoutUriReportNothing();

private:
    Reports reports() const;

    FakeActivityManager *m_fake = nullptr;
};

void ResourceInstanceTest::initTestCase()
{
    // Sent as the application where a caller gives none, as the local file row in wire_data
    // expects.
    QCoreApplication::setApplicationName(QStringLiteral("resourcetest"));
    forbidServiceStarts();
    m_fake = new FakeActivityManager;
}

void ResourceInstanceTest::init()
{
    m_fake->settle();
}

Reports ResourceInstanceTest::reports() const
{
    // The order must match the event numbers on the wire, as the number picks the word.
    static const char *const events[] = {"Accessed", "Opened", "Modified", "Closed", "FocusedIn", "FocusedOut"};
    Reports result;
    for (const FakeActivityManager::Call &call : m_fake->calls()) {
        const QVariantList &a = call.arguments;
        if (call.member == QLatin1String("RegisterResourceEvent"))
            result << QStringLiteral("%1 %2").arg(QString::fromLatin1(events[a.at(3).toUInt()]), a.at(2).toString());
        else if (call.member == QLatin1String("RegisterResourceTitle"))
            result << QStringLiteral("Title %1 %2").arg(a.at(0).toString(), a.at(1).toString());
        else if (call.member == QLatin1String("RegisterResourceMimeType"))
            result << QStringLiteral("Mime %1 %2").arg(a.at(0).toString(), a.at(1).toString());
    }
    return result;
}

void ResourceInstanceTest::sequences_data()
{
    QTest::addColumn<std::function<void()>>("steps");
    QTest::addColumn<Reports>("expected");

    // The step functions that use a and b copy them, as these locals are gone by the time a row
    // runs.
    const QUrl a(QStringLiteral("file:///a")), b(QStringLiteral("file:///b"));
    // The object reports Closed even when it never had a URI, so the text ends after the space.
    QTest::newRow("construct and destroy")
        << std::function<void()>([] { ResourceInstance r(1); }) << Reports{QStringLiteral("Closed ")};
    // Setting the URI already in place reports nothing: two calls give one Opened and one Closed.
    QTest::newRow("same uri twice") << std::function<void()>([=] {
        ResourceInstance r(1);
        r.setUri(a);
        r.setUri(a);
    }) << Reports{QStringLiteral("Opened file:///a"), QStringLiteral("Closed file:///a")};
    QTest::newRow("a then b") << std::function<void()>([=] {
        ResourceInstance r(1);
        r.setUri(a);
        r.setUri(b);
    })
                              << Reports{QStringLiteral("Opened file:///a"), QStringLiteral("Closed file:///a"),
                                         QStringLiteral("Opened file:///b"), QStringLiteral("Closed file:///b")};
    // An empty URI replaces a like any other value, and so gets its own Opened and Closed.
    QTest::newRow("a then empty") << std::function<void()>([=] {
        ResourceInstance r(1);
        r.setUri(a);
        r.setUri(QUrl());
    })
                                  << Reports{QStringLiteral("Opened file:///a"), QStringLiteral("Closed file:///a"),
                                             QStringLiteral("Opened "), QStringLiteral("Closed ")};
    QTest::newRow("uri constructor, no title or type")
        << std::function<void()>([=] { ResourceInstance r(1, a); })
        << Reports{QStringLiteral("Opened file:///a"), QStringLiteral("Closed file:///a")};
    // Opened goes first, then the title, then the type, though the constructor takes the type
    // before the title.
    QTest::newRow("uri constructor with title and type")
        << std::function<void()>([=] { ResourceInstance r(1, a, QStringLiteral("text/plain"), QStringLiteral("A")); })
        << Reports{QStringLiteral("Opened file:///a"), QStringLiteral("Title file:///a A"),
                   QStringLiteral("Mime file:///a text/plain"), QStringLiteral("Closed file:///a")};
    // Null strings are not reported: four setter calls give two reports, both with an empty URI.
    QTest::newRow("title and type before any uri") << std::function<void()>([=] {
        ResourceInstance r(1);
        r.setTitle(QStringLiteral("T"));
        r.setMimetype(QStringLiteral("text/x"));
        r.setTitle(QString());
        r.setMimetype(QString());
    }) << Reports{QStringLiteral("Title  T"), QStringLiteral("Mime  text/x"), QStringLiteral("Closed ")};
    // The title T is not sent again for b after the URI changes.
    QTest::newRow("title stays with its uri")
        << std::function<void()>([=] {
               ResourceInstance r(1);
               r.setUri(a);
               r.setTitle(QStringLiteral("T"));
               r.setUri(b);
           })
        << Reports{QStringLiteral("Opened file:///a"), QStringLiteral("Title file:///a T"),
                   QStringLiteral("Closed file:///a"), QStringLiteral("Opened file:///b"),
                   QStringLiteral("Closed file:///b")};
    QTest::newRow("notifications") << std::function<void()>([=] {
        ResourceInstance r(1);
        r.setUri(a);
        r.notifyModified();
        r.notifyFocusedIn();
        r.notifyFocusedOut();
    })
                                   << Reports{QStringLiteral("Opened file:///a"), QStringLiteral("Modified file:///a"),
                                              QStringLiteral("FocusedIn file:///a"),
                                              QStringLiteral("FocusedOut file:///a"),
                                              QStringLiteral("Closed file:///a")};
    QTest::newRow("accessed") << std::function<void()>([=] { ResourceInstance::notifyAccessed(a); })
                              << Reports{QStringLiteral("Accessed file:///a")};
}

void ResourceInstanceTest::sequences()
{
    QFETCH(std::function<void()>, steps);
    QFETCH(Reports, expected);
    steps();
    // Waiting for the number of reports first lets the last Closed arrive; the lists are then
    // compared once, order included.
    QTRY_COMPARE(reports().size(), expected.size());
    QCOMPARE(reports(), expected);
}

void ResourceInstanceTest::wire_data()
{
    QTest::addColumn<quint64>("wid");
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("application");
    QTest::addColumn<int>("reason");
    QTest::addColumn<uint>("sentWindow");
    QTest::addColumn<QString>("sentUri");
    QTest::addColumn<QString>("sentApplication");

    // The window id goes out as 32 bits: 2^32 + 5 is sent as 5.
    QTest::newRow("high bits dropped") << (Q_UINT64_C(1) << 32) + 5 << QUrl(QStringLiteral("http://x/y")) << "app" << 2
                                       << 5u << "http://x/y" << "app";
    QTest::newRow("window 0") << quint64(0) << QUrl(QStringLiteral("http://x/y")) << "app" << 4 << 0u << "http://x/y"
                              << "app";
    QTest::newRow("local file as file url") << quint64(7) << QUrl::fromLocalFile(QStringLiteral("/tmp/a b.txt"))
                                            << QString() << 0 << 7u << "file:///tmp/a b.txt" << "resourcetest";
    // The largest 32-bit id passes unchanged, and an empty URL goes out as an empty string.
    QTest::newRow("empty url") << quint64(0xffffffffu) << QUrl() << "x" << 1 << 0xffffffffu << QString() << "x";
}

void ResourceInstanceTest::wire()
{
    QFETCH(quint64, wid);
    QFETCH(QUrl, url);
    QFETCH(QString, application);
    QFETCH(int, reason);
    QFETCH(uint, sentWindow);
    QFETCH(QString, sentUri);
    QFETCH(QString, sentApplication);

    {
        // The end of the block destroys r and sends Closed, the second of the two events awaited
        // next.
        ResourceInstance r(WId(wid), url, QString(), QString(), ResourceInstance::AccessReason(reason), application);
    }
    QTRY_COMPARE(m_fake->calls(QStringLiteral("RegisterResourceEvent")).size(), 2);
    const FakeActivityManager::Call opened = m_fake->calls(QStringLiteral("RegisterResourceEvent")).first();
    // Application, window, URI, event and reason, in that order; event 1 is Opened.
    QCOMPARE(opened.signature, QStringLiteral("susuu"));
    QCOMPARE(opened.arguments, (QVariantList{sentApplication, sentWindow, sentUri, 1u, uint(reason)}));

    // With the record emptied, the call awaited next is the static one, which sends window 0,
    // event 0 and reason 0 whatever window and reason the row holds.
    m_fake->clearCalls();
    ResourceInstance::notifyAccessed(url, application);
    QTRY_COMPARE(m_fake->calls(QStringLiteral("RegisterResourceEvent")).size(), 1);
    QCOMPARE(m_fake->calls(QStringLiteral("RegisterResourceEvent")).first().arguments,
             (QVariantList{sentApplication, 0u, sentUri, 0u, 0u}));
}

void ResourceInstanceTest::storedValues()
{
    {
        ResourceInstance r(42, QUrl(QStringLiteral("file:///a")), QStringLiteral("text/plain"), QStringLiteral("A"),
                           ResourceInstance::Heuristic, QStringLiteral("app"));
        // A null title must neither clear the stored A nor be sent; the count of five calls at the
        // end relies on it.
        r.setTitle(QString());
        QCOMPARE(r.title(), QStringLiteral("A"));
        QCOMPARE(r.mimetype(), QStringLiteral("text/plain"));
        QCOMPARE(r.winId(), WId(42));
        QCOMPARE(r.accessReason(), ResourceInstance::Heuristic);
        QCOMPARE(r.property("uri").toUrl(), QUrl(QStringLiteral("file:///a")));
        QVERIFY(r.setProperty("title", QStringLiteral("B")));
        QCOMPARE(r.title(), QStringLiteral("B"));
        const QMetaEnum reasons = QMetaEnum::fromType<ResourceInstance::AccessReason>();
        QCOMPARE(reasons.keyCount(), 5);
        QCOMPARE(QByteArray(reasons.valueToKey(4)), QByteArray("World"));
    }
    // Opened, title, MIME type, the second title and Closed.
    QTRY_COMPARE(m_fake->calls().size(), 5);
}

void ResourceInstanceTest::constructorsWithoutUriReportNothing()
{
    auto *r = new ResourceInstance(1);
    auto *s = new ResourceInstance(2, ResourceInstance::System, QStringLiteral("x"));
    // Gives an unwanted early report time to arrive before the count is checked against 0.
    QTest::qWait(50);
    QCOMPARE(m_fake->calls().size(), 0);
    delete r;
    delete s;
    // Each of the two destructors sends one Closed.
    QTRY_COMPARE(m_fake->calls().size(), 2);
}

QTEST_GUILESS_MAIN(ResourceInstanceTest)
#include "ambitresourceinstancetest.moc"
