/*
 * Checks memory figures from three sides: parsing text laid out like /proc/meminfo, fixed figures
 * set for a test, and the real values of the running machine. The text counts in kB and the
 * figures in bytes, which is why expected values are multiplied by 1024. Test figures take the
 * place of the real ones in the static getters, so testFigures() clears them before
 * kernelFigures() runs.
 */
#include "vmemoryinfo.h"

#include <QtTest>

class VMemoryInfoTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void testFigures();
    void kernelFigures();
};

void VMemoryInfoTest::parse_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<quint64>("total");
    QTest::addColumn<quint64>("free");
    QTest::addColumn<quint64>("swap");

    // MemAvailable wins over the other lines: the result is 8000000 kB, where free, buffers and
    // cached would add up to 4200000 kB.
    QTest::newRow("available counts as free")
        << QByteArray("MemTotal:       16314064 kB\nMemFree:         1000000 kB\nMemAvailable:    8000000 kB\n"
                      "Buffers:          200000 kB\nCached:          3000000 kB\nSwapTotal:       2097148 kB\n"
                      "SwapFree:        2000000 kB\n")
        << true << quint64(16314064) * 1024 << quint64(8000000) * 1024 << quint64(2000000) * 1024;
    // Without MemAvailable the sum is used: 100 + 20 + 30 = 150 kB.
    QTest::newRow("old kernel: free, buffers and cached")
        << QByteArray("MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 20 kB\nCached: 30 kB\nSwapFree: 0 kB\n") << true
        << quint64(1000) * 1024 << quint64(150) * 1024 << quint64(0);
    QTest::newRow("no swap line") << QByteArray("MemTotal: 2048 kB\nMemAvailable: 1024 kB\n") << true
                                  << quint64(2048) * 1024 << quint64(1024) * 1024 << quint64(0);
    // The expected 1, 2 and 3 are the values parse() sets beforehand: a failed parse leaves the
    // figures alone.
    QTest::newRow("no total") << QByteArray("MemFree: 100 kB\nSwapFree: 5 kB\n") << false << quint64(1) << quint64(2)
                              << quint64(3);
    QTest::newRow("empty") << QByteArray() << false << quint64(1) << quint64(2) << quint64(3);
    // The first MemTotal has no number and is passed over, so the second one counts: 4 kB is 4096
    // bytes. Lines without a key or a colon do not stop the parser.
    QTest::newRow("garbage values are skipped")
        << QByteArray("MemTotal: lots kB\nMemTotal: 4 kB\nnonsense\n:\nMemAvailable: 2 kB\n") << true << quint64(4096)
        << quint64(2048) << quint64(0);
}

void VMemoryInfoTest::parse()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(quint64, total);
    QFETCH(quint64, free);
    QFETCH(quint64, swap);

    VMemoryInfo::Figures figures;
    // Start values that differ from zero and from each other show whether a failed parse writes
    // anything. They also show that a missing SwapFree line sets the swap to 0 and does not leave
    // the old 3.
    figures.totalMemory = 1;
    figures.freeMemory = 2;
    figures.freeSwap = 3;
    QCOMPARE(VMemoryInfo::parseMemInfo(text, &figures), ok);
    QCOMPARE(figures.totalMemory, total);
    QCOMPARE(figures.freeMemory, free);
    QCOMPARE(figures.freeSwap, swap);
}

void VMemoryInfoTest::testFigures()
{
    VMemoryInfo::Figures figures;
    figures.totalMemory = 1000;
    figures.freeMemory = 300;
    figures.freeSwap = 7;
    VMemoryInfo::setTestFigures(figures);
    QCOMPARE(VMemoryInfo::totalMemory(), quint64(1000));
    QCOMPARE(VMemoryInfo::freeMemory(), quint64(300));
    QCOMPARE(VMemoryInfo::freeSwap(), quint64(7));

    // The fallback figures are 128 MiB in total (134217728 bytes), with no free memory and no free
    // swap.
    VMemoryInfo::setTestFigures(VMemoryInfo::fallbackFigures());
    QCOMPARE(VMemoryInfo::totalMemory(), quint64(134217728));
    QCOMPARE(VMemoryInfo::freeMemory(), quint64(0));
    QCOMPARE(VMemoryInfo::freeSwap(), quint64(0));

    VMemoryInfo::clearTestFigures();
    QVERIFY(VMemoryInfo::totalMemory() != 1000);
}

void VMemoryInfoTest::kernelFigures()
{
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly))
        QSKIP("this machine has no /proc/meminfo");
    const VMemoryInfo::Figures figures = VMemoryInfo::current();
    QVERIFY2(figures.totalMemory > 0, qPrintable(QString::number(figures.totalMemory)));
    QVERIFY2(figures.freeMemory <= figures.totalMemory, "more memory free than there is");
}

QTEST_GUILESS_MAIN(VMemoryInfoTest)

#include "vmemoryinfotest.moc"
