/*
 * Checks the shared category record from two sides: many threads making the first converters at
 * once, and a child process that ends with or without a converter made too late. Each thread notes
 * what it saw in its own Seen, and the main thread compares them after joining. The exit cases run
 * in a child because one of them is expected to crash.
 */
#include "converter.h"
#include "unitcategory.h"

#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

using namespace Mensura;

// The process-wide record of categories: built once, completely, whichever
// thread comes first, and never again; a converter made after its clean-up
// at exit stops the process.
class ConverterRecordTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs slots in declaration order, so this one has to stay first: a converter made
    // earlier would build the record before the threads compete for it.
    void threadsShareOneCompleteRecord();
    void exit_data();
    void exit();
};

namespace
{
struct Seen {
    QList<UnitCategory *> categories;
    int units = 0;
    int mostCommon = 0;
};
}

void ConverterRecordTest::threadsShareOneCompleteRecord()
{
    // This slot runs first in a fresh process: no converter exists yet.
    const int threadCount = 16;
    std::atomic<int> waiting{threadCount};
    // Sized before the threads start, so each writes to its own element and no lock is needed.
    std::vector<Seen> seen(threadCount);
    std::vector<std::thread> threads;
    for (int i = 0; i < threadCount; ++i) {
        threads.emplace_back([i, &waiting, &seen] {
            // A starting gate: each thread counts itself in and yields until all 16 have, so that
            // the constructors overlap.
            waiting.fetch_sub(1);
            while (waiting.load() > 0)
                std::this_thread::yield();
            Converter converter;
            Seen &mine = seen[i];
            mine.categories = converter.categories();
            for (UnitCategory *category : qAsConst(mine.categories)) {
                mine.units += category->units().size();
                mine.mostCommon += category->mostCommonUnits().size();
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();

    Converter converter;
    const QList<UnitCategory *> expected = converter.categories();
    QCOMPARE(expected.size(), 17);
    for (int i = 0; i < threadCount; ++i) {
        // The lists hold pointers, so a second record would differ by its addresses even with
        // equal contents.
        QVERIFY2(seen[i].categories == expected, qPrintable(QStringLiteral("thread %1 saw another record").arg(i)));
        // The sum over all 17 categories; adding a unit to any of them changes it.
        QCOMPARE(seen[i].units, 376);
        QCOMPARE(seen[i].mostCommon, seen[0].mostCommon);
    }
}

// Qt Test pairs this with exit() by name and runs exit() once per row.
void ConverterRecordTest::exit_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("crashes");
    QTest::addColumn<QString>("message");

    QTest::newRow("clean exit") << "plain" << false << "";
    QTest::newRow("converter made from an exit handler") << "late" << true << "used after it had been destroyed";
}

void ConverterRecordTest::exit()
{
    QFETCH(QString, mode);
    QFETCH(bool, crashes);
    QFETCH(QString, message);

    QProcess child;
    child.start(QStringLiteral(CONVERTER_EXIT_CHILD), {mode});
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
    QVERIFY2(child.waitForFinished(60000), "the child program did not end");
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());
    // The child prints this before it exits in both modes, so a crash while building the record
    // would fail here.
    QVERIFY2(out.startsWith(QLatin1String("17 categories")), qPrintable(out + err));
    if (crashes) {
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY2(err.contains(message), qPrintable(err));
        QVERIFY2(!out.contains(QLatin1String("late converter built")), qPrintable(out));
    } else {
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, qPrintable(err));
    }
}

QTEST_GUILESS_MAIN(ConverterRecordTest)
#include "converterrecordtest.moc"
