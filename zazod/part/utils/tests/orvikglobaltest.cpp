// The editor object's registry of documents and views and its lifetime by
// reference count.

#include "orvikglobal.h"
#include "orvikhighlight.h"
#include "orvikhlmanager.h"

#include <vglobal.h>
#include <vlocale.h>

#include <QPointer>
#include <QTextCodec>
#include <QtTest>

class ZazodGlobalTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void selfBuildsOnce();
    void registry_data();
    void registry();
    void deregisterWithNothingRegisteredDeletes();
    void lineBufferReferencesKeepItAlive();
    void defaultEncoding();
    void registryMadeWithEditorObject();
};

// Stand-ins: the registry only stores the pointers.
static ZazodDocument *fakeDocument(int i)
{
    return reinterpret_cast<ZazodDocument *>(quintptr(0x1000 + 16 * i));
}

static ZazodView *fakeView(int i)
{
    return reinterpret_cast<ZazodView *>(quintptr(0x8000 + 16 * i));
}

void ZazodGlobalTest::cleanup()
{
    // Leave no editor object behind for the next test.
    while (ZazodGlobal::exists())
        ZazodGlobal::releaseReference();
}

void ZazodGlobalTest::selfBuildsOnce()
{
    QVERIFY(!ZazodGlobal::exists());
    ZazodGlobal *first = ZazodGlobal::self();
    QVERIFY(first);
    QVERIFY(ZazodGlobal::exists());
    QCOMPARE(ZazodGlobal::self(), first);
    QCOMPARE(ZazodGlobal::references(), 0);
}

void ZazodGlobalTest::registry_data()
{
    // Steps: "d3" registers document 3, "-d3" deregisters it, "v1"/"-v1" views.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("documents");
    QTest::addColumn<QList<int>>("views");
    QTest::addColumn<int>("references");
    QTest::addColumn<bool>("alive");

    QTest::newRow("documents in registration order")
        << QStringList{"d2", "d1", "d3"} << QList<int>{2, 1, 3} << QList<int>{} << 3 << true;
    QTest::newRow("views in registration order")
        << QStringList{"v5", "v4"} << QList<int>{} << QList<int>{5, 4} << 2 << true;
    QTest::newRow("one document open holds the object")
        << QStringList{"d1", "d2", "-d1"} << QList<int>{2} << QList<int>{} << 1 << true;
    QTest::newRow("the last document closed deletes it")
        << QStringList{"d1", "d2", "-d1", "-d2"} << QList<int>{} << QList<int>{} << 0 << false;
    QTest::newRow("closing the last view keeps the document's object")
        << QStringList{"d1", "v1", "-v1"} << QList<int>{1} << QList<int>{} << 1 << true;
    QTest::newRow("a twice registered document is removed at once")
        << QStringList{"d1", "d1", "d2", "-d1"} << QList<int>{2} << QList<int>{} << 2 << true;
}

void ZazodGlobalTest::registry()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, documents);
    QFETCH(QList<int>, views);
    QFETCH(int, references);
    QFETCH(bool, alive);

    QPointer<ZazodGlobal> global = ZazodGlobal::self();
    for (const QString &step : steps) {
        QVERIFY2(global, qPrintable(QStringLiteral("editor object gone before step %1").arg(step)));
        const bool remove = step.startsWith(QLatin1Char('-'));
        const QString what = remove ? step.mid(1) : step;
        const int index = what.mid(1).toInt();
        if (what.startsWith(QLatin1Char('d'))) {
            if (remove)
                global->deregisterDocument(fakeDocument(index));
            else
                global->registerDocument(fakeDocument(index));
        } else {
            if (remove)
                global->deregisterView(fakeView(index));
            else
                global->registerView(fakeView(index));
        }
    }

    QCOMPARE(!global.isNull(), alive);
    QCOMPARE(ZazodGlobal::exists(), alive);
    QCOMPARE(ZazodGlobal::references(), references);
    if (!alive)
        return;
    QList<ZazodDocument *> expectedDocuments;
    for (int i : documents)
        expectedDocuments.append(fakeDocument(i));
    QList<ZazodView *> expectedViews;
    for (int i : views)
        expectedViews.append(fakeView(i));
    QCOMPARE(global->zazodDocuments(), expectedDocuments);
    QCOMPARE(global->views(), expectedViews);
}

void ZazodGlobalTest::deregisterWithNothingRegisteredDeletes()
{
    QPointer<ZazodGlobal> global = ZazodGlobal::self();
    global->deregisterView(fakeView(1));
    QVERIFY2(global.isNull(), "a deregistration at count 0 must delete the editor object");
    QVERIFY(!ZazodGlobal::exists());
    QCOMPARE(ZazodGlobal::references(), 0);

    QPointer<ZazodGlobal> fresh = ZazodGlobal::self();
    QVERIFY(fresh);
    QVERIFY(fresh->zazodDocuments().isEmpty());
}

void ZazodGlobalTest::lineBufferReferencesKeepItAlive()
{
    QPointer<ZazodGlobal> global = ZazodGlobal::self();
    global->registerDocument(fakeDocument(1));
    ZazodGlobal::takeReference();
    global->deregisterDocument(fakeDocument(1));
    QVERIFY2(global, "the line buffer's reference must keep the editor object");
    QCOMPARE(ZazodGlobal::references(), 1);
    ZazodGlobal::releaseReference();
    QVERIFY(global.isNull());
}

void ZazodGlobalTest::defaultEncoding()
{
    // Reading the document defaults (no "Encoding" stored) sets the locale's.
    ZazodGlobal *global = ZazodGlobal::self();
    QCOMPARE(global->defaultEncoding(), QString::fromLatin1(VGlobal::locale()->codecForEncoding()->name()));
    global->setDefaultEncoding(QStringLiteral("ISO-8859-15"));
    QCOMPARE(global->defaultEncoding(), QStringLiteral("ISO-8859-15"));
}

void ZazodGlobalTest::registryMadeWithEditorObject()
{
    // Asking for the registry first makes the editor object that holds it,
    // complete when the editor object's constructor has returned.
    QVERIFY(!ZazodGlobal::exists());
    ZazodHlManager *registry = ZazodHlManager::self();
    QVERIFY(registry);
    QVERIFY(ZazodGlobal::exists());
    QCOMPARE(ZazodGlobal::self()->hlManager(), registry);
    QVERIFY(registry->highlights() >= 1);
    QCOMPARE(registry->getHl(0)->name(), QStringLiteral("None"));
}

QTEST_GUILESS_MAIN(ZazodGlobalTest)

#include "orvikglobaltest.moc"
