/*
 * Tests ActivityModel against a fake activity manager on the session bus. init gives the fake
 * three activities; a typical test builds a model, waits for its list, emits service signals from
 * the fake and checks the rows and the model's own signals. Waits are mostly QTRY macros, as
 * replies and signals arrive through the event loop. One fake serves the whole run, so the tests
 * depend on init and cleanup to restore the starting state.
 */
#include "activitymodel.h"
#include "fakeactivitymanager.h"

#include <QAbstractItemModelTester>
#include <QDBusConnectionInterface>
#include <QIcon>
#include <QtTest>

using Ambit::Models::ActivityModel;

namespace
{
// The icon text is derived from the id, "icon-1" for "1", so records with different ids differ in
// it.
ActivityInfo activity(const QString &id, const QString &name, int state = 2)
{
    return ActivityInfo(id, name, QStringLiteral("icon-") + id, state);
}

// Reads the display role through indexes in row order, so one comparison checks both names and
// order.
QStringList names(const QAbstractItemModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.index(row, 0).data().toString();
    return result;
}
}

class ActivityModelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void sortedRowsAndRoles();
    void headers();
    void noRowsBeforeTheList();
    void failedList();
    void absentThenPresent();
    void additions_data();
    void additions();
    void knownAdditionUpdatesInPlace();
    void failedInformationAddsNothing();
    void removal();
    void fieldChanges_data();
    void fieldChanges();
    void renameMovesTheRow();
    void presenceChangeRefetches();
    void changesWhileNotReadyDropped();

private:
    // A model that has its full list, watched by the tester.
    void readyModel();

    FakeActivityManager *m_fake = nullptr;
    ActivityModel *m_model = nullptr;
    QAbstractItemModelTester *m_tester = nullptr;
};

void ActivityModelTest::initTestCase()
{
    forbidServiceStarts();
    m_fake = new FakeActivityManager;
}

// Takes the name again because an earlier test may have dropped it, and lifts failures for all
// methods. Sorted by name the rows are A, b, c, that is ids 2, 1, 3 with states 0, 2, 5; the row
// numbers in the tests rest on this.
void ActivityModelTest::init()
{
    m_fake->takeName();
    m_fake->setActivities({activity(QStringLiteral("1"), QStringLiteral("b")),
                           activity(QStringLiteral("2"), QStringLiteral("A"), 0),
                           activity(QStringLiteral("3"), QStringLiteral("c"), 5)});
    m_fake->setFailing(QStringLiteral("*"), false);
    m_fake->settle();
}

// The tester goes first since it watches the model. Both pointers return to null because a test
// such as headers sets neither, and deleting null does nothing.
void ActivityModelTest::cleanup()
{
    delete m_tester;
    m_tester = nullptr;
    delete m_model;
    m_model = nullptr;
}

// Relies on the fake holding at least one activity: the model starts with no rows, so an empty
// list would match at once, before any reply.
void ActivityModelTest::readyModel()
{
    m_model = new ActivityModel;
    // From here on the tester checks the model's changes for consistency, such as announced row
    // ranges, and turns a violation into a test failure.
    m_tester = new QAbstractItemModelTester(m_model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTRY_COMPARE(m_model->rowCount(), m_fake->activities().size());
}

void ActivityModelTest::sortedRowsAndRoles()
{
    readyModel();
    ActivityModel *model = m_model;
    QCOMPARE(names(*model), (QStringList{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")}));
    const QModelIndex first = model->index(0, 0);
    QCOMPARE(first.data(0).toString(), QStringLiteral("A"));
    QVERIFY(first.data(1).canConvert<QIcon>());
    QCOMPARE(first.data(32).toString(), QStringLiteral("2"));
    QCOMPARE(first.data(33).toInt(), 0);
    QCOMPARE(model->index(2, 0).data(33).toInt(), 5);
    // 34 and 256, which is Qt::UserRole, lie outside the four roles served and must give an
    // invalid value.
    QVERIFY(!first.data(34).isValid());
    QVERIFY(!first.data(256).isValid());
    const QHash<int, QByteArray> roles = model->roleNames();
    QCOMPARE(roles.value(0), QByteArray("name"));
    QCOMPARE(roles.value(1), QByteArray("icon"));
    QCOMPARE(roles.value(32), QByteArray("id"));
    QCOMPARE(roles.value(33), QByteArray("state"));
    QCOMPARE(roles.size(), 4);
}

// Needs no list, so the model is used without waiting. Section 0 gives the same title in both
// orientations; a further section or another role gives an invalid value.
void ActivityModelTest::headers()
{
    ActivityModel model;
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Activity"));
    QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("Activity"));
    QVERIFY(!model.headerData(1, Qt::Horizontal).isValid());
    QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::DecorationRole).isValid());
}

// Holds the list reply back to look at the model between request and answer. In that time index(0,
// 0) is invalid, and data() has to cope with it.
void ActivityModelTest::noRowsBeforeTheList()
{
    m_fake->holdReplies(QStringLiteral("ListActivitiesWithInformation"));
    m_model = new ActivityModel;
    m_tester = new QAbstractItemModelTester(m_model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTRY_COMPARE(m_fake->heldCount(QStringLiteral("ListActivitiesWithInformation")), 1);
    QCOMPARE(m_model->rowCount(), 0);
    QVERIFY(!m_model->data(m_model->index(0, 0)).isValid());
    QSignalSpy reset(m_model, &QAbstractItemModel::modelReset);
    m_fake->releaseHeld(QStringLiteral("ListActivitiesWithInformation"));
    QTRY_COMPARE(m_model->rowCount(), 3);
    QCOMPARE(reset.size(), 1);
}

// A failed reply still ends in one reset, which is also what the test waits for: the row count is
// 0 before and after and could not show that the reply came.
void ActivityModelTest::failedList()
{
    m_fake->setFailing(QStringLiteral("ListActivitiesWithInformation"));
    m_model = new ActivityModel;
    m_tester = new QAbstractItemModelTester(m_model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy reset(m_model, &QAbstractItemModel::modelReset);
    QTRY_COMPARE(reset.size(), 1);
    QCOMPARE(m_model->rowCount(), 0);
}

void ActivityModelTest::absentThenPresent()
{
    m_fake->dropName();
    // Waits until the bus itself has no owner for the name, so the model is built while the
    // service is really absent.
    QTRY_VERIFY(
        !QDBusConnection::sessionBus().interface()->isServiceRegistered(QStringLiteral("org.vexa.ActivityManager")));
    m_model = new ActivityModel;
    m_tester = new QAbstractItemModelTester(m_model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QTest::qWait(50);
    QCOMPARE(m_model->rowCount(), 0);
    QCOMPARE(m_fake->calls(QStringLiteral("ListActivitiesWithInformation")).size(), 0);
    m_fake->takeName();
    QTRY_COMPARE(m_model->rowCount(), 3);
}

void ActivityModelTest::additions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    QTest::newRow("first") << "0" << 0;
    QTest::newRow("between, other case") << "B" << 1;
    // With rows A, b, c a second "b" goes to row 1 and pushes the old one to row 2.
    QTest::newRow("equal name goes before") << "b" << 1;
    QTest::newRow("last") << "zz" << 3;
    QTest::newRow("empty name") << "" << 0;
}

void ActivityModelTest::additions()
{
    QFETCH(QString, name);
    QFETCH(int, row);
    readyModel();
    ActivityModel *model = m_model;
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    // The record is put in place before the signal, which carries only the id; the model asks for
    // the rest with ActivityInformation.
    m_fake->setActivities(m_fake->activities() << activity(QStringLiteral("new"), name));
    m_fake->emitSignal(QStringLiteral("ActivityAdded"), {QStringLiteral("new")});
    QTRY_COMPARE(inserted.size(), 1);
    QCOMPARE(inserted.first().at(1).toInt(), row);
    QCOMPARE(inserted.first().at(2).toInt(), row);
    QCOMPARE(model->index(row, 0).data(32).toString(), QStringLiteral("new"));
    // The index follows: removing a row after it still finds the right one.
    m_fake->emitSignal(QStringLiteral("ActivityRemoved"), {QStringLiteral("3")});
    QTRY_COMPARE(model->rowCount(), 3);
    QVERIFY2(!names(*model).contains(QStringLiteral("c")) || name == QLatin1String("c"),
             qPrintable(names(*model).join(QLatin1String(", "))));
    // Id 3 was the last of the original rows. Only "zz", inserted at row 3, stood behind it and
    // moves up to 2; the other cases were in front of it and keep their row.
    QCOMPARE(model->index(row == 3 ? 2 : row, 0).data(32).toString(), QStringLiteral("new"));
}

// An addition for an id already shown refreshes its row and inserts nothing. Id 1 is named "b" and
// so is row 1.
void ActivityModelTest::knownAdditionUpdatesInPlace()
{
    readyModel();
    ActivityModel *model = m_model;
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    m_fake->emitSignal(QStringLiteral("ActivityAdded"), {QStringLiteral("1")});
    QTRY_COMPARE(changed.size(), 1);
    QCOMPARE(inserted.size(), 0);
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
    // Removing it leaves no row behind.
    m_fake->emitSignal(QStringLiteral("ActivityRemoved"), {QStringLiteral("1")});
    QTRY_COMPARE(model->rowCount(), 2);
    QCOMPARE(names(*model), (QStringList{QStringLiteral("A"), QStringLiteral("c")}));
}

void ActivityModelTest::failedInformationAddsNothing()
{
    readyModel();
    ActivityModel *model = m_model;
    m_fake->setFailing(QStringLiteral("ActivityInformation"));
    m_fake->emitSignal(QStringLiteral("ActivityAdded"), {QStringLiteral("new")});
    QTRY_COMPARE(m_fake->calls(QStringLiteral("ActivityInformation")).size(), 1);
    // The call count shows only that the question arrived; the wait lets the error reply reach the
    // model.
    QTest::qWait(50);
    QCOMPARE(model->rowCount(), 3);
}

void ActivityModelTest::removal()
{
    readyModel();
    ActivityModel *model = m_model;
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    // Signals arrive in order, so once the second removal shows, the unknown id has been handled
    // too, and a count of 1 proves that it removed nothing.
    m_fake->emitSignal(QStringLiteral("ActivityRemoved"), {QStringLiteral("unknown")});
    m_fake->emitSignal(QStringLiteral("ActivityRemoved"), {QStringLiteral("2")});
    QTRY_COMPARE(removed.size(), 1);
    QCOMPARE(removed.first().at(1).toInt(), 0);
    QCOMPARE(names(*model), (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
    m_fake->emitSignal(QStringLiteral("ActivityIconChanged"), {QStringLiteral("3"), QStringLiteral("x")});
    QTRY_COMPARE(model->index(1, 0).data(32).toString(), QStringLiteral("3"));
}

void ActivityModelTest::fieldChanges_data()
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("icon") << "ActivityIconChanged" << QVariantList{QStringLiteral("1"), QStringLiteral("office")} << 32
                          << QVariant(QStringLiteral("1"));
    QTest::newRow("state") << "ActivityStateChanged" << QVariantList{QStringLiteral("1"), 7} << 33 << QVariant(7);
    // "B" still sorts between "A" and "c", so the row changes without moving.
    QTest::newRow("name keeping its place")
        << "ActivityNameChanged" << QVariantList{QStringLiteral("1"), QStringLiteral("B")} << 0
        << QVariant(QStringLiteral("B"));
}

void ActivityModelTest::fieldChanges()
{
    QFETCH(QString, signal);
    QFETCH(QVariantList, arguments);
    QFETCH(int, role);
    QFETCH(QVariant, value);
    readyModel();
    ActivityModel *model = m_model;
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy moved(model, &QAbstractItemModel::rowsMoved);
    m_fake->emitSignal(signal, arguments);
    // The same change for an id the model does not have. It must produce no second dataChanged,
    // and the short wait below gives a wrong one time to appear.
    m_fake->emitSignal(signal, {QStringLiteral("unknown"), arguments.at(1)});
    QTRY_COMPARE(changed.size(), 1);
    QTest::qWait(20);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
    QCOMPARE(changed.first().at(1).toModelIndex().row(), 1);
    QCOMPARE(moved.size(), 0);
    QCOMPARE(model->index(1, 0).data(role), value);
}

void ActivityModelTest::renameMovesTheRow()
{
    readyModel();
    ActivityModel *model = m_model;
    QSignalSpy moved(model, &QAbstractItemModel::rowsMoved);
    // "A" becomes "d": from the first row to the last.
    m_fake->emitSignal(QStringLiteral("ActivityNameChanged"), {QStringLiteral("2"), QStringLiteral("d")});
    QTRY_COMPARE(moved.size(), 1);
    QCOMPARE(names(*model), (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    // "d" becomes "a": back to the front.
    m_fake->emitSignal(QStringLiteral("ActivityNameChanged"), {QStringLiteral("2"), QStringLiteral("a")});
    QTRY_COMPARE(moved.size(), 2);
    QCOMPARE(names(*model), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    // Later additions and removals still find their places.
    m_fake->setActivities(m_fake->activities() << activity(QStringLiteral("new"), QStringLiteral("bb")));
    m_fake->emitSignal(QStringLiteral("ActivityAdded"), {QStringLiteral("new")});
    QTRY_COMPARE(model->rowCount(), 4);
    QCOMPARE(names(*model),
             (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("bb"), QStringLiteral("c")}));
    m_fake->emitSignal(QStringLiteral("ActivityRemoved"), {QStringLiteral("2")});
    QTRY_COMPARE(model->rowCount(), 3);
    QCOMPARE(names(*model), (QStringList{QStringLiteral("b"), QStringLiteral("bb"), QStringLiteral("c")}));
}

// Losing the service empties the model with one reset. The records are replaced during the
// absence, so the single row "only" must come from a new fetch and not from kept data.
void ActivityModelTest::presenceChangeRefetches()
{
    readyModel();
    ActivityModel *model = m_model;
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);
    m_fake->dropName();
    QTRY_COMPARE(reset.size(), 1);
    QCOMPARE(model->rowCount(), 0);
    m_fake->setActivities({activity(QStringLiteral("9"), QStringLiteral("only"))});
    m_fake->takeName();
    QTRY_COMPARE(model->rowCount(), 1);
    QCOMPARE(names(*model), QStringList{QStringLiteral("only")});
}

// The list is requested but not answered while an addition, a removal and a rename come in. The
// released list has four rows, with id 1 present and id 2 still named "A", so none of the three
// was applied or kept for later.
void ActivityModelTest::changesWhileNotReadyDropped()
{
    readyModel();
    ActivityModel *model = m_model;
    m_fake->dropName();
    QTRY_COMPARE(model->rowCount(), 0);
    m_fake->holdReplies(QStringLiteral("ListActivitiesWithInformation"));
    m_fake->setActivities(m_fake->activities() << activity(QStringLiteral("new"), QStringLiteral("new")));
    m_fake->takeName();
    QTRY_COMPARE(m_fake->heldCount(QStringLiteral("ListActivitiesWithInformation")), 1);
    m_fake->emitSignal(QStringLiteral("ActivityAdded"), {QStringLiteral("new")});
    m_fake->emitSignal(QStringLiteral("ActivityRemoved"), {QStringLiteral("1")});
    m_fake->emitSignal(QStringLiteral("ActivityNameChanged"), {QStringLiteral("2"), QStringLiteral("zzz")});
    QTest::qWait(50);
    QCOMPARE(model->rowCount(), 0);
    m_fake->releaseHeld(QStringLiteral("ListActivitiesWithInformation"));
    QTRY_COMPARE(model->rowCount(), 4);
    QCOMPARE(names(*model),
             (QStringList{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("new")}));
}

// The model hands out QIcon values, so the test runs with a GUI application and not with the
// guiless variant.
QTEST_MAIN(ActivityModelTest)
#include "ambitactivitymodeltest.moc"
