/*
 * Tests lazily built global objects from two sides. Inside this process eight threads race for one
 * object, and the build counter and the pointers they got show whether a second one was made. What
 * happens at exit can be seen only from outside, so a child program runs in one of its modes and
 * its output, error text and exit status are compared with the data row.
 */
#include "vglobalstatic.h"

#include <QtTest>

#include <QProcess>
#include <QThread>

#include <atomic>
#include <vector>

namespace
{
// Atomic, since constructors running in parallel would otherwise be able to lose an increment and
// hide a second build.
std::atomic<int> s_built{0};

struct Counted {
    Counted()
    {
        ++s_built;
        // Widen the window in which other threads could start a second build.
        QThread::msleep(20);
    }
    int value = 9;
};

struct WithArgs {
    WithArgs(int a, const char *b)
        : number(a)
        , text(QString::fromLatin1(b))
    {
    }
    int number;
    QString text;
};
}

V_GLOBAL_STATIC(Counted, s_counted)
V_GLOBAL_STATIC_WITH_ARGS(WithArgs, s_withArgs, (5, "five"))

class VGlobalStaticTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void builtOnceUnderRace();
    void constructorArguments();
    void lifetimeAtExit_data();
    void lifetimeAtExit();
};

void VGlobalStaticTest::builtOnceUnderRace()
{
    // This must stay the first use of s_counted in the process; the conversions further down would
    // build it.
    QVERIFY2(!s_counted.exists(), "nothing may be built before the first use");
    std::atomic<bool> go{false};
    std::vector<QThread *> threads;
    std::vector<Counted *> seen(8, nullptr);
    // The threads spin on go so that they reach s_counted nearly together. Each writes its own
    // element of seen, so the vector needs no lock.
    for (int t = 0; t < 8; ++t) {
        threads.push_back(QThread::create([&, t] {
            while (!go.load())
                QThread::yieldCurrentThread();
            seen[t] = s_counted;
        }));
        threads.back()->start();
    }
    go = true;
    // All threads are joined before the first check, because a failing QCOMPARE returns at once
    // and the lambdas hold references to go and seen.
    for (QThread *thread : threads) {
        thread->wait();
        delete thread;
    }
    QCOMPARE(s_built.load(), 1);
    for (Counted *p : seen)
        QCOMPARE(p, static_cast<Counted *>(s_counted));
    QVERIFY(s_counted.exists());
    QVERIFY(!s_counted.isDestroyed());
    QCOMPARE(s_counted->value, 9);
}

void VGlobalStaticTest::constructorArguments()
{
    QCOMPARE(s_withArgs->number, 5);
    QCOMPARE((*s_withArgs).text, QStringLiteral("five"));
}

void VGlobalStaticTest::lifetimeAtExit_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("crashes");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errorText");

    QTest::newRow("destroyed at exit") << "plain" << false << "value 41\n~First\n" << "";
    // Second reads 41 while being built and stores 42. s_first is therefore complete earlier and
    // has to be destroyed later.
    QTest::newRow("dependency outlives its user") << "order" << false << "second 42\n~Second sees 41\n~First\n" << "";
    // The child constructs its Late object before it touches s_first. Destruction runs in reverse,
    // so ~Late comes after ~First and its read has to end the process.
    QTest::newRow("use after clean-up is fatal")
        << "after" << true << "value 41\n~First\n~Late\n"
        << "global static object 's_first' was used after it had been destroyed";
    QTest::newRow("never used, never built") << "unused" << false << "" << "";
}

void VGlobalStaticTest::lifetimeAtExit()
{
    QFETCH(QString, mode);
    QFETCH(bool, crashes);
    QFETCH(QString, output);
    QFETCH(QString, errorText);

    QProcess child;
    child.start(QStringLiteral(VGLOBALSTATIC_CHILD), {mode});
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
    QVERIFY2(child.waitForFinished(60000), "the child program did not end");
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());
    // The whole output is compared, so the order of the destructor lines counts too.
    QCOMPARE(out, output);
    if (crashes) {
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY2(err.contains(errorText), qPrintable(QStringLiteral("expected '%1' in: %2").arg(errorText, err)));
        QVERIFY2(!out.contains(QLatin1String("late value")), "the destroyed object must not be used");
    } else {
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, qPrintable(err));
    }
}

QTEST_GUILESS_MAIN(VGlobalStaticTest)
#include "vglobalstatictest.moc"
