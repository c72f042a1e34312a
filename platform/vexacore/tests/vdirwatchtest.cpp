/*
 * Checks that a path watcher reports changes on disk as dirty, created and deleted, using real
 * files in a temporary folder made anew for each test row. A Recorder turns the signals into
 * strings such as "dirty work/doc.txt"; a test changes the disk and waits for the string it
 * expects. To show that nothing else was reported, settle() then changes a second watched file and
 * waits for that report. The Recorder must exist before the first change, and settle() needs the
 * sentinel file to be watched, or it runs into its time limit.
 */
#include "vdirwatch.h"

#include "vexatest.h"

#include <QtTest>

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace
{
// In milliseconds, as QSignalSpy::wait() takes it: 20 seconds for each wait, not for a whole test.
const int WaitLimit = 20000; // a bound against hangs only

// Collects the watcher's reports in order, as "dirty <name>" and so on.
class Recorder : public QObject
{
    Q_OBJECT
public:
    Recorder(VDirWatch *watch, const QString &base)
        : m_base(base)
    {
        // With this as context object the connections end with the recorder, which the tests
        // declare after the watch and so destroy first.
        connect(watch, &VDirWatch::dirty, this, [this](const QString &p) { record(QStringLiteral("dirty"), p); });
        connect(watch, &VDirWatch::created, this, [this](const QString &p) { record(QStringLiteral("created"), p); });
        connect(watch, &VDirWatch::deleted, this, [this](const QString &p) { record(QStringLiteral("deleted"), p); });
    }

    // Waits until the report `event` arrives; false when it does not.
    bool waitFor(const QString &event)
    {
        QSignalSpy spy(this, &Recorder::recorded);
        // A report that has already arrived returns at once without waiting. Other reports only
        // wake the loop, which then waits again with the full limit.
        while (!events.contains(event)) {
            if (!spy.wait(WaitLimit))
                return false;
        }
        return true;
    }

    QStringList events;

Q_SIGNALS:
    void recorded();

private:
    void record(const QString &kind, const QString &path)
    {
        QString name = path;
        // The extra 1 drops the slash after the base: with base "/tmp/a", the path
        // "/tmp/a/work/doc.txt" becomes "work/doc.txt". Paths outside the base stay whole.
        if (name.startsWith(m_base))
            name = name.mid(m_base.size() + 1);
        // The event is stored before the signal goes out, because waitFor() looks in the list as
        // soon as it wakes.
        events << kind + QLatin1Char(' ') + name;
        Q_EMIT recorded();
    }

    // Has no slash at the end; record() counts on that when it cuts the path.
    QString m_base;
};
}

class VDirWatchTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void fileEvents_data();
    void fileEvents();
    void folderEvents();
    void removedPathsAreQuiet();
    void stoppedWatchIsQuiet();

private:
    // Changes the sentinel file (in a folder of its own) and waits for its
    // report, so that everything reported before it has arrived.
    bool settle(Recorder &recorder);
    bool apply(const QString &step);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_base;
    QString m_file;
    QString m_sentinel;
    int m_sentinelChanges = 0;
};

void VDirWatchTest::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_base = m_dir->path();
    QVERIFY(QDir().mkpath(m_base + QLatin1String("/work")));
    // The sentinel gets its own folder so that writing to it does not count as a change in the
    // work folder, which folderEvents() watches.
    QVERIFY(QDir().mkpath(m_base + QLatin1String("/other")));
    m_file = m_base + QLatin1String("/work/doc.txt");
    m_sentinel = m_base + QLatin1String("/other/sentinel");
    // It must exist before it is watched, since settle() waits for "dirty" and not for "created".
    QVERIFY(VexaTest::writeFile(m_sentinel, "0"));
    m_sentinelChanges = 0;
}

void VDirWatchTest::cleanup()
{
    m_dir.reset();
}

bool VDirWatchTest::settle(Recorder &recorder)
{
    ++m_sentinelChanges;
    QFile f(m_sentinel);
    if (!f.open(QIODevice::Append))
        return false;
    f.write("+");
    // Closing flushes the buffered byte to disk; without it there might be no change to report
    // during the wait.
    f.close();
    const bool ok = recorder.waitFor(QStringLiteral("dirty other/sentinel"));
    // One append can be reported more than once, so all sentinel entries go. What remains concerns
    // the paths under test and can be compared with the expected list.
    recorder.events.removeAll(QStringLiteral("dirty other/sentinel"));
    return ok;
}

bool VDirWatchTest::apply(const QString &step)
{
    if (step == QLatin1String("append")) {
        QFile f(m_file);
        // The file is flushed and closed when f goes out of scope on return, so the change is on
        // disk when the caller starts to wait.
        return f.open(QIODevice::Append) && f.write("more\n") == 5;
    }
    if (step == QLatin1String("rename")) {
        const QString temp = m_file + QLatin1String(".new");
        // The C function replaces an existing target in one step, whereas QFile::rename() refuses
        // to overwrite one.
        return VexaTest::writeFile(temp, "replaced\n")
               && ::rename(QFile::encodeName(temp), QFile::encodeName(m_file)) == 0;
    }
    if (step == QLatin1String("remove"))
        return QFile::remove(m_file);
    if (step == QLatin1String("create"))
        return VexaTest::writeFile(m_file, "created\n");
    if (step == QLatin1String("neighbour"))
        return VexaTest::writeFile(m_base + QLatin1String("/work/neighbour.txt"), "n\n");
    if (step == QLatin1String("touch")) {
        // Opening without truncation keeps the content, so only the time changes. An hour back is
        // sure to differ from the current value, even where file times are coarse.
        QFile f(m_file);
        return f.open(QIODevice::ReadWrite)
               && f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    }
    // An unknown step name fails the caller's check instead of passing as a step that did nothing.
    return false;
}

// Each step is applied and its report awaited before the next one; after the
// last, nothing else may have been reported.
void VDirWatchTest::fileEvents_data()
{
    QTest::addColumn<bool>("exists");
    // Steps and reports run in parallel and must have the same length. An empty report means that
    // the step must stay silent.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("reports");

    const QString dirty = QStringLiteral("dirty work/doc.txt");
    const QString created = QStringLiteral("created work/doc.txt");
    const QString deleted = QStringLiteral("deleted work/doc.txt");

    QTest::newRow("written in place") << true << QStringList{"append"} << QStringList{dirty};
    QTest::newRow("new modification time") << true << QStringList{"touch"} << QStringList{dirty};
    // A replaced file counts as changed, not as deleted and created. The next row repeats the
    // rename to show that the watch follows each new file under the old name.
    QTest::newRow("replaced by rename") << true << QStringList{"rename"} << QStringList{dirty};
    QTest::newRow("replaced twice, then written")
        << true << QStringList{"rename", "rename", "append"} << QStringList{dirty, dirty, dirty};
    QTest::newRow("deleted") << true << QStringList{"remove"} << QStringList{deleted};
    QTest::newRow("deleted and created again")
        << true << QStringList{"remove", "create"} << QStringList{deleted, created};
    QTest::newRow("re-created file still followed")
        << true << QStringList{"remove", "create", "append"} << QStringList{deleted, created, dirty};
    QTest::newRow("created after watching began") << false << QStringList{"create"} << QStringList{created};
    QTest::newRow("neighbour in the folder is not the file")
        << true << QStringList{"neighbour", "append"} << QStringList{QString(), dirty};
}

void VDirWatchTest::fileEvents()
{
    QFETCH(bool, exists);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, reports);

    // Written before the watch starts, otherwise the test's own preparation would be reported.
    if (exists)
        QVERIFY(VexaTest::writeFile(m_file, "original\n"));
    VDirWatch watch;
    Recorder recorder(&watch, m_base);
    watch.addFile(m_file);
    watch.addFile(m_sentinel);
    // Holds as well for the row where the file does not exist yet.
    QVERIFY(watch.contains(m_file));

    QStringList expected;
    for (int i = 0; i < steps.size(); ++i) {
        QVERIFY2(apply(steps.at(i)), qPrintable(steps.at(i)));
        // An unwanted report from a silent step stays in the list and fails the next comparison:
        // after "neighbour" and "append" there must be exactly one entry.
        if (reports.at(i).isEmpty()) {
            QVERIFY(settle(recorder));
            continue;
        }
        expected << reports.at(i);
        // For a repeated report waitFor() finds the earlier entry and returns at once. The
        // settle() and comparison below do the counting: after the second rename the list must
        // hold "dirty" twice.
        QVERIFY2(recorder.waitFor(reports.at(i)),
                 qPrintable(QStringLiteral("no '%1' after %2; got: %3")
                                .arg(reports.at(i), steps.at(i), recorder.events.join(QLatin1String(", ")))));
        // Wait for the step's notices to drain before the next step.
        QVERIFY(settle(recorder));
        QCOMPARE(recorder.events, expected);
    }
    QVERIFY(settle(recorder));
    QCOMPARE(recorder.events, expected);
}

void VDirWatchTest::folderEvents()
{
    const QString folder = m_base + QLatin1String("/work");
    VDirWatch watch;
    Recorder recorder(&watch, m_base);
    watch.addDir(folder);
    watch.addFile(m_sentinel);

    QVERIFY(VexaTest::writeFile(folder + QLatin1String("/entry"), "x"));
    // This test waits for single reports and does not compare the whole list, because adding and
    // removing entries may make the folder dirty several times.
    QVERIFY2(recorder.waitFor(QStringLiteral("dirty work")), qPrintable(recorder.events.join(QLatin1String(", "))));
    QVERIFY(QFile::remove(folder + QLatin1String("/entry")));
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY2(recorder.waitFor(QStringLiteral("deleted work")), qPrintable(recorder.events.join(QLatin1String(", "))));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY2(recorder.waitFor(QStringLiteral("created work")), qPrintable(recorder.events.join(QLatin1String(", "))));
}

void VDirWatchTest::removedPathsAreQuiet()
{
    QVERIFY(VexaTest::writeFile(m_file, "original\n"));
    VDirWatch watch;
    Recorder recorder(&watch, m_base);
    watch.addFile(m_sentinel);
    // Two holders of the same file: one remove leaves it watched.
    watch.addFile(m_file);
    watch.addFile(m_file);
    // Two adds less one remove leave one holder, so the file stays watched; the second remove
    // further down ends it.
    watch.removeFile(m_file);
    QVERIFY(watch.contains(m_file));
    QVERIFY(apply(QStringLiteral("append")));
    QVERIFY(recorder.waitFor(QStringLiteral("dirty work/doc.txt")));
    QVERIFY(settle(recorder));

    watch.removeFile(m_file);
    QVERIFY(!watch.contains(m_file));
    // The settle() above has let reports of the first append come in, so none of them should turn
    // up after this clearing.
    recorder.events.clear();
    QVERIFY(apply(QStringLiteral("append")));
    QVERIFY(apply(QStringLiteral("remove")));
    QVERIFY(settle(recorder));
    QCOMPARE(recorder.events, QStringList());
}

void VDirWatchTest::stoppedWatchIsQuiet()
{
    QVERIFY(VexaTest::writeFile(m_file, "original\n"));
    VDirWatch watch;
    Recorder recorder(&watch, m_base);
    watch.addFile(m_file);
    watch.addFile(m_sentinel);
    watch.stopScan();
    QVERIFY(watch.isStopped());
    QVERIFY(apply(QStringLiteral("append")));
    // The sentinel is quiet as well while stopped: look at the file directly.
    watch.startScan();
    // A plain startScan() must not report what changed during the stop; the append above stays
    // unreported.
    QVERIFY(settle(recorder));
    QCOMPARE(recorder.events, QStringList());

    watch.stopScan();
    QVERIFY(apply(QStringLiteral("remove")));
    watch.startScan(true);
    // There is no wait before this comparison, so startScan(true) has to deliver the missed
    // deletion before it returns.
    QCOMPARE(recorder.events, QStringList{QStringLiteral("deleted work/doc.txt")});
}

QTEST_GUILESS_MAIN(VDirWatchTest)
#include "vdirwatchtest.moc"
