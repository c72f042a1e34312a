/*
 * Loads the QML plug-in from its built library, registers its types and creates both models from
 * QML text. initTestCase must come first, since it registers the two import names that the data
 * rows then use. scene runs once per name with an engine of its own, and checks property values,
 * role names and a version that must fail. The model objects from create() are held by scoped
 * pointers and cast to their C++ classes to be inspected.
 */
#include "activitymodel.h"
#include "fakeactivitymanager.h"
#include "resourcemodel.h"

#include <QPluginLoader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QtTest>

class ModelsQmlTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void scene_data();
    void scene();
    void cleanupTestCase();

private:
    // Made only after service starts are forbidden; stays on the bus for both import names.
    FakeActivityManager *m_fake = nullptr;
};

void ModelsQmlTest::initTestCase()
{
    forbidServiceStarts();
    m_fake = new FakeActivityManager;
    QPluginLoader loader(QStringLiteral(AMBIT_QML_PLUGIN));
    auto *plugin = qobject_cast<QQmlExtensionPlugin *>(loader.instance());
    QVERIFY2(plugin, qPrintable(loader.errorString()));
    QCOMPARE(plugin->metaObject()->className(), "ActivitiesComponentDataPlugin");
    // Any import name is accepted.
    plugin->registerTypes("org.vexa.ambit");
    plugin->registerTypes("some.other.name");
}

void ModelsQmlTest::scene_data()
{
    QTest::addColumn<QByteArray>("import");
    QTest::newRow("module name") << QByteArray("org.vexa.ambit");
    QTest::newRow("other name") << QByteArray("some.other.name");
}

void ModelsQmlTest::scene()
{
    QFETCH(QByteArray, import);
    QQmlEngine engine;
    QQmlComponent resources(&engine);
    // Since limit is the expression 2 + 1, reading back 3 below shows that the binding was
    // evaluated.
    resources.setData("import " + import
                          + " 0.1\n"
                            "ResourceModel { activity: \"A\"; application: \"zazod\"; limit: 2 + 1 }\n",
                      QUrl(QStringLiteral("resources.qml")));
    QScopedPointer<QObject> resourceObject(resources.create());
    QVERIFY2(resourceObject, qPrintable(resources.errorString()));
    auto *resourceModel = qobject_cast<Ambit::Models::ResourceModel *>(resourceObject.data());
    QVERIFY(resourceModel);
    QCOMPARE(resourceModel->activity(), QStringLiteral("A"));
    QCOMPARE(resourceModel->application(), QStringLiteral("zazod"));
    QCOMPARE(resourceModel->limit(), 3);
    // create() hands the object to its caller; with no parent, the scoped pointer is its one
    // owner.
    QVERIFY(!resourceModel->parent());
    QCOMPARE(resourceModel->roleNames().value(0), QByteArray("name"));
    QCOMPARE(resourceModel->roleNames().value(1), QByteArray("icon"));

    QQmlComponent activities(&engine);
    activities.setData("import " + import + " 0.1\nActivityModel { objectName: \"list\" }\n",
                       QUrl(QStringLiteral("activities.qml")));
    QScopedPointer<QObject> activityObject(activities.create());
    QVERIFY2(activityObject, qPrintable(activities.errorString()));
    auto *activityModel = qobject_cast<Ambit::Models::ActivityModel *>(activityObject.data());
    QVERIFY(activityModel);
    const QHash<int, QByteArray> roles = activityModel->roleNames();
    // 0 and 1 are Qt's display and decoration roles, which QML reaches as name and icon.
    QCOMPARE(roles.value(0), QByteArray("name"));
    QCOMPARE(roles.value(1), QByteArray("icon"));
    QCOMPARE(roles.value(32), QByteArray("id"));
    QCOMPARE(roles.value(33), QByteArray("state"));

    // A version the plug-in does not offer is refused.
    QQmlComponent wrong(&engine);
    wrong.setData("import " + import + " 1.0\nActivityModel {}\n", QUrl(QStringLiteral("wrong.qml")));
    QScopedPointer<QObject> none(wrong.create());
    QVERIFY(!none);
}

void ModelsQmlTest::cleanupTestCase()
{
    // The first use of the application's session bus leaves Qt a helper that
    // it frees on the event loop's next turn; this program never runs one
    // otherwise.
    QCoreApplication::processEvents();
    // processEvents() leaves deferred deletions alone, so they are sent by hand here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(ModelsQmlTest)
#include "ambitmodelsqmltest.moc"
