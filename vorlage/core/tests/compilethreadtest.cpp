#include "context.h"
#include "engine.h"
#include "metaenumvariable.h"
#include "safestring.h"
#include "template.h"

#include <QtTest>

#include <atomic>
#include <thread>

using namespace Vorlage;

class CompileThreadTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twoEnginesOnTwoThreads();
};

void CompileThreadTest::twoEnginesOnTwoThreads()
{
    // One engine per thread; the expression pattern is shared by all.
    // What Qt sets up for itself on first use is set up here, before the
    // threads start: its own locking is not what is under test.
    QCoreApplication::libraryPaths();
    qMetaTypeId<SafeString>();
    qMetaTypeId<MetaEnumVariable>();
    {
        Engine warmUp;
        Context c(QVariantHash{{"a", QVariantHash{{"b", 0}}}, {"list", QVariantList{0, 0}}});
        warmUp.newTemplate(QStringLiteral("{{ a.b }}{{ list.1 }}"), QStringLiteral("w"))->render(&c);
    }
    std::atomic<int> failures(0);
    std::atomic<bool> go(false);
    auto work = [&](int seed) {
        Engine engine;
        engine.setPluginPaths({});
        while (!go)
            std::this_thread::yield();
        for (int i = 0; i < 200; ++i) {
            const QString text =
                QStringLiteral("{{ a.b }} {{ 'x%1' }} {{ %2 }} {{ _(a.c) }} {{ list.1 }}").arg(seed).arg(i);
            const Template t = engine.newTemplate(text, QStringLiteral("t"));
            Context c(QVariantHash{{"a", QVariantHash{{"b", seed}}}, {"list", QVariantList{0, i}}});
            if (t->error() != NoError || t->render(&c) != QStringLiteral("%1 x%1 %2  %2").arg(seed).arg(i))
                ++failures;
        }
    };
    std::thread first(work, 1);
    std::thread second(work, 2);
    go = true;
    first.join();
    second.join();
    QCOMPARE(failures.load(), 0);
}

QTEST_GUILESS_MAIN(CompileThreadTest)

#include "compilethreadtest.moc"
