/*
 * Drives ResourceModel without a real store: the backend installed in initTestCase notes each
 * query client, and the tests emit that client's signals as if results had come in. A load starts
 * when the current activity becomes known from the fake service or a setter changes a value, and
 * each load has a client of its own. The tests take the newest one through lastClient(), compare
 * its query text, feed it batches and read the rows back. init() restores the fake's state before
 * each test and data row, and cleanup() removes the shared model even after a failed check.
 */
#include "fakeactivitymanager.h"
#include "resourcemodel.h"

#include <queryserviceclient.h>
#include <sao.h>
#include <sye.h>

#include <QAbstractItemModelTester>
#include <QDBusConnectionInterface>
#include <QIcon>
#include <QPointer>
#include <QtTest>

using Ambit::Models::ResourceModel;
using Semora2::Query::QueryServiceClient;
using Semora2::Query::Result;

namespace
{
// The recent-resources query as the store expects it, written out in full.
QString expectedQuery(const QString &activity, const QString &filter, int limit)
{
    // The pieces are joined with + and not with arg(), so a %1 inside an activity or filter is
    // left as it is. activity comes in already quoted and escaped.
    return QStringLiteral("select distinct ?r, ?url, (bif:datediff ('second', "
                          "\"1970-01-01\"^^<http://www.w3.org/2001/XMLSchema#date>, ?lastModified)) as ?score, "
                          "?title, ?icon where { ?scoreCache a vao:ResourceScoreCache . ?scoreCache "
                          "vao:usedActivity ?activity . ?activity vao:activityIdentifier ")
           + activity
           + QStringLiteral(". ?scoreCache vao:targettedResource ?r . ?scoreCache sao:lastModified ?lastModified . "
                            "?r sye:url ?url . OPTIONAL { ?r sao:prefLabel ?title } . OPTIONAL { ?r sao:iconName "
                            "?icon } . ")
           + filter + QStringLiteral(" } order by desc(?score) limit ") + QString::number(limit);
}

QString agentFilter(const QString &literal)
{
    return QStringLiteral("?scoreCache vao:initiatingAgent ?agent . ?agent sao:identifier ") + literal
           + QStringLiteral(" .");
}

// Builds one row as a query client would deliver it. Without a resource, the URI is res: followed
// by the url, so rows with different urls differ in resource too. A null title is left out
// altogether, which is not the same as an empty one, and the score stays text for the model to
// convert.
Result result(const QString &url, const QString &title, const QString &score, const QString &resource = QString())
{
    Result r(QUrl(resource.isEmpty() ? QStringLiteral("res:") + url : resource));
    r.addBinding(Semora2::Vocabulary::SYE::url(), url);
    if (!title.isNull())
        r.addBinding(Trillo::Vocabulary::SAO::prefLabel(), title);
    r.addBinding(Trillo::Vocabulary::SAO::numericRating(), score);
    r.addBinding(Trillo::Vocabulary::SAO::iconName(), QStringLiteral("icon-") + title);
    return r;
}

QStringList titles(const ResourceModel &model, int rows)
{
    QStringList result;
    for (int row = 0; row < rows; ++row)
        result << model.data(model.index(row, 0)).toString();
    return result;
}

// Reaches rows beyond rowCount, which the model still answers for.
class Probe : public ResourceModel
{
public:
    using ResourceModel::createIndex;
};
}

class ResourceModelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void queryText_data();
    void queryText();
    void followsCurrentActivity();
    void settersReloadOnChange();
    void absentService();
    void rowsDropped_data();
    void rowsDropped();
    void merge_data();
    void merge();
    void limitAndRoles();
    void removedStaysHidden();
    void titleFromUrl();
    void oldLoadsIgnored();

private:
    // A model loading for activity "A", and its query client.
    void loadedModel();
    // Null before the first load, and also when the newest client has been deleted, as the list
    // holds guarded pointers.
    QueryServiceClient *lastClient() const { return m_clients.isEmpty() ? nullptr : m_clients.last().data(); }

    FakeActivityManager *m_fake = nullptr;
    // Clients in order of creation since init(). An entry turns null when its client is deleted
    // but still counts towards size(), which therefore gives the number of loads.
    QList<QPointer<QueryServiceClient>> m_clients;
    Probe *m_model = nullptr;
    QAbstractItemModelTester *m_tester = nullptr;
};

void ResourceModelTest::initTestCase()
{
    forbidServiceStarts();
    QueryServiceClient::setBackend([this](QueryServiceClient *client) {
        m_clients << client;
        return true;
    });
    m_fake = new FakeActivityManager;
}

void ResourceModelTest::init()
{
    m_fake->takeName();
    m_fake->setCurrentActivity(QStringLiteral("A"));
    m_fake->setFailing(QStringLiteral("*"), false);
    m_fake->settle();
    // With the list empty, lastClient() stays null until the test's own model starts a load, so
    // waiting for it works.
    m_clients.clear();
}

void ResourceModelTest::cleanup()
{
    // The tester goes first because it watches the model.
    delete m_tester;
    m_tester = nullptr;
    delete m_model;
    m_model = nullptr;
}

void ResourceModelTest::loadedModel()
{
    m_model = new Probe;
    m_tester = new QAbstractItemModelTester(m_model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The current activity A arrives through the event loop, so the first client is awaited.
    QTRY_VERIFY(lastClient());
}

void ResourceModelTest::queryText_data()
{
    QTest::addColumn<QString>("activity");
    QTest::addColumn<QString>("application");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "A" << "" << 10 << expectedQuery("\"A\"", QString(), 10);
    QTest::newRow("application") << "a-b-c" << "zazod" << 3 << expectedQuery("\"a-b-c\"", agentFilter("\"zazod\""), 3);
    // Values that look like arg() markers must come through unchanged, which chained arg() calls
    // would not ensure. A limit of 0 is sent as it is.
    QTest::newRow("markers stay") << "%2 %3" << "%1" << 0 << expectedQuery("\"%2 %3\"", agentFilter("\"%1\""), 0);
    // The quote inside a value is escaped: y". is written as "y\"." and stays one literal, so the
    // text after the quote does not become part of the query.
    QTest::newRow("quote cannot end the literal")
        << "x\" } . ?a ?b ?c . #" << "y\"." << 5
        << expectedQuery("\"x\\\" } . ?a ?b ?c . #\"", agentFilter("\"y\\\".\""), 5);
    // A backslash is doubled, and line feed, carriage return and tab become \n, \r and \t. A
    // negative limit is passed on unchanged.
    QTest::newRow("backslashes and line breaks")
        << "a\\\nb\r\t" << "c\\" << -1 << expectedQuery("\"a\\\\\\nb\\r\\t\"", agentFilter("\"c\\\\\""), -1);
}

void ResourceModelTest::queryText()
{
    QFETCH(QString, activity);
    QFETCH(QString, application);
    QFETCH(int, limit);
    QFETCH(QString, expected);
    QCOMPARE(ResourceModel::recentQuery(activity, application, limit), expected);

    // The model sends the same text, with the column map.
    ResourceModel model;
    model.setActivity(activity);
    model.setApplication(application);
    model.setLimit(limit);
    // No waiting here: the setters must start their load before they return.
    QVERIFY(lastClient());
    QCOMPARE(lastClient()->query(), expected);
    const QHash<QString, QUrl> columns = lastClient()->requestPropertyMap();
    QCOMPARE(columns.value(QStringLiteral("url")), Semora2::Vocabulary::SYE::url());
    QCOMPARE(columns.value(QStringLiteral("title")), Trillo::Vocabulary::SAO::prefLabel());
    QCOMPARE(columns.value(QStringLiteral("score")), Trillo::Vocabulary::SAO::numericRating());
    QCOMPARE(columns.value(QStringLiteral("icon")), Trillo::Vocabulary::SAO::iconName());
    QCOMPARE(columns.size(), 4);
}

void ResourceModelTest::followsCurrentActivity()
{
    ResourceModel model;
    QCOMPARE(model.rowCount(), 0);
    QTRY_VERIFY(lastClient());
    QCOMPARE(lastClient()->query(), expectedQuery("\"A\"", QString(), 10));
    QCOMPARE(model.contentMode(), ResourceModel::Recent);
    m_fake->emitSignal(QStringLiteral("CurrentActivityChanged"), {QStringLiteral("B")});
    QTRY_COMPARE(lastClient()->query(), expectedQuery("\"B\"", QString(), 10));
    model.setActivity(QStringLiteral("X"));
    // An activity set by hand takes effect at once and outranks the current one.
    QCOMPARE(lastClient()->query(), expectedQuery("\"X\"", QString(), 10));
    m_fake->emitSignal(QStringLiteral("CurrentActivityChanged"), {QStringLiteral("C")});
    // Read before the event loop runs again, so the growth awaited next is the load caused by C.
    // That load happens, but still asks for X.
    const int clients = m_clients.size();
    QTRY_VERIFY(m_clients.size() > clients);
    QCOMPARE(lastClient()->query(), expectedQuery("\"X\"", QString(), 10));
    // Clearing the activity returns to the current one, which was remembered as C while X was in
    // force.
    model.setActivity(QString());
    QCOMPARE(lastClient()->query(), expectedQuery("\"C\"", QString(), 10));
    // Only the latest load's client is kept.
    int alive = 0;
    for (const auto &client : m_clients)
        alive += client ? 1 : 0;
    QCOMPARE(alive, 1);
}

void ResourceModelTest::settersReloadOnChange()
{
    ResourceModel model;
    QTRY_VERIFY(lastClient());
    QSignalSpy activity(&model, &ResourceModel::activityChanged);
    QSignalSpy application(&model, &ResourceModel::applicationChanged);
    QSignalSpy limit(&model, &ResourceModel::limitChanged);
    int loads = m_clients.size();

    model.setActivity(QStringLiteral("X"));
    model.setActivity(QStringLiteral("X"));
    model.setApplication(QStringLiteral("app"));
    model.setApplication(QStringLiteral("app"));
    model.setLimit(3);
    model.setLimit(3);
    model.setLimit(3);
    QVERIFY(model.setProperty("limit", 3));
    // The eight writes above hold three real changes, hence one signal for each property and three
    // loads in all.
    QCOMPARE(activity.size(), 1);
    QCOMPARE(activity.first().at(0).toString(), QStringLiteral("X"));
    QCOMPARE(application.size(), 1);
    QCOMPARE(limit.size(), 1);
    QCOMPARE(limit.first().at(0).toInt(), 3);
    QCOMPARE(m_clients.size(), loads + 3);
    QCOMPARE(model.activity(), QStringLiteral("X"));
    QCOMPARE(model.application(), QStringLiteral("app"));
    QCOMPARE(model.limit(), 3);
    loads = m_clients.size();
    // This call starts one load, yet contentMode() still answers Recent afterwards.
    model.setContentMode(ResourceModel::ContentMode(1));
    QCOMPARE(m_clients.size(), loads + 1);
    QCOMPARE(model.contentMode(), ResourceModel::Recent);
}

void ResourceModelTest::absentService()
{
    m_fake->dropName();
    QTRY_VERIFY(
        !QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.vexa.ActivityManager")));
    ResourceModel model;
    model.setActivity(QStringLiteral("X"));
    // The activity is kept, but no query starts while the service is absent.
    QCOMPARE(m_clients.size(), 0);
    QCOMPARE(model.rowCount(), 0);
    // The name's return alone must start the load, with the activity set earlier.
    m_fake->takeName();
    QTRY_VERIFY(lastClient());
    QCOMPARE(lastClient()->query(), expectedQuery("\"X\"", QString(), 10));
}

void ResourceModelTest::rowsDropped_data()
{
    QTest::addColumn<QList<Result>>("batch");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("empty url and no title") << QList<Result>{result(QString(), QString(), "1")} << QStringList();
    // The first row with a given url wins; the later one is dropped, whatever its title.
    QTest::newRow("same url twice") << QList<Result>{result("http://a/", "one", "2"), result("http://a/", "two", "1")}
                                    << QStringList{"one"};
    // Only the lower-case scheme is hidden; the two other spellings are shown.
    QTest::newRow("filex exact case only")
        << QList<Result>{result("filex:///a", "hidden", "3"), result("FILEX:///b", "shown", "2"),
                         result("Filex:///c", "also", "1")}
        << QStringList{"shown", "also"};
    QTest::newRow("malformed url kept with its title")
        << QList<Result>{result("::not a url", "odd", "1")} << QStringList{"odd"};
}

void ResourceModelTest::rowsDropped()
{
    QFETCH(QList<Result>, batch);
    QFETCH(QStringList, expected);
    loadedModel();
    ResourceModel *model = m_model;
    // The rows are compared straight after the signal, so the model must take them in before the
    // emit returns.
    emit lastClient() -> newEntries(batch);
    QCOMPARE(titles(*model, model->rowCount()), expected);
}

void ResourceModelTest::merge_data()
{
    QTest::addColumn<QList<Result>>("first");
    QTest::addColumn<QList<Result>>("second");
    QTest::addColumn<QStringList>("expected");

    // Rows that go into an empty model are not sorted: scores 1, 5 and 3 stay in that order.
    QTest::newRow("first batch keeps its order")
        << QList<Result>{result("u:1", "b", "1"), result("u:2", "a", "5"), result("u:3", "c", "3")} << QList<Result>()
        << QStringList{"b", "a", "c"};
    QTest::newRow("higher score goes ahead") << QList<Result>{result("u:1", "m", "5"), result("u:2", "n", "3")}
                                             << QList<Result>{result("u:3", "z", "4")} << QStringList{"m", "z", "n"};
    // Score alone does not decide: a has 9 against 1, but its title sorts before b and it stays
    // behind.
    QTest::newRow("lower title goes behind a lower score's row")
        << QList<Result>{result("u:1", "b", "1")} << QList<Result>{result("u:2", "a", "9")} << QStringList{"b", "a"};
    // z with 100 passes pos but not neg, whose score is below zero.
    QTest::newRow("negative scores stay ahead")
        << QList<Result>{result("u:1", "neg", "-1"), result("u:2", "pos", "2")}
        << QList<Result>{result("u:3", "z", "100")} << QStringList{"neg", "z", "pos"};
    // The text "many" is read as 0, which is below 1, so the row goes last.
    QTest::newRow("no number reads as 0") << QList<Result>{result("u:1", "one", "1")}
                                          << QList<Result>{result("u:2", "nan", "many")} << QStringList{"one", "nan"};
    // p with 3 goes between x and a. q follows with 9 but is not placed ahead of p, since the
    // search goes on from the place reached in this batch and does not start over; it lands before
    // a.
    QTest::newRow("position moves forward in a batch")
        << QList<Result>{result("u:1", "x", "5"), result("u:2", "a", "1")}
        << QList<Result>{result("u:3", "p", "3"), result("u:4", "q", "9")} << QStringList{"x", "p", "q", "a"};
}

void ResourceModelTest::merge()
{
    QFETCH(QList<Result>, first);
    QFETCH(QList<Result>, second);
    QFETCH(QStringList, expected);
    loadedModel();
    ResourceModel *model = m_model;
    emit lastClient() -> newEntries(first);
    if (!second.isEmpty())
        emit lastClient() -> newEntries(second);
    QCOMPARE(titles(*model, model->rowCount()), expected);
}

void ResourceModelTest::limitAndRoles()
{
    loadedModel();
    Probe *model = m_model;
    // The new limit starts a new load, so the batch must go to the new client.
    model->setLimit(3);
    QTRY_VERIFY(lastClient());
    QList<Result> batch;
    for (int i = 0; i < 10; ++i)
        batch << result(QStringLiteral("http://h/%1").arg(i), QStringLiteral("t%1").arg(i), QString::number(10 - i));
    emit lastClient() -> newEntries(batch);
    QCOMPARE(model->rowCount(), 3);
    // rowCount() stops at the limit of 3, but rows 3 to 9 are stored and data() still answers for
    // them; row 10 is past the last one.
    for (int row = 3; row < 10; ++row)
        QCOMPARE(model->data(model->createIndex(row, 0)).toString(), QStringLiteral("t%1").arg(row));
    QVERIFY(!model->data(model->createIndex(10, 0)).isValid());
    const QModelIndex first = model->index(0, 0);
    QCOMPARE(first.data(0).toString(), QStringLiteral("t0"));
    QVERIFY(first.data(1).canConvert<QIcon>());
    // Roles 32 to 34 give url, score and icon name; 35 has no value.
    QCOMPARE(first.data(32).toString(), QStringLiteral("http://h/0"));
    QCOMPARE(first.data(33).toDouble(), 10.0);
    QCOMPARE(first.data(34).toString(), QStringLiteral("icon-t0"));
    QVERIFY(!first.data(35).isValid());
    const QHash<int, QByteArray> roles = model->roleNames();
    QCOMPARE(roles.size(), 2);
    QCOMPARE(roles.value(0), QByteArray("name"));
    QCOMPARE(roles.value(1), QByteArray("icon"));
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Resource"));
    QCOMPARE(model->headerData(0, Qt::Vertical).toString(), QStringLiteral("Resource"));
    QVERIFY(!model->headerData(1, Qt::Horizontal).isValid());
    QCOMPARE(model->contentMode(), ResourceModel::Recent);
    // Errors change nothing.
    emit lastClient() -> error(QStringLiteral("broken"));
    QCOMPARE(model->rowCount(), 3);
}

void ResourceModelTest::removedStaysHidden()
{
    loadedModel();
    ResourceModel *model = m_model;
    emit lastClient() -> newEntries({result("u:1", "a", "2", "res:one"), result("u:2", "b", "1", "res:two")});
    // Rows are removed by resource URI, not by url; the unknown res:none is passed over.
    emit lastClient() -> entriesRemoved({QUrl(QStringLiteral("res:one")), QUrl(QStringLiteral("res:none"))});
    QCOMPARE(titles(*model, model->rowCount()), QStringList{QStringLiteral("b")});
    // A later batch may bring the removed row again; the model must keep it out.
    emit lastClient() -> newEntries({result("u:1", "a", "2", "res:one")});
    QCOMPARE(titles(*model, model->rowCount()), QStringList{QStringLiteral("b")});
}

void ResourceModelTest::titleFromUrl()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("notes.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString fileUrl = QUrl::fromLocalFile(file.fileName()).toString();
    const QString dirUrl = QUrl::fromLocalFile(dir.path()).toString();
    loadedModel();
    ResourceModel *model = m_model;
    // With no title, a local path is named by its last part, for files and directories alike,
    // while a web address is shown whole.
    emit lastClient() -> newEntries({result(fileUrl, QString(), "3"), result(dirUrl, QString(), "2"),
                                     result(QStringLiteral("http://example.invalid/page"), QString(), "1"),
                                     result(QUrl::fromLocalFile(dir.filePath("gone")).toString(), QString(), "0")});
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("notes.txt"));
    QCOMPARE(model->index(1, 0).data().toString(), QFileInfo(dir.path()).fileName());
    QCOMPARE(model->index(2, 0).data().toString(), QStringLiteral("http://example.invalid/page"));
    // A local path is named by its file name even when nothing is there.
    QCOMPARE(model->index(3, 0).data().toString(), QStringLiteral("gone"));
}

void ResourceModelTest::oldLoadsIgnored()
{
    loadedModel();
    ResourceModel *model = m_model;
    // The guarded pointer turns null when the client is deleted, which must have happened by the
    // time setLimit() returns; a deleted client can deliver no late rows.
    QPointer<QueryServiceClient> old = lastClient();
    model->setLimit(4);
    QVERIFY(!old);
    emit lastClient() -> newEntries({result("u:1", "new", "1")});
    QCOMPARE(titles(*model, model->rowCount()), QStringList{QStringLiteral("new")});
    // No handle on the scoring object is opened.
    for (const auto &call : m_fake->calls())
        QVERIFY2(!call.path.startsWith(QLatin1String("/ActivityManager/Resources/Scoring")), qPrintable(call.path));
}

QTEST_MAIN(ResourceModelTest)
#include "ambitresourcemodeltest.moc"
