// The editor object: made on first use, with the syntax-definition registry
// it creates and that ZazodHlManager::self() answers.

#include "orvikglobal.h"
#include "orvikhighlight.h"
#include "orvikhlmanager.h"

#include <QTest>

class OrvikGlobalTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void registryMadeWithEditorObject();
};

void OrvikGlobalTest::registryMadeWithEditorObject()
{
    // Nothing made a registry yet: asking the registry makes the editor object.
    ZazodHlManager *registry = ZazodHlManager::self();
    QVERIFY(registry);
    QCOMPARE(ZazodGlobal::self()->hlManager(), registry);
    QCOMPARE(ZazodGlobal::self(), ZazodGlobal::self());
    // Complete when the editor object's constructor returns.
    QVERIFY(registry->highlights() >= 1);
    QCOMPARE(registry->getHl(0)->name(), QStringLiteral("None"));
    delete ZazodGlobal::self();
}

QTEST_MAIN(OrvikGlobalTest)
#include "orvikglobaltest.moc"
